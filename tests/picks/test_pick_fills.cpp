/*
 * These tests run the fill functions on tPickNumbers models and check which numbers they choose.
 * Hit counts and ages come from a small history written to disk, from a stored one, or from a
 * tPickStats filled by hand; RankNumbers and the Fill functions then turn them into an order of
 * preference. Expected lists are worked out independently of the fills, by hand, with a multimap
 * or from the raw records. Random fills get a seeded source, so runs repeat, and where the exact
 * picks don't matter only counts and limits are checked.
 */
#include "history/uPackedDate.h"
#include "history/uZvh.h"
#include "history/uZvhLayout.h"
#include "picks/uPickFills.h"
#include "uZvhWriter.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <numeric>
#include <random>
#include <set>

namespace {

// The returned function gives a number from 0 to n - 1, so n must be at least 1.
tRandom seeded(unsigned seed)
{
    // The engine is shared, so copies of the returned function go on in one stream instead of
    // replaying it from the seed.
    auto engine = std::make_shared<std::mt19937>(seed);
    return [engine](int n) { return std::uniform_int_distribution<int>(0, n - 1)(*engine); };
}

// Reads only the first Count() positions, in order. This needs a model without a gap: an empty
// power position before filled wheeled ones would shift the result, and chosenSet is the one to
// use there.
std::vector<int> chosen(const tPickNumbers& picks)
{
    std::vector<int> values;
    for (int pos = 1; pos <= picks.Count(); ++pos)
        values.push_back(picks.At(pos));
    return values;
}

// Walks all positions and skips the empty ones, so gaps don't matter. The order is lost, and a
// number standing twice would show up as a smaller set.
std::set<int> chosenSet(const tPickNumbers& picks)
{
    std::set<int> values;
    for (int pos = 1; pos <= picks.Numbers(); ++pos)
        if (picks.At(pos) != tPickNumbers::kEmpty)
            values.insert(picks.At(pos));
    return values;
}

quint16 day(int d)
{
    return PackDate(QDate(2022, 1, d));
}

// Pick 3 of 1..9, with a separate bonus pool that must stay out of the counts.
tZvhDescription smallGame()
{
    tZvhDescription d;
    d.lotteryName = QStringLiteral("Small");
    d.pickSize = 3;
    d.mainCount = 3;
    d.bonusCount = 1;
    d.separatePool = true;
    d.ranges = {{day(1), 9, 5}};
    // Bonus 4 is in all five drawings while 4 is a main number in only two, so counting the bonus
    // by mistake would give it 7 hits instead of 2.
    d.drawings = {
        {day(1), {1, 2, 3}, {4}}, {day(2), {4, 5, 6}, {4}}, {day(3), {1, 5, 9}, {4}},
        {day(4), {2, 5, 4}, {4}}, {day(5), {7, 8, 1}, {4}},
    };
    return d;
}

// Hits 1..30 with many ties: number v is drawn (v * 7) % 5 times.
tPickStats tiedStats()
{
    tPickStats stats;
    stats.low = 1;
    stats.high = 30;
    for (int v = 1; v <= 30; ++v) {
        // Hits run from 0 to 4 with six numbers sharing each value, and ages from 0 to 3, so any
        // ranking has to settle many ties.
        stats.hits[v] = (v * 7) % 5;
        stats.ages[v] = (v * 3) % 4;
    }
    return stats;
}

} // namespace

TEST(PickStats, CountsTheMainNumbersOfAWrittenHistory)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("small.zvh");
    WriteZvh(smallGame(), path);
    tZvh zvh;
    ASSERT_TRUE(zvh.Open(path));
    const auto stats = PickStatsOf(zvh);
    ASSERT_TRUE(stats);
    EXPECT_EQ(stats->low, 1);
    EXPECT_EQ(stats->high, 9);
    // The arrays are indexed by the number itself, so the slice from 1 up to but not including 10
    // holds the values for 1 to 9.
    const std::vector<int> hits(stats->hits.begin() + 1, stats->hits.begin() + 10);
    EXPECT_EQ(hits, (std::vector<int>{3, 2, 1, 2, 3, 1, 1, 1, 1}));
    const std::vector<int> ages(stats->ages.begin() + 1, stats->ages.begin() + 10);
    // An age is the number of drawings since the last hit: 1 is in the newest drawing and has age
    // 0, while 3 came only in the first of five and has age 4.
    EXPECT_EQ(ages, (std::vector<int>{0, 1, 4, 1, 1, 3, 0, 0, 2}));
    // 1 and 5 tie at three hits and 2 and 4 at two; in each tie the smaller number goes first.
    EXPECT_EQ(RankNumbers(*stats, tRanking::MostHits), (std::vector<int>{1, 5, 2, 4, 3, 6, 7, 8, 9}));
    EXPECT_EQ(RankNumbers(*stats, tRanking::Oldest), (std::vector<int>{3, 6, 9, 2, 4, 5, 1, 7, 8}));

    // A history that was never opened gives no statistics at all, rather than zero counts.
    tZvh empty;
    EXPECT_FALSE(PickStatsOf(empty));
}

// The expected order is built by a second method, so an error in the ranking can't hide in both.
// Negating a key turns ascending order into descending while ties still go to the smaller number.
TEST(PickFills, RankedFillsFollowTheRankingWithTiesBySmallerNumber)
{
    const tPickStats stats = tiedStats();
    const struct
    {
        tRanking ranking;
        std::function<int(int)> key; // smaller first
    } cases[] = {
        {tRanking::MostHits, [&](int v) { return -stats.hits[v]; }},
        {tRanking::LeastHits, [&](int v) { return stats.hits[v]; }},
        {tRanking::MostRecent, [&](int v) { return stats.ages[v]; }},
        {tRanking::Oldest, [&](int v) { return -stats.ages[v]; }},
    };
    for (const auto& c : cases) {
        std::vector<int> expected;
        std::multimap<int, int> byKey;
        for (int v = 1; v <= 30; ++v)
            byKey.emplace(c.key(v), v); // equal keys keep insertion order
        for (const auto& [key, v] : byKey)
            expected.push_back(v);
        EXPECT_EQ(RankNumbers(stats, c.ranking), expected);
        // The arguments are the number of positions, how many of them are power positions, whether
        // the wheel is full, and the low and high end of the range. A wheel that isn't full keeps
        // the order of entry, which lets the next check compare order as well as content.
        tPickNumbers picks(8, 0, false, 1, 30);
        FillRanked(picks, stats, c.ranking);
        // For MostHits, the six numbers with four hits come first, 2, 7, 12, 17, 22 and 27,
        // followed by 4 and 9 with three hits.
        EXPECT_EQ(chosen(picks), std::vector<int>(expected.begin(), expected.begin() + 8));
    }
}

TEST(PickFills, MostHittingOnTheUkHistory)
{
    tZvh zvh;
    ASSERT_TRUE(zvh.Open(WNOVA_SOURCE_DIR "/tests/fixtures/history/uk-lotto.zvh"));
    const auto stats = PickStatsOf(zvh);
    ASSERT_TRUE(stats);
    // The bonus number comes from the main pool and counts with the main numbers.
    ASSERT_FALSE(zvh.SeparatePool());
    const int counted = zvh.MainPerDrawing() + zvh.BonusPerDrawing();
    std::map<int, int> hits;
    // Recounts straight from the drawing records instead of using PickStatsOf. A stored 0 is no
    // number and is skipped; other stored values go through NumberOf before they are counted.
    for (int i = zvh.RangeStart(); i <= zvh.RangeEnd(); ++i)
        for (int p = 1; p <= counted; ++p)
            if (const int v = zvh.Drawing(i)[ZvhLayout::kRecordNumbers + p - 1]; v != 0)
                ++hits[zvh.NumberOf(v)];
    std::vector<int> expected;
    for (int v = 1; v <= stats->high; ++v)
        expected.push_back(v);
    // The list starts ascending, so the sort has to be stable to leave equal hit counts in order
    // of the smaller number. Numbers never drawn read as zero from the map.
    std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) { return hits[a] > hits[b]; });
    tPickNumbers picks(10, 0, false, 1, stats->high);
    FillRanked(picks, *stats, tRanking::MostHits);
    EXPECT_EQ(chosen(picks), std::vector<int>(expected.begin(), expected.begin() + 10));
}

TEST(PickFills, RandomFillsChooseDistinctNumbersInRange)
{
    for (const unsigned seed : {1u, 2u, 3u}) {
        for (const int low : {0, 1}) {
            tPickNumbers picks(15, 2, false, low, 20);
            FillRandom(picks, seeded(seed));
            // The set reaches 15 only if all positions are filled and no number repeats, so one
            // check covers both.
            EXPECT_EQ(chosenSet(picks).size(), 15u);
            EXPECT_GE(*chosenSet(picks).begin(), low);
            EXPECT_LE(*chosenSet(picks).rbegin(), 20);
        }
    }
    // Each call of seeded(9) starts a new engine, so both models see the same stream and must get
    // the same numbers in the same order.
    tPickNumbers once(6, 0, false, 1, 49);
    FillRandom(once, seeded(9));
    tPickNumbers again(6, 0, false, 1, 49);
    FillRandom(again, seeded(9));
    EXPECT_EQ(chosen(once), chosen(again));
    // A full model is emptied before it is filled again.
    FillRandom(again, seeded(10));
    EXPECT_EQ(again.Count(), 6);
}

TEST(PickFills, RandomBalancedStaysWithinTheTolerance)
{
    for (const unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
        tPickNumbers picks(12, 0, false, 1, 49);
        // The last argument is the tolerance setting.
        FillBalancedRandom(picks, seeded(seed), 1);
        ASSERT_EQ(picks.Count(), 12);
        // The last number was tested against 11 chosen: h = 5, tolerance 2.
        EXPECT_LE(std::abs(picks.OddTally() - 6), 2 + 1) << seed;
        EXPECT_LE(std::abs(picks.LowTally() - 6), 2 + 1) << seed;
    }
}

// With 30 positions for 30 numbers no strategy has a choice left. The comparison is by position,
// so the fills must also enter 1 to 30 in ascending order here, even LeastHits, whose ranking
// would begin with 5, 10 and 15.
TEST(PickFills, WheelOverTheWholeRangeTakesEveryNumber)
{
    const tPickStats stats = tiedStats();
    const std::vector<int> all = [] {
        std::vector<int> v(30);
        std::iota(v.begin(), v.end(), 1);
        return v;
    }();
    const std::vector<std::function<void(tPickNumbers&)>> fills = {
        [](tPickNumbers& p) { FillRandom(p, seeded(1)); },
        [](tPickNumbers& p) { FillBalancedRandom(p, seeded(1), 1); },
        [&](tPickNumbers& p) { FillRanked(p, stats, tRanking::LeastHits); },
        [&](tPickNumbers& p) { FillSpecialMix(p, stats, seeded(1)); },
        [&](tPickNumbers& p) { FillPicksNotBalanced(p, stats); },
    };
    for (const auto& fill : fills) {
        tPickNumbers picks(30, 0, false, 1, 30);
        fill(picks);
        EXPECT_EQ(chosen(picks), all);
    }
}

TEST(PickFills, SpecialMixDrawsFromTheThreeBands)
{
    tPickStats stats;
    stats.high = 49;
    for (int v = 1; v <= 49; ++v)
        stats.hits[v] = 100 - v; // rank r holds number r
    for (const unsigned seed : {1u, 2u, 3u, 4u}) {
        tPickNumbers picks(9, 0, false, 1, 49);
        FillSpecialMix(picks, stats, seeded(seed));
        ASSERT_EQ(picks.Count(), 9);
        std::array<int, 3> bands{};
        // Rank equals number here, so integer division gives the band: 1 to 17 is band 0, 18 to 34
        // band 1, and 35 to 49 band 2.
        for (const int v : chosenSet(picks))
            ++bands[(v - 1) / 17];
        // Quota 3; a band is left once it reaches 4.
        for (const int n : bands) {
            // The lower limit follows from the upper one: if two bands hold 4 each, the third
            // still has 9 - 8 = 1.
            EXPECT_GE(n, 1) << seed;
            EXPECT_LE(n, 4) << seed;
        }
    }
}

TEST(PickFills, PicksBalancedKeepsIncludeExcludeAndBalance)
{
    tPickStats stats;
    stats.high = 40;
    stats.hasPicks = true;
    // The ranking puts all the odd low numbers first.
    for (int v = 1; v <= 20; v += 2)
        stats.ranked.push_back(v);
    // Appends what is missing in ascending order: 2, 4 and so on to 20, then 21 to 40. The search
    // keeps a number from being ranked twice.
    for (int v = 1; v <= 40; ++v)
        if (std::find(stats.ranked.begin(), stats.ranked.end(), v) == stats.ranked.end())
            stats.ranked.push_back(v);
    for (const int v : {2, 33})
        stats.include.Add(v);
    for (const int v : {1, 3, 40})
        stats.exclude.Add(v);

    tPickNumbers picks(10, 0, false, 1, 40);
    FillPicksBalanced(picks, stats);
    const std::set<int> got = chosenSet(picks);
    ASSERT_EQ(got.size(), 10u);
    EXPECT_TRUE(got.count(2) && got.count(33));
    EXPECT_FALSE(got.count(1) || got.count(3) || got.count(40));
    // h = 5: a number is taken while fewer than 7 share its parity and its half,
    // so 17 (an eighth odd) and 4 (an eighth low) are passed over.
    EXPECT_LE(picks.OddTally(), 7);
    EXPECT_LE(picks.LowTally(), 7);
    // 2 and 33 go in first, then 5 to 15 bring both tallies to 7. After that 17 and 19 fail on
    // both counts, 4 to 20 are low, 21 and 23 are odd, so 22 and 24 take the last two positions.
    EXPECT_EQ(chosen(picks), (std::vector<int>{2, 33, 5, 7, 9, 11, 13, 15, 22, 24}));

    // Without the balance limits 17 and 19 are taken in rank order, while the include and exclude
    // sets still apply.
    tPickNumbers unbalanced(10, 0, false, 1, 40);
    FillPicksNotBalanced(unbalanced, stats);
    EXPECT_EQ(chosen(unbalanced), (std::vector<int>{2, 33, 5, 7, 9, 11, 13, 15, 17, 19}));
}

// Excluding four of twelve leaves exactly eight numbers for eight positions. Six of them are odd,
// and the fill must still take them all instead of leaving positions empty.
TEST(PickFills, PicksBalancedTakesAllThatTheExcludeSetLeaves)
{
    tPickStats stats;
    stats.high = 12;
    for (const int v : {2, 4, 6, 8})
        stats.exclude.Add(v);
    tPickNumbers picks(8, 0, false, 1, 12);
    FillPicksBalanced(picks, stats);
    EXPECT_EQ(chosen(picks), (std::vector<int>{1, 3, 5, 7, 9, 10, 11, 12}));
}

TEST(PickFills, HistoryRangeCheck)
{
    tPickStats stats;
    stats.low = 1;
    stats.high = 49;
    tPickNumbers picks(6, 0, false, 0, 39);
    // 7 lies in the old and in the new range, so the count of 0 below shows that a range change
    // drops all picks, not just those that no longer fit.
    picks.Add(7);
    const auto message = MatchHistoryRange(picks, stats);
    ASSERT_TRUE(message);
    EXPECT_EQ(*message,
              "History fill options require the number RANGE to match the history file.\r\rRANGE has "
              "been adjusted from:\r  (0 - 39)  to  (1 - 49).");
    EXPECT_EQ(picks.Low(), 1);
    EXPECT_EQ(picks.High(), 49);
    EXPECT_EQ(picks.Count(), 0);
    // The ranges agree after the first call, so the second has nothing to report.
    EXPECT_FALSE(MatchHistoryRange(picks, stats));
}

TEST(PickFills, ShuffleKeepsThePowerPositions)
{
    tPickNumbers picks(8, 2, false, 1, 49);
    picks.Load({40, 41, 1, 2, 3, 4, 5, 6});
    // One source serves all rounds, so each shuffle continues the stream and starts from the order
    // the last one left.
    const auto random = seeded(3);
    bool moved = false;
    for (int round = 0; round < 5; ++round) {
        EXPECT_FALSE(Shuffle(picks, random));
        EXPECT_EQ(picks.At(1), 40);
        EXPECT_EQ(picks.At(2), 41);
        EXPECT_EQ(chosenSet(picks), (std::set<int>{40, 41, 1, 2, 3, 4, 5, 6}));
        // A single shuffle may happen to give the starting order back, so one changed round out of
        // five is enough.
        moved = moved || chosen(picks) != (std::vector<int>{40, 41, 1, 2, 3, 4, 5, 6});
    }
    EXPECT_TRUE(moved);

    tPickNumbers few(8, 2, false, 1, 49);
    few.Load({40, 41, 1});
    EXPECT_EQ(Shuffle(few, random), "You haven't selected enough Numbers.");
    // Only three of four positions are filled, yet the full wheel message is expected: that test
    // comes before the one for missing numbers.
    tPickNumbers full(4, 0, true, 1, 49);
    full.Load({1, 2, 3});
    EXPECT_EQ(Shuffle(full, random), "Shuffling Full Wheels has no effect on the resulting combinations.");
}
