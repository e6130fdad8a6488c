/*
 * Tests the run of a wheel against past drawings and the texts, rows and chart made from it. A
 * ticket belongs to a category (m, b), with m main and b bonus numbers matched; if the settings do
 * not count (m, b) it falls back to (m, 0), and if that does not count either it is left out.
 * Small cases use tTestDriveData directly, while RunTestDrive walks the history's range and fills
 * a tTestDriveResult for the display functions. The real history is also read from CSV for an
 * independent count. Drawings are numbered from 1, result lists from 0.
 */
#include "engine/BaseWheel.h"
#include "history/uZvh.h"
#include "tools/uDriveChart.h"
#include "tools/uTestDrive.h"
#include "uToolWheels.h"

#include <QDate>
#include <QFile>
#include <QLocale>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

// The path has no extension: .zvh is added for the history under test and .csv for the plain copy
// it is compared with.
const QString kUkLotto = QStringLiteral(WNOVA_SOURCE_DIR "/tests/fixtures/history/uk-lotto");

tNumberMask maskOf(std::initializer_list<int> numbers)
{
    tNumberMask mask;
    for (int n : numbers)
        mask.Add(n);
    return mask;
}

// Builds settings in which only the listed (m, b) pairs count, so that a test can switch off a
// category the defaults would include.
tPrizeSettings counting(std::initializer_list<std::pair<int, int>> categories, int bonus)
{
    tPrizeSettings s;
    s.bonusToUse = bonus;
    for (auto [m, b] : categories)
        s.SetCounts(m, b, true);
    return s;
}

// The full pick-6 wheel over 1..7: each ticket leaves out one number.
struct tSevenTickets : ::testing::Test
{
    tWheel wheel = WheelOver(6, {1, 2, 3, 4, 5, 6, 7});

    // Runs all seven tickets against a single drawing, which has index 0 because the data object
    // is new.
    tMatchCounts check(const tNumberMask& main, const tNumberMask& bonus, const tPrizeSettings& prizes) const
    {
        tTestDriveData data(wheel);
        data.AddDrawing(main, bonus);
        tMatchCounts counts;
        data.Check(0, true, tCategoryTable(prizes), counts);
        return counts;
    }
};

TEST_F(tSevenTickets, ThreePlusBonusCountsThereAndTwoPlusBonusNowhere)
{
    // Leaving out 1, 2 or 3: 2 + bonus; leaving out 4: 3; 5, 6 or 7: 3 + bonus.
    const tMatchCounts counts = check(maskOf({1, 2, 3, 40, 41, 42}), maskOf({4}), PrizeDefaults(6, 1));
    // The three tickets with 2 + bonus vanish from the result, because the defaults count neither
    // (2, 1) nor (2, 0). They do not move up to a better category.
    EXPECT_EQ(counts.At(3, 1), 3);
    EXPECT_EQ(counts.At(3, 0), 1);
    EXPECT_EQ(counts.At(2, 1), 0);
    EXPECT_EQ(counts.At(2, 0), 0);
    EXPECT_EQ(DrawingResult(counts, 6, 1), QStringLiteral("1-3# 3-3#+1B "));
}

TEST_F(tSevenTickets, BonusMatchFallsBackToTheNoBonusCategory)
{
    // Leaving out 1..4: 3 + bonus; leaving out 5: 4; 6 or 7: 4 + bonus.
    const tNumberMask main = maskOf({1, 2, 3, 4, 40, 41});
    const tNumberMask bonus = maskOf({5});
    // The expected counts come from 1 ticket with 4, 2 with 4 + bonus and 4 with 3 + bonus. With
    // only (4, 0) on, 1 + 2 = 3 land there. With only (3, 0) on, the four 3 + bonus tickets land
    // there, but the three with 4 main numbers count nowhere: the fallback drops the bonus, never
    // a main number.
    struct
    {
        tPrizeSettings prizes;
        int at40, at41, at30, at31;
    } cases[] = {
        {counting({{4, 0}}, 1), 3, 0, 0, 0}, // (4,1) off: 4 + bonus counts at (4,0)
        {counting({{4, 1}}, 1), 0, 2, 0, 0}, // (4,0) off: plain 4 counts nowhere
        {counting({{4, 0}, {4, 1}, {3, 1}}, 1), 1, 2, 0, 4},
        {counting({{3, 0}}, 1), 0, 0, 4, 0},
    };
    for (const auto& c : cases) {
        const tMatchCounts counts = check(main, bonus, c.prizes);
        EXPECT_EQ(counts.At(4, 0), c.at40);
        EXPECT_EQ(counts.At(4, 1), c.at41);
        EXPECT_EQ(counts.At(3, 0), c.at30);
        EXPECT_EQ(counts.At(3, 1), c.at31);
    }
}

TEST(TestDriveData, NumbersAbove63CountLikeTheOthers)
{
    // 63 and 64 lie on either side of a 64-bit word's edge. The split is as for 1 to 7: without
    // 60, 63 or 64 a ticket has 2 + bonus, without 70 it has 3, and without 99, 5 or 88 it has 3 +
    // bonus.
    const tWheel wheel = WheelOver(6, {60, 63, 64, 70, 99, 5, 88});
    tTestDriveData data(wheel);
    data.AddDrawing(maskOf({60, 63, 64, 1, 2, 3}), maskOf({70}));
    tMatchCounts counts;
    data.Check(0, true, tCategoryTable(PrizeDefaults(6, 1)), counts);
    EXPECT_EQ(counts.At(3, 1), 3);
    EXPECT_EQ(counts.At(3, 0), 1);
    EXPECT_EQ(counts.At(2, 1), 0);
}

TEST(TestDriveResult, CategoriesInTheirOrder)
{
    tMatchCounts counts;
    counts.Add(4, 0, 1);
    counts.Add(3, 0, 2);
    counts.Add(4, 1, 1);
    counts.Add(5, 2, 3);
    // The order is by bonus level first and by falling match within a level, so 2-3# comes before
    // 1-4#+1B. The third argument limits the levels: with 0 the bonus categories are left out,
    // though they hold counts.
    EXPECT_EQ(DrawingResult(counts, 6, 2), QStringLiteral("1-4# 2-3# 1-4#+1B 3-5#+2B "));
    EXPECT_EQ(DrawingResult(counts, 6, 0), QStringLiteral("1-4# 2-3# "));
    EXPECT_EQ(DrawingResult(tMatchCounts{}, 6, 1), QString());
}

tZvh ukLotto(int bonusInUse)
{
    tZvh zvh;
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one.
    EXPECT_TRUE(zvh.Open(kUkLotto + QStringLiteral(".zvh")));
    zvh.SetRangeStart(1);
    zvh.SetRangeEnd(zvh.DrawingCount());
    zvh.SetBonusInUse(bonusInUse);
    return zvh;
}

struct tCsvDrawing
{
    QDate date;
    std::set<int> main;
    int bonus = 0;
};

// The same history as the .zvh fixture, from its CSV source.
std::vector<tCsvDrawing> ukLottoCsv()
{
    QFile file(kUkLotto + QStringLiteral(".csv"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    std::vector<tCsvDrawing> drawings;
    // The first line holds the column headings.
    file.readLine();
    while (!file.atEnd()) {
        const QStringList fields = QString::fromLatin1(file.readLine()).trimmed().split(QLatin1Char(','));
        // Passes over lines that are not date, main numbers and bonus, such as an empty one at the
        // end.
        if (fields.size() != 3)
            continue;
        tCsvDrawing drawing{QDate::fromString(fields[0], Qt::ISODate), {}, fields[2].toInt()};
        for (const QString& n : fields[1].split(QLatin1Char(' '), Qt::SkipEmptyParts))
            drawing.main.insert(n.toInt());
        drawings.push_back(drawing);
    }
    return drawings;
}

TEST(TestDriveRealHistory, TotalsEqualABruteForceCount)
{
    const std::vector<int> numbers{3, 7, 11, 19, 23, 28, 31, 38, 44, 47};
    const tWheel wheel = WheelOver(6, numbers);
    const tZvh zvh = ukLotto(1);
    // (2, 1) and (4, 1) are left off on purpose, so that the real drawings also exercise the
    // fallback to (2, 0) and (4, 0).
    const tPrizeSettings prizes = counting({{2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {3, 1}, {5, 1}}, 1);
    const tTestDriveResult result = RunTestDrive(wheel, zvh, prizes);

    const std::vector<tCsvDrawing> csv = ukLottoCsv();
    // Both lists must have the same length before they are read side by side by index.
    ASSERT_EQ(int(csv.size()), zvh.DrawingCount());
    ASSERT_EQ(result.results.size(), qsizetype(csv.size()));
    std::map<std::pair<int, int>, int> totals;
    int winners = 0;
    for (std::size_t d = 0; d < csv.size(); ++d) {
        // Drawing d + 1 of the history must be entry d of the CSV; a shift would make the
        // comparisons below meaningless.
        ASSERT_EQ(zvh.Date(int(d) + 1), csv[d].date);
        bool won = false;
        for (int line = 1; line <= wheel.Combinations(); ++line) {
            uint8_t t[25];
            wheel.Ticket(line, t);
            int m = 0, b = 0;
            for (int i = 0; i < 6; ++i) {
                m += int(csv[d].main.count(t[i]));
                b += t[i] == csv[d].bonus;
            }
            // The same fallback as in the code under test, written out here on its own. Without it
            // a 4 + bonus ticket would be missing from the expected (4, 0).
            if (!prizes.Counts(m, b) && prizes.Counts(m, 0))
                b = 0;
            if (prizes.Counts(m, b)) {
                ++totals[std::make_pair(m, b)];
                won = true;
            }
        }
        // Adds one per drawing with a win, however many of its tickets won, to match
        // result.winners.
        winners += won;
        EXPECT_EQ(!result.results[qsizetype(d)].isEmpty(), won) << "drawing " << d + 1;
    }
    // Goes through the categories that do not count as well; the map gives 0 for those, and so
    // must the result.
    for (int m = 0; m <= 6; ++m)
        for (int b = 0; b <= 1; ++b)
            EXPECT_EQ(result.totals.At(m, b), totals[std::make_pair(m, b)]) << m << "," << b;
    // Makes sure the history really contains wins with and without the bonus, so that the
    // comparison is not just of zeros.
    EXPECT_GT(totals[std::make_pair(3, 0)], 0);
    EXPECT_GT(totals[std::make_pair(3, 1)], 0);
    EXPECT_EQ(int(result.winners.size()), winners);
    EXPECT_FALSE(result.cancelled);
}

TEST(TestDriveRealHistory, WithoutBonusNoResultHoldsB)
{
    const tWheel wheel = WheelOver(6, {3, 7, 11, 19, 23, 28, 31, 38, 44, 47});
    const tZvh zvh = ukLotto(0);
    const tTestDriveResult with = RunTestDrive(wheel, ukLotto(1), PrizeDefaults(6, 1));
    const tTestDriveResult without = RunTestDrive(wheel, zvh, PrizeDefaults(6, 1));
    EXPECT_TRUE(with.results.join(QString()).contains(QLatin1Char('B')));
    EXPECT_FALSE(without.results.join(QString()).contains(QLatin1Char('B')));
    // The prize settings still ask for bonus 1; the history's own setting of 0 wins.
    EXPECT_EQ(without.bonusLevels, 0);
    int withTotal = 0, withoutTotal = 0;
    for (int m = 3; m <= 6; ++m) {
        EXPECT_EQ(without.totals.At(m, 1), 0);
        withTotal += with.totals.At(m, 0) + with.totals.At(m, 1);
        withoutTotal += without.totals.At(m, 0);
    }
    // This holds because the defaults count (m, 0) for each m whose (m, 1) they count, so no
    // ticket is lost when the bonus goes.
    EXPECT_EQ(withTotal, withoutTotal); // the same tickets, every bonus hit back at (m, 0)
}

TEST(TestDriveRealHistory, ARangeAndACancelStopTheRun)
{
    const tWheel wheel = WheelOver(6, {3, 7, 11, 19, 23, 28, 31, 38, 44, 47});
    tZvh zvh = ukLotto(1);
    // Must run before the range is narrowed, as it supplies the expected results for the full
    // history.
    const tTestDriveResult whole = RunTestDrive(wheel, zvh, PrizeDefaults(6, 1));
    zvh.SetRangeStart(101);
    zvh.SetRangeEnd(300);
    std::vector<int> steps;
    // The callback receives the drawing number, not the offset in the range, and returns true to
    // cancel.
    const tTestDriveResult cancelled = RunTestDrive(wheel, zvh, PrizeDefaults(6, 1), [&](int d) {
        steps.push_back(d);
        return d == 150;
    });
    EXPECT_TRUE(cancelled.cancelled);
    EXPECT_EQ(cancelled.first, 101);
    ASSERT_EQ(cancelled.results.size(), 200);
    EXPECT_EQ(steps.front(), 101);
    EXPECT_EQ(steps.back(), 150);
    // The callback comes before its drawing is evaluated, so cancelling at 150 leaves results for
    // 101 to 149, which are 49 entries. The list keeps its full length of 200 with empty texts
    // after them, and entry i belongs to drawing 101 + i, found at 100 + i in the whole run.
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(cancelled.results[i], i < 49 ? whole.results[100 + i] : QString()) << i;
}

TEST(TestDriveRealHistory, WithoutBonusTheTotalsListOnlyNoBonusRows)
{
    const tWheel wheel = WheelOver(6, {3, 7, 11, 19, 23, 28, 31, 38, 44, 47});
    const tPrizeSettings prizes = PrizeDefaults(6, 1);
    const tTestDriveResult with = RunTestDrive(wheel, ukLotto(1), prizes);
    const std::vector<tTotalsRow> rows = TotalsRows(with, prizes, with.bonusLevels);
    // Four rows without bonus, 6 down to 3, and then three with it, 5 down to 3. That puts match 3
    // at index 3 and 5 + 1b at index 4.
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[0].match, QStringLiteral("6"));
    EXPECT_EQ(rows[4].match, QStringLiteral("5 + 1b"));
    EXPECT_EQ(rows[3].times, QLocale().toString(with.totals.At(3, 0)));
    const tTestDriveResult without = RunTestDrive(wheel, ukLotto(0), prizes);
    const std::vector<tTotalsRow> plain = TotalsRows(without, prizes, without.bonusLevels);
    ASSERT_EQ(plain.size(), 4u);
    for (const tTotalsRow& row : plain)
        EXPECT_FALSE(row.match.contains(QLatin1Char('b')));
}

TEST(TestDriveRows, WinnersOnlyWithoutWinnersIsOneEmptyRow)
{
    tTestDriveResult result;
    result.results = {QString(), QStringLiteral("1-3# "), QString()};
    result.winners = {1};
    EXPECT_EQ(DriveRows(result, true), std::vector<int>{1});
    EXPECT_EQ(DriveRows(result, false), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(ResultCell(result, 0), QStringLiteral("---"));
    EXPECT_EQ(ResultCell(result, 1), QStringLiteral("1-3# "));
    result.winners.clear();
    // -1 stands for the one blank row, so the list of rows is not empty even when nothing was won,
    // and ResultCell must accept it.
    EXPECT_EQ(DriveRows(result, true), std::vector<int>{-1});
    EXPECT_EQ(ResultCell(result, -1), QStringLiteral("---"));
}

TEST(TestDriveFind, FindsEveryMatchTextAndWrapsToTheStart)
{
    // Rows count from 1, so cells[0] is row 1, and 0 means not found. The third argument is the
    // row to search after, the fourth the row where the search began and where it stops.
    const QStringList cells{"1-4# ", "1-5#+1B ", "---", "2-5# ", "1-15# "};
    const QString five = FindMatchText(5);
    // The leading dash keeps 15 out: 1-15# contains 5# but not -5#.
    EXPECT_EQ(five, QStringLiteral("-5#"));
    EXPECT_EQ(FindNextRow(cells, five, 1, 1), 2);
    EXPECT_EQ(FindNextRow(cells, five, 2, 1), 4);
    EXPECT_EQ(FindNextRow(cells, five, 4, 1), 0); // wraps to row 1, the start
    EXPECT_EQ(FindNextRow(cells, five, 3, 3), 4);
    EXPECT_EQ(FindNextRow(cells, five, 4, 3), 2); // past the last row to rows 1, 2
    EXPECT_EQ(FindNextRow(cells, FindMatchText(6), 1, 1), 0);
    EXPECT_EQ(NotFoundText(FindMatchText(6)), QStringLiteral("-6# not found."));
}

TEST(TestDriveProgress, RemainingTimeFromTheRateSoFar)
{
    // The remaining time is the time so far divided by the drawings done, times those left: 20999
    // / 250 * 750 = 62997 ms. Seconds are cut, not rounded, which gives 0:01:02.
    struct
    {
        int size, processed;
        qint64 ms;
        const char* elapsed;
        const char* remaining;
    } cases[] = {
        {1000, 500, 20000, "Elapsed time: 0:00:20", "Estimated Remaining: 0:00:20"},
        {1000, 250, 20999, "Elapsed time: 0:00:20", "Estimated Remaining: 0:01:02"},
        {2, 1, 3661000, "Elapsed time: 1:01:01", "Estimated Remaining: 1:01:01"},
    };
    for (const auto& c : cases) {
        const tDriveTimes times = DriveTimes(c.size, c.processed, c.ms);
        EXPECT_EQ(times.elapsed, QLatin1String(c.elapsed));
        EXPECT_EQ(times.remaining, QLatin1String(c.remaining));
    }
    // With nothing processed there is no rate to work from, so the text stays empty.
    EXPECT_TRUE(DriveTimes(1000, 0, 500).remaining.isEmpty());
}

} // namespace

namespace {

TEST(TestDriveChart, BucketsAddUpToTheTotalsOfEachCategory)
{
    const tWheel wheel = WheelOver(6, {3, 7, 11, 19, 23, 28, 31, 38, 44, 47});
    const tZvh zvh = ukLotto(1);
    const tTestDriveResult result = RunTestDrive(wheel, zvh, PrizeDefaults(6, 1));
    // 37 is the largest number of bars; a longer range is spread over that many buckets.
    const tDriveChart chart = DriveChart(result, 37, [&zvh](int drawing) { return zvh.DateText(drawing); });
    ASSERT_EQ(chart.buckets.size(), 37u);
    EXPECT_EQ(chart.buckets.front().firstDrawing, 1);
    EXPECT_EQ(chart.buckets.back().lastDrawing, zvh.DrawingCount());
    ASSERT_FALSE(chart.series.empty());
    double peak = 0;
    for (std::size_t s = 0; s < chart.series.size(); ++s) {
        const tChartSeries& series = chart.series[s];
        double sum = 0;
        // A bucket holds the average per drawing, so it is multiplied by its number of drawings to
        // get back the count. perDrawing has the same order as chart.series.
        for (const tChartBucket& bucket : chart.buckets)
            sum += bucket.perDrawing[s] * (bucket.lastDrawing - bucket.firstDrawing + 1);
        EXPECT_NEAR(sum, result.totals.At(series.m, series.b), 1e-6) << series.label.toStdString();
        EXPECT_GT(series.total, 0);
    }
    for (const tChartBucket& bucket : chart.buckets)
        peak = std::max(peak, bucket.Stacked());
    EXPECT_GE(chart.yMax, peak);
    // 2.5 is the widest gap between neighbouring round tops, from 2 to 5, so the axis may not be
    // higher than rounding up requires.
    EXPECT_LT(chart.yMax, peak * 2.5);
    // The most frequent category at the bottom, the best prize hit on top.
    EXPECT_EQ(chart.series.front().label, QStringLiteral("Match 3"));
    // Colours go by prize rank and not by position: 0 is the best category hit, which is the last
    // series.
    EXPECT_EQ(chart.series.front().colour, CategoryColour(int(chart.series.size()) - 1));
    EXPECT_EQ(chart.series.back().colour, CategoryColour(0));
    EXPECT_EQ(chart.xTicks.front().text, zvh.DateText(1));
    ASSERT_EQ(chart.xTicks.size(), 5u);
}

TEST(TestDriveChart, ShortRangesGetOneBarPerDrawingAndNoWinsNoSeries)
{
    const tWheel wheel = WheelOver(6, {3, 7, 11, 19, 23, 28, 31, 38, 44, 47});
    tZvh zvh = ukLotto(0);
    zvh.SetRangeStart(11);
    zvh.SetRangeEnd(20);
    const tTestDriveResult result = RunTestDrive(wheel, zvh, counting({{1, 0}, {2, 0}, {3, 0}}, 0));
    // Up to 300 bars are allowed but there are only ten drawings, so each gets its own. The date
    // function may be left empty.
    const tDriveChart chart = DriveChart(result, 300, {});
    ASSERT_EQ(chart.buckets.size(), 10u);
    for (std::size_t k = 0; k < 10; ++k)
        EXPECT_EQ(chart.buckets[k].firstDrawing, 11 + int(k));

    // Six numbers make a single ticket, and only all six matched would count, so the ten drawings
    // give no series at all.
    tPrizeSettings nothing;
    nothing.SetCounts(6, 0, true);
    const tTestDriveResult none = RunTestDrive(WheelOver(6, {1, 2, 3, 4, 5, 6}), zvh, nothing);
    EXPECT_TRUE(DriveChart(none, 300, {}).Empty());
}

TEST(TestDriveChart, AxisTopsAreRound)
{
    // Values go up to the next 1, 2 or 5 times a power of ten, and a value already there stays. 0
    // gives 1, so that the axis always has a height.
    const std::pair<double, double> cases[] = {{0, 1},  {0.3, 0.5}, {1, 1},    {1.2, 2},
                                               {7, 10}, {23, 50},   {180, 200}};
    for (auto [value, top] : cases)
        EXPECT_DOUBLE_EQ(RoundAxisTop(value), top) << value;
}

TEST(TestDriveTexts, PrintedTotalsLineAndTheMenuCaption)
{
    tTestDriveResult result;
    result.top = 6;
    result.bonusLevels = 1;
    result.totals.Add(4, 1, 3);
    result.totals.Add(4, 0, 5);
    result.totals.Add(3, 0, 12);
    result.totals.Add(2, 0, 40); // does not count
    // Here the match goes first and the bonus category comes before the plain one, unlike in
    // DrawingResult. The 40 tickets with 2 are left out because the settings do not count them.
    EXPECT_EQ(PrintedTotalsLine(result, PrizeDefaults(6, 1)), QStringLiteral("3-4+b 5-4# 12-3#"));
    EXPECT_EQ(PrintedTotalsLine(tTestDriveResult{}, PrizeDefaults(6, 1)), QStringLiteral("No matches"));

    result.first = 40;
    result.results = {QStringLiteral("1-3# "), QString()};
    const std::vector<int> rows{0, 1};
    // The last argument is an index into rows, with -1 for the headings. Index 0 leads to result
    // 0, which is draw 40 because the range starts there.
    EXPECT_EQ(ShowWinnersCaption(result, rows, -1),
              QStringLiteral("Nothing to show for the column headings row"));
    EXPECT_EQ(ShowWinnersCaption(result, rows, 1), QStringLiteral("No winners to show for this draw"));
    EXPECT_EQ(ShowWinnersCaption(result, rows, 0), QStringLiteral("Click to show Winners for draw 40"));
}

TEST(TestDriveTexts, RangeAndDrawingHints)
{
    tZvh zvh = ukLotto(1);
    zvh.SetRangeStart(5);
    zvh.SetRangeEnd(9);
    EXPECT_EQ(RangeHint(zvh),
              QStringLiteral("Range is 5 drawings, draw #5 to #9 (%1 to %2) - Bonus numbers are "
                             "INCLUDED.  Click to change.")
                  .arg(zvh.DateText(5), zvh.DateText(9)));
    zvh.SetBonusInUse(0);
    EXPECT_TRUE(RangeHint(zvh).contains(QStringLiteral(" - Bonus numbers are EXCLUDED.")));

    const std::vector<tCsvDrawing> csv = ukLottoCsv();
    // Entry 6 is drawing 7. The set is sorted, so mine is its smallest number; 99 is not among the
    // drawn numbers and must not cause bold type.
    const tCsvDrawing& drawing = csv[6];
    const int mine = *drawing.main.begin();
    const QString hint = DrawingHint(zvh, 7, {mine, 99});
    const QString head = QStringLiteral("<font size=\"11\">7 %1 ").arg(zvh.DateText(7));
    const QString tail = QStringLiteral("  </font>\rClick drawing numbers to see the wincheck details.");
    // Both ends have to be right before they are cut off by length; what remains is the main
    // numbers, two blanks and the bonus.
    ASSERT_TRUE(hint.startsWith(head)) << hint.toStdString();
    ASSERT_TRUE(hint.endsWith(tail)) << hint.toStdString();
    const QStringList parts =
        hint.mid(head.size(), hint.size() - head.size() - tail.size()).split(QStringLiteral("  "));
    ASSERT_EQ(parts.size(), 2);
    EXPECT_EQ(parts[1], QStringLiteral("%1").arg(drawing.bonus, 2, 10, QLatin1Char('0')));
    std::set<int> main;
    for (QString n : parts[0].split(QLatin1Char('-'))) {
        if (n.startsWith(QStringLiteral("<b>"))) {
            EXPECT_EQ(n, QStringLiteral("<b>%1</b>").arg(mine, 2, 10, QLatin1Char('0')));
            // Takes the two digits after the three characters of <b>, so that bold and plain
            // numbers are compared alike.
            n = n.mid(3, 2);
        }
        EXPECT_EQ(n.size(), 2);
        main.insert(n.toInt());
    }
    EXPECT_EQ(main, drawing.main);
    // Just one bold number in the whole hint: the player's own, and not the bonus.
    EXPECT_EQ(hint.count(QStringLiteral("<b>")), 1);
}

} // namespace
