// Another program sharing zvcommon.ini: "PROGRAM DOCS get KEY", "PROGRAM DOCS
// set KEY VALUE" (section zvcommon) or "PROGRAM DOCS fill PREFIX N" (N keys
// PREFIX0.. in section peers).
#include "history/uZvcommon.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 5)
        return 2;
    const tSharedPlaces places{QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2])};
    tZvcommon shared(false, places);
    const QString command = QString::fromLocal8Bit(argv[3]);
    const QString key = QString::fromLocal8Bit(argv[4]);
    if (command == QLatin1String("get")) {
        std::printf("%s\n", qUtf8Printable(shared.ReadString(tZvcommon::kSection, key)));
        return 0;
    }
    if (command == QLatin1String("set") && argc == 6)
        return shared.WriteString(tZvcommon::kSection, key, QString(), QString::fromLocal8Bit(argv[5])) ? 0
                                                                                                        : 1;
    if (command == QLatin1String("fill") && argc == 6) {
        const int count = QString::fromLocal8Bit(argv[5]).toInt();
        for (int k = 0; k < count; ++k)
            if (!shared.WriteInt(QStringLiteral("peers"), key + QString::number(k), 0, k + 1))
                return 1;
        return 0;
    }
    return 2;
}
