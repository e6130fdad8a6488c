#pragma once

#include <QString>

// Sharing of open files between programs, carried by advisory flock locks: a
// program that wants others kept out locks the file while it holds it open.

enum class tSharing
{
    DenyNone,  // no lock
    DenyWrite, // shared lock: other readers may join
    Exclusive, // exclusive lock
};

// Takes the lock for sharing on an open file descriptor without waiting;
// false when another holder's lock conflicts.
bool LockForSharing(int fd, tSharing sharing);

// The file exists and cannot be opened for exclusive reading and writing:
// it cannot be opened read-write, or another holder has it locked.
bool IsFileLocked(const QString& path);

// The exclusive lock writers of one file take around reading it back and
// replacing it, so that two programs cannot both write what they read before
// the other's change. It is held on the file's folder, which stays while the
// file itself is replaced.
class tWriteLock
{
public:
    // Waits up to waitMs for the lock.
    tWriteLock(const QString& path, int waitMs);
    ~tWriteLock();
    tWriteLock(const tWriteLock&) = delete;
    tWriteLock& operator=(const tWriteLock&) = delete;

    bool Held() const { return fd_ >= 0; }
    // Another writer kept it for the whole wait (rather than the folder missing).
    bool TimedOut() const { return timedOut_; }

private:
    int fd_ = -1;
    bool timedOut_ = false;
};
