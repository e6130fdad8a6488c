#pragma once

#include <QString>

// The regular file that `path` names, with every folder and file name compared
// without regard to case; empty when there is none.
QString FindIgnoringCase(const QString& path);

// `path` itself when it names a regular file, else FindIgnoringCase(path).
QString ExistingFile(const QString& path);
