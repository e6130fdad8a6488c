#pragma once

#include <QString>

// Moves a file or folder to the freedesktop trash without asking.
// False when it could not be trashed; the file is then where it was.
bool RecycleFile(const QString& path);
