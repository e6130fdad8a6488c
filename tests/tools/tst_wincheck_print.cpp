/*
 * Prints win check results to a PDF and checks the text that pdftotext reads back from it. The
 * wheel holds the numbers 1 to n in full, so the tickets and page contents can be predicted. One
 * test covers the summary, categories and tickets of a typed check, the other an empty result and
 * a list that runs over several pages.
 */
#include "engine/BaseWheel.h"
#include "output/uPrintSupport.h"
#include "tools/uWCdata.h"
#include "tools/uWinCheckPrint.h"
#include "uGuiTest.h"

#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

#include <numeric>

namespace {

// Full wheel over 1 to the given count; 8 numbers with pick 6 give C(8,6) = 28 tickets.
tWheel fullWheel(int pick, int numbers)
{
    tWheel wheel;
    EXPECT_TRUE(wheel.MakeFull(pick, numbers));
    tNumbersList list{};
    list[0] = uint8_t(numbers);
    for (int i = 1; i <= numbers; ++i)
        list[std::size_t(i)] = uint8_t(i);
    wheel.SetNumbers(list);
    return wheel;
}

class WinCheckPrint : public ::testing::Test
{
protected:
    // Prints to a PDF in the fixture's folder and returns the text of all pages in one string,
    // with the form feeds left in so that callers can count pages. Without a source the report has
    // no lottery name or date.
    QString printed(const tWCdata& data, const tWinCheckReportSource& source = {})
    {
        tPrintSettings settings;
        settings.printer = kSaveAsPdf;
        settings.pdfFile = dir.filePath(QStringLiteral("wincheck.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        EXPECT_TRUE(PrintWinCheck(printer, settings, data, source, DefaultTitleFont(), DefaultSmallFont()));
        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"),
                        {QStringLiteral("-layout"), settings.pdfFile, QStringLiteral("-")});
        EXPECT_TRUE(pdftotext.waitForFinished(20000));
        return QString::fromUtf8(pdftotext.readAllStandardOutput());
    }

    QTemporaryDir dir;
};

TEST_F(WinCheckPrint, SummaryCategoriesAndTicketsArePrinted)
{
    const tWheel wheel = fullWheel(6, 8);
    const tPrizeSettings prizes = PrizeDefaults(6, 1);
    tWCdata data(wheel, nullptr, [prizes] { return prizes; });
    // A ticket leaves out two of the eight numbers, so it keeps at least three of 1 to 5. That is
    // why all 28 tickets are expected to win.
    ASSERT_TRUE(data.CheckTyped({1, 2, 3, 4, 5, 40}, {6}));
    // The numbers were typed, so the report shows drawing number 0 next to the name and date given
    // here.
    const QString text = printed(data, {QStringLiteral("Lotto 49"), QStringLiteral("06/01/2024")});
    for (const char* expected :
         {"Wheel Nova Wincheck Results", "Win Checking Pick-6", "[Not Saved]", "Summary", "Your 8 Numbers",
          "Numbers tested:", "Lotto 49 -- Draw Nr 0 06/01/2024", "Main Numbers Matched: 5 of 6",
          "Bonus Numbers Matched: 1 of 1", "Winning Tickets: 28 of 28", "Match 6", "Match 0", "No Bonus",
          "+ 1 bonus", "Combinations", "01-02-03-04-05-06"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\n" << text.toStdString();
}

TEST_F(WinCheckPrint, NoWinnersSaySoAndManyRunOverSeveralPages)
{
    const tWheel small = fullWheel(6, 8);
    const tPrizeSettings prizes = PrizeDefaults(6, 0);
    tWCdata none(small, nullptr, [prizes] { return prizes; });
    // None of these numbers is in the wheel, so the report must say so instead of leaving the
    // ticket list empty.
    ASSERT_TRUE(none.CheckTyped({30, 31, 32, 33, 34, 35}, {}));
    EXPECT_TRUE(printed(none).contains(QStringLiteral("No Tickets Matched")));

    const tWheel big = fullWheel(6, 12); // 924 tickets
    tPrizeSettings all;
    // Counting all categories from 0 to 6 puts all 924 tickets on the list, which forces page
    // breaks.
    for (int m = 0; m <= 6; ++m)
        all.SetCounts(m, 0, true);
    tWCdata many(big, nullptr, [all] { return all; });
    ASSERT_TRUE(many.CheckTyped({1, 2, 3, 4, 5, 6}, {}));
    const QString text = printed(many);
    // pdftotext writes one form feed per page, so this is the page count. The heading must occur
    // exactly that often, once for each page.
    const int pages = int(text.count(QLatin1Char('\f')));
    EXPECT_GE(pages, 2);
    EXPECT_EQ(int(text.count(QStringLiteral("Wheel Nova Wincheck Results"))), pages);
    // This ticket matches none of the drawn numbers, so it is printed only because category 0
    // counts.
    EXPECT_TRUE(text.contains(QStringLiteral("07-08-09-10-11-12")));
}

} // namespace
