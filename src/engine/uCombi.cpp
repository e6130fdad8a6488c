/*
 * Counts, ranks and packs combinations, and reads numbers out of packed bit streams. Unrank and
 * Rank are inverses that walk the same blocks of a binomial table, built once on first use.
 * PackKey and UnpackKey turn a wheel's figures into 32 bits and back, taking the power numbers off
 * and adding them again. The two bit readers keep no copy of their bytes, so the caller's buffer
 * must outlive them.
 */
#include "engine/uCombi.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

constexpr int kTableRows = 100;
constexpr int kTableColumns = 11;

using tBinomialTable = std::array<std::array<uint64_t, kTableColumns>, kTableRows>;

// Pascal's rule fills each row from the one above, so a must rise from 0. The largest cell, C(99,
// 10) = 15579278510796, needs more than 32 bits.
tBinomialTable makeBinomialTable()
{
    tBinomialTable table{};
    for (int a = 0; a < kTableRows; ++a) {
        table[a][0] = 1;
        if (a < kTableColumns)
            table[a][a] = 1;
        for (int b = 1; b <= std::min(a - 1, kTableColumns - 1); ++b)
            table[a][b] = table[a - 1][b - 1] + table[a - 1][b];
    }
    return table;
}

const tBinomialTable& binomialTable()
{
    static const tBinomialTable table = makeBinomialTable();
    return table;
}

int bitLength32(uint32_t value)
{
    int bits = 0;
    while (value != 0) {
        ++bits;
        value >>= 1;
    }
    return bits;
}

} // namespace

uint64_t Binomial(int a, int b)
{
    if (b < 0 || b >= kTableColumns || a < b || a >= kTableRows)
        return 1;
    return binomialTable()[a][b];
}

bool InBinomialTable(int n, int k)
{
    return k >= 1 && k < kTableColumns && n >= k && n < kTableRows;
}

bool Unrank(int n, int k, uint64_t rank, uint8_t* out)
{
    std::memset(out, 0, kCombinationBytes);
    // The table test has to come first: outside the table Binomial gives 1, which would let rank 1
    // through.
    if (!InBinomialTable(n, k) || rank < 1 || rank > Binomial(n, k))
        return false;
    const tBinomialTable& table = binomialTable();
    uint64_t passed = 0;
    int previous = 0;
    // Passes over whole blocks of combinations until one reaches the rank. For n = 5, k = 3, rank
    // 5: first number 1 leads C(4, 2) = 6, enough; then 2 leads 3, passed, and 3 leads 2, reaching
    // 5; the last number is 3 + (5 - 3) = 5, giving 1 3 5.
    for (int i = 1; i < k; ++i) {
        int value = previous;
        for (;;) {
            // Binomial(a, k - i) without its checks: k - i is in the table, a < n.
            const int a = n - (value + 1);
            const uint64_t block = a < k - i ? 1 : table[a][k - i];
            if (passed + block >= rank)
                break;
            passed += block;
            ++value;
        }
        previous = value + 1;
        out[i - 1] = static_cast<uint8_t>(previous);
    }
    out[k - 1] = static_cast<uint8_t>(previous + (rank - passed));
    return true;
}

// Adds up the blocks Unrank would pass: 1 3 5 of n = 5 gives 1 + C(3, 1) for the skipped 2 + C(1,
// 0) for the skipped 4 = 5.
uint64_t Rank(int n, int k, const uint8_t* combination)
{
    uint64_t rank = 1;
    int previous = 0;
    for (int i = 1; i <= k; ++i) {
        for (int value = previous + 1; value < combination[i - 1]; ++value)
            rank += Binomial(n - value, k - i);
        previous = combination[i - 1];
    }
    return rank;
}

int Triangle(int a)
{
    return a > 1 ? a * (a - 1) / 2 : 0;
}

int BitLength(uint64_t value)
{
    const auto high = static_cast<uint32_t>(value >> 32);
    if (high != 0)
        return bitLength32(high) + 32;
    return std::max(1, bitLength32(static_cast<uint32_t>(value)));
}

// Fields are masked to their width, so 16384 combinations would be stored as 0. Pick 6, m 3, n 6,
// 49 numbers and 163 combinations without power numbers give 0x646C40A3.
uint32_t PackKey(int pickAll, int powerCount, int combinations, int numbersAll, int nAll, int mAll)
{
    const int pick = pickAll - powerCount;
    const int m = mAll - powerCount;
    const int n = nAll - powerCount;
    const int numbers = numbersAll - powerCount;
    return (static_cast<uint32_t>(pick & 0xF) << 28) | (static_cast<uint32_t>((pick - m + 1) & 0xF) << 24) |
           (static_cast<uint32_t>((n - m) & 0x7) << 21) | (static_cast<uint32_t>(numbers & 0x7F) << 14) |
           static_cast<uint32_t>(combinations & 0x3FFF);
}

tKeyParts UnpackKey(uint32_t key, int powerCount)
{
    tKeyParts parts;
    parts.pick = KeyPick(key) + powerCount;
    parts.m = KeyM(key) + powerCount;
    parts.n = KeyN(key) + powerCount;
    parts.numbers = KeyNumbers(key) + powerCount;
    parts.combinations = KeyCombinations(key);
    return parts;
}

int TableEntriesOfPick(int pick)
{
    return pick > 0 ? (pick + 2) * pick - 1 : 0;
}

int TableEntries(uint32_t key)
{
    return TableEntriesOfPick(KeyPick(key));
}

int64_t SumLow(int64_t a)
{
    return a * (a + 1) / 2;
}

// The sum 1..b less the sum 1..b - a: for 6 of 49, 1225 - 946 = 279.
int64_t SumHigh(int64_t a, int64_t b)
{
    return SumLow(b) - SumLow(b - a);
}

double SumMean(int64_t a, int64_t b)
{
    return static_cast<double>(SumHigh(a, b) + SumLow(a)) / 2.0;
}

int ByteSum(const uint8_t* bytes, int count)
{
    int sum = 0;
    for (int i = 0; i < count; ++i)
        sum += bytes[i];
    return sum;
}

tBitsArray::tBitsArray(const uint8_t* data, std::size_t available, int count, int bitOffset,
                       uint64_t maxValue)
    : data_(data), maxValue_(maxValue), bits_(BitLength(maxValue)), bitOffset_(std::max(0, bitOffset)),
      wordSize_(8), count_(std::max(0, count))
{
    // The smallest of 8, 16, 32 or 64 bits that holds an element, so an element spans two words at
    // most.
    while (wordSize_ < bits_)
        wordSize_ *= 2;
    // Shifting a 64-bit value by 64 is undefined, hence the separate case.
    mask_ = bits_ >= 64 ? ~uint64_t{0} : (uint64_t{1} << bits_) - 1;
    byteSize_ = (static_cast<int64_t>(count_) * bits_ + bitOffset_ + 7) / 8;
    readable_ = std::min<std::size_t>(available, static_cast<std::size_t>(byteSize_));
}

uint64_t tBitsArray::word(int64_t wordIndex) const
{
    const int wordBytes = wordSize_ / 8;
    const auto first = static_cast<std::size_t>(wordIndex * wordBytes);
    uint64_t value = 0;
    for (int i = 0; i < wordBytes && first + i < readable_; ++i)
        value |= static_cast<uint64_t>(data_[first + i]) << (8 * i);
    return value;
}

uint64_t tBitsArray::Get(int index) const
{
    if (index < 0 || index >= count_)
        return 0;
    const int64_t position = static_cast<int64_t>(index) * bits_ + bitOffset_;
    const int64_t wordIndex = position / wordSize_;
    const int shift = static_cast<int>(position % wordSize_);
    uint64_t value = word(wordIndex) >> shift;
    // With 10-bit elements in 16-bit words, index 1 starts at bit 10: 6 bits come from word 0 and
    // 4 from word 1, moved up by 6.
    if (shift + bits_ > wordSize_)
        value |= word(wordIndex + 1) << (wordSize_ - shift);
    return value & mask_;
}

tMsbBitReader::tMsbBitReader(std::span<const uint8_t> bytes, int wordBytes)
    : bytes_(bytes), wordBits_(8 * wordBytes),
      bitCount_(static_cast<uint64_t>(bytes.size() / wordBytes) * 8 * wordBytes)
{}

bool tMsbBitReader::Read(int bits, uint32_t& value)
{
    if (position_ + static_cast<uint64_t>(bits) > bitCount_)
        return false;
    value = 0;
    for (int i = 0; i < bits; ++i, ++position_) {
        const uint64_t word = position_ / wordBits_;
        // The first bit of a 4-byte word is bit 31, which lies in its fourth byte.
        const int bitInWord = wordBits_ - 1 - static_cast<int>(position_ % wordBits_);
        const uint8_t byte = bytes_[word * (wordBits_ / 8) + bitInWord / 8];
        value = (value << 1) | ((byte >> (bitInWord % 8)) & 1);
    }
    return true;
}
