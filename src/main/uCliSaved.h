#pragma once

#include "cmdline/uCommandLine.h"

#include <vector>

// The `saved` commands of wnova: listing a saved wheels file and adding a
// library or full wheel with the player's numbers to it.
std::vector<tCliCommand> CliSavedCommands();
