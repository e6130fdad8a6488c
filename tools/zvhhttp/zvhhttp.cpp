#include "fmUpdater.h"
#include "uImportCommand.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    if (OpensUpdaterWindow(args))
        return RunUpdaterWindow(argc, argv);
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const int code = RunCliProgram(ZvhhttpProgram(), app.arguments().mid(1), out, err);
    out.flush();
    err.flush();
    return code;
}
