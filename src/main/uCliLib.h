#pragma once

#include "cmdline/uCommandLine.h"

#include <vector>

// The `lib` and `full` commands of wnova: listing libraries, showing their
// wheels and tickets, and printing full wheels.
std::vector<tCliCommand> CliLibCommands();
