#pragma once

#include "cmdline/uCommandLine.h"

#include <string>

// Default folders, below the source tree.
std::string DefaultLibrariesDir();
std::string DefaultStoreDir();

// The command line of wheelgen: search, table, build and report.
const tCliProgram& WheelgenProgram();

// Runs the command named by the first words of args (without the program's name).
int RunWheelgen(const QStringList& args, QTextStream& out, QTextStream& err);
