#pragma once

#include <QString>
#include <QStringList>

// Where the updater puts history files, and its favourites file zvhhttp.ini
// in the history folder.

struct tHistoryPlace
{
    QString folder;    // with one trailing "/"
    QString extension; // ".zvh" or ".aqd"
};

// The history folder and kind the family's programs share (zvcommon.ini),
// with their defaults when the file or the keys are missing.
tHistoryPlace SharedHistoryPlace(const QString& programPath);

// The folder the window opens on: that of --history-dir, else a folder given
// as the first argument (as the history dialog starts it), else the shared one.
// arguments are those after the program.
QString UpdaterWindowFolder(const QStringList& arguments, const QString& sharedFolder);

QString UpdaterIniPath(const QString& historyFolder);
// The history names listed after "favorites=", lower case.
QStringList ReadUpdaterFavorites(const QString& historyFolder);
// Replaces the favorites line (keeping the rest of the file); false when the
// file cannot be written.
bool WriteUpdaterFavorites(const QString& historyFolder, const QStringList& names);
