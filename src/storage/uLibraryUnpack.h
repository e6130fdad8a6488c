#pragma once

#include <QString>
#include <QStringList>

// The four wheel libraries the program carries in its resources.

struct tShippedLibrary
{
    const char* fileName;
    const char* resource;
};

inline constexpr tShippedLibrary kShippedLibraries[] = {
    {"mirelw4.wln", "ZV_W4N"},
    {"mirelw5.wln", "ZV_W5N"},
    {"mirelw6.wln", "ZV_W6N"},
    {"mirelkw.wln", "ZV_W10N"},
};

// Whether fileName (any letter case) is the name of a shipped library.
bool IsShippedLibrary(const QString& fileName);

// Writes every shipped library missing from folder, byte for byte, from the
// resource of that name under resourceRoot, logging "Unpacking library %s".
// Existing files (of any letter case) stay; a missing resource leaves its
// file absent. Returns the paths written.
QStringList UnpackLibraries(const QString& folder, const QString& resourceRoot = QStringLiteral(":/"));

// A library file that opens and whose every wheel reads with a matching checksum.
bool LibraryIsSound(const QString& path);

// Sets every shipped library in folder that differs from its resource and is
// not sound aside as NAME.bad.wln (replacing an older one) and writes it out
// again from the resource. Returns one line per library restored.
QStringList RestoreDamagedLibraries(const QString& folder,
                                    const QString& resourceRoot = QStringLiteral(":/"));

// The line that names a restored library.
QString RestoredLibraryNotice(const QString& fileName, const QString& keptAs);

// The line that names a library of someone else's that cannot be opened.
QString UnopenedLibraryNotice(const QString& fileName);
