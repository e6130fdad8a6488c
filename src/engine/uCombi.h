#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// Counting, ranking and packing of combinations.

// Largest combination count a wheel key can hold (14 bits).
constexpr int kMaxKeyCombinations = 0x3FFF;
// Bytes of a combination or ticket buffer (pick plus power numbers).
constexpr int kCombinationBytes = 25;

// C(a, b) for 0 <= b <= 10, b <= a <= 99; 1 outside that table.
uint64_t Binomial(int a, int b);

// True when C(n, k) lies in the binomial table.
bool InBinomialTable(int n, int k);

// Writes the combination of k numbers from 1..n with the 1-based lexicographic
// rank into out[0..k-1] (out[0..24] zeroed first). Gives false, leaving out
// zeroed, when (n, k) is outside the binomial table or the rank outside 1..C(n, k).
bool Unrank(int n, int k, uint64_t rank, uint8_t* out);

// 1-based lexicographic rank of k ascending numbers from 1..n (same table limits).
uint64_t Rank(int n, int k, const uint8_t* combination);

// a(a - 1)/2 for a > 1, else 0.
int Triangle(int a);

// Bit length of a value; 0 counts as 1.
int BitLength(uint64_t value);

// The fields of a wheel key with power numbers counted in (pick', m', n', numbers').
struct tKeyParts
{
    int pick = 0;
    int m = 0;
    int n = 0;
    int numbers = 0;
    int combinations = 0;

    friend bool operator==(const tKeyParts&, const tKeyParts&) = default;
};

uint32_t PackKey(int pickAll, int powerCount, int combinations, int numbersAll, int nAll, int mAll);
tKeyParts UnpackKey(uint32_t key, int powerCount);

inline int KeyPick(uint32_t key)
{
    return static_cast<int>(key >> 28);
}
inline int KeyCombinations(uint32_t key)
{
    return static_cast<int>(key & 0x3FFF);
}
inline int KeyNumbers(uint32_t key)
{
    return static_cast<int>((key >> 14) & 0x7F);
}
inline int KeyM(uint32_t key)
{
    return KeyPick(key) - static_cast<int>((key >> 24) & 0xF) + 1;
}
inline int KeyN(uint32_t key)
{
    return KeyM(key) + static_cast<int>((key >> 21) & 0x7);
}
inline bool IsFullKey(uint32_t key)
{
    return KeyM(key) == KeyPick(key);
}

// Size of the guarantee table of the key's pick: (k + 2) * k - 1 (0 for pick 0).
int TableEntries(uint32_t key);
int TableEntriesOfPick(int pick);

// Smallest and largest sums of a distinct numbers (the largest not above b).
int64_t SumLow(int64_t a);
int64_t SumHigh(int64_t a, int64_t b);
double SumMean(int64_t a, int64_t b);
int ByteSum(const uint8_t* bytes, int count);

// Read-only view of fixed-width elements packed least significant bit first
// into a byte stream; bits beyond the stream read as 0.
class tBitsArray
{
public:
    // available: bytes of data the caller really holds (reads never go past it).
    tBitsArray(const uint8_t* data, std::size_t available, int count, int bitOffset, uint64_t maxValue);

    // Element index (0-based); 0 outside 0..count - 1.
    uint64_t Get(int index) const;

    int Count() const { return count_; }
    uint64_t MaxValue() const { return maxValue_; }
    int BitsPerElement() const { return bits_; }
    int WordSize() const { return wordSize_; }
    uint64_t Mask() const { return mask_; }
    int64_t ByteSize() const { return byteSize_; }

private:
    uint64_t word(int64_t wordIndex) const;

    const uint8_t* data_;
    std::size_t readable_;
    uint64_t maxValue_;
    int bits_;
    int bitOffset_;
    int wordSize_;
    uint64_t mask_;
    int count_;
    int64_t byteSize_;
};

// Bits read most significant first from little-endian words of wordBytes
// bytes; only whole words of the stream are read.
class tMsbBitReader
{
public:
    tMsbBitReader(std::span<const uint8_t> bytes, int wordBytes);

    // Reads bits into value (keeping its low 32 bits); false when the stream ends first.
    bool Read(int bits, uint32_t& value);

private:
    std::span<const uint8_t> bytes_;
    int wordBits_;
    uint64_t bitCount_;
    uint64_t position_ = 0;
};
