#include "uCatalogueFixtures.h"
#include "uCombi.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

struct tRun
{
    int exitCode = -1;
    QStringList out;
    QString err;
};

tRun runWnova(const QStringList& args)
{
    QProcess process;
    process.start(QStringLiteral(WNOVA_BINARY_DIR "/src/main/wnova"), args);
    EXPECT_TRUE(process.waitForFinished(30000));
    tRun run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// The first count combinations of pick over 1..numbers.
tLibWheel firstWheel(int pick, int m, int n, int numbers, int count)
{
    return FirstWheel(PackKey(pick, 0, count, numbers, n, m));
}

class CliCatalogue : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WriteCatalogueLibrary(dir_.filePath(QStringLiteral("mirelw6.wln")),
                              {firstWheel(6, 5, 6, 10, 20), firstWheel(6, 4, 5, 12, 30),
                               firstWheel(6, 4, 5, 14, 50), firstWheel(6, 4, 5, 14, 45)},
                              192);
    }

    QStringList args(const QStringList& rest) const { return QStringList{"catalogue", dir_.path()} + rest; }
    QStringList bestArgs(const QStringList& rest) const { return QStringList{"best", dir_.path()} + rest; }

    QTemporaryDir dir_;
};

TEST_F(CliCatalogue, GuaranteeMatrixWithAndWithoutPowerNumbers)
{
    const tRun plain = runWnova(args({"--pick", "6", "--by", "guarantee"}));
    EXPECT_EQ(plain.exitCode, 0) << plain.err.toStdString();
    EXPECT_EQ(plain.out,
              QStringList({"##\t5/6\t4/5", "07\t---\t---", "08\t---\t---", "09\t---\t---", "10\t20\t---",
                           "11\t---\t---", "12\t---\t30", "13\t---\t---", "14\t---\t45"}));
    EXPECT_TRUE(QFile::exists(dir_.filePath(QStringLiteral("wnova.cdx"))));

    const tRun power = runWnova(args({"--by", "guarantee", "--power", "1", "--pick", "7"}));
    EXPECT_EQ(power.exitCode, 0) << power.err.toStdString();
    ASSERT_EQ(power.out.size(), 9);
    EXPECT_EQ(power.out[0], QStringLiteral("##\t6/7\t5/6"));
    EXPECT_EQ(power.out[4], QStringLiteral("11\t20\t---"));
    EXPECT_EQ(power.out[8], QStringLiteral("15\t---\t45"));
}

TEST_F(CliCatalogue, NumbersAndCostOrders)
{
    const tRun numbers = runWnova(args({"--pick", "6", "--by", "numbers"}));
    EXPECT_EQ(numbers.exitCode, 0) << numbers.err.toStdString();
    EXPECT_EQ(numbers.out, QStringList({"10\t20\t0\t5/6\t65110.020", "12\t30\t0\t4/5\t64112.030",
                                        "14\t45\t0\t4/5\t64114.045", "14\t50\t0\t4/5\t64114.050"}));

    const tRun cost = runWnova(args({"--pick", "8", "--power", "2", "--by", "cost"}));
    EXPECT_EQ(cost.exitCode, 0) << cost.err.toStdString();
    EXPECT_EQ(cost.out, QStringList({"12\t20\t2\t7/8\t87112-2.020", "14\t30\t2\t6/7\t86114-2.030",
                                     "16\t45\t2\t6/7\t86116-2.045", "16\t50\t2\t6/7\t86116-2.050"}));

    EXPECT_TRUE(runWnova(args({"--pick", "5", "--by", "numbers"})).out.isEmpty());
}

TEST_F(CliCatalogue, BestWheelOfAGuarantee)
{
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
        const tRun run = runWnova(bestArgs(c.args));
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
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
        {"best", dir_.path(), "--pick", "6", "--numbers", "12", "--win", "5/4"},
        {"best", dir_.path(), "--pick", "6", "--numbers", "12", "--win", "7/7"},
        {"best", dir_.path(), "--pick", "6", "--numbers", "x", "--win", "4/5"},
        {"best", dir_.path(), "--pick", "6", "--numbers", "12"},
    };
    for (const QStringList& args : bad) {
        const tRun run = runWnova(args);
        EXPECT_EQ(run.exitCode, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("usage: wnova ") + args[0])) << run.err.toStdString();
    }

    const tRun missing = runWnova({"catalogue", dir_.filePath("none"), "--pick", "6", "--by", "cost"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("not found"))) << missing.err.toStdString();
}

} // namespace
