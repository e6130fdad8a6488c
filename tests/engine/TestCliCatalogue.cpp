/*
 * Runs the catalogue and best commands against a library of four generated wheels and compares
 * exit codes, output and error lines with exact values. The fixture writes that library to a
 * temporary folder, and its helpers put command and folder ahead of the options. The expected
 * tables follow from those four wheels, so changing one means recomputing them.
 */
#include "engine/uCombi.h"
#include "uCatalogueFixtures.h"
#include "uRunWnova.h"
#include "uTestFiles.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The first count combinations of pick over 1..numbers.
tLibWheel firstWheel(int pick, int m, int n, int numbers, int count)
{
    // PackKey takes n before m, the reverse of this helper; both are ints, so a swap would still
    // compile.
    return FirstWheel(PackKey(pick, 0, count, numbers, n, m));
}

class CliCatalogue : public ::testing::Test
{
protected:
    // Two wheels give 4/5 over 14 numbers, and the one with 50 tickets is stored first. Output
    // that puts 45 first therefore comes from comparing ticket counts, not from file order.
    void SetUp() override
    {
        WriteCatalogueLibrary(dir_.filePath(QStringLiteral("mirelw6.wln")),
                              {firstWheel(6, 5, 6, 10, 20), firstWheel(6, 4, 5, 12, 30),
                               firstWheel(6, 4, 5, 14, 50), firstWheel(6, 4, 5, 14, 45)},
                              192);
    }

    QStringList args(const QStringList& rest) const { return QStringList{"catalogue", dir_.path()} + rest; }
    QStringList bestArgs(const QStringList& rest) const { return QStringList{"best", dir_.path()} + rest; }

    // Google Test builds a new fixture for each test, so files added or moved here do not leak
    // into the next.
    QTemporaryDir dir_;
};

TEST_F(CliCatalogue, GuaranteeMatrixWithAndWithoutPowerNumbers)
{
    // A cell holds the fewest tickets for that total and guarantee: row 14 shows 45, not 50.
    // Totals without a wheel still get a row of dashes.
    const tWnovaRun plain = RunWnova(args({"--pick", "6", "--by", "guarantee"}));
    EXPECT_EQ(plain.exitCode, 0) << plain.errText();
    EXPECT_EQ(plain.out,
              QStringList({"##\t5/6\t4/5", "07\t---\t---", "08\t---\t---", "09\t---\t---", "10\t20\t---",
                           "11\t---\t---", "12\t---\t30", "13\t---\t---", "14\t---\t45"}));
    EXPECT_TRUE(QFile::exists(dir_.filePath(QStringLiteral("wnova.cdx"))));

    // A power number adds one to the pick, the totals and both sides of the guarantee, but no
    // tickets. The 5/6 wheel over 10 numbers becomes 6/7 over 11, still with 20. Rows now start at
    // 08, so 11 is at index 4.
    const tWnovaRun power = RunWnova(args({"--by", "guarantee", "--power", "1", "--pick", "7"}));
    EXPECT_EQ(power.exitCode, 0) << power.errText();
    ASSERT_EQ(power.out.size(), 9);
    EXPECT_EQ(power.out[0], QStringLiteral("##\t6/7\t5/6"));
    EXPECT_EQ(power.out[4], QStringLiteral("11\t20\t---"));
    EXPECT_EQ(power.out[8], QStringLiteral("15\t---\t45"));
}

TEST_F(CliCatalogue, NumbersAndCostOrders)
{
    const tWnovaRun numbers = RunWnova(args({"--pick", "6", "--by", "numbers"}));
    EXPECT_EQ(numbers.exitCode, 0) << numbers.errText();
    EXPECT_EQ(numbers.out, QStringList({"10\t20\t0\t5/6\t65110.020", "12\t30\t0\t4/5\t64112.030",
                                        "14\t45\t0\t4/5\t64114.045", "14\t50\t0\t4/5\t64114.050"}));

    const tWnovaRun cost = RunWnova(args({"--pick", "8", "--power", "2", "--by", "cost"}));
    EXPECT_EQ(cost.exitCode, 0) << cost.errText();
    EXPECT_EQ(cost.out, QStringList({"12\t20\t2\t7/8\t87112-2.020", "14\t30\t2\t6/7\t86114-2.030",
                                     "16\t45\t2\t6/7\t86116-2.045", "16\t50\t2\t6/7\t86116-2.050"}));

    // A pick without wheels gives an empty list and no error line is expected on stdout, unlike
    // best, which prints none.
    EXPECT_TRUE(RunWnova(args({"--pick", "5", "--by", "numbers"})).out.isEmpty());
}

TEST_F(CliCatalogue, BestWheelOfAGuarantee)
{
    // Total and guarantee must match exactly: 13 numbers gives none although 12 and 14 have a 4/5
    // wheel. The power case takes one off each value and lands on 4/5 over 12.
    const struct
    {
        QStringList args;
        const char* out;
    } cases[] = {
        {{"--pick", "6", "--numbers", "12", "--win", "4/5"}, "64112.030"},
        {{"--pick", "6", "--numbers", "14", "--win", "4/5"}, "64114.045"},
        {{"--pick", "7", "--power", "1", "--numbers", "13", "--win", "5/6"}, "75113-1.030"},
        {{"--pick", "6", "--numbers", "13", "--win", "4/5"}, "none"},
        {{"--pick", "6", "--numbers", "12", "--win", "3/3"}, "none"},
    };
    for (const auto& c : cases) {
        const tWnovaRun run = RunWnova(bestArgs(c.args));
        EXPECT_EQ(run.exitCode, 0) << run.errText();
        EXPECT_EQ(run.out, QStringList{c.out}) << c.args.join(' ').toStdString();
    }
}

TEST_F(CliCatalogue, BadArgumentsAndMissingFolder)
{
    const QStringList bad[] = {
        {"catalogue", dir_.path(), "--pick", "6"},
        {"catalogue", dir_.path(), "--pick", "6", "--by", "price"},
        {"catalogue", dir_.path(), "--pick", "1", "--by", "cost"},
        {"catalogue", dir_.path(), "--pick", "6", "--power", "5", "--by", "cost"},
        {"catalogue", dir_.path(), "--pick", "6", "--by", "cost", "--by", "numbers"},
        {"catalogue", dir_.path(), "--pick", "6", "--by"},
        // the catalogue holds picks up to 10 with the power numbers counted in
        {"catalogue", dir_.path(), "--pick", "12", "--power", "2", "--by", "guarantee"},
        {"best", dir_.path(), "--pick", "11", "--power", "1", "--numbers", "14", "--win", "5/6"},
        {"best", dir_.path(), "--pick", "6", "--numbers", "12", "--win", "5/4"},
        {"best", dir_.path(), "--pick", "6", "--numbers", "12", "--win", "7/7"},
        {"best", dir_.path(), "--pick", "6", "--numbers", "x", "--win", "4/5"},
        {"best", dir_.path(), "--pick", "6", "--numbers", "12"},
    };
    for (const QStringList& args : bad) {
        const tWnovaRun run = RunWnova(args);
        EXPECT_EQ(run.exitCode, 2) << args.join(' ').toStdString();
        // The message must name the command and then an option. value(0) yields an empty string if
        // nothing was printed, so that case fails here without an out-of-range access.
        EXPECT_TRUE(run.err.value(0).startsWith(QStringLiteral("wnova ") + args[0] + QStringLiteral(": --")))
            << run.errText();
    }

    // A missing folder exits with 1, apart from the 2 for bad arguments.
    const tWnovaRun missing = RunWnova({"catalogue", dir_.filePath("none"), "--pick", "6", "--by", "cost"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.join(QLatin1Char('\n')).contains(QStringLiteral("not found")))
        << missing.errText();
}

TEST_F(CliCatalogue, ACopiedLibraryGoesToTheTrashInOneLine)
{
    QTemporaryDir home;
    // Puts the trash under home, where the check below looks for it, and keeps the user's own
    // trash out of the test.
    const tEnvGuard data("XDG_DATA_HOME", home.path().toUtf8());
    // Catalogues the original before the copy exists, so that copy6.wln is the newcomer in the
    // next run.
    ASSERT_EQ(RunWnova(args({"--pick", "6", "--by", "cost"})).exitCode, 0);
    ASSERT_TRUE(QFile::copy(dir_.filePath(QStringLiteral("mirelw6.wln")),
                            dir_.filePath(QStringLiteral("copy6.wln"))));

    const tWnovaRun run = RunWnova(args({"--pick", "6", "--by", "cost"}));
    EXPECT_EQ(run.exitCode, 0) << run.errText();
    EXPECT_EQ(run.err,
              QStringList{"wnova: moved copy6.wln to the trash: it holds no wheel the catalogue lacks"});
    EXPECT_EQ(run.out.size(), 4);
    EXPECT_FALSE(QFile::exists(dir_.filePath(QStringLiteral("copy6.wln"))));
    EXPECT_TRUE(QFile::exists(home.filePath(QStringLiteral("Trash/files/copy6.wln"))));
    EXPECT_TRUE(RunWnova(args({"--pick", "6", "--by", "cost"})).err.isEmpty())
        << "said once, when it happens";
}

} // namespace
