/*
 * Keeps a sorted list of the message files in one folder and the file operations on it. The
 * constructor creates the folder and fills the list; Save reads it anew, while Delete only removes
 * the one entry. Callers address messages by their position in the list, so an index taken before
 * Save or Refresh may mean another file afterwards.
 */
#include "online/uAlertFolder.h"

#include "online/uZvVers.h"
#include "platform/uAtomicFile.h"
#include "platform/uTrash.h"
#include "qelutils/qelsystem.h"
#include "qelutils/qelutils.h"

#include <QDir>
#include <QLocale>

#include <algorithm>

// For example, "Hi|Parameters|a,b, c ,d" gives the text "Hi" and the trailer "c". Without the
// marker the whole content is text and the trailer stays empty.
tMessageText tMessageText::Split(const QByteArray& content)
{
    tMessageText result;
    const qsizetype at = content.indexOf("|Parameters|");
    if (at < 0) {
        result.text = content;
        return result;
    }
    result.text = content.left(at);
    // 12 is the length of the marker "|Parameters|".
    const QString trailer = QString::fromLatin1(content.mid(at + 12)).trimmed();
    result.trailer = trailer.section(u',', 2, 2).trimmed();
    return result;
}

tAlertFolder::tAlertFolder(const QString& folder) : folder_(IncludeSlash(folder))
{
    ForceFolder(folder_);
    Refresh();
}

bool tAlertFolder::Save(const QString& name, const QByteArray& content)
{
    if (!IsPlainName(name))
        return false;
    const bool saved = WriteFileAtomically(folder_ + name + QStringLiteral(".rtf"), content).ok();
    // Runs after a failed write too, so the list shows what is really in the folder.
    Refresh();
    return saved;
}

void tAlertFolder::Refresh()
{
    files_.clear();
    const QDir dir(folder_);
    for (const QFileInfo& info : dir.entryInfoList({QStringLiteral("*.rtf")}, QDir::Files))
        files_.append({info.filePath(), info.completeBaseName(), info.lastModified()});
    // The name decides between files of equal date, which keeps the order the same from one
    // refresh to the next.
    std::stable_sort(files_.begin(), files_.end(), [](const tAlertFile& a, const tAlertFile& b) {
        return a.date != b.date ? a.date < b.date : a.name < b.name;
    });
}

int tAlertFolder::IndexFor(const QString& name) const
{
    for (int i = 0; i < files_.size(); ++i)
        if (files_.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    // Also yields -1 for an empty list, as 0 - 1.
    return int(files_.size()) - 1;
}

bool tAlertFolder::Delete(int index)
{
    if (index < 0 || index >= files_.size())
        return false;
    // The entry leaves the list only once the file is in the trash, so a failure keeps both.
    if (!RecycleFile(files_.at(index).path))
        return false;
    files_.removeAt(index);
    return true;
}

QString tAlertFolder::Caption(int index, const QString& trailer) const
{
    if (index < 0 || index >= files_.size())
        return {};
    const tAlertFile& file = files_.at(index);
    // The three texts go in with one arg() call, so a "%1" inside a file name is not taken for a
    // placeholder.
    return QStringLiteral("Message %1, %2 %3")
        .arg(file.name, QLocale().toString(file.date.date(), QLocale::ShortFormat), trailer);
}

QString tAlertFolder::DeleteHint(int index) const
{
    const QString name = index >= 0 && index < files_.size() ? files_.at(index).name : QString();
    return QStringLiteral("Delete this message file (%1.rtf will be recycled).").arg(name);
}

QString tAlertFolder::NewestName() const
{
    return files_.isEmpty() ? QString() : files_.last().name;
}
