/*
 * Checks the coverage count, which sorts the choices of b correct numbers by the best match that a
 * ticket reaches. Exact results are compared with a brute-force recount and with the levels found
 * through MaxWins and MinWins; sampled results are compared with exact ones through their
 * confidence intervals. A hand-checkable wheel of two tickets serves the tests of texts, holes and
 * stepwise runs.
 */
#include "engine/BaseWheel.h"
#include "engine/uCIndex.h"
#include "engine/uCombi.h"
#include "engine/uCoverage.h"
#include "engine/uWinInfo.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

namespace {

using tChoice = std::vector<int>;

// Every b-subset of 1..n in lexicographic order, built by recursion.
void eachChoice(int n, int b, tChoice& prefix, const std::function<void(const tChoice&)>& visit)
{
    if (static_cast<int>(prefix.size()) == b) {
        visit(prefix);
        return;
    }
    // Starting one above the last number keeps each choice ascending and visits it once. The
    // lexicographic order matters, because the first holes are compared in sequence.
    for (int p = prefix.empty() ? 1 : prefix.back() + 1; p <= n; ++p) {
        // The one prefix is shared by the whole recursion and restored after each branch, so a
        // visitor must copy a choice it wants to keep.
        prefix.push_back(p);
        eachChoice(n, b, prefix, visit);
        prefix.pop_back();
    }
}

struct tBruteRow
{
    // best[i] counts the choices whose best ticket has exactly i matches, from i = 0, so the
    // entries add up to the number of choices.
    std::vector<uint64_t> best;
    std::vector<tChoice> holes;
};

// The best matches counted from the wheel's tickets as sets of positions.
tBruteRow bruteRow(const tBaseWheel& wheel, int b, int holeLevel)
{
    std::vector<std::set<int>> tickets;
    for (int j = 1; j <= wheel.Combinations(); ++j) {
        std::set<int> ticket;
        for (int q = 1; q <= wheel.Pick(); ++q)
            ticket.insert(wheel.Position(j, q));
        tickets.push_back(ticket);
    }
    tBruteRow row;
    row.best.assign(static_cast<std::size_t>(b) + 1, 0);
    tChoice prefix;
    eachChoice(wheel.Numbers(), b, prefix, [&](const tChoice& choice) {
        int best = 0;
        for (const std::set<int>& ticket : tickets)
            best = std::max(best, static_cast<int>(std::count_if(choice.begin(), choice.end(), [&](int p) {
                                return ticket.count(p) != 0;
                            })));
        ++row.best[static_cast<std::size_t>(best)];
        // A hole is a choice that could hold a match of holeLevel but gets none from any ticket.
        // Choices smaller than that level don't count, and level 0 means there are no holes to
        // look for.
        if (holeLevel > 0 && b >= holeLevel && best < holeLevel)
            row.holes.push_back(choice);
    });
    return row;
}

// The highest j whose count is not 0 (0 when none is).
int topLevel(int b, const std::function<int(int)>& count)
{
    // Level 0 is not asked for, so a result of 0 means that no level from 1 to b has a count.
    for (int j = b; j >= 1; --j)
        if (count(j) > 0)
            return j;
    return 0;
}

// Pick 3 over 5 numbers, tickets 1-2-3 and 3-4-5.
tBaseWheel twoTickets()
{
    tBaseWheel wheel;
    // The tickets lie end to end, three positions each, and share position 3.
    const std::vector<uint8_t> data{1, 2, 3, 3, 4, 5};
    EXPECT_TRUE(wheel.Load(PackKey(3, 0, 2, 5, 3, 2), 0, {}, data));
    return wheel;
}

} // namespace

TEST(Coverage, LibraryWheelsAgreeWithBruteForceAndWinInfo)
{
    QTemporaryDir dir;
    for (const QString& name : {QStringLiteral("mirelw5.wln"), QStringLiteral("mirelw6.wln")})
        ASSERT_TRUE(
            QFile::copy(QStringLiteral(WNOVA_SOURCE_DIR "/resources/libraries/") + name, dir.filePath(name)));
    tCdxFile cdx(dir.path());
    std::vector<int> seen;
    for (const tCdx& entry : cdx.Entries()) {
        const uint32_t key = entry.key;
        // One number for the kind of guarantee, such as 645 for pick 6, m 4, n 5; the first
        // fitting wheel of each kind is tested.
        const int code = KeyPick(key) * 100 + KeyM(key) * 10 + KeyN(key);
        // The limit of 13 numbers keeps brute force small: at pick 6 that is at most 1716 choices
        // per row.
        if (IsFullKey(key) || KeyNumbers(key) > 13 || KeyNumbers(key) < 10 ||
            std::find(seen.begin(), seen.end(), code) != seen.end())
            continue;
        seen.push_back(code);
        SCOPED_TRACE(FullCodeOfKey(key, 0).toStdString());
        const std::unique_ptr<tWheel> wheel = cdx.FetchWheel(key);
        ASSERT_TRUE(wheel);
        const std::vector<uint8_t> table = cdx.GuaranteeTable(key);
        const tCoverage coverage = ComputeCoverage(*wheel);
        ASSERT_TRUE(coverage.exact);
        EXPECT_EQ(coverage.holeLevel, KeyM(key) + 1);
        ASSERT_EQ(static_cast<int>(coverage.rows.size()), KeyPick(key));
        for (const tCoverageRow& row : coverage.rows) {
            const int b = row.b;
            const tBruteRow brute = bruteRow(*wheel, b, coverage.holeLevel);
            EXPECT_EQ(row.best, brute.best) << "b " << b;
            EXPECT_EQ(row.total, Binomial(KeyNumbers(key), b));
            EXPECT_EQ(row.holes, brute.holes.size()) << "b " << b;
            // The result keeps a limited number of holes while its count covers them all, so the
            // list is compared with the start of the brute-force one.
            const std::size_t shown = std::min<std::size_t>(brute.holes.size(), kCoverageHolesShown);
            EXPECT_EQ(row.firstHoles, std::vector<tChoice>(brute.holes.begin(), brute.holes.begin() + shown));
            const auto nonZero = [&](int j) {
                return static_cast<int>(row.best[static_cast<std::size_t>(j)]);
            };
            // The highest level that any choice reaches must be the highest one with a count in
            // the table of most wins.
            EXPECT_EQ(topLevel(b, nonZero), topLevel(b, [&](int j) { return MaxWins(key, table, 0, j, b); }))
                << "b " << b;
            // The lowest level in use is what the worst choice still gets, which is the top level
            // of the least wins. The search relies on a count above 0 somewhere in the row.
            int lowest = 0;
            while (row.best[static_cast<std::size_t>(lowest)] == 0)
                ++lowest;
            EXPECT_EQ(lowest, topLevel(b, [&](int j) { return MinWins(key, table, 0, j, b); })) << "b " << b;
        }
    }
    // Guards against a loop that skips every wheel and so passes without a check.
    ASSERT_GE(seen.size(), 4u);
}

TEST(Coverage, SmallWheelTextAndHoles)
{
    const tCoverage coverage = ComputeCoverage(twoTickets());
    // Of the 10 triples two are tickets and the other 8 match two numbers. Of the 10 pairs 6 lie
    // within a ticket, and 4 join 1 or 2 with 4 or 5.
    EXPECT_EQ(CoverageText(coverage), QStringLiteral("3\t3\t2\t10\n3\t2\t8\t10\n"
                                                     "2\t2\t6\t10\n2\t1\t4\t10\n"
                                                     "1\t1\t5\t5\nexact\n"));
    EXPECT_EQ(coverage.holeLevel, 3);
    EXPECT_EQ(coverage.rows[0].holes, 8u);
    EXPECT_EQ(coverage.rows[0].firstHoles.front(), tChoice({1, 2, 4}));
    EXPECT_EQ(coverage.rows[0].firstHoles.back(), tChoice({2, 4, 5}));
    EXPECT_EQ(coverage.rows[1].holes, 0u); // b below the hole level

    tBaseWheel full;
    ASSERT_TRUE(full.MakeFull(3, 5));
    // A full wheel already wins the top prize whenever all picks are right, so there is no higher
    // level to miss.
    EXPECT_EQ(ComputeCoverage(full).holeLevel, 0);
}

TEST(Coverage, SampleAgreesWithExactWithinItsInterval)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QFile::copy(QStringLiteral(WNOVA_SOURCE_DIR "/resources/libraries/mirelw6.wln"),
                            dir.filePath(QStringLiteral("mirelw6.wln"))));
    tCdxFile cdx(dir.path());
    const auto entry = std::find_if(cdx.Entries().begin(), cdx.Entries().end(), [](const tCdx& e) {
        return !IsFullKey(e.key) && KeyNumbers(e.key) >= 16 && KeyNumbers(e.key) <= 20 && KeyM(e.key) == 4;
    });
    ASSERT_NE(entry, cdx.Entries().end());
    const std::unique_ptr<tWheel> wheel = cdx.FetchWheel(entry->key);
    ASSERT_TRUE(wheel);
    const tCoverage exact = ComputeCoverage(*wheel);
    const tCoverage sampled = ComputeCoverage(*wheel, 20000, 7);
    ASSERT_TRUE(exact.exact);
    ASSERT_FALSE(sampled.exact);
    // The text ends in a line break, so the last field is empty and the last line is the one
    // before it.
    EXPECT_EQ(CoverageText(sampled).section('\n', -2, -2), QStringLiteral("sampled 20000"));
    int cells = 0;
    int outside = 0;
    for (std::size_t r = 0; r < exact.rows.size(); ++r)
        for (std::size_t j = 0; j < exact.rows[r].best.size(); ++j) {
            const double truth = static_cast<double>(exact.rows[r].best[j]) / exact.rows[r].total;
            const tShare share = CoverageShare(sampled.rows[r].best[j], sampled.rows[r].total);
            ++cells;
            // The comparison adds 1 for a true value outside the interval and 0 otherwise.
            outside += truth < share.low || truth > share.high;
            // Twice the interval's reach catches a biased sample, not chance.
            EXPECT_LE(std::abs(truth - share.share), 2 * (share.high - share.low) + 1e-12)
                << "b " << exact.rows[r].b << " j " << j;
        }
    // About one cell in twenty may fall outside a 95 % interval by chance; the test allows one in
    // ten.
    EXPECT_LE(outside * 10, cells) << outside << " of " << cells << " outside their 95 % interval";
    // The same seed draws the same sample.
    EXPECT_EQ(CoverageText(ComputeCoverage(*wheel, 20000, 7)), CoverageText(sampled));
}

TEST(Coverage, StepsGiveTheSameCountAsOneRun)
{
    const tBaseWheel wheel = twoTickets();
    tCoverageRun run(wheel);
    double progress = 0;
    int steps = 0;
    // The wheel has 10 + 10 + 5 = 25 choices, so steps of 5 take several calls. Progress must not
    // fall and must stay below 1 until Step reports the end.
    while (!run.Step(5)) {
        EXPECT_GE(run.Progress(), progress);
        EXPECT_LT(run.Progress(), 1.0);
        progress = run.Progress();
        ++steps;
    }
    EXPECT_GT(steps, 3);
    EXPECT_EQ(run.Progress(), 1.0);
    EXPECT_EQ(CoverageText(run.Result()), CoverageText(ComputeCoverage(wheel)));
}

TEST(Coverage, ShareInterval)
{
    const tShare half = CoverageShare(50, 100);
    EXPECT_DOUBLE_EQ(half.share, 0.5);
    // These are the bounds of the Wilson interval, 0.4038 and 0.5962. The plain 0.5 plus or minus
    // 1.96 * 0.05 would give 0.402 and 0.598 and miss the tolerance.
    EXPECT_NEAR(half.low, 0.404, 0.001);
    EXPECT_NEAR(half.high, 0.596, 0.001);
    const tShare none = CoverageShare(0, 100);
    EXPECT_EQ(none.low, 0.0);
    // Seeing nothing in 100 draws doesn't prove a share of zero, so the interval keeps some width.
    EXPECT_GT(none.high, 0.0);
    EXPECT_DOUBLE_EQ(CoverageShare(100, 100).high, 1.0);
}

TEST(Coverage, TextsOfTheView)
{
    const tCoverage exact = ComputeCoverage(twoTickets());
    EXPECT_EQ(CoverageCellText(exact, exact.rows[0], 2), QStringLiteral("8 (80.0 %)"));
    // A level that no choice has as its best gives an empty cell, not a zero.
    EXPECT_EQ(CoverageCellText(exact, exact.rows[0], 1), QString());
    tCoverageRow rare;
    rare.b = 1;
    rare.total = 1000;
    // Indexed by level: 995 choices without a match and 5 with one. A share this small is shown
    // with two decimals.
    rare.best = {995, 5};
    EXPECT_EQ(CoverageCellText(exact, rare, 1), QStringLiteral("5 (0.50 %)"));
    EXPECT_TRUE(CoverageModeText(exact).startsWith(QStringLiteral("Exact")));
    const QStringList holes = CoverageHolesLines(exact);
    // One heading and the 8 holes.
    ASSERT_EQ(holes.size(), 9);
    EXPECT_EQ(holes[0], QStringLiteral("3 right without a 3-match: 8 of 10"));
    EXPECT_EQ(holes[1], QStringLiteral("  01-02-04"));

    // 100 draws exceed the 10 possible choices, yet the result still counts as sampled.
    const tCoverage sampled = ComputeCoverage(twoTickets(), 100, 3);
    const QString cell = CoverageCellText(sampled, sampled.rows[0], 2);
    EXPECT_TRUE(cell.contains(QStringLiteral(" % (")) && cell.endsWith(')')) << cell.toStdString();
    EXPECT_TRUE(CoverageModeText(sampled).contains(QStringLiteral("100 random")));
    EXPECT_TRUE(CoverageHolesLines(sampled)[0].endsWith(QStringLiteral("of 100 sampled")));
}
