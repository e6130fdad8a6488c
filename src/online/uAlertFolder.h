#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

// The messages kept on this machine: one "name.rtf" per message in the
// alerts folder, listed by file date, oldest first.

struct tAlertFile
{
    QString path;
    QString name; // the base name
    QDateTime date;
};

// A message text without its "|Parameters|" trailer, and the trailer's third field.
struct tMessageText
{
    QByteArray text;
    QString trailer;

    static tMessageText Split(const QByteArray& content);
};

class tAlertFolder
{
public:
    // The folder is created when missing.
    explicit tAlertFolder(const QString& folder);

    const QString& Folder() const { return folder_; }
    // Writes content as name + ".rtf" (a plain name only); false when it cannot.
    bool Save(const QString& name, const QByteArray& content);
    void Refresh();
    const QList<tAlertFile>& Files() const { return files_; }
    // The file of name, else the newest; −1 when there are none.
    int IndexFor(const QString& name) const;
    // Moves the file to the trash and drops it from the list.
    bool Delete(int index);

    // "Message %s, %s %s": base name, short file date, trailer text.
    QString Caption(int index, const QString& trailer) const;
    QString DeleteHint(int index) const;
    // The newest file's name, empty when there are none.
    QString NewestName() const;

private:
    QString folder_;
    QList<tAlertFile> files_;
};
