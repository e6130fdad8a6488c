/*
 * Runs the message and upgrade checks against the test site with real Qt windows. Those windows
 * are modal and block the check, so a test starts a repeating timer first; it finds the active
 * window, notes its title and clicks the wanted button. Afterwards the test compares the notes,
 * the prompts and the files left behind.
 */
#include "OnlineFixtures.h"

#include "online/fmOnlineWindows.h"

#include <QApplication>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>

namespace {

// The message check with its real windows: the announcement is answered
// Show Now, the viewer is read and closed, each from a queued timer.
class OnlineFlow : public OnlineTest
{
protected:
    void SetUp() override
    {
        // QApplication keeps references to argc and argv, so they must live as long as it does. It
        // is created once and serves the later tests too.
        static int argc = 1;
        static char name[] = "test_online_flow";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance())
            new QApplication(argc, argv);
        OnlineTest::SetUp();
    }

    // Answers every modal window that comes up.
    void answerWindows()
    {
        // The timer keeps firing inside the event loop of a modal window, which is how a click
        // gets through while the check is blocked.
        timer_ = new QTimer(qApp);
        QObject::connect(timer_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            // Every tick adds a note, so a window open for several ticks appears several times.
            // The tests therefore look at the first, the last or any entry, not at an exact count.
            seen.append(modal->objectName() + QStringLiteral(": ") + modal->windowTitle());
            if (auto* now = modal->findChild<QPushButton*>(QStringLiteral("btnShowNow")))
                now->click();
            auto* cancel = modal->findChild<QPushButton*>(QStringLiteral("btnCancel"));
            // Unless a test asks for cancelling, a window with this button is left to finish by
            // itself.
            if (cancel && cancelDownloads)
                cancel->click();
            if (auto* text = modal->findChild<QTextBrowser*>(QStringLiteral("tbMessage"))) {
                shownText = text->toPlainText();
                modal->findChild<QPushButton*>(QStringLiteral("btnClose"))->click();
            }
        });
        timer_->start(20);
    }
    void TearDown() override
    {
        // Goes before the base class cleans up, because the timer's lambda uses this fixture.
        // Deleting null is harmless when no timer was started.
        delete timer_;
        OnlineTest::TearDown();
    }

    QTimer* timer_ = nullptr;
    bool cancelDownloads = false;
    QStringList seen;
    QString shownText;
    tRecordingPrompts prompts;
    tPromptsGuard guard{prompts};
};

TEST_F(OnlineFlow, ShowNowDownloadsTheMessageAndOpensTheViewer)
{
    const QString today = QDate::currentDate().toString(QStringLiteral("M/d/yyyy"));
    ASSERT_TRUE(site.Put(QStringLiteral("exes/zvvers.dat"),
                         versions(QStringLiteral("wnova=1,2,x,setup"),
                                  {QStringLiteral("april=%1,2,Spring news!,,,").arg(today)})));
    // The part from "|Parameters|" on is not message text: its last field, April, turns up at the
    // end of the viewer's title.
    ASSERT_TRUE(
        site.Put(QStringLiteral("msgs/april.dat"),
                 PackMessageFile("{\\rtf1 New lotteries \\b added\\b0 .\\par}|Parameters|1,2,April")));
    auto data = config();
    tOnlineWindowsGui windows;
    tOnlineServices online(*data, &windows);
    answerWindows();
    EXPECT_TRUE(online.CheckForMessages(false));
    ASSERT_GE(seen.size(), 2);
    EXPECT_TRUE(seen.first().startsWith(QStringLiteral("messageform: NEW MESSAGE FROM ZENTAVO")));
    EXPECT_TRUE(seen.last().startsWith(QStringLiteral("viewAlertForm: Message april, ")));
    EXPECT_TRUE(seen.last().endsWith(QStringLiteral(" April")));
    EXPECT_EQ(shownText, QStringLiteral("New lotteries added."));
    EXPECT_TRUE(prompts.Shown().isEmpty());
}

TEST_F(OnlineFlow, CancelInTheProgressWindowStopsTheUpgrade)
{
    ASSERT_TRUE(site.Put(QStringLiteral("exes/zvvers.dat"),
                         versions(QStringLiteral("wnova=1,4.0.0.80,x,setup-big"))));
    // Four megabytes keep the download going long enough for a 20 ms tick to meet the progress
    // window.
    ASSERT_TRUE(site.Put(QStringLiteral("exes/setup-big"), QByteArray(4 * 1024 * 1024, 'x')));
    auto data = config();
    tOnlineWindowsGui windows;
    tOnlineServices online(*data, &windows);
    prompts.Answer(pbYes);
    cancelDownloads = true;
    answerWindows();
    EXPECT_FALSE(online.CheckForUpgrade(false));
    EXPECT_TRUE(seen.contains(QStringLiteral("dlProgressForm: Download Progress")));
    // The first prompt is the one answered Yes; the second reports the cancelled download.
    ASSERT_EQ(prompts.Shown().size(), 2);
    EXPECT_EQ(prompts.Shown().at(1).caption, QStringLiteral("Update Failed"));
    EXPECT_EQ(prompts.Shown().at(1).text, QStringLiteral("Download Cancelled!"));
    EXPECT_FALSE(QFile::exists(at(QStringLiteral("share/zentavo/setup-big"))));
}

} // namespace
