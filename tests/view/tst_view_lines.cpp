#include "storage/uSavedWheel.h"
#include "uViewWheels.h"
#include "view/uViewLines.h"

#include <QDateTime>

#include <gtest/gtest.h>

void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

std::vector<int> rowOrder(const tViewLines& lines)
{
    std::vector<int> order;
    for (int r = 0; r < lines.Rows(); ++r)
        order.push_back(lines.LineAt(r) + 1);
    return order;
}

std::vector<int> OneTo(int n)
{
    std::vector<int> numbers;
    for (int i = 1; i <= n; ++i)
        numbers.push_back(i);
    return numbers;
}

// Pick 3 over 1..13 (unknown top); lines 1-2-13, 1-5-6, 2-3-4, 3-4-5, 7-8-9
// with sums 16, 12, 9, 12, 24.
tWheel sumsWheel()
{
    return ViewWheel(3, 2, 3, {{3, 4, 5}, {1, 2, 13}, {7, 8, 9}, {2, 3, 4}, {1, 5, 6}}, OneTo(13));
}

} // namespace

TEST(ViewLines, LowHighHalfFollowsTheTopNumber)
{
    struct
    {
        int top;
        int half;
        std::vector<int> lows; // per line of sumsWheel
    } const cases[] = {
        {0, 7, {2, 3, 3, 3, 1}},   // unknown: the player's highest, 13: 7 low, 8 high
        {49, 25, {3, 3, 3, 3, 3}}, // a 6/49 lottery: all of 1..13 are low
        {14, 7, {2, 3, 3, 3, 1}},
    };
    for (const auto& c : cases) {
        tWheel wheel = sumsWheel();
        wheel.SetLotteryTopNumber(uint32_t(c.top));
        const tViewLines lines(wheel);
        EXPECT_EQ(lines.Half(), c.half) << c.top;
        std::vector<int> lows;
        for (const tRawData& raw : lines.Raw())
            lows.push_back(raw.low);
        EXPECT_EQ(lows, c.lows) << c.top;
    }
    const tWheel wheel = sumsWheel();
    const tViewLines lines(wheel);
    EXPECT_EQ(lines.CellText(4, kColLowHigh, false), QStringLiteral("1/2")); // 7-8-9: 7 low
    EXPECT_EQ(
        lines.HeaderHint(kColLowHigh),
        QStringLiteral("This shows the count of Low (01-07) and High (08-13) numbers in the drawing.Here "
                       "is the distribution:\n 0-Low / 3-High - 0\n 1-Low / 2-High - 1\n 2-Low / 1-High - "
                       "1\n 3-Low / 0-High - 3\n"));
}

TEST(ViewLines, StatisticsAndCells)
{
    const tWheel wheel = sumsWheel();
    const tViewLines lines(wheel);
    const std::vector<int> sums{16, 12, 9, 12, 24};
    const std::vector<int> odds{2, 2, 1, 2, 2};
    for (std::size_t i = 0; i < sums.size(); ++i) {
        EXPECT_EQ(lines.Raw()[i].sum, sums[i]) << i;
        EXPECT_EQ(lines.Raw()[i].odd, odds[i]) << i;
    }
    EXPECT_EQ(lines.CellText(1, kColLine, false), QStringLiteral("2"));
    EXPECT_EQ(lines.CellText(1, kColCombination, false), QStringLiteral("01-05-06"));
    EXPECT_EQ(lines.CellText(1, kColSum, false), QStringLiteral("(12)"));
    EXPECT_EQ(lines.CellText(2, kColOddEven, false), QStringLiteral("1/2"));
    EXPECT_EQ(lines.HeaderHint(kColOddEven),
              QStringLiteral("This shows the count of odd and even numbers in the drawing.Here is the "
                             "distribution:\n 0-Odd / 3-Even - 0\n 1-Odd / 2-Even - 1\n 2-Odd / 1-Even - 4\n "
                             "3-Odd / 0-Even - 0\n"));
    EXPECT_EQ(lines.PrintCells(0, true, true, true), (QStringList{"1", "01-02-13", "16", "2/1", "2/1"}));
    EXPECT_EQ(lines.PrintCells(0, false, false, false), (QStringList{"1", "01-02-13"}));
    EXPECT_EQ(lines.PrintCells(0, false, true, false), (QStringList{"1", "01-02-13", "2/1"}));
}

TEST(ViewLines, HeaderClicksSortAndColourTheHeader)
{
    const tWheel wheel = sumsWheel();
    tViewLines lines(wheel);
    const tHeaderColours plain;
    const tHeaderColours ascending{kClYellow, kHeaderFinish};
    const tHeaderColours descending{kHeaderStart, kClYellow};
    struct
    {
        int click; // -1: as opened
        std::vector<int> order;
        int colouredColumn;
        tHeaderColours colours;
    } const steps[] = {
        {-1, {1, 2, 3, 4, 5}, kColLine, ascending},
        {kColLine, {5, 4, 3, 2, 1}, kColLine, descending},
        {kColCombination, {1, 2, 3, 4, 5}, kColLine, ascending}, // both mean line order
        {kColSum, {3, 2, 4, 1, 5}, kColSum, ascending},          // equal sums 12: line 2 before 4
        {kColSum, {5, 1, 4, 2, 3}, kColSum, descending},         // and now line 4 before 2
        {kColOddEven, {3, 1, 2, 4, 5}, kColOddEven, ascending},
        {kColLine, {1, 2, 3, 4, 5}, kColLine, ascending},
    };
    for (const auto& step : steps) {
        if (step.click >= 0)
            lines.SortBy(step.click);
        EXPECT_EQ(rowOrder(lines), step.order) << "after a click on " << step.click;
        for (int c = 0; c < kViewColumns; ++c)
            EXPECT_EQ(lines.HeaderColours(c), c == step.colouredColumn ? step.colours : plain)
                << "column " << c << " after a click on " << step.click;
    }
}

TEST(ViewLines, PowerNumberIsMarkedInEveryRow)
{
    // Power number 40, then pick 3 of 1..5: ten tickets of four numbers.
    tWheel wheel;
    ASSERT_TRUE(wheel.MakeFull(3, 5));
    wheel.SetPowerCount(1);
    tNumbersList list{6, 40, 1, 2, 3, 4, 5};
    wheel.SetNumbers(list);
    const tViewLines lines(wheel);
    ASSERT_EQ(lines.Rows(), 10);
    const QString blue = QStringLiteral("<font color=\"clBlue\"><b>40</font></b>");
    for (int r = 0; r < lines.Rows(); ++r) {
        EXPECT_TRUE(lines.CellText(r, kColCombination, false).endsWith(u'-' + blue)) << r;
        EXPECT_EQ(lines.CellText(r, kColCombination, false).count(QStringLiteral("<font")), 1) << r;
        EXPECT_TRUE(lines.CellText(r, kColCombination, true)
                        .contains(QStringLiteral("<font color=\"clYellow\"><b>40</font></b>")))
            << r;
    }
    EXPECT_EQ(lines.CellText(0, kColCombination, false), QStringLiteral("01-02-03-") + blue);
    EXPECT_EQ(lines.PrintCells(0, false, false, false)[1], QStringLiteral("01-02-03-<B>40</B>"));
    EXPECT_EQ(lines.CellText(0, kColOddEven, false),
              QStringLiteral("2/2"));                        // pick size counts the power number
    EXPECT_EQ(LargestSumText(wheel), QStringLiteral("154")); // 40 + 39 + 38 + 37
    EXPECT_EQ(WidestTicketText(wheel), QStringLiteral("01-02-03-04"));
    EXPECT_EQ(PrintedNumberPieces(wheel), (QStringList{"<B>40</B>-", "01-", "02-", "03-", "04-", "05"}));
}

TEST(ViewLines, NumbersLabelInWheelOrderOrSorted)
{
    const tWheel wheel = ViewWheel(3, 2, 3, {{1, 2, 3}}, {30, 5, 12, 1, 44}, 1);
    struct
    {
        bool sorted;
        int perLine;
        const char* text;
    } const cases[] = {
        {false, 10, "30-05-12-01-44"},        {true, 10, "01-05-12-30-44"},
        {false, 2, "30-05-\n12-01-\n44"},     {true, 5, "01-05-12-30-44"}, // no break after the last
        {false, 1, "30-\n05-\n12-\n01-\n44"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumbersLabelText(wheel, c.sorted, c.perLine), QString::fromLatin1(c.text))
            << c.sorted << " " << c.perLine;
    EXPECT_EQ(NumbersPerLine(100, 30), 3);
    EXPECT_EQ(NumbersPerLine(10, 30), 1);
    EXPECT_EQ(NumbersHint(true), QStringLiteral("Click to view your numbers in Wheeled Order."));
    EXPECT_EQ(NumbersHint(false), QStringLiteral("Click to view your numbers in Sorted Order."));
    EXPECT_EQ(YourNumbersText(wheel), QStringLiteral("Your 5 numbers:"));
}

TEST(ViewLines, SavedTextsAndPrintTitles)
{
    tWheel wheel = sumsWheel();
    EXPECT_EQ(SavedLabelText(wheel), QStringLiteral("*** Not Saved ***"));
    EXPECT_EQ(ViewPrintNote(wheel), QStringLiteral("(Not Saved)"));
    EXPECT_EQ(ViewPrintTitle(wheel),
              QStringLiteral("Wheel ") + wheel.Name() + QStringLiteral(" (not Saved)"));
    EXPECT_EQ(LottoLabelText({}), QStringLiteral("Lotto: No Lotto Selected"));
    EXPECT_EQ(LottoLabelText(QStringLiteral("UK Lotto")), QStringLiteral("Lotto: UK Lotto"));

    wheel.SetSavedIndex(0);
    wheel.SetSavedAt(DaysOfDateTime(QDateTime(QDate(2026, 3, 4), QTime(17, 5, 9))));
    const QString at = SavedDateTimeText(wheel);
    EXPECT_TRUE(at.contains(QStringLiteral("17:05:09"))) << at.toStdString();
    EXPECT_EQ(SavedLabelText(wheel), QStringLiteral("Saved ") + at);
    EXPECT_EQ(ViewPrintNote(wheel), QStringLiteral("(Saved: ") + at + u')');
    wheel.SetReference(QStringLiteral("SW-7"));
    wheel.SetLottoName(QStringLiteral("uk-lotto;"));
    EXPECT_EQ(SavedLabelText(wheel), QStringLiteral("Saved ") + at + QStringLiteral(": SW-7"));
    EXPECT_EQ(ViewPrintNote(wheel),
              QStringLiteral("(Saved: ") + at + QStringLiteral(" for uk-lotto; Ref: SW-7)"));
    EXPECT_EQ(ViewPrintTitle(wheel), QStringLiteral("Wheel ") + wheel.Name() + QStringLiteral(" SW-7"));
}
