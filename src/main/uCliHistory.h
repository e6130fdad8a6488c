#pragma once

#include <QStringList>
#include <QTextStream>

// The `history` command of wnova: the facts of a history file and its drawings.

inline constexpr char kCliHistoryUsage[] = "history info FILE | history draws FILE [--from I] [--to J]";

int CliHistory(const QStringList& args, QTextStream& out, QTextStream& err);
