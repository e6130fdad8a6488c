/*
 * Supplies the subset arithmetic and random numbers of the search. Ranks are sums of entries of
 * one binomial table, which RankOf adds up and Unrank takes apart again greedily. Subset lists are
 * built once for every length and size and then shared. A generator's state is expanded from one
 * seed, so equal seeds replay the same sequence.
 */
#include "uCombin.h"

#include <limits>

namespace wheelsearch {

namespace {

std::array<tBinomialRow, kMaxPoints + 1> MakeTable()
{
    std::array<tBinomialRow, kMaxPoints + 1> t{};
    for (int x = 0; x <= kMaxPoints; ++x) {
        t[x][0] = 1;
        for (int j = 1; j <= kMaxSubset; ++j) {
            if (x == 0) {
                t[x][j] = 0;
                continue;
            }
            const uint64_t a = t[x - 1][j - 1];
            const uint64_t b = t[x - 1][j];
            // Pascal's rule, held at the maximum instead of wrapping, as C(128, 16) does not fit
            // in 64 bits.
            t[x][j] =
                a > std::numeric_limits<uint64_t>::max() - b ? std::numeric_limits<uint64_t>::max() : a + b;
        }
    }
    return t;
}

const std::array<tBinomialRow, kMaxPoints + 1> kTable = MakeTable();

uint64_t SplitMix(uint64_t& x)
{
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::vector<tSubsetList> MakeSubsetLists()
{
    std::vector<tSubsetList> lists((kMaxSubset + 1) * (kMaxSubset + 1));
    for (int len = 0; len <= kMaxSubset; ++len) {
        for (uint32_t bits = 0; bits < (1u << len); ++bits) {
            const int size = std::popcount(bits);
            // Each subset adds one entry to bits and `size` entries to indexes, so the two lists
            // stay in step.
            tSubsetList& list = lists[len * (kMaxSubset + 1) + size];
            list.bits.push_back(bits);
            for (int i = 0; i < len; ++i)
                if (bits >> i & 1)
                    list.indexes.push_back(static_cast<uint8_t>(i));
        }
    }
    return lists;
}

} // namespace

const tSubsetList& SubsetsOf(int len, int size)
{
    static const std::vector<tSubsetList> lists = MakeSubsetLists();
    return lists[len * (kMaxSubset + 1) + size];
}

uint64_t Binomial(int x, int j)
{
    if (x < 0 || j < 0 || j > kMaxSubset || x > kMaxPoints)
        return 0;
    return kTable[x][j];
}

const tBinomialRow* BinomialTable()
{
    return kTable.data();
}

// The points must ascend: {1, 3, 4} gives C(1,1) + C(3,2) + C(4,3) = 1 + 3 + 4 = 8.
uint64_t RankOf(const uint8_t* sorted, int count)
{
    uint64_t rank = 0;
    for (int i = 0; i < count; ++i)
        rank += kTable[sorted[i]][i + 1];
    return rank;
}

void Unrank(uint64_t rank, int count, uint8_t* out, int numbers)
{
    int x = numbers - 1;
    for (int i = count; i >= 1; --i) {
        // Takes the largest point whose term still fits. Rank 8 with count 3 gives 4 (C(5,3) = 10
        // is too big), then 3 from the remaining 4, then 1. The rank must be below C(numbers,
        // count).
        while (kTable[x][i] > rank)
            --x;
        out[i - 1] = static_cast<uint8_t>(x);
        rank -= kTable[x][i];
        --x;
    }
}

tRandom::tRandom(uint64_t seed)
{
    // SplitMix advances seed on each call, so the four words differ and cannot all be zero, a
    // state the generator would never leave.
    for (uint64_t& word : s_)
        word = SplitMix(seed);
}

uint64_t tRandom::Next()
{
    const uint64_t result = std::rotl(s_[1] * 5, 7) * 9;
    const uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = std::rotl(s_[3], 45);
    return result;
}

uint64_t tRandom::Below(uint64_t bound)
{
    // The high half of the 128-bit product scales the value into range with a single call to Next:
    // half of 2^64 with bound 10 gives 5.
    return static_cast<uint64_t>((static_cast<unsigned __int128>(Next()) * bound) >> 64);
}

uint64_t MixSeed(uint64_t seed, uint64_t stream)
{
    uint64_t x = seed ^ (stream * 0xD1B54A32D192ED03ull);
    return SplitMix(x);
}

} // namespace wheelsearch
