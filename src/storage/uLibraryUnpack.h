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

// Writes every shipped library missing from folder, byte for byte, from the
// resource of that name under resourceRoot, logging "Unpacking library %s".
// Existing files (of any letter case) stay; a missing resource leaves its
// file absent. Returns the paths written.
QStringList UnpackLibraries(const QString& folder, const QString& resourceRoot = QStringLiteral(":/"));
