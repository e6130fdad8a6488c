#pragma once

#include <QString>

// Names kept in lower case still have to open files whose names carry capitals.

// The path of the entry in folder whose name equals name without regard to case;
// an exact match wins. Empty when there is none.
QString FindFileNoCase(const QString& folder, const QString& name);

// path itself when it exists, else its folder searched for the file name without
// regard to case; empty when neither exists.
QString ResolvePathNoCase(const QString& path);
