#pragma once

#include "cmdline/uCommandLine.h"

#include <QStringList>
#include <QTextStream>

// `zvhhttp import --out FILE --name NAME --pick K --main M [--bonus B] ... CSV`:
// 0 on success, 1 when the import fails, 2 for bad arguments.
tCliCommand ImportCommand();

// Runs the command line after the program's name: "import ...", "help import".
int RunZvhhttpCommandLine(const QStringList& words, QTextStream& out, QTextStream& err);

// Runs the import command on the words after "import".
int RunImportCommand(const QStringList& args, QTextStream& out, QTextStream& err);
