#pragma once

#include "online/uAlerts.h"
#include "online/uDownloadView.h"
#include "online/uZvVers.h"

#include <QString>

#include <memory>

class TBaseData;

// The windows the online checks open; the windowed side implements them
// (tOnlineWindowsGui in online/fmOnlineWindows.h), tests script them.
class tOnlineWindows
{
public:
    struct tAnnounceAnswer
    {
        bool showNow = false;
        bool dontShowAgain = false;
    };

    virtual ~tOnlineWindows() = default;
    // The download progress window (TdlProgressForm).
    virtual std::unique_ptr<tDownloadView> MakeDownloadView() = 0;
    // The announcement (Tmessageform); closing it any other way is Show Later.
    virtual tAnnounceAnswer Announce(const QString& title, tImportance importance) = 0;
    // The viewer (TViewAlertForm) on the alerts folder at name (empty: the newest);
    // returns the newest message's name.
    virtual QString ViewMessages(const QString& folder, const QString& name) = 0;
};

// What the main window asks of the maker's site: the internet checks, the
// upgrade check, the message check, old messages and remote help.
//
// Use: make one after the settings object, with the windows, and keep it for
// the program's life:
//     tOnlineWindowsGui windows(mainWindow);
//     tOnlineServices online(config, &windows);
//     online.StartChecks();            // first idle pass
//     online.CheckForUpgrade(true);    // Help menu: check for upgrade
//     online.CheckForMessages(true);   // Help menu: check for messages
//     online.BrowseMessages();         // Help menu: browse past messages
//     online.StartRemoteHelp();        // Help menu: remote help
// Settings come from section "online" of the settings file (tOnlineSettings).
class tOnlineServices
{
public:
    // windows may be null: nothing is shown then and downloads run without a window.
    // key and title name this program in the versions file and in the texts.
    tOnlineServices(TBaseData& config, tOnlineWindows* windows, const QString& key = QStringLiteral("wnova"),
                    const QString& title = QStringLiteral("Wheel Nova"));
    ~tOnlineServices();

    // The first idle pass: the upgrade check when CheckVersion is on, the
    // message check when CheckNews is on; both silent unless there is news.
    void StartChecks();

    // Loads the versions file when due, chooses a waiting message and the upgrade text.
    bool InternetChecks();
    bool UpgradeAvailable() const { return !upgradeText_.isEmpty(); }
    const QString& UpgradeText() const { return upgradeText_; }
    bool AlertAvailable() const;

    bool CheckForUpgrade(bool byUser);
    bool CheckForMessages(bool byUser);
    void BrowseMessages();
    bool StartRemoteHelp();

    // The client of the versions file, made on the first check.
    TzvVers* Versions() const { return versions_.get(); }
    QString AlertsFolder() const;
    // The products found on this machine.
    quint32 Inventory() const;
    // The upgrade question of a newer build.
    QString UpgradeQuestion() const;
    void MarkHandled(const tAlertEntry& entry);

private:
    tDownloadViewFactory viewFactory() const;
    // Makes the client when missing; forced, it fetches a fresh copy unless making it just did.
    void prepareVersions(bool forced);
    bool chooseAlert();
    QByteArray messageContent(const tAlertEntry& entry);

    TBaseData& config_;
    tOnlineWindows* windows_;
    QString key_;
    QString title_;
    tOnlineSettings settings_;
    std::unique_ptr<TzvVers> versions_;
    QString upgradeText_;
    bool upgradeRunning_ = false;
};
