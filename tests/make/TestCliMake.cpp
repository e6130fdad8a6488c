/*
 * Runs the make command through RunWnova and judges it by its exit code, its output lines and the
 * library folder it leaves behind. The first test runs the same cell twice in one folder, so its
 * second run depends on the wheel the first one saved. The second test asks for a cell that must
 * be refused.
 */
#include "uGuarantee.h"
#include "uMakeFixtures.h"
#include "uRunWnova.h"

#include <QTemporaryDir>

namespace {

TEST(CliMake, PrintsACheckedWheelAndSavesItOnlyWhenItBeatsTheLibraries)
{
    QTemporaryDir dir;
    WriteTestLibrary(dir.path(), {{4, 13, 3, 3}});
    const QStringList args{"make",      "--pick", "4",         "--numbers", "12",     "--win",   "3/3",
                           "--seconds", "0.3",    "--threads", "1",         "--save", dir.path()};
    const tWnovaRun first = RunWnova(args);
    ASSERT_EQ(first.exitCode, 0) << first.errText();
    ASSERT_FALSE(first.out.isEmpty());
    // The first output line is the ticket count and the rest are tickets, so mid(1) skips the
    // count before parsing.
    const int size = first.out.front().toInt();
    const std::optional<tTicketList> tickets = ParseTickets(first.out.mid(1).join('\n').toStdString(), 4, 12);
    ASSERT_TRUE(tickets);
    EXPECT_EQ(static_cast<int>(tickets->size()), size);
    EXPECT_TRUE(MeetsGuarantee({4, 12, 3, 3}, *tickets));
    EXPECT_TRUE(first.err.join(' ').contains("Saved to")) << first.errText();

    // No time to search: the wheel just saved is all it finds.
    QStringList quick = args;
    // The budget is looked up by its text, so "0.3" here must match the value in args.
    quick[quick.indexOf("0.3")] = "0";
    const tWnovaRun again = RunWnova(quick);
    EXPECT_EQ(again.exitCode, 0) << again.errText();
    EXPECT_TRUE(again.err.join(' ').contains("nothing saved")) << again.errText();
    tCdxFile catalogue(dir.path());
    // This catalogue is opened after both runs, so the size comes from what they left on disk.
    EXPECT_EQ(KeyCombinations(BestKey(catalogue, {4, 12, 3, 3})), size);
}

TEST(CliMake, ACellPastWhatAWheelHoldsFailsWithItsReason)
{
    QTemporaryDir dir;
    const tWnovaRun run = RunWnova({"make", "--pick", "4", "--numbers", "99", "--win", "3/3", "--seconds",
                                    "0", "--libraries", dir.path()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_TRUE(run.err.join(' ').contains("more than a wheel can hold")) << run.errText();
}

} // namespace
