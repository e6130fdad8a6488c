/*
 * Runs the upgrade check, the download and the start of installers against a test web site, and
 * looks at what reaches the user, the log and the disk. A test puts a versions file, and where
 * needed a signed installer, on the site and then drives TzvVers directly or through
 * tOnlineServices. Message boxes are recorded and answered in advance, and the download window is
 * scripted. The installers are small shell scripts that write a marker file, so a start shows as
 * that file. A local copy of the versions file is reused on the same day, so loops that change the
 * site delete it first.
 */
#include "OnlineFixtures.h"

#include "history/uZvcommon.h"
#include "online/uZvVers.h"
#include "qelutils/qelutils.h"

#include <QThread>

namespace {

const QString kUpgrade = QStringLiteral("wnova=4.0.0.1,4.0.0.80,x,setup-wnova");

class Upgrade : public OnlineTest
{
protected:
    QString target() const { return at(QStringLiteral("share/zentavo/setup-wnova")); }
    QString marker() const { return at(QStringLiteral("installed.txt")); }

    // An installer that writes its arguments into the marker file, signed by signedBy.
    void publishInstaller(const tTestSigner& signedBy, const QString& name = QStringLiteral("setup-wnova"))
    {
        // The quoted "$@" passes on the arguments the installer was started with, so the marker
        // shows both that it ran and how it was called.
        const QByteArray script = "#!/bin/sh\necho \"$@\" > '" + marker().toUtf8() + "'\n";
        ASSERT_TRUE(site.Put(QStringLiteral("exes/") + name, script));
        // The signature covers the exact bytes of the script and lies beside it under the same
        // name plus ".sig". A failing ASSERT here leaves just this helper, not the test that
        // called it.
        ASSERT_TRUE(site.Put(QStringLiteral("exes/") + name + QStringLiteral(".sig"), signedBy.Sign(script)));
    }

    void publishVersions(const QString& upgrade = kUpgrade)
    {
        ASSERT_TRUE(site.Put(QStringLiteral("exes/zvvers.dat"), versions(upgrade)));
    }

    // Gives the recorded boxes as text for failure messages, so that a refused upgrade shows its
    // reason.
    QStringList shownTexts() const
    {
        QStringList texts;
        for (const auto& shown : prompts.Shown())
            texts.append(shown.caption + QStringLiteral(": ") + shown.text);
        return texts;
    }

    tRecordingPrompts prompts;
    // The guard refers to prompts, so prompts has to be declared first. Members are destroyed in
    // reverse order, and the guard then goes before the object it refers to.
    tPromptsGuard guard{prompts};
    tScriptedWindows windows;
};

TEST_F(Upgrade, IsOfferedFromLowUpToButNotIncludingHigh)
{
    const struct
    {
        const char* build;
        const char* entry;
        bool offered;
    } cases[] = {
        {"4.0.0.79", "wnova=4.0.0.1,4.0.0.80,x,setup-wnova", true},
        {"4.0.0.79", "wnova=4.0.0.1,4.0.0.79,x,setup-wnova", false},
        {"4.0.0.1", "wnova=4.0.0.1,4.0.0.80,x,setup-wnova", true},
        {"4.0.0.0", "wnova=4.0.0.1,4.0.0.80,x,setup-wnova", false},
        {"4.0.0.79", "other=4.0.0.1,4.0.0.80,x,setup-wnova", false},
    };
    for (const auto& c : cases) {
        publishVersions(QLatin1String(c.entry));
        // Today's local copy would be used instead of a new download, and the case would then see
        // the entry of the case before it.
        QFile::remove(at(QStringLiteral("share/zentavo/zvvers.dat")));
        auto data = config(QLatin1String(c.build));
        tOnlineServices online(*data, &windows);
        // The check itself must succeed even where no upgrade is offered; otherwise a failed
        // download would pass as "not offered".
        ASSERT_TRUE(online.InternetChecks()) << c.build << " " << c.entry;
        EXPECT_EQ(online.UpgradeAvailable(), c.offered) << c.build << " " << c.entry;
        if (c.offered) {
            // The text is the high bound of the entry, which is the number of the new build.
            EXPECT_EQ(online.UpgradeText(), QStringLiteral("4.0.0.80"));
        }
    }
    EXPECT_TRUE(logged(QStringLiteral("zvvers.upgrade: Available")));
}

TEST_F(Upgrade, UpToDateOffersAReinstall)
{
    publishVersions(QStringLiteral("wnova=4.0.0.1,4.0.0.79,x,setup-wnova"));
    auto data = config();
    tOnlineServices online(*data, &windows);
    // The answer has to be in place before the call that shows the box. The true passed to
    // CheckForUpgrade marks a check the user asked for, which gets a box even when there is no
    // newer build.
    prompts.Answer(pbNo);
    EXPECT_FALSE(online.CheckForUpgrade(true));
    ASSERT_EQ(prompts.Shown().size(), 1);
    EXPECT_EQ(prompts.Shown().at(0).caption, QStringLiteral("Re-Install Available"));
    EXPECT_EQ(
        prompts.Shown().at(0).text,
        QStringLiteral("You are up to date at version 4.0.0.79.\r\rIf you need to re-install, click YES"));
    // An automatic check says nothing when there is nothing new.
    EXPECT_FALSE(online.CheckForUpgrade(false));
    EXPECT_EQ(prompts.Shown().size(), 1);
}

TEST_F(Upgrade, AVersionsFileWithoutItsThirdSectionIsNotAccessed)
{
    ASSERT_TRUE(
        site.Put(QStringLiteral("exes/zvvers.dat"), versions(kUpgrade, {}, QStringLiteral("alerts"))));
    auto data = config();
    tOnlineServices online(*data, &windows);
    // The file is on the site, but without its third section it is treated like a missing
    // connection: the automatic check stays silent, and the user's check says that the Internet
    // could not be reached.
    EXPECT_FALSE(online.CheckForUpgrade(false));
    EXPECT_TRUE(prompts.Shown().isEmpty());
    EXPECT_FALSE(online.CheckForUpgrade(true));
    ASSERT_EQ(prompts.Shown().size(), 1);
    EXPECT_TRUE(prompts.Shown().at(0).text.startsWith(QStringLiteral("Unable to access the Internet")));
    EXPECT_EQ(prompts.Shown().at(0).caption, QStringLiteral("Wheel Nova"));
}

TEST_F(Upgrade, APlainBodyIsRead)
{
    const QByteArray body = "[u=exes]\r\n" + kUpgrade.toLatin1() + "\r\n[two]\r\n[three=m]\r\n[four]\r\n";
    // The false leaves the body uncompressed, and the log line checked at the end shows that the
    // reader noticed it.
    ASSERT_TRUE(site.Put(QStringLiteral("exes/zvvers.dat"), PackVersions(body, false)));
    TzvVers vers(settings(), places());
    EXPECT_TRUE(vers.Accessed());
    // Fields are counted from 1: in kUpgrade field 1 is the low build, 2 the high build and 4 the
    // installer's name.
    EXPECT_EQ(vers.UpgradeValue(vers.UpgradeEntry(QStringLiteral("wnova")), 4),
              QStringLiteral("setup-wnova"));
    EXPECT_TRUE(logged(QStringLiteral("Zvvers.LoadFile: Data not compressed")));
}

TEST_F(Upgrade, ALocalCopyOfTodayIsDownloadedAgainOnlyOnRequest)
{
    publishVersions();
    {
        TzvVers first(settings(), places());
        EXPECT_TRUE(first.Accessed());
        EXPECT_NE(ReadTestFile(first.LocalCopy()), versions(kUpgrade)); // kept scrambled
        EXPECT_EQ(DescrambleLocalCopy(ReadTestFile(first.LocalCopy())), versions(kUpgrade));
    }
    EXPECT_EQ(versionsRequests(), 1);
    // A new object on the same day finds the copy left by the first one and makes no request, so
    // the count stays at 1 until Load(true) forces a download.
    TzvVers second(settings(), places());
    EXPECT_TRUE(second.Accessed());
    EXPECT_FALSE(second.RefreshDue());
    EXPECT_EQ(versionsRequests(), 1);
    second.Load(true);
    EXPECT_EQ(versionsRequests(), 2);

    // Dated yesterday, the copy is refreshed; without the site it is used as it is.
    QFile copy(second.LocalCopy());
    // QFile sets a file time only on an open file, hence the open although nothing is written.
    ASSERT_TRUE(copy.open(QIODevice::ReadWrite));
    copy.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime);
    copy.close();
    tOnlineSettings offline = settings();
    // Nothing is expected to listen on this loopback port, so the download fails and yesterday's
    // copy has to serve.
    offline.site = QStringLiteral("https://127.0.0.1:1");
    TzvVers third(offline, places());
    EXPECT_TRUE(third.Accessed());
    EXPECT_TRUE(third.RefreshDue());
    EXPECT_TRUE(logged(QStringLiteral("Zvvers.DownloadVerionsFile.Download file restored")));
    // The copy must still be dated yesterday after the failed attempt. Then this object asks the
    // site again and the count goes from 2 to 3; a restored copy with today's date would leave it
    // at 2.
    TzvVers fourth(settings(), places());
    EXPECT_EQ(versionsRequests(), 3);
}

TEST_F(Upgrade, AnInstallerSignedByThePublisherIsSavedAndStarted)
{
    publishVersions();
    publishInstaller(signer);
    auto data = config();
    tOnlineServices online(*data, &windows);
    prompts.Answer(pbYes);
    EXPECT_TRUE(online.CheckForUpgrade(false)) << shownTexts().join(u'\n').toStdString();
    ASSERT_EQ(prompts.Shown().size(), 1);
    EXPECT_EQ(prompts.Shown().at(0).caption, QStringLiteral("Update Available"));
    EXPECT_TRUE(prompts.Shown().at(0).text.startsWith(
        QStringLiteral("A new version of Wheel Nova is available for a free update. The new version is build "
                       "number 4.0.0.80.\r\n\r\n")));
    EXPECT_EQ(windows.view.commonName, QStringLiteral("Wheel Nova"));
    EXPECT_EQ(windows.view.fileName, QStringLiteral("setup-wnova"));
    // At least one progress report and the closing must have reached the window; a download that
    // bypassed it could still start the installer.
    EXPECT_GT(windows.view.reports, 0);
    EXPECT_TRUE(windows.view.closed);
    ASSERT_TRUE(WaitForTestFile(marker()));
    // The shell creates the marker before echo fills it, so a marker that has just appeared may
    // still be empty.
    QThread::msleep(100);
    EXPECT_EQ(ReadTestFile(marker()).trimmed(),
              QStringLiteral("/dir=%1").arg(at(QStringLiteral("opt/wnova/"))).toUtf8());
    EXPECT_EQ(data->LastNotice(), DayNumber(QDate::currentDate()));
}

// In each case GetUpgrade has to give false, show one box and leave no file behind. A cancelAfter
// of -1 means no cancelling, and 1 makes the scripted window cancel. Neither short-setup nor
// absent is put on the site by this test, yet the two must end in different messages.
TEST_F(Upgrade, FailedDownloadsAreNeverStarted)
{
    const tTestSigner stranger;
    const struct
    {
        const char* what;
        const char* entry;
        int cancelAfter;
        bool strangerSigns;
        const char* error;
    } cases[] = {
        {"bad signature", "wnova=4.0.0.1,4.0.0.80,x,setup-wnova", -1, true, "Download of file failed."},
        {"cut short", "wnova=4.0.0.1,4.0.0.80,x,short-setup", -1, false, "Download of file failed."},
        {"path in name", "wnova=4.0.0.1,4.0.0.80,x,../setup-wnova", -1, false, "Download of file failed."},
        {"cancelled", "wnova=4.0.0.1,4.0.0.80,x,setup-wnova", 1, false, "Download Cancelled!"},
        {"missing", "wnova=4.0.0.1,4.0.0.80,x,absent", -1, false,
         "Update item was found in the versions file\rbut update file was NOT found on web site."},
    };
    for (const auto& c : cases) {
        publishVersions(QLatin1String(c.entry));
        // The stranger signs the same script with another key, so the content is as good as in the
        // other cases and just the signature check can refuse it.
        publishInstaller(c.strangerSigns ? stranger : signer);
        QFile::remove(at(QStringLiteral("share/zentavo/zvvers.dat")));
        // The view lives on across cases; without the reset, the reports and the closed mark of
        // one case would still stand in the next.
        windows.view = {};
        windows.view.cancelAfter = c.cancelAfter;
        TzvVers vers(settings(), places(), [this] { return windows.MakeDownloadView(); });
        // Boxes add up over the cases, so each case is measured against the count before it.
        const int before = int(prompts.Shown().size());
        EXPECT_FALSE(vers.GetUpgrade(QStringLiteral("wnova"), QStringLiteral("Wheel Nova"))) << c.what;
        ASSERT_EQ(prompts.Shown().size(), before + 1) << c.what;
        const auto& box = prompts.Shown().last();
        EXPECT_EQ(box.caption, QStringLiteral("Update Failed")) << c.what;
        EXPECT_TRUE(box.text.startsWith(QLatin1String(c.error))) << c.what << ": " << box.text.toStdString();
        // "Install Error" belongs to the real failures; the case the user cancels, with
        // cancelAfter 1, must not carry it.
        EXPECT_EQ(box.text.contains(QStringLiteral("Install Error")), c.cancelAfter < 0) << c.what;
        EXPECT_FALSE(QFile::exists(target())) << c.what;
        EXPECT_FALSE(QFile::exists(at(QStringLiteral("setup-wnova")))) << c.what;
    }
    // A wrongly started installer would need a moment to write its marker, and a check made at
    // once could miss it.
    QThread::msleep(200);
    EXPECT_FALSE(QFile::exists(marker()));
    // A name with ".." has to be refused before a request goes out, so it may not show up among
    // the requests.
    EXPECT_TRUE(site.Requests().filter(QStringLiteral("..")).isEmpty());
}

TEST_F(Upgrade, APreviousInstallerThatCannotBeDeletedIsTriedFiveTimesThenReplaced)
{
    // A name of its own, so that an installer started by another test is not taken for the previous one.
    publishVersions(QStringLiteral("wnova=4.0.0.1,4.0.0.80,x,setup-again"));
    publishInstaller(signer, QStringLiteral("setup-again"));
    const QString target = at(QStringLiteral("share/zentavo/setup-again"));
    ASSERT_TRUE(WriteTestFile(target, "old installer"));
    TzvVers vers(settings(), places());
    int attempts = 0;
    // This remover reports failure and deletes nothing, so "old installer" is still in place after
    // the five tries.
    vers.SetFileRemover([&attempts](const QString&) {
        ++attempts;
        return false;
    });
    EXPECT_TRUE(vers.GetUpgrade(QStringLiteral("wnova"), QStringLiteral("Wheel Nova")))
        << shownTexts().join(u'\n').toStdString();
    EXPECT_EQ(attempts, 5);
    EXPECT_TRUE(logged(QStringLiteral("Installer setup-again Failed to delete (tries: 5).")));
    // Once the tries are used up the new content has to go over the old file; the changed
    // beginning proves that it did.
    EXPECT_TRUE(ReadTestFile(target).startsWith("#!/bin/sh"));
    EXPECT_TRUE(WaitForTestFile(marker()));
}

TEST_F(Upgrade, AUserCheckFetchesTheVersionsFileOnceEvenWithTodaysCopy)
{
    publishVersions(QStringLiteral("wnova=4.0.0.1,4.0.0.79,x,setup-wnova"));
    {
        // Made just to leave a copy dated today; its one request is the base of the counts below.
        TzvVers today(settings(), places());
    }
    ASSERT_EQ(versionsRequests(), 1);
    auto data = config();
    tOnlineServices online(*data, &windows);
    // The counts run 1, 1, 2, 3: the automatic check is content with the copy, and each user check
    // adds exactly one request, also when it is the first call on a new object.
    online.CheckForUpgrade(false);
    EXPECT_EQ(versionsRequests(), 1);
    online.CheckForUpgrade(true);
    EXPECT_EQ(versionsRequests(), 2);
    tOnlineServices fresh(*data, &windows);
    fresh.CheckForUpgrade(true);
    EXPECT_EQ(versionsRequests(), 3);
}

TEST_F(Upgrade, RemoteHelpRunsALocalCopyOrFetchesASignedOne)
{
    auto data = config();
    tOnlineServices online(*data, &windows);
    // There is no local copy and nothing on the site yet, so the start fails with a single box.
    EXPECT_FALSE(online.StartRemoteHelp());
    ASSERT_EQ(prompts.Shown().size(), 1);
    EXPECT_EQ(prompts.Shown().at(0).text,
              QStringLiteral("Unable to locate or download teamviewer executable.\r\n"
                             "Try turning off your anti-virus then try this again."));

    publishInstaller(signer, QStringLiteral("teamviewer11"));
    EXPECT_TRUE(online.StartRemoteHelp());
    EXPECT_TRUE(QFile::exists(at(QStringLiteral("share/zentavo/teamviewer11"))));
    EXPECT_TRUE(WaitForTestFile(marker()));

    // Found in the shared qd folder it runs from there without a download.
    ASSERT_TRUE(QFile::remove(at(QStringLiteral("share/zentavo/teamviewer11"))));
    // The marker of the first run would satisfy the wait below, so it has to go before the second
    // run.
    QFile::remove(marker());
    // Comparing this count afterwards shows that the local start asked the site for nothing, not
    // even a signature.
    const int requests = int(site.Requests().size());
    WriteTestScript(at(QStringLiteral("share/zentavo/qd")), QStringLiteral("teamviewer11"),
                    "echo local > '" + marker().toUtf8() + "'\n");
    EXPECT_TRUE(online.StartRemoteHelp());
    EXPECT_TRUE(WaitForTestFile(marker()));
    EXPECT_EQ(site.Requests().size(), requests);
    EXPECT_TRUE(logged(QStringLiteral("RunTeamviewer executing from %1")
                           .arg(at(QStringLiteral("share/zentavo/qd/teamviewer11")))));
}

TEST_F(Upgrade, ASiteWithABasePathServesEverythingBelowIt)
{
    const QByteArray script = "#!/bin/sh\necho \"$@\" > '" + marker().toUtf8() + "'\n";
    ASSERT_TRUE(site.Put(QStringLiteral("maker/exes/zvvers.dat"), versions(kUpgrade)));
    ASSERT_TRUE(site.Put(QStringLiteral("maker/exes/setup-wnova"), script));
    ASSERT_TRUE(site.Put(QStringLiteral("maker/exes/setup-wnova.sig"), signer.Sign(script)));
    tOnlineSettings based = settings();
    // This test puts its files under maker/ alone, so an address that lost this part would miss
    // the versions file, the installer and the signature.
    based.site = site.Base() + QStringLiteral("/maker");
    TzvVers vers(based, places());
    ASSERT_TRUE(vers.Accessed());
    EXPECT_TRUE(vers.GetUpgrade(QStringLiteral("wnova"), QStringLiteral("Wheel Nova")));
    EXPECT_TRUE(WaitForTestFile(marker()));
    EXPECT_TRUE(site.Requests().contains(QStringLiteral("GET /maker/exes/setup-wnova.sig")));
}

} // namespace
