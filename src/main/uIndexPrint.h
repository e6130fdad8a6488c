#pragma once

#include "main/uMainCommands.h"
#include "output/uPrintSettings.h"

#include <QString>

class QPrinter;
class tCatalogueGrid;

// The wheel index as printed: the grid's header row and rows as shown, in
// blocks side by side and over pages.
struct tIndexJob
{
    QString title;   // the job's and the page's title
    QString heading; // the centre line of the page heading
    tFontRec titleFont;
    tFontRec smallFont;
};

// The pages the index takes on the printer with these settings.
tIndexLayout MeasureIndex(QPrinter& printer, const tPrintSettings& settings, const tCatalogueGrid& grid,
                          const tIndexJob& job);
// Prints the index; false when the job could not start.
bool PrintIndex(QPrinter& printer, const tPrintSettings& settings, const tCatalogueGrid& grid,
                const tIndexJob& job);
