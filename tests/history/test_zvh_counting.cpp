/*
 * Checks how tZvh counts hits, drawings unseen, highest numbers and rankings, against values
 * worked out by hand from tiny games. The fixture writes a tZvhDescription to a file in a
 * temporary folder and opens it with its one tZvh object. Bonus mode, drawing range and picks
 * block are state of that object, so a result depends on the setters called before it and the
 * order of steps in a test matters.
 */
#include "history/uPackedDate.h"
#include "history/uZvh.h"
#include "uZvhWriter.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <tuple>

namespace {

quint16 P(int year, int month, int day)
{
    return PackDate(QDate(year, month, day));
}

// Pick 3 with one bonus number from a separate pool; the pool grows at drawing 5.
tZvhDescription smallGame()
{
    tZvhDescription d;
    d.lotteryName = QStringLiteral("Small");
    d.pickSize = 3;
    d.mainCount = 3;
    d.bonusCount = 1;
    d.separatePool = true;
    // An entry holds its starting date, the highest main number and the highest bonus number: 8
    // and 4 for drawings 1 to 4, then 9 and 5.
    d.ranges = {{P(2021, 1, 1), 8, 4}, {P(2021, 1, 5), 9, 5}};
    d.drawings = {
        {P(2021, 1, 1), {1, 2, 3}, {1}}, {P(2021, 1, 2), {4, 5, 6}, {2}}, {P(2021, 1, 3), {1, 5, 9}, {3}},
        {P(2021, 1, 4), {2, 3, 4}, {1}}, {P(2021, 1, 5), {7, 8, 9}, {5}},
    };
    return d;
}

class CountingTest : public ::testing::Test
{
protected:
    void open(const tZvhDescription& d)
    {
        const QString path = dir.filePath(QStringLiteral("game.zvh"));
        WriteZvh(d, path);
        ASSERT_TRUE(zvh.Open(path));
    }

    // Eleven values cover the total at index 0, the numbers 1 to 9, and index 10, which stays 0 in
    // a game that ends at 9.
    std::vector<int> frequencies(int from = 1, int to = 5)
    {
        tZvh::tFrequencies counts;
        zvh.Frequencies(counts, from, to);
        return {counts.begin(), counts.begin() + 11};
    }

    std::vector<int> sinceSeen(int end)
    {
        tZvh::tSinceSeen counts;
        zvh.DrawingsSinceLastSeen(end, counts);
        return {counts.begin(), counts.begin() + 11};
    }

    QTemporaryDir dir;
    tZvh zvh;
};

} // namespace

TEST_F(CountingTest, BonusModesSetPositions)
{
    open(smallGame());
    EXPECT_EQ(zvh.BonusMode(), tZvh::bmSeparatePool);
    // The columns are mode, first position, last position and bonus numbers in use. The bonus
    // follows the three main numbers at position 4, so mode 3 starts and ends there.
    const std::tuple<int, int, int, int> modes[] = {{0, 1, 3, 0}, {1, 1, 4, 1}, {2, 1, 3, 0}, {3, 4, 4, 1}};
    for (const auto& [mode, first, last, inUse] : modes) {
        zvh.SetBonusMode(mode);
        EXPECT_EQ(std::make_tuple(zvh.FirstPosition(), zvh.LastPosition(), zvh.BonusInUse()),
                  std::make_tuple(first, last, inUse))
            << "mode " << mode;
    }
    // The game draws one bonus number, so a request for 5 is cut to 1.
    zvh.SetBonusInUse(5);
    EXPECT_EQ(zvh.BonusInUse(), 1);

    tZvhDescription same = smallGame();
    same.separatePool = false;
    open(same);
    EXPECT_EQ(zvh.BonusMode(), tZvh::bmSamePool);
    same.bonusCount = 0;
    for (auto& w : same.drawings)
        w.bonus.clear();
    open(same);
    EXPECT_EQ(zvh.BonusMode(), tZvh::bmNone);
}

TEST_F(CountingTest, FrequenciesFollowTheBonusMode)
{
    open(smallGame());
    // Index 0 is the sum of all hits: 5 drawings of 3 main numbers make 15. Number 9 has 2, from
    // drawings 3 and 5.
    EXPECT_EQ(frequencies(), (std::vector<int>{15, 2, 2, 2, 2, 2, 1, 1, 1, 2, 0}));
    zvh.SetBonusMode(tZvh::bmSamePool);
    // The bonus numbers 1, 2, 3, 1 and 5 now count too, so number 1 goes from 2 to 4 and the total
    // from 15 to 20.
    EXPECT_EQ(frequencies(), (std::vector<int>{20, 4, 3, 3, 2, 3, 1, 1, 1, 2, 0}));
    zvh.SetBonusMode(tZvh::bmBonusOnly);
    EXPECT_EQ(frequencies(), (std::vector<int>{5, 2, 1, 1, 0, 1, 0, 0, 0, 0, 0}));
    zvh.SetBonusMode(tZvh::bmSeparatePool);
    EXPECT_EQ(frequencies(4, 3), std::vector<int>(11, 0));
    EXPECT_EQ(frequencies(-3, 99)[0], 15) << "indexes are kept inside the drawings";
    tZvh::tFrequencies last;
    zvh.FrequenciesOfLast(last, 2);
    EXPECT_EQ(std::vector<int>(last.begin(), last.begin() + 11), frequencies(4, 5));
}

TEST_F(CountingTest, DrawingsSinceLastSeen)
{
    open(smallGame());
    // Number 6 last came up in drawing 2, so it gets 5 - 2 = 3. Numbers of drawing 5 itself get 0.
    EXPECT_EQ(sinceSeen(5), (std::vector<int>{0, 2, 1, 1, 1, 2, 3, 0, 0, 0, 0}));
    zvh.SetRangeStart(4);
    // A number unseen since the range start gets the length of the span, so 6 drops to 2 for
    // drawings 4 and 5. The bonus number 1 of drawing 4 does not count as main number 1 being
    // seen.
    EXPECT_EQ(sinceSeen(5), (std::vector<int>{0, 2, 1, 1, 1, 2, 2, 0, 0, 0, 0}));
    EXPECT_EQ(sinceSeen(3), std::vector<int>(11, 0)) << "end before the range start";
    zvh.SetRangeEnd(4);
    EXPECT_EQ(sinceSeen(5), std::vector<int>(11, 0)) << "end after the range end";
}

TEST_F(CountingTest, DrawingsSinceLastSeenCoverTheTopDigitOfGamesFromZero)
{
    tZvhDescription d;
    d.lotteryName = QStringLiteral("Numbers");
    d.pickSize = 3;
    d.mainCount = 3;
    d.fromZero = true;
    d.ranges = {{P(2021, 1, 1), 9, 0}};
    d.drawings = {
        {P(2021, 1, 1), {9, 9, 9}, {}}, {P(2021, 1, 2), {1, 2, 3}, {}}, {P(2021, 1, 3), {0, 0, 0}, {}}};
    open(d);
    // Digits sit one index higher here: digit 0 at index 1, digit 9 at index 10. Digits 4 to 8
    // never came up and get 3, the count of drawings. Digit 9 was last in drawing 1, so it gets 3
    // - 1 = 2.
    EXPECT_EQ(sinceSeen(3), (std::vector<int>{0, 0, 1, 1, 1, 3, 3, 3, 3, 3, 2}));
}

TEST_F(CountingTest, HighestNumbers)
{
    open(smallGame());
    EXPECT_EQ(zvh.CurrentHighest(), 9);
    EXPECT_EQ(zvh.HighestMainNumber(P(2020, 1, 1)), 8) << "before every entry: the first";
    EXPECT_EQ(zvh.HighestMainNumber(P(2021, 1, 4)), 8);
    EXPECT_EQ(zvh.HighestMainNumber(P(2021, 1, 5)), 9);
    EXPECT_EQ(zvh.HighestMainNumber(0), 9) << "the reference date is the last drawing's";
    EXPECT_EQ(zvh.HighestBonusNumber(3), 4);
    EXPECT_EQ(zvh.HighestBonusNumber(5), 5);
    EXPECT_EQ(zvh.HighestBonusNumber(0), 9) << "no drawing: the current highest main number";

    // Drawing 0 and a drawing past the last one, such as 7, both give the limits of the newest
    // range entry.
    const std::tuple<int, int, int> atDrawing[] = {
        {tZvh::bmSeparatePool, 3, 8}, {tZvh::bmBonusOnly, 3, 4}, {tZvh::bmSamePool, 3, 8},
        {tZvh::bmSeparatePool, 0, 9}, {tZvh::bmBonusOnly, 0, 5}, {tZvh::bmBonusOnly, 7, 5},
    };
    for (const auto& [mode, drawing, highest] : atDrawing) {
        zvh.SetBonusMode(mode);
        EXPECT_EQ(zvh.HighestNumberAtDrawing(drawing), highest) << "mode " << mode << " drawing " << drawing;
    }

    EXPECT_EQ(zvh.HighestMainInRange(), 9);
    EXPECT_EQ(zvh.HighestBonusInRange(), 5);
    zvh.SetRangeEnd(3);
    EXPECT_EQ(zvh.HighestMainInRange(), 8);
    EXPECT_EQ(zvh.HighestBonusInRange(), 4);
    zvh.SetBonusMode(tZvh::bmSeparatePool);
    EXPECT_EQ(zvh.HighestNumberAtDrawing(5), 8) << "beyond the range end: the range end";

    // a bonus pool larger than the main pool: bonus mode 1 takes the larger of the two
    tZvhDescription wideBonus = smallGame();
    wideBonus.ranges = {{P(2021, 1, 1), 8, 20}, {P(2021, 1, 5), 9, 5}};
    open(wideBonus);
    const std::tuple<int, int, int> wide[] = {
        {tZvh::bmSamePool, 3, 20},
        {tZvh::bmSeparatePool, 3, 8},
        {tZvh::bmBonusOnly, 3, 20},
        {tZvh::bmSamePool, 5, 9},
    };
    for (const auto& [mode, drawing, highest] : wide) {
        zvh.SetBonusMode(mode);
        EXPECT_EQ(zvh.HighestNumberAtDrawing(drawing), highest) << "mode " << mode << " drawing " << drawing;
    }
}

TEST_F(CountingTest, RankingOrdersByScoreThenUnseenThenHitsThenNumber)
{
    open(smallGame());
    tPicksBlock block;
    EXPECT_FALSE(zvh.HasPicksBlock());
    zvh.SetPicksBlock(block);
    EXPECT_TRUE(zvh.RankedNumbers().empty()) << "marker 0 is no block";

    block.SetMarker(5);
    tNumberSet always, never, category;
    always.Add(6);
    never.Add(9);
    category.Add(2);
    category.Add(3);
    block.SetAlways(always);
    block.SetNever(never);
    block.SetCategorySet(1, category);
    block.SetBaseScore(7, 3);
    zvh.SetPicksBlock(block);
    EXPECT_TRUE(zvh.HasPicksBlock());
    // Always puts 6 first and never puts 9 last. Base score 3 brings 7 next, then the category
    // numbers 2 and 3. The others go by drawings unseen: 8 with 0, 4 with 1, then 1 and 5 with 2
    // each. Those two also tie at 2 hits, so the lower number leads.
    EXPECT_EQ(zvh.RankedNumbers(), (std::vector<int>{6, 7, 2, 3, 8, 4, 1, 5, 9}));
    EXPECT_EQ(zvh.RankedCount(), 9);
    EXPECT_EQ(zvh.Always(), always);
}

TEST_F(CountingTest, RankingKeepsAHigherScoreAheadOfLongUnseenNumbers)
{
    tZvhDescription d;
    d.lotteryName = QStringLiteral("Long");
    d.pickSize = 3;
    d.mainCount = 3;
    d.ranges = {{P(2000, 1, 1), 9, 0}};
    quint16 date = P(2000, 1, 1);
    d.drawings.push_back({date, {7, 8, 9}, {}});
    for (int i = 2; i <= 110; ++i) {
        date = AddDaysToPackedDate(date, 1);
        // Even drawings hold 1, 2, 3 and odd ones 4, 5, 6. At drawing 110 number 9 is therefore
        // unseen for 109 drawings and number 1 for none, yet one more point of score must keep 9
        // ahead.
        d.drawings.push_back({date, i % 2 ? std::vector<int>{4, 5, 6} : std::vector<int>{1, 2, 3}, {}});
    }
    open(d);
    tPicksBlock block;
    block.SetMarker(110);
    block.SetBaseScore(9, 5);
    block.SetBaseScore(1, 4);
    zvh.SetPicksBlock(block);
    ASSERT_GE(zvh.RankedNumbers().size(), 2u);
    EXPECT_EQ(zvh.RankedNumbers()[0], 9);
    EXPECT_EQ(zvh.RankedNumbers()[1], 1);
}

TEST_F(CountingTest, ChangeDetection)
{
    open(smallGame());
    EXPECT_FALSE(zvh.IsChanged());
    zvh.MarkChanged();
    EXPECT_TRUE(zvh.IsChanged());
    zvh.MarkSaved();
    EXPECT_FALSE(zvh.IsChanged());
}
