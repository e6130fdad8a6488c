/*
 * Runs the wininfo command against a small catalogue library written afresh for each test and
 * checks the printed lines and exit codes. The fixture fills the guarantee table with consecutive
 * numbers, so each figure in the output names the table entry it was read from. The same stored
 * wheel is asked for plain and with one power number.
 */
#include "engine/uCombi.h"
#include "uCatalogueFixtures.h"
#include "uRunWnova.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <numeric>

namespace {

// Pick 4, win 2 if 3 right, 3 combinations over 6 numbers; table entry i holds i + 1.
const uint32_t kKey = PackKey(4, 0, 3, 6, 3, 2);

class CliWinInfo : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::vector<uint16_t> table(TableEntries(kKey));
        // Pick 4 has 23 entries: 1 to 10 for the least wins, 11 to 20 for the most, 21 to 23 for
        // the missed top prize.
        std::iota(table.begin(), table.end(), uint16_t{1});
        WriteCatalogueLibrary(dir_.filePath(QStringLiteral("mirelw4.wln")), {FirstWheel(kKey, 0, table)},
                              1u << 4);
    }

    tWnovaRun run(const QStringList& rest) const
    {
        return RunWnova(QStringList{"wininfo", dir_.path()} + rest);
    }

    QTemporaryDir dir_;
};

} // namespace

TEST_F(CliWinInfo, WheelWithoutPowerNumbers)
{
    // The code spells out the key: pick 4, win 2, 1 more than that right, 06 numbers, 3
    // combinations.
    const tWnovaRun result = run({"--wheel", "42106.003"});
    ASSERT_EQ(result.exitCode, 0) << result.errText();
    EXPECT_EQ(
        result.out,
        QStringList({"Pick 4 Evenspread Wheel\u00AE 42106.003",
                     "Wheel 6 Numbers in 3 Games to Win 2 with 3 Right", "##\t4\t3\t2\t1\t|\t4\t3\t2\t1",
                     "n/j\t23\t22\t21", "4\t20\t19\t18\t17\t|\t10\t9\t8\t7",
                     "3\t---\t16\t15\t14\t|\t---\t6\t5\t4", "2\t---\t---\t13\t12\t|\t---\t---\t3\t2",
                     "1\t---\t---\t---\t11\t|\t---\t---\t---\t1"}));
}

TEST_F(CliWinInfo, PowerNumberTakenAsWrong)
{
    // The power number raises pick, win level and numbers by one, so 42106 becomes 53107. Taken as
    // wrong, it leaves 5 right out of reach and row 5 all dashes.
    const tWnovaRun result = run({"--correct-power", "0", "--wheel", "53107-1.003"});
    ASSERT_EQ(result.exitCode, 0) << result.errText();
    ASSERT_EQ(result.out.size(), 9);
    EXPECT_EQ(result.out[0], QStringLiteral("Pick 4 Evenspread Wheel\u00AE 53107-1.003"));
    EXPECT_EQ(result.out[3], QStringLiteral("n/j\t---\t---\t---\t---"));
    EXPECT_EQ(result.out[4], QStringLiteral("5\t---\t---\t---\t---\t---\t|\t---\t---\t---\t---\t---"));
    EXPECT_EQ(result.out[5], QStringLiteral("4\t---\t20\t19\t18\t17\t|\t---\t10\t9\t8\t7"));

    // Without the option the power number counts as correct, and entries 23, 22 and 21 return.
    const tWnovaRun correct = run({"--wheel", "53107-1.003"});
    ASSERT_EQ(correct.exitCode, 0) << correct.errText();
    EXPECT_EQ(correct.out[3], QStringLiteral("n/j\t23\t22\t21\t0"));
}

TEST_F(CliWinInfo, UnknownWheelAndBadArguments)
{
    // A well-formed code that is not in the library exits with 1, bad arguments with 2.
    const tWnovaRun missing = run({"--wheel", "42106.004"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.err.size(), 1);
    EXPECT_TRUE(missing.out.isEmpty());
    for (const QStringList& args : {QStringList{"--wheel"}, QStringList{"--correct-power", "0"},
                                    QStringList{"--wheel", "53107-1.003", "--correct-power", "2"},
                                    QStringList{"--wheel", "42106.003", "--power", "1"}})
        EXPECT_EQ(run(args).exitCode, 2) << args.join(' ').toStdString();
    const tWnovaRun tooMany = run({"--wheel", "53107-1.003", "--correct-power", "2"});
    EXPECT_TRUE(tooMany.errText().find("--correct-power takes a whole number from 0 to 1") !=
                std::string::npos)
        << tooMany.errText();
}
