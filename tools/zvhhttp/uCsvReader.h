#pragma once

#include <QByteArray>
#include <QStringList>

#include <vector>

// Records of a CSV text (RFC 4180): fields separated by commas, semicolons or
// tabs (whichever the first line uses most outside quotes), a field in
// double quotes may hold separators, line breaks and doubled quotes; a quote
// inside an unquoted field is taken as it stands. Blank lines are left out;
// fields are trimmed.

struct tCsvRecord
{
    int line; // of the record's first character, from 1
    QStringList fields;
};

// Throws EImport for a quoted field that never ends.
std::vector<tCsvRecord> ReadCsvRecords(const QByteArray& csv);
