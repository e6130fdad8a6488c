/*
 * Keeps the shipped wheel libraries present and readable in the data folder, using the copies in
 * the program's resources. Restoring handles files that exist but are damaged, unpacking those
 * that are missing; run in that order, unpacking also makes up for a restore that could not write
 * its replacement. Libraries the user added are never touched.
 */
#include "storage/uLibraryUnpack.h"

#include "platform/uAtomicFile.h"
#include "platform/uFileLookup.h"
#include "qelutils/qelutils.h"
#include "storage/uLog.h"
#include "uWl6/uWl6.h"

#include <QFile>
#include <QFileInfo>

namespace {

QByteArray ResourceBytes(const QString& resourceRoot, const tShippedLibrary& library, bool& found)
{
    QFile resource(resourceRoot + QLatin1String(library.resource));
    found = resource.open(QIODevice::ReadOnly);
    return found ? resource.readAll() : QByteArray();
}

bool SameBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.size() == bytes.size() && file.readAll() == bytes;
}

// Puts ".bad." before the last suffix: "a.b.ext" becomes "a.b.bad.ext".
QString KeptName(const QString& path)
{
    const QFileInfo info(path);
    return info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".bad.") + info.suffix();
}

} // namespace

bool IsShippedLibrary(const QString& fileName)
{
    for (const tShippedLibrary& library : kShippedLibraries)
        if (fileName.compare(QLatin1String(library.fileName), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QStringList UnpackLibraries(const QString& folder, const QString& resourceRoot)
{
    QStringList written;
    const QString target = IncludeBackslash(folder);
    for (const tShippedLibrary& library : kShippedLibraries) {
        const QString name = QLatin1String(library.fileName);
        // An existing file is left alone whatever its case or content, so a differing version is
        // not overwritten.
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

// Opens every wheel in the index, since a library may open well and still hold a broken wheel; one
// without wheels counts as damaged.
bool LibraryIsSound(const QString& path)
{
    try {
        twlib library(path);
        if (library.WheelCount() == 0)
            return false;
        for (int number = 1; number <= library.IndexLength(); ++number)
            if (!library.OpenWheel(number))
                return false;
        return true;
    } catch (const EWlib&) {
        return false;
    }
}

QString RestoredLibraryNotice(const QString& fileName, const QString& keptAs)
{
    return QStringLiteral("The wheel library %1 was damaged; it has been kept as %2 and written out again.")
        .arg(fileName, keptAs);
}

QString UnopenedLibraryNotice(const QString& fileName)
{
    return QStringLiteral("The wheel library %1 cannot be opened; it has been left as it is.").arg(fileName);
}

QStringList RestoreDamagedLibraries(const QString& folder, const QString& resourceRoot)
{
    QStringList notices;
    const QString target = IncludeBackslash(folder);
    for (const tShippedLibrary& library : kShippedLibraries) {
        const QString path = FindFileNoCase(target, QLatin1String(library.fileName));
        bool found = false;
        const QByteArray shipped = ResourceBytes(resourceRoot, library, found);
        // The byte comparison spares an unchanged library the slower wheel-by-wheel check. One
        // that differs but is sound is kept, and without a shipped copy nothing is set aside.
        if (path.isEmpty() || !found || SameBytes(path, shipped) || LibraryIsSound(path))
            continue;
        const QString kept = KeptName(path);
        // QFile::rename does not overwrite, so an older kept copy has to go first.
        QFile::remove(kept);
        if (!QFile::rename(path, kept)) {
            Log("Library %s is damaged and could not be set aside", qUtf8Printable(path));
            continue;
        }
        Log("Library %s is damaged; kept as %s", qUtf8Printable(path), qUtf8Printable(kept));
        // A failed write gives no notice; the file is then missing and left for UnpackLibraries.
        if (WriteFileAtomically(target + QLatin1String(library.fileName), shipped).ok())
            notices << RestoredLibraryNotice(QFileInfo(path).fileName(), QFileInfo(kept).fileName());
    }
    return notices;
}
