#pragma once

#include <QByteArray>
#include <QString>

// Text in the binary files (names in headers, pool strings) is Windows-1252.

// Decodes Windows-1252 bytes; the five unassigned bytes map to U+0081 etc.
QString Cp1252ToString(QByteArrayView bytes);
// One byte of the same.
QChar Cp1252ToChar(char c);

// Encodes to Windows-1252; characters it cannot hold become '?'.
QByteArray StringToCp1252(const QString& text);
