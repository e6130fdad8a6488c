#pragma once

#include "uTicketBits.h"

#include <optional>

// The smallest count vector (c_size, ..., c_1) over all size-sets of numbers,
// exact per level. Nothing when the deadline passed first.
std::optional<tLevelCounts> MinRow(const tTicketBits& bits, int size, tDeadline& deadline);
