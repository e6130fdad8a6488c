#pragma once

#include <QString>

// Names kept in lower case still have to open files whose names carry capitals.

// The path of the entry in folder whose name equals name without regard to case;
// an exact match wins. Empty when there is none.
QString FindFileNoCase(const QString& folder, const QString& name);

// path itself when it exists, else the entry whose folder and file names equal
// those of path without regard to case (exact matches win); empty when none.
QString ResolvePathNoCase(const QString& path);

// The regular file ResolvePathNoCase finds for path; empty when there is none.
QString ExistingFileNoCase(const QString& path);
