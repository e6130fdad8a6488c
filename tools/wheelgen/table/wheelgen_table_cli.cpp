#include "uExactTable.h"

// Stand-alone `wheelgen table` until the wheelgen program carries the command.
int main(int argc, char** argv)
{
    return RunTableCommand(argc - 1, argv + 1);
}
