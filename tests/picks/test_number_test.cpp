#include "engine/uCombi.h"
#include "history/uPackedDate.h"
#include "history/uZvh.h"
#include "picks/uNumberTest.h"
#include "uZvhWriter.h"

#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

#include <numeric>

namespace {

// Pick 6: 10 numbers in 12 games, win 4 if 5 right.
const quint32 kKey = PackKey(6, 0, 12, 10, 5, 4);

tNumbersList listOf(const std::vector<int>& numbers)
{
    tNumbersList list{};
    list[0] = quint8(numbers.size());
    for (std::size_t i = 0; i < numbers.size(); ++i)
        list[i + 1] = quint8(numbers[i]);
    return list;
}

// The main numbers of each drawing, read from the CSV the history was made from.
std::vector<QSet<int>> csvDrawings(const char* name)
{
    QFile file(QStringLiteral(WNOVA_SOURCE_DIR "/tests/fixtures/history/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    std::vector<QSet<int>> drawings;
    file.readLine(); // column titles
    while (!file.atEnd()) {
        const QStringList columns = QString::fromUtf8(file.readLine()).trimmed().split(u',');
        QSet<int> main;
        for (const QString& n : columns.value(1).split(u' ', Qt::SkipEmptyParts))
            main.insert(n.toInt());
        drawings.push_back(main);
    }
    return drawings;
}

tZvh historyOf(const tZvhDescription& description)
{
    tZvh zvh;
    EXPECT_TRUE(zvh.OpenData(EncodeZvh(description, false), QStringLiteral("t.zvh")));
    return zvh;
}

} // namespace

TEST(NumberTest, RealHistoryAgreesWithACountOfItsCsv)
{
    tZvh zvh;
    ASSERT_TRUE(zvh.Open(QStringLiteral(WNOVA_SOURCE_DIR "/tests/fixtures/history/uk-lotto.zvh")));
    const std::vector<QSet<int>> csv = csvDrawings("uk-lotto.csv");
    ASSERT_EQ(int(csv.size()), zvh.DrawingCount());
    const std::vector<int> mine{3, 7, 12, 19, 23, 30, 38, 41, 44, 49};
    const QSet<int> mineSet(mine.begin(), mine.end());

    for (const auto& [start, end] : {std::pair{1, zvh.DrawingCount()}, std::pair{2500, 2900}}) {
        zvh.SetRangeStart(start);
        zvh.SetRangeEnd(end);
        tNumberTest test(kKey, 0, listOf(mine));
        test.Count(&zvh);
        std::array<int, 7> expected{};
        std::array<int, 100> hits{};
        for (int i = start; i <= end; ++i) {
            ++expected[(csv[i - 1] & mineSet).size()];
            for (int v : csv[i - 1])
                ++hits[v];
        }
        ASSERT_TRUE(test.HasResults());
        EXPECT_EQ(test.Drawn(), 6);
        EXPECT_EQ(test.Drawings(), end - start + 1);
        for (int m = 0; m <= 6; ++m)
            EXPECT_EQ(test.Matches(m), expected[m]) << "m " << m << " from " << start;
        EXPECT_EQ(test.Matches(7), 0);
        EXPECT_EQ(std::accumulate(expected.begin(), expected.end(), 0), test.Drawings());
        for (int v = 1; v <= 59; ++v)
            EXPECT_EQ(test.Hits(v), hits[v]) << v;
        EXPECT_EQ(test.ChartHigh(), 59);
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
    for (std::size_t i = 0; i < drawn.size(); ++i)
        d.drawings.push_back({PackDate(QDate(2020, 1, 1 + int(i) * 7)), drawn[i], {}, 0});
    tZvh zvh = historyOf(d);
    tNumberTest test(kKey, 0, listOf({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    test.Count(&zvh);

    ASSERT_EQ(test.Drawings(), 4);
    EXPECT_EQ(test.Row(0), QStringList({"None", "1", "25.00%"}));
    EXPECT_EQ(test.Row(2), QStringList({"2", "2", "50.00%"}));
    EXPECT_EQ(test.Row(6), QStringList({"6", "1", "25.00%"}));
    EXPECT_EQ(test.Row(1), QStringList({"1", "0", "0.00%"}));
    EXPECT_EQ(test.PrintPercent(2), "50.0%");
    EXPECT_EQ(test.Description(),
              "This shows how many times your 10 numbers matched between none and all 6 of the "
              "numbers in each of the past 4 drawings of the Test Six Lotto Game.");
    EXPECT_EQ(test.Hint(-1, 1), "This column shows how many TIMES each match occurred.");
    EXPECT_EQ(test.Hint(2, 0),
              "This row shows how many times 2 of your numbers came together in a single drawing.");
    EXPECT_EQ(test.Hint(2, 1), "2 drawings contained 2 of your 10 numbers");
    EXPECT_EQ(test.Hint(6, 2), "6 of your 10 numbers were together in 25.00% of the 4 drawings");
    EXPECT_EQ(test.TitleLine(), PickName(kKey, 0) + " " + FullCodeOfKey(kKey, 0));
    EXPECT_EQ(test.GuaranteeLine(), "Wheel 10 Numbers in 12 Games to Win 4 with 5 Right");
    EXPECT_EQ(test.YourNumbersCaption(), "Your 10 numbers:");
    EXPECT_EQ(test.NumbersText(4), "01-02-03-04-\n05-06-07-08-\n09-10");
    EXPECT_EQ(test.TableFontSize(), 11);
    EXPECT_EQ(test.Hits(1), 2);
    EXPECT_EQ(test.Hits(20), 1);
    EXPECT_EQ(test.ChartHigh(), 49);
    EXPECT_DOUBLE_EQ(test.AverageHits(), 24.0 / 49);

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
    tNumberTest test(key, 1, listOf({9, 1, 2, 3, 4, 5, 6, 7, 10}));
    test.Count(&zvh);
    EXPECT_EQ(test.Numbers(), 9);
    EXPECT_EQ(test.YourNumbersCaption(), "Your 9 numbers:");
    EXPECT_EQ(test.Matches(2), 1);
    EXPECT_TRUE(test.IsChosenPower(9));
    EXPECT_FALSE(test.IsChosenPower(10));
    EXPECT_EQ(test.PrintNumberTokens().first(), "<B>09-</B>");
    EXPECT_EQ(test.PrintNumberTokens().last(), "10");
}

TEST(NumberTest, WithoutHistoryThereAreNoResults)
{
    tNumberTest test(kKey, 0, listOf({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    tZvh closed;
    for (const tZvh* zvh : {static_cast<const tZvh*>(nullptr), static_cast<const tZvh*>(&closed)}) {
        test.Count(zvh);
        EXPECT_FALSE(test.HasResults());
        EXPECT_EQ(test.HistoryText(), "No Lotto Selected");
        EXPECT_EQ(test.Drawings(), 0);
    }
}

TEST(NumberTest, NumbersAreGroupedByThousands)
{
    EXPECT_EQ(GroupedNumber(3178, 0), "3,178");
    EXPECT_EQ(GroupedNumber(1234.567, 2), "1,234.57");
}
