#pragma once

#include "cmdline/uCommandLine.h"

#include <vector>

// The `history` commands of wnova: the facts of a history file and its drawings.
std::vector<tCliCommand> CliHistoryCommands();
