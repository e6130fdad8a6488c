#pragma once

#include "cmdline/uCommandLine.h"

#include <vector>

struct tConfigPlaces;

// The `settings` commands of wnova: where the workbench keeps its settings,
// and the values stored there.

// The folders of the workbench program beside this tool, or of the program named.
tConfigPlaces WorkbenchPlaces(const QString& program);

// --program PATH: the workbench program whose settings are meant.
tCliOption ProgramOption();

std::vector<tCliCommand> CliSettingsCommands();
