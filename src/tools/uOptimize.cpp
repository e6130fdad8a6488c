/*
 * Searches for an arrangement of the wheel's numbers with better line sums, and prepares the
 * figures and texts that describe those sums. tOptimizer copies the wheel's positions once, then
 * swaps numbers in its own working list and scores that list, so a pass does not touch the wheel.
 * IsBetter decides when a candidate is good enough, and only then does the wheel get the new list.
 * The remaining functions are independent of the search and work on line sums already collected.
 */
#include "tools/uOptimize.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <numeric>

tSumFacts SumFacts(int pick, int top)
{
    tSumFacts facts;
    // For 6 numbers out of 49 the lowest sum is 21, the highest 44+45+46+47+48+49 = 279, and the
    // center 150.
    facts.lowest = pick * (pick + 1) / 2;
    for (int n = top - pick + 1; n <= top; ++n)
        facts.highest += n;
    facts.center = (facts.lowest + facts.highest) / 2.0;
    return facts;
}

namespace {

double twoDecimals(double value)
{
    return std::round(value * 100) / 100;
}

} // namespace

bool IsBetter(const tSumScore& candidate, const tSumScore& best, tOptimizeMode mode)
{
    const double average = candidate.averageOffset - best.averageOffset;
    const double spread = candidate.spread - best.spread;
    const double peak = best.peak - candidate.peak;
    // The mode only chooses which measure is asked first. The peak difference is turned round, so
    // more lines sharing one sum count as better.
    const double order[3] = {mode == tOptimizeMode::Average ? average : spread,
                             mode == tOptimizeMode::Average ? spread : average, peak};
    double d = 0;
    for (double difference : order) {
        d = difference;
        // The first measure that differs by 0.005 or more decides alone, even if it got worse;
        // later ones are ties breakers for equal values.
        if (std::abs(d) >= 0.005)
            break;
    }
    // Truncation demands a real step: a spread going from 40.00 to 39.00 gives -0.995, which
    // becomes 0 and fails, while 38.99 gives -1.005 and passes.
    return std::trunc(d + 0.005) < 0;
}

tSumValues SumValues(std::vector<int> sums, int highestPossible)
{
    tSumValues values;
    values.histogram.assign(std::size_t(std::max(highestPossible, 0) + 1), 0);
    if (sums.empty())
        return values;
    std::sort(sums.begin(), sums.end());
    const std::size_t n = sums.size();
    // The 0.05 goes onto the total before dividing: sums 100 and 101 give 201.05 / 2 = 100.525.
    values.average = (std::accumulate(sums.begin(), sums.end(), 0.0) + 0.05) / double(n);
    values.median = n % 2 == 1 ? sums[n / 2] : (sums[n / 2 - 1] + sums[n / 2]) / 2.0;
    values.low = sums.front();
    values.high = sums.back();
    values.spread = values.high - values.low;
    for (int sum : sums)
        if (sum >= 0 && sum <= highestPossible)
            values.peak = std::max(values.peak, ++values.histogram[std::size_t(sum)]);
    return values;
}

tOptimizer::tOptimizer(tWheel& wheel)
    : wheel_(wheel), start_(wheel.PlayerNumbers()), working_(start_),
      facts_(SumFacts(wheel.PickAll(), wheel.HighestNumber()))
{
    histogram_.assign(std::size_t(std::max(facts_.highest, 0) + 1), 0);
    pick_ = wheel.PickAll();
    // The wheel counts lines and places from 1, while this flat table starts at 0: line L begins
    // at L * pick_. Entries are places in the number list, not numbers, so they stay valid when
    // numbers are swapped.
    for (int line = 1; line <= wheel.Combinations(); ++line)
        for (int q = 1; q <= pick_; ++q)
            positions_.push_back(uint8_t(wheel.Position(line, q)));
}

int tOptimizer::lineSum(int line) const
{
    int sum = 0;
    const uint8_t* position = &positions_[std::size_t(line) * std::size_t(pick_)];
    for (int q = 0; q < pick_; ++q)
        sum += working_[position[q]];
    return sum;
}

tSumScore tOptimizer::Score()
{
    // The histogram is a member so that a pass can reuse its memory; it must be emptied first or
    // the counts of earlier passes would add up.
    std::fill(histogram_.begin(), histogram_.end(), 0);
    const int lines = pick_ > 0 ? int(positions_.size()) / pick_ : 0;
    if (lines == 0)
        return {};
    double total = 0;
    int low = facts_.highest;
    int high = 0;
    int peak = 0;
    for (int line = 0; line < lines; ++line) {
        const int sum = lineSum(line);
        total += sum;
        low = std::min(low, sum);
        high = std::max(high, sum);
        if (sum >= 0 && std::size_t(sum) < histogram_.size())
            peak = std::max(peak, ++histogram_[std::size_t(sum)]);
    }
    // With center 150, lowest sum 100 and highest 190 the spread is the root of 50² + 40², rounded
    // to 64.03.
    const double below = facts_.center - low;
    const double above = high - facts_.center;
    return {twoDecimals(facts_.center - total / lines), twoDecimals(std::sqrt(below * below + above * above)),
            peak};
}

bool tOptimizer::Search(tOptimizeMode mode, const tRandom& random, const tClock& clock,
                        const std::function<void()>& passHook)
{
    // Element 0 of the list holds its count and the power numbers follow from place 1, so swaps
    // start after them. At least two places are needed.
    const int first = wheel_.PowerCount() + 1;
    const int last = working_[0];
    if (last - first < 1)
        return false;
    const qint64 started = clock();
    tSumScore best = Score();
    tNumbersList saved = working_;
    bool improved = false;
    for (int pass = 0; !improved; ++pass) {
        const int i = random(first, last);
        // Drawing from one place fewer and stepping over i gives two different places without a
        // retry. With places 3 to 6 and i = 4, draws of 3, 4 and 5 become 3, 5 and 6.
        int j = random(first, last - 1);
        if (j >= i)
            ++j;
        // A swap that does not help is kept, so the next pass moves on from there.
        std::swap(working_[std::size_t(i)], working_[std::size_t(j)]);
        const tSumScore candidate = Score();
        if (IsBetter(candidate, best, mode)) {
            best = candidate;
            improved = true;
            saved = working_;
            wheel_.SetNumbers(saved);
        }
        if (pass % kPassesPerEvents == 0 && passHook)
            passHook();
        // The clock is read after the pass, so at least one is made, and time spent in passHook
        // counts too.
        if (clock() - started > kSearchMs)
            break;
    }
    // Without an improvement this drops the swaps tried and brings back the list from before the
    // search.
    working_ = saved;
    return improved;
}

bool tOptimizer::Modified() const
{
    return !std::equal(start_.begin() + 1, start_.begin() + 1 + start_[0],
                       wheel_.PlayerNumbers().begin() + 1);
}

void tOptimizer::Cancel()
{
    // The working list goes back too, so a later search starts from the same arrangement as the
    // wheel.
    working_ = start_;
    wheel_.SetNumbers(start_);
}

QString OneDecimal(double value)
{
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', 1);
}

QString OffsetLabel(double value, double center)
{
    const double offset = value - center;
    // A negative offset brings its own minus sign, so only the plus has to be added.
    return QStringLiteral(" (%1%2)").arg(offset > 0 ? QStringLiteral("+") : QString(), OneDecimal(offset));
}

tSumAxis SumAxis(int lowSum, int highSum, int peak)
{
    tSumAxis axis;
    // Sums from 101 to 187 give an axis from 100 to 190. A lowest sum of 100 starts at 95, leaving
    // room on the left.
    axis.x0 = (lowSum - 1) / 5 * 5;
    axis.x1 = (highSum / 10 + 1) * 10;
    const int range = axis.x1 - axis.x0 + 1;
    for (int j = 0; j <= 20; ++j)
        axis.labels[std::size_t(j)] = axis.x0 + range * j / 20;
    // The top is always above the peak: 9 gives 10, and 10 gives 20.
    axis.yMax = peak / 10 * 10 + 10;
    return axis;
}

tSumHints SumHints(const tSumValues& values, double center)
{
    const auto side = [center](double v) {
        return v >= center ? QStringLiteral("above") : QStringLiteral("below");
    };
    const auto distance = [center](double v) { return OneDecimal(std::abs(v - center)); };
    tSumHints hints;
    hints.average = QStringLiteral("The average sum in this wheel is %1.").arg(OneDecimal(values.average));
    hints.averageOffset = QStringLiteral("Average Sum is %1 %2 the center sum.")
                              .arg(distance(values.average), side(values.average));
    hints.median =
        QStringLiteral("Half the sums are lower than %1 and half are higher.").arg(OneDecimal(values.median));
    hints.medianOffset = QStringLiteral("%1 is %2 %3 the center sum.")
                             .arg(OneDecimal(values.median), distance(values.median), side(values.median));
    hints.low = QStringLiteral("%1 is the lowest sum of any combination in this wheel.").arg(values.low);
    hints.lowOffset =
        QStringLiteral("The lowest number is %1 below the middle sum.").arg(distance(values.low));
    hints.high = QStringLiteral("%1 is the highest sum of any combination in this wheel.").arg(values.high);
    hints.highOffset = QStringLiteral("%1 is %2 above the middle sum.")
                           .arg(values.high)
                           .arg(OneDecimal(values.high - center));
    return hints;
}
