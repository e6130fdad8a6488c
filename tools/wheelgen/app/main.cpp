#include "uCommands.h"

int main(int argc, char** argv)
{
    return CliMain(WheelgenProgram(), argc, argv);
}
