#pragma once

#include "cmdline/uCommandLine.h"

#include <cstddef>
#include <vector>

class tWheel;

// The `lib` and `full` commands of wnova: listing libraries, showing their
// wheels and tickets, and printing full wheels.
std::vector<tCliCommand> CliLibCommands();

// Refuses --numbers (exit 2) when the count given is not the count the wheel covers.
void RefuseNumbersThatDoNotFit(const tCliArgs& args, const tWheel& wheel, std::size_t count);
