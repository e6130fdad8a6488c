#pragma once

#include <QStringList>
#include <QTextStream>

// The `lib` and `full` commands of wnova: listing libraries, showing their
// wheels and tickets, and printing full wheels.

inline constexpr char kCliLibUsage[] =
    "lib list FILE | lib show FILE NUMBER [--numbers 3,9,12,...] [--power P]";
inline constexpr char kCliFullUsage[] = "full PICK NUMBERS";

int CliLib(const QStringList& args, QTextStream& out, QTextStream& err);
int CliFull(const QStringList& args, QTextStream& out, QTextStream& err);
