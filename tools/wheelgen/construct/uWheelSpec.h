#pragma once

#include "uDesign.h"

#include <algorithm>
#include <compare>
#include <cstdint>

// A wheel the constructions can make: pick k over the numbers 1..v, with
// some ticket sharing t numbers with every draw that holds p of them (p = t:
// a covering). t = 0 asks for one ticket of any k numbers.
struct tWheelSpec
{
    int v = 0;
    int k = 0;
    int p = 0;
    int t = 0;

    friend auto operator<=>(const tWheelSpec&, const tWheelSpec&) = default;
};

inline tWheelSpec CoveringSpec(int v, int k, int t)
{
    return {v, k, t, t};
}

inline tWheelSpec SpecOfCell(const tCell& cell)
{
    return {cell.numbers, cell.pick, cell.n, cell.m};
}

inline tCell CellOfSpec(const tWheelSpec& spec)
{
    return {spec.k, spec.v, spec.t, spec.p};
}

// Matches some ticket of a wheel made for `spec` is sure to share with a
// draw holding `a` of its numbers (0 <= a <= v). A draw with fewer than p
// numbers grows to p numbers, losing at most p - a of the t matches; any
// ticket holds at least a - (v - k) of the draw.
inline int SureMatches(const tWheelSpec& spec, int a)
{
    const int fromGuarantee = std::clamp(a - spec.p + spec.t, 0, spec.t);
    return std::max(fromGuarantee, a - (spec.v - spec.k));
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
