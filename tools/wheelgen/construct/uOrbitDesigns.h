#pragma once

#include "uDesign.h"

#include <cstdint>
#include <functional>
#include <optional>

// The smallest covering of every t-set of the q + 1 points of the
// projective line over GF(q) (numbers 1..q+1, infinity last) and `fixed`
// further points (numbers q+2..) by k-sets that is a union of orbits of
// PSL(2, q), the further points fixed: the group's orbits of t-sets are the
// rows of a set cover, its orbits of k-sets the columns, solved by branch
// and bound within `nodeLimit` nodes (the best cover found so far when the
// limit is reached). Nothing when q is not a prime power or the orbits are
// too many to list. A cover of C(v, t) / C(k, t) blocks, v = q + 1 +
// fixed, is a Steiner system S(t, k, v).
std::optional<tTicketList> LinearGroupCovering(int q, int fixed, int k, int t, uint64_t nodeLimit);

// The same for the cyclic group Z_n turning `copies` copies of Z_n
// (numbers 1..n, n+1..2n, ...) and fixing `fixed` further numbers.
std::optional<tTicketList> CyclicCovering(int n, int copies, int fixed, int k, int t, uint64_t nodeLimit);

// How a wheel search runs: from the orbits of the `start` tickets (if
// any), `steps` steps at most, up to the first wheel of at most `target`
// tickets, or until `stop` says so.
struct tCoveringSearchLimits
{
    uint64_t target = 0;
    uint64_t seed = 1;
    uint64_t steps = 0;
    std::function<bool()> stop;
    tTicketList start;
};

// A wheel for the cell (every n-set of the numbers meets a ticket in m or
// more) found by local search over all tickets (`tCoverLocalSearch`: the
// draws are the rows, the tickets the columns): the smallest found within
// the limits.
std::optional<tTicketList> WheelSearch(const tCell& cell, const tCoveringSearchLimits& limits);

// The same over the orbits of tickets and of draws under Z_order turning
// `copies` copies of itself (numbers 1..order, order+1..2 order, ...), the
// numbers after them fixed: the wheel is a union of orbits.
std::optional<tTicketList> CyclicWheelSearch(int order, int copies, const tCell& cell,
                                             const tCoveringSearchLimits& limits);

// The same over the orbits of the affine maps x -> a x + b of GF(q)
// (numbers 1..q), a in the subgroup of index `index` of the multiplicative
// group, the numbers after q fixed.
std::optional<tTicketList> AffineWheelSearch(int q, int index, const tCell& cell,
                                             const tCoveringSearchLimits& limits);

// A Steiner system S(t, k, v) invariant under the same cyclic group: an
// exact cover of its orbits of t-sets by orbits of k-sets meeting each of
// their t-sets once, searched depth-first (the row with fewest free
// columns first) within `nodeLimit` nodes per try; try i shuffles with
// mt19937_64 seeded seed + i (its own shuffles, the same on every
// platform). Nothing when no try finds one.
std::optional<tTicketList> CyclicSteinerSystem(int n, int copies, int fixed, int k, int t, uint64_t seed,
                                               int tries, uint64_t nodeLimit);

// The same for the affine maps x -> a x + b of GF(q) (numbers 1..q), a in
// the subgroup of index `index` of the multiplicative group, and `fixed`
// further numbers they fix.
std::optional<tTicketList> AffineGroupCovering(int q, int index, int fixed, int k, int t, uint64_t nodeLimit);

// A Steiner system S(t, k, q + fixed) invariant under the same affine
// group, searched as CyclicSteinerSystem does.
std::optional<tTicketList> AffineSteinerSystem(int q, int index, int fixed, int k, int t, uint64_t seed,
                                               int tries, uint64_t nodeLimit);
