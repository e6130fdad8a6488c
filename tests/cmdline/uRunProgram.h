#pragma once

#include "cmdline/uCommandLine.h"

// Runs a program's command line in the test's process.

struct tRun
{
    int code = -1;
    QString out;
    QString err;
    QString firstErrLine() const { return err.section(u'\n', 0, 0); }
};

inline tRun RunProgram(const tCliProgram& program, const QStringList& args)
{
    tRun result;
    QTextStream out(&result.out), err(&result.err);
    result.code = RunCliProgram(program, args, out, err);
    out.flush();
    err.flush();
    return result;
}
