#pragma once

#include "uNumberSet.h"

#include <array>
#include <bit>
#include <cstdint>
#include <vector>

namespace wheelsearch {

// Subsets of the points 0..127 (as tNumberSet), ranked in the combinatorial
// number system: the sorted set a0 < a1 < ... has rank sum C(a_i, i + 1).

constexpr int kMaxPoints = 128;
constexpr int kMaxSubset = 16;

// C(x, j) for 0 <= x <= 128, 0 <= j <= 16; saturates at UINT64_MAX.
uint64_t Binomial(int x, int j);

// The binomial table itself, for inner loops.
using tBinomialRow = std::array<uint64_t, kMaxSubset + 1>;
const tBinomialRow* BinomialTable();

uint64_t RankOf(const uint8_t* sorted, int count);
// The sorted set of `count` points below `numbers` with the given rank.
void Unrank(uint64_t rank, int count, uint8_t* out, int numbers = kMaxPoints);

// The `size`-subsets of the indexes 0..len-1 in lexicographic order, as
// index lists and as bit sets (len <= kMaxSubset).
struct tSubsetList
{
    std::vector<uint8_t> indexes; // `size` per subset
    std::vector<uint32_t> bits;
};
const tSubsetList& SubsetsOf(int len, int size);

// Calls f(rank, indexBits) for every `size`-subset of the sorted points
// pts[0..len) that holds the index `forced` (-1: none); bit i of indexBits
// says pts[i] is in the subset.
template <class F>
void ForEachSubset(const uint8_t* pts, int len, int size, int forced, F&& f)
{
    const tBinomialRow* c = BinomialTable();
    const tSubsetList& list = SubsetsOf(len, size);
    uint64_t terms[kMaxSubset][kMaxSubset];
    for (int i = 0; i < len; ++i)
        for (int j = 0; j < size; ++j)
            terms[i][j] = c[pts[i]][j + 1];
    const uint32_t need = forced < 0 ? 0 : 1u << forced;
    const uint8_t* at = list.indexes.data();
    for (uint32_t bits : list.bits) {
        if ((bits & need) == need) {
            uint64_t rank = 0;
            for (int j = 0; j < size; ++j)
                rank += terms[at[j]][j];
            f(rank, bits);
        }
        at += size;
    }
}

// Calls f(rank) for the `size`-subsets of the sorted points pts[0..len) in
// lexicographic order of their indexes until f returns true; whether it did.
template <class F>
bool FindSubsetRank(const uint8_t* pts, int len, int size, F&& f)
{
    const tBinomialRow* c = BinomialTable();
    int idx[kMaxSubset + 1];
    uint64_t prefix[kMaxSubset + 1];
    prefix[0] = 0;
    for (int j = 0; j < size; ++j) {
        idx[j] = j;
        prefix[j + 1] = prefix[j] + c[pts[j]][j + 1];
    }
    for (;;) {
        if (f(prefix[size]))
            return true;
        int j = size - 1;
        while (j >= 0 && idx[j] == len - size + j)
            --j;
        if (j < 0)
            return false;
        ++idx[j];
        for (int t = j; t < size; ++t) {
            if (t > j)
                idx[t] = idx[t - 1] + 1;
            prefix[t + 1] = prefix[t] + c[pts[idx[t]]][t + 1];
        }
    }
}

// Calls f(rank, points) for every sorted `size`-set of 0..numbers-1 that
// contains the sorted set s[0..count).
template <class F>
void ForEachSuperset(const uint8_t* s, int count, int numbers, int size, F&& f)
{
    const tBinomialRow* c = BinomialTable();
    std::array<uint8_t, kMaxSubset> out{};
    struct tFrame
    {
        const uint8_t* s;
        int count;
        int numbers;
        int size;
        const tBinomialRow* c;
        std::array<uint8_t, kMaxSubset>& out;
        F& f;
        // next: first point still free to choose; taken: how many of s are placed.
        void Walk(int next, int chosen, int taken, uint64_t rank)
        {
            if (chosen == size) {
                f(rank, out.data());
                return;
            }
            const int freeLeft = size - chosen - (count - taken);
            const int limit = taken < count ? s[taken] : numbers;
            if (freeLeft > 0) {
                for (int x = next; x < limit && numbers - x >= size - chosen; ++x) {
                    out[chosen] = static_cast<uint8_t>(x);
                    Walk(x + 1, chosen + 1, taken, rank + c[x][chosen + 1]);
                }
            }
            if (taken < count) {
                out[chosen] = s[taken];
                Walk(s[taken] + 1, chosen + 1, taken + 1, rank + c[s[taken]][chosen + 1]);
            }
        }
    } frame{s, count, numbers, size, c, out, f};
    frame.Walk(0, 0, 0, 0);
}

// A small fast generator (xoshiro256**), the same on every platform.
class tRandom
{
public:
    explicit tRandom(uint64_t seed);
    uint64_t Next();
    // Uniform in 0..bound-1 (bound > 0).
    uint64_t Below(uint64_t bound);

private:
    std::array<uint64_t, 4> s_{};
};

uint64_t MixSeed(uint64_t seed, uint64_t stream);

// Keeps the largest of the values offered; among equal ones each is kept
// with the same chance.
class tBestPick
{
public:
    explicit tBestPick(tRandom& random) : random_(random) {}
    // Whether the value offered is now the one kept.
    bool Offer(int64_t value)
    {
        if (ties_ == 0 || value > best_) {
            best_ = value;
            ties_ = 1;
            return true;
        }
        return value == best_ && random_.Below(++ties_) == 0;
    }
    int64_t Best() const { return best_; }

private:
    tRandom& random_;
    int64_t best_ = 0;
    uint64_t ties_ = 0;
};

} // namespace wheelsearch
