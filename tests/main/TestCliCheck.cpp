/*
 * Runs the program's check command on a small lottery folder and judges it by exit code,
 * tab-separated output lines and error text. The fixture writes the folder and supplies the
 * arguments shared by the tests, to which each adds the drawing to compare with. The drawing is
 * either typed after --drawn or taken from the history file by number.
 */
#include "engine/BaseWheel.h"
#include "uCliLottoFolder.h"
#include "uRunWnova.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

class CliCheck : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Two drawings, each with six main numbers and one bonus number. Their order gives the
        // numbers used with --draw, so 2 means the drawing of 4 January and 3 lies past the end.
        WriteLottoFolder(dir, {{PackDate(QDate(2024, 1, 1)), {1, 2, 3, 4, 5, 7}, {8}},
                               {PackDate(QDate(2024, 1, 4)), {3, 6, 9, 12, 40, 41}, {15}}});
    }

    // Appends the given options to a valid wheel and its numbers, so that only the drawing varies.
    QStringList check(const QStringList& more) const
    {
        return QStringList{QStringLiteral("check"),     dir.path(),
                           QStringLiteral("--wheel"),   FullCodeOfKey(kLottoKey, 0),
                           QStringLiteral("--numbers"), kLottoNumbers} +
               more;
    }

    QTemporaryDir dir;
};

TEST_F(CliCheck, TypedDrawingListsEveryWinnerAndTheTotals)
{
    // The first ticket holds all six typed numbers. The other five share 3, 6, 9, 12 and 15 and
    // differ in the last, such as 33 in the sixth, hence totals of one six and five fives.
    const tWnovaRun run = RunWnova(check({QStringLiteral("--drawn"), QStringLiteral("3,6,9,12,15,18")}));
    ASSERT_EQ(run.exitCode, 0) << run.errText();
    const QStringList wins = run.out.filter(QRegularExpression(QStringLiteral("^win\t")));
    // Fatal, because the first and sixth entries are read next.
    ASSERT_EQ(wins.size(), 6);
    EXPECT_EQ(wins[0].toStdString(), "win\t1\t6\t0\t03-06-09-12-15-18");
    EXPECT_EQ(wins[5].toStdString(), "win\t6\t5\t0\t03-06-09-12-15-33");
    EXPECT_EQ(run.out.filter(QRegularExpression(QStringLiteral("^total\t"))),
              (QStringList{QStringLiteral("total\t6\t0\t1"), QStringLiteral("total\t5\t0\t5")}));
    EXPECT_EQ(run.out.first().toStdString(), "You Matched:");
}

TEST_F(CliCheck, HistoryDrawingUsesItsBonusNumber)
{
    const tWnovaRun run =
        RunWnova(check({QStringLiteral("--history"), dir.filePath(QStringLiteral("lotto.zvh")),
                        QStringLiteral("--draw"), QStringLiteral("2")}));
    ASSERT_EQ(run.exitCode, 0) << run.errText();
    // 3, 6, 9 and 12 drawn, 15 the bonus: every ticket matches 4 + 1.
    EXPECT_EQ(run.out.filter(QRegularExpression(QStringLiteral("^total\t"))),
              QStringList{QStringLiteral("total\t4\t1\t6")});
    EXPECT_TRUE(run.out.contains(QStringLiteral(" 1 of 1 Bonus Numbers")));
}

// Exit code 2 stands for arguments that cannot be used, 1 for a history file that cannot be read.
struct tBadCase
{
    const char* what;
    QStringList more;
    int exitCode;
    const char* message;
};

TEST_F(CliCheck, BadInputNamesWhatIsWrong)
{
    const QString history = dir.filePath(QStringLiteral("lotto.zvh"));
    const tBadCase cases[] = {
        {"no drawing", {}, 2, "--history FILE with --draw I, or --drawn"},
        {"draw beyond", {"--history", history, "--draw", "3"}, 2, "--draw"},
        {"unreadable history", {"--history", dir.filePath("missing.zvh"), "--draw", "1"}, 1, "missing.zvh"},
        {"bad drawn", {"--drawn", "3,x"}, 2, "--drawn"},
    };
    for (const tBadCase& c : cases) {
        const tWnovaRun run = RunWnova(check(c.more));
        EXPECT_EQ(run.exitCode, c.exitCode) << c.what;
        EXPECT_TRUE(run.errText().find(c.message) != std::string::npos) << c.what << ": " << run.errText();
    }
    // Built without check, whose wheel and numbers are valid; here one of them has to be wrong.
    const tWnovaRun unknown = RunWnova(
        {"check", dir.path(), "--wheel", "99999.999", "--numbers", kLottoNumbers, "--drawn", "1,2,3,4,5,6"});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_TRUE(unknown.errText().find("no wheel 99999.999") != std::string::npos) << unknown.errText();
    const tWnovaRun count = RunWnova({"check", dir.path(), "--wheel", FullCodeOfKey(kLottoKey, 0),
                                      "--numbers", "1,2,3", "--drawn", "1,2,3,4,5,6"});
    EXPECT_EQ(count.exitCode, 2);
    EXPECT_TRUE(count.errText().find("takes 12 numbers, not 3") != std::string::npos) << count.errText();
}

} // namespace
