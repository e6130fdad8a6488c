#pragma once

#include "uCoverage.h"

#include <atomic>
#include <optional>
#include <vector>

namespace wheelsearch {

// A permutation group on the points, as the list of its elements.
struct tGroup
{
    int order = 0;
    std::vector<std::vector<uint8_t>> image;   // image[g][x]
    std::vector<std::vector<uint8_t>> inverse; // inverse[g][x]
};

// The shifts x -> x + b (mod G) on the points 0..G-1, G = numbers - fixed;
// the last `fixed` points stay.
tGroup CyclicGroup(int numbers, int fixed);

// The affine maps x -> a x + b (mod q) on the points 0..q-1, q prime, a in
// the subgroup of index `index` of the multiplicative group; the points
// q..numbers-1 stay. Nothing when q is not a prime or index does not
// divide q - 1.
std::optional<tGroup> AffineGroup(int numbers, int q, int index);

// Local search for wheels made of whole orbits of a cyclic group. A move
// swaps one point of a base ticket and so of every ticket in its orbit; the
// search space is the group's order times smaller than that of single
// tickets.
class tCyclicSearch
{
public:
    tCyclicSearch(const tCell& cell, const tGroup& group, uint64_t seed);

    // Builds a wheel of whole orbits, then searches, until the work done
    // reaches `workLimit`, a complete wheel of at most `target` tickets is
    // found (0: no target), or `stop` is set.
    void RunUntil(uint64_t workLimit, int target, const std::atomic<bool>* stop);

    // The smallest complete wheel found, without repeated tickets (empty
    // while there is none).
    const tTicketList& Best() const { return best_; }
    uint64_t Work() const { return coverage_.Work(); }

private:
    void AddOrbit(const uint8_t* base);
    void RemoveOrbit(int orbit);
    void MoveOrbit(int orbit, int out, int in);
    void Step();
    void OnComplete();

    tCoverage coverage_;
    tRandom random_;
    const tGroup& group_;
    int lowerBound_;
    std::vector<std::vector<uint8_t>> bases_; // orbit j holds tickets j*order .. j*order + order - 1
    std::vector<uint64_t> tabuUntil_;         // per orbit and point
    tTicketList best_;
    uint64_t step_ = 0;
    bool finished_ = false;
};

} // namespace wheelsearch
