/*
 * Puts the line number into an import failure's message when there is one.
 */
#include "uImportError.h"

EImport::EImport(int line, const QString& reason)
    : std::runtime_error(
          (line > 0 ? QStringLiteral("line %1: %2").arg(line).arg(reason) : reason).toStdString()),
      line_(line)
{}
