/*
 * Finds a file whose path may differ in case from the name on disk. ExistingFile tries the path as
 * given before it pays for FindIgnoringCase, which walks down from the root and settles one name
 * at a time through MatchInFolder.
 */
#include "uPathLookup.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString MatchInFolder(const QDir& folder, const QString& name)
{
    // The exact spelling goes first, so "Data" wins over "data" when both exist.
    if (folder.exists(name))
        return name;
    const QStringList entries =
        folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    return {};
}

} // namespace

QString FindIgnoringCase(const QString& path)
{
    const QString absolute = QDir::cleanPath(QDir::current().absoluteFilePath(path));
    QString found = QStringLiteral("/");
    for (const QString& name : absolute.split(u'/', Qt::SkipEmptyParts)) {
        const QString match = MatchInFolder(QDir(found), name);
        if (match.isEmpty())
            return {};
        found = QDir(found).filePath(match);
    }
    return QFileInfo(found).isFile() ? found : QString();
}

QString ExistingFile(const QString& path)
{
    if (path.isEmpty())
        return {};
    if (QFileInfo(path).isFile())
        return path;
    return FindIgnoringCase(path);
}
