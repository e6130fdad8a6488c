#pragma once

#include <QObject>
#include <QString>

// Named messages between the family's programs: a signal of that name on the
// session bus whose first argument is the sender's id.

// The id this process sends with its messages.
QString OwnBroadcastId();

// Sends the message; false when the name is not a valid message name or there is no session bus.
bool Broadcast(const QString& messageName, const QString& senderId = OwnBroadcastId());

// Emits Received for every message of that name on the session bus, its own included.
class tBroadcastReceiver : public QObject
{
    Q_OBJECT

public:
    explicit tBroadcastReceiver(const QString& messageName, QObject* parent = nullptr);
    ~tBroadcastReceiver() override;

    // False when the bus could not be reached or the name is invalid.
    bool IsListening() const { return listening_; }

signals:
    void Received(const QString& messageName, const QString& senderId);

private slots:
    void onSignal(const QString& senderId);

private:
    QString messageName_;
    bool listening_ = false;
};
