/*
 * Checks the text, keys, hints, colours and lines of the catalogue grid on its four tabs, and the
 * rules of the wheel range that limits it. The fixture writes a test library, opens the catalogue
 * and an empty saved-wheels list over the same folder, and makes one grid from both. Tests adjust
 * the shared view, call build() and read cells by row and column, with row 0 holding the headers.
 * The range tests use the same catalogue but no grid.
 */
#include "MainFixtures.h"
#include "SavedWheelFixtures.h"
#include "engine/uCIndex.h"
#include "main/uCatalogueGrid.h"
#include "main/uWheelRange.h"
#include "storage/uSavedWheel.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class CatalogueGridTest : public ::testing::Test
{
protected:
    CatalogueGridTest()
    {
        // The library is written before the catalogue is made over its folder.
        WriteCatalogueLibrary(dir.filePath(QStringLiteral("test.wln")), TestWheels(), TestPickMask());
        catalogue = std::make_unique<tCdxFile>(dir.path());
        saved = std::make_unique<tSavedWheels>(dir.path(), true);
    }
    // Only tab, pick and power are set here; highestNumber, costRange and allPicks keep what the
    // test put in the view. The same grid is rebuilt, so a reference from an earlier call shows
    // the new content.
    tCatalogueGrid& build(int tab, int pick = 6, int power = 0)
    {
        view.tab = tab;
        view.pick = pick;
        view.power = power;
        grid->Build(view);
        return *grid;
    }
    // The grid's column of that header text; -1 when none.
    static int column(const tCatalogueGrid& g, const QString& header)
    {
        for (int c = 0; c < g.ColumnCount(); ++c)
            if (g.Text(0, c) == header)
                return c;
        return -1;
    }

    // Declared first and so destroyed last, after the grid and the two objects made over this
    // folder.
    QTemporaryDir dir;
    std::unique_ptr<tCdxFile> catalogue;
    std::unique_ptr<tSavedWheels> saved;
    std::unique_ptr<tCatalogueGrid> grid{};
    tGridView view;

    void SetUp() override { grid = std::make_unique<tCatalogueGrid>(*catalogue, *saved); }
};

TEST_F(CatalogueGridTest, GuaranteeMatrixNamesTheCheapestWheelAndMarksMissingOnes)
{
    const tCatalogueGrid& g = build(0);
    EXPECT_EQ(g.Text(0, 0), QStringLiteral("##"));
    const int c3of6 = column(g, QStringLiteral("3/6"));
    const int c4of6 = column(g, QStringLiteral("4/6"));
    // Column 0 holds the numbers used and -1 means not found, so both are ruled out before the
    // column is used as an index.
    ASSERT_GT(c3of6, 0);
    ASSERT_GT(c4of6, 0);
    // One header and a row for each count from 7 to 42, 37 in all. The row is the count less the
    // pick size, so 10 numbers stand in row 4.
    EXPECT_EQ(g.RowCount(), 1 + 42 - 6);
    const int row10 = 10 - 6;
    EXPECT_EQ(g.Text(row10, 0), QStringLiteral("10"));
    EXPECT_EQ(g.Text(1, 0), QStringLiteral("07"));
    EXPECT_EQ(g.Text(row10, c3of6), QStringLiteral("10"));
    EXPECT_EQ(g.Key(row10, c3of6), kSix3of6in10);
    // The numbers column belongs to no single wheel, so its key is 0.
    EXPECT_EQ(g.Key(row10, 0), 0u);
    EXPECT_EQ(g.Text(row10, c4of6), QStringLiteral("---"));
    EXPECT_EQ(g.Hint(row10, c4of6),
              QStringLiteral("There is no available wheel that uses 10 numbers with a 4/6 win guarantee."));
    EXPECT_EQ(
        g.Hint(row10, c3of6),
        QStringLiteral("Wheel %1 uses 10 numbers in 10 combinations to guarantee a 3-number match if you get "
                       "6 of your 10 wheeled numbers correct.")
            .arg(FullCodeOfKey(kSix3of6in10, 0)));
    EXPECT_EQ(g.Hint(row10, 0), QStringLiteral("All wheels in this row use 10 numbers"));
    EXPECT_EQ(g.Hint(0, c3of6),
              QStringLiteral("This column shows wheels that guarantee 3-number match when 6 of "
                             "your wheeled numbers match the winning numbers."));
    EXPECT_EQ(g.Alignment(0), Qt::AlignCenter);
    EXPECT_EQ(g.Alignment(c3of6), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_FALSE(g.SelectsRows());
}

TEST_F(CatalogueGridTest, ByNumbersLeavesOffWheelsAboveTheLotterysHighestNumber)
{
    // The test wheels with the most numbers use 40 and 42. A highest number of 39 drops both and
    // leaves four, 41 lets the first back in, and 99 lets in both.
    view.highestNumber = 39;
    const tCatalogueGrid& g = build(1);
    ASSERT_EQ(g.RowCount(), 1 + 4);
    for (int row = 1; row < g.RowCount(); ++row)
        EXPECT_NE(g.Key(row, 0), kSix3of3in42) << row;
    view.highestNumber = 41;
    build(1);
    ASSERT_EQ(g.RowCount(), 1 + 5);
    EXPECT_EQ(g.Key(5, 0), kSix3of3in40);
    view.highestNumber = 99;
    build(1);
    ASSERT_EQ(g.RowCount(), 1 + 6);
    EXPECT_EQ(g.Key(6, 0), kSix3of3in42);
    EXPECT_EQ(g.Text(0, 5), QStringLiteral("System#"));
    EXPECT_EQ(g.Text(6, 0), QStringLiteral("42"));
    EXPECT_EQ(g.Text(6, 3), QStringLiteral("3/3"));
    EXPECT_EQ(g.Text(6, 4), QStringLiteral("Win 3 with 3 Right"));
    EXPECT_EQ(g.Text(6, 5), FullCodeOfKey(kSix3of3in42, 0));
    // Lines between groups of numbers used and under the last row.
    EXPECT_FALSE(g.LineBelow(1));
    EXPECT_TRUE(g.LineBelow(2));
    EXPECT_TRUE(g.LineBelow(5));
    EXPECT_TRUE(g.LineBelow(6));
    EXPECT_EQ(g.Hint(1, 2),
              QStringLiteral("Wheel %1 uses NO Power Numbers.").arg(FullCodeOfKey(g.Key(1, 0), 0)));
}

TEST_F(CatalogueGridTest, PowerNumbersCountInEveryFigureShown)
{
    const tCatalogueGrid& g = build(1, 6, 1);
    ASSERT_EQ(g.RowCount(), 2);
    // With one power number a pick 6 grid shows pick 5 wheels. The power adds one to each figure:
    // 9 numbers become 10, and 3/5 becomes 4/6.
    EXPECT_EQ(g.Key(1, 0), kFive3of5in9);
    EXPECT_EQ(g.Text(1, 0), QStringLiteral("10"));
    EXPECT_EQ(g.Text(1, 2), QStringLiteral("1"));
    EXPECT_EQ(g.Text(1, 3), QStringLiteral("4/6"));
    EXPECT_EQ(g.Hint(1, 3),
              QStringLiteral("Wheel %1 guarantees a 4-number match if you get 6 of the winning numbers "
                             "in your 10 Wheeled Numbers INCLUDING the power number.")
                  .arg(FullCodeOfKey(kFive3of5in9, 1)));
    EXPECT_EQ(g.Hint(1, 2),
              QStringLiteral("Wheel %1 uses 1 Power Number.").arg(FullCodeOfKey(kFive3of5in9, 1)));
}

TEST_F(CatalogueGridTest, ByCostGraysRowsOutsideTheRangeAndScrollsToItsStart)
{
    view.costRange = {20, 40};
    const tCatalogueGrid& g = build(2);
    ASSERT_EQ(g.RowCount(), 1 + 6);
    EXPECT_EQ(g.Text(0, 0), QStringLiteral("Comb"));
    EXPECT_EQ(g.Text(0, 1), QStringLiteral("##"));
    QStringList combinations;
    for (int row = 1; row < g.RowCount(); ++row)
        combinations << g.Text(row, 0);
    // Combination counts are padded to four characters.
    EXPECT_EQ(combinations, QStringList({"  10", "  14", "  22", "  25", "  30", "  50"}));
    // Against 20 to 40, the rows with 10, 14 and 50 combinations fall outside and are grayed. Row
    // 3, with 22, is the first inside, which makes it the range row. The combinations column has
    // no colour of its own.
    EXPECT_EQ(g.Background(1, 1), kOutOfRange);
    EXPECT_EQ(g.Background(3, 1), kLightYellow);
    EXPECT_EQ(g.Background(4, 1), kCream);
    EXPECT_EQ(g.Background(6, 1), kOutOfRange);
    EXPECT_EQ(g.Background(3, 0), kNoColour);
    EXPECT_EQ(g.RangeRow(), 3);
    EXPECT_EQ(g.Alignment(0), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(g.Alignment(4), Qt::AlignLeft | Qt::AlignVCenter);
    EXPECT_EQ(g.WidthSample(4), QStringLiteral("WIN 10 WITH 10 RIGHT"));
    EXPECT_EQ(g.WidthSample(3), QStringLiteral("Win##"));
    EXPECT_TRUE(g.SelectsRows());
}

TEST_F(CatalogueGridTest, SavedTabWithNothingSavedShowsOneEmptyRow)
{
    // The empty list still gets one blank row below the header, with key 0, so that row can answer
    // with its own hint.
    const tCatalogueGrid& g = build(3);
    EXPECT_EQ(g.RowCount(), 2);
    EXPECT_EQ(g.Text(1, 0), QString());
    EXPECT_EQ(g.Key(1, 0), 0u);
    EXPECT_EQ(g.Hint(1, 7), QStringLiteral("No wheels have been saved."));
    EXPECT_EQ(g.Hint(0, 7),
              QStringLiteral("This column shows your comments or description about each saved wheel."));
}

TEST_F(CatalogueGridTest, SavedTabListsNewestFirstOfTheCurrentPickOrOfAll)
{
    tWheel first = FullWheel(6, 7, 0, {1, 2, 3, 4, 5, 6, 7}, QStringLiteral("{auto 1} first wheel "),
                             QStringLiteral("No Lotto Selected"));
    tWheel second =
        FullWheel(5, 6, 1, {9, 1, 2, 3, 4, 5, 6}, QStringLiteral("plain"), QStringLiteral("fl6;FL"));
    tWheel other = FullWheel(4, 5, 0, {1, 2, 3, 4, 5}, QString(), QStringLiteral("ny4;NY"));
    ASSERT_TRUE(saved->Add(first));
    ASSERT_TRUE(saved->Add(second));
    ASSERT_TRUE(saved->Add(other));
    const tCatalogueGrid& g = build(3);
    ASSERT_EQ(g.RowCount(), 3);
    // The wheel added last comes first, so second stands in row 1 and first in row 2.
    EXPECT_EQ(g.Text(1, 7), QStringLiteral("plain"));
    EXPECT_EQ(g.Text(1, 0), QStringLiteral("6"));
    EXPECT_EQ(g.Text(1, 5), QStringLiteral("1"));
    EXPECT_EQ(g.PowerOf(1), 1);
    EXPECT_EQ(g.Text(1, 6), QStringLiteral("fl6"));
    // The tag in braces and the outer blanks of the stored description are not shown.
    EXPECT_EQ(g.Text(2, 7), QStringLiteral("first wheel"));
    EXPECT_EQ(g.Text(2, 6), QStringLiteral("None"));
    EXPECT_EQ(g.Text(2, 2), QStringLiteral("6/6"));
    // Choosing 6 of 7 numbers gives 7 combinations.
    EXPECT_EQ(g.Text(2, 3), QStringLiteral("7"));
    EXPECT_EQ(g.Hint(1, 5),
              QStringLiteral("Saved Wheel %1 had 1 power number.").arg(FullCodeOfKey(g.Key(1, 0), 1)));
    EXPECT_EQ(g.Hint(2, 5),
              QStringLiteral("Saved Wheel %1 had no power numbers.").arg(FullCodeOfKey(g.Key(2, 0), 0)));
    EXPECT_EQ(g.Background(1, 0), kCream);
    EXPECT_EQ(g.Background(2, 3), kCream);
    view.allPicks = true;
    build(3);
    ASSERT_EQ(g.RowCount(), 4);
    EXPECT_EQ(g.Text(1, 0), QStringLiteral("4"));
    EXPECT_EQ(g.Text(3, 7), QStringLiteral("first wheel"));
}

TEST(SavedTexts, DescriptionDropsWhatItsFirstBraceClosesAndNoLottoReadsNone)
{
    EXPECT_EQ(SavedDescription(QStringLiteral("{SW-3} my wheel ")), QStringLiteral("my wheel"));
    // An opening brace is not required. Text up to and including the first closing one goes, and a
    // later one stays.
    EXPECT_EQ(SavedDescription(QStringLiteral("a}b}c")), QStringLiteral("b}c"));
    EXPECT_EQ(SavedDescription(QStringLiteral("  no braces ")), QStringLiteral("no braces"));
    EXPECT_EQ(SavedHistoryName(QStringLiteral("No Lotto Selected;")), QStringLiteral("None"));
    EXPECT_EQ(SavedHistoryName(QStringLiteral("fl6;FL")), QStringLiteral("fl6"));
}

// *** The wheel range rules

TEST_F(CatalogueGridTest, RangeWithoutStoredRangeRunsOverThePickSizeAndStoresNoBounds)
{
    // The flag true counts numbers, false counts combinations. The pair is the stored range and
    // the last two values are the bounds chosen so far, with 0 for none.
    tWheelRange range(*catalogue, 6, 0, true, {0, 0}, 0, 0);
    EXPECT_EQ(range.Minimum(), 10);
    EXPECT_EQ(range.Maximum(), 42);
    EXPECT_EQ(range.Low(), 10);
    EXPECT_EQ(range.High(), 42);
    // A bound resting on its limit is reported as 0, so the pair stays 0, 0 until a box is moved:
    // a low of 12 gives 12, 0.
    EXPECT_EQ(range.Chosen(), std::make_pair(0, 0));
    range.SetLow(12);
    EXPECT_EQ(range.Chosen(), std::make_pair(12, 0));
    EXPECT_EQ(range.Title(),
              QStringLiteral(
                  "Set the range of wheels based on the number of\r\nnumbers needed to make the wheel."));
}

TEST_F(CatalogueGridTest, StoredRangeInsideThePickSizeBecomesTheLimitsUntilCleared)
{
    tWheelRange range(*catalogue, 6, 0, true, {12, 20}, 12, 20);
    EXPECT_EQ(range.Minimum(), 12);
    EXPECT_EQ(range.Maximum(), 20);
    EXPECT_EQ(range.LowLabel(), QStringLiteral("Lowest (12 numbers):"));
    EXPECT_EQ(range.HighLabel(), QStringLiteral("Highest (20 numbers):"));
    // Low and high now rest on the stored limits 12 and 20, so neither counts as chosen.
    EXPECT_EQ(range.Chosen(), std::make_pair(0, 0));
    range.Clear();
    EXPECT_EQ(range.Minimum(), 10);
    EXPECT_EQ(range.Maximum(), 42);
    EXPECT_EQ(range.Low(), 10);
    EXPECT_EQ(range.High(), 42);
    // A stored range reaching outside the pick size's is not taken as limits.
    tWheelRange outside(*catalogue, 6, 0, true, {5, 20}, 5, 20);
    EXPECT_EQ(outside.Minimum(), 10);
    EXPECT_EQ(outside.Low(), 10);
    EXPECT_EQ(outside.High(), 20);
}

TEST_F(CatalogueGridTest, RangeBoxesDragEachOtherAlong)
{
    tWheelRange range(*catalogue, 6, 0, false, {0, 0}, 14, 30);
    EXPECT_EQ(range.Word(), QStringLiteral("combinations"));
    EXPECT_EQ(range.Minimum(), 10);
    EXPECT_EQ(range.Maximum(), 50);
    // 12 is below the low bound of 14, so the low bound is pulled down with it.
    range.SetHigh(12);
    EXPECT_EQ(range.Low(), 12);
    EXPECT_EQ(range.High(), 12);
    // 60 is first cut to the maximum of 50, which then pulls the high bound up from 12. High rests
    // on its limit and is reported as 0, low does not and is reported as 50.
    range.SetLow(60);
    EXPECT_EQ(range.Low(), 50);
    EXPECT_EQ(range.High(), 50);
    EXPECT_EQ(range.Chosen(), std::make_pair(50, 0));
}

} // namespace
