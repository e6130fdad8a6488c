/*
 * Builds the list of base designs, each entry holding a name, its v, k and t and a function that
 * makes the tickets when called. The Add functions each append one kind, from loops over field
 * orders or from tables of parameters that are known to work. Listing stays cheap because the
 * searches behind the orbit designs run only when an entry's function is called. Where such a
 * search finds nothing, that function returns an empty ticket list, so a caller has to check for
 * it.
 */
#include "uDesignFamilies.h"

#include "uGeometryDesigns.h"
#include "uGolayDesigns.h"
#include "uOrbitDesigns.h"
#include "uQuadrupleCoverings.h"
#include "uRotationalDesigns.h"
#include "uTripleSystems.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>

namespace {

// Plain int arithmetic: the loops below stop at the first power beyond the number limit, which
// keeps the values small.
int PowerOf(int q, int n)
{
    int value = 1;
    for (int i = 0; i < n; ++i)
        value *= q;
    return value;
}

// Counts the nonzero vectors of length n + 1 up to a scalar factor: for n = 2 and q = 3 that is
// (27 - 1) / 2 = 13.
int ProjectivePoints(int n, int q)
{
    return (PowerOf(q, n + 1) - 1) / (q - 1);
}

constexpr int kMaxNumbers = 99;

// `t` means that any t of the v numbers lie together in some block of k. `lotto` stays empty
// except for the Golay octads.
tBaseDesign Design(std::string name, int v, int k, int t, std::function<tTicketList()> make,
                   std::vector<tGuarantee> lotto = {})
{
    return {std::move(name), v, k, t, std::move(make), std::move(lotto)};
}
constexpr int kMaxPick = 10;
constexpr uint64_t kOrbitCoverNodes = 20'000;
constexpr uint64_t kAffineCoverNodes = 100'000;
constexpr uint64_t kAffineSteinerNodes = 1'000'000;
constexpr uint64_t kQuadrupleCoverNodes = 3'000'000;
// The listed seeds go with their node limits: a lower limit can end a search before it succeeds,
// which leaves the design without tickets.
constexpr uint64_t kSteinerNodes = 300'000;

// The orders listed are prime powers, since a field exists for no others. The makers capture n and
// q by value because they run long after the loops are done.
void AddGeometries(std::vector<tBaseDesign>& designs)
{
    const std::string pg = "PG(";
    for (int q : {2, 3, 4, 5, 7, 8, 9})
        for (int n = 2; ProjectivePoints(n, q) <= kMaxNumbers; ++n) {
            const std::string name = pg + std::to_string(n) + "," + std::to_string(q) + ")";
            // A line has q + 1 points, and two points determine it, hence t = 2. The largest order
            // here, 9, just reaches the pick limit with 10.
            if (q + 1 <= kMaxPick)
                designs.push_back(Design("lines of " + name, ProjectivePoints(n, q), q + 1, 2,
                                         [n, q] { return ProjectiveSubspaces(n, q, 1); }));
            // Any three points lie in some plane, and a plane over GF(2) has 7 points. Over GF(3)
            // it would already have 13, more than a ticket may hold. At n = 2 the only plane is
            // the whole space.
            if (q == 2 && n >= 3)
                designs.push_back(Design("planes of " + name, ProjectivePoints(n, q), 7, 3,
                                         [n, q] { return ProjectiveSubspaces(n, q, 2); }));
        }
    // Order 2 is left to the loop further down, because its lines are mere pairs of points.
    for (int q : {3, 4, 5, 7, 8, 9})
        for (int n = 2; PowerOf(q, n) <= kMaxNumbers; ++n) {
            const std::string name = "AG(" + std::to_string(n) + "," + std::to_string(q) + ")";
            designs.push_back(
                Design("lines of " + name, PowerOf(q, n), q, 2, [n, q] { return AffineFlats(n, q, 1); }));
            // Three points always fit in a plane, here of 9 points; for q = 4 a plane would have
            // 16.
            if (q == 3 && n >= 3)
                designs.push_back(Design("planes of " + name, PowerOf(q, n), 9, 3,
                                         [n, q] { return AffineFlats(n, q, 2); }));
        }
    // Over GF(2) no three points are on a line, so each triple lies in exactly one plane of 4
    // points: a Steiner quadruple system on 8, 16, 32 and 64 numbers.
    for (int n = 3; PowerOf(2, n) <= kMaxNumbers; ++n) {
        const std::string name = "AG(" + std::to_string(n) + ",2)";
        designs.push_back(
            Design("planes of " + name, PowerOf(2, n), 4, 3, [n] { return AffineFlats(n, 2, 2); }));
        // Any four points fit in a 3-flat of 8 points. At n = 3 the single 3-flat would be the
        // whole space.
        if (n >= 4)
            designs.push_back(
                Design("3-flats of " + name, PowerOf(2, n), 8, 4, [n] { return AffineFlats(n, 2, 3); }));
    }
    // The points are GF(q^n) and one at infinity, and three points determine a circle of q + 1.
    // Names can repeat: GF(64) appears with blocks of 5 (q = 4, n = 3) and with blocks of 9 (q =
    // 8, n = 2).
    for (int q : {3, 4, 5, 7, 8, 9})
        for (int n = 2; PowerOf(q, n) + 1 <= kMaxNumbers + 1 && q + 1 <= kMaxPick; ++n)
            designs.push_back(Design("circles over GF(" + std::to_string(PowerOf(q, n)) + ")",
                                     PowerOf(q, n) + 1, q + 1, 3, [q, n] { return CircleGeometry(q, n); }));
}

// Each derivation keeps the blocks through one point and drops that point, lowering v, k and t by
// one: (24, 8, 5), then (23, 7, 4), then (22, 6, 3). Taking the highest number each time leaves 1
// to v - 1 without a gap.
void AddGolayDesigns(std::vector<tBaseDesign>& designs)
{
    designs.push_back(Design("Golay octads", 24, 8, 5, [] { return GolayOctads(); }, {{7, 6}}));
    designs.push_back(
        Design("Golay octads through a point", 23, 7, 4, [] { return DerivedDesign(GolayOctads(), 24); }));
    designs.push_back(Design("Golay octads through two points", 22, 6, 3,
                             [] { return DerivedDesign(DerivedDesign(GolayOctads(), 24), 23); }));
    designs.push_back(Design("Golay hexads", 12, 6, 5, [] { return GolayHexads(); }));
    designs.push_back(
        Design("Golay hexads through a point", 11, 5, 4, [] { return DerivedDesign(GolayHexads(), 12); }));
}

// Unions of orbits of PSL(2, q) on the projective line: the Steiner systems
// S(5, 6, 24) and S(5, 7, 28) with their derived designs, and coverings of
// cells where the group's orbits beat local search.
void AddLinearGroupDesigns(std::vector<tBaseDesign>& designs)
{
    // The builders take the table values as parameters because a lambda cannot capture structured
    // bindings before C++20. What they return copies those parameters, as it outlives this call.
    auto orbits = [](int q, int fixed, int k, int t) {
        return [=] { return LinearGroupCovering(q, fixed, k, t, kOrbitCoverNodes).value_or(tTicketList{}); };
    };
    // `orbits` is captured by value for the same reason. With no fixed numbers the line has q + 1
    // points, so q + 1 is the last one.
    auto derived = [orbits](int q, int k, int t) {
        return [=] { return DerivedDesign(orbits(q, 0, k, t)(), q + 1); };
    };
    auto name = [](int q, int fixed) {
        return "PSL(2," + std::to_string(q) + ") orbits" +
               (fixed > 0 ? " and " + std::to_string(fixed) + " fixed numbers" : std::string());
    };
    // The two Steiner systems have q + 1 = 24 and 28 numbers; their derived designs have 23
    // numbers in blocks of 5 and 27 in blocks of 6.
    for (const auto& [q, k] : {std::pair{23, 6}, std::pair{27, 7}}) {
        designs.push_back(Design(name(q, 0), q + 1, k, 5, orbits(q, 0, k, 5)));
        designs.push_back(Design(name(q, 0) + " through a point", q, k - 1, 4, derived(q, k, 5)));
    }
    // (q, fixed, k, t)
    for (const auto& [q, fixed, k, t] :
         {std::tuple{16, 0, 7, 5}, std::tuple{16, 1, 8, 6}, std::tuple{17, 1, 9, 8}, std::tuple{17, 1, 10, 6},
          std::tuple{17, 1, 10, 8}, std::tuple{19, 0, 8, 6}, std::tuple{19, 0, 8, 7},
          std::tuple{19, 0, 10, 8}, std::tuple{19, 1, 9, 7}, std::tuple{19, 2, 10, 7},
          std::tuple{19, 2, 10, 8}, std::tuple{23, 0, 10, 7}, std::tuple{25, 0, 8, 6},
          std::tuple{25, 0, 10, 7}, std::tuple{67, 0, 4, 3}, std::tuple{23, 0, 9, 7}})
        designs.push_back(Design(name(q, fixed), q + 1 + fixed, k, t, orbits(q, fixed, k, t)));
    // One number fewer than the line has, so v = q: (19, 8, 6) becomes 19 numbers, blocks of 7 and
    // t = 5.
    for (const auto& [q, k, t] : {std::tuple{19, 8, 6}, std::tuple{23, 10, 7}})
        designs.push_back(Design(name(q, 0) + " through a point", q, k - 1, t - 1, derived(q, k, t)));
}

// Starts with a space so that it can be appended directly to a name, and is empty for 0.
std::string FixedNumbers(int fixed)
{
    return fixed == 0   ? std::string()
           : fixed == 1 ? " and a fixed number"
                        : " and " + std::to_string(fixed) + " fixed numbers";
}

// Unions of orbits of a cyclic group turning copies of Z_n, some numbers
// fixed, that reach the published sizes of pair coverings: a 2-(25, 4, 1)
// design and C(34, 6, 2) = 40; and cyclic Steiner systems found by exact
// cover.
void AddCyclicDesigns(std::vector<tBaseDesign>& designs)
{
    auto orbits = [](int n, int copies, int fixed, int k, int t) {
        return
            [=] { return CyclicCovering(n, copies, fixed, k, t, kOrbitCoverNodes).value_or(tTicketList{}); };
    };
    // (n, copies, fixed, k, t)
    for (const auto& [n, copies, fixed, k, t] : {std::tuple{12, 2, 1, 4, 2}, std::tuple{16, 2, 2, 6, 2}}) {
        const std::string name = "Z" + std::to_string(n) + " orbits on " + std::to_string(copies) +
                                 " copies" + FixedNumbers(fixed);
        // 12 * 2 + 1 = 25 and 16 * 2 + 2 = 34 numbers.
        designs.push_back(Design(name, n * copies + fixed, k, t, orbits(n, copies, fixed, k, t)));
    }
    auto steiner = [](int n, int k, int t, uint64_t seed) {
        return [=] {
            return CyclicSteinerSystem(n, 1, 0, k, t, seed, 1, kSteinerNodes).value_or(tTicketList{});
        };
    };
    // (n, k, t, the seed that succeeds)
    for (const auto& [n, k, t, seed] : {std::tuple{34, 4, 3, 7}})
        designs.push_back(
            Design("cyclic S(" + std::to_string(t) + "," + std::to_string(k) + "," + std::to_string(n) + ")",
                   n, k, t, steiner(n, k, t, static_cast<uint64_t>(seed))));
}

// Unions of orbits of the affine maps x -> a x + b of GF(q), a in a
// subgroup of the multiplicative group, on GF(q) and some fixed numbers:
// Steiner quadruple systems on 38, 62 and 74 numbers, and coverings of cells
// where the group's orbits beat local search.
void AddAffineGroupDesigns(std::vector<tBaseDesign>& designs)
{
    // `index` divides q - 1, and the subgroup has (q - 1) / index multipliers: 36 / 4 = 9 for q =
    // 37, and all of them for index 1.
    auto orbits = [](int q, int index, int fixed, int k, int t) {
        return [=] {
            return AffineGroupCovering(q, index, fixed, k, t, kAffineCoverNodes).value_or(tTicketList{});
        };
    };
    // (q, index of the subgroup, fixed numbers, k, t)
    for (const auto& [q, index, fixed, k, t] :
         {std::tuple{37, 4, 1, 4, 3}, std::tuple{61, 4, 1, 4, 3}, std::tuple{43, 3, 1, 5, 3},
          std::tuple{59, 2, 0, 5, 3}, std::tuple{27, 1, 2, 5, 4}, std::tuple{16, 3, 1, 6, 4},
          std::tuple{16, 1, 2, 6, 4}, std::tuple{16, 1, 3, 6, 4}, std::tuple{23, 1, 0, 6, 4},
          std::tuple{31, 1, 0, 7, 4}, std::tuple{19, 1, 1, 8, 5}, std::tuple{19, 1, 0, 10, 6},
          std::tuple{19, 1, 1, 10, 6}, std::tuple{19, 1, 2, 10, 6}}) {
        const std::string name =
            "AGL(1," + std::to_string(q) + ") orbits, index " + std::to_string(index) + FixedNumbers(fixed);
        designs.push_back(Design(name, q + fixed, k, t, orbits(q, index, fixed, k, t)));
    }
    auto steiner = [](int q, int index, int fixed, int k, int t, uint64_t seed) {
        return [=] {
            return AffineSteinerSystem(q, index, fixed, k, t, seed, 1, kAffineSteinerNodes)
                .value_or(tTicketList{});
        };
    };
    // Steiner systems found as exact covers: (q, index, fixed numbers, k, t, seed)
    for (const auto& [q, index, fixed, k, t, seed] : {std::tuple{73, 8, 1, 4, 3, 1}}) {
        const std::string name = "AGL(1," + std::to_string(q) + ") Steiner system, index " +
                                 std::to_string(index) + FixedNumbers(fixed);
        designs.push_back(
            Design(name, q + fixed, k, t, steiner(q, index, fixed, k, t, static_cast<uint64_t>(seed))));
    }
}

// The resolvable 2-(28, 4, 1) design, its classes taken together.
void AddResolvableDesigns(std::vector<tBaseDesign>& designs)
{
    // Each class splits the 28 numbers into 7 blocks, and 9 classes give the 63 blocks that cover
    // each of the 378 pairs once. Sorting is needed because joining the classes leaves the blocks
    // out of order.
    designs.push_back(Design("1-rotational resolvable 2-(28,4,1)", 28, 4, 2, [] {
        tTicketList blocks;
        if (const auto& classes = RotationalResolvableDesign(28, 4))
            for (const tTicketList& parallel : *classes)
                blocks.insert(blocks.end(), parallel.begin(), parallel.end());
        std::sort(blocks.begin(), blocks.end());
        return blocks;
    }));
}

// Pair coverings by blocks of four at the Schönheim bound: v = 7 or 10 mod
// 12 with one pair in four blocks, v = 0 mod 3 with a matching in two.
void AddQuadrupleCoverings(std::vector<tBaseDesign>& designs)
{
    // One pair in four blocks is three coverings too many: for v = 31 that makes 465 + 3 = 468
    // pairs, or 78 blocks of 6 pairs each, which is the bound 77.5 rounded up.
    auto tight = [](int v, int xFixed, int yFixed, uint64_t seed) {
        return [=] {
            return TightQuadrupleCovering(v, xFixed, yFixed, seed, 1, kQuadrupleCoverNodes)
                .value_or(tTicketList{});
        };
    };
    // For v = 30 the matching repeats 15 pairs, so 435 + 15 = 450 pairs make 75 blocks.
    auto matched = [](int v, int fixed, uint64_t seed) {
        return [=] {
            return MatchedQuadrupleCovering(v, fixed, seed, 1, kQuadrupleCoverNodes).value_or(tTicketList{});
        };
    };
    const std::string name = "pair covering of ";
    // (v, triples of x and of y that are orbits, the seed that succeeds)
    for (const auto& [v, xFixed, yFixed, seed] :
         {std::tuple{31, 1, 1, 1}, std::tuple{34, 2, 2, 1}, std::tuple{43, 2, 5, 1}})
        designs.push_back(Design(name + std::to_string(v) + " with a pair in four blocks", v, 4, 2,
                                 tight(v, xFixed, yFixed, static_cast<uint64_t>(seed))));
    // (v, fixed matched numbers, the seed that succeeds)
    for (const auto& [v, fixed, seed] : {std::tuple{30, 0, 1}, std::tuple{33, 4, 1}, std::tuple{36, 0, 9}})
        designs.push_back(Design(name + std::to_string(v) + " with a matching in two blocks", v, 4, 2,
                                 matched(v, fixed, static_cast<uint64_t>(seed))));
}

void AddTripleCoverings(std::vector<tBaseDesign>& designs)
{
    // The covering is built once here just to see whether there is one for v, and again by the
    // maker, which dereferences without a check and so needs the same answer both times.
    for (int v = 7; v <= kMaxNumbers; ++v)
        if (MinimumTripleCovering(v))
            designs.push_back(Design("triple covering of " + std::to_string(v), v, 3, 2,
                                     [v] { return *MinimumTripleCovering(v); }));
}

} // namespace

std::vector<tBaseDesign> AllDesignFamilies()
{
    std::vector<tBaseDesign> designs;
    AddGeometries(designs);
    AddGolayDesigns(designs);
    AddLinearGroupDesigns(designs);
    AddCyclicDesigns(designs);
    AddAffineGroupDesigns(designs);
    AddResolvableDesigns(designs);
    AddQuadrupleCoverings(designs);
    AddTripleCoverings(designs);
    return designs;
}
