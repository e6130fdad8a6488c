/*
 * Checks the catalogue of cells and the tables of published sizes that shape it. Small CSV files
 * are written to a temporary folder and loaded as records; the cell list and the lower bounds then
 * combine these records with computed bounds. Other tests need no files: they check the order of
 * the guarantees, the picks each library serves, the bound formulas and the text form of the cell
 * filter.
 */
#include "uCells.h"
#include "uRecords.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>

namespace {

// The stream is a temporary, so it is flushed and closed at the end of the statement and the file
// is complete on return.
void WriteFile(const QString& path, const std::string& text)
{
    std::ofstream(path.toStdString()) << text;
}

QString RecordsDir(QTemporaryDir& dir, const std::string& ljcr, const std::string& lotto)
{
    WriteFile(dir.filePath("ljcr_bounds.csv"), "v,k,t,upper,lower,source\n" + ljcr);
    WriteFile(dir.filePath("lotto_bounds.csv"), "v,k,p,t,upper,lower,source\n" + lotto);
    return dir.path();
}

} // namespace

TEST(Cells, GuaranteesFollowTheCatalogueOrder)
{
    struct tCase
    {
        int pick;
        std::vector<std::pair<int, int>> guarantees;
    };
    // m falls from pick - 1, and for each m the n rises from m to pick. Pick 3 goes down to m = 1,
    // pick 5 stops at m = 2.
    const std::vector<tCase> cases = {
        {3, {{2, 2}, {2, 3}, {1, 1}, {1, 2}, {1, 3}}},
        {5, {{4, 4}, {4, 5}, {3, 3}, {3, 4}, {3, 5}, {2, 2}, {2, 3}, {2, 4}, {2, 5}}},
    };
    for (const tCase& c : cases) {
        std::vector<std::pair<int, int>> got;
        int lastIndex = 0;
        for (const tCell& cell : GuaranteesOfPick(c.pick)) {
            got.push_back({cell.m, cell.n});
            // The index must rise strictly along the list; starting from 0 makes the first index
            // at least 1.
            EXPECT_GT(CellGuaranteeIndex(cell.pick, cell.m, cell.n), lastIndex);
            lastIndex = CellGuaranteeIndex(cell.pick, cell.m, cell.n);
        }
        EXPECT_EQ(got, c.guarantees) << "pick " << c.pick;
    }
    // Picks 6 and above stop at guarantee index 14: m down to pick - 4.
    const std::vector<tCell> ten = GuaranteesOfPick(10);
    // m = 9, 8, 7 and 6 have 2, 3, 4 and 5 values of n, which makes 14.
    ASSERT_EQ(ten.size(), 14u);
    EXPECT_EQ(ten.back().m, 6);
    EXPECT_EQ(ten.back().n, 10);
    EXPECT_EQ(CellGuaranteeIndex(10, 6, 10), 14);
}

TEST(Cells, LibrariesServeTheirPicks)
{
    EXPECT_EQ(LibraryOfPick(3).fileName, "mirelw4.wln");
    // Bit p of the mask stands for pick p: 24 = 8 + 16 is picks 3 and 4, 192 = 64 + 128 is picks 6
    // and 7, and 1792 = 256 + 512 + 1024 is picks 8 to 10.
    EXPECT_EQ(LibraryOfPick(4).pickMask, 24);
    EXPECT_EQ(LibraryOfPick(5).pickMask, 32);
    EXPECT_EQ(LibraryOfPick(7).fileName, "mirelw6.wln");
    EXPECT_EQ(LibraryOfPick(7).pickMask, 192);
    EXPECT_EQ(LibraryOfPick(9).fileName, "mirelkw.wln");
    EXPECT_EQ(LibraryOfPick(10).pickMask, 1792);
    for (const tLibraryLayout& layout : LibraryLayouts()) {
        uint16_t mask = 0;
        for (int pick = layout.firstPick; pick <= layout.lastPick; ++pick)
            mask |= static_cast<uint16_t>(1u << pick);
        EXPECT_EQ(mask, layout.pickMask) << layout.fileName;
    }
    EXPECT_THROW(LibraryOfPick(2), std::out_of_range);
}

TEST(Cells, CellsEndWhereNoWheelWithinTheLimitCanExist)
{
    QTemporaryDir dir;
    // A published size above the limit ends the cell even though the bound would allow it.
    const tRecords records = tRecords::Load(
        RecordsDir(dir, "40,6,4,16000,9000,x\n41,6,4,16500,9600,x\n42,6,4,10,10,x\n", "").toStdString());
    const std::vector<tCell> cells = CellList(records);

    auto numbersOf = [&](int pick, int m, int n) {
        std::vector<int> numbers;
        for (const tCell& cell : cells)
            if (cell.pick == pick && cell.m == m && cell.n == n)
                numbers.push_back(cell.numbers);
        return numbers;
    };
    // Full wheels: every numbers with C(N, 6) <= 16383, that is 7..17.
    const std::vector<int> full = numbersOf(6, 6, 6);
    ASSERT_FALSE(full.empty());
    EXPECT_EQ(full.front(), 7);
    // C(17, 6) = 12376 fits the limit, C(18, 6) = 18564 does not.
    EXPECT_EQ(full.back(), 17);
    const std::vector<int> fourOfFour = numbersOf(6, 4, 4);
    ASSERT_FALSE(fourOfFour.empty());
    // The published 16000 for 40 numbers fits and 16500 for 41 does not. The small size given for
    // 42 must not start the cells again after that gap.
    EXPECT_EQ(fourOfFour.back(), 40);
    // Weak guarantees over many numbers stay small and run to 99.
    EXPECT_EQ(numbersOf(6, 2, 6).back(), 99);
    // The Schönheim bound ends covering cells: C(v, 10, 9) passes the limit early.
    const std::vector<int> nineOfNine = numbersOf(10, 9, 9);
    ASSERT_FALSE(nineOfNine.empty());
    // The last cell is within the limit and the next would be over it, so the bound alone sets the
    // end here.
    EXPECT_LE(SchoenheimBound(nineOfNine.back(), 10, 9), static_cast<uint64_t>(kMaxTickets));
    EXPECT_GT(SchoenheimBound(nineOfNine.back() + 1, 10, 9), static_cast<uint64_t>(kMaxTickets));
    // Pick 6 goes down to m = 2 only, while pick 4 still has m = 1.
    EXPECT_TRUE(numbersOf(6, 1, 1).empty());
    EXPECT_EQ(numbersOf(4, 1, 1).back(), 99);
}

TEST(Records, BoundsMatchKnownValues)
{
    // The bound rounds up at each level, from the inside out: ceil(6/2) = 3, then ceil(7/3 * 3) =
    // 7.
    EXPECT_EQ(SchoenheimBound(7, 3, 2), 7u);   // Fano plane
    EXPECT_EQ(SchoenheimBound(10, 4, 3), 30u); // C(10,4,3) = 30
    EXPECT_EQ(SchoenheimBound(49, 6, 1), 9u);
    EXPECT_EQ(SchoenheimBound(49, 6, 2), 82u); // ceil(49/6 * ceil(48/5))
    EXPECT_EQ(CountingBound(10, 3, 3, 1), 3u); // 8 numbers must be on tickets
    // A ticket shares two numbers with 3 * 8 draws and all three with one, hence 25; 165 / 25 =
    // 6.6 rounds up to 7.
    EXPECT_EQ(CountingBound(11, 3, 3, 2), 7u); // 165 draws, 25 per ticket
    EXPECT_EQ(Choose(99, 10), 15579278510796ull);
}

TEST(Records, ReadsBothTablesAndTakesTheBetterLowerBound)
{
    QTemporaryDir dir;
    const tRecords records = tRecords::Load(
        RecordsDir(dir, "10,4,3,30,30,LJCR\r\n", "11,3,3,2,10,9,CR-2026;lb=Turan\n").toStdString());
    EXPECT_EQ(records.Size(), 2u);
    const std::optional<tRecord> covering = records.Find({4, 10, 3, 3});
    ASSERT_TRUE(covering);
    EXPECT_EQ(covering->upper, 30);
    // The covering row ends in a carriage return and line feed, and the return must not stay in
    // the last field.
    EXPECT_EQ(covering->source, "LJCR");
    const std::optional<tRecord> lotto = records.Find({3, 11, 2, 3});
    ASSERT_TRUE(lotto);
    EXPECT_EQ(lotto->upper, 10);
    // A record for 2 of 3 says nothing about 2 of 2 on the same numbers.
    EXPECT_FALSE(records.Find({3, 11, 2, 2}));
    EXPECT_EQ(records.LowerBound({3, 11, 2, 3}), 9u);   // the file's bound beats our 7
    // ceil(11/2) = 6, and 12 * 6 / 3 = 24.
    EXPECT_EQ(records.LowerBound({3, 12, 2, 2}), 24u);  // no record: Schönheim
    EXPECT_EQ(records.LowerBound({6, 10, 6, 6}), 210u); // full wheel: C(10, 6)
}

TEST(Records, RejectsBadFiles)
{
    struct tCase
    {
        const char* ljcr;
        const char* expected;
    };
    const std::vector<tCase> cases = {
        {"10,4,3,thirty,30,x\n", "ljcr_bounds.csv:2: not a number"},
        {"10,4,3,30\n", "ljcr_bounds.csv:2: expected 6 fields"},
    };
    for (const tCase& c : cases) {
        QTemporaryDir dir;
        try {
            tRecords::Load(RecordsDir(dir, c.ljcr, "").toStdString());
            // Reached only when Load accepts the file.
            ADD_FAILURE() << "accepted " << c.ljcr;
        } catch (const ERecords& error) {
            EXPECT_NE(std::string(error.what()).find(c.expected), std::string::npos) << error.what();
        }
    }
    QTemporaryDir empty;
    EXPECT_THROW(tRecords::Load(empty.path().toStdString()), ERecords);
}

TEST(Cells, FilterPicksCells)
{
    // A comma separates alternatives, a star takes any value, and fields left out at the end take
    // any value too, so the last part takes every cell of pick 3.
    const tCellFilter filter("6:30-49:4/5,10:*:*/9,3");
    struct tCase
    {
        tCell cell;
        bool taken;
    };
    const std::vector<tCase> cases = {
        {{6, 30, 4, 5}, true},  {{6, 49, 4, 5}, true},   {{6, 50, 4, 5}, false}, {{6, 40, 4, 4}, false},
        {{10, 20, 8, 9}, true}, {{10, 20, 8, 8}, false}, {{3, 99, 1, 1}, true},  {{4, 10, 2, 3}, false},
    };
    for (const tCase& c : cases)
        EXPECT_EQ(filter.Matches(c.cell), c.taken) << CellName(c.cell);
    // An empty filter takes any cell.
    EXPECT_TRUE(tCellFilter("").Matches({7, 20, 5, 6}));
    // Braces are needed: with parentheses the statement would declare a variable named bad instead
    // of building a filter from it.
    for (const char* bad : {"x", "6:", "6:1-", "6:10:4", "6:10:4/5:1", "6:10:a/5"})
        EXPECT_THROW(tCellFilter{bad}, std::invalid_argument) << bad;
}
