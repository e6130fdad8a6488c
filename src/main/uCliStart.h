#pragma once

#include <QStringList>
#include <QTextStream>

// The `start` command of wnova: the workbench's start-up and exit without its
// window. It finds the data folder, writes missing wheel libraries out of the
// program, opens the catalogue, the saved wheels and the last history, shows
// what it found and the catalogue of the pick size by guarantee, and stores
// the settings at exit.

inline constexpr char kCliStartUsage[] = "start [--pick P] [--program PATH]";

int CliStart(const QStringList& args, QTextStream& out, QTextStream& err);
