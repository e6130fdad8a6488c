/*
 * Gives the programs their file, folder, launcher, version and prompt access through free
 * functions that keep no state between calls. Whole files travel as byte arrays, and CopyFileTo
 * and Savestring both hand theirs to WriteFileAtomically. ReadShortcut works as a pipeline: the
 * file becomes a key table, its Exec value becomes words, and the words become a target and
 * arguments. Failures come back as an empty value, -1, false or nullptr; Savestring, which returns
 * nothing, may show a box instead.
 */
#include "qelutils/qelsystem.h"

#include "platform/uAtomicFile.h"
#include "platform/uFileLookup.h"
#include "platform/uThisProcess.h"
#include "platform/uTrash.h"
#include "qelutils/qelutils.h"
#include "qelutils/uCodePage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QStandardPaths>
#include <QThread>

#include <array>

// *** Dates

QDateTime FileDateOf(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() ? info.lastModified() : QDateTime();
}

// *** Files and folders

QString CommonDocumentsFolder()
{
    return IncludeBackslash(DataFolder());
}

QString ProgramFilesFolder()
{
    return IncludeBackslash(InstallPrefixFolder());
}

QString ShortenPath(const QString& path)
{
    const QString lower = path.toLower();
    // The first match wins, so the order counts if one folder lies inside another. The closing "/"
    // keeps siblings apart: with "/srv/docs/" as the documents folder, "/srv/docs/Sub/A.txt"
    // becomes "{Docs}/sub/a.txt", but "/srv/docs2/a.txt" does not match.
    const std::array<std::pair<QString, const char*>, 3> folders = {{
        {CommonDocumentsFolder().toLower(), "{Docs}/"},
        {ProgramFilesFolder().toLower(), "{Progs}/"},
        {IncludeBackslash(ProgramFolder()).toLower(), "{Exe}/"},
    }};
    // An empty folder is passed over because every path starts with an empty text.
    for (const auto& [folder, replacement] : folders)
        if (!folder.isEmpty() && lower.startsWith(folder))
            return QLatin1String(replacement) + lower.mid(folder.size());
    return lower;
}

bool ForceFolder(QString& path)
{
    const QString full = path.startsWith(u'/') ? path : QDir::currentPath() + u'/' + ExcludeBackslashes(path);
    if (!QDir().mkpath(full))
        return false;
    // The caller's path changes only on success, and a folder that already exists counts as
    // success.
    path = full;
    return true;
}

namespace {

QStringList entriesMatching(const QString& folder, const QString& mask, QDir::Filters filters)
{
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    // Without NoDotAndDotDot, AnyFileIn would find "." and ".." in an empty folder when the mask
    // is "*".
    return dir.entryList({mask}, filters | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

} // namespace

bool AtLeastTwoFiles(const QString& mask)
{
    return entriesMatching(FolderOf(mask), AfterLast(mask, u'/'), QDir::Files).size() >= 2;
}

bool AnyFileIn(const QString& folder, const QString& mask)
{
    return !entriesMatching(IncludeBackslash(folder), mask, QDir::AllEntries).isEmpty();
}

qint64 FileSizeOf(const QString& path)
{
    const QFileInfo info(path);
    // -1 stands for a missing path or a folder, so 0 still means an empty file.
    return info.isFile() ? info.size() : -1;
}

bool CopyFileTo(const QString& from, const QString& to, bool failIfExists)
{
    if (failIfExists && QFileInfo::exists(to))
        return false;
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    // The source is read completely before the target is touched, so a read error leaves an
    // existing target as it was.
    const QByteArray bytes = source.readAll();
    if (source.error() != QFileDevice::NoError)
        return false;
    return WriteFileAtomically(to, bytes).ok();
}

bool DeleteSilently(const QString& path, bool toRecycleBin)
{
    if (toRecycleBin)
        return RecycleFile(path);
    // isDir follows links, hence the second test: a real folder is refused, while a link to one
    // goes on to remove, which deletes the link itself.
    const QFileInfo info(path);
    if (info.isDir() && !info.isSymLink())
        return false;
    return QFile::remove(path);
}

void Savestring(const QString& path, const QByteArray& bytes)
{
    // LoadString reads a missing file as empty, so saving no bytes and loading them again still
    // agree.
    if (bytes.isEmpty()) {
        QFile::remove(path);
        return;
    }
    const tAtomicWriteResult result = WriteFileAtomically(path, bytes);
    if (result.created && result.error != 0)
        InfoBox(QStringLiteral("QelUtils: Savestring: ") + path + QStringLiteral("\r\n") +
                QStringLiteral("Failed to write with error code=") + QString::number(result.error));
}

QByteArray LoadString(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    return file.error() == QFileDevice::NoError ? bytes : QByteArray();
}

namespace {

constexpr int kFreeFilePauseMs = 100;

QIODevice::OpenMode openModeOf(tStreamMode mode)
{
    switch (mode) {
    case tStreamMode::Create:
        return QIODevice::WriteOnly | QIODevice::Truncate;
    case tStreamMode::Read:
        return QIODevice::ReadOnly;
    case tStreamMode::Write: // QFile truncates a file opened write-only
        return QIODevice::ReadWrite;
    case tStreamMode::ReadWrite:
        return QIODevice::ReadWrite;
    }
    return QIODevice::ReadOnly;
}

std::unique_ptr<QFile> openShared(const QString& path, tStreamMode mode, tSharing sharing)
{
    auto file = std::make_unique<QFile>(path);
    // The lock needs a handle, so the file is opened first. When the lock is refused, destroying
    // the QFile closes it.
    if (!file->open(openModeOf(mode)) || !LockForSharing(file->handle(), sharing))
        return nullptr;
    return file;
}

} // namespace

// Opens an existing file twice. The first stream is a probe, a temporary that is closed before the
// pause so that it cannot block the second, which the caller owns. Either failure gives nullptr.
// The calling thread sleeps 100 ms in between; Create opens once without waiting.
std::unique_ptr<QFile> OpenStreamWhenFree(const QString& path, tStreamMode mode, tSharing sharing)
{
    if (mode == tStreamMode::Create)
        return openShared(path, mode, sharing);
    // Write and ReadWrite use a QFile mode that would create a missing file, so existence is
    // checked first.
    if (!QFileInfo(path).isFile())
        return nullptr;
    if (!openShared(path, mode, sharing))
        return nullptr;
    QThread::msleep(kFreeFilePauseMs);
    return openShared(path, mode, sharing);
}

bool IsPortableLayout(const QString& path)
{
    const QString lower = path.toLower();
    if (lower.contains(QStringLiteral("qdmenu")))
        return true;
    const qsizetype qd = lower.indexOf(QStringLiteral("/qd/"));
    if (qd < 0)
        return false;
    // The position from the lower-case copy cuts the original path, which keeps its case:
    // "/media/QD/data" has "/qd/" at 6, so left(10) gives "/media/QD/".
    return !FindFileNoCase(path.left(qd + 4), QStringLiteral("qdmenu")).isEmpty();
}

namespace {

constexpr int kPifNameOffset = 36;
constexpr int kPifNameLength = 63;

// Splits an Exec= value into words: double quotes group, backslash escapes.
QStringList execWords(const QString& exec)
{
    QStringList words;
    QString word;
    bool quoted = false;
    bool inWord = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec.at(i);
        if (c == u'\\' && i + 1 < exec.size()) {
            word.append(exec.at(++i));
            inWord = true;
        } else if (c == u'"') {
            quoted = !quoted;
            inWord = true;
        } else if (c == u' ' && !quoted) {
            if (inWord)
                words.append(word);
            word.clear();
            inWord = false;
        } else {
            word.append(c);
            inWord = true;
        }
    }
    if (inWord)
        words.append(word);
    return words;
}

// Drops the field codes (%f, %U, …) a launcher would fill in; "%%" is a "%".
QStringList withoutFieldCodes(const QStringList& words)
{
    QStringList result;
    for (const QString& word : words) {
        // Only a code standing as its own word is dropped; "--file=%f" stays whole.
        if (word.size() == 2 && word.front() == u'%' && word.at(1) != u'%')
            continue;
        result.append(QString(word).replace(QStringLiteral("%%"), QStringLiteral("%")));
    }
    return result;
}

QHash<QString, QString> desktopEntry(const QString& path)
{
    QHash<QString, QString> keys;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return keys;
    bool inEntry = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(u'['))
            inEntry = line == QStringLiteral("[Desktop Entry]");
        const qsizetype equals = line.indexOf(u'=');
        // The first occurrence of a key wins, and a value may itself hold "=", as in "Exec=run
        // --a=b".
        if (inEntry && equals > 0 && !keys.contains(line.left(equals).trimmed()))
            keys.insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
    return keys;
}

QString programPath(const QString& program)
{
    if (program.isEmpty() || program.contains(u'/'))
        return program;
    const QString found = QStandardPaths::findExecutable(program);
    return found.isEmpty() ? program : found;
}

QString pifProgram(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(kPifNameOffset))
        return {};
    const QByteArray bytes = file.read(kPifNameLength);
    return Cp1252ToString(bytes.left(bytes.indexOf('\0') < 0 ? bytes.size() : bytes.indexOf('\0')));
}

} // namespace

bool ReadShortcut(const QString& path, tShortcut& shortcut)
{
    if (!path.endsWith(QStringLiteral(".desktop"), Qt::CaseInsensitive))
        return false;
    const QHash<QString, QString> entry = desktopEntry(path);
    const QStringList words = withoutFieldCodes(execWords(entry.value(QStringLiteral("Exec"))));
    if (words.isEmpty())
        return false;
    // Nothing can fail from here on, so a false result leaves the caller's record untouched. The
    // reset puts iconIndex, showCommand and hotKey at their defaults.
    shortcut = tShortcut();
    shortcut.target = programPath(words.front());
    shortcut.arguments = words.mid(1).join(u' ');
    shortcut.workingFolder = entry.value(QStringLiteral("Path"));
    shortcut.description = entry.value(QStringLiteral("Comment"));
    shortcut.iconLocation = entry.value(QStringLiteral("Icon"));
    return true;
}

QString ShortcutTarget(const QString& path)
{
    if (path.endsWith(QStringLiteral(".pif"), Qt::CaseInsensitive))
        return pifProgram(path);
    tShortcut shortcut;
    return ReadShortcut(path, shortcut) ? shortcut.target : QString();
}

// *** Versions

QString FileVersionText(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    // Canonical paths resolve links, so the running program is recognised through a link too. Any
    // other file shows its date instead.
    if (info.canonicalFilePath() == QFileInfo(ProgramFile()).canonicalFilePath())
        return ProgramVersionText();
    return QStringLiteral("date: ") + QLocale().toString(info.lastModified().date(), QLocale::ShortFormat);
}

QString ProgramVersionText()
{
    return QStringLiteral(WNOVA_VERSION);
}

int ProgramVersionNumber()
{
    return VersionNumber(ProgramVersionText());
}

// *** Prompts

void InfoBox(const QString& text)
{
    Prompts().InfoBox(text, QCoreApplication::applicationName());
}

int AskWithCheckBox(const QString& title, const QString& instruction, const QString& content,
                    tPromptIcon icon, tPromptButton defaultButton, int buttons, const QString& checkText)
{
    bool checked = false;
    const int pressed = Prompts().AskWithCheckBox(title, instruction, content, icon, defaultButton, buttons,
                                                  checkText, checked);
    // Compare the absolute value to find the button, since a tick turns 6 into -6.
    return checked ? -pressed : pressed;
}
