#pragma once

#include "cmdline/uCommandLine.h"

#include <vector>

// The `make` command of wnova: a wheel made on demand for a cell, printed as
// the library builder prints one, and optionally kept in the user library.

std::vector<tCliCommand> CliMakeCommands();
