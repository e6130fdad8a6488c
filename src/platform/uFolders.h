#pragma once

#include <QString>

// The special folders of this platform, without a trailing "/".

enum class tSpecialFolder
{
    Data,         // $XDG_DATA_HOME, default ~/.local/share (shared documents)
    Documents,    // the XDG documents folder
    Desktop,      // the XDG desktop folder
    Program,      // the folder of the running program
    InstallPrefix // where programs are installed (the build's install prefix)
};

QString SpecialFolder(tSpecialFolder folder);

QString DataFolder();
QString DocumentsFolder();
QString DesktopFolder();
QString ProgramFolder();
// The configured install prefix, or where this tree was installed instead
// (InstallPrefixFor the running program).
QString InstallPrefixFolder();

// The desktop entry an install puts below its prefix; it marks an install tree.
QString DesktopEntryPath();
// configuredPrefix when programFolder lies below it. A program installed
// under another prefix ("cmake --install --prefix", DESTDIR) lies in that
// prefix's bin folder beside the desktop entry: that prefix then. Otherwise
// configuredPrefix. Without trailing "/".
QString InstallPrefixFor(const QString& programFolder, const QString& configuredPrefix);
