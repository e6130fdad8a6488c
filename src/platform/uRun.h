#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Starting other programs: always with an argument list, never through a shell.

// Starts program with arguments, waits for its end without a time limit and
// returns its exit code; a program killed by a signal gives 128 + the signal.
// −1 when it cannot be started. idle, when set, is called about every
// idleIntervalMs while waiting.
int RunAndWait(const QString& program, const QStringList& arguments, const QString& workingFolder = {},
               const std::function<void()>& idle = {}, int idleIntervalMs = 500);

// Starts program with arguments and does not wait; false when it cannot be started.
bool StartDetached(const QString& program, const QStringList& arguments, const QString& workingFolder = {});
