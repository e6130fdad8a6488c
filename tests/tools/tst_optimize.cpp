/*
 * Checks how ticket sums of a wheel are measured, compared, improved by random search and put into
 * words. SumValues condenses the sums, IsBetter ranks two results, and tOptimizer rearranges the
 * player's numbers in the very wheel it was given until a better result appears or time runs out.
 * The search tests pass in their own random source and clock, so they need no real waiting. The
 * text tests set the default locale first, because the number format depends on it.
 */
#include "engine/BaseWheel.h"
#include "tools/uOptimize.h"
#include "uToolWheels.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <random>

namespace {

TEST(OptimizeSums, FactsOfAPick6From49Lottery)
{
    // The lowest sum is 1+2+3+4+5+6 = 21, the highest 44+45+46+47+48+49 = 279, and the center lies
    // halfway at 150.
    const tSumFacts facts = SumFacts(6, 49);
    EXPECT_EQ(facts.lowest, 21);
    EXPECT_EQ(facts.highest, 279);
    EXPECT_DOUBLE_EQ(facts.center, 150.0);
}

TEST(OptimizeSums, ValuesOfFourAndFiveLines)
{
    // Sorted, the sums are 20, 22, 30, 31, so the median is (22+30)/2 = 26 and the spread 31-20 =
    // 11. The average adds 0.05 to the total of 103 before dividing, which gives 25.7625 and not
    // 25.75.
    const tSumValues four = SumValues({31, 20, 30, 22}, 279);
    EXPECT_DOUBLE_EQ(four.median, 26.0);
    EXPECT_EQ(four.spread, 11);
    EXPECT_EQ(four.low, 20);
    EXPECT_EQ(four.high, 31);
    EXPECT_DOUBLE_EQ(four.average, 103.05 / 4);
    EXPECT_EQ(QString::number(four.average, 'f', 1), QStringLiteral("25.8"));
    EXPECT_EQ(four.peak, 1);

    const tSumValues five = SumValues({50, 10, 40, 30, 10}, 100);
    EXPECT_DOUBLE_EQ(five.median, 30.0);
    // The peak is the largest number of lines with the same sum; here 10 occurs twice. The
    // histogram is indexed by the sum itself, so a highest sum of 100 needs 101 entries.
    EXPECT_EQ(five.peak, 2);
    EXPECT_EQ(five.histogram[10], 2);
    EXPECT_EQ(int(five.histogram.size()), 101);
}

TEST(OptimizeComparison, OnlyAGainOfMoreThanOneCounts)
{
    using M = tOptimizeMode;
    // Scores list average offset, spread and peak. Lower offsets, smaller spreads and higher peaks
    // win, and the mode picks whether offset or spread is compared first. A later value matters
    // only when the earlier ones are equal; 50.004 and 50 count as equal, so there the offset of
    // 5.0 against 11.0 decides.
    struct
    {
        M mode;
        tSumScore candidate;
        tSumScore best;
        bool better;
    } cases[] = {
        {M::Average, {10.0, 50, 3}, {11.0, 50, 3}, false}, // exactly one is not enough
        {M::Average, {9.99, 50, 3}, {11.0, 50, 3}, true},
        {M::Average, {10.5, 10, 9}, {11.0, 50, 3}, false}, // the average decides, though small
        {M::Average, {11.0, 48, 3}, {11.0, 50, 3}, true},  // equal average: the spread decides
        {M::Average, {11.0, 50, 5}, {11.0, 50, 3}, true},  // then a peak higher by two
        {M::Average, {11.0, 50, 4}, {11.0, 50, 3}, false},
        {M::Average, {-3.5, 50, 3}, {-3.0, 50, 3}, false}, // already above the center
        {M::Average, {-4.1, 50, 3}, {-3.0, 50, 3}, true},
        {M::Spread, {20.0, 48.5, 3}, {11.0, 50, 3}, true}, // the spread decides first
        {M::Spread, {5.0, 50.004, 3}, {11.0, 50, 3}, true},
        {M::Spread, {11.0, 51, 9}, {11.0, 50, 3}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsBetter(c.candidate, c.best, c.mode), c.better)
            << c.candidate.averageOffset << " " << c.candidate.spread << " " << c.candidate.peak;
}

// Ten tickets 1-2-3-4-5-x of the pick-6 wheel over 14 positions, numbers 1..14:
// every ticket sum is far below the center of 6/49.
tWheel lowWheel()
{
    return WheelOver(6, OneTo(14), 10, 49);
}

// Computes the mean from the tickets themselves, independent of the optimizer's own figures. Lines
// count from 1.
double average(const tWheel& wheel)
{
    double total = 0;
    for (int line = 1; line <= wheel.Combinations(); ++line)
        total += wheel.TicketSum(line);
    return total / wheel.Combinations();
}

// Time moves on by one step per call, so the number of calls alone decides when a search ends.
// Pass it by std::ref, as a copy would advance on its own and leave this clock unchanged.
struct tFakeTime
{
    qint64 now = 0;
    qint64 step = 1;
    qint64 operator()() { return now += step; }
};

TEST(OptimizeSearch, TwoImprovementsThenCancelRestoresTheStart)
{
    tWheel wheel = lowWheel();
    const tNumbersList start = wheel.PlayerNumbers();
    const double before = average(wheel);
    std::mt19937 generator(7);
    const tOptimizer::tRandom random = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(generator);
    };
    tFakeTime time;
    tOptimizer optimizer(wheel);
    ASSERT_TRUE(optimizer.Search(tOptimizeMode::Average, random, std::ref(time)));
    const double first = average(wheel);
    // A result is accepted only if it gains more than one, which is why each search must beat the
    // last average by more than 1.
    EXPECT_GT(first, before + 1);
    ASSERT_TRUE(optimizer.Search(tOptimizeMode::Average, random, std::ref(time)));
    EXPECT_GT(average(wheel), first + 1); // the second search starts from the first's result
    EXPECT_TRUE(optimizer.Modified());
    // Cancel goes back to the list before the first search, not just before the latest one.
    optimizer.Cancel();
    EXPECT_EQ(wheel.PlayerNumbers(), start);
    EXPECT_DOUBLE_EQ(average(wheel), before);
    EXPECT_FALSE(optimizer.Modified());
}

TEST(OptimizeSearch, WithoutImprovementStopsAfterFiveSecondsUnchanged)
{
    tWheel wheel = WheelOver(6, {5, 10, 15, 20, 25, 30, 35, 40}); // every arrangement gives the same sums
    const tNumbersList list = wheel.PlayerNumbers();
    std::vector<std::pair<int, int>> asked;
    int i = 0;
    const tOptimizer::tRandom random = [&](int low, int high) {
        asked.emplace_back(low, high);
        // Walks through the allowed range with a counter shared by all calls, so each answer stays
        // between low and high.
        return low + (i++ % (high - low + 1));
    };
    tFakeTime time{0, 100};
    int hooks = 0;
    tOptimizer optimizer(wheel);
    EXPECT_FALSE(optimizer.Search(tOptimizeMode::Spread, random, std::ref(time), [&] { ++hooks; }));
    EXPECT_EQ(wheel.PlayerNumbers(), list);
    EXPECT_FALSE(optimizer.Modified());
    // Each pass asks for two numbers, 1 to 8 and then 1 to 7. The clock moves 100 ms per reading,
    // so 50 passes reach exactly 5000 ms, which is not yet over the limit, and the 51st ends the
    // search.
    EXPECT_EQ(asked.size(), 2u * 51); // passes until more than 5000 ms: 51
    EXPECT_EQ(hooks, 6);              // passes 0, 10, ..., 50
    EXPECT_EQ(asked[0], std::make_pair(1, 8));
    EXPECT_EQ(asked[1], std::make_pair(1, 7));
}

} // namespace

namespace {

TEST(OptimizeTexts, OffsetsAndAxes)
{
    // Fixes the decimal point and the thousands comma, whatever the machine's settings are.
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(OffsetLabel(151.46, 150.0), QStringLiteral(" (+1.5)"));
    EXPECT_EQ(OffsetLabel(25.76, 150.0), QStringLiteral(" (-124.2)"));
    EXPECT_EQ(OffsetLabel(150.0, 150.0), QStringLiteral(" (0.0)"));
    EXPECT_EQ(OneDecimal(1234.56), QStringLiteral("1,234.6"));

    // The axis reaches beyond the sums 20 to 31 on both sides. The labels rise by 13 over ten
    // steps and 26 over twenty, so label 20 is 41, one past x1.
    const tSumAxis axis = SumAxis(20, 31, 1);
    EXPECT_EQ(axis.x0, 15);
    EXPECT_EQ(axis.x1, 40);
    EXPECT_EQ(axis.labels[0], 15);
    EXPECT_EQ(axis.labels[10], 15 + 13);
    EXPECT_EQ(axis.labels[20], 41);
    EXPECT_EQ(axis.yMax, 10);
    // A peak of 30 gives 40, not 30, which leaves room above the tallest bar.
    EXPECT_EQ(SumAxis(101, 200, 30).yMax, 40);
    EXPECT_EQ(SumAxis(101, 200, 30).x0, 100);
    EXPECT_EQ(SumAxis(101, 200, 30).x1, 210);
}

TEST(OptimizeTexts, HintsOfTheValuesAndTheirOffsets)
{
    QLocale::setDefault(QLocale::c());
    // Four lines 20, 22, 30, 31 of a pick-6 lottery from 1 to 49 (center 150).
    const tSumHints hints = SumHints(SumValues({31, 20, 30, 22}, 279), 150.0);
    EXPECT_EQ(hints.average, QStringLiteral("The average sum in this wheel is 25.8."));
    // The average 25.7625 is 124.2375 away from the center, shown as 124.2. The distance appears
    // without a sign because the word "below" carries it.
    EXPECT_EQ(hints.averageOffset, QStringLiteral("Average Sum is 124.2 below the center sum."));
    EXPECT_EQ(hints.median, QStringLiteral("Half the sums are lower than 26.0 and half are higher."));
    EXPECT_EQ(hints.medianOffset, QStringLiteral("26.0 is 124.0 below the center sum."));
    EXPECT_EQ(hints.low, QStringLiteral("20 is the lowest sum of any combination in this wheel."));
    EXPECT_EQ(hints.lowOffset, QStringLiteral("The lowest number is 130.0 below the middle sum."));
    EXPECT_EQ(hints.high, QStringLiteral("31 is the highest sum of any combination in this wheel."));
    EXPECT_EQ(hints.highOffset, QStringLiteral("31 is -119.0 above the middle sum."));
    // The sums 150 and 152 average 151.025, so the text changes to "above" and the distance rounds
    // to 1.0.
    EXPECT_EQ(SumHints(SumValues({150, 152}, 279), 150.0).averageOffset,
              QStringLiteral("Average Sum is 1.0 above the center sum."));
}

} // namespace
