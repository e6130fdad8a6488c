/*
 * Kills a writer program at random moments and checks that the saved wheels file still loads,
 * holds one complete generation and never goes back to an older one. Each round starts the writer
 * on the same file, waits for its first output, kills it after a random delay and reads the file.
 * The variable last carries the generation from round to round.
 */
#include "SavedKillStore.h"
#include "storage/uSavedWheel.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <random>

namespace {

constexpr int kKills = 80;
constexpr int kLongestRunMs = 60;

// The generation the file holds; fails when it is not one whole generation.
int wholeGeneration(const tSavedWheels& store)
{
    // EXPECT is used because ASSERT cannot return from a function with a result.
    EXPECT_EQ(store.Count(), kKillStoreWheels);
    const int generation = KillStoreGeneration(store.Reference(0));
    for (int i = 0; i < store.Count(); ++i) {
        if (store.Reference(i) != KillStoreReference(generation, i) || store.Numbers(i)[0] != 8) {
            ADD_FAILURE() << "wheel " << i << " does not belong to generation " << generation;
            break;
        }
    }
    return generation;
}

TEST(SavedWheelsKill, FileAlwaysLoadsWithOneWholeGenerationAfterSigkill)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(kSavedWheelsFileName);
    const unsigned seed = std::random_device()();
    // The trace prints the seed on failure, so the same delays can be drawn again.
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> runFor(0, kLongestRunMs);

    int last = -1;
    for (int kill = 0; kill < kKills; ++kill) {
        QProcess writer;
        writer.start(QStringLiteral(SAVED_KILL_WRITER), {file});
        ASSERT_TRUE(writer.waitForStarted());
        ASSERT_TRUE(writer.waitForReadyRead(60000)) << "the writer saved nothing";
        QThread::msleep(runFor(random));
        writer.kill();
        ASSERT_TRUE(writer.waitForFinished());

        if (!QFileInfo::exists(file)) {
            ASSERT_EQ(last, -1) << "the file vanished after kill " << kill;
            continue;
        }
        std::unique_ptr<tSavedWheels> store;
        try {
            store = tSavedWheels::OpenForReading(file);
        } catch (const ESavedWheels& e) {
            FAIL() << "kill " << kill << " left a file that does not load: " << e.what();
        }
        const int generation = wholeGeneration(*store);
        ASSERT_GE(generation, last) << "kill " << kill << " brought back an older file";
        last = generation;
    }
    // Generations start at 0 and each of the 80 runs adds at least one, so the last is 79 or more.
    EXPECT_GE(last, kKills - 1) << "every run saves at least once before it is killed";
}

} // namespace
