#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

struct tTestDriveResult;

// The winnings of a test drive over its range as a picture: per stretch of
// drawings the tickets each category hit per drawing, stacked, the most
// frequent category at the bottom.
struct tChartSeries
{
    int m = 0;
    int b = 0;
    QString label;   // "Match 4", "Match 3 + 1b"
    uint32_t colour; // 0x00RRGGBB
    int total = 0;
};

struct tChartBucket
{
    int firstDrawing = 0; // indexes in the history
    int lastDrawing = 0;
    std::vector<double> perDrawing; // one per series
    double Stacked() const;
};

struct tChartTick
{
    double at = 0; // 0 (left or bottom) to 1
    QString text;
};

struct tDriveChart
{
    QString title;
    QString yCaption;
    std::vector<tChartSeries> series; // the categories hit at least once, bottom first
    std::vector<tChartBucket> buckets;
    double yMax = 1;
    std::vector<tChartTick> yTicks;
    std::vector<tChartTick> xTicks;

    bool Empty() const { return series.empty(); }
};

inline const QString kDriveChartTitle = QStringLiteral("Winnings per Drawing");

// The colour of a category: one of a fixed set, by its rank among the
// counted categories (the best prize first).
uint32_t CategoryColour(int rank);
// A round top for an axis reaching up to `value`: 1, 2 or 5 times a power of ten.
double RoundAxisTop(double value);

// The chart of a run with at most maxBuckets stretches of drawings (one
// drawing each when the range is that short); dateOf gives a drawing's date
// text for the x axis.
tDriveChart DriveChart(const tTestDriveResult& result, int maxBuckets,
                       const std::function<QString(int drawing)>& dateOf);
