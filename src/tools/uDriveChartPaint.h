#pragma once

#include <QFont>
#include <QRect>

class QPainter;
struct tDriveChart;

inline const QString kNoWinningsInRange = QStringLiteral("No winnings in this range");

// Draws the chart into the area: title, legend, axes and the stacked bars,
// with lines `lineWidth` wide (on screens and on printers alike).
void PaintDriveChart(QPainter& painter, const QRect& area, const tDriveChart& chart, const QFont& font,
                     int lineWidth);
