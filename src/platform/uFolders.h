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
QString InstallPrefixFolder();
