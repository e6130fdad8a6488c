#pragma once

#include "uDesign.h"

#include <optional>

// m = 1: every number but n - 1 of them on some ticket, ceil((N - n + 1) / k)
// tickets (pick 2 included, for the constructions below).
tTicketList TrivialWheel(const tCell& cell);

// Numbers split into ranges, each with a wheel "m if n_i" (or one ticket, or
// no ticket at all, counting as n_i = size + 1) so that Σ(n_i - 1) ≤ n - 1:
// any n drawn numbers put n_i of them into some range i. The split is the
// cheapest one by dynamic programming over the wheels `lookup` knows; a
// single range with a stronger guarantee counts too. Nothing when no split
// uses known wheels only.
std::optional<tTicketList> PartitionWheel(const tCell& cell, const tWheelLookup& lookup);

// The wheel of numbers - 1 plus number N: draws holding N are met by N joined
// to a pick - 1 wheel "m - 1 if n - 1" over the other numbers.
std::optional<tTicketList> AddPointWheel(const tCell& cell, const tTicketList& smaller,
                                         const tWheelLookup& lookup);

// The wheel of numbers + 1 without its top number: that number is replaced
// by the least used number not on the ticket; duplicates are dropped.
tTicketList RemovePointWheel(const tCell& cell, const tTicketList& larger);

// Sorted tickets without repeats.
tTicketList Normalized(tTicketList tickets);
