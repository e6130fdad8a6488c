#pragma once

#include "online/uDownloadView.h"
#include "online/uWebAccess.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// Where zvWebRun fetches from and whom it trusts: set when the program is
// built (WNOVA_SITE, WNOVA_PUBLISHER_KEY) and changed, for a run, by the
// environment variables ZVWEBRUN_SITE, ZVWEBRUN_CA_FILE and
// ZVWEBRUN_PUBLISHER_KEY (a PEM file).
struct tWebRunSettings
{
    QString site; // an https address ending in "/"
    QString caFile;
    QByteArray publisherKey;

    static tWebRunSettings FromBuildAndEnvironment();
};

// The downloader/installer: fetches one installer named on the command
// line with a progress window, saves it in the shared zentavo folder and,
// once its signature checks out, starts it.
class tMainRun
{
public:
    tMainRun(const tWebRunSettings& settings, const QString& downloadFolder);

    // The arguments after the program; views makes the progress window.
    // Always 0, as the program's exit code.
    int Run(const QStringList& arguments, const tDownloadViewFactory& views);

    static QString UsageText(const QString& reason);

    const QString& ProgramName() const { return programName_; }
    const QString& Url() const { return url_; }
    qint64 Size() const { return size_; }
    const QString& DownloadFolder() const { return downloadFolder_; }
    // The saved installer after a good run, else empty.
    const QString& Saved() const { return saved_; }

private:
    void usage(const QString& reason) const;
    bool saveVerifyAndStart(const QByteArray& data, const QString& fileName);

    tWebRunSettings settings_;
    thttpAccess web_;
    QString downloadFolder_;
    QString programName_;
    QString webDirectory_;
    QString installer_;
    QString url_;
    qint64 size_ = 0;
    QString saved_;
};
