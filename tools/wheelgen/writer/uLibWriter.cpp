/*
 * Turns wheels into the bytes of a library file: a header, an index of keys and record offsets,
 * then one record per wheel that is not full. WriteLibrary orders the wheels by key and passes
 * each through EncodeWheel, which checks the combinations, sorts them and picks or applies an
 * encoding. EncodeCombinations is the single gate to the encoders and keeps a result only if
 * tBaseWheel loads it back to the same sorted bytes. The file is built in memory and written last,
 * so an error while encoding leaves the target path untouched.
 */
#include "uLibWriter.h"

#include "engine/BaseWheel.h"
#include "engine/uCombi.h"
#include "platform/uAtomicFile.h"
#include "uWl6/uWl6.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace {

// Encodings are numbered 0 to 4; a new one needs a branch in EncodeCombinations as well as a
// higher count here.
constexpr int kEncodingCount = 5;
// encodeSteps keeps the smallest step in two bytes, so larger steps cannot be represented there.
constexpr uint32_t kMaxStep = 0xFFFF;
// appendRecord stores the table length in a single byte.
constexpr int kMaxTableBytes = 255;

// Bits written most significant first into little-endian words of wordBytes bytes.
class tMsbBitWriter
{
public:
    // The word size decides the byte order: with two-byte words the first eight bits written land
    // in byte 1 and the next eight in byte 0, while with one-byte words the bytes simply follow
    // each other.
    explicit tMsbBitWriter(int wordBytes) : wordBits_(8 * wordBytes) {}

    void Write(uint64_t value, int bits)
    {
        for (int i = bits - 1; i >= 0; --i, ++position_) {
            const std::size_t word = position_ / wordBits_;
            const int bitInWord = wordBits_ - 1 - static_cast<int>(position_ % wordBits_);
            const std::size_t byte = word * (wordBits_ / 8) + bitInWord / 8;
            // Growth is by whole words, so the output length is a multiple of the word size and
            // unused trailing bits stay zero.
            if (bytes_.size() < (word + 1) * (wordBits_ / 8))
                bytes_.resize((word + 1) * (wordBits_ / 8), 0);
            if ((value >> i) & 1)
                bytes_[byte] |= static_cast<uint8_t>(1 << (bitInWord % 8));
        }
    }

    const std::vector<uint8_t>& Bytes() const { return bytes_; }

private:
    int wordBits_;
    std::size_t position_ = 0;
    std::vector<uint8_t> bytes_;
};

// Bits written least significant first, continuing across bytes.
class tLsbBitWriter
{
public:
    // Bits before startBit are reserved as zero bytes for the caller to fill; encodeRanks starts
    // at bit 8 and puts its width in byte 0.
    explicit tLsbBitWriter(std::size_t startBit) : position_(startBit), bytes_((startBit + 7) / 8, 0) {}

    void Write(uint64_t value, int bits)
    {
        // Resizing adds zero bytes, so the loop only has to set the one bits.
        bytes_.resize((position_ + bits + 7) / 8, 0);
        for (int i = 0; i < bits; ++i, ++position_)
            if ((value >> i) & 1)
                bytes_[position_ / 8] |= static_cast<uint8_t>(1 << (position_ % 8));
    }

    std::vector<uint8_t>& Bytes() { return bytes_; }

private:
    std::size_t position_;
    std::vector<uint8_t> bytes_;
};

// Position i of an ascending combination is at least i and at most numbers - pick + i, so
// subtracting i leaves a value in 0..numbers - pick. For example 3, 7, 12 is stored as 2, 5, 9,
// each at the same width.
std::vector<uint8_t> encodeOffsets(const std::vector<uint8_t>& sorted, int pick, int numbers)
{
    const int bits = BitLength(numbers > pick ? numbers - pick : 0);
    tMsbBitWriter writer(1);
    for (std::size_t at = 0; at < sorted.size(); at += pick)
        for (int i = 1; i <= pick; ++i)
            writer.Write(sorted[at + i - 1] - i, bits);
    return writer.Bytes();
}

// Writes one bit for each number 1..numbers, with no padding between combinations. With numbers =
// 5, the combination 1, 3, 4 gives the bits 1, 0, 1, 1, 0, which is the byte 0x0D when it stands
// alone.
std::vector<uint8_t> encodeBitmap(const std::vector<uint8_t>& sorted, int pick, int numbers)
{
    tLsbBitWriter writer(0);
    for (std::size_t at = 0; at < sorted.size(); at += pick) {
        int next = 0;
        for (int t = 1; t <= numbers; ++t) {
            // The test on next must come first: once the combination is used up, sorted[at + next]
            // would belong to the following one or lie past the end.
            const bool present = next < pick && sorted[at + next] == t;
            next += present;
            writer.Write(present, 1);
        }
    }
    return writer.Bytes();
}

// Rank differences between consecutive combinations, the first from rank 0.
std::vector<uint64_t> rankSteps(const std::vector<uint8_t>& sorted, int pick, int numbers)
{
    std::vector<uint64_t> steps;
    steps.reserve(sorted.size() / pick);
    uint64_t previous = 0;
    for (std::size_t at = 0; at < sorted.size(); at += pick) {
        const uint64_t rank = Rank(numbers, pick, &sorted[at]);
        // The subtraction is unsigned, so it relies on ranks that do not fall. A repeated
        // combination gives step 0.
        steps.push_back(rank - previous);
        previous = rank;
    }
    return steps;
}

// Stores each step as its excess over the smallest one, after a three-byte head of bit width and
// base. Steps 5, 8, 6 have base 5 and are stored as 0, 3, 1. Steps must not be empty, which
// EncodeCombinations ensures.
std::optional<std::vector<uint8_t>> encodeSteps(const std::vector<uint64_t>& steps)
{
    const auto [low, high] = std::minmax_element(steps.begin(), steps.end());
    if (*high > kMaxStep)
        return std::nullopt;
    const uint64_t base = *low;
    // When all steps are equal the width is 0, nothing is written per step and the data is just
    // the head.
    const int bits = *high == base ? 0 : BitLength(*high - base);
    tMsbBitWriter writer(2);
    for (uint64_t step : steps)
        writer.Write(step - base, bits);
    std::vector<uint8_t> data = {static_cast<uint8_t>(bits), static_cast<uint8_t>(base & 0xFF),
                                 static_cast<uint8_t>(base >> 8)};
    data.insert(data.end(), writer.Bytes().begin(), writer.Bytes().end());
    return data;
}

// Packs the rank steps themselves, not the ranks, at the width of the largest step. Without a base
// to store it has no step limit like that of encodeSteps, but one large step widens every entry.
std::vector<uint8_t> encodeRanks(const std::vector<uint64_t>& steps)
{
    const int bits = BitLength(*std::max_element(steps.begin(), steps.end()));
    tLsbBitWriter writer(8);
    for (uint64_t step : steps)
        writer.Write(step, bits);
    writer.Bytes()[0] = static_cast<uint8_t>(bits);
    return writer.Bytes();
}

// The four-iterator form of std::equal also compares lengths, so a decoded result that is too
// short or too long is refused.
bool decodesTo(uint32_t key, int encoding, const std::vector<uint8_t>& data,
               const std::vector<uint8_t>& sorted)
{
    tBaseWheel wheel;
    wheel.Load(key, encoding, {}, data);
    return std::equal(sorted.begin(), sorted.end(), wheel.Data().begin(), wheel.Data().end());
}

std::string wheelText(uint32_t key)
{
    return FullCodeOfKey(key, 0).toStdString();
}

// Leaves the order of the combinations among themselves unchecked, since sortedCombinations
// follows. The pick test has to precede the loop, which advances by pick, and the size test keeps
// its indexing within the vector.
void checkCombinations(const tLibWheel& wheel)
{
    const int pick = KeyPick(wheel.key);
    const int numbers = KeyNumbers(wheel.key);
    const int count = KeyCombinations(wheel.key);
    if (pick < 1 || count < 1 || numbers < pick)
        throw ELibWriter("Wheel " + wheelText(wheel.key) + " has no combinations to write");
    if (wheel.combinations.size() != static_cast<std::size_t>(count) * pick)
        throw ELibWriter("Wheel " + wheelText(wheel.key) + " holds " +
                         std::to_string(wheel.combinations.size()) + " bytes of combinations instead of " +
                         std::to_string(count * pick));
    for (std::size_t at = 0; at < wheel.combinations.size(); at += pick)
        for (int i = 0; i < pick; ++i) {
            const int position = wheel.combinations[at + i];
            if (position < 1 || position > numbers || (i > 0 && position <= wheel.combinations[at + i - 1]))
                throw ELibWriter("Wheel " + wheelText(wheel.key) + ": combination " +
                                 std::to_string(at / pick + 1) + " is not ascending positions 1.." +
                                 std::to_string(numbers));
        }
}

// Sorting goes through the same tBaseWheel that decodesTo uses, so the encoders work on the order
// that a load is later compared with.
std::vector<uint8_t> sortedCombinations(const tLibWheel& wheel)
{
    tBaseWheel sorter;
    sorter.Load(wheel.key, 0, {}, wheel.combinations);
    return {sorter.Data().begin(), sorter.Data().end()};
}

// Uses one byte per entry if every count fits, otherwise two bytes, low byte first, for all of
// them: 3 and 300 become 03 00 2C 01. The record limit of 255 bytes therefore allows 255 small
// entries but only 127 wide ones. An empty table is allowed and gives no bytes.
std::vector<uint8_t> tableBytes(const tLibWheel& wheel)
{
    const std::size_t entries = TableEntries(wheel.key);
    if (!wheel.table.empty() && wheel.table.size() != entries)
        throw ELibWriter("Wheel " + wheelText(wheel.key) + " has " + std::to_string(wheel.table.size()) +
                         " table entries instead of " + std::to_string(entries));
    const bool asBytes = !wheel.table.empty() && std::all_of(wheel.table.begin(), wheel.table.end(),
                                                             [](uint16_t c) { return c <= 0xFF; });
    std::vector<uint8_t> bytes;
    for (uint16_t count : wheel.table) {
        bytes.push_back(static_cast<uint8_t>(count & 0xFF));
        if (!asBytes)
            bytes.push_back(static_cast<uint8_t>(count >> 8));
    }
    if (bytes.size() > kMaxTableBytes)
        throw ELibWriter("Wheel " + wheelText(wheel.key) + ": its table does not fit a record");
    return bytes;
}

// A full wheel has no record to carry combinations, so its key alone must be loadable.
void checkFullKey(uint32_t key)
{
    tBaseWheel full;
    if (!full.Load(key, 0, {}, {}))
        throw ELibWriter("Full wheel " + wheelText(key) + " does not hold all combinations of its numbers");
}

// Overwrites bytes in place; the vector must already reach past the value.
void put16(std::vector<uint8_t>& out, std::size_t at, uint16_t value)
{
    qToLittleEndian<quint16>(value, &out[at]);
}

void put32(std::vector<uint8_t>& out, std::size_t at, uint32_t value)
{
    qToLittleEndian<quint32>(value, &out[at]);
}

void appendRecord(std::vector<uint8_t>& out, uint32_t key, const tEncodedWheel& encoded)
{
    const std::size_t at = out.size();
    out.resize(at + kLibRecordHeadSize, 0);
    put32(out, at, key);
    // The checksum covers the encoded combinations only, not the table or the record head.
    put32(out, at + 4, Crc32(encoded.data));
    put32(out, at + 8, static_cast<uint32_t>(encoded.data.size()));
    out[at + 12] = static_cast<uint8_t>(encoded.encoding);
    // The cast loses nothing because tableBytes has already limited the size. Bytes 13 and 14 of
    // the head stay zero.
    out[at + 15] = static_cast<uint8_t>(encoded.table.size());
    out.insert(out.end(), encoded.table.begin(), encoded.table.end());
    out.insert(out.end(), encoded.data.begin(), encoded.data.end());
}

} // namespace

std::size_t tEncodedWheel::RecordSize() const
{
    return kLibRecordHeadSize + table.size() + data.size();
}

std::optional<std::vector<uint8_t>> EncodeCombinations(uint32_t key, const std::vector<uint8_t>& sorted,
                                                       int encoding)
{
    const int pick = KeyPick(key);
    const int numbers = KeyNumbers(key);
    if (pick < 1 || sorted.size() % pick != 0)
        return std::nullopt;
    // The two rank-based encodings need a number and pick pair that InBinomialTable accepts, and
    // at least one combination, because their encoders take a maximum over the steps.
    const bool ranked = InBinomialTable(numbers, pick) && !sorted.empty();
    std::optional<std::vector<uint8_t>> data;
    if (encoding == 0)
        data = sorted;
    else if (encoding == 1)
        data = encodeOffsets(sorted, pick, numbers);
    else if (encoding == 2)
        data = encodeBitmap(sorted, pick, numbers);
    else if (encoding == 3 && ranked)
        data = encodeSteps(rankSteps(sorted, pick, numbers));
    else if (encoding == 4 && ranked)
        data = encodeRanks(rankSteps(sorted, pick, numbers));
    // An encoding number without a matching branch leaves data empty, and a result that does not
    // load back exactly is dropped here, so callers see one kind of refusal for both.
    if (data && !decodesTo(key, encoding, *data, sorted))
        data.reset();
    return data;
}

// A requested encoding is used or raises an error; it is never replaced by another one. Only
// kDensestEncoding starts the search over the candidates.
tEncodedWheel EncodeWheel(const tLibWheel& wheel)
{
    if (IsFullKey(wheel.key))
        throw ELibWriter("Wheel " + wheelText(wheel.key) + " is a full wheel and has no record");
    if (wheel.encoding != kDensestEncoding && (wheel.encoding < 0 || wheel.encoding >= kEncodingCount))
        throw ELibWriter("Unknown encoding " + std::to_string(wheel.encoding));
    checkCombinations(wheel);
    const std::vector<uint8_t> sorted = sortedCombinations(wheel);
    tEncodedWheel encoded;
    encoded.table = tableBytes(wheel);
    if (wheel.encoding != kDensestEncoding) {
        std::optional<std::vector<uint8_t>> data = EncodeCombinations(wheel.key, sorted, wheel.encoding);
        if (!data)
            throw ELibWriter("Wheel " + wheelText(wheel.key) + " cannot be written with encoding " +
                             std::to_string(wheel.encoding));
        encoded.encoding = wheel.encoding;
        encoded.data = std::move(*data);
        return encoded;
    }
    encoded.data = sorted;
    for (int encoding = 1; encoding < kEncodingCount; ++encoding) {
        std::optional<std::vector<uint8_t>> data = EncodeCombinations(wheel.key, sorted, encoding);
        // Plain bytes are the fallback: the first packed form that works replaces them whatever
        // its size. After that only a strictly smaller one wins, so a tie keeps the lower encoding
        // number.
        if (data && (encoded.encoding == 0 || data->size() < encoded.data.size())) {
            encoded.encoding = encoding;
            encoded.data = std::move(*data);
        }
    }
    return encoded;
}

void WriteLibrary(const QString& path, const std::vector<tLibWheel>& wheels, uint16_t pickMask,
                  std::size_t minimumSize)
{
    // The header stores the count in 16 bits.
    if (wheels.size() > 0xFFFF)
        throw ELibWriter("A library holds at most 65535 wheels");
    std::vector<const tLibWheel*> ordered;
    for (const tLibWheel& wheel : wheels)
        ordered.push_back(&wheel);
    // Sorting pointers avoids moving the wheels, and the stable sort keeps wheels with equal keys
    // in the order given.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const tLibWheel* a, const tLibWheel* b) { return a->key < b->key; });

    const auto count = static_cast<uint16_t>(ordered.size());
    // The whole index is reserved before any record is appended, so file.size() is already the
    // final offset of the next record.
    std::vector<uint8_t> file(kLibHeaderSize + 8 * ordered.size(), 0);
    put32(file, 0, kLibMagic);
    put16(file, 4, kLibFormat);
    put16(file, 6, count);
    put32(file, 8, kLibHeaderSize);
    put16(file, 12, count);
    put16(file, 14, pickMask);
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        const std::size_t entry = kLibHeaderSize + 8 * i;
        put32(file, entry, ordered[i]->key);
        if (IsFullKey(ordered[i]->key)) {
            checkFullKey(ordered[i]->key);
            // The offset of a full wheel stays zero, as no record follows for it.
            continue;
        }
        // This has to be tested before the offset is narrowed to 32 bits.
        if (file.size() > 0xFFFFFFFFu)
            throw ELibWriter("The library is larger than its offsets can address");
        put32(file, entry + 4, static_cast<uint32_t>(file.size()));
        appendRecord(file, ordered[i]->key, EncodeWheel(*ordered[i]));
    }
    // Padding only ever lengthens the file; a larger library is not cut.
    if (file.size() < minimumSize)
        file.resize(minimumSize, 0);

    const tAtomicWriteResult result = WriteFileAtomically(
        path, QByteArray(reinterpret_cast<const char*>(file.data()), static_cast<qsizetype>(file.size())));
    if (!result.ok())
        throw ELibWriter(QStringLiteral("Unable to write library %1: %2")
                             .arg(path, QString::fromLocal8Bit(std::strerror(result.error)))
                             .toStdString());
}
