/*
 * Fetches one installer named by three arguments, checks its signature and starts it. Run tests
 * the arguments, asks the server for the size, opens the progress view and loads the whole file
 * into memory; only data of the announced size goes on to saveVerifyAndStart, which writes the
 * installer and its .sig file, then starts the installer or removes both. Problems before the
 * download are shown to the user, while a cancelled download or a failed check ends quietly with
 * Saved() empty.
 */
#include "uMainRun.h"

#include "online/uZvVers.h"
#include "platform/uAtomicFile.h"
#include "platform/uPrompts.h"
#include "platform/uRun.h"
#include "platform/uSignature.h"
#include "qelutils/qelsystem.h"
#include "qelutils/qelutils.h"

#include <QFile>

namespace {

const QString kCaption = QStringLiteral("Zentavo Web Downloader/Installer");

// A variable set to nothing counts as not set.
QString environment(const char* name, const QString& fallback)
{
    const QByteArray value = qgetenv(name);
    return value.isEmpty() ? fallback : QString::fromLocal8Bit(value);
}

} // namespace

tWebRunSettings tWebRunSettings::FromBuildAndEnvironment()
{
    tWebRunSettings settings;
    settings.site = IncludeSlash(environment("ZVWEBRUN_SITE", QStringLiteral(WNOVA_SITE)));
    settings.caFile = environment("ZVWEBRUN_CA_FILE", {});
    const QString keyFile = environment("ZVWEBRUN_PUBLISHER_KEY", {});
    // The variable names a file whose content replaces the key, while the built-in value is the
    // key itself.
    settings.publisherKey = keyFile.isEmpty() ? QByteArray(WNOVA_PUBLISHER_KEY) : LoadString(keyFile);
    return settings;
}

tMainRun::tMainRun(const tWebRunSettings& settings, const QString& downloadFolder)
    : settings_(settings), web_(settings.site, tWebOptions{settings.caFile}),
      downloadFolder_(IncludeSlash(downloadFolder))
{}

QString tMainRun::UsageText(const QString& reason)
{
    return QStringLiteral("zvWebRun, built ") + QStringLiteral(__DATE__) + QStringLiteral("\r\n") + reason +
           QStringLiteral("\r\n") + QStringLiteral("\r\n") +
           QStringLiteral("syntax:  zvWebrun #1  #2  #3\r\n") +
           QStringLiteral("     #1 = quoted program-name") + QStringLiteral("\r\n") +
           QStringLiteral("     #2 = web-directory\r\n") +
           QStringLiteral("     #3 = installer-filename\r\n\r\n") + QStringLiteral("Example:\r\n") +
           QStringLiteral("  zvWebRun \"Drawsync\" exes dssetup.exe");
}

void tMainRun::usage(const QString& reason) const
{
    Prompts().InfoBox(UsageText(reason), kCaption);
}

int tMainRun::Run(const QStringList& arguments, const tDownloadViewFactory& views)
{
    // Arguments after the third are ignored.
    if (arguments.size() < 3) {
        usage(QStringLiteral("Program requires three parameters."));
        return 0;
    }
    programName_ = Unquoted(arguments.at(0));
    webDirectory_ = Unquoted(arguments.at(1));
    installer_ = Unquoted(arguments.at(2));
    url_ = QStringLiteral("%1/%2/%3").arg(settings_.site, webDirectory_, installer_);
    // The name is later appended to the download folder, so it must not bring folders of its own.
    if (!IsPlainName(installer_)) {
        usage(QStringLiteral("The installer file name must be a plain file name."));
        return 0;
    }
    size_ = web_.FileSize(url_);
    if (size_ == 0) {
        usage(QStringLiteral("Web file: ") + url_ + QStringLiteral(" was not found."));
        return 0;
    }
    // An empty factory and one that returns null end the same way.
    std::unique_ptr<tDownloadView> view = views ? views() : nullptr;
    if (!view) {
        usage(QStringLiteral("Unable to create progress form."));
        return 0;
    }
    view->Open(programName_, url_, size_);
    web_.SetProgressCallback([&view](const QString&, qint64 done, qint64 total, bool& cancel) {
        cancel = view->Progress(done, total);
    });
    const QByteArray data = web_.GetFile(url_);
    // The callback holds a reference to view, so it has to go before the view is destroyed.
    web_.SetProgressCallback({});
    view.reset();
    // With 900 of 1000 bytes received, nothing is written to disk.
    if (data.size() == size_)
        saveVerifyAndStart(data, installer_);
    return 0;
}

bool tMainRun::saveVerifyAndStart(const QByteArray& data, const QString& fileName)
{
    QString folder = downloadFolder_;
    ForceFolder(folder);
    const QString target = folder + fileName;
    const QString signature = target + QStringLiteral(".sig");
    // Saved before the check because the signature is verified against the file on disk.
    Savestring(target, data);
    const QByteArray signatureBytes = web_.GetFile(url_ + QStringLiteral(".sig"));
    // The order counts: an empty answer is not written, and verification needs the .sig file in
    // place.
    if (signatureBytes.isEmpty() || !WriteFileAtomically(signature, signatureBytes).ok() ||
        !VerifyFileSignature(target, settings_.publisherKey, signature)) {
        QFile::remove(target);
        QFile::remove(signature);
        return false;
    }
    // The right to execute is added after the signature has passed.
    QFile::setPermissions(target,
                          QFile::permissions(target) | QFileDevice::ExeOwner | QFileDevice::ReadOwner);
    // Says that the installer passed the check, not that it started.
    saved_ = target;
    StartDetached(target, {});
    return true;
}
