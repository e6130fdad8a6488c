#pragma once

#include "uDesign.h"

#include <cstdint>
#include <optional>

// A covering of the pairs of 1..v by ceil(v/4 * ceil((v-1)/3)) blocks of
// four, v = 7 or 10 mod 12 (v >= 22): two numbers x and y share four
// blocks and every other pair lies in exactly one. The eight other
// numbers of those blocks are paired in them; x and y each meet the
// remaining v - 10 numbers in a partition into triples; the rest is an
// exact cover of the pairs left by blocks of four. An element of order
// three fixing x, y and one of their pairs keeps everything invariant:
// `xFixed` and `yFixed` of the two partitions' triples are orbits of it,
// the others are chosen at random, and the exact cover of pair orbits by
// block orbits is searched depth-first within `nodeLimit` nodes. Try s
// uses mt19937_64 seeded s (its own shuffles, the same on every platform);
// the seeds from `seed` on are tried `tries` times. Numbers: x = v - 1,
// y = v. Nothing when no try succeeds.
std::optional<tTicketList> TightQuadrupleCovering(int v, int xFixed, int yFixed, uint64_t seed, int tries,
                                                  uint64_t nodeLimit);

// The same bound for v = 0 mod 3 (v >= 12): for even v the numbers are
// matched in pairs that lie in two blocks; for odd v number 1 lies twice
// with 2..5 and the numbers from 6 on are matched so; every other pair
// lies in exactly one block. The blocks are invariant under an element of
// order three fixing `fixed` of the matched numbers (for odd v also 1 and
// 2); the matching of its orbits is chosen at random and the exact cover
// searched as above.
std::optional<tTicketList> MatchedQuadrupleCovering(int v, int fixed, uint64_t seed, int tries,
                                                    uint64_t nodeLimit);
