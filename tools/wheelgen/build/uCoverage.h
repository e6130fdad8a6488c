#pragma once

#include "uDesign.h"

#include <array>
#include <cstdint>
#include <optional>

// A ticket as a set of numbers 1..99 (bit x = number x).
struct tMask
{
    std::array<uint64_t, 2> words{};

    void Set(int number) { words[number >> 6] |= uint64_t{1} << (number & 63); }
    void Clear(int number) { words[number >> 6] &= ~(uint64_t{1} << (number & 63)); }
    bool Has(int number) const { return (words[number >> 6] >> (number & 63)) & 1; }
    int Common(const tMask& other) const
    {
        return __builtin_popcountll(words[0] & other.words[0]) +
               __builtin_popcountll(words[1] & other.words[1]);
    }
};

tMask MaskOf(const tTicket& ticket);

enum class tVerdict
{
    Meets,
    Fails,
    Unknown, // the work budget ran out
};

struct tCheck
{
    tVerdict verdict = tVerdict::Unknown;
    tTicket counterexample; // a draw no ticket meets in m numbers (when Fails)
};

// Every n-subset of 1..numbers against the tickets, depth first: a partial
// draw already met in m numbers by some ticket closes its whole subtree.
// Gives Unknown after `budget` ticket updates.
tCheck CheckExhaustive(const tCell& cell, const tTicketList& tickets, uint64_t budget);

// Random draws, each pushed by swaps toward one that fewer tickets meet in
// m numbers; gives a draw no ticket meets, or nothing.
std::optional<tTicket> FindCounterexample(const tCell& cell, const tTicketList& tickets, int samples,
                                          uint64_t seed);
