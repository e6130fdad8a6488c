#pragma once

#include <QDateTime>
#include <QString>

// The launcher's log: one time-stamped line per step. Every line opens the file,
// appends and closes it again; a line that cannot be written is dropped.
class tLaunchLog
{
public:
    static constexpr qint64 MaxSize = 51200;

    explicit tLaunchLog(QString path) : fPath(std::move(path)) {}

    // Deletes a log larger than MaxSize, so that the next line begins a new one.
    void StartNew() const;
    void Add(const QString& message) const;

    // "yyyyMMdd:hhmmss." + message + CR LF
    static QByteArray LineText(const QDateTime& when, const QString& message);

private:
    QString fPath;
};
