/*
 * Pins the exact output of the wheel export, using the ten tickets of SmallWheel throughout. The
 * first tests take the export rules to text and back, including damaged text. The others compare
 * whole outputs byte for byte: plain text with pages and columns, CSV, the short form for the
 * clipboard, and the files written to disk. Expected strings carry "\r\n" or "\n" on purpose,
 * since the file forms and the clipboard form differ in this.
 */
#include "SmallWheel.h"
#include "engine/BaseWheel.h"
#include "output/uExport.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The defaults are a plain dash export with no margin, so a test names just the values it is
// about.
tExportRules rulesOf(uint16_t options, tExportSeparator separator = tExportSeparator::Dash,
                     int lineLength = 80, int margin = 0, int linesPerPage = 60)
{
    return {options, separator, lineLength, margin, linesPerPage};
}

std::string exported(const tExportRules& rules)
{
    // The date is passed in as fixed text, so headings come out the same on any day.
    return ExportWheelBytes(SmallWheel(), rules, QStringLiteral("21/12/2026")).toStdString();
}

TEST(ExportRulesText, DefaultRecordAndItsText)
{
    const char* text = "[PageHeadings,YourNrs,LineNumbers,Sums,Notepad,Clipboard],Dash,80,0,60";
    EXPECT_EQ(ExportRulesToText(tExportRules{}).toStdString(), text);
    // 249 is 128 + 64 + 32 + 16 + 8 + 1: six bits for the six names in the text. Checking the
    // number pins the values of the bits as well as their names.
    EXPECT_EQ(tExportRules{}.options, 249);
    EXPECT_EQ(ExportRulesFromText(QString::fromLatin1(text)), tExportRules{});
}

TEST(ExportRulesText, EveryRecordRoundTrips)
{
    // The cases go to the edges: no options and 511, which has the nine lowest bits set, negative
    // margin and page length, and the largest 32-bit int as line length. None of these may be
    // corrected on the way.
    const tExportRules cases[] = {
        rulesOf(0, tExportSeparator::Comma, 40, 2, 0),
        rulesOf(511, tExportSeparator::Tab, 132, 10, 66),
        rulesOf(kExportMultiColumn | kExportColHeadings, tExportSeparator::Nothing, 1, -3, -5),
        rulesOf(kExportPageFooters | kExportSums, tExportSeparator::Space, 2147483647, 0, 1),
        rulesOf(kExportCsv | kExportLineNumbers, tExportSeparator::Dash, 80, 0, 60),
    };
    for (const tExportRules& rules : cases) {
        const QString text = ExportRulesToText(rules);
        EXPECT_EQ(ExportRulesFromText(text), rules) << text.toStdString();
    }
}

TEST(ExportRulesText, ReadsLenientlyAndFallsBackToDefaults)
{
    // Text without a "[" gives the whole default record. After a "[" each field stands alone: an
    // unknown separator becomes Dash and a line length of 0 or nothing becomes 80, but a missing
    // margin or page length is 0, not the default 60. Numbers are picked out of other characters,
    // so "x4y" is 4, "-7" keeps its sign and 99999999999 stops at 2147483647. Option names match
    // in any case, and unknown ones are skipped.
    const tExportRules defaults;
    const struct
    {
        const char* text;
        tExportRules rules;
    } cases[] = {
        {"[sums,LINENUMBERS],tab,0,2,50",
         rulesOf(kExportSums | kExportLineNumbers, tExportSeparator::Tab, 80, 2, 50)},
        {"PageHeadings,Sums", defaults},
        {"", defaults},
        {"[Sums,Bogus,SumsX, Sums],Pipe,72,x4y,-7", rulesOf(kExportSums, tExportSeparator::Dash, 72, 4, -7)},
        {"[],NOTHING,,,", rulesOf(0, tExportSeparator::Nothing, 80, 0, 0)},
        {"[Sums", rulesOf(kExportSums, tExportSeparator::Dash, 80, 0, 0)},
        {"[Sums],Comma,99999999999,1", rulesOf(kExportSums, tExportSeparator::Comma, 2147483647, 1, 0)},
        {"[csv,Sums],Comma,80,0,60", rulesOf(kExportCsv | kExportSums, tExportSeparator::Comma, 80, 0, 60)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExportRulesFromText(QString::fromLatin1(c.text)), c.rules) << c.text;
}

TEST(ExportWheel, SeparatorsJoinTheTwoDigitNumbers)
{
    const struct
    {
        tExportSeparator separator;
        const char* firstTwo;
    } cases[] = {
        {tExportSeparator::Comma, "04,08,15\r\n04,08,16\r\n"},
        {tExportSeparator::Dash, "04-08-15\r\n04-08-16\r\n"},
        {tExportSeparator::Space, "04 08 15\r\n04 08 16\r\n"},
        {tExportSeparator::Tab, "04\t08\t15\r\n04\t08\t16\r\n"},
        {tExportSeparator::Nothing, "040815\r\n040816\r\n"},
    };
    for (const auto& c : cases) {
        const std::string text = exported(rulesOf(0, c.separator));
        EXPECT_EQ(text.substr(0, std::strlen(c.firstTwo)), c.firstTwo);
        // firstTwo holds two tickets with their line ends, so ten tickets take five times its
        // length: 5 * 20 = 100 characters with a dash, 5 * 16 = 80 with nothing between the
        // numbers.
        EXPECT_EQ(text.size(), 10 * std::strlen(c.firstTwo) / 2);
    }
    EXPECT_EQ(exported(rulesOf(0)), "04-08-15\r\n04-08-16\r\n04-08-23\r\n04-15-16\r\n04-15-23\r\n"
                                    "04-16-23\r\n08-15-16\r\n08-15-23\r\n08-16-23\r\n15-16-23\r\n");
}

TEST(ExportWheel, TicketNumbersAndSumsInTheirWidths)
{
    // Ten tickets need two digits for the ticket number, so after the margin of 3 the first line
    // has " 1", four blanks before the digit in all. The last field is the sum: 4 + 8 + 15 = 27.
    EXPECT_EQ(exported(rulesOf(kExportLineNumbers | kExportSums, tExportSeparator::Comma, 80, 3)),
              "    1,04,08,15,27\r\n    2,04,08,16,28\r\n    3,04,08,23,35\r\n    4,04,15,16,35\r\n"
              "    5,04,15,23,42\r\n    6,04,16,23,43\r\n    7,08,15,16,39\r\n    8,08,15,23,46\r\n"
              "    9,08,16,23,47\r\n   10,15,16,23,54\r\n");
    // With no separator the sum follows the last number directly: 040815 and 27 become 04081527.
    EXPECT_EQ(exported(rulesOf(kExportSums, tExportSeparator::Nothing)).substr(0, 18),
              "04081527\r\n04081628");
}

TEST(ExportWheel, PagesWithHeadingsYourNumbersColumnTitlesAndFormFeeds)
{
    // At eight lines a page the ten tickets fall into pages of 2, 4 and 4. The column titles come
    // once, before the first ticket, and are joined by commas although the tickets use dashes.
    // Each page ends with a form feed, the last one too.
    const tExportRules rules = rulesOf(kExportPageHeadings | kExportYourNrs | kExportColHeadings |
                                           kExportPageFooters | kExportLineNumbers,
                                       tExportSeparator::Dash, 24, 1, 8);
    const std::string name = SmallWheel().WheelName().toStdString();
    const auto heading = [&name](int page) {
        const std::string right = "Page " + std::to_string(page);
        // The sizes are unsigned, so a name too long for the line would wrap the subtraction round
        // to a huge gap; the comparison makes it 0 instead.
        const std::size_t gap = 24 > name.size() + right.size() ? 24 - name.size() - right.size() : 0;
        // The second and third lines are wider than 24: no spaces between their texts.
        return " " + name + std::string(gap, ' ') + right +
               "\r\n Wheeling 5 numbers in 10 games for a 3/3 WinPick 3\r\n Re: officePrinted: "
               "21/12/2026\r\n";
    };
    // Eight lines a page less four for the heading; the first page also less
    // the two lines of the numbers block.
    EXPECT_EQ(exported(rules),
              heading(1) +
                  " Your Numbers: 04-08-15-\r\n               16-23\r\n\r\n"
                  "Line,B1,B2,B3\r\n"
                  "  1-04-08-15\r\n  2-04-08-16\r\n\f" +
                  heading(2) + "  3-04-08-23\r\n  4-04-15-16\r\n  5-04-15-23\r\n  6-04-16-23\r\n\f" +
                  heading(3) + "  7-08-15-16\r\n  8-08-15-23\r\n  9-08-16-23\r\n 10-15-16-23\r\n\f");
}

// A ticket of 8 characters and the blank after it make the 9. The first page takes tickets 1 to 3
// down the left column and 4 to 6 down the right. The second page has four left, so its right
// column holds ticket 10 alone and the other two rows end after the left one.
TEST(ExportWheel, MultipleColumnsFillEachPageColumnByColumn)
{
    // (20 - 2) div 9: two columns of three rows a page.
    EXPECT_EQ(exported(rulesOf(kExportMultiColumn | kExportColHeadings | kExportPageFooters,
                               tExportSeparator::Dash, 20, 2, 3)),
              "B1,B2,B3,B1,B2,B3\r\n"
              "  04-08-15 04-15-16 \r\n  04-08-16 04-15-23 \r\n  04-08-23 04-16-23 \r\n\f"
              "  08-15-16 15-16-23 \r\n  08-15-23 \r\n  08-16-23 \r\n\f");
    // With LineNumbers and Sums a ticket takes 9 + 4 + 5 = 18 characters.
    EXPECT_EQ(exported(rulesOf(kExportMultiColumn | kExportLineNumbers | kExportSums, tExportSeparator::Dash,
                               36, 0, 5))
                  .substr(0, 32),
              " 1-04-08-15-27  6-04-16-23-43 \r\n");
}

TEST(ExportWheel, NoPageLengthPutsEveryTicketOnOnePage)
{
    // With a page length of 0 the rows follow from the columns: 30 div 9 gives three columns, and
    // ten tickets need four rows. Tickets 1, 5 and 9 share the first row, and the last two rows
    // have two tickets each.
    const std::string text = exported(rulesOf(kExportPageHeadings | kExportMultiColumn | kExportPageFooters,
                                              tExportSeparator::Dash, 30, 0, 0));
    const std::string body = "04-08-15 04-15-23 08-16-23 \r\n04-08-16 04-16-23 15-16-23 \r\n"
                             "04-08-23 08-15-16 \r\n04-15-16 08-15-23 \r\n\f";
    // Without this check a shorter text would make the unsigned subtraction below wrap round.
    ASSERT_GT(text.size(), body.size());
    EXPECT_EQ(text.substr(text.size() - body.size()), body);
    EXPECT_EQ(text.find("Page 2"), std::string::npos);
    EXPECT_NE(text.find("Page 1"), std::string::npos);
}

TEST(ExportWheel, CsvHasAHeaderRowAndOneNumberPerColumn)
{
    // CSV keeps its commas although the rules say Tab, and writes the numbers without the leading
    // zero, 4 and not 04.
    EXPECT_EQ(
        ExportWheelCsv(SmallWheel(), rulesOf(kExportLineNumbers | kExportSums, tExportSeparator::Tab))
            .toStdString(),
        "Line,B1,B2,B3,Sum\r\n1,4,8,15,27\r\n2,4,8,16,28\r\n3,4,8,23,35\r\n4,4,15,16,35\r\n"
        "5,4,15,23,42\r\n6,4,16,23,43\r\n7,8,15,16,39\r\n8,8,15,23,46\r\n9,8,16,23,47\r\n10,15,16,23,54\r\n");
    EXPECT_EQ(ExportWheelCsv(SmallWheel(), rulesOf(0)).toStdString().substr(0, 18), "B1,B2,B3\r\n4,8,15\r\n");
}

TEST(ExportWheel, TicketsAloneForTheClipboard)
{
    // No margin, headings or pages: only the ticket texts, one a line.
    const tExportRules rules =
        rulesOf(kExportPageHeadings | kExportYourNrs | kExportLineNumbers | kExportSums | kExportMultiColumn,
                tExportSeparator::Comma, 80, 4, 3);
    // Lines end in "\n" here, not in "\r\n" as in the file. The ticket number keeps its width of
    // two, so " 1" and "10" line up.
    EXPECT_EQ(ExportTicketsText(SmallWheel(), rules).toStdString(),
              " 1,04,08,15,27\n 2,04,08,16,28\n 3,04,08,23,35\n 4,04,15,16,35\n 5,04,15,23,42\n"
              " 6,04,16,23,43\n 7,08,15,16,39\n 8,08,15,23,46\n 9,08,16,23,47\n10,15,16,23,54\n");
    EXPECT_EQ(ExportTicketsText(SmallWheel(), rulesOf(0, tExportSeparator::Space)).left(18).toStdString(),
              "04 08 15\n04 08 16\n");
    // A wheel without tickets gives an empty text, even with options such as LineNumbers set.
    EXPECT_TRUE(ExportTicketsText(tWheel(), rules).isEmpty());
}

TEST(ExportWheel, FileNamesGetTheirKindsExtension)
{
    // Wheel names contain dots, so the extension is added after the full name; ".030" must not be
    // taken for an extension and replaced.
    EXPECT_EQ(ExportFileName(QStringLiteral("64112.030"), false), QStringLiteral("Export_Of_64112.030.txt"));
    EXPECT_EQ(ExportFileName(QStringLiteral("86114-2.014"), true),
              QStringLiteral("Export_Of_86114-2.014.csv"));
    // An extension the user typed is kept, even ".lst" for CSV. A dot counts only in the file name
    // itself: the one in the folder "p.d" does not stop ".txt" from being added.
    const struct
    {
        const char* path;
        bool csv;
        const char* result;
    } cases[] = {
        {"/home/p/tickets", false, "/home/p/tickets.txt"},
        {"/home/p/tickets", true, "/home/p/tickets.csv"},
        {"/home/p/tickets.lst", true, "/home/p/tickets.lst"},
        {"/home/p.d/tickets", false, "/home/p.d/tickets.txt"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WithExportExtension(QString::fromLatin1(c.path), c.csv), QString::fromLatin1(c.result))
            << c.path;
}

TEST(ExportWheel, TheCsvRuleWritesCsv)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tickets.csv"));
    // The Csv option alone decides which form ExportWheelFile writes, and the page headings set
    // beside it leave no trace in the result.
    const tExportRules rules = rulesOf(kExportCsv | kExportSums | kExportPageHeadings);
    ASSERT_TRUE(ExportWheelFile(SmallWheel(), rules, path).ok);
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll().left(25).toStdString(), "B1,B2,B3,Sum\r\n4,8,15,27\r\n");
}

TEST(ExportWheel, FileIsReplacedAndFailuresAreReported)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Export_Of_3.txt"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // The old content is much longer than the export, so any of it left behind would show at the
    // end of the file.
    old.write(QByteArray(5000, 'x'));
    old.close();
    const tExportRules rules;
    ASSERT_TRUE(ExportWheelText(SmallWheel(), rules, path).ok);
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QString today = QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
    EXPECT_EQ(written.readAll(), ExportWheelBytes(SmallWheel(), rules, today));
    // The export may be the only file in the folder afterwards; a leftover helper file would show
    // up in this list.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Export_Of_3.txt")});

    // The folder "no" does not exist, so the file cannot be created. The failure comes back as a
    // result with a text rather than as a message box.
    const tExportResult failed =
        ExportWheelText(SmallWheel(), rules, dir.filePath(QStringLiteral("no/such.txt")));
    EXPECT_FALSE(failed.ok);
    EXPECT_FALSE(failed.error.isEmpty());
    EXPECT_FALSE(ExportWheelCsvFile(SmallWheel(), rules, dir.filePath(QStringLiteral("no/such.csv"))).ok);
}

} // namespace
