/*
 * Keeps a set of small numbers as bits, so that union, inclusion and overlap take a few word
 * operations, and converts it from and to a tTicket.
 */
#pragma once

#include "uDesign.h"

#include <bit>
#include <cstdint>

// A set of the numbers 0..127 as two words.
struct tPointSet
{
    uint64_t lo = 0;
    uint64_t hi = 0;

    // x must lie in 0..127: the comparison picks the word and x & 63 the bit, so 70 becomes bit 6
    // of hi.
    void Add(int x) { (x < 64 ? lo : hi) |= uint64_t{1} << (x & 63); }
    bool Has(int x) const { return ((x < 64 ? lo : hi) >> (x & 63)) & 1; }
    int Count() const { return std::popcount(lo) + std::popcount(hi); }
    int Lowest() const { return lo != 0 ? std::countr_zero(lo) : 64 + std::countr_zero(hi); } // non-empty
    bool Inside(const tPointSet& other) const { return (lo & ~other.lo) == 0 && (hi & ~other.hi) == 0; }
    tPointSet Union(const tPointSet& other) const { return {lo | other.lo, hi | other.hi}; }
    int CommonWith(const tPointSet& other) const
    {
        return std::popcount(lo & other.lo) + std::popcount(hi & other.hi);
    }

    static tPointSet Of(const tTicket& ticket)
    {
        tPointSet set;
        for (uint8_t x : ticket)
            set.Add(x);
        return set;
    }
    // Lists the members in ascending order, each once.
    tTicket Ticket() const
    {
        tTicket ticket;
        for (int x = 0; x < 128; ++x)
            if (Has(x))
                ticket.push_back(static_cast<uint8_t>(x));
        return ticket;
    }
};
