/*
 * Runs the wnova command line with full and lib arguments and checks its exit code, output lines
 * and error text. The lib tests share a fixture that writes a small three-wheel library into a
 * temporary folder before each test, so a test may damage or overwrite that file without affecting
 * the next one. Exit code 2 stands for arguments that are refused, 1 for a library or wheel that
 * cannot be read, and in the failing runs that check it standard output stays empty.
 */
#include "engine/uCombi.h"
#include "uLibWriter.h"
#include "uRunWnova.h"
#include "uWheelFixtures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// pick 3, m 2, n 3 over 6 positions
const uint32_t kSmallKey = PackKey(3, 0, 3, 6, 3, 2);

class CliLib : public ::testing::Test
{
protected:
    void SetUp() override
    {
        library_ = dir_.filePath("lib.wln");
        // The nine bytes are three combinations of three positions, 2-4-6, 1-2-3 and 1-4-5. They
        // are stored out of order, while show prints them ascending.
        tLibWheel small{kSmallKey, {}, {2, 4, 6, 1, 2, 3, 1, 4, 5}, 2};
        tLibWheel sixes{PackKey(6, 0, 30, 12, 5, 4), {}, {}, kDensestEncoding};
        // j % 7 shifts the positions 1 to 6 by 0 to 6, so the highest is 6 + 6 = 12, the number of
        // positions in the key.
        for (int j = 0; j < 30; ++j)
            for (int q = 1; q <= 6; ++q)
                sixes.combinations.push_back(static_cast<uint8_t>(q + (j % 7)));
        sixes.combinations.resize(30 * 6);
        // This wheel carries no combinations of its own, yet show prints five for it: 4 positions
        // out of 5 can be chosen in 5 ways.
        tLibWheel full{PackKey(4, 0, 5, 5, 4, 4), {}, {}, kDensestEncoding};
        // The wheels are handed over as pick 6, 3, 4 but are listed as 3, 4, 6. The entry numbers
        // used in the tests follow the listing, not this order.
        WriteLibrary(library_, {sixes, small, full}, 24);
    }

    QTemporaryDir dir_;
    QString library_;
};

} // namespace

TEST(CliFull, SixOfThirteen)
{
    const tWnovaRun run = RunWnova({"full", "6", "13"});
    EXPECT_EQ(run.exitCode, 0);
    // Choosing 6 of 13 gives 1716 combinations, and the title line makes 1717. The check is fatal
    // because the lines below index into the list.
    ASSERT_EQ(run.out.size(), 1717);
    EXPECT_EQ(run.out.first(), "Pick-6 Full Wheel 66013.1716");
    EXPECT_EQ(run.out[1], "01-02-03-04-05-06");
    EXPECT_EQ(run.out[2], "01-02-03-04-05-07");
    EXPECT_EQ(run.out.last(), "08-09-10-11-12-13");
    EXPECT_TRUE(run.err.isEmpty());
}

TEST(CliFull, BadArgumentsAreNamed)
{
    const QStringList cases[] = {{"full"},
                                 {"full", "6"},
                                 {"full", "x", "13"},
                                 {"full", "6", "5"},
                                 {"full", "11", "20"},
                                 {"full", "6", "30"},
                                 {"full", "6", "13", "1"}};
    for (const QStringList& args : cases) {
        const tWnovaRun run = RunWnova(args);
        EXPECT_EQ(run.exitCode, 2) << args.join(' ').toStdString();
        // value(0) gives an empty string when nothing was printed, so a silent run fails the check
        // instead of indexing past the end.
        EXPECT_TRUE(run.err.value(0).startsWith("wnova full: ")) << run.errText();
        EXPECT_TRUE(run.out.isEmpty());
    }
}

TEST_F(CliLib, ListShowsEveryEntryInIndexOrder)
{
    const tWnovaRun run = RunWnova({"lib", "list", library_});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, (QStringList{"1 32106.003 32218003", "2 44005.005 41014005", "3 64112.030 6323001E"}));
}

TEST_F(CliLib, ShowPrintsCombinationsOrTickets)
{
    const tWnovaRun combinations = RunWnova({"lib", "show", library_, "1"});
    EXPECT_EQ(combinations.exitCode, 0);
    EXPECT_EQ(combinations.out,
              (QStringList{"Pick-3 Evenspread Wheel\u00AE 32106.003", "01-02-03", "01-04-05", "02-04-06"}));

    const tWnovaRun tickets =
        RunWnova({"lib", "show", library_, "1", "--numbers", "7,40,2,30,1,20,10", "--power", "1"});
    EXPECT_EQ(tickets.exitCode, 0);
    // power number 7; positions 1..6 -> 40, 2, 30, 1, 20, 10
    EXPECT_EQ(tickets.out, (QStringList{"Pick-4 One Power Evenspread Wheel\u00AE 43107-1.003", "01-02-07-10",
                                        "01-07-20-40", "02-07-30-40"}));

    const tWnovaRun full = RunWnova({"lib", "show", library_, "2", "--power", "2"});
    EXPECT_EQ(full.exitCode, 0);
    ASSERT_EQ(full.out.size(), 6);
    // Two power numbers turn the pick 4 wheel over 5 positions into pick 6 over 7 numbers. Without
    // --numbers the powers are 1 and 2 and the positions become 3 to 7, so the last combination,
    // 2-3-4-5, prints as 01-02-04-05-06-07.
    EXPECT_EQ(full.out[0], "Pick-6 Two Power Full Wheel 66007-2.005");
    EXPECT_EQ(full.out[1], "01-02-03-04-05-06");
    EXPECT_EQ(full.out[5], "01-02-04-05-06-07");
}

TEST_F(CliLib, WheelThatFailsToReadPrintsItsErrorText)
{
    QByteArray bytes = ReadBytes(library_);
    // Flipping one bit is enough to make the checksum differ. The damaged record belongs to entry
    // 3, the pick 6 wheel.
    bytes[bytes.size() - 1] = static_cast<char>(bytes[bytes.size() - 1] ^ 0x01); // last record's data
    WriteBytes(library_, bytes);
    const tWnovaRun run = RunWnova({"lib", "show", library_, "3"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, QStringList{"Wheels Nova Library Crc32 Failed to match wheel"});
    EXPECT_TRUE(run.out.isEmpty());

    const tWnovaRun missing = RunWnova({"lib", "show", library_, "4"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.err, QStringList{"Wheel 4 is not in the library"});

    const tWnovaRun absent = RunWnova({"lib", "list", dir_.filePath("absent.wln")});
    EXPECT_EQ(absent.exitCode, 1);
    EXPECT_EQ(absent.err.size(), 1);
}

TEST_F(CliLib, ListOfALibraryThatCannotBeReadFailsWithTheReadersError)
{
    const QByteArray sound = ReadBytes(library_);
    const struct
    {
        const char* what;
        QByteArray bytes;
        const char* error;
    } cases[] = {
        {"cut inside the index", sound.left(140), " is cut short inside its index"},
        {"empty", QByteArray(), " is not a wheel library"},
        {"random bytes", QByteArray("\x93\x11\xfe\x07 not a library at all, just noise"),
         " is not a wheel library"},
    };
    for (const auto& c : cases) {
        WriteBytes(library_, c.bytes);
        const tWnovaRun run = RunWnova({"lib", "list", library_});
        EXPECT_EQ(run.exitCode, 1) << c.what;
        EXPECT_EQ(run.err, QStringList{"Library " + library_ + c.error}) << c.what;
        EXPECT_TRUE(run.out.isEmpty()) << c.what;
    }
}

TEST_F(CliLib, BadArgumentsAreNamed)
{
    const QStringList cases[] = {
        {"lib"},
        {"lib", "frob", library_},
        {"lib", "list"},
        {"lib", "list", library_, "extra"},
        {"lib", "show", library_},
        {"lib", "show", library_, "one"},
        {"lib", "show", library_, "1", "--power"},
        {"lib", "show", library_, "1", "--power", "5"},
        {"lib", "show", library_, "1", "--numbers", "1,2,x"},
        {"lib", "show", library_, "1", "--numbers", "1,2,2,3,4,5"},
        {"lib", "show", library_, "1", "--colour", "red"},
    };
    for (const QStringList& args : cases) {
        const tWnovaRun run = RunWnova(args);
        EXPECT_EQ(run.exitCode, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(run.err.value(0).startsWith("wnova lib")) << run.errText();
    }
    // How many numbers are right depends on the wheel, so this message names the wheel's code from
    // the library; it still counts as a bad argument.
    const tWnovaRun count = RunWnova({"lib", "show", library_, "1", "--numbers", "1,2,3"});
    EXPECT_EQ(count.exitCode, 2);
    EXPECT_EQ(count.err.value(0),
              "wnova lib show: --numbers takes the 6 numbers wheel 32106.003 covers, not \"1,2,3\"");
}
