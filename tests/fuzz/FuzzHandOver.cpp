// Reads arbitrary bytes as a picks hand-over file: the forms are told apart
// by size, and the result stays within its bounds.
#include "storage/uHandOver.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// Each input is parsed once and the result is held against the raw bytes it came from; a mismatch
// aborts the process, which is how the fuzzer learns of it. The form picks the byte offsets and
// limits used by the later checks.
void check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<tHandOver> handOver = ParseHandOver(input);
    const bool isShort = size == kShortHandOverBytes;
    check(handOver.has_value() == (isShort || size >= kHandOverBytes));
    if (!handOver)
        return 0;
    check(handOver->history.size() <= (isShort ? 8 : 14));
    check(handOver->pickSize == data[isShort ? 10 : 16]);
    const tNumbersList& picks = handOver->picks;
    check(picks[0] <= 99);
    // Slot 0 is the count: with 3 there, slots 1 to 3 may hold up to 99 and the rest must be zero.
    for (int i = 1; i < kNumbersListBytes; ++i)
        check(i <= picks[0] ? picks[i] <= 99 : picks[i] == 0);
    check(PicksText(picks).startsWith(QString::number(picks[0]) + u':'));
    // The long form keeps its range end low byte first, so 0x2C then 0x01 make 300.
    if (isShort)
        check(handOver->rangeStart == 0 && handOver->rangeEnd == 0 && handOver->useBonus);
    else
        check(handOver->useBonus == (data[121] != 1) && handOver->rangeEnd == (data[119] | data[120] << 8));
    if (IsPlainHistoryName(handOver->history))
        check(!handOver->history.contains(u'/'));
    return 0;
}
