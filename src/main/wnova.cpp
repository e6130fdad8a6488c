#include "main/uCli.h"
#include "platform/uThisProcess.h"

int main(int argc, char** argv)
{
    IgnoreFileSizeSignal();
    return CliMain(WnovaProgram(), argc, argv);
}
