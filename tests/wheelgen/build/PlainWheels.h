/*
 * Slow but simple reference code that other tests compare with. One function walks through all
 * subsets of a given size in lexicographic order; the lists of tickets, the check of a guarantee
 * and the greedy wheel maker are built on it.
 */
#pragma once

#include "uDesign.h"

#include <algorithm>
#include <functional>
#include <vector>

// Test-side references: plain enumeration of draws and a greedy wheel maker.

inline void ForEachSubset(int numbers, int size, const std::function<void(const tTicket&)>& visit)
{
    // Starts at 1..size, so size must not exceed numbers.
    tTicket subset(size);
    for (int i = 0; i < size; ++i)
        subset[i] = static_cast<uint8_t>(i + 1);
    while (true) {
        visit(subset);
        // Position i can reach at most numbers - size + i + 1. The rightmost position below its
        // maximum goes up by one and those after it follow on: of 5 numbers, 1, 4, 5 is followed
        // by 2, 3, 4.
        int i = size - 1;
        while (i >= 0 && subset[i] == numbers - size + i + 1)
            --i;
        if (i < 0)
            return;
        ++subset[i];
        for (int j = i + 1; j < size; ++j)
            subset[j] = static_cast<uint8_t>(subset[j - 1] + 1);
    }
}

// Every pick-set of the cell's numbers.
inline tTicketList AllTickets(const tCell& cell)
{
    tTicketList tickets;
    ForEachSubset(cell.numbers, cell.pick, [&](const tTicket& t) { tickets.push_back(t); });
    return tickets;
}

inline int CommonCount(const tTicket& a, const tTicket& b)
{
    int common = 0;
    for (uint8_t x : a)
        common += std::find(b.begin(), b.end(), x) != b.end();
    return common;
}

// Looks for a draw that no ticket meets, so an empty list fails. The walk cannot be stopped early;
// after the first miss the flag merely skips the comparisons.
inline bool PlainMeets(const tCell& cell, const tTicketList& tickets)
{
    bool meets = true;
    ForEachSubset(cell.numbers, cell.n, [&](const tTicket& draw) {
        if (meets && std::none_of(tickets.begin(), tickets.end(),
                                  [&](const tTicket& t) { return CommonCount(t, draw) >= cell.m; }))
            meets = false;
    });
    return meets;
}

// Repeatedly takes the ticket that meets the most draws not yet met.
inline tTicketList GreedyWheel(const tCell& cell)
{
    std::vector<tTicket> candidates, draws;
    ForEachSubset(cell.numbers, cell.pick, [&](const tTicket& t) { candidates.push_back(t); });
    ForEachSubset(cell.numbers, cell.n, [&](const tTicket& d) { draws.push_back(d); });
    // For each candidate, the indices of the draws it meets, worked out once because every round
    // counts them again.
    std::vector<std::vector<int>> meets(candidates.size());
    for (std::size_t c = 0; c < candidates.size(); ++c)
        for (std::size_t d = 0; d < draws.size(); ++d)
            if (CommonCount(candidates[c], draws[d]) >= cell.m)
                meets[c].push_back(static_cast<int>(d));
    std::vector<bool> met(draws.size(), false);
    std::size_t left = draws.size();
    tTicketList wheel;
    // Ends as long as m is at most pick and n: each draw left is then met by some candidate, so
    // each round meets at least one more.
    while (left > 0) {
        std::size_t best = 0, bestGain = 0;
        for (std::size_t c = 0; c < candidates.size(); ++c) {
            std::size_t gain = 0;
            for (int d : meets[c])
                gain += !met[d];
            // On equal gains the earlier candidate stays, so the same cell gives the same wheel
            // each time.
            if (gain > bestGain) {
                bestGain = gain;
                best = c;
            }
        }
        for (int d : meets[best])
            if (!met[d]) {
                met[d] = true;
                --left;
            }
        wheel.push_back(candidates[best]);
    }
    return wheel;
}
