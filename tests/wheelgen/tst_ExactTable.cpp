/*
 * Tests the match tables of wheels and the command that prints them. ExactTable is compared with
 * EnumeratedTable on random, covering, cyclic, full and degenerate wheels, and both are held
 * against a table counted by hand. Further tests cover input that must throw, runs with several
 * threads and runs whose limit is reached. The last part calls the table command in process
 * through RunWheelgen and checks its exit code and its text.
 */
#include "uCommands.h"
#include "uExactTable.h"
#include "uTableWheels.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>
#include <iostream>
#include <sstream>

using namespace tablewheels;

namespace {

struct tWheelCase
{
    const char* name;
    int pick;
    int numbers;
    tTicketList tickets;
};

// Compares whole tables, so one differing entry fails the case. ASSERT_TRUE comes first because
// ExactTable returns an empty result when it runs out of time, and that must not be dereferenced.
void ExpectMatchesEnumeration(const tWheelCase& wheel)
{
    SCOPED_TRACE(wheel.name + (" pick " + std::to_string(wheel.pick)) + " numbers " +
                 std::to_string(wheel.numbers) + " tickets " + std::to_string(wheel.tickets.size()));
    const auto fast = ExactTable(wheel.pick, wheel.numbers, wheel.tickets);
    ASSERT_TRUE(fast);
    EXPECT_EQ(*fast, EnumeratedTable(wheel.pick, wheel.numbers, wheel.tickets));
}

} // namespace

TEST(ExactTable, RandomWheelsMatchEnumeration)
{
    // A fixed first seed, raised for each wheel, gives every case its own seed and makes a failure
    // repeatable.
    uint64_t seed = 1;
    for (int pick = 1; pick <= 7; ++pick) {
        for (int numbers : {pick, pick + 1, pick + 3, pick + 6}) {
            for (int count : {1, 2, 5, 17, 60}) {
                ExpectMatchesEnumeration(
                    {"random", pick, numbers, RandomWheel(pick, numbers, count, seed++)});
            }
        }
    }
}

TEST(ExactTable, StructuredWheelsMatchEnumeration)
{
    // Besides regular designs the list holds edge cases: a wheel with no tickets, one with
    // repeated tickets, and one where the pick takes all the numbers.
    const std::vector<tWheelCase> wheels = {
        {"covering", 3, 9, GreedyCovering(3, 9, 2, 1)},
        {"covering", 4, 11, GreedyCovering(4, 11, 3, 2)},
        {"covering", 5, 13, GreedyCovering(5, 13, 3, 3)},
        {"covering", 6, 14, GreedyCovering(6, 14, 4, 4)},
        {"covering", 7, 15, GreedyCovering(7, 15, 3, 5)},
        {"covering", 8, 14, GreedyCovering(8, 14, 5, 6)},
        {"covering", 10, 15, GreedyCovering(10, 15, 6, 7)},
        {"cyclic", 3, 7, CyclicWheel(7, {1, 2, 4})},
        {"cyclic", 4, 13, CyclicWheel(13, {1, 2, 5, 7})},
        {"cyclic", 5, 11, CyclicWheel(11, {1, 2, 3, 5, 8})},
        {"cyclic", 6, 12, CyclicWheel(12, {1, 2, 4, 7, 8, 11})},
        {"full", 3, 6, FullWheel(3, 6)},
        {"full", 5, 9, FullWheel(5, 9)},
        {"full", 4, 4, FullWheel(4, 4)},
        {"disjoint", 3, 10, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}},
        {"duplicates", 4, 9, {{1, 2, 3, 4}, {1, 2, 3, 4}, {1, 2, 3, 5}, {5, 6, 7, 8}, {5, 6, 7, 8}}},
        {"empty", 5, 9, {}},
        {"random", 8, 15, RandomWheel(8, 15, 40, 91)},
        {"random", 10, 16, RandomWheel(10, 16, 30, 92)},
        {"covering", 6, 16, GreedyCovering(6, 16, 3, 93)},
        // Large enough for the search to weigh pairs of numbers.
        {"covering", 8, 18, GreedyCovering(8, 18, 5, 5)},
        {"covering", 9, 18, GreedyCovering(9, 18, 6, 5)},
    };
    for (const tWheelCase& wheel : wheels)
        ExpectMatchesEnumeration(wheel);
}

// Pick 2 over 4 numbers, tickets 1-2 and 3-4: one number meets one ticket;
// two numbers meet at best one ticket twice (1-2), at worst both once (1-3);
// the non-ticket pairs such as 1-3 meet two tickets once each.
TEST(ExactTable, HandCountedTable)
{
    const tTicketList tickets = {{1, 2}, {3, 4}};
    // The table is flat: the worst-case triangle, the best-case triangle, then the extra row.
    // Within a triangle the entry for a numbers meeting tickets in b points sits at a(a-1)/2 +
    // b-1. Here 1 | 2, 0 is the worst case, 1 | 0, 1 the best, and the final 2 counts the tickets
    // a non-ticket pair meets once.
    const std::vector<uint16_t> expected = {1, 2, 0, 1, 0, 1, 2};
    EXPECT_EQ(EnumeratedTable(2, 4, tickets), expected);
    EXPECT_EQ(ExactTable(2, 4, tickets), expected);
}

TEST(ExactTable, FullWheelRowsAreEqualAndSumToTheTickets)
{
    const tTicketList tickets = FullWheel(4, 8);
    const auto table = ExactTable(4, 8, tickets);
    ASSERT_TRUE(table);
    // The first triangle has 1 + 2 + 3 + 4 = 10 entries, so the second begins at index 10 and the
    // extra row at 20.
    const int maxStart = 4 * 5 / 2;
    // In a full wheel all sets of a numbers are alike, so the worst and the best case coincide.
    for (int i = 0; i < maxStart; ++i)
        EXPECT_EQ((*table)[i], (*table)[maxStart + i]) << "entry " << i;
    // Row a = 4 starts at T(4) = 6: every ticket meets the four numbers in 0..4 points.
    int row = 0;
    // For b = 1 to 4 the entries are 16, 36, 16 and 1, which sum to 69 of the C(8, 4) = 70
    // tickets.
    for (int b = 1; b <= 4; ++b)
        row += (*table)[6 + b - 1];
    EXPECT_EQ(row, 70 - 1); // all but the ticket disjoint from them
    // Every four numbers form a ticket here, so no non-ticket draw exists to fill the extra row.
    for (int b = 1; b <= 3; ++b)
        EXPECT_EQ((*table)[4 * 5 + b - 1], 0) << "extra row";
}

TEST(ExactTable, RejectsTicketsThatDoNotFit)
{
    // Each case breaks one rule. A pick of 11 is refused even with no tickets, while the cases
    // above use picks up to 10.
    const std::vector<tWheelCase> bad = {
        {"short ticket", 3, 9, {{1, 2}}},
        {"number above the wheel", 3, 9, {{1, 2, 10}}},
        {"zero", 3, 9, {{0, 2, 3}}},
        {"not ascending", 3, 9, {{2, 1, 3}}},
        {"repeated number", 3, 9, {{1, 1, 3}}},
        {"pick too large", 11, 20, {}},
        {"fewer numbers than the pick", 5, 4, {}},
    };
    for (const tWheelCase& wheel : bad) {
        EXPECT_THROW(ExactTable(wheel.pick, wheel.numbers, wheel.tickets), ETableError) << wheel.name;
        EXPECT_THROW(EnumeratedTable(wheel.pick, wheel.numbers, wheel.tickets), ETableError) << wheel.name;
    }
}

TEST(ExactTable, ThreadsFindTheSameTable)
{
    const std::vector<tWheelCase> wheels = {
        {"covering", 9, 18, GreedyCovering(9, 18, 6, 5)},
        {"random", 7, 16, RandomWheel(7, 16, 120, 94)},
        {"covering", 3, 12, GreedyCovering(3, 12, 2, 95)},
    };
    for (const tWheelCase& wheel : wheels) {
        // The braces give the limit in seconds and the number of threads.
        const auto threaded = ExactTable(wheel.pick, wheel.numbers, wheel.tickets, {60, 3});
        ASSERT_TRUE(threaded) << wheel.name;
        EXPECT_EQ(*threaded, EnumeratedTable(wheel.pick, wheel.numbers, wheel.tickets)) << wheel.name;
    }
}

TEST(ExactTable, GivesNothingWhenTheLimitIsReached)
{
    const tTicketList tickets = GreedyCovering(6, 16, 3, 1);
    // A limit of zero must yield no table at all, with one thread or several. The last check shows
    // that the same wheel does get a table when time is allowed.
    EXPECT_FALSE(ExactTable(6, 16, tickets, {0}));
    EXPECT_FALSE(ExactTable(6, 16, tickets, {0, 3}));
    EXPECT_TRUE(ExactTable(6, 16, tickets, {60}));
}

namespace {

struct tCommandRun
{
    int code;
    std::string out;
    std::string err;
};

// Puts the subcommand name before the given words and captures both output streams, so a test can
// look at the exit code, the table and the error text separately.
tCommandRun RunTable(std::vector<std::string> words)
{
    QStringList args{QStringLiteral("table")};
    for (const std::string& word : words)
        args << QString::fromStdString(word);
    QString out, err;
    QTextStream outStream(&out), errStream(&err);
    const int code = RunWheelgen(args, outStream, errStream);
    outStream.flush();
    errStream.flush();
    return {code, out.toStdString(), err.toStdString()};
}

std::string WriteFile(const QTemporaryDir& dir, const std::string& name, const std::string& text)
{
    const std::string path = dir.filePath(QString::fromStdString(name)).toStdString();
    // The temporary stream closes at the end of this statement, so the text is on disk before a
    // command reads it.
    std::ofstream(path) << text;
    return path;
}

} // namespace

TEST(TableCommand, PrintsTheRowsTopPrizeFirst)
{
    QTemporaryDir dir;
    const std::string file = WriteFile(dir, "wheel.txt", "1-2\n3-4\n");
    const tCommandRun run = RunTable({"--pick", "2", "--numbers", "4", file});
    EXPECT_EQ(run.code, 0) << run.err;
    // Each row runs from the highest b down, the reverse of the table's order: the stored 2, 0 for
    // a = 2 prints as 0 2.
    EXPECT_EQ(run.out, "min a=1: 1\n"
                       "min a=2: 0 2\n"
                       "max a=1: 1\n"
                       "max a=2: 1 0\n"
                       "extra a=2: 2\n");
}

TEST(TableCommand, ReportsBadUseAndBadFiles)
{
    QTemporaryDir dir;
    const std::string good = WriteFile(dir, "good.txt", "1-2-3\n");
    const std::string bad = WriteFile(dir, "bad.txt", "1-2-3\n4-x-6\n");
    const std::string wide = WriteFile(dir, "wide.txt", "1-2-30\n");
    struct tCase
    {
        std::vector<std::string> words;
        int code;
    };
    // Code 2 stands for wrong arguments and 1 for well-formed arguments that cannot be carried
    // out, such as a missing file, a ticket that does not parse, a number above the wheel or a
    // pick of 12.
    const std::vector<tCase> cases = {
        {{"--pick", "3", good}, 2},
        {{"--pick", "3", "--numbers", "9"}, 2},
        {{"--pick", "three", "--numbers", "9", good}, 2},
        {{"--pick", "3", "--numbers", "9", "--colour", "red", good}, 2},
        {{"--pick", "3", "--numbers", "9", good, good}, 2},
        {{"--pick", "3", "--numbers", "9", dir.filePath("missing.txt").toStdString()}, 1},
        {{"--pick", "3", "--numbers", "9", bad}, 1},
        {{"--pick", "3", "--numbers", "9", wide}, 1},
        {{"--pick", "12", "--numbers", "20", WriteFile(dir, "twelve.txt", "")}, 1},
        {{"--pick", "3", "--numbers", "9", "--threads", "0", good}, 2},
        {{"--pick", "3", "--numbers", "9", "--seconds", "60", "--threads", "2", good}, 0},
    };
    for (const tCase& c : cases) {
        const tCommandRun run = RunTable(c.words);
        EXPECT_EQ(run.code, c.code) << c.words.back();
        // Error text must appear exactly when the command fails.
        EXPECT_EQ(run.code == 0, run.err.empty()) << run.err;
    }
}
