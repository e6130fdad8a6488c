#pragma once

#include <QFile>
#include <QProcess>
#include <QString>
#include <QThread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

// Another process holding a file with a shared advisory lock, as a second
// program would, until Release or the end of the object.
class tHeldFile
{
public:
    explicit tHeldFile(const QString& path)
    {
        holder_.start(QStringLiteral("flock"), {QStringLiteral("-F"), QStringLiteral("-s"), path,
                                                QStringLiteral("sleep"), QStringLiteral("60")});
        started_ = holder_.waitForStarted() && waitForLock(path);
    }
    ~tHeldFile() { Release(); }
    tHeldFile(const tHeldFile&) = delete;
    tHeldFile& operator=(const tHeldFile&) = delete;

    bool Held() const { return started_; }
    void Release()
    {
        holder_.kill();
        holder_.waitForFinished();
    }

private:
    // True once an exclusive lock can no longer be had.
    static bool waitForLock(const QString& path)
    {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        bool held = false;
        for (int i = 0; i < 500 && fd >= 0 && !held; ++i) {
            held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
            if (!held) {
                ::flock(fd, LOCK_UN);
                QThread::msleep(10);
            }
        }
        if (fd >= 0)
            ::close(fd);
        return held;
    }

    QProcess holder_;
    bool started_ = false;
};
