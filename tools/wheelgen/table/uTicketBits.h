#pragma once

#include "uDesign.h"
#include "uNumberSet.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <vector>

// Bad input to the table computation (a ticket that does not fit the wheel).
class ETableError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

constexpr int kMaxTablePick = 10;
constexpr int kMaxTableNumbers = 127;

// Per match level b = 0..pick: either the tickets meeting a set in exactly b
// points, or (cumulative) in at least b points.
using tLevelCounts = std::array<int, kMaxTablePick + 1>;

// Compares levels top..1, the top level first: <0, 0 or >0.
int CompareLevels(const tLevelCounts& x, const tLevelCounts& y, int top);
tLevelCounts ExactFromCumulative(const tLevelCounts& cumulative, int top);

// Steps an ascending set to the next set of its size over 1..numbers in
// lexicographic order; false (set unchanged) after the last.
bool NextSet(std::vector<int>& set, int numbers);

// The wheel as bit sets: for every number the set of tickets holding it.
class tTicketBits
{
public:
    // Throws ETableError when a ticket is not `pick` ascending numbers in 1..numbers.
    tTicketBits(int pick, int numbers, const tTicketList& tickets);

    int Pick() const { return pick_; }
    int Numbers() const { return numbers_; }
    int Count() const { return static_cast<int>(tickets_.size()); }
    int Words() const { return words_; }
    const tTicketList& Tickets() const { return tickets_; }
    const tNumberSet& Mask(int ticket) const { return masks_[ticket]; }
    // `Words()` words; bit t set when ticket t holds the number.
    const uint64_t* Holding(int number) const
    {
        return holding_.data() + static_cast<std::size_t>(number) * words_;
    }
    int Degree(int number) const { return degrees_[number]; }
    // Valid bits of the last word.
    uint64_t LastWordMask() const { return lastWordMask_; }

private:
    int pick_;
    int numbers_;
    int words_;
    uint64_t lastWordMask_;
    tTicketList tickets_;
    std::vector<tNumberSet> masks_;
    std::vector<uint64_t> holding_;
    std::vector<int> degrees_;
};

// A wall-clock limit polled cheaply from inner loops.
class tDeadline
{
public:
    explicit tDeadline(double seconds);
    // True once the limit has passed; reads the clock on the first call and every 256th.
    bool Passed();

private:
    std::chrono::steady_clock::time_point end_;
    unsigned calls_ = 0;
    bool passed_ = false;
};
