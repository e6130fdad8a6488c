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
