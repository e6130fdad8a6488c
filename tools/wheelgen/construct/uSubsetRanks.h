#pragma once

#include "uDesign.h"

#include <array>
#include <cstdint>

// Ranks of the t-subsets of 1..v in the combinatorial number system
// (v <= kMaxRankedPoints, t <= kMaxRankedSubset).
constexpr int kMaxRankedPoints = 100;
constexpr int kMaxRankedSubset = 16;

struct tBinomials
{
    std::array<std::array<uint64_t, kMaxRankedSubset + 1>, kMaxRankedPoints + 1> value{};
    tBinomials()
    {
        for (int n = 0; n <= kMaxRankedPoints; ++n) {
            value[n][0] = 1;
            for (int r = 1; r <= kMaxRankedSubset && r <= n; ++r)
                value[n][r] = value[n - 1][r - 1] + (r <= n - 1 ? value[n - 1][r] : 0);
        }
    }
};

inline const tBinomials& Binomials()
{
    static const tBinomials binomials;
    return binomials;
}

// Calls f(index) with each r-subset of 0..n-1 as r ascending indices
// (r <= kMaxRankedSubset), in order; never when r > n.
template <class F>
void ForEachCombination(int n, int r, F&& f)
{
    std::array<int, kMaxRankedSubset> index{};
    for (int i = 0; i < r; ++i)
        index[i] = i;
    while (r <= n) {
        f(index.data());
        int i = r - 1;
        while (i >= 0 && index[i] == n - r + i)
            --i;
        if (i < 0)
            return;
        ++index[i];
        for (int j = i + 1; j < r; ++j)
            index[j] = index[j - 1] + 1;
    }
}

// Calls f(rank) for every t-subset of the ticket (ascending numbers).
template <class F>
void ForEachSubsetRank(const tTicket& ticket, int t, F&& f)
{
    const auto& c = Binomials().value;
    ForEachCombination(static_cast<int>(ticket.size()), t, [&](const int* index) {
        uint64_t rank = 0;
        for (int i = 0; i < t; ++i)
            rank += c[ticket[index[i]] - 1][i + 1];
        f(rank);
    });
}
