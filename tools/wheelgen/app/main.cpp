#include "platform/uThisProcess.h"
#include "uCommands.h"

int main(int argc, char** argv)
{
    IgnoreFileSizeSignal();
    return CliMain(WheelgenProgram(), argc, argv);
}
