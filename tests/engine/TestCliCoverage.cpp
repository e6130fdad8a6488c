/*
 * Checks the coverage command on one wheel small enough to count by hand, first with exact counts,
 * then with seeded samples, then with arguments it must refuse. The fixture stores the wheel and
 * passes its code to the command.
 */
#include "engine/BaseWheel.h"
#include "engine/uCombi.h"
#include "uCatalogueFixtures.h"
#include "uRunWnova.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Pick 3, win 2 if 3 right, over 5 numbers: tickets 1-2-3 and 1-2-4.
const uint32_t kKey = PackKey(3, 0, 2, 5, 3, 2);

class CliCoverage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WriteCatalogueLibrary(dir_.filePath(QStringLiteral("mirelw3.wln")), {FirstWheel(kKey)}, 1u << 3);
    }

    tWnovaRun run(const QStringList& rest) const
    {
        return RunWnova(QStringList{"coverage", dir_.path()} + rest);
    }

    const QString code_ = FullCodeOfKey(kKey, 0);
    QTemporaryDir dir_;
};

} // namespace

TEST_F(CliCoverage, ExactCountOfEveryChoice)
{
    const tWnovaRun result = run({"--wheel", code_});
    ASSERT_EQ(result.exitCode, 0) << result.errText();
    // Fields are numbers drawn, best match on one ticket, draws with that match, and all draws. Of
    // the 10 triples 2 are tickets, 7 match two numbers and only 3-4-5 matches one; rows with a
    // zero count do not appear.
    EXPECT_EQ(result.out, QStringList({"3\t3\t2\t10", "3\t2\t7\t10", "3\t1\t1\t10", "2\t2\t5\t10",
                                       "2\t1\t5\t10", "1\t1\t4\t5", "1\t0\t1\t5", "exact"}));
}

TEST_F(CliCoverage, SampledWithItsSeed)
{
    const tWnovaRun first = run({"--wheel", code_, "--samples", "400", "--seed", "9"});
    ASSERT_EQ(first.exitCode, 0) << first.errText();
    EXPECT_EQ(first.out.last(), QStringLiteral("sampled 400"));
    qsizetype ofThree = 0;
    // Leaves out the closing "sampled 400" line, which has no tab-separated fields.
    for (const QString& line : first.out.mid(0, first.out.size() - 1)) {
        const QStringList fields = line.split('\t');
        ASSERT_EQ(fields.size(), 4) << line.toStdString();
        EXPECT_EQ(fields[3], QStringLiteral("400"));
        if (fields[0] == QStringLiteral("3"))
            ofThree += fields[2].toInt();
    }
    // A sampled triple falls into exactly one match row, so the rows for 3 must add up to the
    // sample count.
    EXPECT_EQ(ofThree, 400);
    EXPECT_EQ(run({"--wheel", code_, "--samples", "400", "--seed", "9"}).out, first.out);
    EXPECT_NE(run({"--wheel", code_, "--samples", "400", "--seed", "10"}).out, first.out);
}

TEST_F(CliCoverage, UnknownWheelAndBadArguments)
{
    EXPECT_EQ(run({"--wheel", "32105.009"}).exitCode, 2);
    // The last code is the stored wheel with one power number added, a form this command refuses.
    for (const QStringList& args :
         {QStringList{}, QStringList{"--wheel", code_, "--samples", "0"},
          QStringList{"--wheel", code_, "--seed", "x"}, QStringList{"--wheel", "43106-1.002"}})
        EXPECT_EQ(run(args).exitCode, 2) << args.join(' ').toStdString();
}
