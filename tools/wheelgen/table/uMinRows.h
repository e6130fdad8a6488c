#pragma once

#include "uTicketBits.h"

#include <optional>

// For every a = 1..pick the smallest count vector (c_a, ..., c_1) over all
// a-sets of numbers, exact per level, searched by `threads` threads. Nothing
// when the deadline passed first.
using tMinRows = std::array<tLevelCounts, kMaxTablePick + 1>;
std::optional<tMinRows> MinRows(const tTicketBits& bits, tDeadline& deadline, int threads = 1);
