// Draw-result files as operators and open-data sites publish them, cut from
// real histories: the first UK Lotto drawings in every layout the importer reads.
#include "ImportError.h"
#include "history/uPackedDate.h"
#include "history/uZvh.h"
#include "uCsvImport.h"
#include "uCsvReader.h"

#include <gtest/gtest.h>

namespace {

// Leaves the range table, column map and date order unset, so the import has to work them out from
// each CSV unless a test fills them in on its own copy.
tImportOptions ukLotto()
{
    tImportOptions options;
    options.lotteryName = QStringLiteral("UK Lotto");
    options.pickSize = 6;
    options.mainCount = 6;
    options.bonusCount = 1;
    return options;
}

// Equality is member by member, so the main numbers must match in draw order: 30 3 5 is not equal
// to 3 5 30.
struct tDrawn
{
    QDate date;
    std::vector<int> main;
    std::vector<int> bonus;
    bool operator==(const tDrawn&) const = default;
};

// GoogleTest finds this operator through the argument's namespace and prints a failed comparison
// with it, as in "1994-11-19: 30 3 5 44 14 22 + 10" instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const tDrawn& d)
{
    out << d.date.toString(Qt::ISODate).toStdString() << ':';
    for (int n : d.main)
        out << ' ' << n;
    out << " +";
    for (int n : d.bonus)
        out << ' ' << n;
    return out;
}

// Reduces a description to what should be the same in every layout. The ranges and the default
// start are not compared here.
std::vector<tDrawn> drawn(const tZvhDescription& d)
{
    std::vector<tDrawn> result;
    for (const tZvhDrawing& w : d.drawings)
        result.push_back({UnpackDate(w.date), w.main, w.bonus});
    return result;
}

// The days 19 and 26 cannot be months, so the first two rows prove the order of slashed dates. The
// third, 03/12/1994 or 12/03/1994, reads either way and depends on that proof.
const std::vector<tDrawn> kFirstUkDrawings = {
    {QDate(1994, 11, 19), {30, 3, 5, 44, 14, 22}, {10}},
    {QDate(1994, 11, 26), {16, 6, 44, 31, 12, 15}, {37}},
    {QDate(1994, 12, 3), {21, 11, 17, 30, 29, 40}, {31}},
};

} // namespace

TEST(CsvLayouts, EveryLayoutGivesTheSameDrawings)
{
    // Each CSV holds the same three drawings, so one expected list serves for the whole table. A
    // new layout needs just another entry here.
    const struct
    {
        const char* name;
        QByteArray csv;
        const char* columns; // --columns, or nullptr
        const char* note;    // expected note, or nullptr
    } cases[] = {
        {"one number per column, DD-Mon-YYYY, extra columns",
         "DrawDate,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6,Bonus Ball,Ball Set,Machine\n"
         "19-Nov-1994,30,3,5,44,14,22,10,3,Arthur\n26-Nov-1994,16,6,44,31,12,15,37,1,Arthur\n"
         "03-Dec-1994,21,11,17,30,29,40,31,2,Guinevere\n",
         nullptr, nullptr},
        {"quoted fields, day first proven by the file",
         "Draw Date,Winning Numbers,Bonus,Jackpot\n\"19/11/1994\",\"30 3 5 44 14 22\",10,\"£5,874,778\"\n"
         "26/11/1994,\"16 6 44 31 12 15\",37,\"£1,000,000\"\n03/12/1994,\"21 11 17 30 29 "
         "40\",31,\"\"\"none\"\"\"\n",
         nullptr, nullptr},
        {"month first proven by the file, full month names elsewhere",
         "Draw Date,Winning Numbers,Mega Ball\n11/19/1994,30 3 5 44 14 22,10\n11/26/1994,16 6 44 31 12 "
         "15,37\n"
         "12/03/1994,21 11 17 30 29 40,31\n",
         nullptr, nullptr},
        {"newest first",
         "date,main,bonus\n1994-12-03,21 11 17 30 29 40,31\n1994-11-26,16 6 44 31 12 15,37\n"
         "1994-11-19,30 3 5 44 14 22,10\n",
         nullptr, "the rows are newest first; the history keeps them oldest first"},
        {"semicolons, no header",
         "1994-11-19;30;3;5;44;14;22;10\n1994-11-26;16;6;44;31;12;15;37\n"
         "1994-12-03;21;11;17;30;29;40;31\n",
         nullptr, nullptr},
        {"columns given for a header that names nothing",
         "when,what,n,n,n,n,n,n,extra\n1994-11-19,Sat,30,3,5,44,14,22,10\n1994-11-26,Sat,16,6,44,31,12,15,"
         "37\n"
         "1994-12-03,Sat,21,11,17,30,29,40,31\n",
         "date,skip,main*6,bonus", nullptr},
        {"main and bonus in one column with dashes",
         "Date,Winning Numbers\n1994-11-19,30-3-5-44-14-22-10\n1994-11-26,16-6-44-31-12-15-37\n"
         "1994-12-03,21-11-17-30-29-40-31\n",
         nullptr, nullptr},
        {"byte order mark, CRLF, a time after the date",
         "\xEF\xBB\xBF"
         "date,main,bonus\r\n1994-11-19T00:00:00,30 3 5 44 14 22,10\r\n1994-11-26 12:00:00 AM,16 6 44 31 12 "
         "15,37\r\n"
         "1994-12-03,21 11 17 30 29 40,31\r\n,,\r\n",
         nullptr, nullptr},
    };
    for (const auto& c : cases) {
        tImportOptions options = ukLotto();
        // Without a column map the import goes by the header names, or by the shape of the rows
        // when there is no header.
        if (c.columns)
            options.columns = ParseColumnMap(QString::fromLatin1(c.columns));
        // Declared inside the loop so that a note from one layout cannot turn up in the next one.
        tImportNotes notes;
        try {
            const tZvhDescription d = ImportCsv(c.csv, options, {}, &notes);
            EXPECT_EQ(drawn(d), kFirstUkDrawings) << c.name;
        } catch (const EImport& error) {
            // Catching the error here lets the remaining layouts run. The name says which one
            // failed.
            ADD_FAILURE() << c.name << ": " << error.what();
        }
        // A null note stands for an empty list, so an unexpected note fails the case as well as a
        // missing one.
        EXPECT_EQ(notes, c.note ? QStringList{QString::fromLatin1(c.note)} : QStringList()) << c.name;
    }
}

TEST(CsvLayouts, DateOrderIsGivenOrProvenNeverGuessed)
{
    // No field before the year is above 12, so neither row settles the order: 01/02/1995 is 2
    // January or 1 February.
    const QByteArray ambiguous = "date,main,bonus\n01/02/1995,1 2 3 4 5 6,7\n03/04/1995,1 2 3 4 5 6,7\n";
    EXPECT_TRUE(importError(ambiguous, ukLotto()).contains("give the order with --dates mdy or --dates dmy"))
        << importError(ambiguous, ukLotto()).toStdString();
    tImportOptions options = ukLotto();
    options.dateOrder = tDateOrder::MonthFirst;
    EXPECT_EQ(UnpackDate(ImportCsv(ambiguous, options).drawings[0].date), QDate(1995, 1, 2));
    options.dateOrder = tDateOrder::DayFirst;
    EXPECT_EQ(UnpackDate(ImportCsv(ambiguous, options).drawings[0].date), QDate(1995, 2, 1));

    const QByteArray both = "date,main,bonus\n13/01/1995,1 2 3 4 5 6,7\n01/14/1995,1 2 3 4 5 6,7\n";
    EXPECT_EQ(importError(both, ukLotto()),
              "line 3: the dates are day first on line 2 and month first on line 3");
    options.dateOrder = tDateOrder::MonthFirst;
    EXPECT_TRUE(importError(both, options).startsWith("line 2: \"13/01/1995\" is not a date"));
    EXPECT_EQ(ParseDateOrder("mdy"), tDateOrder::MonthFirst);
    EXPECT_EQ(ParseDateOrder("ymd"), std::nullopt);
}

TEST(CsvLayouts, DateForms)
{
    // Two invalid QDate values compare equal, so an expected QDate() passes exactly when the text
    // is refused. With an unknown order a date needs a leading year or a month name. 1949-12-31
    // and 2078-01-01 exist in the calendar but lie outside the accepted years, and 19/11/94 fails
    // for its two-digit year even though its order is given.
    const struct
    {
        const char* text;
        tDateOrder order;
        QDate expected; // invalid: refused
    } cases[] = {
        {"1994-11-19", tDateOrder::Unknown, QDate(1994, 11, 19)},
        {"1994/11/19", tDateOrder::Unknown, QDate(1994, 11, 19)},
        {"19-Nov-1994", tDateOrder::Unknown, QDate(1994, 11, 19)},
        {"19 November 1994", tDateOrder::Unknown, QDate(1994, 11, 19)},
        {"Sat, 19 Nov 1994", tDateOrder::Unknown, QDate(1994, 11, 19)},
        {"Nov 19, 1994", tDateOrder::Unknown, QDate(1994, 11, 19)},
        {"Sept 3, 2024", tDateOrder::Unknown, QDate(2024, 9, 3)},
        {"11/19/1994 12:00:00 AM", tDateOrder::MonthFirst, QDate(1994, 11, 19)},
        {"19.11.1994", tDateOrder::DayFirst, QDate(1994, 11, 19)},
        {"04/05/1995", tDateOrder::Unknown, QDate()},
        {"19-Noz-1994", tDateOrder::Unknown, QDate()},
        {"1949-12-31", tDateOrder::Unknown, QDate()},
        {"2078-01-01", tDateOrder::Unknown, QDate()},
        {"1994-02-30", tDateOrder::Unknown, QDate()},
        {"19/11/94", tDateOrder::DayFirst, QDate()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseDrawDate(QString::fromLatin1(c.text), c.order), c.expected) << c.text;
}

TEST(CsvLayouts, HeaderIsRecognisedByItsNames)
{
    // Month 13 makes the date invalid, yet the row must not pass for a header, or a drawing would
    // be lost without a word.
    EXPECT_TRUE(importError("2020-13-01,1 2 3 4 5 6,7\n2020-01-02,1 2 3 4 5 6,7\n", ukLotto())
                    .startsWith("line 1: \"2020-13-01\" is not a date"))
        << "a first row with a bad date is a row";
    // Here the first field looks nothing like a date, so the row is taken as a header, and one
    // without usable names is an error, not a guess.
    EXPECT_TRUE(importError("when,what,more\n2020-01-01,1 2 3 4 5 6,7\n", ukLotto())
                    .startsWith("line 1: the header \"when,what,more\" does not say which columns"));
    // "Power Play" must be skipped while "Powerball" is the bonus, so matching on the shared
    // beginning "Power" would break this.
    const std::optional<tColumnMap> powerball =
        ColumnMapFromHeader({"Draw Date", "Winning Numbers", "Multiplier", "Power Play", "Powerball"});
    // Stops the test here if there is no map, because reading an empty optional is undefined
    // behaviour.
    ASSERT_TRUE(powerball);
    EXPECT_EQ(powerball->roles,
              (std::vector<tColumnRole>{tColumnRole::Date, tColumnRole::Main, tColumnRole::Skip,
                                        tColumnRole::Skip, tColumnRole::Bonus}));
    // "Draw Number" must not count as a main number column merely because it contains "Number".
    EXPECT_EQ(ColumnMapFromHeader({"Draw Number", "Draw Date", "Ball 1", "Lucky Star 1"})->roles,
              (std::vector<tColumnRole>{tColumnRole::Skip, tColumnRole::Date, tColumnRole::Main,
                                        tColumnRole::Bonus}));
    // In turn: a repeat count that is not a number, no main column, no date column, two date
    // columns, and a word that is not a role. "ball" is refused here although a header may say
    // "Ball 1".
    for (const char* bad : {"date,main*x", "date,bonus", "main*3", "date,date,main", "date,ball"})
        EXPECT_THROW(ParseColumnMap(QString::fromLatin1(bad)), EImport) << bad;
}

TEST(CsvReader, QuotedFieldsFollowTheCsvRules)
{
    // The input covers a comma, doubled quotes and a line break inside quotes, a stray quote in a
    // plain field, a blank line, and a last line without a line end.
    const std::vector<tCsvRecord> records =
        ReadCsvRecords("a,\"b,c\",\"say \"\"hi\"\"\",5\" x\n\n\"two\nlines\", x \r\nlast");
    // The blank second line gives no record. The size is asserted because the checks below index
    // into the vector.
    ASSERT_EQ(records.size(), 3u);
    // A quote has its special meaning only at the start of a field, so 5" x keeps its quote as
    // plain text.
    EXPECT_EQ(records[0].fields, (QStringList{"a", "b,c", "say \"hi\"", "5\" x"}));
    EXPECT_EQ(records[1].fields, (QStringList{"two\nlines", "x"}));
    EXPECT_EQ(records[1].line, 3);
    EXPECT_EQ(records[2].line, 5);
    try {
        ReadCsvRecords("a,b\n\"c,d\n");
        ADD_FAILURE();
    } catch (const EImport& error) {
        // The error names the line where the open quote stands, not the end of the input, where
        // the reader notices it.
        EXPECT_STREQ(error.what(), "line 2: a quoted field does not end");
    }
}
