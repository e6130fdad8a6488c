/*
 * Runs the message check against the test site, with scripted windows in place of real ones. The
 * tests put a versions file with alert entries on the site, build a tOnlineServices over a config
 * and call CheckForMessages or StartChecks. The scripted windows give preset answers and record
 * what was announced or viewed, while prompts records the message boxes. Handled messages are
 * remembered in the config's shared "messagelog", so the outcome of a check depends on the checks
 * run before it on the same data.
 */
#include "OnlineFixtures.h"

#include "history/uZvcommon.h"
#include "online/uAlertFolder.h"

namespace {

class Messages : public OnlineTest
{
protected:
    // Also drops the local copy of the versions file, so the next check cannot be answered from an
    // older one. A failed assertion leaves only this helper; the calling test goes on.
    void publish(const QStringList& alerts)
    {
        ASSERT_TRUE(site.Put(QStringLiteral("exes/zvvers.dat"),
                             versions(QStringLiteral("wnova=1,2,x,setup"), alerts)));
        QFile::remove(at(QStringLiteral("share/zentavo/zvvers.dat")));
    }
    static QString today(int days = 0)
    {
        return QDate::currentDate().addDays(days).toString(QStringLiteral("M/d/yyyy"));
    }

    tRecordingPrompts prompts;
    // Has to follow prompts: members are destroyed in reverse order, so the guard goes before the
    // recorder it was given.
    tPromptsGuard guard{prompts};
    tScriptedWindows windows;
};

TEST_F(Messages, ShowLaterKeepsTheMessageForTheNextStart)
{
    publish({QStringLiteral("spring=%1,3,Spring news!!,,,").arg(today(-1))});
    auto data = config();
    {
        // The scope ends this service before the next is built over the same data, which plays the
        // part of a program restart.
        tOnlineServices online(*data, &windows);
        EXPECT_FALSE(online.CheckForMessages(false));
    }
    ASSERT_EQ(windows.announced.size(), 1);
    EXPECT_EQ(windows.announced.at(0).first, QStringLiteral("Spring news!"));
    EXPECT_EQ(windows.announced.at(0).second, tImportance::Urgent);
    EXPECT_TRUE(windows.viewed.isEmpty());
    EXPECT_TRUE(logged(QStringLiteral("AlertHandled: <spring> F")));

    tOnlineServices again(*data, &windows);
    again.CheckForMessages(false);
    // The windows are shared by both services, so the count adds up: one announcement from each
    // check.
    EXPECT_EQ(windows.announced.size(), 2);
    EXPECT_TRUE(prompts.Shown().isEmpty());
}

TEST_F(Messages, ShowNowFetchesSavesAndMarksTheMessageHandled)
{
    // The entry dated two days back with 1 in its second field must stay silent; the one dated
    // today with 0 is announced.
    publish({QStringLiteral("old=%1,1,Gone,,,").arg(today(-2)),
             QStringLiteral("news=%1,0,Hello,,,").arg(today())});
    const QByteArray rtf = "{\\rtf1 Hello \\b there\\b0\\par}";
    ASSERT_TRUE(site.Put(QStringLiteral("msgs/news.dat"), PackMessageFile(rtf)));
    auto data = config();
    tOnlineServices online(*data, &windows);
    windows.answer.showNow = true;
    EXPECT_TRUE(online.CheckForMessages(false));
    ASSERT_EQ(windows.announced.size(), 1);
    EXPECT_EQ(windows.announced.at(0).second, tImportance::Routine);
    ASSERT_EQ(windows.viewed.size(), 1);
    // The viewer is given the message name without its extension, although the file is saved as
    // news.rtf.
    EXPECT_EQ(windows.viewed.at(0), online.AlertsFolder() + QStringLiteral("news"));
    EXPECT_EQ(ReadTestFile(online.AlertsFolder() + QStringLiteral("news.rtf")), rtf);
    const QString handled = data->Shared().ReadString(QStringLiteral("messagelog"), QStringLiteral("news"));
    EXPECT_EQ(handled, HandledValue(DayNumber(QDate::currentDate()), QStringLiteral("Hello")));

    // Asked again by the user: nothing new.
    windows.announced.clear();
    EXPECT_FALSE(online.CheckForMessages(true));
    EXPECT_TRUE(windows.announced.isEmpty());
    ASSERT_EQ(prompts.Shown().size(), 1);
    EXPECT_EQ(prompts.Shown().at(0).caption, QStringLiteral("Check for Message from Zentavo"));
    EXPECT_EQ(prompts.Shown().at(0).text,
              QStringLiteral("The Zentavo web site was checked and there are no new "
                             "messages from Zentavo."));
}

TEST_F(Messages, DontShowAgainMarksItWithoutShowingAndAFailedFetchShowsTheStoredOnes)
{
    publish(
        {QStringLiteral("a=%1,1,First,,,").arg(today()), QStringLiteral("b=%1,1,Second,,,").arg(today())});
    auto data = config();
    tOnlineServices online(*data, &windows);
    windows.answer.dontShowAgain = true;
    // One check announces one message: First here, Second in the next, which makes the two
    // expected below.
    EXPECT_FALSE(online.CheckForMessages(false));
    EXPECT_TRUE(windows.viewed.isEmpty());
    EXPECT_FALSE(data->Shared().ReadString(QStringLiteral("messagelog"), QStringLiteral("a")).isEmpty());

    windows.answer = {true, false};
    online.CheckForMessages(false); // b.dat is not on the site
    ASSERT_EQ(windows.announced.size(), 2);
    EXPECT_EQ(windows.announced.at(1).first, QStringLiteral("Second"));
    // With nothing fetched for b, the viewer gets the bare folder instead of a message name.
    EXPECT_EQ(windows.viewed, QStringList{online.AlertsFolder()});
}

TEST_F(Messages, AnUnreachableSiteIsReportedOnlyWhenTheUserAsks)
{
    auto data = config();
    // Nothing is expected to listen on port 1 of the local machine, so the connection fails
    // without leaving it.
    data->WriteString(tOnlineSettings::kSection, QStringLiteral("Site"),
                      QStringLiteral("https://127.0.0.1:1"));
    tOnlineServices online(*data, &windows);
    EXPECT_FALSE(online.CheckForMessages(false));
    EXPECT_TRUE(prompts.Shown().isEmpty());
    EXPECT_FALSE(online.CheckForMessages(true));
    ASSERT_EQ(prompts.Shown().size(), 1);
    EXPECT_TRUE(
        prompts.Shown().at(0).text.startsWith(QStringLiteral("Unable to access the Internet or the Zentavo "
                                                             "web site. If you are sure")));
}

TEST_F(Messages, TheStartChecksFollowTheSwitches)
{
    publish({QStringLiteral("news=%1,1,Hello,,,").arg(today())});
    auto data = config();
    data->SetCheckVersion(false);
    data->SetCheckNews(false);
    {
        tOnlineServices online(*data, &windows);
        online.StartChecks();
    }
    EXPECT_EQ(versionsRequests(), 0);
    data->SetCheckNews(true);
    tOnlineServices online(*data, &windows);
    online.StartChecks();
    // The news switch alone is enough to fetch the versions file, and it is fetched once.
    EXPECT_EQ(versionsRequests(), 1);
    EXPECT_EQ(windows.announced.size(), 1);
    EXPECT_TRUE(prompts.Shown().isEmpty());
}

} // namespace
