/*
 * Names wheelgen as the program under test and checks how it rejects bad arguments. Each case runs
 * the program with one argument list and compares the exit code and the first error line.
 */
#include "uCommands.h"
#include "uEveryCommand.h"

#include <gtest/gtest.h>

const std::vector<const tCliProgram*>& ProgramsUnderTest()
{
    // Static, because callers receive a reference to the list.
    static const std::vector<const tCliProgram*> all = {&WheelgenProgram()};
    return all;
}

namespace {

TEST(EveryCommand, BadValuesOfWheelgenAreNamedWithWhatTheyTake)
{
    // Some limits in the messages follow from the other arguments: N goes up to 3 in the first
    // case because --pick is 3.
    const struct
    {
        QStringList args;
        QString message;
    } cases[] = {
        {{"search", "--pick", "3", "--numbers", "7", "--win", "2-2"},
         "search: --win takes M/N with 1 <= M <= N <= 3, such as 1/3, not \"2-2\""},
        {{"search", "--pick", "3", "--numbers", "7", "--win", "2/2", "--seconds", "-1"},
         "search: --seconds takes a number from 0 to 1e+07, not \"-1\""},
        {{"search", "--pick", "3", "--numbers", "7", "--win", "2/2", "--seed", "-1"},
         "search: --seed takes a whole number from 0 to 9223372036854775807, not \"-1\""},
        {{"table", "--pick", "3", "--numbers", "7"}, "table: FILE is missing"},
        {{"table", "--pick", "3", "--numbers", "7", "--threads", "0", "f"},
         "table: --threads takes a whole number from 1 to 256, not \"0\""},
        {{"build", "--cells", "6:x"}, "build: --cells takes a cell filter such as 3:7-10,4:9:2/3"},
        {{"build", "--max-draws", "many"}, "build: --max-draws takes a whole number from 1 to"},
        {{"report", "extra"}, "report: unexpected argument \"extra\"; it takes none"},
    };
    for (const auto& c : cases) {
        const tRun result = RunProgram(WheelgenProgram(), c.args);
        EXPECT_EQ(result.code, kExitBadArguments) << c.args.join(' ').toStdString();
        // Only the start is compared, so a message may stop early, as "from 1 to" does for
        // --max-draws, and leave the rest of the line unchecked.
        EXPECT_TRUE(result.firstErrLine().startsWith("wheelgen " + c.message))
            << c.args.join(' ').toStdString() << "\n"
            << result.err.toStdString();
    }
}

} // namespace
