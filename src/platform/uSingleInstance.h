#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLocalSocket;

// One running instance per user: the first start holds a lock file and listens
// on a local socket; a later start hands its request (two numbers) to it.
class tSingleInstance : public QObject
{
    Q_OBJECT

public:
    explicit tSingleInstance(const QString& name, QObject* parent = nullptr);
    ~tSingleInstance() override;

    // Takes the lock and listens for hand-overs; false when a running instance holds it.
    bool Claim();
    bool IsListening() const;

    // Sends (wParam, lParam) to the running instance and waits for its acknowledgement.
    static bool HandOver(const QString& name, qint64 wParam, qint64 lParam, int timeoutMs = 5000);

    // Where the lock file and the socket of name live for this user.
    static QString LockPath(const QString& name);
    static QString SocketPath(const QString& name);

signals:
    void HandedOver(qint64 wParam, qint64 lParam);

private:
    void acceptConnection();
    void readRequest(QLocalSocket* socket);

    QString name_;
    QLockFile lock_;
    std::unique_ptr<QLocalServer> server_;
};
