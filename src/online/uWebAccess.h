#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <functional>

// Fetching files from the maker's site: HTTPS (thttpAccess) or FTP
// (tftpAccess) through libcurl. Certificates are always verified; the system's
// proxy variables (https_proxy, ftp_proxy, no_proxy) apply.

// Receives the file name, the bytes done so far and the total; setting
// cancel stops the transfer at the end of the current block.
using tProgressCallback = std::function<void(const QString& name, qint64 done, qint64 total, bool& cancel)>;

// Transfers move in blocks of at most this size.
constexpr int kWebBlockSize = 1024;

struct tWebOptions
{
    // A PEM file of extra certificate authorities to trust; empty uses the system's.
    QString caFile;
    int connectTimeoutSeconds = 20;
    // A transfer that moves nothing for this long fails.
    int stallSeconds = 30;
};

class tAbstractWebAccess
{
public:
    // A non-empty user selects FTP mode; server is the host (or the URL base).
    tAbstractWebAccess(const QString& server, const QString& password, const QString& user,
                       const tWebOptions& options = {});
    virtual ~tAbstractWebAccess();
    tAbstractWebAccess(const tAbstractWebAccess&) = delete;
    tAbstractWebAccess& operator=(const tAbstractWebAccess&) = delete;

    virtual bool DeleteFile(const QString& name);
    virtual qint64 FileSize(const QString& name);
    virtual QString CurrentDirectory();
    virtual QByteArray GetFile(const QString& name);
    virtual bool PutFile(const QByteArray& data, const QString& name);
    virtual bool SetCurrentDirectory(const QString& name);
    virtual QDateTime LastModified(const QString& name);
    virtual bool Exists(const QString& name);

    void SetProgressCallback(tProgressCallback callback) { progress_ = std::move(callback); }
    const QString& AgentName() const { return agent_; }
    bool FtpMode() const { return ftpMode_; }
    bool BinaryTransfer() const { return binary_; }
    void SetBinaryTransfer(bool on) { binary_ = on; }
    const QString& Server() const { return server_; }
    const tWebOptions& Options() const { return options_; }

protected:
    // The one libcurl handle of this object (its connection cache), reset to
    // the common options; null when libcurl cannot start.
    void* Session();
    const QString& User() const { return user_; }
    const QString& Password() const { return password_; }
    // Calls the progress callback; true when it asks to cancel.
    bool ReportProgress(const QString& name, qint64 done, qint64 total);

private:
    QString server_;
    QString password_;
    QString user_;
    QString agent_;
    tWebOptions options_;
    bool ftpMode_ = false;
    bool binary_ = true;
    void* session_ = nullptr;
    tProgressCallback progress_;
};

// "https://" in front of an address without it.
QString HttpsAddress(const QString& url);
// The last path segment of the address, without a query.
QString DownloadName(const QString& url);
// A page of the kind "<!doctype html" that says "not found".
bool IsNotFoundPage(const QByteArray& body);

class thttpAccess : public tAbstractWebAccess
{
public:
    explicit thttpAccess(const QString& server, const tWebOptions& options = {});

    // The announced content length for status 200, else 0.
    qint64 FileSize(const QString& url) override;
    // The whole body; empty when cancelled, on an error, when the body is
    // shorter than announced or when it is a "not found" page.
    QByteArray GetFile(const QString& url) override;
    // Last-Modified for status 200 (an "http://" address is taken as it is), else null.
    QDateTime LastModified(const QString& url) override;
    bool Exists(const QString& url) override;

private:
    struct tHead
    {
        long status = 0;
        qint64 length = -1;
        qint64 modified = -1;
    };
    tHead head(const QString& address);
};

class tftpAccess : public tAbstractWebAccess
{
public:
    // Passive mode on the given port; names are relative to the current directory.
    tftpAccess(const QString& server, const QString& password, const QString& user, int port = 21,
               const tWebOptions& options = {});

    bool DeleteFile(const QString& name) override;
    // −1 on failure (a missing file).
    qint64 FileSize(const QString& name) override;
    QString CurrentDirectory() override;
    QByteArray GetFile(const QString& name) override;
    bool PutFile(const QByteArray& data, const QString& name) override;
    bool SetCurrentDirectory(const QString& name) override;
    // The server's last response line after a failed transfer.
    const QString& LastResponse() const { return lastResponse_; }

private:
    QString urlFor(const QString& name) const;
    QString absolutePath(const QString& name) const;
    void prepare(void* curl, const QString& name);

    int port_;
    QString directory_ = QStringLiteral("/");
    QString lastResponse_;
};
