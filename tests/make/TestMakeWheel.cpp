/*
 * Tests the making of wheels from the job to the saved file. A tMakeJob takes a cell, the known
 * wheels and the published records, searches, checks what it found and gives a tMakeResult, which
 * SaveToUserLibrary writes beside the test library. The fixture's library holds just the wheel for
 * one number more, so the missing cell has to be made but a start is at hand. Some tests replace
 * the search or the checker to force outcomes that a real search would not give on demand. The
 * plain tests cover the check, the texts, the limits on cells and a damaged user library.
 */
#include "make/uKnownWheels.h"
#include "make/uMakeWheel.h"
#include "make/uUserLibrary.h"
#include "uCells.h"
#include "uGuarantee.h"
#include "uMakeFixtures.h"
#include "uRecords.h"
#include "uWheelFixtures.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <thread>

namespace {

const tCell kMissing{4, 12, 3, 3}; // the library below lacks it
const tCell kLarger{4, 13, 3, 3};  // ... but holds the wheel for one number more
const tCell kSecond{3, 10, 2, 3};  // a second cell it lacks

// Runs the whole job on the calling thread, so the result is complete when it is read and is
// returned by value before the job goes away.
tMakeResult made(const tCell& cell, tKnownWheels* known, double seconds = 0.3)
{
    tMakeRequest request;
    request.cell = cell;
    request.seconds = seconds;
    tMakeJob job(request, known, &PublishedRecords());
    job.Run();
    return job.Result();
}

// name, size and content of every file in the folder
std::map<QString, QByteArray> snapshot(const QString& folder)
{
    std::map<QString, QByteArray> files;
    for (QDirIterator it(folder, QDir::Files); it.hasNext();) {
        const QString path = it.next();
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        // The iterator does not enter subfolders, so bare file names cannot collide as keys.
        // Comparing two maps shows added, removed and changed files alike.
        files[QFileInfo(path).fileName()] =
            QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1);
    }
    return files;
}

// Gives each test its own folder. A fatal failure in SetUp makes GoogleTest skip the test body, so
// no test runs on an invalid folder.
class MakeWheel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        WriteTestLibrary(dir.path(), {kLarger});
    }
    QTemporaryDir dir;
};

TEST_F(MakeWheel, MissingCellsAreMadeSavedAndFoundByTheCatalogueAfterARestart)
{
    // Grows over both cells, so the second pass also checks that saving another wheel kept the
    // first one.
    std::map<uint32_t, tTicketList> saved;
    for (const tCell& cell : {kMissing, kSecond}) {
        tMakeResult result;
        int larger = 0;
        {
            // The catalogue lives only in this block and is closed before the save, so the checks
            // further down must read the files again.
            tCdxFile catalogue(dir.path());
            ASSERT_EQ(BestKey(catalogue, cell), 0u);
            tCatalogueWheels known(catalogue);
            // For kMissing this asks for {4, 13, 3, 3}, which the library holds. For kSecond it
            // asks for {3, 11, 2, 3}, which no library here has, so larger stays 0 and the size
            // comparison is skipped.
            if (const tTicketList* wheel = known.Find({cell.pick, cell.numbers + 1, cell.m, cell.n}))
                larger = static_cast<int>(wheel->size());
            result = made(cell, &known);
        }
        ASSERT_TRUE(result.Offered()) << result.failure.toStdString();
        EXPECT_TRUE(MeetsGuarantee(cell, result.tickets));
        if (larger > 0) {
            // A wheel for 13 numbers also serves 12: put any other number in place of the dropped
            // one and each draw from the 12 is still met. The result therefore never needs more
            // tickets than the larger wheel.
            EXPECT_LE(static_cast<int>(result.tickets.size()), larger);
        }
        // The table is counted again from the tickets, independently of the job that filled it in.
        EXPECT_EQ(result.table, EnumeratedTable(cell.pick, cell.numbers, result.tickets));
        EXPECT_TRUE(result.Improves());
        EXPECT_EQ(SaveToUserLibrary(dir.path(), result).outcome, tUserSave::Saved);
        // Saving the same result twice must be harmless: the second call finds the wheel and
        // reports it instead of adding a copy.
        EXPECT_EQ(SaveToUserLibrary(dir.path(), result).outcome, tUserSave::AlreadyHeld);
        saved[result.Key()] = result.tickets;

        // The next start sees every wheel saved so far, from user.wln.
        tCdxFile restarted(dir.path());
        EXPECT_TRUE(restarted.LibraryNames().contains(QStringLiteral("user.wln")));
        for (const auto& [key, tickets] : saved) {
            // The key carries pick, numbers, m and n, so the cell to look up is unpacked from it.
            const tCell held{KeyPick(key), KeyNumbers(key), KeyM(key), KeyN(key)};
            EXPECT_EQ(BestKey(restarted, held), key);
            const std::unique_ptr<tWheel> wheel = restarted.FetchWheel(key);
            ASSERT_TRUE(wheel) << restarted.ErrorText().toStdString();
            EXPECT_EQ(TicketsOfWheel(*wheel), tickets);
            EXPECT_FALSE(restarted.GuaranteeTable(key).empty());
        }
        // The wheel in test.wln must still be found once user.wln stands beside it.
        EXPECT_NE(BestKey(restarted, kLarger), 0u);
    }
}

TEST_F(MakeWheel, StopKeepsAValidWheel)
{
    const tCell cell = kMissing;
    tCdxFile catalogue(dir.path());
    tCatalogueWheels known(catalogue);
    tMakeRequest request;
    request.cell = cell;
    // Far longer than the test may take, so only Stop can end the search in time. The check for
    // less than 60 seconds elapsed relies on this.
    request.seconds = 600;
    request.threads = 2;
    tMakeJob job(request, &known, &PublishedRecords());
    job.Start();
    // Polls for at most 200 times 10 ms, about 2 seconds, and then goes on whatever the phase is.
    // The pause after it gives the search some time to work before it is stopped.
    for (int i = 0; i < 200 && job.Progress().phase != tMakePhase::Searching; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    job.Stop();
    // Stop only asks the job to end. Its result may be read once Wait has returned.
    job.Wait();
    const tMakeResult& result = job.Result();
    ASSERT_TRUE(result.Offered()) << result.failure.toStdString();
    EXPECT_TRUE(MeetsGuarantee(cell, result.tickets));
    EXPECT_LT(job.Progress().elapsed, 60);
    EXPECT_EQ(job.Progress().tickets, static_cast<int>(result.tickets.size()));
    EXPECT_EQ(job.Progress().phase, tMakePhase::Done);
}

TEST_F(MakeWheel, TheClockEndsASearchThatOutrunsItsBudget)
{
    tCdxFile catalogue(dir.path());
    tCatalogueWheels known(catalogue);
    tMakeRequest request;
    request.cell = kMissing;
    request.seconds = 0.2;
    tMakeJob job(request, &known, &PublishedRecords());
    // This search finds nothing and returns only when the stop flag is raised. The job itself must
    // raise it when the 0.2 seconds are over, or Run would never come back.
    job.SetSearch([](const tSearchOptions& options) {
        while (!options.stop->load())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return tSearchResult{};
    });
    const auto begun = std::chrono::steady_clock::now();
    job.Run();
    // The limit is wide so that a slow machine passes, yet it still catches a clock that does not
    // stop the search.
    EXPECT_LT(std::chrono::steady_clock::now() - begun, std::chrono::seconds(10));
    EXPECT_TRUE(job.Result().Offered()); // the start
    // The search returned no tickets, so the offer is the wheel derived from the library's
    // 13-number one.
    EXPECT_EQ(job.Result().origin, tMakeOrigin::LargerWheel);
}

TEST_F(MakeWheel, CancelOffersNothingAndChangesNothingOnDisk)
{
    tCdxFile catalogue(dir.path());
    // Taken after the catalogue is opened, so whatever opening it does to the folder is not blamed
    // on the job.
    const std::map<QString, QByteArray> before = snapshot(dir.path());
    {
        tCatalogueWheels known(catalogue);
        tMakeRequest request;
        request.cell = kMissing;
        request.seconds = 600;
        tMakeJob job(request, &known, &PublishedRecords());
        job.Start();
        // A fixed pause rather than a wait for a phase: cancelling must work at whatever stage the
        // job has reached.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        job.Cancel();
        job.Wait();
        EXPECT_FALSE(job.Result().Offered());
        EXPECT_EQ(job.Result().failure, QStringLiteral("Cancelled."));
        EXPECT_TRUE(job.Progress().cancelled);
        EXPECT_EQ(PhaseText(job.Progress()), QStringLiteral("Cancelled."));
    }
    EXPECT_EQ(snapshot(dir.path()), before);
    EXPECT_FALSE(QFileInfo::exists(UserLibraryPath(dir.path())));
}

// A wheel that misses a draw: the first ticket of a sound one taken away.
tTicketList brokenWheel(const tCell& cell)
{
    // Another ticket could happen to cover the draws of the removed one, so the expectation below
    // confirms that the wheel really is broken.
    tTicketList tickets = SearchedWheel(cell);
    tickets.erase(tickets.begin());
    EXPECT_FALSE(MeetsGuarantee(cell, tickets));
    return tickets;
}

TEST_F(MakeWheel, AWheelFailingItsCheckIsNeverOffered)
{
    tCdxFile catalogue(dir.path());
    tCatalogueWheels known(catalogue);
    // Find may be dereferenced unchecked because the fixture's library holds kLarger.
    const int larger = static_cast<int>(known.Find(kLarger)->size());
    const tTicketList broken = brokenWheel(kMissing);
    const struct
    {
        const char* name;
        tKnownWheels* known;
        // When set, the checker rejects every wheel, the start included, so nothing is left to
        // offer. Otherwise the real check turns down the broken wheel and the start passes.
        bool checkerRejects;
        bool offered;
    } cases[] = {
        {"the start is offered instead", &known, false, true},
        {"nothing passes the check", &known, true, false},
    };
    for (const auto& c : cases) {
        tMakeRequest request;
        request.cell = kMissing;
        tMakeJob job(request, c.known, &PublishedRecords());
        int searched = 0;
        // Returns the broken wheel at once, and counts its calls to show that a rejected wheel
        // does not set off a second search. The job must also have handed it a start.
        job.SetSearch([&](const tSearchOptions& options) {
            ++searched;
            EXPECT_FALSE(options.start.empty());
            return tSearchResult{broken, {}, 0};
        });
        if (c.checkerRejects)
            job.SetChecker([](const tCell&, const tTicketList&) { return tMakeCheck{}; });
        job.Run();
        const tMakeResult& result = job.Result();
        EXPECT_EQ(searched, 1) << c.name;
        EXPECT_EQ(result.Offered(), c.offered) << c.name;
        // Holds in both cases: rejected tickets may not appear in the result even when nothing is
        // offered.
        EXPECT_NE(result.tickets, broken) << c.name;
        if (c.offered) {
            EXPECT_TRUE(MeetsGuarantee(kMissing, result.tickets)) << c.name;
            EXPECT_NE(result.origin, tMakeOrigin::Search) << c.name;
            EXPECT_LE(static_cast<int>(result.tickets.size()), larger) << c.name;
        } else {
            EXPECT_TRUE(result.failure.contains(QStringLiteral("failed its guarantee check"))) << c.name;
            // A result without an offer cannot be saved either, and the check after the loop shows
            // that the attempt leaves no user library behind.
            EXPECT_EQ(SaveToUserLibrary(dir.path(), result).outcome, tUserSave::Failed);
        }
    }
    EXPECT_FALSE(QFileInfo::exists(UserLibraryPath(dir.path())));
}

TEST(MadeWheelCheck, FindsTheMissedDrawAndPassesSoundWheels)
{
    const tCell cell{4, 12, 3, 4};
    const tTicketList sound = SearchedWheel(cell);
    tTicketList broken = sound;
    broken.pop_back();
    const tMakeCheck good = CheckMadeWheel(cell, sound);
    EXPECT_TRUE(good.meets);
    EXPECT_TRUE(good.exhaustive);
    // Compared with MeetsGuarantee rather than with false, because a wheel that wins 3 with 4
    // right may still meet its guarantee after losing one ticket.
    EXPECT_EQ(CheckMadeWheel(cell, broken).meets, MeetsGuarantee(cell, broken));
    EXPECT_FALSE(CheckMadeWheel(cell, {{1, 2, 3}}).meets); // tickets of the wrong pick
}

TEST(MakeTexts, ProgressAndResultReadAsTheWindowShowsThem)
{
    tMakeProgress progress;
    EXPECT_EQ(TicketCountText(progress), QStringLiteral("Tickets: none yet"));
    EXPECT_EQ(PublishedText(progress), QStringLiteral("Best published: not known"));
    progress.tickets = 163;
    progress.lowerBound = 54;
    progress.published = 163;
    // 75.9 seconds show as 1:15, so the fraction is cut off. Rounding would give 1:16.
    progress.elapsed = 75.9;
    progress.phase = tMakePhase::Searching;
    EXPECT_EQ(TicketCountText(progress), QStringLiteral("Tickets: 163"));
    EXPECT_EQ(LowerBoundText(progress), QStringLiteral("Lower bound: 54"));
    EXPECT_EQ(PublishedText(progress), QStringLiteral("Best published: 163"));
    EXPECT_EQ(ElapsedText(progress), QStringLiteral("Elapsed: 1:15"));
    EXPECT_EQ(PhaseText(progress), QStringLiteral("Searching..."));
    // The phase is still Searching, so this flag alone changes the text.
    progress.stopped = true;
    EXPECT_EQ(PhaseText(progress), QStringLiteral("Stopping the search..."));

    tMakeResult result;
    result.cell = kMissing;
    result.tickets = {{1, 2, 3}};
    result.origin = tMakeOrigin::LargerWheel;
    // The size of the wheel already held. It equals the size of the new one, and the text must
    // then name both.
    result.known = 1;
    EXPECT_EQ(ResultText(result),
              QStringLiteral("A wheel of 1 tickets, from the library wheel for one number "
                             "more. The libraries already hold a wheel of 1 tickets for it."));
    EXPECT_FALSE(NotExactText(result).isEmpty());
    // A single entry is enough: the note depends on whether there is a table, not on what it says.
    result.table = {1};
    EXPECT_TRUE(NotExactText(result).isEmpty());
}

TEST(MakeCells, OnlyCellsAKeyAndTheCatalogueCanHoldAreMade)
{
    // The unsound cells each break one rule: as many numbers as the pick, too many numbers, too
    // large a pick, more wins than numbers right, more right than the pick, and the full wheel
    // that wins 6 with 6.
    const struct
    {
        tCell cell;
        bool sound;
    } cases[] = {
        {{6, 49, 3, 6}, true},   {{2, 5, 1, 2}, true},   {{6, 6, 3, 3}, false},  {{6, 100, 3, 3}, false},
        {{11, 30, 3, 3}, false}, {{6, 30, 4, 3}, false}, {{6, 30, 3, 7}, false}, {{6, 30, 6, 6}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MakeCellProblem(c.cell).isEmpty(), c.sound) << CellName(c.cell);
        if (!c.sound) {
            // An unsound cell is refused without known wheels or records, so both may be null. The
            // job must give the same reason as MakeCellProblem.
            tMakeJob job({c.cell}, nullptr, nullptr);
            job.Run();
            EXPECT_FALSE(job.Result().Offered());
            EXPECT_EQ(job.Result().failure, MakeCellProblem(c.cell));
        }
    }
}

TEST(MakeCells, AGridCellGivesTheCellOfItsGuaranteeColumn)
{
    // Columns run from the highest win down, each win m taking the values of n from m up to the
    // pick. For pick 6 the wins 6, 5 and 4 use 1 + 2 + 3 = 6 columns, 0 to 5, so 3/3 is column 6
    // and 3/6 is column 9.
    EXPECT_EQ(CellOfGuarantee(6, 9, 49), (tCell{6, 49, 3, 6}));
    EXPECT_EQ(CellOfGuarantee(10, 24, 60), (tCell{10, 60, 4, 7}));
    EXPECT_FALSE(CellOfGuarantee(3, 6, 20)); // pick 3 has guarantees 0..5
    EXPECT_EQ(CellText({6, 49, 3, 6}), QStringLiteral("Pick 6: 49 numbers, win 3 with 6 right"));
}

TEST(UserLibrary, AnUnreadableUserLibraryIsLeftAsItIsAndNeverTrashed)
{
    QTemporaryDir dir;
    WriteTestLibrary(dir.path(), {kLarger});
    const QString user = UserLibraryPath(dir.path());
    tMakeResult result;
    result.cell = kMissing;
    result.tickets = SearchedWheel(kMissing);
    // user.wln holding only a key the other library has: kept, not taken in.
    {
        tCdxFile catalogue(dir.path());
        tCatalogueWheels known(catalogue);
        tMakeResult copy;
        copy.cell = kLarger;
        copy.tickets = *known.Find(kLarger);
        ASSERT_EQ(SaveToUserLibrary(dir.path(), copy).outcome, tUserSave::Saved);
    }
    {
        tCdxFile catalogue(dir.path());
        EXPECT_FALSE(catalogue.LibraryNames().contains(QStringLiteral("user.wln")));
        // The file adds no key of its own, so it is not listed, but that must not get it thrown
        // away: it belongs to the user.
        EXPECT_TRUE(catalogue.TrashedLibraries().isEmpty());
    }
    ASSERT_TRUE(QFileInfo::exists(user));
    QByteArray damaged = ReadBytes(user);
    // Four bytes replace four, so the length stays the same and only the start of the file is
    // wrong.
    damaged.replace(0, 4, "JUNK");
    WriteBytes(user, damaged);
    const tUserSaveResult saved = SaveToUserLibrary(dir.path(), result);
    EXPECT_EQ(saved.outcome, tUserSave::Failed);
    EXPECT_TRUE(saved.text.contains(QStringLiteral("cannot be read"))) << saved.text.toStdString();
    // Compared byte for byte: a failed save must not replace a file that it could not read.
    EXPECT_EQ(ReadBytes(user), damaged);
}

} // namespace
