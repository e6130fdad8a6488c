#pragma once

#include "cmdline/uCommandLine.h"

#include <vector>

// The `coverage` command of wnova: how the best ticket's matches of a library
// wheel spread over the choices of the correct numbers.

std::vector<tCliCommand> CliCoverageCommands();
