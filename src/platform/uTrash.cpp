#include "platform/uTrash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

bool RecycleFile(const QString& path)
{
    if (!QFileInfo::exists(path))
        return false;
    // Without the data folder Qt 6.4 makes a trash in the current folder.
    const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (dataFolder.isEmpty() || !QDir().mkpath(dataFolder))
        return false;
    const QString original = QFileInfo(path).absoluteFilePath();
    QString pathInTrash;
    if (!QFile::moveToTrash(original, &pathInTrash))
        return false;
    if (QFileInfo(pathInTrash).isAbsolute())
        return true;
    // A relative place is that stray trash: put the file back.
    QFile::rename(pathInTrash, original);
    return false;
}
