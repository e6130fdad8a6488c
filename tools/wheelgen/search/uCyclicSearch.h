#pragma once

#include "uCoverage.h"

#include <atomic>
#include <vector>

namespace wheelsearch {

// Local search for wheels made of whole orbits of the cyclic group Z_G. The
// group turns each block of G consecutive points and fixes the points left
// over (numbers mod G of them).
// A move swaps one point of a base ticket and so of every ticket in its
// orbit; the search space is G times smaller than that of single tickets.
class tCyclicSearch
{
public:
    tCyclicSearch(const tCell& cell, int group, uint64_t seed);

    // Runs until the work done reaches `workLimit`, a complete wheel of at
    // most `target` tickets is found (0: no target), or `stop` is set.
    void RunUntil(uint64_t workLimit, int target, const std::atomic<bool>* stop);

    // The smallest complete wheel found, without repeated tickets.
    const tTicketList& Best() const { return best_; }
    uint64_t Work() const { return coverage_.Work(); }

private:
    int Shift(int point, int by) const;
    void AddOrbit(const uint8_t* base);
    void RemoveOrbit(int orbit);
    void MoveOrbit(int orbit, int out, int in);
    void Step();
    void OnComplete();

    tCoverage coverage_;
    tRandom random_;
    int group_;
    int moved_; // points below this one are turned
    int lowerBound_;
    std::vector<std::vector<uint8_t>> bases_; // orbit j holds tickets j*group_ .. j*group_ + group_ - 1
    std::vector<uint64_t> tabuUntil_;         // per orbit and point
    tTicketList best_;
    uint64_t step_ = 0;
    bool finished_ = false;
};

} // namespace wheelsearch
