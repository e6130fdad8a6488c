/*
 * Checks that a named message sent by one process arrives in another and that malformed names are
 * refused. The sender is a small helper program, run once per message, whose exit code tells
 * whether the broadcast was accepted. Receivers append what they get to a list, and waitFor has to
 * handle events before anything shows up there.
 */
#include "platform/uBroadcast.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

using tReceived = QList<QStringList>;

// Keeps a reference to received, so the list must be alive whenever events are handled.
void record(tBroadcastReceiver& receiver, tReceived& received)
{
    QObject::connect(&receiver, &tBroadcastReceiver::Received,
                     [&received](const QString& name, const QString& id) {
                         received.append({name, id});
                     });
}

// Handles events until received holds count messages or ms pass.
bool waitFor(const tReceived& received, int count, int ms)
{
    QDeadlineTimer deadline(ms);
    while (received.size() < count && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return received.size() >= count;
}

// Blocks until the helper has ended and returns its exit code; the message itself is picked up
// later by waitFor.
int broadcastFromAnotherProcess(const QString& name, const QString& id)
{
    return QProcess::execute(QStringLiteral(BROADCAST_PEER), {name, id});
}

// Hides the function of the same name inside the tests, which is why they call ::Broadcast.
class Broadcast : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // QCoreApplication keeps a reference to argc and uses argv for its whole life, so these
        // are static like the application.
        static int argc = 1;
        static char name[] = "test_broadcast";
        static char* argv[] = {name, nullptr};
        static QCoreApplication app(argc, argv);
    }
};

TEST_F(Broadcast, AnotherProcessReceivesTheNamedMessageWithTheSendersId)
{
    tBroadcastReceiver favourites(QStringLiteral("ZentavoFavoritesChanged"));
    tBroadcastReceiver abbreviations(QStringLiteral("ZentavoAbbrevChanged"));
    ASSERT_TRUE(favourites.IsListening());
    tReceived favouriteSpy, abbrevSpy;
    record(favourites, favouriteSpy);
    record(abbreviations, abbrevSpy);

    ASSERT_EQ(broadcastFromAnotherProcess(QStringLiteral("ZentavoFavoritesChanged"), QStringLiteral("4711")),
              0);
    ASSERT_TRUE(waitFor(favouriteSpy, 1, 5000));
    EXPECT_EQ(favouriteSpy[0][0], QStringLiteral("ZentavoFavoritesChanged"));
    EXPECT_EQ(favouriteSpy[0][1], QStringLiteral("4711"));

    // A message carrying the receiver's own id is delivered as well; telling it apart is up to the
    // listener.
    ASSERT_EQ(broadcastFromAnotherProcess(QStringLiteral("ZentavoAbbrevChanged"), OwnBroadcastId()), 0);
    ASSERT_TRUE(waitFor(abbrevSpy, 1, 5000));
    EXPECT_EQ(abbrevSpy[0][1], OwnBroadcastId());
    EXPECT_EQ(favouriteSpy.size(), 1); // the other name did not reach it
}

TEST_F(Broadcast, RefusesNamesThatAreNoMessageNames)
{
    EXPECT_FALSE(::Broadcast(QStringLiteral("Zentavo.Favorites"), QStringLiteral("1")));
    EXPECT_FALSE(::Broadcast(QString(), QStringLiteral("1")));
    EXPECT_FALSE(tBroadcastReceiver(QStringLiteral("9lives")).IsListening());
    // 3 is the helper's code for a refused broadcast.
    EXPECT_EQ(broadcastFromAnotherProcess(QStringLiteral("bad name"), QStringLiteral("1")), 3);
}

} // namespace
