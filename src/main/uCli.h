#pragma once

#include "cmdline/uCommandLine.h"

#include <QStringList>
#include <QTextStream>

// The command-line tool `wnova`: its table of commands, each command group
// in one uCli* unit.
const tCliProgram& WnovaProgram();

// Runs the command named by the first words of args.
int RunCli(const QStringList& args, QTextStream& out, QTextStream& err);
