#include "uExactTable.h"

// Stand-alone `wheelgen table` until the wheelgen program carries the command;
// the program name stands in for the command word.
int main(int argc, char** argv)
{
    return RunTableCommand(argc, argv);
}
