#include "main/uCli.h"

int main(int argc, char** argv)
{
    return CliMain(WnovaProgram(), argc, argv);
}
