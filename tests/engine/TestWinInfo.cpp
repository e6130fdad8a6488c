/*
 * Checks the win table: the most and the least tickets at each match level when a given count of
 * numbers is right. Brute force tries each choice of correct positions on a small wheel,
 * recordTable lays the extremes out as a stored table, and MaxWins, MinWins and BuildWinInfo must
 * read the same figures back. Further tests cover power numbers, full wheels, empty tables and the
 * exact wording of cells, hints and text output.
 */
#include "engine/BaseWheel.h"
#include "engine/uCIndex.h"
#include "engine/uCombi.h"
#include "engine/uWinInfo.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <memory>

namespace {

using tVector = std::vector<int>; // counts for b = a down to 1

// Counts of tickets with exactly b matches, b = a down to 1.
tVector matchVector(const std::vector<uint64_t>& tickets, uint64_t correct, int a)
{
    // Index 0 stands for a matches and the last index for one match, so with a = 3 a ticket with
    // two matches goes to index 1. Tickets without a match are left out.
    tVector counts(a, 0);
    for (uint64_t ticket : tickets) {
        const int matches = std::popcount(ticket & correct);
        if (matches >= 1)
            ++counts[a - matches];
    }
    return counts;
}

// Every a-subset of positions 1..n as a bit mask (bit p = position p).
template <class F>
void forEachSubset(int n, int a, F visit)
{
    // Holds the current subset in ascending order. It needs a no greater than n, because the end
    // is found by comparing for equality with limits that a larger a would start beyond.
    std::vector<int> c(a);
    for (int i = 0; i < a; ++i)
        c[i] = i + 1;
    while (true) {
        uint64_t mask = 0;
        for (int p : c)
            mask |= uint64_t{1} << p;
        visit(mask);
        // Finds the rightmost position that can still grow. For n = 5 and 1-4-5, both 4 and 5 are
        // at their limits, so 1 becomes 2 and the rest follow as 3-4.
        int i = a - 1;
        while (i >= 0 && c[i] == n - a + i + 1)
            --i;
        if (i < 0)
            return;
        ++c[i];
        for (int t = i + 1; t < a; ++t)
            c[t] = c[t - 1] + 1;
    }
}

// The extremes found by trying every choice of correct positions.
struct tBruteTable
{
    // Indexed by the count of correct positions, with entry 0 left empty.
    std::vector<tVector> max; // [a] for a = 1..k
    std::vector<tVector> min;
    // The best result with all k picks right but no ticket matching them all.
    tVector extra; // b = k - 1 down to 1
};

tBruteTable bruteForce(const tBaseWheel& wheel)
{
    const int k = wheel.Pick();
    std::vector<uint64_t> tickets;
    for (int j = 1; j <= wheel.Combinations(); ++j) {
        uint64_t mask = 0;
        // Each ticket becomes a bit mask, so its matches with a choice are the set bits of an AND.
        for (int q = 1; q <= k; ++q)
            mask |= uint64_t{1} << wheel.Position(j, q);
        tickets.push_back(mask);
    }
    tBruteTable result;
    result.max.resize(k + 1);
    result.min.resize(k + 1);
    result.extra.assign(k - 1, 0);
    for (int a = 1; a <= k; ++a) {
        // The first vector has to be taken unconditionally: an empty vector sorts before any
        // other, so no result could replace it as the least.
        bool first = true;
        forEachSubset(wheel.Numbers(), a, [&](uint64_t correct) {
            const tVector v = matchVector(tickets, correct, a);
            // Vectors compare from the highest level down, so one more ticket at the top outweighs
            // any number below. Each extreme is thus the outcome of a real choice, not a mix of
            // the best columns of several choices.
            if (first || v > result.max[a])
                result.max[a] = v;
            if (first || v < result.min[a])
                result.min[a] = v;
            first = false;
            // The top count is known to be 0 here and is dropped. If every choice hits a ticket,
            // as in a full wheel, the zeros set at the start remain.
            if (a == k && v[0] == 0)
                result.extra = std::max(result.extra, tVector(v.begin() + 1, v.end()));
        });
    }
    return result;
}

// The table in the one-byte record form.
std::vector<uint8_t> recordTable(const tBruteTable& brute, int k)
{
    // Counts are stored in one byte each, so this form suits wheels where none exceeds 255.
    std::vector<uint8_t> table(TableEntriesOfPick(k), 0);
    for (int a = 1; a <= k; ++a)
        for (int b = 1; b <= a; ++b) {
            // The table runs with b ascending and the vectors with b descending, hence the index a
            // - b. For a = 3, b = 2 the least goes to entry 3 + 1 = 4 and, with k = 4, the most to
            // 10 + 4 = 14.
            table[Triangle(a) + b - 1] = static_cast<uint8_t>(brute.min[a][a - b]);
            table[Triangle(k + 1) + Triangle(a) + b - 1] = static_cast<uint8_t>(brute.max[a][a - b]);
        }
    // The missed top prize follows both blocks: for k = 4 entries 20 to 22 hold b = 1 to 3.
    for (int b = 1; b <= k - 1; ++b)
        table[k * (k + 1) + b - 1] = static_cast<uint8_t>(brute.extra[k - 1 - b]);
    return table;
}

void expectMatchesBruteForce(uint32_t key, const std::vector<uint8_t>& table, const tBruteTable& brute)
{
    const int k = KeyPick(key);
    const int c = KeyCombinations(key);
    SCOPED_TRACE(FullCodeOfKey(key, 0).toStdString());
    for (int a = 1; a <= k; ++a) {
        // The sums count the tickets with at least one match; the rest of the c tickets match
        // nothing but the power number.
        int maxSum = 0;
        int minSum = 0;
        for (int j = 1; j <= a; ++j) {
            EXPECT_EQ(MaxWins(key, table, 0, j, a), brute.max[a][a - j]) << "a " << a << " j " << j;
            EXPECT_EQ(MinWins(key, table, 0, j, a), brute.min[a][a - j]) << "a " << a << " j " << j;
            // One power number, correct: every level and count moves up by one.
            EXPECT_EQ(MaxWins(key, table, 1, j + 1, a + 1), brute.max[a][a - j]);
            EXPECT_EQ(MinWins(key, table, 1, j + 1, a + 1), brute.min[a][a - j]);
            maxSum += brute.max[a][a - j];
            minSum += brute.min[a][a - j];
        }
        // Tickets that match the power number only.
        EXPECT_EQ(MaxWins(key, table, 1, 1, a + 1), c - maxSum) << "a " << a;
        // Every ticket carries the power number, so when it is correct none is left without a
        // match. With 9 tickets and a sum of 7, two stand at level 1.
        EXPECT_EQ(MinWins(key, table, 1, 1, a + 1), c - minSum) << "a " << a;
    }
    // A count of right numbers one above the pick selects the row for the missed top prize.
    for (int j = 1; j <= k - 1; ++j)
        EXPECT_EQ(MaxWins(key, table, 0, j, k + 1), brute.extra[k - 1 - j]) << "extra j " << j;
}

// The first count lexicographic combinations of pick over 1..numbers.
tBaseWheel firstCombinations(int pick, int m, int n, int numbers, int count)
{
    std::vector<uint8_t> data;
    forEachSubset(numbers, pick, [&](uint64_t mask) {
        // Leaves this one visit, not the walk: the remaining subsets are still visited but add
        // nothing once count tickets are stored.
        if (static_cast<int>(data.size()) >= count * pick)
            return;
        // Going up through the positions writes each ticket in ascending order.
        for (int p = 1; p <= numbers; ++p)
            if (mask & (uint64_t{1} << p))
                data.push_back(static_cast<uint8_t>(p));
    });
    tBaseWheel wheel;
    // PackKey takes n before m, the reverse of this function's parameters.
    wheel.Load(PackKey(pick, 0, count, numbers, n, m), 0, {}, data);
    return wheel;
}

std::vector<uint8_t> fullTableBytes(int pick, int numbers)
{
    std::vector<uint8_t> bytes;
    // Splits each 16-bit entry into two bytes, low byte first, the wide form that MaxWins and
    // MinWins also read.
    for (uint16_t entry : FullWheelTable(pick, numbers)) {
        bytes.push_back(static_cast<uint8_t>(entry & 0xFF));
        bytes.push_back(static_cast<uint8_t>(entry >> 8));
    }
    return bytes;
}

QStringList texts(const std::vector<tWinInfoCell>& cells)
{
    QStringList list;
    for (const tWinInfoCell& cell : cells)
        list << cell.text;
    return list;
}

} // namespace

// Lets GoogleTest print a QString as text when a check fails. It stands outside the unnamed
// namespace because lookup by argument searches the global namespace, where QString is declared.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << text.toStdString();
}

TEST(WinInfo, LibraryWheelsAgreeWithEveryChoiceOfCorrectNumbers)
{
    QTemporaryDir dir;
    for (const QString& name : {QStringLiteral("mirelw5.wln"), QStringLiteral("mirelw6.wln")})
        ASSERT_TRUE(
            QFile::copy(QStringLiteral(WNOVA_SOURCE_DIR "/resources/libraries/") + name, dir.filePath(name)));
    tCdxFile cdx(dir.path());
    // A spread of small wheels: each guarantee of the picks once, 11 to 14 numbers.
    std::vector<uint32_t> keys;
    std::vector<int> seen;
    for (const tCdx& entry : cdx.Entries()) {
        const uint32_t key = entry.key;
        const int code = KeyPick(key) * 100 + KeyM(key) * 10 + KeyN(key);
        // At most 14 numbers means no more than 3003 choices for a pick of 6, few enough to try
        // them all.
        if (IsFullKey(key) || KeyNumbers(key) > 14 || KeyNumbers(key) < 11 ||
            std::find(seen.begin(), seen.end(), code) != seen.end())
            continue;
        seen.push_back(code);
        keys.push_back(key);
    }
    ASSERT_GE(keys.size(), 4u);
    // Writes the number of wheels tested into the test report, so a shrinking selection can be
    // noticed.
    RecordProperty("wheels", static_cast<int>(keys.size()));

    for (uint32_t key : keys) {
        const std::unique_ptr<tWheel> wheel = cdx.FetchWheel(key);
        ASSERT_TRUE(wheel) << cdx.ErrorText().toStdString();
        const std::vector<uint8_t> table = cdx.GuaranteeTable(key);
        // An empty table would read as zeros and fail in many places; stopping here names the
        // wheel and the cause.
        ASSERT_FALSE(table.empty()) << FullCodeOfKey(key, 0).toStdString();
        expectMatchesBruteForce(key, table, bruteForce(*wheel));
    }
}

TEST(WinInfo, SixteenBitTablesReadLikeByteTables)
{
    const tBaseWheel wheel = firstCombinations(4, 2, 3, 7, 9);
    const tBruteTable brute = bruteForce(wheel);
    const std::vector<uint8_t> bytes = recordTable(brute, 4);
    // The same 23 entries in 46 bytes, each with a high byte of 0. The readers get no flag for the
    // width, just the bytes and the key.
    std::vector<uint8_t> wide;
    for (uint8_t b : bytes) {
        wide.push_back(b);
        wide.push_back(0);
    }
    expectMatchesBruteForce(wheel.Key(), bytes, brute);
    expectMatchesBruteForce(wheel.Key(), wide, brute);
}

TEST(WinInfo, FullWheelHasNoMissedTopRowAndEqualBlocks)
{
    // All 10 triples of 5 numbers. By symmetry each choice of correct numbers does equally well,
    // so the most and the least agree.
    const uint32_t key = PackKey(3, 0, 10, 5, 3, 3);
    const tWinInfo info = BuildWinInfo(key, 0, 0, fullTableBytes(3, 5));
    EXPECT_EQ(info.caption, QStringLiteral("Pick 3 Full Wheel 33005.010"));
    EXPECT_EQ(info.guarantee, QStringLiteral("Wheel 5 Numbers in 10 Games to Win 3 with 3 Right"));
    ASSERT_EQ(info.rows.size(), 3u);
    EXPECT_EQ(info.rows[0].label, QStringLiteral("3"));
    for (const tWinInfoRow& row : info.rows)
        EXPECT_EQ(texts(row.maxCells), texts(row.minCells)) << row.label.toStdString();
    // Three correct of five: one ticket of 3, six of 2, three of 1.
    EXPECT_EQ(texts(info.rows[0].maxCells), QStringList({"1", "6", "3"}));
    // With one number right, the other two places of a ticket come from 4 numbers, which gives 6
    // tickets.
    EXPECT_EQ(texts(info.rows[2].maxCells), QStringList({"---", "---", "6"}));
    EXPECT_EQ(info.rows[0].minCells[0].kind, tWinCellKind::Guarantee);
}

TEST(WinInfo, PowerWheelWithOneOfTwoPowerNumbersCorrect)
{
    const tBaseWheel wheel = firstCombinations(4, 2, 3, 7, 9);
    const std::vector<uint8_t> table = recordTable(bruteForce(wheel), 4);
    // Two power numbers, one of them correct. The pick shown is 4 + 2 = 6, but a ticket can match
    // at most 5.
    const tWinInfo info = BuildWinInfo(wheel.Key(), 2, 1, table);
    EXPECT_EQ(info.pickShown, 6);
    ASSERT_EQ(info.rows.size(), 7u); // "n/j" and b = 6 down to 1
    const tWinInfoRow& missed = info.rows[0];
    EXPECT_EQ(missed.label, QStringLiteral("n/j"));
    // The wrong power number already rules out the top prize, so the missed row has no figures to
    // show.
    EXPECT_EQ(texts(missed.maxCells), QStringList({"", "---", "---", "---", "---", "---"}));
    // b = 6 lies above P - 1: dashes everywhere.
    EXPECT_EQ(texts(info.rows[1].maxCells), QStringList(6, QStringLiteral("---")));
    EXPECT_EQ(texts(info.rows[1].minCells), QStringList(6, QStringLiteral("---")));
    EXPECT_TRUE(info.rows[1].maxHint.endsWith(QStringLiteral("you could win as much as: no matches.")));
    // b = 5 is shown; the guarantee moves with the correct power numbers to 3 if 4 right.
    EXPECT_NE(info.rows[2].maxCells[1].text, QStringLiteral("---"));
    EXPECT_EQ(info.rows[3].label, QStringLiteral("4"));
    // Columns run from level 6 down, so index 3 is level 3: the wheel's own 2 plus the correct
    // power number. In the same way 3 right becomes 4.
    EXPECT_EQ(info.rows[3].minCells[3].kind, tWinCellKind::Guarantee);
    EXPECT_EQ(PowerWrongLine(info), QStringLiteral("(with ONE power number wrong)"));
}

TEST(WinInfo, LevelsBelowTheCorrectPowerNumbers)
{
    const tBaseWheel wheel = firstCombinations(4, 2, 3, 7, 9);
    const std::vector<uint8_t> table = recordTable(bruteForce(wheel), 4);
    const uint32_t key = wheel.Key();
    struct tCase
    {
        int j, b, expected;
    };
    // With 3 power numbers correct, all 9 tickets match each of them. If 1 or 2 numbers are right,
    // these are power numbers and all tickets stand at exactly that level; with 4 right no ticket
    // can be as low as level 1.
    for (const tCase& c : {tCase{1, 1, 9}, tCase{1, 2, 0}, tCase{2, 2, 9}, tCase{1, 4, 0}}) {
        EXPECT_EQ(MaxWins(key, table, 3, c.j, c.b), c.expected) << c.j << "/" << c.b;
        EXPECT_EQ(MinWins(key, table, 3, c.j, c.b), c.expected) << c.j << "/" << c.b;
    }
}

TEST(WinInfo, EmptyTableGivesZerosAndAllTicketsOnThePowerLevel)
{
    const uint32_t key = PackKey(5, 0, 12, 10, 4, 3);
    for (int b = 2; b <= 5; ++b)
        for (int j = 2; j <= b; ++j) {
            EXPECT_EQ(MaxWins(key, {}, 1, j, b), 0);
            EXPECT_EQ(MinWins(key, {}, 1, j, b), 0);
        }
    // The power level is what remains of the 12 tickets after the other levels, and these are all
    // 0 without a table.
    EXPECT_EQ(MinWins(key, {}, 1, 1, 4), 12);
    EXPECT_EQ(MaxWins(key, {}, 1, 1, 4), 12);
    // Five wheel numbers and one power number allow 6 right at most. The least wins have no row
    // for a missed top prize, so 7 gives 0.
    EXPECT_EQ(MinWins(key, {}, 1, 1, 7), 0); // beyond k''
}

TEST(WinInfo, GuaranteeCellAndHintsWithAllPowerNumbersCorrect)
{
    const tBaseWheel wheel = firstCombinations(4, 2, 3, 7, 9);
    const tBruteTable brute = bruteForce(wheel);
    const tWinInfo info = BuildWinInfo(wheel.Key(), 1, 1, recordTable(brute, 4));
    EXPECT_EQ(info.caption, QStringLiteral("Pick 5 One Power Evenspread Wheel\u00AE 53108-1.009"));
    // Counts the marked cells so that a second mark elsewhere in the block would fail the test.
    int marked = 0;
    for (const tWinInfoRow& row : info.rows)
        for (std::size_t i = 0; i < row.minCells.size(); ++i)
            if (row.minCells[i].kind == tWinCellKind::Guarantee) {
                ++marked;
                EXPECT_EQ(row.label, QStringLiteral("4"));          // n + pw
                EXPECT_EQ(info.pickShown - static_cast<int>(i), 3); // m + pw
            }
    EXPECT_EQ(marked, 1);

    // Row 0 is the missed top prize and row 1 is 5 right, so 4 right is row 2.
    const tWinInfoRow& four = info.rows[2];
    ASSERT_EQ(four.label, QStringLiteral("4"));
    EXPECT_EQ(
        four.labelHint,
        QStringLiteral("This row shows the most you could win and the guaranteed least you would win when 4 "
                       "of the winning numbers match the 8 numbers used in this wheel"));
    QString expected =
        QStringLiteral("If 4 of the winnning numbers, including 1 of the 1 power numbers,  are in "
                       "your group of 8 numbers, you could win as much as: ");
    QStringList items;
    // Rebuilds the list from the highest level down and leaves out levels without tickets, as the
    // hint does. A count of 1 takes no plural ending.
    for (int level = 4; level >= 1; --level) {
        const int count = MaxWins(wheel.Key(), recordTable(brute, 4), 1, level, 4);
        if (count > 0)
            items << QStringLiteral("%1 match-%2%3").arg(count).arg(level).arg(count == 1 ? "" : "'s");
    }
    // The join below puts \" and \" before the last item, which makes sense from two items up.
    ASSERT_GE(items.size(), 2);
    expected += items.mid(0, items.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") +
                items.last() + QStringLiteral(".");
    EXPECT_EQ(four.maxHint, expected);
    EXPECT_EQ(info.rows[0].labelHint,
              QStringLiteral("This row shows the maximum prizes you could win if you get 5 "
                             "numbers right but miss the top prize."));
    EXPECT_EQ(PowerWrongLine(info), QStringLiteral("(with NO power numbers wrong)"));
}

TEST(WinInfo, TextFormLaysOutBothBlocks)
{
    const tBaseWheel wheel = firstCombinations(3, 2, 3, 5, 4);
    const tBruteTable brute = bruteForce(wheel);
    const QString text = WinInfoText(BuildWinInfo(wheel.Key(), 0, 0, recordTable(brute, 3)));
    const QStringList lines = text.split('\n');
    // The final line break adds an empty eighth piece to the seven lines.
    ASSERT_EQ(lines.size(), 8) << text.toStdString(); // two captions, ##, n/j, 3 rows, final empty
    EXPECT_EQ(lines[0], QStringLiteral("Pick 3 Evenspread Wheel\u00AE 32105.004"));
    EXPECT_EQ(lines[2], QStringLiteral("##\t3\t2\t1\t|\t3\t2\t1"));
    // With pick 3 the row has two figures, for levels 2 and 1, as the top level is missed by
    // definition.
    EXPECT_EQ(lines[3], QStringLiteral("n/j\t%1\t%2").arg(brute.extra[0]).arg(brute.extra[1]));
    EXPECT_EQ(lines[6],
              QStringLiteral("1\t---\t---\t%1\t|\t---\t---\t%2").arg(brute.max[1][0]).arg(brute.min[1][0]));
}

TEST(WinInfoNotExact, OnlyAStoredWheelWithoutATableIsMarked)
{
    const uint32_t stored = PackKey(6, 0, 30, 12, 5, 4);
    // 924 is 12 over 6, all combinations. Its figures follow from pick and numbers alone, so a
    // missing table leaves them exact.
    const uint32_t full = PackKey(6, 0, 924, 12, 6, 6);
    // The values don't matter here; a table of the right size is enough to clear the mark.
    const std::vector<uint8_t> table(TableEntries(stored), 1);
    EXPECT_FALSE(BuildWinInfo(stored, 0, 0, {}).notExact.isEmpty());
    EXPECT_TRUE(BuildWinInfo(stored, 0, 0, table).notExact.isEmpty());
    EXPECT_TRUE(BuildWinInfo(full, 0, 0, {}).notExact.isEmpty());
}
