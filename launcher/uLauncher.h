#pragma once

#include <QString>
#include <QStringList>

// What one run of the launcher needs to know about its surroundings.
struct tLauncherRun
{
    QStringList Arguments; // the command line, the program name first
    QString ProgramFolder; // folder of the launcher's program file
    QString CurrentFolder; // where the log and the picks copy go
    QString HistoryFolder; // the workbench's default history folder, which also holds its link file
};

// Hands the request to the workbench or an older text-mode program; returns the exit code.
int RunLauncher(const tLauncherRun& run);
