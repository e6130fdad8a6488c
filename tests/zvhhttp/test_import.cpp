/*
 * Checks the way from CSV text to a draw history at three levels: the import into a description,
 * the ranges it infers or is given, and the whole command with its messages and exit status. Most
 * tests adjust a fresh set of options, pass CSV bytes to ImportCsv and look at the drawings,
 * ranges and notes, or at the text of the EImport it throws. The command tests put their CSV in a
 * temporary directory, and some reopen the written history with tZvh, so the encoder and the
 * reader are checked together. Exit status 0 means success, 1 a failed import and 2 bad arguments.
 */
#include "ImportError.h"
#include "history/uPackedDate.h"
#include "history/uZvh.h"
#include "uCsvImport.h"
#include "uImportCommand.h"
#include "uRangeInference.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <numeric>
#include <random>

namespace {

// Gives no range table, so the ranges are inferred. The bonus comes from the same drum as the main
// numbers unless a test sets separatePool, so a bonus equal to a main number is refused.
tImportOptions lottoOptions()
{
    tImportOptions options;
    options.lotteryName = QStringLiteral("Test Lotto");
    options.pickSize = 6;
    options.mainCount = 6;
    options.bonusCount = 1;
    return options;
}

// Several tests depend on these details: four drawings, two of them on 2020-01-04, 44 as the
// highest number of the first row, 49 as the highest main number and 48 as the highest bonus. The
// blank last line must not count as a drawing.
const QByteArray kLottoCsv = "date,main,bonus\r\n"
                             "2020-01-01,30 3 5 44 14 22,10\r\n"
                             "2020-01-04,16 6 44 31 12 15,37\r\n"
                             "2020-01-04,1 2 3 4 5 49,48\r\n"
                             "2020-01-08,7 8 9 10 11 12,13\r\n"
                             "\r\n";

// The QFile closes when the function returns, which flushes the bytes, so the caller can use the
// path at once. Without the Text flag, line ends are written as given.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

// A file that cannot be opened reads as empty, so a lost file fails a comparison with its old
// contents.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Drawings of k numbers from 1..high, plus one bonus from 1..bonusHigh.
void drawEra(QByteArray& csv, QDate& date, int drawings, int k, int high, int bonusHigh, std::mt19937& random)
{
    // The date and the generator are references and move on with each drawing, so a second call
    // continues where the first stopped. After 600 drawings the date is 1800 days later, on the
    // first drawing of the next era.
    for (int i = 0; i < drawings; ++i) {
        std::vector<int> pool(static_cast<std::size_t>(high));
        // Shuffling the whole pool and taking the first k numbers gives k different numbers. The
        // result of std::shuffle for a given seed may differ between standard libraries, so tests
        // should check ranges and not exact numbers.
        std::iota(pool.begin(), pool.end(), 1);
        std::shuffle(pool.begin(), pool.end(), random);
        QStringList main;
        for (int p = 0; p < k; ++p)
            main << QString::number(pool[std::size_t(p)]);
        // The bonus is drawn without regard to the main numbers and can equal one of them, so
        // callers need separatePool. For bonusHigh 42 the remainder is 0..41, and adding 1 gives
        // 1..42.
        csv += date.toString(Qt::ISODate).toLatin1() + ',' + main.join(' ').toLatin1() + ',' +
               QByteArray::number(1 + int(random() % unsigned(bonusHigh))) + '\n';
        date = date.addDays(3);
    }
}

} // namespace

TEST(CsvImport, ReadsRowsIntoADescription)
{
    const tZvhDescription d = ImportCsv(kLottoCsv, lottoOptions());
    // Asserted, not just expected, because the lines below index into the drawings.
    ASSERT_EQ(d.drawings.size(), 4u);
    EXPECT_EQ(d.drawings[0].main, (std::vector<int>{30, 3, 5, 44, 14, 22})) << "draw order is kept";
    EXPECT_EQ(d.drawings[1].bonus, std::vector<int>{37});
    EXPECT_EQ(d.drawings[2].date, PackDate(QDate(2020, 1, 4))) << "two drawings on one date";
    ASSERT_EQ(d.ranges.size(), 1u);
    EXPECT_EQ(d.ranges[0].from, PackDate(QDate(2020, 1, 1)));
    EXPECT_EQ(d.ranges[0].highestMain, 49);
    // The highest bonus in the data is 48. The range still says 49, because a shared drum takes
    // its top from main and bonus numbers together.
    EXPECT_EQ(d.ranges[0].highestBonus, 49) << "same drum";
    // With a single range there is no later era to start from, so the default start stays 0.
    EXPECT_EQ(d.defaultStart, 0);
}

TEST(CsvImport, MalformedRowsNameTheLineAndTheReason)
{
    const struct
    {
        QByteArray row;
        const char* message;
    } cases[] = {
        {"2020-13-01,1 2 3 4 5 6,7", "line 3: \"2020-13-01\" is not a date"},
        {"1949-12-31,1 2 3 4 5 6,7", "line 3: \"1949-12-31\" is not a date"},
        {"2020-02-01,1 2 3 4 5,7", "line 3: expected 6 main numbers, found 5"},
        {"2020-02-01,1 2 3 4 5 100,7", "line 3: the number 100 is out of range 1..99"},
        {"2020-02-01,0 2 3 4 5 6,7", "line 3: the number 0 is out of range 1..99: do the numbers start at 0? "
                                     "try --from-zero"},
        {"2020-02-01,1 2 3 4 5 5,7",
         "line 3: the number 5 is drawn twice: do the digits repeat? try --digits"},
        {"2020-02-01,1 2 3 4 5 6,6", "line 3: the number 6 is drawn twice: is the last column a "
                                     "separate-pool bonus? try --separate-pool"},
        {"2020-02-01,1 2 3 4 5 6,0",
         "line 3: the bonus number 0 cannot be stored: the bonus numbers start at "
         "0 and the main numbers at 1, which a history cannot hold; leave the "
         "bonus out with --no-bonus"},
        {"2020-02-01,1 2 x 4 5 6,7", "line 3: \"x\" is not a number"},
        {"2020-02-01,1 2\xc2\xa0"
         "3 4 5 6,7",
         "line 3: \"2"}, // a no-break space does not part numbers
        {"2020-02-01,1 2 3\t4-5 -6,7 +", "line 3: \"+\" is not a number"},
        {"2020-02-01,1 2 3 4 5 6,7 8", "line 3: expected 1 bonus numbers, found 2"},
        {"2020-02-01,1 2 3 4 5 6 7,", "line 3: expected 6 main numbers, found 7"},
        {"\"2020-02-01,1 2 3 4 5 6,7", "line 3: a quoted field does not end"},
        {"2019-12-31,1 2 3 4 5 6,7",
         "line 3: the date 2019-12-31 is before the date 2020-01-01 of the row above"},
    };
    for (const auto& c : cases) {
        // The good row above gives the date that 2019-12-31 falls before. The later row below
        // keeps that case from looking like a newest-first list, which would be accepted and
        // turned round.
        const QByteArray csv =
            "date,main,bonus\n2020-01-01,1 2 3 4 5 6,7\n" + c.row + "\n2020-03-01,1 2 3 4 5 6,7\n";
        try {
            ImportCsv(csv, lottoOptions());
            ADD_FAILURE() << "accepted " << c.row.constData();
        } catch (const EImport& error) {
            EXPECT_TRUE(QString::fromUtf8(error.what()).startsWith(QLatin1String(c.message)))
                << error.what() << " for " << c.row.constData();
            EXPECT_EQ(error.Line(), 3);
        }
    }
}

TEST(CsvImport, DigitGamesKeepRepeatsAndStartAtZero)
{
    tImportOptions options;
    options.lotteryName = QStringLiteral("Numbers");
    options.pickSize = 3;
    options.mainCount = 3;
    options.fromZero = true;
    options.digits = true;
    // The bonus fields are empty and no bonus count is set, so the trailing comma must not count
    // as a missing or malformed number.
    const tZvhDescription d = ImportCsv("date,main,bonus\n1980-09-02,2 5 5,\n1980-09-03,0 0 1,\n", options);
    ASSERT_EQ(d.drawings.size(), 2u);
    EXPECT_EQ(d.drawings[1].main, (std::vector<int>{0, 0, 1}));
    // The highest digit drawn is 5, yet the range goes up to 9, because a digit game has a fixed
    // pool of 0 to 9.
    EXPECT_EQ(d.ranges[0].highestMain, 9);
    // 10 would be a valid number in an ordinary lottery but is not a single digit.
    EXPECT_THROW(ImportCsv("date,main,bonus\n1980-09-02,2 5 10,\n", options), EImport);
    // fromZero stays on, so the refusal below comes from the repeated 5 alone.
    options.digits = false;
    EXPECT_THROW(ImportCsv("date,main,bonus\n1980-09-02,2 5 5,\n", options), EImport);
}

TEST(CsvImport, BadOptionsAndEmptyFiles)
{
    tImportOptions options = lottoOptions();
    // One above the limit: the command accepts a pick of 3 to 12.
    options.pickSize = 13;
    EXPECT_THROW(ImportCsv(kLottoCsv, options), EImport);
    options = lottoOptions();
    options.lotteryName = QString(30, QLatin1Char('n'));
    EXPECT_THROW(ImportCsv(kLottoCsv, options), EImport);
    // A header alone is well formed, so the failure concerns the CSV as a whole and its message
    // names no line.
    try {
        ImportCsv("date,main,bonus\n", lottoOptions());
        ADD_FAILURE();
    } catch (const EImport& error) {
        EXPECT_STREQ(error.what(), "the CSV holds no drawings");
    }
}

TEST(CsvImport, GivenRangesAreCheckedAndKept)
{
    tImportOptions options = lottoOptions();
    // Two eras: numbers up to 44 from 2020-01-01 and up to 49 from 2020-01-04.
    options.ranges = ParseRangeTable(QStringLiteral("2020-01-01:44,2020-01-04:49"));
    try {
        // 45 is allowed by the second era but not on 2020-01-01, so each number must be checked
        // against the era of its own date and not against the highest range in the table.
        ImportCsv("date,main,bonus\n2020-01-01,1 2 3 4 5 45,7\n", options);
        ADD_FAILURE();
    } catch (const EImport& error) {
        EXPECT_STREQ(error.what(),
                     "line 2: the number 45 is above the highest number 44 in use on 2020-01-01");
    }
    // This CSV fits the table: its first row stops at 44, and 49 first appears on 2020-01-04, the
    // day the second era begins.
    const tZvhDescription d = ImportCsv(kLottoCsv, options);
    ASSERT_EQ(d.ranges.size(), 2u);
    EXPECT_EQ(d.ranges[1].highestMain, 49);
    // Drawings are counted from 1. The first one dated 2020-01-04 is the second row, hence 2.
    EXPECT_EQ(d.defaultStart, 2) << "the first drawing of the latest range";
}

TEST(CsvImport, RangeTableText)
{
    // The space after the comma is accepted on reading, while RangeTableText writes the table
    // without it.
    const std::vector<tZvhRange> ranges =
        ParseRangeTable(QStringLiteral("1997-11-01:45:45, 1997-11-05:49:42"));
    ASSERT_EQ(ranges.size(), 2u);
    EXPECT_EQ(ranges[1].from, PackDate(QDate(1997, 11, 5)));
    EXPECT_EQ(ranges[1].highestMain, 49);
    EXPECT_EQ(ranges[1].highestBonus, 42);
    EXPECT_EQ(RangeTableText(ranges), "1997-11-01:45:45,1997-11-05:49:42");
    // Without a third part the bonus range takes the main one, here 39.
    EXPECT_EQ(ParseRangeTable(QStringLiteral("2000-01-01:39"))[0].highestBonus, 39);
    // In turn: empty text, no highest number, one that is not a number, a date that does not
    // exist, a number above 99, dates that go backwards, and a part too many.
    for (const char* bad : {"", "2000-01-01", "2000-01-01:x", "2000-02-30:39", "2000-01-01:100",
                            "2000-01-02:39,2000-01-01:40", "2000-01-01:39:40:41"})
        EXPECT_THROW(ParseRangeTable(QString::fromLatin1(bad)), EImport) << bad;
}

TEST(RangeInference, FindsAGrowingMainPoolAndAShrinkingBonusPool)
{
    std::mt19937 random(7);
    QByteArray csv = "date,main,bonus\n";
    QDate date(2000, 1, 1);
    drawEra(csv, date, 600, 5, 49, 42, random);
    // Must be taken between the two calls, while the date stands on the first drawing of the
    // second era. The next call moves it on.
    const QDate change = date;
    drawEra(csv, date, 600, 5, 59, 26, random);
    tImportOptions options = lottoOptions();
    options.pickSize = 5;
    options.mainCount = 5;
    // The bonus pool shrinks while the main pool grows, so the two need separate ranges, and a
    // bonus may equal a main number.
    options.separatePool = true;
    const tZvhDescription d = ImportCsv(csv, options);
    ASSERT_EQ(d.ranges.size(), 2u);
    const QDate found = UnpackDate(d.ranges[1].from);
    // No number above 49 can occur before the change, so the era cannot be found too early. It can
    // be found late: about 38% of 5-of-59 drawings stay at 49 or below and look like the old era.
    // The test allows ten drawings at three days each.
    EXPECT_GE(found, change);
    EXPECT_LE(found, change.addDays(3 * 10));
    EXPECT_EQ(d.ranges[0].highestMain, 49);
    EXPECT_EQ(d.ranges[1].highestMain, 59);
    EXPECT_EQ(d.ranges[0].highestBonus, 42);
    EXPECT_EQ(d.ranges[1].highestBonus, 26);
    // Works out the expected start from the drawings themselves: the position of the first one in
    // the latest range, plus 1 because drawings are counted from 1.
    EXPECT_EQ(d.defaultStart,
              1 + int(std::find_if(d.drawings.begin(), d.drawings.end(),
                                   [&](const tZvhDrawing& w) { return w.date >= d.ranges[1].from; }) -
                      d.drawings.begin()));
}

TEST(RangeInference, AnEarlyClimbToTheTopIsOneEra)
{
    // The first values rise step by step, as they do when any lottery begins. Treating each new
    // maximum as a larger pool would split this into six eras.
    std::vector<int> highest = {30, 41, 44, 45, 47, 49};
    // The values repeat 40..49, so the top of 49 is reached again and again and never passed.
    for (int i = 0; i < 500; ++i)
        highest.push_back(40 + i % 10);
    EXPECT_EQ(EraStarts({highest}), (std::vector<tEraStart>{{0, 0}}));
    // Without any values there is still one era, so callers can rely on a first entry.
    EXPECT_EQ(EraStarts({{}}), (std::vector<tEraStart>{{0, 0}}));
}

TEST(ImportCommand, WritesTheHistoryAndReportsIt)
{
    QTemporaryDir dir;
    const QString csv = writeFile(dir, "lotto.csv", kLottoCsv);
    const QString out = dir.filePath("tl6.zvh");
    QString outText, errText;
    QTextStream outStream(&outText), errStream(&errText);
    ASSERT_EQ(RunImportCommand(
                  {"--out", out, "--name", "Test Lotto", "--pick", "6", "--main", "6", "--bonus", "1", csv},
                  outStream, errStream),
              0)
        << errText.toStdString();
    outStream.flush();
    // The full report is compared, so any change to its wording or to the form of the dates shows
    // up here.
    EXPECT_EQ(outText,
              "wrote " + out + ": 4 drawings from 2020-01-01 to 2020-01-08; ranges 2020-01-01:49:49\n");
    tZvh zvh;
    // Reopening the history through the reader proves that the bytes on disk are usable, which the
    // report alone does not.
    ASSERT_TRUE(zvh.Open(out));
    EXPECT_EQ(zvh.DrawingCount(), 4);
    EXPECT_EQ(zvh.LotteryName(), "Test Lotto");
    EXPECT_EQ(zvh.BonusPerDrawing(), 1);
}

TEST(ImportCommand, AFailedImportLeavesTheOldFile)
{
    QTemporaryDir dir;
    // The old contents need not be a valid history. They only have to be recognisable after the
    // failed run.
    const QString out = writeFile(dir, "tl6.zvh", "old contents");
    const QString csv = writeFile(dir, "bad.csv", "date,main,bonus\n2020-01-01,1 2 3 4 5,6\n");
    QString outText, errText;
    QTextStream outStream(&outText), errStream(&errText);
    EXPECT_EQ(
        RunImportCommand({"--out", out, "--name", "L", "--pick", "6", "--main", "6", "--bonus", "1", csv},
                         outStream, errStream),
        1);
    errStream.flush();
    EXPECT_EQ(errText,
              "zvhhttp: " + csv + ": line 2: expected 6 main numbers, found 5; nothing was written\n");
    EXPECT_EQ(readFile(out), "old contents");
}

TEST(ImportCommand, TooManyDrawingsForAZvhFileAskForAqd)
{
    QTemporaryDir dir;
    QByteArray csv = "date,main,bonus\n";
    QDate date(1990, 1, 1);
    // 8000 drawings of 20 numbers are too many for a .zvh file. The date moves on one day per
    // drawing, so the rows stay in order.
    for (int i = 0; i < 8000; ++i, date = date.addDays(1)) {
        QStringList numbers;
        // Starts at 1, 2 or 3 and goes up in steps of 4, which gives 20 different numbers: 1, 5,
        // ... 77 for the first row and at most 79 for any row.
        for (int k = 1 + i % 3; numbers.size() < 20; k += 4)
            numbers << QString::number(k);
        csv += date.toString(Qt::ISODate).toLatin1() + ',' + numbers.join(' ').toLatin1() + ",\n";
    }
    const QString path = writeFile(dir, "keno.csv", csv);
    const QStringList args = {"--name", "Keno", "--pick", "10", "--main", "20", path};
    QString outText, errText;
    QTextStream outStream(&outText), errStream(&errText);
    EXPECT_EQ(RunImportCommand(QStringList{"--out", dir.filePath("keno.zvh")} + args, outStream, errStream),
              1);
    errStream.flush();
    EXPECT_TRUE(errText.contains("write an .aqd file instead")) << errText.toStdString();
    // The refusal must not leave an empty or partial file behind.
    EXPECT_FALSE(QFile::exists(dir.filePath("keno.zvh")));
    // The arguments differ only in the name after --out, so its extension decides the format, and
    // the same drawings fit an .aqd file.
    EXPECT_EQ(RunImportCommand(QStringList{"--out", dir.filePath("keno.aqd")} + args, outStream, errStream),
              0);
}

TEST(ImportCommand, BadArgumentsNameTheOption)
{
    // Lacks the CSV argument, so it is a failing case by itself, and the entries below can add one
    // wrong option followed by a.csv.
    const QStringList base = {"--out", "x.zvh", "--name", "L", "--pick", "6", "--main", "6"};
    const struct
    {
        QStringList args;
        const char* names;
    } cases[] = {
        {{}, "CSV is missing"},
        {base, "CSV is missing"},
        {{"--name", "L", "--pick", "6", "--main", "6", "a.csv"}, "--out is required"},
        {base + QStringList{"--colour", "a.csv"}, "unknown option --colour"},
        {{"--out", "x.zvh", "--name", "L", "--pick", "six", "--main", "6", "a.csv"},
         "--pick takes a whole number from 3 to 12, not \"six\""},
        {base + QStringList{"a.csv", "b.csv"}, "unexpected argument \"b.csv\"; it takes CSV"},
        {base + QStringList{"--start", "x", "a.csv"}, "--start takes a whole number"},
        {base + QStringList{"--dates", "ymd", "a.csv"}, "--dates takes one of mdy, dmy, not \"ymd\""},
        {base + QStringList{"--columns", "date,foo", "a.csv"},
         "--columns: \"foo\" is not date, main, bonus or skip"},
        {base + QStringList{"--range", "2020-01-01", "a.csv"}, "--range: the range \"2020-01-01\" is not"},
    };
    for (const auto& c : cases) {
        QString outText, errText;
        QTextStream outStream(&outText), errStream(&errText);
        // Status 2 marks arguments that cannot be used, found before any CSV is read, so a.csv
        // need not exist. An import that starts and fails gives 1.
        EXPECT_EQ(RunImportCommand(c.args, outStream, errStream), 2) << c.args.join(' ').toStdString();
        errStream.flush();
        EXPECT_TRUE(errText.startsWith(QStringLiteral("zvhhttp import: ") + QLatin1String(c.names)))
            << errText.toStdString();
    }
}

TEST(ImportCommand, NewOptionsReachTheImport)
{
    QTemporaryDir dir;
    // Day first, a bonus column to leave out, one column to skip.
    const QString csv = writeFile(dir, "dmy.csv",
                                  "when,where,n,n,n,n,n,n,extra\n04/05/1995,Leeds,1 2 3 4 5 6,0\n"
                                  "03/05/1995,Leeds,7 8 9 10 11 12,9\n");
    const QString out = dir.filePath("dmy.zvh");
    QString outText, errText;
    QTextStream outStream(&outText), errStream(&errText);
    // --no-bonus takes effect although --bonus 1 is given too, and the -1 after --start must be
    // read as its value, not as an option.
    ASSERT_EQ(RunImportCommand({"--out", out, "--name", "L", "--pick", "6", "--main", "6", "--bonus", "1",
                                "--no-bonus", "--dates", "dmy", "--columns", "date,skip,main,bonus",
                                "--start", "-1", csv},
                               outStream, errStream),
              0)
        << errText.toStdString();
    outStream.flush();
    // The drawings are reported oldest first, and 12:0 gives the highest main number and no bonus.
    // The note goes to the same stream as the report, after it.
    EXPECT_EQ(outText, "wrote " + out +
                           ": 2 drawings from 1995-05-03 to 1995-05-04; ranges 1995-05-03:12:0\n"
                           "note: the rows are newest first; the history keeps them oldest first\n");
    tZvh zvh;
    ASSERT_TRUE(zvh.Open(out));
    EXPECT_EQ(zvh.BonusPerDrawing(), 0);
    EXPECT_EQ(zvh.DefaultRangeStart(), -1);
    // Whether 3 is a possible start depends on how many drawings the CSV holds. That makes it a
    // failed import with status 1, not an argument error with status 2.
    EXPECT_EQ(RunImportCommand({"--out", out, "--name", "L", "--pick", "6", "--main", "6", "--no-bonus",
                                "--start", "3", "--dates", "dmy", "--columns", "date,skip,main", csv},
                               outStream, errStream),
              1);
    errStream.flush();
    EXPECT_TRUE(errText.contains("--start 3 is outside the 2 drawings")) << errText.toStdString();
}

TEST(ImportCommand, HelpShowsTheUsageAndAnExample)
{
    QString outText, errText;
    QTextStream outStream(&outText), errStream(&errText);
    // Both ways to ask for help go through the same program entry and must give the same page.
    for (const QStringList& words : {QStringList{"import", "--help"}, QStringList{"help", "import"}}) {
        // The stream appends to this string, so without clearing it the second pass would check
        // the text left by the first.
        outText.clear();
        EXPECT_EQ(RunCliProgram(ZvhhttpProgram(), words, outStream, errStream), 0);
        outStream.flush();
        EXPECT_TRUE(outText.startsWith("Usage: zvhhttp import CSV --out FILE")) << outText.toStdString();
        EXPECT_TRUE(outText.contains("--columns LIST"));
        EXPECT_TRUE(outText.contains("Example:\n  zvhhttp import --out uk.zvh"));
    }
}

TEST(CsvImport, ABonusAddedLaterIsAnEraWithoutBonus)
{
    // A 6-of-49 lottery that added its bonus drum in 1991.
    const QByteArray csv = "date,main,bonus\n1990-12-22,3 11 19 27 35 43,\n1990-12-29,5 12 20 28 36 44,\n"
                           "1991-01-05,7 14 21 29 37 45,48\n1991-01-12,1 9 17 25 33 41,6\n";
    const tZvhDescription d = ImportCsv(csv, lottoOptions());
    ASSERT_EQ(d.ranges.size(), 2u);
    // Before 1991 the highest number is 44 and there is no bonus. From the first bonus on, main
    // and bonus numbers share a drum, so the bonus 48 raises both limits above the highest main
    // number, 45.
    EXPECT_EQ(RangeTableText(d.ranges), "1990-12-22:44:0,1991-01-05:48:48");
    tZvh zvh;
    // Encodes and reads back in memory, because a reader that takes an empty bonus place for an
    // incomplete drawing would drop the first two.
    ASSERT_TRUE(zvh.OpenData(EncodeZvh(d, false), QStringLiteral("l.zvh")));
    ASSERT_EQ(zvh.DrawingCount(), 4) << "drawings without a bonus are not incomplete";
    // Drawings are counted from 1. The bonus comes after three leading entries and the six main
    // numbers, and 0 there means that none was drawn.
    EXPECT_EQ(zvh.Drawing(1)[3 + 6], 0);
    EXPECT_EQ(zvh.Drawing(4)[3 + 6], 6);
    EXPECT_EQ(zvh.HighestBonusNumber(1), 0);
    EXPECT_EQ(zvh.HighestBonusNumber(3), 48);

    tImportOptions options = lottoOptions();
    // A bonus limit of 0 marks an era without a bonus. The second entry names no bonus limit, so
    // it takes 49 and requires a bonus from 1991-01-01 on.
    options.ranges = ParseRangeTable(QStringLiteral("1990-01-01:49:0,1991-01-01:49"));
    EXPECT_EQ(ImportCsv(csv, options).drawings.size(), 4u);
    options.ranges = ParseRangeTable(QStringLiteral("1990-01-01:49"));
    EXPECT_THROW(ImportCsv(csv, options), EImport) << "the range table gives a bonus from the start";
    try {
        ImportCsv(csv + "1991-01-19,2 10 18 26 34 42,\n", lottoOptions());
        ADD_FAILURE();
    } catch (const EImport& error) {
        EXPECT_STREQ(error.what(), "line 6: expected 1 bonus numbers, found 0")
            << "a bonus, once there, stays";
    }
}

TEST(CsvImport, NoBonusLeavesTheBonusOut)
{
    // The bonus of this lottery is drawn from 0-9, which a history cannot hold beside main numbers from 1.
    const QByteArray csv = "Draw Date,Winning Numbers,Bonus\n1991-01-05,7 14 21 29 37 45,0\n"
                           "1991-01-12,1 9 17 25 33 41,6\n";
    // The first row has bonus 0 while the main numbers start at 1, so the import fails as long as
    // the bonus is kept.
    EXPECT_THROW(ImportCsv(csv, lottoOptions()), EImport);
    tImportOptions options = lottoOptions();
    // bonusCount is still 1. noBonus overrides it in the result, as the zero count below shows.
    options.noBonus = true;
    const tZvhDescription d = ImportCsv(csv, options);
    EXPECT_EQ(d.bonusCount, 0);
    EXPECT_TRUE(d.drawings[0].bonus.empty());
    EXPECT_EQ(RangeTableText(d.ranges), "1991-01-05:45:0");
    // Main and bonus in one column: the bonus is the numbers after the main ones.
    const tZvhDescription joined =
        ImportCsv("Date,Winning Numbers\n1991-01-05,7 14 21 29 37 45 3\n", options);
    // Seven numbers share one column here. The bonus count of 1 remains useful as the sign that
    // the seventh is a bonus to drop and not a main number too many.
    EXPECT_EQ(joined.drawings[0].main, (std::vector<int>{7, 14, 21, 29, 37, 45}));
    options = lottoOptions();
    // A count of 0 does not mean "ignore the bonus". Numbers in a bonus column are then an error,
    // and the message points to both ways out.
    options.bonusCount = 0;
    EXPECT_EQ(importError(csv, options),
              "line 2: expected 0 bonus numbers, found 1: try --bonus 1, or --no-bonus "
              "to leave the bonus column out");
    // With a joined column the surplus shows up as a seventh main number, so this case has its own
    // message with the same two suggestions.
    EXPECT_EQ(
        importError("Date,Winning Numbers\n1991-01-05,7 14 21 29 37 45 3\n", options),
        "line 2: expected 6 main numbers, found 7: is the last number a bonus? try --bonus 1, or --no-bonus "
        "to leave it out");
}

TEST(CsvImport, StartOutsideTheDrawingsIsRefused)
{
    tImportOptions options = lottoOptions();
    // These are the outermost valid starts for four drawings, from the front and from the back,
    // together with 0. The comma expression sets the option before the import runs, and the start
    // must come back unchanged.
    for (int start : {1, 4, -4, 0})
        EXPECT_EQ((options.defaultStart = start, ImportCsv(kLottoCsv, options).defaultStart), start);
    // One step beyond either end is refused, not clamped.
    for (int start : {5, -5}) {
        options.defaultStart = start;
        try {
            ImportCsv(kLottoCsv, options);
            ADD_FAILURE() << start;
        } catch (const EImport& error) {
            EXPECT_TRUE(QString::fromUtf8(error.what()).contains("is outside the 4 drawings"))
                << error.what();
        }
    }
}

TEST(RangeInference, AShortEraIsKeptAndReported)
{
    std::mt19937 random(11);
    QByteArray csv = "date,main,bonus\n";
    QDate date(2000, 1, 1);
    drawEra(csv, date, 400, 5, 39, 39, random);
    // The first date of the burst, kept because the loop below moves the date on.
    const QDate burst = date;
    // Six drawings reach 45, each with a number above 39.
    for (int i = 0; i < 6; ++i, date = date.addDays(3))
        csv += date.toString(Qt::ISODate).toLatin1() + ",1 2 3 4 4" + QByteArray::number(i) + ",7\n";
    // The joined text gives 40, 41, ... 45, one per row, so each burst drawing is above 39 and the
    // last reaches 45. The date is now 18 days after the burst began.
    drawEra(csv, date, 400, 5, 39, 39, random);
    tImportOptions options = lottoOptions();
    options.mainCount = 5;
    options.pickSize = 5;
    options.separatePool = true;
    tImportNotes notes;
    const tZvhDescription d = ImportCsv(csv, options, {}, &notes);
    ASSERT_EQ(d.ranges.size(), 3u) << RangeTableText(d.ranges).toStdString();
    EXPECT_EQ(UnpackDate(d.ranges[1].from), burst);
    EXPECT_EQ(d.ranges[1].highestMain, 45);
    EXPECT_EQ(d.ranges[2].highestMain, 39);
    // The last burst drawing is 15 days after the first, so the next era can begin at day 18 at
    // the earliest. It may be found later, since low numbers alone do not show at once that the
    // pool has shrunk.
    EXPECT_GE(UnpackDate(d.ranges[2].from), burst.addDays(3 * 6)) << "never before the burst has ended";
    const QString said = notes.join('\n');
    // The bonus limit is taken from the result because it depends on the random bonuses around the
    // burst. What is fixed is that the short era is kept and reported, not merged away.
    EXPECT_TRUE(said.contains(QStringLiteral("the pool of main numbers up to 45, bonus up to %1 lasted only")
                                  .arg(d.ranges[1].highestBonus)))
        << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("drawings from %1 to").arg(burst.toString(Qt::ISODate))));
    // A shrinking pool cannot be dated exactly, so the note gives a stretch: from the first
    // drawing after the burst to the start chosen for the new range.
    EXPECT_TRUE(
        said.contains(QStringLiteral("the pool shrank to main numbers up to 39, bonus up to %1 somewhere "
                                     "from %2 to %3")
                          .arg(d.ranges[2].highestBonus)
                          .arg(burst.addDays(3 * 6).toString(Qt::ISODate))
                          .arg(UnpackDate(d.ranges[2].from).toString(Qt::ISODate))))
        << "the stretch begins after the last drawing above 39";
}

TEST(ImportCommand, TheWindowOpensWithoutACommandOnly)
{
    // A program path, a lone option with its value or an unknown word with a slash still opens the
    // window. A command, a help or version flag, or an unknown option goes to the command line,
    // also when a path or --history-dir comes first. The value /tmp/h must not be taken for a
    // command.
    const struct
    {
        QStringList args;
        bool window;
    } cases[] = {
        {{}, true},
        {{"/opt/zentavo/hupdater"}, true},
        {{"--history-dir", "/tmp/h"}, true},
        {{"/log"}, true},
        {{"import", "--help"}, false},
        {{"import"}, false},
        {{"--help"}, false},
        {{"-h"}, false},
        {{"--version"}, false},
        {{"help", "import"}, false},
        {{"--colour"}, false},
        {{"/opt/zentavo/hupdater", "--help"}, false},
        {{"--history-dir", "/tmp/h", "-h"}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OpensUpdaterWindow(c.args), c.window) << c.args.join(' ').toStdString();
}
