#pragma once

#include "uDesign.h"

// A covering of every t-set of 1..v0 by `blocks` (ascending numbers, at most
// k each) turned into one of 1..v with pick k: points are deleted one by one,
// each time the one whose loss leaves the most blocks with fewer than t
// points (those blocks hold no t-set any more and go); the points left are
// renumbered 1..v in order. Blocks inside others go, short blocks are
// merged while they fit into k numbers, and each is filled up with the
// lowest numbers it lacks. Any t-set of the points left lay in a block,
// which keeps it.
tTicketList RestrictedCovering(const tTicketList& blocks, int v0, int v, int k, int t);

// Tickets of at most k numbers over 1..v made into tickets of exactly k:
// tickets inside others go, the short rest are merged while their union
// fits into k numbers (largest first, each into the first of the latest 256
// short ones it fits) and filled up with the lowest numbers missing. Every
// set a ticket held is still held.
tTicketList CompactedTickets(tTicketList tickets, int v, int k);
