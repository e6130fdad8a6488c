/*
 * Checks how a player's numbers would have matched past drawings, once against a separate count of
 * CSV files and once against small histories built in memory. A tNumberTest takes a wheel key, the
 * number of power numbers and the player's list; Count() then goes through the selected range of a
 * history, and matches, texts and chart values are read afterwards. The range belongs to the
 * history, so Count() has to run again after it changes.
 */
#include "engine/uCombi.h"
#include "history/uPackedDate.h"
#include "history/uZvh.h"
#include "picks/uNumberTest.h"
#include "picks/uPickWheel.h"
#include "uZvhWriter.h"

#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

namespace {

// Pick 6: 10 numbers in 12 games, win 4 if 5 right.
const quint32 kKey = PackKey(6, 0, 12, 10, 5, 4);

// The main numbers of each drawing, read from the CSV the history was made from.
std::vector<std::vector<int>> csvDrawings(const QString& name)
{
    QFile file(QStringLiteral(WNOVA_SOURCE_DIR "/tests/fixtures/history/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    std::vector<std::vector<int>> drawings;
    file.readLine(); // column titles
    while (!file.atEnd()) {
        const QStringList columns = QString::fromUtf8(file.readLine()).trimmed().split(u',');
        std::vector<int> main;
        // A line without a second column gives an empty drawing and is not skipped, so the
        // positions in the list stay in step with the lines of the file.
        for (const QString& n : columns.value(1).split(u' ', Qt::SkipEmptyParts))
            main.push_back(n.toInt());
        drawings.push_back(main);
    }
    return drawings;
}

// Encodes the description and opens the resulting data directly, under a made-up file name.
tZvh historyOf(const tZvhDescription& description)
{
    tZvh zvh;
    EXPECT_TRUE(zvh.OpenData(EncodeZvh(description, false), QStringLiteral("t.zvh")));
    return zvh;
}

} // namespace

TEST(NumberTest, RealHistoriesAgreeWithACountOfTheirCsv)
{
    struct Case
    {
        const char* history;
        const char* csv;
        int drawn;
        std::vector<int> mine;
        int from, to; // 0: the whole history
        int chartLow, chartHigh;
    };
    const Case cases[] = {
        {"uk-lotto.zvh", "uk-lotto.csv", 6, {3, 7, 12, 19, 23, 30, 38, 41, 44, 49}, 0, 0, 1, 59},
        {"uk-lotto.zvh", "uk-lotto.csv", 6, {3, 7, 12, 19, 23, 30, 38, 41, 44, 49}, 2500, 2900, 1, 59},
        {"hu-keno.aqd",
         "hu-keno.csv",
         20,
         {1, 5, 9, 13, 17, 21, 25, 29, 33, 37, 41, 45, 49, 53, 57},
         0,
         0,
         1,
         80},
        // Numbers from 0, and a digit may come twice in one drawing.
        {"ny-numbers-evening.zvh", "ny-numbers-evening.csv", 3, {0, 5, 9}, 0, 0, 0, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.history);
        tZvh zvh;
        ASSERT_TRUE(zvh.Open(QStringLiteral(WNOVA_SOURCE_DIR "/tests/fixtures/history/") + c.history));
        const std::vector<std::vector<int>> csv = csvDrawings(QLatin1String(c.csv));
        // Drawing i is paired with csv[i - 1] by position alone, so both sources must hold the
        // same number of drawings before anything is compared.
        ASSERT_EQ(int(csv.size()), zvh.DrawingCount());
        const int from = c.from > 0 ? c.from : 1;
        const int to = c.to > 0 ? c.to : zvh.DrawingCount();
        zvh.SetRangeStart(from);
        zvh.SetRangeEnd(to);
        // The same key serves for lists of 3, 10 and 15 numbers, since the matches are counted
        // from the list and not from the wheel.
        tNumberTest test(kKey, 0, NumbersList(c.mine));
        test.Count(&zvh);

        std::array<int, tNumberTest::kMaxMatches> expected{};
        std::array<int, 100> hits{};
        for (int i = from; i <= to; ++i) {
            int matched = 0;
            for (int v : csv[i - 1]) {
                ++hits[v];
                // Each drawn value is looked up on its own, so a repeated digit counts each time:
                // a drawing of 5, 5 and 1 against 0, 5 and 9 gives 2 matches and adds 2 to
                // hits[5].
                matched += int(std::count(c.mine.begin(), c.mine.end(), v));
            }
            ++expected[matched];
        }
        ASSERT_TRUE(test.HasResults());
        EXPECT_EQ(test.Drawn(), c.drawn);
        EXPECT_EQ(test.Drawings(), to - from + 1);
        for (int m = 0; m < tNumberTest::kMaxMatches; ++m)
            EXPECT_EQ(test.Matches(m), expected[m]) << "m " << m;
        // Each drawing falls into exactly one class from 0 matches to all numbers drawn, so the
        // classes add up to the number of drawings.
        EXPECT_EQ(std::accumulate(expected.begin(), expected.begin() + c.drawn + 1, 0), test.Drawings());
        EXPECT_EQ(test.ChartLow(), c.chartLow);
        EXPECT_EQ(test.ChartHigh(), c.chartHigh);
        for (int v = c.chartLow; v <= c.chartHigh; ++v)
            EXPECT_EQ(test.Hits(v), hits[v]) << v;
    }
}

TEST(NumberTest, TableTextsAndHints)
{
    tZvhDescription d;
    d.lotteryName = QStringLiteral("Test Six");
    d.ranges = {{0, 49, 0}};
    // Drawings holding 2, 0, 6 and 2 of the player's numbers.
    const std::vector<std::vector<int>> drawn{
        {1, 2, 30, 31, 32, 33}, {20, 21, 22, 23, 24, 25}, {1, 2, 3, 4, 5, 6}, {5, 6, 40, 41, 42, 43}};
    // The drawings are a week apart, on 1, 8, 15 and 22 January.
    for (std::size_t i = 0; i < drawn.size(); ++i)
        d.drawings.push_back({PackDate(QDate(2020, 1, 1 + int(i) * 7)), drawn[i], {}, 0});
    tZvh zvh = historyOf(d);
    tNumberTest test(kKey, 0, NumbersList({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    test.Count(&zvh);

    ASSERT_EQ(test.Drawings(), 4);
    // A row holds the label, the count and its share of the drawings: 1 of 4 is 25.00%. No match
    // at all is labelled "None" instead of 0.
    EXPECT_EQ(test.Row(0), QStringList({"None", "1", "25.00%"}));
    EXPECT_EQ(test.Row(2), QStringList({"2", "2", "50.00%"}));
    EXPECT_EQ(test.Row(6), QStringList({"6", "1", "25.00%"}));
    EXPECT_EQ(test.Row(1), QStringList({"1", "0", "0.00%"}));
    EXPECT_EQ(test.PrintPercent(2), "50.0%");
    EXPECT_EQ(test.Description(),
              "This shows how many times your 10 numbers matched between none and all 6 of the "
              "numbers in each of the past 4 drawings of the Test Six Lotto Game.");
    // Row -1 stands for the column titles, so this hint explains the column and not a result.
    EXPECT_EQ(test.Hint(-1, 1), "This column shows how many TIMES each match occurred.");
    EXPECT_EQ(test.Hint(2, 0),
              "This row shows how many times 2 of your numbers came together in a single drawing.");
    EXPECT_EQ(test.Hint(2, 1), "2 drawings contained 2 of your 10 numbers");
    EXPECT_EQ(test.Hint(6, 2), "6 of your 10 numbers were together in 25.00% of the 4 drawings");
    EXPECT_EQ(test.TitleLine(), PickName(kKey, 0) + " " + FullCodeOfKey(kKey, 0));
    EXPECT_EQ(test.GuaranteeLine(), "Wheel 10 Numbers in 12 Games to Win 4 with 5 Right");
    EXPECT_EQ(test.YourNumbersCaption(), "Your 10 numbers:");
    // Four numbers go on each line, and the dash stays at the end of a line that is continued.
    EXPECT_EQ(test.NumbersText(4), "01-02-03-04-\n05-06-07-08-\n09-10");
    EXPECT_EQ(test.TableFontSize(), 11);
    EXPECT_EQ(test.Hits(1), 2);
    EXPECT_EQ(test.Hits(20), 1);
    EXPECT_EQ(test.ChartHigh(), 49);
    // Four drawings of 6 numbers make 24 hits, spread over the 49 numbers of the chart.
    EXPECT_DOUBLE_EQ(test.AverageHits(), 24.0 / 49);

    // Only the fourth drawing is left, which holds 5 and 6 of the player's numbers and so gives
    // one drawing with 2 matches.
    zvh.SetRangeStart(4);
    test.Count(&zvh);
    EXPECT_EQ(test.Drawings(), 1);
    EXPECT_EQ(test.Matches(2), 1);
}

TEST(NumberTest, PowerNumberCountsLikeTheOthers)
{
    tZvhDescription d;
    d.lotteryName = QStringLiteral("Test Six");
    d.ranges = {{0, 49, 0}};
    d.drawings.push_back({PackDate(QDate(2020, 1, 1)), {9, 10, 11, 12, 13, 14}, {}, 0});
    tZvh zvh = historyOf(d);
    // Pick 5 + 1 power number: 9 numbers of which 09 is the power number.
    const quint32 key = PackKey(6, 1, 7, 9, 4, 3);
    // The power number comes first in the list. The drawing contains 9 and 10 of these numbers, so
    // one drawing with 2 matches shows that 9 is counted like the rest.
    tNumberTest test(key, 1, NumbersList({9, 1, 2, 3, 4, 5, 6, 7, 10}));
    test.Count(&zvh);
    EXPECT_EQ(test.Numbers(), 9);
    EXPECT_EQ(test.YourNumbersCaption(), "Your 9 numbers:");
    EXPECT_EQ(test.Matches(2), 1);
    EXPECT_TRUE(test.IsChosenPower(9));
    EXPECT_FALSE(test.IsChosenPower(10));
    // IsPower() takes a place in the list, counted from 0, while IsChosenPower() above takes the
    // number itself.
    EXPECT_TRUE(test.IsPower(0));
    EXPECT_FALSE(test.IsPower(1));
    // The list order is kept, with 09 ahead of 01, and only the last token goes without a dash.
    EXPECT_EQ(test.PrintNumberTokens().first(), "09-");
    EXPECT_EQ(test.PrintNumberTokens().last(), "10");
}

TEST(NumberTest, WithoutHistoryThereAreNoResults)
{
    tNumberTest test(kKey, 0, NumbersList({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    tZvh closed;
    // A null pointer and a history that was not opened must give the same answer. The casts give
    // both elements one type, which the braced list needs.
    for (const tZvh* zvh : {static_cast<const tZvh*>(nullptr), static_cast<const tZvh*>(&closed)}) {
        test.Count(zvh);
        EXPECT_FALSE(test.HasResults());
        EXPECT_EQ(test.HistoryText(), "No Lotto Selected");
        EXPECT_EQ(test.Drawings(), 0);
    }
}

TEST(NumberTest, NumbersAreGroupedByThousands)
{
    // The second argument is the number of decimals, so 1234.567 is rounded to 1,234.57.
    EXPECT_EQ(GroupedNumber(3178, 0), "3,178");
    EXPECT_EQ(GroupedNumber(1234.567, 2), "1,234.57");
}
