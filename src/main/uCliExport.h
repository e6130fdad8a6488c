#pragma once

#include "cmdline/uCommandLine.h"

#include <vector>

// `wnova export`: a library wheel over the player's numbers written as the
// export text file (or CSV) the Export command writes.
std::vector<tCliCommand> CliExportCommands();
