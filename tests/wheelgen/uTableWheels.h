/*
 * Builds ticket lists in four ways: random draws, the shifts of one block, every set of a size,
 * and a greedy covering. Each path ends in SortedTicket, so tickets are ascending and count from
 * 1. The greedy one seeds a block with the lowest-ranked uncovered strength-set, fills it number
 * by number and marks what it covers, until no rank is open. Callers need pick at most numbers,
 * and strength at most pick.
 */
#pragma once

#include "uDesign.h"
#include "uTicketBits.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <random>
#include <vector>

// Wheels for the table tests and benchmarks.
namespace tablewheels {

inline tTicket SortedTicket(std::vector<int> numbers)
{
    std::sort(numbers.begin(), numbers.end());
    return tTicket(numbers.begin(), numbers.end());
}

// `count` random tickets (duplicates possible).
inline tTicketList RandomWheel(int pick, int numbers, int count, uint64_t seed)
{
    // The seed fixes the generator's sequence, but std::shuffle may order differently in another
    // standard library, so exact tickets are repeatable within one library.
    std::mt19937_64 random(seed);
    std::vector<int> pool(numbers);
    std::iota(pool.begin(), pool.end(), 1);
    tTicketList tickets;
    for (int t = 0; t < count; ++t) {
        std::shuffle(pool.begin(), pool.end(), random);
        tickets.push_back(SortedTicket(std::vector<int>(pool.begin(), pool.begin() + pick)));
    }
    return tickets;
}

// The orbit of one block under x -> x + 1 (mod numbers).
inline tTicketList CyclicWheel(int numbers, const std::vector<int>& block)
{
    tTicketList tickets;
    for (int shift = 0; shift < numbers; ++shift) {
        std::vector<int> ticket;
        // Works from 0 for the modulo and back: with 7 numbers, 6 shifted by 3 gives (5 + 3) % 7 +
        // 1 = 2.
        for (int x : block)
            ticket.push_back((x - 1 + shift) % numbers + 1);
        tickets.push_back(SortedTicket(ticket));
    }
    // A block that some shift maps onto itself yields repeats, such as {1, 3} in 4 numbers, where
    // four shifts leave two tickets. The sort brings equal tickets together for unique.
    std::sort(tickets.begin(), tickets.end());
    tickets.erase(std::unique(tickets.begin(), tickets.end()), tickets.end());
    return tickets;
}

inline tTicketList FullWheel(int pick, int numbers)
{
    tTicketList tickets;
    std::vector<int> set(pick);
    std::iota(set.begin(), set.end(), 1);
    do
        tickets.push_back(SortedTicket(set));
    while (NextSet(set, numbers));
    return tickets;
}

// A greedy covering: every `strength`-set of 1..numbers lies in some ticket.
class tGreedyCovering
{
public:
    // Row x holds C(x, y) for y up to strength, with zeros where y exceeds x. Rank and Unrank read
    // those zeros.
    tGreedyCovering(int pick, int numbers, int strength, uint64_t seed)
        : pick_(pick), numbers_(numbers), strength_(strength), random_(seed)
    {
        for (int x = 0; x <= numbers; ++x) {
            binomial_.emplace_back(strength + 1, 0);
            binomial_[x][0] = 1;
            for (int y = 1; y <= std::min(x, strength); ++y)
                binomial_[x][y] = binomial_[x - 1][y - 1] + (y <= x - 1 ? binomial_[x - 1][y] : 0);
        }
        covered_.assign(binomial_[numbers][strength], false);
    }

    tTicketList Build()
    {
        tTicketList tickets;
        for (uint64_t rank = 0; rank < covered_.size(); ++rank) {
            if (covered_[rank])
                continue;
            // Starting from an uncovered set means each ticket covers something new, and Cover
            // closes this rank along with the others.
            std::vector<int> block = Unrank(rank);
            while (static_cast<int>(block.size()) < pick_)
                block.push_back(BestAddition(block));
            Cover(block, {}, 0);
            tickets.push_back(SortedTicket(block));
        }
        return tickets;
    }

private:
    // Colex rank of an ascending set.
    uint64_t Rank(const std::vector<int>& set) const
    {
        // {2, 4, 5} gives C(1, 1) + C(3, 2) + C(4, 3) = 1 + 3 + 4 = 8.
        uint64_t rank = 0;
        for (std::size_t i = 0; i < set.size(); ++i)
            rank += binomial_[set[i] - 1][i + 1];
        return rank;
    }

    std::vector<int> Unrank(uint64_t rank) const
    {
        std::vector<int> set(strength_);
        // From the largest element down, x stops at the first C(x, i) above the rank. For rank 8,
        // C(5, 3) = 10 gives 5 and leaves 4, C(4, 2) = 6 gives 4 and leaves 1, then 2 follows.
        for (int i = strength_; i >= 1; --i) {
            int x = i;
            while (binomial_[x][i] <= rank)
                ++x;
            set[i - 1] = x;
            rank -= binomial_[x - 1][i];
        }
        return set;
    }

    // Uncovered strength-sets of block + extra that hold extra.
    int Gain(const std::vector<int>& block, int extra, std::vector<int> chosen, std::size_t from) const
    {
        // The indices in chosen rise, so a subset is met once. Sorting is needed since additions
        // join the block in arbitrary order and Rank expects ascending input.
        if (static_cast<int>(chosen.size()) == strength_ - 1) {
            chosen.push_back(extra);
            std::sort(chosen.begin(), chosen.end());
            return covered_[Rank(chosen)] ? 0 : 1;
        }
        int gain = 0;
        for (std::size_t i = from; i < block.size(); ++i) {
            chosen.push_back(block[i]);
            gain += Gain(block, extra, chosen, i + 1);
            chosen.pop_back();
        }
        return gain;
    }

    int BestAddition(const std::vector<int>& block)
    {
        int best = 0;
        // Below zero so that a number with no gain can still win; the initial best of 0 is not a
        // valid number.
        int bestGain = -1;
        std::vector<int> order(numbers_);
        std::iota(order.begin(), order.end(), 1);
        // With the strict comparison below, ties go to the first in this random order.
        std::shuffle(order.begin(), order.end(), random_);
        for (int x : order) {
            if (std::find(block.begin(), block.end(), x) != block.end())
                continue;
            const int gain = Gain(block, x, {}, 0);
            if (gain > bestGain) {
                best = x;
                bestGain = gain;
            }
        }
        return best;
    }

    void Cover(const std::vector<int>& block, std::vector<int> chosen, std::size_t from)
    {
        if (static_cast<int>(chosen.size()) == strength_) {
            std::sort(chosen.begin(), chosen.end());
            covered_[Rank(chosen)] = true;
            return;
        }
        for (std::size_t i = from; i < block.size(); ++i) {
            chosen.push_back(block[i]);
            Cover(block, chosen, i + 1);
            chosen.pop_back();
        }
    }

    int pick_;
    int numbers_;
    int strength_;
    std::mt19937_64 random_;
    std::vector<std::vector<uint64_t>> binomial_;
    // One flag per rank. Build leaves them all set, so a second call on the same object returns no
    // tickets.
    std::vector<bool> covered_;
};

inline tTicketList GreedyCovering(int pick, int numbers, int strength, uint64_t seed)
{
    return tGreedyCovering(pick, numbers, strength, seed).Build();
}

} // namespace tablewheels
