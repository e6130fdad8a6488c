#pragma once

#include <QColor>
#include <QFont>
#include <QWidget>

class QPainter;
class tNumberTest;

// The colours of the pick board: a power number, a wheeled number, any other.
inline const QColor kChartPower(128, 0, 0);
inline const QColor kChartWheeled(255, 255, 63);
inline const QColor kChartOther(255, 248, 220);

// Paints the hits of every number as bars in rect, in the board's colours,
// with the average as a dashed line, the axis labels and a legend.
void PaintFrequencyChart(QPainter& painter, const QRect& rect, const tNumberTest& test, const QFont& font);

// The frequency chart of a number test on the screen.
class TFrequencyChart : public QWidget
{
    Q_OBJECT

public:
    explicit TFrequencyChart(const tNumberTest& test, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const tNumberTest& test_;
};
