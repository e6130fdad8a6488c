#pragma once

#include "uDesign.h"

#include <algorithm>
#include <compare>
#include <cstdint>

// A wheel the constructions can make: pick k over the numbers 1..v, with
// some ticket sharing t numbers with every draw that holds p of them (p = t:
// a covering). t = 0 asks for one ticket of any k numbers.
struct tWheelShape
{
    int v = 0;
    int k = 0;
    int p = 0;
    int t = 0;

    friend auto operator<=>(const tWheelShape&, const tWheelShape&) = default;
};

inline tWheelShape CoveringShape(int v, int k, int t)
{
    return {v, k, t, t};
}

inline tWheelShape ShapeOfCell(const tCell& cell)
{
    return {cell.numbers, cell.pick, cell.n, cell.m};
}

inline tCell CellOfShape(const tWheelShape& shape)
{
    return {shape.k, shape.v, shape.t, shape.p};
}

// Matches some ticket of a wheel made for `shape` is sure to share with a
// draw holding `a` of its numbers (0 <= a <= v). A draw with fewer than p
// numbers grows to p numbers, losing at most p - a of the t matches; any
// ticket holds at least a - (v - k) of the draw.
inline int SureMatches(const tWheelShape& shape, int a)
{
    const int fromGuarantee = std::clamp(a - shape.p + shape.t, 0, shape.t);
    return std::max(fromGuarantee, a - (shape.v - shape.k));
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
