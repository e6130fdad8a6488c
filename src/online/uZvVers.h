#pragma once

#include "history/uSharedPlaces.h"
#include "online/uDownloadView.h"
#include "online/uOnlineSettings.h"
#include "online/uVersionsFile.h"
#include "online/uWebAccess.h"

#include <QString>

#include <functional>
#include <memory>

// The versions client: the versions file of the maker's site (downloaded at
// most once a day, kept scrambled in the shared folder), the upgrade entries,
// downloads with a progress window and starting what was downloaded once its
// signature checks out.
class TzvVers
{
public:
    // Removes a file; false when it is still there.
    using tFileRemover = std::function<bool(const QString& path)>;

    // Works out the shared folder and loads (not forced).
    TzvVers(const tOnlineSettings& settings, const tSharedPlaces& places, tDownloadViewFactory views = {});

    void Load(bool forced);
    bool Accessed() const { return accessed_; }
    bool RefreshDue() const { return refreshDue_; }
    // The last load fetched a fresh copy from the site.
    bool Downloaded() const { return downloaded_; }
    const QString& LastError() const { return lastError_; }
    const tVersionsSections& Sections() const { return sections_; }
    const QString& LocalCopy() const { return localCopy_; }
    const QString& SharedFolder() const { return sharedFolder_; }
    const QString& VersionsAddress() const { return address_; }
    // Where the versions file lies: the site's scheme, host and base path;
    // installers and message files are found below it.
    QString Host() const;

    // Position of the program's entry in the upgrades section, −1 when missing.
    int UpgradeEntry(const QString& key) const;
    QString UpgradeValue(int position, int n) const;

    // Downloads the program's installer into the shared documents' zentavo
    // folder, checks its signature and starts it; errors end in "Update Failed".
    bool GetUpgrade(const QString& key, const QString& title);
    // A file of the site with the progress window; empty on failure (LastError tells).
    QByteArray WebGetFile(const QString& commonName, const QString& address);

    // Saves data as folder + fileName, checks its signature (fetched from
    // address + ".sig") against publisherKey and starts it with arguments.
    // False (LastError "Download of file failed.") when the check fails.
    bool SaveVerifyAndStart(const QByteArray& data, const QString& address, const QString& folder,
                            const QString& fileName, const QByteArray& publisherKey,
                            const QStringList& arguments);

    // "/dir=" and the program folder.
    const QString& InstallerRunParameters() const { return runParameters_; }
    // The alert chosen by the last eligibility test; −1 for none.
    int ChosenAlert() const { return chosenAlert_; }
    void SetChosenAlert(int index) { chosenAlert_ = index; }

    thttpAccess& Web() { return web_; }
    const tOnlineSettings& Settings() const { return settings_; }
    const tSharedPlaces& Places() const { return places_; }
    // For tests: how the previous installer is removed.
    void SetFileRemover(tFileRemover remover) { remover_ = std::move(remover); }

private:
    QByteArray download();
    QByteArray downloadWithProgress(const QString& commonName, const QString& address, qint64 size);
    void setError(const QString& text) { lastError_ = text; }
    bool removePrevious(const QString& target, const QString& fileName);
    void reportUpgradeError(const QString& fileName, bool cancelled);

    tOnlineSettings settings_;
    tSharedPlaces places_;
    tDownloadViewFactory views_;
    thttpAccess web_;
    QString address_;
    QString sharedFolder_;
    QString localCopy_;
    QString runParameters_;
    tVersionsSections sections_;
    bool accessed_ = false;
    bool refreshDue_ = false;
    bool downloaded_ = false;
    bool cancelled_ = false;
    QString lastError_;
    int chosenAlert_ = -1;
    tFileRemover remover_;
};

// Whether a plain name: no "/", "\\" or "..", not empty.
bool IsPlainName(const QString& name);
