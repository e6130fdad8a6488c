#pragma once

#include "uCsvImport.h"

// The text an import fails with, or "(accepted)".
inline QString importError(const QByteArray& csv, const tImportOptions& options)
{
    try {
        ImportCsv(csv, options);
    } catch (const EImport& error) {
        return QString::fromUtf8(error.what());
    }
    return QStringLiteral("(accepted)");
}
