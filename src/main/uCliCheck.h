#pragma once

#include "cmdline/uCommandLine.h"

#include <vector>

// `wnova check`: a library wheel over the player's numbers checked against
// one drawing of a history or a typed drawing.
std::vector<tCliCommand> CliCheckCommands();
