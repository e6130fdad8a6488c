/*
 * Finds files whose names differ from the wanted ones in case. ResolvePathNoCase walks the path
 * part by part through FindFileNoCase, so one part without a match ends the search.
 */
#include "platform/uFileLookup.h"

#include <QDir>
#include <QFileInfo>

QString FindFileNoCase(const QString& folder, const QString& name)
{
    if (name.isEmpty())
        return {};
    const QDir dir(folder);
    if (QFileInfo::exists(dir.filePath(name)))
        return dir.filePath(name);
    const QStringList entries =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    // When several entries differ only in case, the first in the listing wins.
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return {};
}

QString ResolvePathNoCase(const QString& path)
{
    if (path.isEmpty() || QFileInfo::exists(path))
        return path;
    const QString clean = QDir::cleanPath(path);
    QString found = clean.startsWith(QLatin1Char('/')) ? QStringLiteral("/") : QStringLiteral(".");
    for (const QString& name : clean.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        found = FindFileNoCase(found, name);
        if (found.isEmpty())
            return {};
    }
    // A relative search starts at ".", so "docs/a.txt" may be found as "./Docs/A.txt"; cleaning
    // turns that into "Docs/A.txt".
    return clean.startsWith(QLatin1Char('/')) ? found : QDir::cleanPath(found);
}

QString ExistingFileNoCase(const QString& path)
{
    const QString found = ResolvePathNoCase(path);
    return QFileInfo(found).isFile() ? found : QString();
}
