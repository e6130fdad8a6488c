#pragma once

#include <QString>

class tLaunchLog;
struct tLaunchParams;

// The first line of the workbench's link file: its program path and the pick-size
// digits its wheel libraries serve ("45610" for a full installation).
struct tLinkFile
{
    QString Target;
    QString Digits;
};

// Reads the link file; both parts are empty when it is missing.
tLinkFile ReadLinkFile(const QString& path);

// The digits of the older product's wheel libraries present in `folder`, in the order 4, 5, 6, 0.
QString LegacyLibraries(const QString& folder);

// The title of the older product's wheels for a mode character, for the log.
QString LegacyTitle(QChar modeChar);

struct tLaunchTarget
{
    QString Program;      // full path, empty when nothing is to be started
    bool Detached = true; // false: wait for the program and take its exit code
};

// Where the launcher's files are.
struct tLaunchPlaces
{
    QString StartFolder; // the launcher's own folder, with a trailing "/"
    QString LinkFile;    // the workbench's link file
};

// Decides which program gets the request: the workbench, or one of the older text-mode
// wheel programs in the start folder.
tLaunchTarget ChooseTarget(const tLaunchPlaces& places, const tLaunchParams& params, const tLaunchLog& log);
