#pragma once

#include <string>

// Default folders, below the source tree.
std::string DefaultLibrariesDir();
std::string DefaultStoreDir();

// `wheelgen build [--hours H] [--threads T] [--cells FILTER] ...` (argv[0] = "build").
int RunBuildCommand(int argc, char** argv);

// `wheelgen report [--records DIR] [--libraries DIR] [--store DIR]` (argv[0] = "report").
int RunReportCommand(int argc, char** argv);
