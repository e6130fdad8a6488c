#pragma once

#include <QString>
#include <QStringList>

// The running processes, as the names of their program files.

// For each process: the name the kernel keeps for it, and the file names of its
// executable and of its first argument (a script shows under its own name).
QStringList RunningProgramNames();

// Whether a running process has this program file name (no folder), compared
// without regard to case.
bool IsProcessRunning(const QString& fileName);
bool AnyProcessRunning(const QStringList& fileNames);
