#pragma once

#include <QString>

// On a fatal signal (segmentation fault, abort, bus error, arithmetic error,
// illegal instruction) appends a crash line and a backtrace to the file at
// path, then lets the signal end the process as it would have.
void InstallCrashHandler(const QString& path);
