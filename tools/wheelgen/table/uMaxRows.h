#pragma once

#include "uTicketBits.h"

#include <optional>

// The largest count vectors of a wheel: for every a = 1..pick the largest
// (c_a, ..., c_1) over all a-sets of numbers, and the extra row, the largest
// (c_(pick-1), ..., c_1) over the pick-sets that are not tickets. Counts are
// exact per level (index b = tickets meeting the set in exactly b points).
struct tMaxRows
{
    std::array<tLevelCounts, kMaxTablePick + 1> rows{};
    tLevelCounts extra{};
};

// Searched by `threads` threads; nothing when the deadline passed first.
std::optional<tMaxRows> MaxRows(const tTicketBits& bits, tDeadline& deadline, int threads = 1);
