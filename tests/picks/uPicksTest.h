#pragma once

#include "picks/uPickNumbers.h"

#include <vector>

// The number of every position 1..N, kEmpty where none stands.
inline std::vector<int> PositionsOf(const tPickNumbers& picks)
{
    std::vector<int> values;
    for (int pos = 1; pos <= picks.Numbers(); ++pos)
        values.push_back(picks.At(pos));
    return values;
}
