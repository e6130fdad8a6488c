/*
 * Drives the download progress window, the message announcement and the saved-message viewer
 * directly, without a site. Widgets are found by object name, so those names are part of what the
 * tests rely on. Where a call blocks, as exec does or Progress while paused, the clicks that end
 * it are queued on timers beforehand. The viewer test works on message files in a temporary folder
 * and catches opened links with its own function.
 */
#include "online/fmDlProgress.h"
#include "online/fmMessage.h"
#include "online/fmViewAlert.h"
#include "platform/uOpenUrl.h"
#include "uTestFiles.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>

#include <gtest/gtest.h>

// Stands outside the unnamed namespace because gtest finds PrintTo through the namespace of its
// argument, and QString is a global type.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

class OnlineWindows : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Static because QApplication refers to argc and argv for its whole life. No widget can be
        // built before it exists, and there may be only one, so later tests reuse it.
        static int argc = 1;
        static char name[] = "test_online_windows";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance())
            new QApplication(argc, argv);
    }

    // A wrong name or type is reported with the widget's name and gives null. EXPECT_NE is used
    // because gtest's ASSERT macros cannot stand in a function that returns a value.
    template <typename T>
    static T* child(QWidget& window, const char* name)
    {
        T* found = window.findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Clicks the button once the event loop runs.
    static void clickLater(QPushButton* button, int ms = 0)
    {
        // The button is also the timer's context object, so a click still pending when the button
        // is destroyed is dropped.
        QTimer::singleShot(ms, button, [button] { button->click(); });
    }
};

TEST_F(OnlineWindows, ProgressUpdatesItsCountEveryFiftiethAndPausesUntilResumed)
{
    TdlProgressForm form;
    form.Open(QStringLiteral("Wheel Nova"), QStringLiteral("setup-wnova"), 5000);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Download Progress"));
    EXPECT_EQ(child<QLabel>(form, "lbTotal")->text(), QStringLiteral("of 5,000 bytes"));
    auto* done = child<QLabel>(form, "lbDone");
    auto* bar = child<QProgressBar>(form, "pbar");
    // The bar follows at once, but the label moves in fiftieths of the total: 5000 / 50 = 100
    // bytes. At 60 it still reads 0, and at 100 it changes.
    EXPECT_FALSE(form.Progress(60, 5000));
    EXPECT_EQ(bar->value(), 60);
    EXPECT_EQ(done->text(), QStringLiteral("0"));
    EXPECT_FALSE(form.Progress(100, 5000));
    EXPECT_EQ(done->text(), QStringLiteral("100"));

    auto* pause = child<QPushButton>(form, "btnPause");
    // The click is only queued here and takes effect when Progress handles events. The second
    // timer, 100 ms later, reads the caption and resumes; without it Progress would go on waiting.
    clickLater(pause);
    QString shownWhilePaused;
    QTimer::singleShot(100, pause, [&] {
        shownWhilePaused = pause->text();
        pause->click();
    });
    EXPECT_FALSE(form.Progress(150, 5000)); // returns once resumed
    EXPECT_EQ(shownWhilePaused, QStringLiteral("Resume"));
    EXPECT_EQ(pause->text(), QStringLiteral("Pause"));

    // Pauses again, but this time Cancel comes instead of Resume, and it must end the wait as
    // well.
    clickLater(pause);
    clickLater(child<QPushButton>(form, "btnCancel"), 100);
    EXPECT_TRUE(form.Progress(200, 5000)); // cancelled while paused
    EXPECT_TRUE(form.Cancelled());
}

TEST_F(OnlineWindows, ClosingTheProgressWindowCancels)
{
    TdlProgressForm form;
    form.Open(QStringLiteral("x"), QStringLiteral("y"), 10);
    form.close();
    // Closing gives no sign of its own; the caller learns of it from the next Progress call, which
    // returns true.
    EXPECT_TRUE(form.Progress(5, 10));
}

TEST_F(OnlineWindows, TheAnnouncementShowsThePriorityAndTakesTheAnswer)
{
    {
        Tmessageform form(QStringLiteral("Security fix!"), tImportance::Urgent);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("NEW MESSAGE FROM ZENTAVO"));
        EXPECT_EQ(child<QLabel>(form, "lbSubject")->text(), QStringLiteral("Security fix!"));
        auto* priority = child<QLabel>(form, "lbPriority");
        EXPECT_EQ(priority->text(), QStringLiteral("This is an urgent message!"));
        EXPECT_TRUE(priority->font().bold());
        // Queued before exec, which does not return until the window has closed.
        clickLater(child<QPushButton>(form, "btnShowNow"));
        form.exec();
        EXPECT_TRUE(form.ShowNow());
        EXPECT_FALSE(form.DontShowAgain());
    }
    {
        Tmessageform form(QStringLiteral("News"), tImportance::Routine);
        EXPECT_TRUE(child<QLabel>(form, "lbPriority")->font().italic());
        // The check box counts even when the window is closed without Show Now, so the two answers
        // are independent.
        child<QCheckBox>(form, "cbxDontShow")->setChecked(true);
        QTimer::singleShot(0, &form, [&form] { form.close(); });
        form.exec();
        EXPECT_FALSE(form.ShowNow());
        EXPECT_TRUE(form.DontShowAgain());
    }
}

// Global because the opener is a plain function, which cannot capture a local variable.
QUrl openedUrl;
bool recordUrl(const QUrl& url)
{
    openedUrl = url;
    return true;
}

TEST_F(OnlineWindows, TheViewerStepsThroughMessagesDeletesThemAndOpensLinks)
{
    QTemporaryDir root;
    // On Linux the user's trash lies under XDG_DATA_HOME. Pointing it into the temporary root
    // keeps the recycled message out of the real trash.
    const tEnvGuard data("XDG_DATA_HOME", root.filePath(QStringLiteral("data")).toUtf8());
    QDir().mkpath(root.filePath(QStringLiteral("data")));
    const QString folder = root.filePath(QStringLiteral("alerts/"));
    {
        TViewAlertForm empty(folder, {});
        EXPECT_TRUE(child<QTextBrowser>(empty, "tbMessage")
                        ->toPlainText()
                        .contains(QStringLiteral("No Saved Messages Found.")));
        for (const char* name : {"btnDelete", "btnPrev", "btnNext"})
            EXPECT_FALSE(child<QPushButton>(empty, name)->isEnabled()) << name;
    }
    ASSERT_TRUE(WriteTestFile(folder + QStringLiteral("first.rtf"), "{\\rtf1 First \\b one}"));
    QFile first(folder + QStringLiteral("first.rtf"));
    ASSERT_TRUE(first.open(QIODevice::ReadWrite));
    // The file must be open for its time to be set. A fixed past date makes first.rtf clearly
    // older than second.rtf, which is written next.
    first.setFileTime(QDateTime(QDate(2026, 1, 2), QTime(9, 0)), QFileDevice::FileModificationTime);
    first.close();
    ASSERT_TRUE(WriteTestFile(folder + QStringLiteral("second.rtf"),
                              "{\\rtf1 See https://zentavo.test/a}|Parameters|1,2,April"));

    TViewAlertForm form(folder, {});
    auto* text = child<QTextBrowser>(form, "tbMessage");
    auto* previous = child<QPushButton>(form, "btnPrev");
    auto* next = child<QPushButton>(form, "btnNext");
    // The viewer opens on the newest message, so there is a previous one but no next.
    EXPECT_TRUE(form.windowTitle().startsWith(QStringLiteral("Message second, ")));
    EXPECT_TRUE(form.windowTitle().endsWith(QStringLiteral(" April")));
    EXPECT_FALSE(text->toPlainText().contains(QStringLiteral("Parameters")));
    EXPECT_TRUE(previous->isEnabled());
    EXPECT_FALSE(next->isEnabled());
    previous->click();
    EXPECT_EQ(text->toPlainText(), QStringLiteral("First one"));
    EXPECT_FALSE(previous->isEnabled());
    EXPECT_TRUE(next->isEnabled());
    // The tool tip names the file on display, so it has to change with each step.
    EXPECT_EQ(child<QPushButton>(form, "btnDelete")->toolTip(),
              QStringLiteral("Delete this message file (first.rtf will be recycled)."));

    child<QPushButton>(form, "btnDelete")->click();
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("first.rtf")));
    // After a deletion the viewer moves to the message that remains, now without a previous one.
    EXPECT_TRUE(form.windowTitle().startsWith(QStringLiteral("Message second, ")));
    EXPECT_FALSE(previous->isEnabled());
    EXPECT_EQ(form.NewestName(), QStringLiteral("second"));

    SetUrlOpener(&recordUrl);
    // Emitting the signal replaces a mouse click, which would need the link's position on the
    // screen.
    emit text->anchorClicked(QUrl(QStringLiteral("https://zentavo.test/a")));
    // Takes the recorder out again, so links opened later in this process do not end up in it.
    SetUrlOpener(nullptr);
    EXPECT_EQ(openedUrl, QUrl(QStringLiteral("https://zentavo.test/a")));
    EXPECT_FALSE(child<QLabel>(form, "lbOpening")->isVisible());
}

} // namespace
