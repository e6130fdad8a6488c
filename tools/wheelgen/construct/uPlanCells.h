#pragma once

#include "uDesign.h"

#include <algorithm>
#include <cstdint>

// The cells the constructions plan with. m = 0 asks for one ticket of any
// pick numbers.

// The covering cell: pick k over v numbers, every t-set inside some ticket.
inline tCell CoveringCell(int v, int k, int t)
{
    return {k, v, t, t};
}

// Matches some ticket of a wheel made for `cell` is sure to share with a
// draw holding `a` of its numbers (0 <= a <= numbers). A draw with fewer
// than n numbers grows to n numbers, losing at most n - a of the m matches;
// any ticket holds at least a - (numbers - pick) of the draw.
inline int SureMatches(const tCell& cell, int a)
{
    const int fromGuarantee = std::clamp(a - cell.n + cell.m, 0, cell.m);
    return std::max(fromGuarantee, a - (cell.numbers - cell.pick));
}

// Ticket counts of plans saturate here; such a plan is never built.
constexpr uint64_t kNoWheel = uint64_t{1} << 50;

inline uint64_t AddSizes(uint64_t a, uint64_t b)
{
    return std::min(kNoWheel, a + b);
}

inline uint64_t MultiplySizes(uint64_t a, uint64_t b)
{
    if (a == 0 || b == 0)
        return 0;
    if (a >= kNoWheel || b >= kNoWheel || a > kNoWheel / b)
        return kNoWheel;
    return std::min(kNoWheel, a * b);
}
