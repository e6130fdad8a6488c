#pragma once

#include <QStringList>
#include <QTextStream>

// The `saved` command of wnova: listing a saved wheels file and adding a
// library or full wheel with the player's numbers to it.

inline constexpr char kCliSavedUsage[] =
    "saved list FILE | saved add FILE (LIBRARY NUMBER | --full PICK NUMBERS) --numbers 3,9,12,... "
    "[--power P] [--ref TEXT] [--lotto TEXT]";

int CliSaved(const QStringList& args, QTextStream& out, QTextStream& err);
