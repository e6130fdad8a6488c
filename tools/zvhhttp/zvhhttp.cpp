/*
 * Runs the command line when the first argument is exactly "import" or "help", and opens the
 * updater window for anything else, including no arguments at all.
 */
#include "fmUpdater.h"
#include "platform/uThisProcess.h"
#include "uImportCommand.h"

#include <QCoreApplication>

#include <cstring>

int main(int argc, char** argv)
{
    IgnoreFileSizeSignal();
    if (argc < 2 || (std::strcmp(argv[1], "import") != 0 && std::strcmp(argv[1], "help") != 0))
        return RunUpdaterWindow(argc, argv);
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const int code = RunZvhhttpCommandLine(app.arguments().mid(1), out, err);
    out.flush();
    err.flush();
    return code;
}
