#pragma once

#include <QString>

// Where the family's programs keep what they share: the running program and
// the shared documents folder. Tests point both at temporary folders.
struct tSharedPlaces
{
    QString programFile;     // full path of the running program
    QString commonDocuments; // with one trailing "/"

    // The running program and the platform's shared documents folder.
    static tSharedPlaces FromPlatform();

    QString ProgramFolder() const;
    // Lower-case file name without folder and extension.
    QString ProgramName() const;
    bool IsPortable() const;
    // The program's "/qd/" folder: the path up to and including "/qd/", or
    // the program folder + "qd/" when the path has none.
    QString QdFolder() const;
    // commonDocuments + "zentavo/".
    QString ZentavoFolder() const;
    // The portable layout's "/qd/" folder, else ZentavoFolder().
    QString SharedFolder() const;
};
