#pragma once

#include "history/uSharedPlaces.h"

#include <QString>
#include <QStringList>

// Everything the settings store learns from the machine it runs on: the
// running program, the system's folders and the command line. Tests fill it
// with temporary folders; the program takes FromPlatform().
struct tConfigPlaces : tSharedPlaces
{
    QString programFiles;  // the folder programs are installed under, one trailing "/"
    QString documents;     // the user's documents folder, one trailing "/"
    QString desktop;       // the user's desktop folder, one trailing "/"
    QStringList arguments; // the command line after the program
    QString build;         // version text of the running program

    static tConfigPlaces FromPlatform();

    bool UnderProgramFiles() const;
    bool IsHistoryUpdater() const;
    // The program and its arguments, joined by blanks.
    QString CommandLine() const;
};

// The folder of the settings file, chosen from where the program lies;
// product names the subfolder ("wnova" for the workbench).
QString DataFolderFor(const tConfigPlaces& places, const QString& product);
// The data folder + the program's lower-case name + ".ini".
QString SettingsPathFor(const tConfigPlaces& places, const QString& product);
