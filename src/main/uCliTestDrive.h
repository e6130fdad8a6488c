#pragma once

#include "cmdline/uCommandLine.h"

#include <vector>

// `wnova testdrive`: a library wheel over the player's numbers replayed over
// a range of a history's drawings.
std::vector<tCliCommand> CliTestDriveCommands();
