// Opens arbitrary bytes as a wheel library of the kind chosen by the first
// byte and reads every wheel it lists.
#include "uWl6/uWl6.h"

#include <QByteArray>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

// Every wheel of a library of hundreds is opened; the first few are also
// expanded over numbers, which costs as much as the wheel is large.
constexpr int kMaxWheels = 512;
constexpr int kExpandedWheels = 4;

void readWheels(twlib& lib)
{
    tNumbersList numbers{};
    numbers[0] = 99;
    for (int i = 1; i < kNumbersListBytes; ++i)
        numbers[i] = static_cast<uint8_t>(i);
    const int count = std::min(lib.IndexLength(), kMaxWheels);
    for (int number = 0; number <= count + 1; ++number) {
        const std::unique_ptr<tWheel> wheel = lib.OpenWheel(number);
        if (!wheel || number > kExpandedWheels)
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
    const QString name = QStringLiteral("input.") + QLatin1String(extensions[data[0] % 5]);
    try {
        twlib lib(name,
                  QByteArray(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1)));
        readWheels(lib);
    } catch (const EWlib&) {
    }
    return 0;
}
