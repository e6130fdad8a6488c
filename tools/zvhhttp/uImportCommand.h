#pragma once

#include <QStringList>
#include <QTextStream>

// `zvhhttp import --out FILE --name NAME --pick K --main M [--bonus B]
// [--separate-pool] [--from-zero] [--digits] [--range DATE:HIGH[:BONUSHIGH],...]
// [--start V] CSV`: 0 on success, 1 when the import fails, 2 for bad arguments.
int RunImportCommand(const QStringList& args, QTextStream& out, QTextStream& err);

extern const char* const kImportUsage;
