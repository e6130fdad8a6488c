/*
 * Carries named messages between programs as D-Bus signals on the session bus. Broadcast puts the
 * message name in the signal's member and the sender's id in its argument. A receiver subscribes
 * to the same path, interface and member, so both ends depend on the two constants below.
 */
#include "platform/uBroadcast.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QRegularExpression>

#include <unistd.h>

namespace {

const QString kPath = QStringLiteral("/com/zentavo/Broadcast");
const QString kInterface = QStringLiteral("com.zentavo.Broadcast");
constexpr int kFlushTimeoutMs = 2000;

bool isValidMessageName(const QString& name)
{
    // A D-Bus member name has at most 255 characters and cannot start with a digit: "Reload2"
    // passes, "2Reload" and an empty name fail.
    static const QRegularExpression member(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,254}$"));
    return member.match(name).hasMatch();
}

} // namespace

QString OwnBroadcastId()
{
    return QString::number(::getpid());
}

bool Broadcast(const QString& messageName, const QString& senderId)
{
    if (!isValidMessageName(messageName))
        return false;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    QDBusMessage message = QDBusMessage::createSignal(kPath, kInterface, messageName);
    message << senderId;
    if (!bus.send(message))
        return false;
    // Messages leave in order: once a later call is answered the signal is out,
    // even when the program ends right after broadcasting.
    const QDBusMessage ping = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping"));
    // The reply is not looked at: the call waits at most two seconds, and a late or failed answer
    // still returns true.
    bus.call(ping, QDBus::Block, kFlushTimeoutMs);
    return true;
}

tBroadcastReceiver::tBroadcastReceiver(const QString& messageName, QObject* parent)
    : QObject(parent), messageName_(messageName)
{
    if (!isValidMessageName(messageName))
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The empty service name accepts the signal from any connection on the bus.
    listening_ = bus.isConnected() &&
                 bus.connect(QString(), kPath, kInterface, messageName, this, SLOT(onSignal(QString)));
}

tBroadcastReceiver::~tBroadcastReceiver()
{
    // These arguments have to equal those of the connect call, or the subscription is not found.
    if (listening_)
        QDBusConnection::sessionBus().disconnect(QString(), kPath, kInterface, messageName_, this,
                                                 SLOT(onSignal(QString)));
}

void tBroadcastReceiver::onSignal(const QString& senderId)
{
    emit Received(messageName_, senderId);
}
