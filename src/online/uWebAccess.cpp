/*
 * Transfers files over HTTPS and FTP with libcurl, one handle for each access object. An operation
 * takes the handle from Session, which clears the previous options, sets its own, and blocks in
 * curl_easy_perform until the transfer ends. Bodies pass through a receiver or sender in blocks,
 * and the progress callback can cancel after each one. The base class answers with failure values,
 * which the derived classes replace where they implement the operation.
 */
#include "online/uWebAccess.h"

#include "platform/uThisProcess.h"

#include <QFileInfo>
#include <QUrl>

#include <curl/curl.h>

#include <algorithm>
#include <cstring>

namespace {

CURL* asCurl(void* handle)
{
    return static_cast<CURL*>(handle);
}

void startCurlOnce()
{
    // A local static is initialised once even when several threads arrive together, so curl's
    // global setup is not repeated.
    static const bool started = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    Q_UNUSED(started);
}

// Collects a body in blocks of at most kWebBlockSize bytes, reporting each.
struct tReceiver
{
    std::function<bool(qint64 done)> report; // true cancels
    std::function<qint64()> expected;        // −1 unknown; asked on the first block
    bool needLength = false;
    QByteArray body;
    qint64 total = -1;
    bool started = false;
    bool cancelled = false;
    bool refused = false;

    // Returning false makes write() report 0 bytes, and libcurl then ends the transfer with an
    // error. The flags record whether the cause was a cancel or a length that did not fit.
    bool take(const char* data, std::size_t size)
    {
        if (!started) {
            started = true;
            // The headers have arrived by the first block, so the length can be known now but not
            // before the transfer starts.
            total = expected ? expected() : -1;
            if (needLength && total < 0) {
                refused = true;
                return false;
            }
            if (total > 0)
                body.reserve(qsizetype(total));
        }
        std::size_t offset = 0;
        while (offset < size) {
            const std::size_t block = std::min<std::size_t>(size - offset, kWebBlockSize);
            // Checked before appending, so the body never grows past the announced length: with 90
            // of 100 bytes held, a block of 20 is refused. An unknown length sets no limit here.
            if (total >= 0 && body.size() + qint64(block) > total) {
                refused = true;
                return false;
            }
            body.append(data + offset, qsizetype(block));
            offset += block;
            if (report && report(body.size())) {
                cancelled = true;
                return false;
            }
        }
        return true;
    }

    // Static because libcurl calls a plain function; self is the pointer given as
    // CURLOPT_WRITEDATA. Any count other than the one received counts as a failure.
    static std::size_t write(char* data, std::size_t size, std::size_t count, void* self)
    {
        const std::size_t bytes = size * count;
        return static_cast<tReceiver*>(self)->take(data, bytes) ? bytes : 0;
    }
};

// Feeds an upload in blocks of kWebBlockSize bytes, reporting each.
struct tSender
{
    const QByteArray* data = nullptr;
    std::function<bool(qint64 done)> report;
    qint64 sent = 0;
    bool cancelled = false;

    static std::size_t read(char* buffer, std::size_t size, std::size_t count, void* self)
    {
        auto* sender = static_cast<tSender*>(self);
        const qint64 left = sender->data->size() - sender->sent;
        // Takes the smallest of curl's buffer, the bytes left and the block size. At the end of
        // the data this is 0, which tells libcurl that the upload is complete.
        const std::size_t block = std::min<std::size_t>({size * count, std::size_t(left), kWebBlockSize});
        if (block == 0)
            return 0;
        std::memcpy(buffer, sender->data->constData() + sender->sent, block);
        sender->sent += qint64(block);
        if (sender->report && sender->report(sender->sent)) {
            sender->cancelled = true;
            return CURL_READFUNC_ABORT;
        }
        return block;
    }
};

// Without a write function libcurl prints the body to standard output; claiming all bytes lets the
// transfer go on.
std::size_t discard(char*, std::size_t size, std::size_t count, void*)
{
    return size * count;
}

// Owns a curl list. libcurl keeps only the pointer, so the object has to live until
// curl_easy_perform returns; the added strings themselves are copied.
class tHeaderList
{
public:
    void Add(const char* line) { list_ = curl_slist_append(list_, line); }
    curl_slist* Get() const { return list_; }
    ~tHeaderList() { curl_slist_free_all(list_); }

private:
    curl_slist* list_ = nullptr;
};

// Gives −1 when the server did not tell the length.
qint64 contentLength(CURL* curl)
{
    curl_off_t length = -1;
    if (curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) != CURLE_OK)
        return -1;
    return qint64(length);
}

} // namespace

// *** tAbstractWebAccess

tAbstractWebAccess::tAbstractWebAccess(const QString& server, const QString& password, const QString& user,
                                       const tWebOptions& options)
    : server_(server), password_(password), user_(user), agent_(QFileInfo(ProgramFile()).fileName()),
      options_(options), ftpMode_(!user.isEmpty())
{}

tAbstractWebAccess::~tAbstractWebAccess()
{
    if (session_)
        curl_easy_cleanup(asCurl(session_));
}

// Call it once at the start of an operation, before any other option is set: the reset below wipes
// them all. Returns null when no handle can be made.
void* tAbstractWebAccess::Session()
{
    if (!session_) {
        startCurlOnce();
        session_ = curl_easy_init();
        if (!session_)
            return nullptr;
    }
    CURL* curl = asCurl(session_);
    // Keeps live connections for reuse but drops the options, so that a HEAD request's NOBODY, for
    // example, does not carry over into the next download.
    curl_easy_reset(curl);
    // libcurl copies string options, so the temporary may go right after the call.
    curl_easy_setopt(curl, CURLOPT_USERAGENT, agent_.toUtf8().constData());
    // Keeps libcurl from using signals for timeouts, which is needed in a program with threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(options_.connectTimeoutSeconds));
    // With the next option this ends a transfer that stays below 1 byte per second for
    // stallSeconds. There is no limit on the total time, so a slow but steady download may finish.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, long(options_.stallSeconds));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 demands that the certificate matches the host name.
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_BUFFERSIZE, long(kWebBlockSize));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &discard);
    if (!options_.caFile.isEmpty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, options_.caFile.toLocal8Bit().constData());
    return curl;
}

// Returns true when the callback asks to cancel; without a callback the transfer runs on.
bool tAbstractWebAccess::ReportProgress(const QString& name, qint64 done, qint64 total)
{
    bool cancel = false;
    if (progress_)
        progress_(name, done, total, cancel);
    return cancel;
}

bool tAbstractWebAccess::DeleteFile(const QString&)
{
    return false;
}

qint64 tAbstractWebAccess::FileSize(const QString&)
{
    return -1;
}

QString tAbstractWebAccess::CurrentDirectory()
{
    return {};
}

QByteArray tAbstractWebAccess::GetFile(const QString&)
{
    return {};
}

bool tAbstractWebAccess::PutFile(const QByteArray&, const QString&)
{
    return false;
}

bool tAbstractWebAccess::SetCurrentDirectory(const QString&)
{
    return false;
}

QDateTime tAbstractWebAccess::LastModified(const QString&)
{
    return {};
}

bool tAbstractWebAccess::Exists(const QString&)
{
    return false;
}

// *** Addresses and pages

QString HttpsAddress(const QString& url)
{
    return url.startsWith(QStringLiteral("https://")) ? url : QStringLiteral("https://") + url;
}

QString DownloadName(const QString& url)
{
    // The query is cut off first, as it may contain "/" itself: "a/setup.exe?x=b/c" gives
    // "setup.exe".
    QString path = url.section(u'?', 0, 0);
    return path.section(u'/', -1);
}

// libcurl reports success for a 404 answer unless told otherwise, so GetFile recognises such a
// page by its text. Both marks must be present.
bool IsNotFoundPage(const QByteArray& body)
{
    const QByteArray lower = body.toLower();
    return lower.contains("<!doctype html") && lower.contains("not found");
}

// *** thttpAccess

thttpAccess::thttpAccess(const QString& server, const tWebOptions& options)
    : tAbstractWebAccess(server, {}, {}, options)
{}

// Asks for the headers only. On failure the result keeps its initial values, and the callers test
// for status 200. Redirects are not followed, so they don't count as 200.
thttpAccess::tHead thttpAccess::head(const QString& address)
{
    tHead result;
    CURL* curl = asCurl(Session());
    if (!curl)
        return result;
    tHeaderList headers;
    // Asks caches on the way to check with the server, so that size and date are current.
    headers.Add("Cache-Control: no-cache");
    headers.Add("Pragma: no-cache");
    curl_easy_setopt(curl, CURLOPT_URL, address.toUtf8().constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https,http");
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    // The modification time is only collected when asked for beforehand.
    curl_easy_setopt(curl, CURLOPT_FILETIME, 1L);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.Get());
    if (curl_easy_perform(curl) != CURLE_OK)
        return result;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
    result.length = contentLength(curl);
    curl_off_t modified = -1;
    if (curl_easy_getinfo(curl, CURLINFO_FILETIME_T, &modified) == CURLE_OK)
        result.modified = qint64(modified);
    return result;
}

// Failure and an unknown length both give 0 here, while the base class and tftpAccess use −1.
qint64 thttpAccess::FileSize(const QString& url)
{
    const tHead answer = head(HttpsAddress(url));
    return answer.status == 200 && answer.length > 0 ? answer.length : 0;
}

bool thttpAccess::Exists(const QString& url)
{
    return head(HttpsAddress(url)).status == 200;
}

QDateTime thttpAccess::LastModified(const QString& url)
{
    const QString address = url.startsWith(QStringLiteral("http://")) ? url : HttpsAddress(url);
    const tHead answer = head(address);
    if (answer.status != 200 || answer.modified < 0)
        return {};
    return QDateTime::fromSecsSinceEpoch(answer.modified, Qt::UTC);
}

QByteArray thttpAccess::GetFile(const QString& url)
{
    CURL* curl = asCurl(Session());
    if (!curl)
        return {};
    const QString address = HttpsAddress(url);
    const QString name = DownloadName(address);
    tReceiver receiver;
    // A length is demanded so that a body cut short can be told from a complete one.
    receiver.needLength = true;
    receiver.expected = [curl] { return contentLength(curl); };
    receiver.report = [&](qint64 done) { return ReportProgress(name, done, receiver.total); };
    curl_easy_setopt(curl, CURLOPT_URL, address.toUtf8().constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &tReceiver::write);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &receiver);
    const CURLcode code = curl_easy_perform(curl);
    // An empty result stands for every failure. When no byte arrives, total is still −1 and the
    // size test fails as well.
    if (code != CURLE_OK || receiver.cancelled || receiver.refused ||
        receiver.body.size() != receiver.total || IsNotFoundPage(receiver.body))
        return {};
    return receiver.body;
}

// *** tftpAccess

tftpAccess::tftpAccess(const QString& server, const QString& password, const QString& user, int port,
                       const tWebOptions& options)
    : tAbstractWebAccess(server, password, user, options), port_(port)
{}

// In directory "/pub", "a.txt" becomes "/pub/a.txt"; a name starting with "/" is used as it is.
QString tftpAccess::absolutePath(const QString& name) const
{
    if (name.startsWith(u'/'))
        return name;
    return (directory_.endsWith(u'/') ? directory_ : directory_ + u'/') + name;
}

QString tftpAccess::urlFor(const QString& name) const
{
    // Slashes stay as separators. Other special characters are encoded: a raw "#" or "?" would end
    // the path early.
    const QByteArray path = QUrl::toPercentEncoding(absolutePath(name), "/");
    return QStringLiteral("ftp://%1:%2").arg(Server()).arg(port_) + QString::fromLatin1(path);
}

// Has to follow Session, whose reset would clear these options again.
void tftpAccess::prepare(void* handle, const QString& name)
{
    CURL* curl = asCurl(handle);
    curl_easy_setopt(curl, CURLOPT_URL, urlFor(name).toUtf8().constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(curl, CURLOPT_USERNAME, User().toUtf8().constData());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, Password().toUtf8().constData());
    curl_easy_setopt(curl, CURLOPT_FTP_USE_EPSV, 0L); // plain PASV
    // Text mode lets the line ends be converted, which would damage binary files.
    curl_easy_setopt(curl, CURLOPT_TRANSFERTEXT, BinaryTransfer() ? 0L : 1L);
}

bool tftpAccess::DeleteFile(const QString& name)
{
    CURL* curl = asCurl(Session());
    if (!curl)
        return false;
    // The address only has to lead to the server; the deletion itself is the DELE command, sent
    // ahead of the transfer. NOBODY then suppresses the listing.
    prepare(curl, directory_);
    tHeaderList commands;
    commands.Add(("DELE " + absolutePath(name)).toUtf8().constData());
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(curl, CURLOPT_QUOTE, commands.Get());
    return curl_easy_perform(curl) == CURLE_OK;
}

qint64 tftpAccess::FileSize(const QString& name)
{
    CURL* curl = asCurl(Session());
    if (!curl)
        return -1;
    prepare(curl, name);
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    if (curl_easy_perform(curl) != CURLE_OK)
        return -1;
    return contentLength(curl);
}

QString tftpAccess::CurrentDirectory()
{
    return directory_;
}

bool tftpAccess::SetCurrentDirectory(const QString& name)
{
    CURL* curl = asCurl(Session());
    if (!curl)
        return false;
    QString target = absolutePath(name);
    // The trailing "/" tells libcurl that the address is a directory, so the request becomes a
    // listing, which fails if the directory cannot be entered. The names received are discarded.
    if (!target.endsWith(u'/'))
        target += u'/';
    prepare(curl, target);
    curl_easy_setopt(curl, CURLOPT_DIRLISTONLY, 1L);
    if (curl_easy_perform(curl) != CURLE_OK)
        return false;
    // Changed only after success, so a failed call leaves the old directory in force. It is kept
    // on this side, and later calls build full paths from it.
    directory_ = target;
    return true;
}

QByteArray tftpAccess::GetFile(const QString& name)
{
    CURL* curl = asCurl(Session());
    if (!curl)
        return {};
    const QString file = DownloadName(name);
    tReceiver receiver;
    // Unlike the HTTPS download, an unknown length is accepted here; the progress callback then
    // gets −1 as the total.
    receiver.expected = [curl] { return contentLength(curl); };
    receiver.report = [&](qint64 done) { return ReportProgress(file, done, receiver.total); };
    prepare(curl, name);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &tReceiver::write);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &receiver);
    if (curl_easy_perform(curl) != CURLE_OK || receiver.cancelled || receiver.refused)
        return {};
    return receiver.body;
}

bool tftpAccess::PutFile(const QByteArray& data, const QString& name)
{
    CURL* curl = asCurl(Session());
    if (!curl)
        return false;
    const QString file = DownloadName(name);
    tSender sender;
    // Only a pointer is kept, which is enough because the transfer ends before this method
    // returns.
    sender.data = &data;
    sender.report = [&](qint64 done) { return ReportProgress(file, done, data.size()); };
    char error[CURL_ERROR_SIZE] = {};
    prepare(curl, name);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, &tSender::read);
    curl_easy_setopt(curl, CURLOPT_READDATA, &sender);
    // Announces the size, so libcurl knows how many bytes to expect from the read function.
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(data.size()));
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    const bool done = curl_easy_perform(curl) == CURLE_OK && !sender.cancelled;
    // The handle outlives this call but the buffer does not, so libcurl must let go of it here.
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, nullptr);
    lastResponse_ = done ? QString() : QString::fromUtf8(error);
    return done;
}
