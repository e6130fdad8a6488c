// One side of the single-instance test.
//   instance_peer primary NAME   claims, prints "ready", prints the first hand-over and ends
//   instance_peer second NAME W L  must fail to claim, hands (W, L) over; exit 0 when acknowledged
#include "platform/uSingleInstance.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    tSingleInstance instance(args[2]);
    if (args[1] == QStringLiteral("primary")) {
        if (!instance.Claim() || !instance.IsListening())
            return 3;
        QObject::connect(&instance, &tSingleInstance::HandedOver, &app, [&](qint64 w, qint64 l) {
            std::printf("%lld %lld\n", static_cast<long long>(w), static_cast<long long>(l));
            std::fflush(stdout);
            app.quit();
        });
        std::printf("ready\n");
        std::fflush(stdout);
        return app.exec();
    }
    if (args.size() < 5)
        return 2;
    if (instance.Claim())
        return 4;
    return tSingleInstance::HandOver(args[2], args[3].toLongLong(), args[4].toLongLong()) ? 0 : 5;
}
