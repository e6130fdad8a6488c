/*
 * Opens history files kept with the tests and compares what tZvh reads from them with known
 * values. One table-driven test covers header fields, first and last dates and the table of number
 * pools; the others look at single drawings, digit counts and the pools on both sides of a rule
 * change. Together they cover same-pool and separate bonus numbers, games without a bonus and a
 * digit game that starts at 0.
 */
#include "history/uPackedDate.h"
#include "history/uZvh.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

QString fixture(const char* name)
{
    // The source folder is joined to the path at compile time, so the tests do not depend on the
    // working directory.
    return QStringLiteral(WNOVA_SOURCE_DIR "/tests/fixtures/history/") + QLatin1String(name);
}

// One expected row of the pool table: the highest numbers that hold from this date until the next
// row. A bonus of 0 goes with a game that has no bonus number.
struct tRange
{
    QDate from;
    int main;
    int bonus;
};

// pick and main are separate because they can differ: in the keno history a player picks 10 while
// 20 are drawn.
struct tExpected
{
    const char* file;
    const char* lottery;
    int pick, main, bonus;
    bool separate;
    int lowest;
    int drawings;
    QDate first, last;
    std::vector<tRange> ranges;
};

// Reads main and bonus numbers as one list, bonus last. The index must name an existing drawing,
// since the record pointer is used unchecked.
std::vector<int> numbers(const tZvh& zvh, int i)
{
    std::vector<int> shown;
    const quint8* record = zvh.Drawing(i);
    // The numbers start at byte 3, after two bytes of date and one extra byte. NumberOf() turns
    // the stored byte into the number shown, which differs in games that start at 0.
    for (int p = 0; p < zvh.MainPerDrawing() + zvh.BonusPerDrawing(); ++p)
        shown.push_back(zvh.NumberOf(record[3 + p]));
    return shown;
}

} // namespace

TEST(RealHistories, CountsDatesAndRangeTables)
{
    const tExpected histories[] = {
        {"uk-lotto.zvh",
         "UK Lotto",
         6,
         6,
         1,
         false,
         1,
         3178,
         QDate(1994, 11, 19),
         QDate(2026, 6, 6),
         {{QDate(1994, 11, 19), 49, 49}, {QDate(2015, 10, 10), 59, 59}}},
        {"us-powerball.zvh",
         "US Powerball",
         5,
         5,
         1,
         true,
         1,
         3261,
         QDate(1997, 11, 1),
         QDate(2026, 8, 5),
         {{QDate(1997, 11, 1), 45, 45},
          {QDate(1997, 11, 5), 49, 42},
          {QDate(2002, 10, 9), 53, 42},
          {QDate(2005, 8, 31), 55, 42},
          {QDate(2009, 1, 7), 59, 39},
          {QDate(2012, 1, 18), 59, 35},
          {QDate(2015, 10, 7), 69, 26}}},
        {"euromillions.zvh",
         "EuroMillions",
         5,
         5,
         2,
         true,
         1,
         1974,
         QDate(2004, 2, 13),
         QDate(2026, 8, 21),
         {{QDate(2004, 2, 13), 50, 9}, {QDate(2011, 5, 10), 50, 11}, {QDate(2016, 9, 27), 50, 12}}},
        {"hu-keno.aqd",
         "Hungarian Keno",
         10,
         20,
         0,
         false,
         1,
         9139,
         QDate(1998, 10, 19),
         QDate(2024, 10, 10),
         {{QDate(1998, 10, 19), 80, 0}}},
        {"ny-numbers-evening.zvh",
         "New York Numbers Evening",
         3,
         3,
         0,
         false,
         0,
         16357,
         QDate(1980, 9, 2),
         QDate(2025, 9, 29),
         {{QDate(1980, 9, 2), 9, 0}}},
        {"ca-fantasy5.zvh",
         "California Fantasy 5",
         5,
         5,
         0,
         false,
         1,
         11691,
         QDate(1992, 2, 4),
         QDate(2026, 1, 28),
         {{QDate(1992, 2, 4), 39, 0}}},
    };
    for (const tExpected& e : histories) {
        // Adds the file name to each failure message, as all histories share the same checks.
        SCOPED_TRACE(e.file);
        tZvh zvh;
        ASSERT_TRUE(zvh.Open(fixture(e.file)));
        EXPECT_EQ(zvh.LotteryName(), QLatin1String(e.lottery));
        EXPECT_EQ(zvh.PickSize(), e.pick);
        EXPECT_EQ(zvh.MainPerDrawing(), e.main);
        EXPECT_EQ(zvh.BonusPerDrawing(), e.bonus);
        EXPECT_EQ(zvh.SeparatePool(), e.separate);
        EXPECT_EQ(zvh.LowestNumber(), e.lowest);
        EXPECT_EQ(zvh.DrawingCount(), e.drawings);
        EXPECT_EQ(zvh.Date(1), e.first);
        EXPECT_EQ(zvh.Date(zvh.DrawingCount()), e.last);
        const std::vector<tZvh::tRangeEntry> table = zvh.RangeTable();
        // The sizes must agree before the loop indexes both lists. A failure here ends the whole
        // test, including the histories still to come.
        ASSERT_EQ(table.size(), e.ranges.size());
        for (std::size_t j = 0; j < table.size(); ++j) {
            EXPECT_EQ(UnpackDate(table[j].from), e.ranges[j].from) << "entry " << j;
            EXPECT_EQ(table[j].highestMain, e.ranges[j].main) << "entry " << j;
            EXPECT_EQ(table[j].highestBonus, e.ranges[j].bonus) << "entry " << j;
        }
        EXPECT_EQ(zvh.RangeStart(), zvh.FindDrawing(PackDate(e.ranges.back().from)))
            << "the default range starts with the latest pool";
    }
}

TEST(RealHistories, DrawingsMatchTheirRows)
{
    tZvh zvh;
    ASSERT_TRUE(zvh.Open(fixture("uk-lotto.zvh")));
    // The seventh number is the bonus: 10 here. In the last drawing it is 50, which only the later
    // pool of 59 allows.
    EXPECT_EQ(numbers(zvh, 1), (std::vector<int>{30, 3, 5, 44, 14, 22, 10}));
    EXPECT_EQ(numbers(zvh, 3178), (std::vector<int>{42, 10, 26, 8, 35, 30, 50}));

    ASSERT_TRUE(zvh.Open(fixture("hu-keno.aqd")));
    EXPECT_EQ(numbers(zvh, 9139), (std::vector<int>{6,  10, 16, 18, 20, 21, 22, 25, 27, 31,
                                                    35, 48, 49, 50, 57, 66, 68, 70, 71, 80}));

    ASSERT_TRUE(zvh.Open(fixture("ny-numbers-evening.zvh")));
    // Digits may repeat and keep the order in which they were drawn, so 2, 5, 5 is neither sorted
    // nor reduced.
    EXPECT_EQ(numbers(zvh, 1), (std::vector<int>{2, 5, 5}));
    EXPECT_EQ(numbers(zvh, 2), (std::vector<int>{9, 0, 5}));
    tZvh::tFrequencies counts;
    zvh.Frequencies(counts, 1, zvh.DrawingCount());
    // Entry 0 holds the total of numbers counted, here three digits for each of 16357 drawings, or
    // 49071.
    EXPECT_EQ(counts[0], 3 * 16357) << "every digit counts, 0 too";
}

TEST(RealHistories, PowerballPoolByDate)
{
    tZvh zvh;
    ASSERT_TRUE(zvh.Open(fixture("us-powerball.zvh")));
    // This is the first drawing under the new pool, so change - 1 is the last under the old one.
    // The main pool grows from 59 to 69 while the bonus pool shrinks from 35 to 26.
    const int change = zvh.FindDrawing(PackDate(QDate(2015, 10, 7)));
    EXPECT_EQ(zvh.Date(change), QDate(2015, 10, 7));
    EXPECT_EQ(zvh.HighestNumberAtDrawing(change - 1), 59);
    EXPECT_EQ(zvh.HighestNumberAtDrawing(change), 69);
    EXPECT_EQ(zvh.HighestBonusNumber(change - 1), 35);
    EXPECT_EQ(zvh.HighestBonusNumber(change), 26);
    // Over the full history each maximum is taken on its own: 69 comes from the newest pool and 45
    // from the oldest.
    zvh.SetRangeStart(1);
    EXPECT_EQ(zvh.HighestMainInRange(), 69);
    EXPECT_EQ(zvh.HighestBonusInRange(), 45);
}
