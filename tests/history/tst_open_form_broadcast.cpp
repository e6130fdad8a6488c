#include "HistoryDialogFixtures.h"
#include "history/uFavorites.h"
#include "uGuiTest.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QPushButton>

// Another program stores a favourite and broadcasts the change on the session bus.
TEST_F(HistoryDialogTest, AnotherProgramsFavoritesReloadTheButtons)
{
    writeLotteries({"ny0540", "ny0659", "oh0649"});
    auto form = open(QStringLiteral("oh0649"));
    ASSERT_EQ(form->findChild<QPushButton*>("btnFavorite0"), nullptr);
    {
        tFavorites other(places());
        other.Add("ny0659", "LOTTO", "NY Lotto", "new york");
        // Written as another program would: only the stored text, no message from this process.
        ASSERT_TRUE(shared->SetFavorites(tFavorites::StoredText({other.Entry(0)})));
    }
    ASSERT_EQ(QProcess::execute("dbus-send", {"--session", "--type=signal", "/com/zentavo/Broadcast",
                                              "com.zentavo.Broadcast." + tFavorites::kChangedMessage,
                                              "string:another-program"}),
              0);
    const QDeadlineTimer deadline(5000);
    while (form->findChild<QPushButton*>("btnFavorite0") == nullptr && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    auto* button = form->findChild<QPushButton*>("btnFavorite0");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), "LOTTO");
}
