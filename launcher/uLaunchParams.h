#pragma once

#include <QString>
#include <QStringList>

class tLaunchLog;

// The request handed to the started program.
struct tLaunchParams
{
    int Mode = 0;     // pick size: 4, 5, 6 or 10 (keno)
    QString Text;     // the parameters as one text, as logged
    QStringList Args; // the same as an argument list

    // "4", "5", "6", or "0" for keno
    QChar ModeChar() const { return Mode == 10 ? u'0' : QChar(u'0' + Mode); }
    // Whether one of the arguments is exactly `arg`.
    bool HasArg(const QString& arg) const { return Args.contains(arg); }
};

// Keno mode: " /ns  10", whatever the arguments.
tLaunchParams KenoParams();

// Builds the request from the command-line arguments (without the program name). An argument
// "/f<file>" naming an existing picks file has that file copied to `picksCopy`.
tLaunchParams BuildParams(const QStringList& arguments, const QString& picksCopy, const tLaunchLog& log);
