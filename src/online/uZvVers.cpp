/*
 * Keeps a scrambled local copy of the site's versions file, looks up upgrade entries in it, and
 * downloads, checks and starts installers. Load fills sections_ and accessed_, on which
 * UpgradeEntry and UpgradeValue depend, so after a failed load a key looks missing. GetUpgrade
 * goes from the entry to the address, the size, the download, the removal of the previous
 * installer and last SaveVerifyAndStart. Failures travel through lastError_ and cancelled_, which
 * the download steps set and their callers read afterwards. Transfers and pauses block the calling
 * thread.
 */
#include "online/uZvVers.h"

#include "platform/uAtomicFile.h"
#include "platform/uFileLock.h"
#include "platform/uProcesses.h"
#include "platform/uPrompts.h"
#include "platform/uRun.h"
#include "platform/uSignature.h"
#include "qelutils/qelsystem.h"
#include "qelutils/qelutils.h"
#include "storage/uLog.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace {

// removePrevious pauses before and after each attempt, so a file that can't be removed holds the
// caller for about 5 × 200 = 1000 ms, and one removed at once for 200 ms.
constexpr int kDeleteAttempts = 5;
constexpr int kDeletePauseMs = 100;

const QString kDownloadFailed = QStringLiteral("Download of file failed.");
const QString kDownloadCancelled = QStringLiteral("Download Cancelled!");
const QString kUpdateFailed = QStringLiteral("Update Failed");

QByteArray utf8(const QString& text)
{
    return text.toUtf8();
}

// A file that isn't there counts as removed: QFile::remove returns false for it, and the second
// test turns that into success.
bool removeFile(const QString& path)
{
    return QFile::remove(path) || !QFileInfo::exists(path);
}

} // namespace

// GetUpgrade applies this to the folder and installer names from the versions file, as both go
// into the address and the installer name also into a local path. "setup.exe" passes; "a/b" and
// even "a..b" are refused.
bool IsPlainName(const QString& name)
{
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') &&
           !name.contains(QStringLiteral(".."));
}

TzvVers::TzvVers(const tOnlineSettings& settings, const tSharedPlaces& places, tDownloadViewFactory views)
    : settings_(settings), places_(places), views_(std::move(views)),
      web_(settings.site, tWebOptions{settings.caFile}), address_(settings.VersionsAddress()),
      remover_(&removeFile)
{
    sharedFolder_ = places_.SharedFolder();
    ForceFolder(sharedFolder_);
    // Joined without a separator, so the shared folder has to end in one.
    localCopy_ = sharedFolder_ + QStringLiteral("zvvers.dat");
    runParameters_ = QStringLiteral("/dir=") + places_.ProgramFolder();
    Log("Zvvers.InitSharedDir: Shared=<%s>", utf8(sharedFolder_).constData());
    Log("Zvvers.InstallerUpdateRunParms=<%s>", utf8(runParameters_).constData());
    // Comes last because it needs localCopy_, address_ and web_.
    Load(false);
}

QString TzvVers::Host() const
{
    return HttpsAddress(settings_.site);
}

// A body that doesn't unpack counts as a failed transfer, so it can't replace the local copy. The
// bytes are returned still packed, as Load stores them and unpacks them itself.
QByteArray TzvVers::download()
{
    const QByteArray fresh = web_.GetFile(address_);
    if (fresh.isEmpty() || !UnpackVersions(fresh, address_).error.isEmpty())
        return {};
    return fresh;
}

// Starts from the local copy and replaces it when forced or when its date lies before today: a
// copy from 23:50 yesterday is due at 00:10, one from 00:10 today is not. If the download or the
// write fails, the old copy stays in use. lastError_ is cleared only when the load ends with valid
// sections.
void TzvVers::Load(bool forced)
{
    // An alert chosen from the previous sections doesn't carry over to the new ones.
    chosenAlert_ = -1;
    accessed_ = false;
    sections_ = {};
    QByteArray data;
    const QFileInfo local(localCopy_);
    // Without a local copy this stays true, so a download is tried even when not forced.
    refreshDue_ = true;
    downloaded_ = false;
    if (local.exists()) {
        data = DescrambleLocalCopy(LoadString(localCopy_));
        refreshDue_ = local.lastModified().date() < QDate::currentDate();
    }
    if (forced || refreshDue_) {
        const QByteArray fresh = download();
        // The write is part of the condition: fresh data that can't be stored isn't used either.
        if (!fresh.isEmpty() && WriteFileAtomically(localCopy_, ScrambleLocalCopy(fresh)).ok()) {
            // The date test above reads this modification time, so it must be today's for the next
            // load to skip the download.
            QFile file(localCopy_);
            if (file.open(QIODevice::ReadWrite))
                file.setFileTime(QDateTime::currentDateTime(), QFileDevice::FileModificationTime);
            data = fresh;
            refreshDue_ = false;
            downloaded_ = true;
            Log("Zvvers.DownloadVerionsFile.New File Downloaded and saved (%s).",
                utf8(localCopy_).constData());
        } else {
            Log("Zvvers.DownloadVerionsFile.Version file download failed.");
            Log(data.isEmpty() ? "Zvvers.DownloadVerionsFile.No Download file available."
                               : "Zvvers.DownloadVerionsFile.Download file restored");
        }
    }
    const tVersionsBody unpacked = UnpackVersions(data, localCopy_);
    if (!unpacked.error.isEmpty()) {
        setError(unpacked.error);
        Log("Zvvers.LoadFile.Error %s", utf8(lastError_).constData());
        return;
    }
    Log(unpacked.compressed ? "Zvvers.LoadFile: decompress" : "Zvvers.LoadFile: Data not compressed");
    sections_ = tVersionsSections::Parse(unpacked.body);
    Log("Zvvers.LoadFile.InitializeData");
    accessed_ = sections_.Valid();
    if (!accessed_) {
        setError(QStringLiteral("Data is not in correct format"));
        Log("Zvvers.LoadFile.Error %s", utf8(lastError_).constData());
    } else {
        lastError_.clear();
    }
}

int TzvVers::UpgradeEntry(const QString& key) const
{
    return accessed_ ? EntryPosition(sections_.Section(1), key) : -1;
}

QString TzvVers::UpgradeValue(int position, int n) const
{
    return accessed_ ? EntryValue(sections_.Section(1), position, n) : QString();
}

// Success is judged by length: a cancelled or broken transfer gives an empty body, so 0 bytes
// against an announced 5000 is an error. cancelled_ only selects the message.
QByteArray TzvVers::downloadWithProgress(const QString& commonName, const QString& address, qint64 size)
{
    std::unique_ptr<tDownloadView> view = views_ ? views_() : std::make_unique<tSilentDownloadView>();
    view->Open(commonName, DownloadName(address), size);
    web_.SetProgressCallback([&view](const QString&, qint64 done, qint64 total, bool& cancel) {
        cancel = view->Progress(done, total);
    });
    QByteArray data = web_.GetFile(address);
    // The callback refers to the local view, so it must be taken off before this method returns.
    web_.SetProgressCallback({});
    cancelled_ = view->Cancelled();
    view->Close();
    if (data.size() != size) {
        setError(cancelled_ ? kDownloadCancelled : kDownloadFailed);
        return {};
    }
    return data;
}

QByteArray TzvVers::WebGetFile(const QString& commonName, const QString& address)
{
    Log("Zvvers.WebGetFile %s", utf8(address).constData());
    lastError_.clear();
    cancelled_ = false;
    const QString url = HttpsAddress(address);
    const qint64 size = web_.FileSize(url);
    // An empty file gives 0 just as a status other than 200 does, so neither opens the progress
    // view.
    if (size == 0) {
        setError(QStringLiteral("File was not found on site: ") + commonName);
        return {};
    }
    const QByteArray data = downloadWithProgress(commonName, url, size);
    Log("Zvvers.WebGetfile.fww.getfile - file: %s (%s)", utf8(DownloadName(url)).constData(),
        data.isEmpty() ? utf8(lastError_).constData() : "done");
    return data;
}

bool TzvVers::removePrevious(const QString& target, const QString& fileName)
{
    bool removed = false;
    int tries = 0;
    while (!removed && tries < kDeleteAttempts) {
        ++tries;
        QThread::msleep(kDeletePauseMs);
        removed = remover_(target);
        QThread::msleep(kDeletePauseMs);
    }
    Log("Installer %s %s (tries: %d).", utf8(fileName).constData(),
        removed ? "was deleted successfully" : "Failed to delete", tries);
    return removed;
}

// The data is saved first because the signature check works on paths; the start follows only when
// it passes. A refusal removes both files, while a failed start leaves them in place.
bool TzvVers::SaveVerifyAndStart(const QByteArray& data, const QString& address, const QString& folder,
                                 const QString& fileName, const QByteArray& publisherKey,
                                 const QStringList& arguments)
{
    const QString target = folder + fileName;
    const QString signature = target + QStringLiteral(".sig");
    Savestring(target, data);
    const QByteArray signatureBytes = web_.GetFile(HttpsAddress(address) + QStringLiteral(".sig"));
    if (signatureBytes.isEmpty() || !WriteFileAtomically(signature, signatureBytes).ok() ||
        !VerifyFileSignature(target, publisherKey, signature)) {
        Log("Zvvers.GetUpgrade.Run.Signature refused: %s", utf8(target).constData());
        QFile::remove(target);
        QFile::remove(signature);
        setError(kDownloadFailed);
        return false;
    }
    // Where the system has an execute bit, a newly saved file may lack it and would not start.
    QFile::setPermissions(target,
                          QFile::permissions(target) | QFileDevice::ExeOwner | QFileDevice::ReadOwner);
    Log("Zvvers.GetUpgrade.Run.ShellExecute");
    if (!StartDetached(target, arguments)) {
        setError(kDownloadFailed);
        return false;
    }
    return true;
}

// The box shows the message with the support request added; lastError_ and the log keep the short
// one.
void TzvVers::reportUpgradeError(const QString& fileName, bool cancelled)
{
    QString text = lastError_;
    if (!cancelled)
        text +=
            QStringLiteral("\r\n\r\nPlease report this problem to %1 with the subject \"%2 Install Error\".")
                .arg(settings_.supportEmail, fileName);
    Prompts().ErrorBox(text, kUpdateFailed);
    Log("Zvvers.GetUpgrade.error %s", utf8(lastError_).constData());
}

// Every false result has already been shown through reportUpgradeError, so the caller needn't show
// it again.
bool TzvVers::GetUpgrade(const QString& key, const QString& title)
{
    Log("Zvvers.GetUpgrade");
    lastError_.clear();
    cancelled_ = false;
    const int position = UpgradeEntry(key);
    if (position < 0) {
        setError(QStringLiteral("Versions file does not show an update for key, ") + key);
        reportUpgradeError(key, false);
        return false;
    }
    // Section 1 supplies the folder on the site and value 4 of the entry the installer name; the
    // address is host/folder/installer.
    const QString folder = SectionFolder(sections_.Section(1));
    const QString installer = UpgradeValue(position, 4);
    if (!IsPlainName(folder) || !IsPlainName(installer)) {
        setError(kDownloadFailed);
        reportUpgradeError(installer, false);
        return false;
    }
    const QString address = HttpsAddress(Host() + u'/' + folder + u'/' + installer);
    const QString fileName = DownloadName(address);
    const qint64 size = web_.FileSize(address);
    Log("Zvvers.GetUpgrade.Filesize %s", utf8(address).constData());
    Log("Zvvers.GetUpgrade.Filesize %lld", size);
    if (size == 0) {
        setError(
            QStringLiteral("Update item was found in the versions file\rbut update file was NOT found on "
                           "web site.\rThis is almost certainly due to an anti-virus\rprogram."));
        reportUpgradeError(fileName, false);
        return false;
    }
    const QByteArray data = downloadWithProgress(title, address, size);
    if (data.isEmpty()) {
        // cancelled_ comes from the download just made; after a cancel the box doesn't ask the
        // user to write to support.
        reportUpgradeError(fileName, cancelled_);
        return false;
    }
    Log("Zvvers.GetUpgrade.RunUpgrade");
    QString target = places_.ZentavoFolder();
    ForceFolder(target);
    Log("Zvvers.GetUpgrade.Run.EnsureDirExists=%s", utf8(target).constData());
    const QString path = target + fileName;
    QString oldVersion;
    if (QFileInfo::exists(path)) {
        // The process test gets only the file name, so it can't tell a program of the same name in
        // another folder from this one.
        if (IsProcessRunning(fileName) || IsFileLocked(path)) {
            setError(
                QStringLiteral("The previous version of %1 is apparently still running, so the executable "
                               "cannot be deleted and replaced by the new download.\n\nPlease close that "
                               "program if you can find it, then start this installer again. You may need "
                               "to use task manager to find and kill the process which should appear as %2.")
                    .arg(path, fileName));
            // Nothing was cancelled here; true only leaves out the support request, as the text
            // already tells the user what to do.
            reportUpgradeError(fileName, true);
            return false;
        }
        // Read before the removal, because the new installer takes the same path.
        oldVersion = FileVersionText(path);
        removePrevious(path, fileName);
    }
    Log("Zvvers.GetUpgrade.run.Save");
    if (!SaveVerifyAndStart(data, address, target, fileName, settings_.publisher, {runParameters_})) {
        reportUpgradeError(fileName, false);
        return false;
    }
    // A matching version is only logged: the installer has already been started and the result
    // stays true.
    if (!oldVersion.isEmpty() && FileVersionText(path) == oldVersion)
        Log("After saving download, Version number did not change");
    return true;
}
