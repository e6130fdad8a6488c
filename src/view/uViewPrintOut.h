#pragma once

#include "output/uPrintSettings.h"
#include "view/uViewPrintLayout.h"

class QPrinter;
class tPrintSupport;
class tViewLines;
class tWheel;

// Which of the optional columns the printout holds (Line and Combination always).
struct tViewPrintColumns
{
    bool sums = true;
    bool oddEven = true;
    bool lowHigh = true;
};

// The layout of the printout on the printer sp was prepared for; measures
// the printed columns with sp (which keeps them for drawing the rows).
tViewPrintLayout MeasureViewPrint(tPrintSupport& sp, const tWheel& wheel, const tViewPrintColumns& columns);

// Pages of the whole printout on that printer with those settings.
int ViewPrintPageCount(QPrinter& printer, const tPrintSettings& settings, const tWheel& wheel,
                       const tViewPrintColumns& columns, const tFontRec& titleFont,
                       const tFontRec& smallFont);

// Prints the wheel's lines in the view's sort order: on every page the page
// heading, on the first page printed the player's numbers, then blocks of
// lines across the page. Prints the settings' page range when one is set.
// False when the job could not be started or finished.
bool PrintWheelView(QPrinter& printer, const tPrintSettings& settings, const tWheel& wheel,
                    const tViewLines& lines, const tViewPrintColumns& columns, const tFontRec& titleFont,
                    const tFontRec& smallFont);
