/*
 * Checks that saving the favorites broadcasts a message that a receiver in the same process gets
 * back, with this program's own id as the sender. The receiver listens before the save, and the
 * test then runs the event loop until a sender arrives or the time is up.
 */
#include "HistcatFixtures.h"
#include "history/uFavorites.h"
#include "platform/uBroadcast.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

namespace {

class FavoritesBroadcastTest : public tPlacesTest
{};

} // namespace

TEST_F(FavoritesBroadcastTest, SavingTellsTheOtherProgramsWhoSentIt)
{
    // QCoreApplication keeps references to argc and argv, so these locals are declared first and
    // outlive it.
    char name[] = "test_histcat_broadcast";
    char* argv[] = {name, nullptr};
    int argc = 1;
    QCoreApplication app(argc, argv);
    tBroadcastReceiver receiver(tFavorites::kChangedMessage);
    ASSERT_TRUE(receiver.IsListening());
    QStringList senders;
    QObject::connect(&receiver, &tBroadcastReceiver::Received,
                     [&](const QString&, const QString& sender) { senders << sender; });
    startLog();
    tFavorites favorites(places());
    favorites.Add(QStringLiteral("ny0659"), QStringLiteral("NY"), QStringLiteral("Lotto"),
                  QStringLiteral("New York"));
    ASSERT_TRUE(favorites.Save());
    const QDeadlineTimer deadline(5000);
    // The first sender ends the loop; after five seconds without one the list is still empty and
    // the comparison below fails.
    while (senders.isEmpty() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(senders, QStringList{OwnBroadcastId()});
    EXPECT_TRUE(
        logged().contains(QStringLiteral("Favorites.Save - FavoritesChanged message broadcast (#1)")));
}
