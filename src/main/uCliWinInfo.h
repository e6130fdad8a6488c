#pragma once

#include <QStringList>
#include <QTextStream>

// The `wininfo` command of wnova: the Win Info table of a library wheel as
// tab-separated text.

inline constexpr char kCliWinInfoUsage[] = "wininfo FOLDER --wheel CODE [--correct-power PR]";

int CliWinInfo(const QStringList& args, QTextStream& out, QTextStream& err);
