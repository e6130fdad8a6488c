#pragma once

#include <QString>
#include <QStringList>

// What the workbench's command line asks for. Switches are compared without
// regard to case; paths keep theirs. "s=", "e=" and "b-" follow the history.
struct tCommandLine
{
    bool noSplash = false; // "/ns"
    bool log = false;      // "/log"
    int pickSize = 0;      // a one- or two-digit argument 3..10; 0 = none

    bool hasHistory = false; // "/a…=" followed by the history's path
    QString historyPath;     // with the extension of its kind (".aqd" under an "/aqd/" folder)
    int rangeStart = 0;      // "s=" number
    int rangeEnd = 0;        // "e=" number
    bool useBonus = true;    // false with "b-"

    bool hasPicksFile = false; // "/f" followed by the hand-over file
    QString picksFile;
};

tCommandLine ParseCommandLine(const QStringList& arguments);
