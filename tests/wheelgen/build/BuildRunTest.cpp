/*
 * Runs the wheel build on a few small cells in temporary folders and checks the results against
 * plain enumeration. The build tests start from one set of small options, change what matters to
 * them and run the build; those that look at wheels then open the store or the libraries from
 * disk. Two tests first fill the build's own store with wheels to be improved, in an inner block
 * so that this store object is gone before the build uses the folder. One test goes through the
 * command line instead and expects bad options to be refused.
 */
#include "PlainWheels.h"
#include "uBuild.h"
#include "uCommands.h"
#include "uLibraries.h"
#include "uOrbitDesigns.h"
#include "uStore.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

// The options hold only the paths of the two folders, so the caller must keep both QTemporaryDir
// objects until it has read the results; their destructors delete the folders.
tBuildOptions SmallBuild(const QTemporaryDir& store, const QTemporaryDir& libraries)
{
    tBuildOptions options;
    // 0.05 hours are 180 seconds, an upper limit; with one round a small build should end well
    // before it.
    options.hours = 0.05;
    options.threads = 2;
    // A part reads pick:numbers:m/n. The first part leaves out the guarantee and so takes all five
    // of pick 3.
    options.cells = "3:7-10,4:9:2/3";
    options.store = store.path().toStdString();
    options.libraries = libraries.path().toStdString();
    options.records = WNOVA_SOURCE_DIR "/tests/wheelgen/build/records";
    options.firstSeconds = 0.05;
    options.tableSeconds = 5;
    options.rounds = 1;
    return options;
}

// Runs the build until its rounds or hours are used up.
tBuildTimes RunToEnd(const tBuildOptions& options)
{
    // The flag is a request to stop, whatever its name says: the test that wants an early end
    // passes true. False lets the limits in the options end the run.
    const std::atomic<bool> keepGoing = false;
    return RunBuild(options, keepGoing);
}

} // namespace

TEST(BuildRun, FillsTheStoreAndTheLibrariesAndResumes)
{
    QTemporaryDir storeDir, libraryDir;
    const tBuildTimes first = RunToEnd(SmallBuild(storeDir, libraryDir));
    EXPECT_GT(first.improvements, 0);

    const std::vector<std::pair<tCell, tStoredWheel>> shipped =
        ReadLibraries(libraryDir.path().toStdString());
    int cells = 0;
    for (const auto& [cell, wheel] : shipped) {
        ++cells;
        EXPECT_TRUE(PlainMeets(cell, wheel.tickets)) << CellName(cell);
        EXPECT_TRUE(wheel.table);
    }
    // 3:7..10 with five guarantees each, and 4:9 2/3.
    EXPECT_EQ(cells, 4 * 5 + 1);
    const tStore store(storeDir.path().toStdString());
    const std::shared_ptr<const tStoredWheel> fano = store.Find({3, 7, 2, 2});
    ASSERT_TRUE(fano);
    // Seven numbers have 21 pairs and a ticket covers 3 of them, so no wheel for this cell can
    // have fewer than 7 tickets.
    EXPECT_EQ(fano->tickets.size(), 7u);

    // A second run starts from the store and keeps every wheel at least as good.
    const tBuildTimes second = RunToEnd(SmallBuild(storeDir, libraryDir));
    // This store is opened after the second run and compared with the one opened before it. A
    // wheel may give way to a smaller one, but none may be lost or grow.
    const tStore again(storeDir.path().toStdString());
    for (const auto& [cell, wheel] : store.All()) {
        const std::shared_ptr<const tStoredWheel> now = again.Find(cell);
        ASSERT_TRUE(now);
        EXPECT_LE(now->tickets.size(), wheel.tickets.size()) << CellName(cell);
    }
    EXPECT_GE(second.improvements, 0);
}

TEST(BuildRun, DesignConstructionsFillCellsTooLargeToSearch)
{
    QTemporaryDir storeDir, libraryDir;
    tBuildOptions options = SmallBuild(storeDir, libraryDir);
    options.cells = "3:9:2/2,3:15:2/2";
    // A limit of 0 draws keeps the searches out, so the wheels must come from constructions.
    options.maxDraws = 0;
    RunToEnd(options);

    const tStore store(storeDir.path().toStdString());
    // The Steiner triple systems of 9 and 15 numbers.
    for (const auto& [numbers, tickets] : {std::pair{9, 12u}, std::pair{15, 35u}}) {
        const std::shared_ptr<const tStoredWheel> wheel = store.Find({3, numbers, 2, 2});
        ASSERT_TRUE(wheel) << numbers;
        // A triple covers 3 pairs. The 36 pairs of 9 numbers need 12 tickets and the 105 pairs of
        // 15 numbers need 35, so these sizes cannot be beaten.
        EXPECT_EQ(wheel->tickets.size(), tickets);
        EXPECT_TRUE(PlainMeets({3, numbers, 2, 2}, wheel->tickets));
    }
}

TEST(BuildRun, TakesGivenWheelsOnlyWhenTheyMeetTheirGuarantee)
{
    QTemporaryDir storeDir, libraryDir, givenDir;
    tCoveringSearchLimits limits;
    limits.target = 30;
    limits.steps = 100'000;
    const tTicketList optimal = *WheelSearch({5, 9, 4, 4}, limits); // C(9, 5, 4) = 30
    // The rest of the test compares with 30, so it makes no sense to go on with a wheel of another
    // size.
    ASSERT_EQ(optimal.size(), 30u);
    tStore given(givenDir.path().toStdString());
    given.Offer({5, 9, 4, 4}, {optimal, std::nullopt});
    // A draw such as 1, 2, 3, 10 shares at most 3 numbers with these tickets. With 30 tickets the
    // wheel looks better than an honest one of 59, so only a check of the guarantee can keep it
    // out.
    given.Offer({5, 10, 4, 4}, {optimal, std::nullopt}); // misses every 4-set holding 10

    tBuildOptions options = SmallBuild(storeDir, libraryDir);
    options.cells = "5:9-10:4/4";
    options.maxDraws = 0; // constructions only: 34 and 59 tickets
    options.starts = givenDir.path().toStdString();
    RunToEnd(options);

    const tStore store(storeDir.path().toStdString());
    const std::shared_ptr<const tStoredWheel> taken = store.Find({5, 9, 4, 4});
    const std::shared_ptr<const tStoredWheel> refused = store.Find({5, 10, 4, 4});
    ASSERT_TRUE(taken && refused);
    // The given 30 tickets beat the 34 of the constructions, so the given wheel must be the one
    // stored.
    EXPECT_EQ(taken->tickets.size(), 30u);
    EXPECT_GT(refused->tickets.size(), 30u);
    EXPECT_TRUE(PlainMeets({5, 10, 4, 4}, refused->tickets));
}

TEST(BuildRun, SearchesOverTheOrbitsOfSmallGroups)
{
    // C(18, 4, 3) = 207 is a union of orbits of Z9 turning two copies;
    // constructions and the searches over all tickets stay above it.
    QTemporaryDir storeDir, libraryDir;
    tBuildOptions options = SmallBuild(storeDir, libraryDir);
    options.cells = "4:18:3/3";
    // Raised from 0.05 to give the orbit search time, yet far below the 180 seconds the whole run
    // may take.
    options.firstSeconds = 16;
    RunToEnd(options);

    const std::shared_ptr<const tStoredWheel> wheel =
        tStore(storeDir.path().toStdString()).Find({4, 18, 3, 3});
    ASSERT_TRUE(wheel);
    // No 4-set is mapped to itself by a turn of Z9 other than the identity, so its orbits have 9
    // tickets each. The 3060 possible tickets fall into 340 orbits, and 207 tickets are 23 of
    // them.
    EXPECT_EQ(wheel->tickets.size(), 207u);
    EXPECT_TRUE(PlainMeets({4, 18, 3, 3}, wheel->tickets));
}

TEST(BuildRun, StopsAtOnceWhenAsked)
{
    QTemporaryDir storeDir, libraryDir;
    tBuildOptions options = SmallBuild(storeDir, libraryDir);
    // Neither limit should end this run soon, so the flag has to.
    options.rounds = 0;
    options.hours = 1;
    const std::atomic<bool> stop = true;
    const auto start = std::chrono::steady_clock::now();
    RunBuild(options, stop);
    // The 20 seconds leave room for a slow machine and still lie far below the hour allowed.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
}

TEST(BuildRun, CommandRejectsBadOptions)
{
    // The cases cover values out of range, values that cannot be read, an unknown option, options
    // without their value and a records folder that does not exist.
    const std::vector<std::vector<std::string>> cases = {
        {"build", "--hours", "0"},
        {"build", "--threads", "0"},
        {"build", "--cells", "6:x"},
        {"build", "--hours", "two"},
        {"build", "--colour", "blue"},
        {"build", "--rounds"},
        {"build", "--table-threads", "0"},
        {"report", "--records"},
        {"report", "--records", "/nonexistent"},
    };
    for (const std::vector<std::string>& words : cases) {
        QStringList args;
        for (const std::string& word : words)
            args << QString::fromStdString(word);
        QString out, err;
        QTextStream outStream(&out), errStream(&err);
        // Refusal must come as a non-zero result, since an exception would fail the test too. The
        // message prints the first two words, so a case needs at least two.
        EXPECT_NE(RunWheelgen(args, outStream, errStream), 0) << words[0] << " " << words[1];
    }
}

TEST(BuildRun, NoWheelIsLargerThanTheNextOneOfItsSeries)
{
    // The cells below a good wheel start from every ticket: the pass over the
    // series alone gives the middle one the top wheel with its top number
    // replaced, and the lowest one that wheel with its top number replaced.
    QTemporaryDir storeDir, libraryDir;
    const tCell top{4, 12, 3, 4};
    tCoveringSearchLimits limits;
    limits.steps = 200'000;
    const tTicketList good = *WheelSearch(top, limits);
    {
        // The block ends the life of this store before the build works on the same folder.
        tStore store(storeDir.path().toStdString());
        store.Offer(top, {good, std::nullopt});
        for (const int numbers : {10, 11}) {
            const tCell cell{4, numbers, 3, 4};
            // All 210 tickets on 10 numbers, or 330 on 11, meet the guarantee but leave much to
            // improve. They are offered without a table, so a table found later was made by the
            // build.
            store.Offer(cell, {AllTickets(cell), std::nullopt});
        }
    }
    tBuildOptions options = SmallBuild(storeDir, libraryDir);
    // The top cell of 12 numbers is not among the cells to build; it serves only as the source for
    // 11.
    options.cells = "4:10-11:3/4";
    options.seriesOnly = true;
    RunToEnd(options);

    const tStore store(storeDir.path().toStdString());
    std::size_t above = good.size();
    // From 11 down to 10, so that each wheel is compared with the next larger one of the series.
    for (const int numbers : {11, 10}) {
        const tCell cell{4, numbers, 3, 4};
        const std::shared_ptr<const tStoredWheel> wheel = store.Find(cell);
        ASSERT_TRUE(wheel);
        // Replacing the top number loses nothing: a draw from the smaller range never holds it, so
        // the ticket still shares the same numbers with that draw.
        EXPECT_LE(wheel->tickets.size(), above) << CellName(cell);
        EXPECT_TRUE(wheel->table);
        EXPECT_TRUE(PlainMeets(cell, wheel->tickets));
        above = wheel->tickets.size();
    }
}

TEST(BuildRun, SeriesGrowFromTheirSmallerWheels)
{
    // 3:10 2/2 is the 3:9 wheel (a Steiner triple system and a spare
    // ticket) with 10 joined to five pairs covering 1..9, the spare ticket
    // stripped; 3:11 grows from that. 4:10 3/3 joins 10 to a 3:9 2/2 wheel
    // the store lacks, so the constructions make it.
    QTemporaryDir storeDir, libraryDir;
    tCoveringSearchLimits limits;
    limits.target = 25;
    limits.steps = 200'000;
    const tTicketList quadruples = *WheelSearch({4, 9, 3, 3}, limits); // C(9, 4, 3) = 25
    ASSERT_EQ(quadruples.size(), 25u);
    // The first twelve triples hold each of the 36 pairs once; 1, 2, 4 is the spare, covering
    // nothing new.
    const tTicketList triples = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {1, 4, 7}, {2, 5, 8}, {3, 6, 9}, {1, 5, 9},
                                 {2, 6, 7}, {3, 4, 8}, {1, 6, 8}, {2, 4, 9}, {3, 5, 7}, {1, 2, 4}};
    {
        tStore store(storeDir.path().toStdString());
        store.Offer({3, 9, 2, 2}, {triples, std::nullopt});
        store.Offer({4, 9, 3, 3}, {quadruples, std::nullopt});
        // Complete ticket lists stand in these cells at first, so that any wheel grown from a
        // smaller one replaces them.
        for (const tCell cell : {tCell{3, 10, 2, 2}, tCell{3, 11, 2, 2}, tCell{4, 10, 3, 3}})
            store.Offer(cell, {AllTickets(cell), std::nullopt});
    }
    tBuildOptions options = SmallBuild(storeDir, libraryDir);
    options.cells = "3:10-11:2/2,4:10:3/3";
    options.seriesOnly = true;
    RunToEnd(options);

    const tStore store(storeDir.path().toStdString());
    // The limits follow the growth step by step. For 3:10, 12 triples and 5 pairs joined with 10
    // give 17; for 3:11, five pairs covering 1..10 and joined with 11 add 5 more, giving 22. For
    // 4:10, the 25 quadruples cover the draws without 10, and 12 triples joined with 10 cover the
    // rest.
    for (const auto& [cell, most] : {std::pair{tCell{3, 10, 2, 2}, 17u}, std::pair{tCell{3, 11, 2, 2}, 22u},
                                     std::pair{tCell{4, 10, 3, 3}, 25u + 12u}}) {
        const std::shared_ptr<const tStoredWheel> wheel = store.Find(cell);
        ASSERT_TRUE(wheel);
        EXPECT_LE(wheel->tickets.size(), most) << CellName(cell);
        EXPECT_TRUE(wheel->table) << CellName(cell);
        EXPECT_TRUE(PlainMeets(cell, wheel->tickets)) << CellName(cell);
    }
}
