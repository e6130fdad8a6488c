#pragma once

#include "cmdline/uCommandLine.h"

#include <QStringList>
#include <QTextStream>

// The command line of zvhhttp: the `import` command, --help and --version;
// the window otherwise.
const tCliProgram& ZvhhttpProgram();

// Whether the arguments ask for the window: none, the updater's folder (as
// the workbench starts it) or --history-dir DIR, and no --help, -h or --version.
bool OpensUpdaterWindow(const QStringList& args);

// `zvhhttp import` with the arguments after "import": 0 on success, 1 when
// the import fails, 2 for bad arguments.
int RunImportCommand(const QStringList& args, QTextStream& out, QTextStream& err);
