/*
 * Lists running programs from the numbered folders of /proc and tells whether a wanted one is
 * among them. Each process that has not ended adds up to three names, and AnyProcessRunning reads
 * a new list on every call to compare with the wanted names.
 */
#include "platform/uProcesses.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The kernel keeps at most 15 characters of a process name.
constexpr int kCommLength = 15;

QString readFirstLine(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLocal8Bit(file.readLine()).trimmed();
}

QString firstArgumentName(const QString& processFolder)
{
    QFile file(processFolder + QStringLiteral("/cmdline"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray first = file.readAll().split('\0').value(0);
    return QFileInfo(QString::fromLocal8Bit(first)).fileName();
}

// A process that has ended but is not yet reaped (state Z or X) runs no more.
bool hasEnded(const QString& processFolder)
{
    const QString stat = readFirstLine(processFolder + QStringLiteral("/stat"));
    const qsizetype close = stat.lastIndexOf(u')'); // the name in parentheses may hold anything
    // The state letter stands two places after the last ")": in "42 (a) b) S 1" that is index 8,
    // and the S is at 10. If the file could not be read, the state is null and the process does
    // not count as ended.
    const QChar state = close >= 0 && close + 2 < stat.size() ? stat.at(close + 2) : QChar();
    return state == u'Z' || state == u'X';
}

QStringList processFolders()
{
    QStringList folders;
    const QDir proc(QStringLiteral("/proc"));
    for (const QString& entry : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isPid = false;
        // Keeps the process folders and passes over others such as "sys".
        entry.toUInt(&isPid);
        if (isPid && !hasEnded(proc.filePath(entry)))
            folders.append(proc.filePath(entry));
    }
    return folders;
}

bool namesMatch(const QString& processName, const QString& wanted)
{
    return processName.compare(wanted, Qt::CaseInsensitive) == 0;
}

} // namespace

QStringList RunningProgramNames()
{
    QStringList names;
    for (const QString& folder : processFolders()) {
        names.append(readFirstLine(folder + QStringLiteral("/comm")));
        // The link of another user's process often cannot be read; the empty name it then gives is
        // removed below.
        names.append(QFileInfo(QFileInfo(folder + QStringLiteral("/exe")).symLinkTarget()).fileName());
        names.append(firstArgumentName(folder));
    }
    names.removeAll(QString());
    names.removeDuplicates();
    return names;
}

bool AnyProcessRunning(const QStringList& fileNames)
{
    const QStringList running = RunningProgramNames();
    for (const QString& wanted : fileNames) {
        if (wanted.isEmpty())
            continue;
        // A wanted name over 15 characters also matches by its first 15: "background-indexer" is
        // found as "background-inde". A different program whose name is cut to the same 15
        // characters matches as well.
        for (const QString& name : running)
            if (namesMatch(name, wanted) ||
                (wanted.size() > kCommLength && namesMatch(name, wanted.left(kCommLength))))
                return true;
    }
    return false;
}

bool IsProcessRunning(const QString& fileName)
{
    return AnyProcessRunning({fileName});
}
