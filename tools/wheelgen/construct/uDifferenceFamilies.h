#pragma once

#include "uDesign.h"

#include <cstdint>
#include <optional>
#include <vector>

// Base blocks of k elements of Z_n whose differences meet every element
// outside the subgroup H of order g once, and no element of H (n odd, or
// n / 2 in H). Developed over Z_n they form a k-GDD of type g^(n/g): the
// groups are the cosets of H, and every pair of numbers of different
// groups lies in exactly one block. Found by a randomised search, each
// block holding 0 and the smallest difference still free: try s shuffles
// the elements with its own shuffle on mt19937_64 seeded s, the same on
// every platform, and gives up after `nodesPerTry` nodes; the seeds
// firstSeed, firstSeed + 1, ... are tried `tries` times. Nothing for
// impossible parameters or when no try finds a family.
std::optional<std::vector<std::vector<int>>>
RelativeDifferenceFamily(int n, int g, int k, uint64_t nodesPerTry, uint64_t firstSeed, int tries);

// A cyclic k-GDD of type g^(n/g) the builder knows: the development of a
// relative difference family over Z_n (numbers 1..n; number x lies in
// group (x - 1) mod (n / g)).
struct tDivisibleDesign
{
    int n = 0;
    int g = 0;
    int k = 0;
};

// The cyclic GDDs with blocks of k whose families a known seed finds.
std::vector<tDivisibleDesign> KnownDivisibleDesigns(int k);

// The blocks of a known design, made once on first use (empty for one not
// known); safe to share between threads.
const tTicketList& DivisibleDesignBlocks(const tDivisibleDesign& design);
