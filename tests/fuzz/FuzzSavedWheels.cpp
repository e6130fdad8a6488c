// Loads arbitrary bytes as a saved wheels file, checks every text against a
// bounds-checked read of the input, then edits, compacts and reloads it.
#include "qelutils/uCodePage.h"
#include "storage/uSavedWheel.h"

#include <QByteArray>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

// Input that loads passes through three stages: its texts are compared with the bytes they came
// from, the store is edited, and the edited store is compacted, written and loaded again. The
// first stage has to precede the edits, because the input keeps the old texts. Bytes that the
// loader refuses with ESavedWheels end the run normally.
constexpr int kMaxChecked = 256;

struct tTexts
{
    uint32_t key;
    QString lotto;
    tNumbersList numbers;
    QString reference;

    friend bool operator==(const tTexts&, const tTexts&) = default;
};

void check(bool condition)
{
    if (!condition)
        std::abort();
}

// The pool string at offset, read straight from the input.
QByteArray inputText(const QByteArray& input, uint32_t offset)
{
    // The pool length is stored low byte first: 0x10, 0x01, 0, 0 give 272.
    const uint32_t poolLength = static_cast<uint8_t>(input[8]) | static_cast<uint8_t>(input[9]) << 8 |
                                static_cast<uint8_t>(input[10]) << 16 | uint32_t(uint8_t(input[11])) << 24;
    if (offset >= poolLength)
        return {};
    const int length = static_cast<uint8_t>(input[kSavedWheelsHeaderBytes + qsizetype(offset)]);
    // A text is a length byte followed by that many characters, and one that would pass the pool's
    // end counts as empty. In a pool of 10, offset 6 with length 3 just fits, while length 4 does
    // not. The 64-bit sum keeps a large offset from wrapping round.
    if (qint64(offset) + 1 + length > poolLength)
        return {};
    return input.mid(kSavedWheelsHeaderBytes + qsizetype(offset) + 1, length);
}

void checkAgainstInput(const tSavedWheels& store, const QByteArray& input)
{
    for (int n = 0; n < std::min(store.Count(), kMaxChecked); ++n) {
        const tswIndexV1 entry = store.Entry(n);
        check(store.LottoText(n) == Cp1252ToString(inputText(input, entry.lottoText)));
        check(store.Reference(n) == Cp1252ToString(inputText(input, entry.reference)));
        const QByteArray numbers = inputText(input, entry.numbers);
        // Starting from zeros matters: a short text leaves the remaining slots zero, and a long
        // one is cut at kNumbersListBytes.
        tNumbersList expected{};
        std::copy_n(numbers.begin(), std::min<qsizetype>(numbers.size(), kNumbersListBytes),
                    expected.begin());
        check(store.Numbers(n) == expected);
        check(store.HighestNumber(n) <= 255);
    }
}

std::vector<tTexts> textsOf(const tSavedWheels& store)
{
    std::vector<tTexts> texts;
    texts.reserve(std::size_t(store.Count()));
    for (int n = 0; n < store.Count(); ++n)
        texts.push_back({store.Key(n), store.LottoText(n), store.Numbers(n), store.Reference(n)});
    return texts;
}

void checkRoundTrip(tSavedWheels& store)
{
    // Taken before compacting, and as texts rather than pool offsets, so entries may point
    // elsewhere afterwards as long as they read the same.
    const std::vector<tTexts> before = textsOf(store);
    store.Compact();
    check(store.Wasted() == 0);
    const auto reloaded = tSavedWheels::FromBytes(store.FileBytes());
    check(textsOf(*reloaded) == before);
}

void edit(tSavedWheels& store, const uint8_t* data, size_t size)
{
    const int count = store.Count();
    // An empty store would make the modulo below divide by zero.
    if (count == 0)
        return;
    // The last byte steers every edit: 50 with 3 entries gives entry 2 a reference of ten letters,
    // entry 1 a new lotto text, and filter 8.
    const uint8_t choice = data[size - 1];
    store.SetReference(choice % count, QString(choice % 40, QLatin1Char('r')));
    store.SetLottoText((choice / 7) % count, QString::fromLatin1(reinterpret_cast<const char*>(data), 3));
    store.SetFilter(choice % 14);
    store.Delete(0);
    store.SetFilter(0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    std::unique_ptr<tSavedWheels> store;
    try {
        store = tSavedWheels::FromBytes(input);
    } catch (const ESavedWheels&) {
        return 0;
    }
    checkAgainstInput(*store, input);
    edit(*store, data, size);
    checkRoundTrip(*store);
    return 0;
}
