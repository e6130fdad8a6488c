/*
 * Paints a finished chart description from the top down: title, legend, grid with its labels,
 * stacked bars, then the axes and their ticks. The heights of the title and legend and the width
 * of the widest label decide what is left for the plot, so the texts are measured before the bars
 * are placed. Sizes come from the font metrics of the painter, which lets the same code fit
 * different resolutions.
 */
#include "tools/uDriveChartPaint.h"

#include "tools/uDriveChart.h"

#include <QPainter>

#include <algorithm>

namespace {

QColor rgb(uint32_t colour)
{
    return QColor(int((colour >> 16) & 0xFF), int((colour >> 8) & 0xFF), int(colour & 0xFF));
}

// The legend in one row (best prize first) centred at y; its height.
int paintLegend(QPainter& painter, const QRect& area, int y, const tDriveChart& chart)
{
    const QFontMetrics metrics = painter.fontMetrics();
    const int box = metrics.ascent() * 3 / 4;
    const int space = metrics.horizontalAdvance(QStringLiteral("  "));
    // The width is summed with the same terms that move x below; a change to one needs the same
    // change in the other, or the row is no longer centred. A row wider than the area starts at
    // its left edge.
    int width = 0;
    for (const tChartSeries& s : chart.series)
        width += box + space / 2 + metrics.horizontalAdvance(s.label) + space;
    int x = area.left() + std::max(0, (area.width() - width) / 2);
    // The series are stored bottom first, so walking them backwards puts the best prize first.
    for (auto s = chart.series.rbegin(); s != chart.series.rend(); ++s) {
        painter.fillRect(QRect(x, y + (metrics.height() - box) / 2, box, box), rgb(s->colour));
        x += box + space / 2;
        painter.drawText(QPoint(x, y + metrics.ascent()), s->label);
        x += metrics.horizontalAdvance(s->label) + space;
    }
    return metrics.height();
}

} // namespace

void PaintDriveChart(QPainter& painter, const QRect& area, const tDriveChart& chart, const QFont& font,
                     int lineWidth)
{
    // Pen and font change below, so each way out has to call restore.
    painter.save();
    painter.fillRect(area, Qt::white);
    QFont titleFont = font;
    titleFont.setBold(true);
    painter.setFont(titleFont);
    painter.setPen(Qt::black);
    const int titleHeight = painter.fontMetrics().height();
    painter.drawText(QRect(area.left(), area.top(), area.width(), titleHeight), Qt::AlignCenter, chart.title);
    painter.setFont(font);
    const QFontMetrics metrics = painter.fontMetrics();
    int y = area.top() + titleHeight;
    if (chart.Empty()) {
        painter.drawText(QRect(area.left(), y, area.width(), area.bottom() - y), Qt::AlignCenter,
                         kNoWinningsInRange);
        painter.restore();
        return;
    }
    y += paintLegend(painter, area, y, chart) + metrics.height() / 2;

    int labelWidth = metrics.horizontalAdvance(chart.yCaption);
    for (const tChartTick& tick : chart.yTicks)
        labelWidth = std::max(labelWidth, metrics.horizontalAdvance(tick.text));
    const int pad = metrics.horizontalAdvance(QLatin1Char(' '));
    const QRect plot(QPoint(area.left() + labelWidth + 2 * pad, y + metrics.height() / 2),
                     QPoint(area.right() - 2 * pad, area.bottom() - metrics.height() - pad));
    // An area too small for the texts keeps its title and legend but gets no plot.
    if (plot.width() <= 0 || plot.height() <= 0) {
        painter.restore();
        return;
    }
    painter.drawText(QPoint(area.left() + pad, y - metrics.descent()), chart.yCaption);

    const QPen grid(QColor(0xC0, 0xC0, 0xC0), lineWidth);
    for (const tChartTick& tick : chart.yTicks) {
        const int ty = plot.bottom() - int(tick.at * plot.height());
        painter.setPen(grid);
        painter.drawLine(plot.left(), ty, plot.right(), ty);
        painter.setPen(Qt::black);
        painter.drawText(QRect(area.left(), ty - metrics.height() / 2, labelWidth + pad, metrics.height()),
                         Qt::AlignRight | Qt::AlignVCenter, tick.text);
    }

    const double step = double(plot.width()) / double(chart.buckets.size());
    for (std::size_t k = 0; k < chart.buckets.size(); ++k) {
        // Edges are computed from k, not added up, so rounding does not build up. With 100 pixels
        // and 3 buckets the bars start at 0, 33 and 66.
        const int x0 = plot.left() + int(k * step);
        // Bars leave a gap of one pixel once a step is at least 4 pixels wide, and stay at least
        // one pixel wide when buckets are crowded.
        const int x1 = std::max(x0 + 1, plot.left() + int((k + 1) * step) - (step >= 4 ? 1 : 0));
        double below = 0;
        const tChartBucket& bucket = chart.buckets[k];
        for (std::size_t s = 0; s < bucket.perDrawing.size(); ++s) {
            // Both edges come from the running total, so neighbouring segments share an edge. A
            // segment too thin for a pixel is not drawn, yet its value still lifts those above it.
            const int bottom = plot.bottom() - int(below / chart.yMax * plot.height());
            below += bucket.perDrawing[s];
            const int top = plot.bottom() - int(below / chart.yMax * plot.height());
            if (bottom > top)
                painter.fillRect(QRect(QPoint(x0, top), QPoint(x1 - 1, bottom - 1)),
                                 rgb(chart.series[s].colour));
        }
    }

    // The axes come after the bars so that the bars cannot cover them.
    painter.setPen(QPen(Qt::black, lineWidth));
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    painter.drawLine(plot.bottomLeft(), plot.topLeft());
    for (const tChartTick& tick : chart.xTicks) {
        const int tx = plot.left() + int(tick.at * plot.width());
        const int width = metrics.horizontalAdvance(tick.text);
        // The label is centred under its tick, then moved inwards if it would leave the area.
        const int left = std::clamp(tx - width / 2, area.left(), area.right() - width);
        painter.drawLine(tx, plot.bottom(), tx, plot.bottom() + pad / 2);
        painter.drawText(QPoint(left, plot.bottom() + pad / 2 + metrics.ascent()), tick.text);
    }
    painter.restore();
}
