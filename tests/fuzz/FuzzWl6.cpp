// Opens arbitrary bytes as a wheel library of the kind chosen by the first
// byte and reads every wheel it lists.
#include "engine/uCombi.h"
#include "uWl6/uWl6.h"

#include <QByteArray>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

// Up to kOpenedWheels wheels spread over the whole index (a library may list
// hundreds), and the entries just outside it. The first few are also expanded
// over numbers when they are not large: the expansion runs the same steps for
// every combination, and a key claims up to 16,383 of them whatever the input
// holds. A full wheel is made from its key alone, without reading the input:
// one of them per input is opened.
constexpr int kOpenedWheels = 64;
constexpr int kExpandedWheels = 4;
constexpr int kExpandedCombinations = 1000;

void readWheel(twlib& lib, int number, const tNumbersList& numbers, bool& fullOpened)
{
    if (IsFullKey(lib.GetIndexEntry(number).key)) {
        if (fullOpened)
            return;
        fullOpened = true;
    }
    const std::unique_ptr<tWheel> wheel = lib.OpenWheel(number);
    if (!wheel || number > kExpandedWheels || wheel->Combinations() > kExpandedCombinations)
        return;
    wheel->SetPowerCount(number % 5);
    wheel->SetNumbers(numbers);
    (void)wheel->WheelName();
    (void)wheel->TicketText(1);
    (void)wheel->TicketText(wheel->Combinations());
}

void readWheels(twlib& lib)
{
    tNumbersList numbers{};
    numbers[0] = 99;
    for (int i = 1; i < kNumbersListBytes; ++i)
        numbers[i] = static_cast<uint8_t>(i);
    const int count = lib.IndexLength();
    const int step = std::max(1, count / kOpenedWheels);
    bool fullOpened = false;
    for (int number = 0; number <= count; number += step)
        readWheel(lib, number, numbers, fullOpened);
    readWheel(lib, count, numbers, fullOpened);
    readWheel(lib, count + 1, numbers, fullOpened);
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
