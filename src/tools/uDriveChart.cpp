/*
 * Turns the hit counts of a test drive into a chart description made of plain data, with no
 * drawing calls. DriveChart ranks the categories that were hit, reverses the ranking for stacking,
 * averages the hits over each stretch of drawings and then fits the axes to the tallest stack. The
 * values in a bucket follow the order of the series, so both have to come from the same list.
 */
#include "tools/uDriveChart.h"

#include "tools/uTestDrive.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr std::array<uint32_t, 10> kPalette{0xD62728, 0xFF7F0E, 0x2CA02C, 0x1F77B4, 0x9467BD,
                                            0x8C564B, 0xE377C2, 0x17BECF, 0xBCBD22, 0x7F7F7F};
constexpr int kXTicks = 5;

QString seriesLabel(int m, int b)
{
    return b > 0 ? QStringLiteral("Match %1 + %2b").arg(m).arg(b) : QStringLiteral("Match %1").arg(m);
}

// The categories hit at least once, ranked by prize: more main matches
// first, then more bonus matches.
std::vector<int> rankedHitCategories(const tTestDriveResult& result, std::vector<int>& totals)
{
    const std::size_t count = result.categories.size();
    totals.assign(count, 0);
    for (int i = 0; i < result.Drawings(); ++i)
        for (std::size_t c = 0; c < count; ++c)
            totals[c] += result.Hits(i, int(c));
    std::vector<int> ranked;
    for (std::size_t c = 0; c < count; ++c)
        if (totals[c] > 0)
            ranked.push_back(int(c));
    std::stable_sort(ranked.begin(), ranked.end(), [&](int x, int y) {
        const auto& [mx, bx] = result.categories[std::size_t(x)];
        const auto& [my, by] = result.categories[std::size_t(y)];
        return mx != my ? mx > my : bx > by;
    });
    return ranked;
}

QString axisText(double value)
{
    // A top of 5 gives the labels 0, 1.25, 2.5, 3.75 and 5.
    return value == std::floor(value) ? QString::number(qint64(value)) : QString::number(value, 'g', 3);
}

} // namespace

double tChartBucket::Stacked() const
{
    double sum = 0;
    for (double v : perDrawing)
        sum += v;
    return sum;
}

uint32_t CategoryColour(int rank)
{
    // The palette starts again after its end, so rank 10 has the colour of rank 0.
    return kPalette[std::size_t(std::max(0, rank)) % kPalette.size()];
}

double RoundAxisTop(double value)
{
    // Zero has no logarithm, and PaintDriveChart divides by this top, so it must stay above zero.
    if (value <= 0)
        return 1;
    // For 30 the power is 10 and the steps try 10, 20 and 50, so the top is 50. The small
    // tolerance keeps rounding error from pushing an exact 20 up to 50.
    const double power = std::pow(10.0, std::floor(std::log10(value)));
    for (double step : {1.0, 2.0, 5.0, 10.0})
        if (value <= step * power * (1 + 1e-9))
            return step * power;
    return 10 * power;
}

tDriveChart DriveChart(const tTestDriveResult& result, int maxBuckets,
                       const std::function<QString(int drawing)>& dateOf)
{
    tDriveChart chart;
    chart.title = kDriveChartTitle;
    chart.yCaption = QStringLiteral("Tickets");
    std::vector<int> totals;
    const std::vector<int> ranked = rankedHitCategories(result, totals);
    const int drawings = result.Drawings();
    if (ranked.empty() || drawings == 0)
        return chart;
    // The most frequent (lowest) category goes to the bottom of the stack.
    std::vector<int> order(ranked.rbegin(), ranked.rend());
    for (std::size_t s = 0; s < order.size(); ++s) {
        const auto [m, b] = result.categories[std::size_t(order[s])];
        const int rank = int(order.size() - 1 - s);
        chart.series.push_back(
            {m, b, seriesLabel(m, b), CategoryColour(rank), totals[std::size_t(order[s])]});
    }

    // The early return above ensures at least one drawing, and having no more buckets than
    // drawings keeps each bucket from being empty.
    const int buckets = std::clamp(maxBuckets, 1, drawings);
    double peak = 0;
    for (int k = 0; k < buckets; ++k) {
        // Ten drawings in three buckets give 0-2, 3-5 and 6-9, without gaps or overlaps.
        const int from = int(qint64(k) * drawings / buckets);
        const int to = int(qint64(k + 1) * drawings / buckets) - 1;
        tChartBucket bucket{result.DrawingOf(from), result.DrawingOf(to), {}};
        for (int c : order) {
            int sum = 0;
            for (int i = from; i <= to; ++i)
                sum += result.Hits(i, c);
            // Buckets can differ in length by one drawing, so an average keeps their heights
            // comparable.
            bucket.perDrawing.push_back(double(sum) / (to - from + 1));
        }
        peak = std::max(peak, bucket.Stacked());
        chart.buckets.push_back(std::move(bucket));
    }

    chart.yMax = RoundAxisTop(peak);
    for (int t = 0; t <= 4; ++t)
        chart.yTicks.push_back({t / 4.0, axisText(chart.yMax * t / 4)});
    const int xTicks = std::min(kXTicks, buckets);
    for (int t = 0; t < xTicks; ++t) {
        // The ticks run from the first bucket to the last: 11 buckets get them at 0, 2, 5, 7 and
        // 10.
        const int k = xTicks == 1 ? 0 : int(qint64(t) * (buckets - 1) / (xTicks - 1));
        chart.xTicks.push_back(
            {(k + 0.5) / buckets, dateOf ? dateOf(chart.buckets[std::size_t(k)].firstDrawing)
                                         : QString::number(chart.buckets[std::size_t(k)].firstDrawing)});
    }
    return chart;
}
