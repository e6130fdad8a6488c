#include "storage/uLibraryUnpack.h"

#include "platform/uAtomicFile.h"
#include "platform/uFileLookup.h"
#include "qelutils/qelutils.h"
#include "storage/uLog.h"

#include <QFile>

QStringList UnpackLibraries(const QString& folder, const QString& resourceRoot)
{
    QStringList written;
    const QString target = IncludeBackslash(folder);
    for (const tShippedLibrary& library : kShippedLibraries) {
        const QString name = QLatin1String(library.fileName);
        if (!FindFileNoCase(target, name).isEmpty())
            continue;
        QFile resource(resourceRoot + QLatin1String(library.resource));
        if (!resource.open(QIODevice::ReadOnly))
            continue;
        const QString path = target + name;
        Log("Unpacking library %s", qUtf8Printable(path));
        if (WriteFileAtomically(path, resource.readAll()).ok())
            written << path;
    }
    return written;
}
