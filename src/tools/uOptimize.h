#pragma once

#include "engine/BaseWheel.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

// The possible ticket sums of a pick-K game with numbers 1..top.
struct tSumFacts
{
    int lowest = 0;
    int highest = 0;
    double center = 0;
};
tSumFacts SumFacts(int pick, int top);

// What a search compares: each value rounded to 2 decimals.
struct tSumScore
{
    double averageOffset = 0; // center - average line sum
    double spread = 0;        // distance of the lowest and highest line sum from the center
    int peak = 0;             // the most lines sharing one sum
};

enum class tOptimizeMode
{
    Average,
    Spread
};

// The candidate is better when the first deciding measure improved by more than one.
bool IsBetter(const tSumScore& candidate, const tSumScore& best, tOptimizeMode mode);

// The values the window shows for one arrangement.
struct tSumValues
{
    double average = 0; // (sum of line sums + 0.05) / lines
    double median = 0;
    int low = 0;
    int high = 0;
    int spread = 0;
    int peak = 0;
    std::vector<int> histogram; // lines per sum, 0..the highest possible sum
};
// sums are the line sums in any order.
tSumValues SumValues(std::vector<int> sums, int highestPossible);

// Random-swap search over the wheel's number arrangement. Passes score the
// arrangement from the wheel's positions without rebuilding its tickets; the
// wheel takes every improvement at once. Cancel puts back the starting one.
class tOptimizer
{
public:
    // A whole number from low to high, both included.
    using tRandom = std::function<int(int low, int high)>;
    // Milliseconds of a steady clock.
    using tClock = std::function<qint64()>;
    static constexpr qint64 kSearchMs = 5000;
    static constexpr int kPassesPerEvents = 10;

    explicit tOptimizer(tWheel& wheel);

    // The score of the arrangement being searched.
    tSumScore Score();
    // Swaps two numbers after the power numbers at random, again and again,
    // until the arrangement is better than the one it started from or the
    // time is up; true when it improved. passHook runs every 10th pass.
    bool Search(tOptimizeMode mode, const tRandom& random, const tClock& clock,
                const std::function<void()>& passHook = {});
    // Whether the wheel's arrangement differs from the starting one.
    bool Modified() const;
    void Cancel();
    const tSumFacts& Facts() const { return facts_; }

private:
    // Line 0-based, summed over the working arrangement.
    int lineSum(int line) const;

    tWheel& wheel_;
    tNumbersList start_;
    tNumbersList working_;
    tSumFacts facts_;
    std::vector<int> histogram_;
    int pick_ = 0;
    std::vector<uint8_t> positions_; // each line's places in the number list
};

// *** The window's texts and graph

// One decimal with thousands separators.
QString OneDecimal(double value);
// " (+1.5)" or " (-3.0)": the value's offset from the center.
QString OffsetLabel(double value, double center);

// The "DISTRIBUTION OF SUMS" axes: sums x0..x1 under 21 grid lines, counts up to yMax.
struct tSumAxis
{
    int x0 = 0;
    int x1 = 0;
    int yMax = 10;
    std::array<int, 21> labels{};
};
tSumAxis SumAxis(int lowSum, int highSum, int peak);

// The hints of the arrangement values and of their offsets from the center.
struct tSumHints
{
    QString average, averageOffset;
    QString median, medianOffset;
    QString low, lowOffset;
    QString high, highOffset;
};
tSumHints SumHints(const tSumValues& values, double center);
