#pragma once

#include "output/uPrintSettings.h"

#include <QString>

#include <functional>
#include <vector>

class QPrinter;
class tWheel;
struct tPrizeSettings;
struct tTestDriveResult;

// "Test Drive Results - " followed by the lottery name.
QString TestDrivePrintTitle(const QString& lottery);

// What the report prints: the run, the grid's rows and the numbers as the
// window shows them.
struct tTestDriveReport
{
    const tWheel& wheel;
    const tTestDriveResult& result;
    const tPrizeSettings& prizes;
    std::vector<int> rows;    // offsets into the results; -1 an empty row
    std::vector<int> numbers; // display order, power numbers first
    QString lottery;
    std::function<QString(int drawing)> dateOf;
};

// Prints the report: on every page the heading, on the first your numbers,
// the totals line and the winnings chart, then the rows in blocks across
// the pages. Pages outside the settings' page range are laid out but not
// printed. The pages of the report, or 0 when the job could not be started
// or finished.
int PrintTestDrive(QPrinter& printer, const tPrintSettings& settings, const tTestDriveReport& report,
                   const tFontRec& titleFont, const tFontRec& smallFont);
// The pages the report takes with these settings (laid out on a scratch PDF).
int TestDrivePageCount(const tPrintSettings& settings, const tTestDriveReport& report,
                       const tFontRec& titleFont, const tFontRec& smallFont);
