// Broadcasts one message: broadcast_peer NAME SENDER_ID
#include "platform/uBroadcast.h"

#include <QCoreApplication>

// Exit code 2 means missing arguments and 3 a refused broadcast; tst_broadcast.cpp relies on the
// 3.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    if (!Broadcast(args[1], args[2]))
        return 3;
    return 0;
}
