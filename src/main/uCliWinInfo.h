#pragma once

#include "cmdline/uCommandLine.h"

#include <vector>

// The `wininfo` command of wnova: the Win Info table of a library wheel as
// tab-separated text.

std::vector<tCliCommand> CliWinInfoCommands();
