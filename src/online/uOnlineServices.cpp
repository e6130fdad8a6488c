/*
 * Runs the checks for a newer build and for new messages, and starts the remote help program. Both
 * checks go through InternetChecks, which makes the versions data current, picks the alert and
 * works out the upgrade offer; they then act on what it left in versions_ and upgradeText_. The
 * byUser flag forces a fresh load first and reports failures and empty results that a check at
 * startup keeps to the log. Without windows the checks still run, but no message can be announced
 * or viewed.
 */
#include "online/uOnlineServices.h"

#include "history/uZvcommon.h"
#include "online/uAlertFolder.h"
#include "platform/uPrompts.h"
#include "platform/uRun.h"
#include "qelutils/qelsystem.h"
#include "qelutils/qelutils.h"
#include "storage/uBaseData.h"
#include "storage/uLog.h"

#include <QFileInfo>

namespace {

const QString kMessageCaption = QStringLiteral("Check for Message from Zentavo");
const QString kMessageLog = QStringLiteral("messagelog");
const QString kRemoteHelp = QStringLiteral("teamviewer11");

QByteArray utf8(const QString& text)
{
    return text.toUtf8();
}

} // namespace

// The key is lowered once here for the later lookups. The settings are read once as well, so this
// object does not see later changes to them in config. windows may be null and is not owned.
tOnlineServices::tOnlineServices(TBaseData& config, tOnlineWindows* windows, const QString& key,
                                 const QString& title)
    : config_(config), windows_(windows), key_(key.toLower()), title_(title),
      settings_(tOnlineSettings::Read(config))
{}

tOnlineServices::~tOnlineServices() = default;

tDownloadViewFactory tOnlineServices::viewFactory() const
{
    // Without windows the factory is an empty function, so its user must test it before calling.
    if (!windows_)
        return {};
    // Captures the windows pointer and not this object, so the windows must outlive the factory.
    tOnlineWindows* windows = windows_;
    return [windows] { return windows->MakeDownloadView(); };
}

// After this call versions_ exists, which the other methods rely on. A forced call loads anew,
// except that a newly made object which has already downloaded is not loaded a second time. An
// unforced call loads again only when a refresh is due.
void tOnlineServices::prepareVersions(bool forced)
{
    if (!versions_) {
        Log("InternetChecks-zvVers.create");
        versions_ = std::make_unique<TzvVers>(settings_, config_.Places(), viewFactory());
        Log("zvVers.done [%s]", versions_->Accessed() ? "Accessed" : "No Access");
        if (forced && !versions_->Downloaded())
            versions_->Load(true);
    } else if (forced) {
        versions_->Load(true);
    } else if (versions_->RefreshDue()) {
        versions_->Load(false);
    }
}

// Each check has its own setting. The second one finds versions_ already made by the first and
// loads again only if a refresh is due.
void tOnlineServices::StartChecks()
{
    if (config_.CheckVersion())
        CheckForUpgrade(false);
    if (config_.CheckNews())
        CheckForMessages(false);
}

bool tOnlineServices::InternetChecks()
{
    Log("InternetChecks");
    prepareVersions(false);
    const bool accessed = versions_->Accessed();
    // Cleared before the access test, so an offer from an earlier check does not survive a failed
    // one.
    upgradeText_.clear();
    if (accessed) {
        // chooseAlert does its real work inside this log call: it stores the chosen index in
        // versions_. Removing the line would leave CheckForMessages with an old choice.
        Log("zvvers.alert.available: %s", chooseAlert() ? "Yes" : "No");
        const int position = versions_->UpgradeEntry(key_);
        if (position >= 0) {
            const int current = BuildNumber(config_.Places().build);
            const QString low = versions_->UpgradeValue(position, 1);
            const QString high = versions_->UpgradeValue(position, 2);
            // The range includes low but not high. If the two come out as 100 and 120, builds 100
            // to 119 get the offer, while 120 is already current and anything below 100 is left
            // out.
            if (current >= BuildNumber(low) && current < BuildNumber(high))
                upgradeText_ = high;
        }
        Log("zvvers.upgrade: %s", UpgradeAvailable() ? "Available" : "No");
    }
    Log("InternetChecks.done: %s", accessed ? "True" : "False");
    return accessed;
}

quint32 tOnlineServices::Inventory() const
{
    const QString zentavo = config_.Places().ZentavoFolder();
    // The order of the folders does not matter, as one hit in any of them sets the product's bit.
    return FindInventory({config_.Places().ProgramFolder(), ProgramFilesFolder() + QStringLiteral("bin/"),
                          ProgramFilesFolder() + QStringLiteral("zentavo/"), zentavo});
}

bool tOnlineServices::chooseAlert()
{
    // Section 3 holds the alert list; CheckForMessages and messageContent read the same section.
    const QList<tAlertEntry> entries = AlertEntries(versions_->Sections().Section(3));
    tZvcommon& shared = config_.Shared();
    const int chosen = ChooseAlert(entries, Inventory(), QDate::currentDate(),
                                   [&shared](const QString& name) -> std::optional<QString> {
                                       const QString value = shared.ReadString(kMessageLog, name);
                                       // An empty value is treated like a missing key, so such an
                                       // entry still counts as not handled.
                                       if (value.isEmpty())
                                           return std::nullopt;
                                       return value;
                                   });
    // Stored even when it is -1, which clears an earlier choice.
    versions_->SetChosenAlert(chosen);
    return chosen >= 0;
}

bool tOnlineServices::AlertAvailable() const
{
    return versions_ && versions_->ChosenAlert() >= 0;
}

// arg() applies only to the piece that holds "%1", so percent signs in the title or the page
// address stay as they are.
QString tOnlineServices::UpgradeQuestion() const
{
    return QStringLiteral("A new version of ") + title_ + QStringLiteral(" is available ") +
           QStringLiteral("for a free update. The new version is build number %1.\r\n\r\n")
               .arg(upgradeText_) +
           QStringLiteral("NOTE: If you have had problems with past updates, please turn off ") +
           QStringLiteral("your anti-virus program, then continue with the update or say NO to ") +
           QStringLiteral("this update; close this program; and re-install from our web ") +
           QStringLiteral("site: ") + settings_.downloadPage + QStringLiteral("\r\n\r\n") +
           QStringLiteral("Install the new version now?");
}

// Returns true only when GetUpgrade succeeded; a refusal, a failure and being up to date all give
// false.
bool tOnlineServices::CheckForUpgrade(bool byUser)
{
    // A second call while one is still under way returns at once, so the question cannot be put
    // twice. Each path below must therefore reach the reset at the end.
    if (upgradeRunning_)
        return false;
    upgradeRunning_ = true;
    Log("UpgradeCheck.start");
    if (byUser)
        prepareVersions(true);
    const bool accessed = InternetChecks();
    bool result = false;
    if (!accessed) {
        if (byUser)
            Prompts().InfoBox(
                QStringLiteral("Unable to access the Internet or the Zentavo web site. Please try "
                               "again later. If this problem persists please contact Zentavo by "
                               "phone or email."),
                title_);
        Log("UpgradeCheck.error exit: %s", utf8(versions_->LastError()).constData());
    } else if (UpgradeAvailable()) {
        // Noted before the question, so the day is recorded whatever the answer.
        config_.SetLastNotice(DayNumber(QDate::currentDate()));
        if (Prompts().AskYesNo(UpgradeQuestion(), QStringLiteral("Update Available"))) {
            Log("UpgradeCheck.GetNewVersion");
            result = versions_->GetUpgrade(key_, title_);
            if (result)
                config_.WriteIntDef(config_.MainSection(), QStringLiteral("LastUpgrade"), 0,
                                    DayNumber(QDate::currentDate()));
            Log("UpgradeCheck.GetNewVersion.done");
        }
        Log("Upgradecheck.done");
    } else if (byUser) {
        if (Prompts().AskYesNo(
                QStringLiteral("You are up to date at version %1.\r\rIf you need to re-install, click YES")
                    .arg(config_.Places().build),
                QStringLiteral("Re-Install Available")))
            result = versions_->GetUpgrade(key_, title_);
    }
    upgradeRunning_ = false;
    return result;
}

QString tOnlineServices::AlertsFolder() const
{
    return config_.Places().SharedFolder() + QStringLiteral("alerts/");
}

// Stores today's day number with a "1" in the second field, which IsHandled accepts whatever the
// entry's start date. The title is kept as listed, not as shown.
void tOnlineServices::MarkHandled(const tAlertEntry& entry)
{
    config_.Shared().WriteString(kMessageLog, entry.name, {},
                                 HandledValue(DayNumber(QDate::currentDate()), entry.title));
}

// The folder name comes from the section and the file name from the entry, so "news" and "m12"
// lead to news/m12.dat under the host. A name that is not plain, or data that does not unpack,
// gives an empty result.
QByteArray tOnlineServices::messageContent(const tAlertEntry& entry)
{
    const QString folder = SectionFolder(versions_->Sections().Section(3));
    if (!IsPlainName(folder) || !IsPlainName(entry.name))
        return {};
    const QString address = versions_->Host() + u'/' + folder + u'/' + entry.name + QStringLiteral(".dat");
    return UnpackMessageFile(versions_->WebGetFile(entry.ShownTitle(), address));
}

// Returns whether the user chose to see the message now, not whether its download succeeded.
bool tOnlineServices::CheckForMessages(bool byUser)
{
    Log("AlertMessage Check");
    if (byUser)
        prepareVersions(true);
    if (!InternetChecks()) {
        if (byUser)
            Prompts().InfoBox(
                QStringLiteral("Unable to access the Internet or the Zentavo web site. If you are "
                               "sure you are connected to the Internet please try again later. If "
                               "this problem persists please advise Zentavo of this problem via "
                               "email."),
                kMessageCaption);
        return false;
    }
    if (!AlertAvailable()) {
        if (byUser)
            Prompts().InfoBox(QStringLiteral("The Zentavo web site was checked and there are no new messages "
                                             "from Zentavo."),
                              kMessageCaption);
        return false;
    }
    const QList<tAlertEntry> entries = AlertEntries(versions_->Sections().Section(3));
    // The index fits because the list is parsed again from the section it was chosen from, with no
    // load in between.
    const tAlertEntry entry = entries.at(versions_->ChosenAlert());
    // Without windows the default answer stands in; it must leave showNow false, since the branch
    // below uses windows_ untested.
    const tOnlineWindows::tAnnounceAnswer answer =
        windows_ ? windows_->Announce(entry.ShownTitle(), entry.Importance())
                 : tOnlineWindows::tAnnounceAnswer{};
    if (answer.showNow) {
        tAlertFolder folder(AlertsFolder());
        const QByteArray content = messageContent(entry);
        // Saved before the viewer opens, because the viewer reads the folder when it is made.
        // Without a saved file the empty name makes it open at the newest message kept.
        const bool saved = !content.isEmpty() && folder.Save(entry.name, content);
        windows_->ViewMessages(AlertsFolder(), saved ? entry.name : QString());
    }
    // Either answer settles the entry; with neither, it stays unhandled and can be offered at the
    // next check.
    if (answer.showNow || answer.dontShowAgain)
        MarkHandled(entry);
    return answer.showNow;
}

void tOnlineServices::BrowseMessages()
{
    if (windows_)
        windows_->ViewMessages(AlertsFolder(), {});
}

// Looks for an installed copy first and downloads one only when none is found. A copy that is
// found but does not start ends in the message below, with no download attempt.
bool tOnlineServices::StartRemoteHelp()
{
    const tConfigPlaces& places = config_.Places();
    const QString zentavo = places.ZentavoFolder();
    const QStringList folders = {zentavo, zentavo + QStringLiteral("qd/"),
                                 zentavo + QStringLiteral("qd/anova/"),
                                 ProgramFilesFolder() + QStringLiteral("zentavo/anova/")};
    QString found;
    for (const QString& folder : folders)
        if (found.isEmpty() && QFileInfo(folder + kRemoteHelp).isFile())
            found = folder + kRemoteHelp;
    bool started = false;
    if (!found.isEmpty()) {
        Log("RunTeamviewer executing from %s", utf8(found).constData());
        started = StartDetached(found, {});
    } else {
        // Nothing may have run a check yet, so this makes sure versions_ exists before it is used.
        prepareVersions(false);
        const QString address = settings_.site + QStringLiteral("/exes/") + kRemoteHelp;
        const QByteArray data = versions_->WebGetFile(QStringLiteral("TeamViewer"), address);
        QString folder = zentavo;
        // The target folder may be missing at this point, as the search found no program in it.
        ForceFolder(folder);
        if (!data.isEmpty() &&
            versions_->SaveVerifyAndStart(data, address, folder, kRemoteHelp, settings_.remoteHelp, {})) {
            Log("RunTeamviewer executing from %s", utf8(folder + kRemoteHelp).constData());
            started = true;
        }
    }
    if (!started) {
        Log("RunTeamviewer failed to find or download executable");
        Prompts().InfoBox(
            QStringLiteral("Unable to locate or download teamviewer executable.\r\nTry turning off "
                           "your anti-virus then try this again."),
            title_);
    }
    return started;
}
