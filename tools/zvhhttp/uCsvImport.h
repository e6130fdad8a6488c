#pragma once

#include "uZvhWriter.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

// Turns a CSV of drawings into a history description. The CSV has a header
// line, then one row per drawing: the date (YYYY-MM-DD), the main numbers and
// the bonus numbers, numbers separated by blanks inside their field.

class EImport : public std::runtime_error
{
public:
    // line 0: a failure of the whole file.
    EImport(int line, const QString& reason);
    int Line() const { return line_; }

private:
    int line_;
};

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
};

// Called now and then with the lines read so far and the lines in all.
using tImportProgress = std::function<void(int done, int total)>;

// "DATE:HIGH[:BONUSHIGH],..." with DATE as YYYY-MM-DD; without BONUSHIGH the
// bonus numbers go up to HIGH.
std::vector<tZvhRange> ParseRangeTable(const QString& text);
// The same text for a range table.
QString RangeTableText(const std::vector<tZvhRange>& ranges);

tZvhDescription ImportCsv(const QByteArray& csv, const tImportOptions& options,
                          const tImportProgress& progress = {});
tZvhDescription ImportCsvFile(const QString& path, const tImportOptions& options,
                              const tImportProgress& progress = {});

// Options that fit the first rows of a CSV: the counts of numbers, numbers
// from 0, digits that repeat, and a separate bonus pool when a bonus number
// equals a main number of its drawing.
tImportOptions GuessImportOptions(const QByteArray& csv, const QString& lotteryName);

// Imports and writes the history file; the file is only replaced when all went well.
tZvhDescription ImportCsvToHistory(const QString& csvPath, const QString& historyPath,
                                   const tImportOptions& options, const tImportProgress& progress = {});
