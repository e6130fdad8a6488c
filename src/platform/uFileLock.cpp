/*
 * Uses advisory flock locks to coordinate programs that share files. LockForSharing makes one
 * attempt without waiting; IsFileLocked uses it as a probe, and tWriteLock repeats it until a
 * deadline and keeps the descriptor open to hold the lock.
 */
#include "platform/uFileLock.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

bool LockForSharing(int fd, tSharing sharing)
{
    switch (sharing) {
    case tSharing::DenyNone:
        return true;
    case tSharing::DenyWrite:
        return ::flock(fd, LOCK_SH | LOCK_NB) == 0;
    case tSharing::Exclusive:
        return ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    }
    return false;
}

bool IsFileLocked(const QString& path)
{
    if (!QFileInfo::exists(path))
        return false;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return true;
    const bool held = !LockForSharing(fd, tSharing::Exclusive);
    ::close(fd); // closing drops the test lock
    return held;
}

tWriteLock::tWriteLock(const QString& path, int waitMs)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Leaves Held() and TimedOut() both false, which is how a caller recognises this case.
    if (fd < 0)
        return;
    QDeadlineTimer deadline(waitMs);
    while (!LockForSharing(fd, tSharing::Exclusive)) {
        // The lock is tried before the deadline is checked, so a waitMs of 0 still makes one
        // attempt.
        if (deadline.hasExpired()) {
            ::close(fd);
            timedOut_ = true;
            return;
        }
        QThread::msleep(5);
    }
    fd_ = fd;
}

tWriteLock::~tWriteLock()
{
    if (fd_ >= 0)
        ::close(fd_);
}
