#pragma once

#include "engine/uCIndex.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// The catalogue of the shipped libraries, copied once into a temporary folder
// so that the benchmarks never touch the source tree.
inline tCdxFile& ShippedCatalogue()
{
    static QTemporaryDir dir;
    static tCdxFile cdx = [] {
        const QDir libraries(QStringLiteral(WNOVA_SOURCE_DIR "/resources/libraries"));
        for (const QString& name : libraries.entryList({QStringLiteral("*.wln")}))
            QFile::copy(libraries.filePath(name), dir.filePath(name));
        return tCdxFile(dir.path());
    }();
    return cdx;
}
