/*
 * Packs small values into two 64-bit words, so membership, overlap and subset tests take a few bit
 * operations instead of a walk over a ticket. Of builds a set from a list, dropping its order and
 * duplicates. Ticket turns the set back into a list through ForEach, whose ascending visits give
 * the order a tTicket needs.
 */
#pragma once

#include "uDesign.h"

#include <bit>
#include <compare>
#include <cstdint>

// A set of the values 0..127 as two words, bit x for value x: the numbers
// of a ticket or a draw (numbers up to 99, or points counted from 0).
struct tNumberSet
{
    uint64_t lo = 0;
    uint64_t hi = 0;

    // x must be 0..127. The shift uses x & 63, so 64 becomes bit 0 of hi and no shift reaches the
    // word width.
    void Add(int x) { (x < 64 ? lo : hi) |= uint64_t{1} << (x & 63); }
    void Remove(int x) { (x < 64 ? lo : hi) &= ~(uint64_t{1} << (x & 63)); }
    bool Has(int x) const { return ((x < 64 ? lo : hi) >> (x & 63)) & 1; }
    int Count() const { return std::popcount(lo) + std::popcount(hi); }
    int Lowest() const { return lo != 0 ? std::countr_zero(lo) : 64 + std::countr_zero(hi); } // non-empty
    bool Inside(const tNumberSet& other) const { return (lo & ~other.lo) == 0 && (hi & ~other.hi) == 0; }
    tNumberSet Union(const tNumberSet& other) const { return {lo | other.lo, hi | other.hi}; }
    tNumberSet Common(const tNumberSet& other) const { return {lo & other.lo, hi & other.hi}; }
    int CommonWith(const tNumberSet& other) const
    {
        return std::popcount(lo & other.lo) + std::popcount(hi & other.hi);
    }
    // Calls visit(x) for every value, ascending.
    template <typename tVisit>
    void ForEach(const tVisit& visit) const
    {
        for (uint64_t part = lo; part != 0; part &= part - 1)
            visit(std::countr_zero(part));
        for (uint64_t part = hi; part != 0; part &= part - 1)
            visit(64 + std::countr_zero(part));
    }

    static tNumberSet Of(const uint8_t* values, int count)
    {
        tNumberSet set;
        for (int i = 0; i < count; ++i)
            set.Add(values[i]);
        return set;
    }
    static tNumberSet Of(const tTicket& ticket) { return Of(ticket.data(), static_cast<int>(ticket.size())); }
    tTicket Ticket() const
    {
        tTicket ticket;
        ForEach([&](int x) { ticket.push_back(static_cast<uint8_t>(x)); });
        return ticket;
    }

    // Compares lo before hi, which is not lexicographic: {64} has lo = 0 and so sorts before {1}.
    friend auto operator<=>(const tNumberSet&, const tNumberSet&) = default;
};
