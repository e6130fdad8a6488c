#pragma once

#include "uDesign.h"

#include <string>
#include <vector>

// A resolvable covering of the pairs of 1..u: every class is a set of
// blocks holding each number (a partition, or nearly one), and every pair
// lies in a block of some class.
struct tResolution
{
    std::string name;
    std::vector<tTicketList> classes; // blocks of at most k numbers, ascending
};

// The resolvable pair coverings of 1..u with blocks of at most k numbers
// worth joining (k >= 2): a 1-factorisation (pairs merged into blocks of k),
// and the parallel classes of the lines of AG(n, q), q <= k, restricted to u
// points (each class stays a partition of the points left; short blocks of
// a class are merged). Made once per (u, k); safe to share between threads.
const std::vector<tResolution>& ResolvablePairCoverings(int u, int k);

// Tickets holding a block of class j of `first` (over 1..u1) and one of
// class j of `second` (shifted by u1), classes paired largest with
// smallest; the shorter list of classes repeats its smallest class. Any
// pair of one part lies in a block of some class j, and class j of the
// other part holds every number: so every 3-set with two numbers in one
// part and one in the other lies in a ticket. Blocks are filled up to k1
// and k2 numbers within their parts.
tTicketList JoinedResolutions(const tResolution& first, int u1, int k1, const tResolution& second, int u2,
                              int k2);

// The ticket count JoinedResolutions gives.
uint64_t JoinedSize(const tResolution& first, const tResolution& second);
