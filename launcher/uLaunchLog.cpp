/*
 * Writes log lines through a file handle that lives for one call; trimming is separate, so a run
 * calls StartNew before its first Add.
 */
#include "uLaunchLog.h"

#include <QFile>
#include <QFileInfo>

void tLaunchLog::StartNew() const
{
    if (QFileInfo(fPath).size() > MaxSize)
        QFile::remove(fPath);
}

void tLaunchLog::Add(const QString& message) const
{
    QFile file(fPath);
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        file.write(LineText(QDateTime::currentDateTime(), message));
}

QByteArray tLaunchLog::LineText(const QDateTime& when, const QString& message)
{
    return (when.toString(QStringLiteral("yyyyMMdd:HHmmss.")) + message).toUtf8() + "\r\n";
}
