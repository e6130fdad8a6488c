/*
 * Passes the command line to one of four commands by its first word and returns that command's
 * result as the exit code.
 */
#include "platform/uThisProcess.h"
#include "uCommands.h"
#include "uExactTable.h"
#include "uSearch.h"

#include <cstring>
#include <iostream>

namespace {

// Returns 2 so that callers can print the usage and leave in one statement.
int Usage()
{
    std::cerr
        << "usage: wheelgen search|table|build|report [options]\n"
           "  search --pick K --numbers N --win M/N [--seconds S] [--threads T] [--seed X] [--start FILE]\n"
           "  table --pick K --numbers N FILE\n"
           "  build [--hours H] [--threads T] [--cells FILTER]\n"
           "  report [--records DIR]\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    IgnoreFileSizeSignal();
    if (argc < 2)
        return Usage();
    const char* command = argv[1];
    // Dropping the program name makes the command's own name its argv[0], so its options start at
    // index 1.
    if (std::strcmp(command, "search") == 0)
        return RunSearchCommand(argc - 1, argv + 1);
    if (std::strcmp(command, "table") == 0)
        return RunTableCommand(argc - 1, argv + 1);
    if (std::strcmp(command, "build") == 0)
        return RunBuildCommand(argc - 1, argv + 1);
    if (std::strcmp(command, "report") == 0)
        return RunReportCommand(argc - 1, argv + 1);
    return Usage();
}
