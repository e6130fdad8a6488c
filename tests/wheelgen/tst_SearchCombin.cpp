/*
 * Checks the subset arithmetic against brute force over small number ranges. Bit masks or fixed
 * point lists supply the expected sets, and ranking, unranking and the subset and superset walks
 * must agree with them and with the binomial counts. The tests share no state.
 */
#include "uCombin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

using namespace wheelsearch;

namespace {

// Bit x of the counter stands for number x, so each set comes out ascending, the form in which
// RankOf is used here. The shift needs numbers below 32; with 12 there are 4096 masks to filter.
std::vector<std::vector<uint8_t>> AllSubsets(int numbers, int size)
{
    std::vector<std::vector<uint8_t>> all;
    for (uint32_t bits = 0; bits < (1u << numbers); ++bits) {
        if (std::popcount(bits) != size)
            continue;
        std::vector<uint8_t> s;
        for (int x = 0; x < numbers; ++x)
            if (bits >> x & 1)
                s.push_back(static_cast<uint8_t>(x));
        all.push_back(s);
    }
    return all;
}

} // namespace

TEST(SearchCombin, RanksNumberEverySubsetOnce)
{
    for (int numbers : {5, 9, 12}) {
        for (int size : {1, 3, 5}) {
            std::set<uint64_t> ranks;
            for (const auto& s : AllSubsets(numbers, size)) {
                const uint64_t rank = RankOf(s.data(), size);
                uint8_t back[kMaxSubset];
                Unrank(rank, size, back, numbers);
                EXPECT_TRUE(std::equal(s.begin(), s.end(), back)) << numbers << " " << size;
                ranks.insert(rank);
            }
            // As many distinct ranks as the binomial, with the top one just below it, leave no
            // gaps: for 5 numbers and size 3 they are exactly 0 to 9.
            ASSERT_EQ(ranks.size(), Binomial(numbers, size));
            EXPECT_EQ(*ranks.rbegin(), Binomial(numbers, size) - 1);
        }
    }
}

TEST(SearchCombin, SubsetsWithForcedIndexMatchBruteForce)
{
    const std::vector<uint8_t> ticket = {2, 5, 6, 11, 17, 30, 41};
    for (int size = 1; size <= 5; ++size) {
        for (int forced = -1; forced < 7; ++forced) {
            std::set<uint64_t> seen;
            ForEachSubset(ticket.data(), 7, size, forced, [&](uint64_t rank, uint32_t bits) {
                std::vector<uint8_t> s;
                // The bits are positions in the ticket, not numbers: bit 3 means 11.
                for (int i = 0; i < 7; ++i)
                    if (bits >> i & 1)
                        s.push_back(ticket[i]);
                ASSERT_EQ(static_cast<int>(s.size()), size);
                EXPECT_EQ(rank, RankOf(s.data(), size));
                EXPECT_TRUE(forced < 0 || (bits >> forced & 1));
                seen.insert(bits);
            });
            // A forced position leaves size - 1 picks among the other six, so size 3 gives C(6, 2)
            // = 15 subsets instead of C(7, 3) = 35.
            EXPECT_EQ(seen.size(), forced < 0 ? Binomial(7, size) : Binomial(6, size - 1));
        }
    }
}

TEST(SearchCombin, SupersetsAreExactlyTheDrawsHoldingTheSet)
{
    const uint8_t core[] = {3, 8};
    std::set<uint64_t> seen;
    ForEachSuperset(core, 2, 12, 5, [&](uint64_t rank, const uint8_t* points) {
        EXPECT_TRUE(std::is_sorted(points, points + 5));
        EXPECT_TRUE(std::binary_search(points, points + 5, 3));
        EXPECT_TRUE(std::binary_search(points, points + 5, 8));
        EXPECT_EQ(rank, RankOf(points, 5));
        seen.insert(rank);
    });
    // With 3 and 8 fixed, three more points come from the other ten numbers: 120 draws.
    EXPECT_EQ(seen.size(), Binomial(10, 3));
}

TEST(SearchCombin, MasksCountCommonPointsAcrossBothWords)
{
    const uint8_t a[] = {0, 5, 63, 64, 98};
    const uint8_t b[] = {5, 63, 64, 97};
    EXPECT_EQ(tNumberSet::Of(a, 5).CommonWith(tNumberSet::Of(b, 4)), 3);
}

TEST(SearchCombin, SubsetRanksStopWhereAsked)
{
    const uint8_t points[] = {1, 4, 6, 9, 13, 20, 33};
    for (int size : {0, 1, 3, 7}) {
        std::vector<uint64_t> expected;
        ForEachSubset(points, 7, size, -1, [&](uint64_t rank, uint32_t) { expected.push_back(rank); });
        std::vector<uint64_t> seen;
        EXPECT_FALSE(FindSubsetRank(points, 7, size, [&](uint64_t rank) {
            seen.push_back(rank);
            return false;
        }));
        // Kept in visiting order, because the early-stop check below needs the second rank
        // visited, not the second smallest.
        const std::vector<uint64_t> all = seen;
        std::sort(seen.begin(), seen.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(seen, expected) << size;
        // Sizes 0 and 7 have a single subset, so there is no second rank to stop at.
        if (all.size() < 2)
            continue;
        int calls = 0;
        EXPECT_TRUE(FindSubsetRank(points, 7, size, [&](uint64_t rank) {
            ++calls;
            return rank == all[1];
        }));
        EXPECT_EQ(calls, 2) << size;
    }
}
