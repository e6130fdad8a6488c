/*
 * Drives wnova testdrive with one wheel over a three-drawing history and checks the winning lines,
 * the totals and the refusals. The fixture writes the lottery folder before each test, and drive()
 * builds the fixed part of the command and puts a test's options at its end. Expected lines are
 * tab-separated: drawing number, date and win tallies, followed by totals of matched numbers,
 * bonus and count.
 */
#include "engine/BaseWheel.h"
#include "uCliLottoFolder.h"
#include "uRunWnova.h"

#include <gtest/gtest.h>

namespace {

class CliTestDrive : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WriteLottoFolder(dir, {{PackDate(QDate(2024, 1, 1)), {3, 6, 9, 40, 41, 42}, {12}},
                               {PackDate(QDate(2024, 1, 4)), {1, 2, 4, 5, 7, 8}, {10}},
                               {PackDate(QDate(2024, 1, 8)), {3, 6, 9, 12, 18, 44}, {21}}});
    }

    // The wheel is passed by its full code with no power numbers, and the history is lotto.zvh in
    // the fixture's folder.
    tWnovaRun drive(const QStringList& more) const
    {
        return RunWnova(QStringList{QStringLiteral("testdrive"), dir.path(), QStringLiteral("--wheel"),
                                    FullCodeOfKey(kLottoKey, 0), QStringLiteral("--numbers"), kLottoNumbers,
                                    QStringLiteral("--history"), dir.filePath(QStringLiteral("lotto.zvh"))} +
                        more);
    }

    QTemporaryDir dir;
};

TEST_F(CliTestDrive, ListsTheWinningDrawingsThenTheTotals)
{
    struct
    {
        QStringList options;
        QStringList out;
    } cases[] = {
        {{},
         {"1\t2024-01-01\t6-3#+1B ", "3\t2024-01-08\t1-5# 4-4# 1-4#+1B ", "total\t5\t0\t1", "total\t4\t0\t4",
          "total\t4\t1\t1", "total\t3\t1\t6"}},
        {{"--bonus", "off"},
         {"1\t2024-01-01\t6-3# ", "3\t2024-01-08\t1-5# 5-4# ", "total\t5\t0\t1", "total\t4\t0\t5",
          "total\t3\t0\t6"}},
        {{"--from", "2", "--to", "3", "--bonus", "on"},
         {"3\t2024-01-08\t1-5# 4-4# 1-4#+1B ", "total\t5\t0\t1", "total\t4\t0\t4", "total\t4\t1\t1"}},
        {{"--to", "2"}, {"1\t2024-01-01\t6-3#+1B ", "total\t3\t1\t6"}},
        {{"--from", "2", "--to", "2"}, {}},
    };
    for (const auto& c : cases) {
        const tWnovaRun run = drive(c.options);
        ASSERT_EQ(run.exitCode, 0) << run.errText();
        EXPECT_EQ(run.out, c.out) << c.options.join(QLatin1Char(' ')).toStdString();
    }
}

TEST_F(CliTestDrive, RefusesARangeOutsideTheHistoryAndAnUnreadableFile)
{
    // Drawings count from 1 to 3 here, so 4 and 0 lie outside, and 3 to 2 runs backwards.
    for (const QStringList& options : {QStringList{"--from", "4"}, QStringList{"--from", "3", "--to", "2"},
                                       QStringList{"--to", "0"}, QStringList{"--bonus", "maybe"}}) {
        const tWnovaRun run = drive(options);
        EXPECT_EQ(run.exitCode, 2) << options.join(QLatin1Char(' ')).toStdString();
        EXPECT_FALSE(run.err.isEmpty());
    }
    QFile junk(dir.filePath(QStringLiteral("junk.zvh")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a history");
    // Closing flushes the text to disk before the program opens the file.
    junk.close();
    // drive() names the good history, so the command is written out in full. An unreadable file
    // gives exit code 1, unlike the refused options above.
    const tWnovaRun run = RunWnova({QStringLiteral("testdrive"), dir.path(), QStringLiteral("--wheel"),
                                    FullCodeOfKey(kLottoKey, 0), QStringLiteral("--numbers"), kLottoNumbers,
                                    QStringLiteral("--history"), junk.fileName()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.isEmpty());
}

} // namespace
