#pragma once

#include <QByteArray>
#include <QString>

// Replacing a file so that a crash, a kill or a full disk leaves either the old
// file or the new one: the bytes go to a temporary file beside it, which is then
// renamed over the old one.

struct tAtomicWriteResult
{
    bool created = false; // the temporary file could be created
    qint64 written = 0;   // bytes written to it
    int error = 0;        // the system's error number of the failing step, 0 on success

    bool ok() const { return created && error == 0; }
};

// The temporary file is path + "." + six letters or digits, locked exclusively
// while it is written.
tAtomicWriteResult WriteFileAtomically(const QString& path, const QByteArray& bytes);

// Removes the temporaries a killed WriteFileAtomically left beside path: those
// no writer holds locked that are older than a few seconds. How many it removed.
int RemoveStaleTemporaries(const QString& path);
