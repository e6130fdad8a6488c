/*
 * Writes a file through a temporary in the same directory that is renamed over the target at the
 * end, so readers find either the old contents or the complete new ones. The writer locks its
 * temporary, and RemoveStaleTemporaries uses that lock and the file's age to tell leftovers from
 * files still being written. Write failures are reported as errno values in the result.
 */
#include "platform/uAtomicFile.h"

#include "platform/uFileLock.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The mode a new file would get, or the mode of the file being replaced.
mode_t targetMode(const QByteArray& path)
{
    struct stat existing;
    if (::stat(path.constData(), &existing) == 0)
        return existing.st_mode & 07777;
    // umask can be read only by setting it, so the old mask is put back at once; 022 yields mode
    // 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

int writeAll(int fd, const QByteArray& bytes, qint64& written)
{
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, std::size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        // A write of 0 bytes becomes EIO, so the loop cannot spin; written keeps the progress made
        // before a failure.
        if (n <= 0)
            return n < 0 ? errno : EIO;
        written += n;
    }
    return 0;
}

// A writer locks its temporary just after creating it; one younger than this
// may be in that moment.
constexpr qint64 kStaleAfterMs = 3000;

bool isStale(const QFileInfo& entry)
{
    if (entry.lastModified().msecsTo(QDateTime::currentDateTime()) < kStaleAfterMs)
        return false;
    const int fd = ::open(QFile::encodeName(entry.filePath()).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool unheld = LockForSharing(fd, tSharing::Exclusive);
    ::close(fd);
    return unheld;
}

} // namespace

int RemoveStaleTemporaries(const QString& path)
{
    const QFileInfo info(path);
    // Narrows the wildcard filter below, which accepts any six characters, to letters and digits
    // as in mkstemp names.
    const QRegularExpression temporary(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(info.fileName()) + "\\.[A-Za-z0-9]{6}"));
    int removed = 0;
    const QFileInfoList entries = info.dir().entryInfoList({info.fileName() + QStringLiteral(".??????")},
                                                           QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo& entry : entries)
        if (temporary.match(entry.fileName()).hasMatch() && isStale(entry) && QFile::remove(entry.filePath()))
            ++removed;
    return removed;
}

tAtomicWriteResult WriteFileAtomically(const QString& path, const QByteArray& bytes)
{
    tAtomicWriteResult result;
    // Through a symbolic link: replace the file it names, not the link.
    const QFileInfo info(path);
    const QByteArray target = QFile::encodeName(info.isSymLink() ? info.symLinkTarget() : path);
    QByteArray temporary = target + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        result.error = errno;
        return result;
    }
    result.created = true;
    LockForSharing(fd, tSharing::Exclusive);
    result.error = writeAll(fd, bytes, result.written);
    // mkstemp creates the file with mode 0600, so the intended mode is set before the rename.
    if (result.error == 0 && ::fchmod(fd, targetMode(target)) != 0)
        result.error = errno;
    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // incomplete contents.
    if (result.error == 0 && ::fsync(fd) != 0)
        result.error = errno;
    // Closes even after a failure, but keeps the first error.
    if (::close(fd) != 0 && result.error == 0)
        result.error = errno;
    if (result.error == 0 && std::rename(temporary.constData(), target.constData()) != 0)
        result.error = errno;
    if (result.error != 0)
        ::unlink(temporary.constData());
    return result;
}
