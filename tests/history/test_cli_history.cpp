/*
 * Runs the history commands inside the test process and compares their exit code, output and error
 * text. SetUp writes a small three-drawing history, and each test passes its path, or files it
 * adds itself, to run. Output is mostly compared as a whole, so a change in spacing or order fails
 * here. The list test also redirects the user's data folder, because the state names are looked up
 * there.
 */
#include "history/uPackedDate.h"
#include "main/uCli.h"
#include "uZvhWriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct tRun
{
    int code;
    QString out;
    QString err;
};

// Puts "history" before the arguments, so tests name just the subcommand and its options.
tRun run(const QStringList& args)
{
    tRun result;
    QTextStream out(&result.out), err(&result.err);
    result.code = RunCli(QStringList{"history"} + args, out, err);
    // Text may still sit in the streams' buffers; flushing moves it into result before that is
    // returned.
    out.flush();
    err.flush();
    return result;
}

class CliHistoryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        tZvhDescription d;
        d.lotteryName = QStringLiteral("Two Drums");
        d.pickSize = 5;
        d.mainCount = 5;
        d.bonusCount = 1;
        d.separatePool = true;
        // The highest numbers rise on 8 January. The first and third drawings use the top values
        // of their range, 45 with 20 and 49 with 25, so a wrong range would matter at the edge.
        d.ranges = {{PackDate(QDate(2001, 1, 1)), 45, 20}, {PackDate(QDate(2001, 1, 8)), 49, 25}};
        d.drawings = {{PackDate(QDate(2001, 1, 1)), {1, 2, 3, 4, 45}, {20}, 0},
                      {PackDate(QDate(2001, 1, 4)), {5, 6, 7, 8, 9}, {1}, 0},
                      {PackDate(QDate(2001, 1, 8)), {10, 20, 30, 40, 49}, {25}, 0}};
        path = dir.filePath("td5.zvh");
        WriteZvh(d, path);
    }

    QTemporaryDir dir;
    QString path;
};

} // namespace

TEST_F(CliHistoryTest, InfoListsTheFacts)
{
    const tRun r = run({"info", path});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "name: Two Drums\n"
                     "kind: .zvh\n"
                     "pick size: 5\n"
                     "main numbers per drawing: 5\n"
                     "bonus numbers per drawing: 1\n"
                     "separate pool: yes\n"
                     "lowest number: 1\n"
                     "drawings: 3\n"
                     "first date: 2001-01-01\n"
                     "last date: 2001-01-08\n"
                     "range table:\n"
                     "  from 2001-01-01: highest 45, bonus 20\n"
                     "  from 2001-01-08: highest 49, bonus 25\n");
}

TEST_F(CliHistoryTest, DrawsListsOneLinePerDrawing)
{
    EXPECT_EQ(run({"draws", path}).out, "1 2001-01-01 1 2 3 4 45 + 20\n"
                                        "2 2001-01-04 5 6 7 8 9 + 1\n"
                                        "3 2001-01-08 10 20 30 40 49 + 25\n");
    // Both bounds count from 1 and are included, so 2 to 2 gives one line. Without --from the list
    // starts at the first drawing.
    EXPECT_EQ(run({"draws", path, "--from", "2", "--to", "2"}).out, "2 2001-01-04 5 6 7 8 9 + 1\n");
    EXPECT_EQ(run({"draws", path, "--to", "1"}).out, "1 2001-01-01 1 2 3 4 45 + 20\n");
}

TEST_F(CliHistoryTest, NumbersOfGamesFromZeroAreShownAsDrawn)
{
    tZvhDescription d;
    d.lotteryName = QStringLiteral("Numbers");
    d.pickSize = 3;
    d.mainCount = 3;
    d.fromZero = true;
    d.ranges = {{PackDate(QDate(1990, 1, 1)), 9, 0}};
    // A digit may repeat here, and the row must keep its drawn order: 0 9 0 is neither sorted nor
    // reduced to 0 9.
    d.drawings = {{PackDate(QDate(1990, 1, 1)), {0, 9, 0}, {}, 0}};
    const QString digits = dir.filePath("ny3.zvh");
    WriteZvh(d, digits);
    EXPECT_EQ(run({"draws", digits}).out, "1 1990-01-01 0 9 0\n");
    EXPECT_TRUE(run({"info", digits}).out.contains("lowest number: 0\n"));
}

// The states come from the shared abbreviation list; a lottery of partner
// states is listed under each of them too.
TEST_F(CliHistoryTest, ListGroupsTheFolderByStateFromTheAbbreviationList)
{
    const QByteArray oldData = qgetenv("XDG_DATA_HOME");
    // Points the data folder into the temporary tree, so the user's own abbreviation list plays no
    // part in the result.
    qputenv("XDG_DATA_HOME", dir.filePath("share").toUtf8());
    ASSERT_TRUE(QDir().mkpath(dir.filePath("share/zentavo")));
    QFile abbrev(dir.filePath("share/zentavo/abbrev.dat"));
    ASSERT_TRUE(abbrev.open(QIODevice::WriteOnly));
    abbrev.write("NY=New York\r\nPB=Multi-State Powerball;NY\r\nFRA=France\r\n");
    abbrev.close();
    // The state is taken from the start of the file name, so td5 becomes ny0545 to land under New
    // York. From here on path names no file.
    QFile::rename(path, dir.filePath("ny0545.zvh"));
    tZvhDescription d;
    d.lotteryName = QStringLiteral("Powerball");
    d.pickSize = 5;
    d.mainCount = 5;
    d.ranges = {{PackDate(QDate(2001, 1, 1)), 69, 0}};
    d.drawings = {{PackDate(QDate(2001, 1, 6)), {1, 2, 3, 4, 5}, {}, 0}};
    WriteZvh(d, dir.filePath("pb0569.zvh"));
    // The description is reused, so this file differs from the Powerball one in title and name
    // only.
    d.lotteryName = QStringLiteral("Loto");
    WriteZvh(d, dir.filePath("fra0549.zvh"));

    const tRun r = run({"list", dir.path()});
    // Restored before the checks, so a failing one cannot leave later tests with the changed
    // folder. A variable that was unset comes back empty, which the XDG rules treat alike.
    qputenv("XDG_DATA_HOME", oldData);
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    // The columns are title, file name, number of drawings and last date. Powerball appears twice:
    // under Multi-State, and with its code in front under New York, after that state's own
    // lottery.
    EXPECT_EQ(r.out, "USA\n"
                     "  Multi-State\n"
                     "    Powerball  pb0569  1  2001-01-06\n"
                     "  New York\n"
                     "    Two Drums  ny0545  3  2001-01-08\n"
                     "    PB Powerball  pb0569  1  2001-01-06\n"
                     "INTERNATIONAL\n"
                     "  France\n"
                     "    Loto  fra0549  1  2001-01-06\n");
}

TEST_F(CliHistoryTest, Errors)
{
    // Code 1 means that the given path is not usable, code 2 that the command line is wrong. A
    // drawing number outside 1 to 3, or a start after the end, counts as the latter.
    const struct
    {
        QStringList args;
        int code;
        const char* err;
    } cases[] = {
        {{"info", dir.filePath("none.zvh")}, 1, "is not a history file"},
        {{"draws", path, "--from", "0"}, 2, "the drawings are numbered 1 to 3"},
        {{"draws", path, "--from", "3", "--to", "2"}, 2, "the drawings are numbered 1 to 3"},
        {{"draws", path, "--to", "4"}, 2, "the drawings are numbered 1 to 3"},
        {{"draws", path, "--from", "x"}, 2, "wnova history draws: --from takes a whole number"},
        {{"draws", path, "--step", "1"}, 2, "wnova history draws: unknown option --step"},
        {{"info"}, 2, "wnova history info: FILE is missing"},
        {{"list", path}, 1, "is not a folder"},
        {{"frob", path}, 2, "wnova history: unknown command \"frob\"; it is one of info, draws, list"},
    };
    for (const auto& c : cases) {
        const tRun r = run(c.args);
        EXPECT_EQ(r.code, c.code) << c.args.join(' ').toStdString();
        // Only a part of the message is compared, as the path in it changes with the temporary
        // folder.
        EXPECT_TRUE(r.err.contains(QLatin1String(c.err))) << r.err.toStdString();
        // A failed command must leave the normal output empty.
        EXPECT_TRUE(r.out.isEmpty());
    }
}
