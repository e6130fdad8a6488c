#include "fmUpdater.h"
#include "platform/uThisProcess.h"
#include "uImportCommand.h"

int main(int argc, char** argv)
{
    IgnoreFileSizeSignal();
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    if (OpensUpdaterWindow(args))
        return RunUpdaterWindow(argc, argv);
    return CliMain(ZvhhttpProgram(), argc, argv);
}
