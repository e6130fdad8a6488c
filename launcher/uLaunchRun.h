#pragma once

#include <QString>
#include <QStringList>

struct tRunResult
{
    bool Started = false;
    int ExitCode = -1; // of a waited-for program; -1 when it did not start
    QString Error;     // the system's reason when it did not start
};

// Starts the program with its argument list and returns at once.
tRunResult LaunchDetached(const QString& program, const QStringList& args);

// Starts the program with its argument list on the launcher's own terminal and waits for its end.
tRunResult LaunchAndWait(const QString& program, const QStringList& args);
