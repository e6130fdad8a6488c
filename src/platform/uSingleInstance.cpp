/*
 * Keeps one instance per user and passes requests between starts. A lock file decides who is
 * first; that instance then listens on a local socket whose path, like the lock's, comes from the
 * name and the user id. A later start connects there, sends 16 bytes and waits for one
 * acknowledging byte, while the first emits the two numbers as a signal. Incoming requests need a
 * running event loop.
 */
#include "platform/uSingleInstance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>
#include <QtEndian>

#include <unistd.h>

namespace {

constexpr int kRequestSize = 16; // two 64-bit little-endian numbers
constexpr char kAck = '\x06';
constexpr int kSilentClientMs = 5000;
constexpr int kConnectRetryMs = 100;

QString userFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
        return runtime;
    return QDir::tempPath();
}

// The user id keeps users apart in a shared temporary folder: "/tmp/demo-1000" for name "demo" and
// user 1000.
QString baseName(const QString& name)
{
    return userFolder() + QLatin1Char('/') + name + QLatin1Char('-') + QString::number(::getuid());
}

QByteArray encodeRequest(qint64 wParam, qint64 lParam)
{
    QByteArray bytes(kRequestSize, '\0');
    qToLittleEndian(wParam, bytes.data());
    qToLittleEndian(lParam, bytes.data() + 8);
    return bytes;
}

// Tries at least once, even when the deadline has already passed, since expiry is checked after
// the attempt.
bool connectBefore(QLocalSocket& socket, const QString& path, const QDeadlineTimer& deadline)
{
    for (;;) {
        socket.connectToServer(path);
        if (socket.waitForConnected(int(qMax<qint64>(deadline.remainingTime(), 1))))
            return true;
        if (deadline.hasExpired())
            return false;
        // The first instance may still be starting.
        QThread::msleep(kConnectRetryMs);
    }
}

} // namespace

tSingleInstance::tSingleInstance(const QString& name, QObject* parent)
    : QObject(parent), name_(name), lock_(LockPath(name))
{
    // With 0 a lock never goes stale by age, however long its owner runs.
    lock_.setStaleLockTime(0);
}

tSingleInstance::~tSingleInstance()
{
    if (server_)
        server_->close();
}

QString tSingleInstance::LockPath(const QString& name)
{
    return baseName(name) + QStringLiteral(".lock");
}

QString tSingleInstance::SocketPath(const QString& name)
{
    return baseName(name) + QStringLiteral(".sock");
}

bool tSingleInstance::Claim()
{
    if (!lock_.tryLock(0))
        return false;
    // Holding the lock means any socket file left behind is stale.
    const QString path = SocketPath(name_);
    QLocalServer::removeServer(path);
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_.get(), &QLocalServer::newConnection, this, &tSingleInstance::acceptConnection);
    // Failing to listen does not undo the claim: the lock is held, and IsListening() tells the
    // difference.
    if (!server_->listen(path))
        qWarning("Single instance: cannot listen on %s: %s", qUtf8Printable(path),
                 qUtf8Printable(server_->errorString()));
    return true;
}

bool tSingleInstance::IsListening() const
{
    return server_ && server_->isListening();
}

void tSingleInstance::acceptConnection()
{
    // One newConnection signal may stand for several waiting clients.
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readRequest(socket); });
        // The socket is the timer's context, so the timer lapses when the socket is deleted first.
        QTimer::singleShot(kSilentClientMs, socket, [socket] { socket->abort(); });
        // Bytes may have arrived before readyRead was connected.
        readRequest(socket);
    }
}

void tSingleInstance::readRequest(QLocalSocket* socket)
{
    // A partial request stays buffered: after 10 bytes nothing happens until the other 6 arrive.
    if (socket->bytesAvailable() < kRequestSize)
        return;
    const QByteArray request = socket->read(kRequestSize);
    socket->readAll(); // anything beyond one request is dropped
    const qint64 wParam = qFromLittleEndian<qint64>(request.constData());
    const qint64 lParam = qFromLittleEndian<qint64>(request.constData() + 8);
    // Acknowledged before the signal, so the sender does not wait for the slots to finish.
    socket->write(&kAck, 1);
    socket->flush();
    socket->disconnectFromServer();
    emit HandedOver(wParam, lParam);
}

bool tSingleInstance::HandOver(const QString& name, qint64 wParam, qint64 lParam, int timeoutMs)
{
    // One deadline covers both connecting and waiting for the reply.
    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    if (!connectBefore(socket, SocketPath(name), deadline))
        return false;
    socket.write(encodeRequest(wParam, lParam));
    socket.flush();
    while (socket.bytesAvailable() < 1)
        if (!socket.waitForReadyRead(int(qMax<qint64>(deadline.remainingTime(), 1))))
            return false;
    char reply = 0;
    return socket.read(&reply, 1) == 1 && reply == kAck;
}
