#pragma once

#include "uDesign.h"

#include <cstdint>

// Coverings (m = n) with at most this many t-sets are pruned.
constexpr uint64_t kMaxPrunedSets = 40'000'000;

// The tickets of a covering of every t-set of 1..v without those whose
// t-sets all lie in other tickets kept: those whose removal leaves the
// fewest t-sets held once go first, each only while every one of its t-sets
// is held by another ticket still kept.
// Tickets are returned as they were when C(v, t) exceeds kMaxPrunedSets.
tTicketList WithoutRedundantTickets(const tTicketList& tickets, int v, int t);
