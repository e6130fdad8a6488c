#pragma once

#include "uCsvColumns.h"
#include "uCsvDates.h"
#include "uImportError.h"
#include "uZvhWriter.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

// Turns a CSV of drawings into a history description. One row per drawing:
// a date and the numbers, in one column separated by blanks or one number
// per column; which column holds what comes from a header line recognised by
// its names, from --columns, or else the date first and numbers after it.
// Rows may run oldest or newest first; a history keeps them oldest first.

struct tImportOptions
{
    QString lotteryName;
    int pickSize = 0;
    int mainCount = 0;
    int bonusCount = 0;
    bool separatePool = false;
    bool fromZero = false;
    bool digits = false;             // digits 0..9 that may repeat within a drawing
    std::vector<tZvhRange> ranges;   // empty: found from the numbers
    std::optional<int> defaultStart; // none: the first drawing of the latest era
    tDateOrder dateOrder = tDateOrder::Unknown;
    std::optional<tColumnMap> columns; // none: from the header, or the default map
    bool noBonus = false;              // bonus columns are left out
};

// What the import found worth telling: the order of the rows, pool changes
// that the numbers cannot place exactly or that lasted only a few drawings.
using tImportNotes = QStringList;

// Called now and then with the lines read so far and the lines in all.
using tImportProgress = std::function<void(int done, int total)>;

// "DATE:HIGH[:BONUSHIGH],..." with DATE as YYYY-MM-DD; without BONUSHIGH the
// bonus numbers go up to HIGH.
std::vector<tZvhRange> ParseRangeTable(const QString& text);
// The same text for a range table.
QString RangeTableText(const std::vector<tZvhRange>& ranges);

tZvhDescription ImportCsv(const QByteArray& csv, const tImportOptions& options,
                          const tImportProgress& progress = {}, tImportNotes* notes = nullptr);
tZvhDescription ImportCsvFile(const QString& path, const tImportOptions& options,
                              const tImportProgress& progress = {}, tImportNotes* notes = nullptr);

// Options that fit the first rows of a CSV: the counts of numbers, numbers
// from 0, digits that repeat, and a separate bonus pool when a bonus number
// equals a main number of its drawing.
tImportOptions GuessImportOptions(const QByteArray& csv, const QString& lotteryName);

// Imports and writes the history file; the file is only replaced when all went well.
tZvhDescription ImportCsvToHistory(const QString& csvPath, const QString& historyPath,
                                   const tImportOptions& options, const tImportProgress& progress = {},
                                   tImportNotes* notes = nullptr);
