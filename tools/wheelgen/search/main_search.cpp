/*
 * Passes the command line to RunSearchCommand, whose result becomes the exit status.
 */
#include "uSearch.h"

int main(int argc, char** argv)
{
    return RunSearchCommand(argc, argv);
}
