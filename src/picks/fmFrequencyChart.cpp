/*
 * Draws the hits of each number in a test as a bar chart, with title, legend, scale and average
 * line. PaintFrequencyChart works on whatever painter and rectangle it is given and derives its
 * spacing and line widths from the font height, so the drawing scales with the font.
 * TFrequencyChart calls it for each paint event and keeps only a reference to the test, which must
 * outlive the widget.
 */
#include "picks/fmFrequencyChart.h"

#include "picks/uNumberTest.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

QColor barColour(const tNumberTest& test, int v)
{
    // The power test comes first, so a number that passes both tests gets the power colour.
    if (test.IsChosenPower(v))
        return kChartPower;
    return test.IsChosen(v) ? kChartWheeled : kChartOther;
}

// 1, 2 or 5 times a power of ten, so that about four steps reach top.
int tickStep(int top)
{
    // For top = 37, raw is 9.25 and magnitude 1; factors 1, 2 and 5 are too small, so the step is
    // 10. The lower bound of 1 keeps the logarithm defined when there are no hits.
    const double raw = std::max(1.0, top / 4.0);
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    for (double factor : {1.0, 2.0, 5.0, 10.0})
        if (raw <= factor * magnitude)
            return std::max(1, int(factor * magnitude));
    return int(raw);
}

void drawLegend(QPainter& painter, const QRect& area, const tNumberTest& test, int box)
{
    struct tItem
    {
        QColor colour;
        QString text;
    };
    std::vector<tItem> items{{kChartWheeled, tNumberTest::kLegendWheeled}};
    if (test.PowerCount() > 0)
        items.push_back({kChartPower, tNumberTest::kLegendPower});
    items.push_back({kChartOther, tNumberTest::kLegendOther});
    const QFontMetrics metrics = painter.fontMetrics();
    int width = 0;
    for (const tItem& item : items)
        width += box + box / 2 + metrics.horizontalAdvance(item.text) + 2 * box;
    // Centres the legend; one wider than the area starts at the left edge and runs past the right.
    int x = area.left() + std::max(0, (area.width() - width) / 2);
    for (const tItem& item : items) {
        const QRect swatch(x, area.top() + (area.height() - box) / 2, box, box);
        painter.fillRect(swatch, item.colour);
        painter.drawRect(swatch);
        x += box + box / 2;
        painter.drawText(QRect(x, area.top(), metrics.horizontalAdvance(item.text) + 1, area.height()),
                         Qt::AlignVCenter | Qt::AlignLeft, item.text);
        x += metrics.horizontalAdvance(item.text) + 2 * box;
    }
}

} // namespace

void PaintFrequencyChart(QPainter& painter, const QRect& rect, const tNumberTest& test, const QFont& font)
{
    painter.save();
    painter.setFont(font);
    const QFontMetrics metrics = painter.fontMetrics();
    const int line = metrics.height();
    const int low = test.ChartLow();
    const int high = test.ChartHigh();
    const int count = high - low + 1;
    QRect area = rect;
    painter.drawText(QRect(area.left(), area.top(), area.width(), line), Qt::AlignCenter,
                     test.ChartCaption());
    area.setTop(area.top() + line + line / 2);
    drawLegend(painter, QRect(area.left(), area.bottom() - line, area.width(), line), test, line * 2 / 3);
    area.setBottom(area.bottom() - 2 * line);
    // Without numbers or enough height only the title and legend appear. This must come before the
    // plot, where the slot width is divided by count, and has to undo the save above.
    if (count <= 0 || area.height() < 3 * line) {
        painter.restore();
        return;
    }

    int top = test.Hits(low);
    for (int v = low; v <= high; ++v)
        top = std::max(top, test.Hits(v));
    const int step = tickStep(top);
    // Rounds top up to a whole number of steps: 37 with step 10 gives 40. With no hits it becomes
    // one step, so yOf never divides by zero.
    top = std::max(step, (top + step - 1) / step * step);

    // Measured after the rounding, since top is now the widest label on the scale.
    const int axisWidth = metrics.horizontalAdvance(QString::number(top)) + line / 2;
    const QRect plot(area.left() + axisWidth, area.top() + line / 2, area.width() - axisWidth,
                     area.height() - line - line / 2);
    const auto yOf = [&](double hits) {
        // Zero hits lie on the bottom edge of the plot, and larger counts move up in proportion.
        return plot.bottom() - int(std::lround(hits * plot.height() / top));
    };
    const QPen axisPen(Qt::black, std::max(1, line / 16));
    const QPen gridPen(QColor(200, 200, 200), std::max(1, line / 20));

    // The grid is drawn before the bars so that the bars cover it.
    for (int tick = 0; tick <= top; tick += step) {
        painter.setPen(gridPen);
        painter.drawLine(plot.left(), yOf(tick), plot.right(), yOf(tick));
        painter.setPen(axisPen);
        painter.drawText(QRect(area.left(), yOf(tick) - line / 2, axisWidth - line / 4, line),
                         Qt::AlignRight | Qt::AlignVCenter, QString::number(tick));
    }

    // Kept as a fraction so that rounding does not add up across the bars.
    const double slot = double(plot.width()) / count;
    // When two digits and a fifth of their width to spare do not fit a slot, only numbers
    // divisible by 5 are labelled.
    const int labelEvery = slot >= metrics.horizontalAdvance(QStringLiteral("00")) * 1.2 ? 1 : 5;
    for (int v = low; v <= high; ++v) {
        // A bar takes 70% of its slot with 15% free on either side: a slot of 20 pixels holds a
        // bar 14 wide, starting 3 in. Very narrow slots still get one pixel.
        const int left = plot.left() + int(std::lround((v - low) * slot + slot * 0.15));
        const int width = std::max(1, int(std::lround(slot * 0.7)));
        const QRect bar(left, yOf(test.Hits(v)), width, plot.bottom() - yOf(test.Hits(v)));
        painter.fillRect(bar, barColour(test, v));
        painter.setPen(axisPen);
        painter.drawRect(bar);
        if (v % labelEvery == 0 || labelEvery == 1)
            painter.drawText(QRect(left - line, plot.bottom() + line / 8, width + 2 * line, line),
                             Qt::AlignHCenter | Qt::AlignTop,
                             QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')));
    }
    painter.setPen(axisPen);
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    painter.drawLine(plot.bottomLeft(), plot.topLeft());

    QPen average(QColor(0, 0, 160), std::max(1, line / 10), Qt::DashLine);
    painter.setPen(average);
    // Uses the same scale as the bars and is drawn last, so the dashes stay visible across them.
    const int y = yOf(test.AverageHits());
    painter.drawLine(plot.left(), y, plot.right(), y);
    painter.restore();
}

TFrequencyChart::TFrequencyChart(const tNumberTest& test, QWidget* parent) : QWidget(parent), test_(test)
{
    setMinimumHeight(220);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void TFrequencyChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    PaintFrequencyChart(painter, rect().adjusted(6, 4, -6, -4), test_, font());
}
