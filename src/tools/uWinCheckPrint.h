#pragma once

#include "output/uPrintSettings.h"

#include <QString>

class QPrinter;
class tWCdata;
class tZvh;

inline const QString kWinCheckPrintTitle = QStringLiteral("Win-Check Results");

// What the report says about the drawing's history: lottery name and the
// drawing's date in history mode (empty in typed mode).
struct tWinCheckReportSource
{
    QString lottery;
    QString drawingDate;
};

// Prints the report of the engine's last check: page heading, the summary
// section (your numbers, the numbers tested, matches, winning tickets, the
// category table) and the winning tickets in blocks across the page. The
// drawing is shown with the prize settings' bonus numbers to use. False
// when the job cannot be started or finished.
bool PrintWinCheck(QPrinter& printer, const tPrintSettings& settings, const tWCdata& data,
                   const tWinCheckReportSource& source, const tFontRec& titleFont, const tFontRec& smallFont);
