/*
 * Passes the arguments after the program name to RunCli, flushes both streams and returns its exit
 * code.
 */
#include "main/uCli.h"
#include "platform/uThisProcess.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    IgnoreFileSizeSignal();
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const int code = RunCli(app.arguments().mid(1), out, err);
    out.flush();
    err.flush();
    return code;
}
