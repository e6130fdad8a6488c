#pragma once

#include "cmdline/uCommandLine.h"

#include <vector>

// The `start` command of wnova: the workbench's start-up and exit without its
// window. It finds the data folder, writes missing wheel libraries out of the
// program, opens the catalogue, the saved wheels and the last history, shows
// what it found and the catalogue of the pick size by guarantee, and stores
// the settings at exit.

std::vector<tCliCommand> CliStartCommands();
