#pragma once

#include <QString>
#include <QStringList>

// Facts about the running process that need no QCoreApplication.

// Full path of the running program file.
QString ProgramFile();
// The command line as the process received it, program first.
QStringList CommandLineArguments();
// Resident memory of the process in bytes; 0 when it cannot be read.
qint64 MemoryInUse();

// Lets a write beyond the file-size limit fail with EFBIG instead of ending the
// process; every program calls it first thing, so that the atomic writes can
// report the error and keep the old file.
void IgnoreFileSizeSignal();
