// Opens arbitrary bytes as a wheel library of the kind chosen by the first
// byte and reads every wheel it lists.
#include "uWl6/uWl6.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

constexpr int kMaxWheels = 64;

void readWheels(twlib& lib)
{
    tNumbersList numbers{};
    numbers[0] = 99;
    for (int i = 1; i < kNumbersListBytes; ++i)
        numbers[i] = static_cast<uint8_t>(i);
    const int count = std::min(lib.IndexLength(), kMaxWheels);
    for (int number = 0; number <= count + 1; ++number) {
        const std::unique_ptr<tWheel> wheel = lib.OpenWheel(number);
        if (!wheel)
            continue;
        wheel->SetPowerCount(number % 5);
        wheel->SetNumbers(numbers);
        (void)wheel->WheelName();
        (void)wheel->TicketText(1);
        (void)wheel->TicketText(wheel->Combinations());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    static const char* const extensions[] = {"bin", "wl3", "wlb", "wl5", "wln"};
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("input.") + QLatin1String(extensions[data[0] % 5]));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return 0;
        file.write(reinterpret_cast<const char*>(data + 1), static_cast<qint64>(size - 1));
    }
    try {
        twlib lib(path);
        readWheels(lib);
    } catch (const EWlib&) {
    }
    QFile::remove(path);
    return 0;
}
