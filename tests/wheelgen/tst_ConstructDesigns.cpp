/*
 * Tests the algebraic and search-based constructions of block designs and coverings, from finite
 * fields and geometries to orbit searches and difference families. Most results pass through the
 * same small helpers, which check block size, block count and the guarantee. Where a design
 * promises more than coverage, the tests count how often each pair occurs and compare this with
 * the exact number. Parameters without a solution, or outside what a construction handles, must
 * yield an empty result.
 */
#include "uDifferenceFamilies.h"
#include "uGaloisField.h"
#include "uGeometryDesigns.h"
#include "uGolayDesigns.h"
#include "uOrbitDesigns.h"
#include "uQuadrupleCoverings.h"
#include "uRotationalDesigns.h"
#include "uSearch.h"
#include "uTripleSystems.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

namespace {

// Multiplying before dividing keeps each step exact, because after step i the value is C(n - r +
// i, i). For C(5, 2) it runs 1, 4, 20 / 2 = 10.
uint64_t Binom(int n, int r)
{
    uint64_t value = 1;
    for (int i = 1; i <= r; ++i)
        value = value * static_cast<uint64_t>(n - r + i) / static_cast<uint64_t>(i);
    return value;
}

// True for an empty list too, so callers need a separate check of the count or the guarantee.
bool AllOfSize(const tTicketList& blocks, int k)
{
    return std::all_of(blocks.begin(), blocks.end(),
                       [&](const tTicket& b) { return static_cast<int>(b.size()) == k; });
}

// A covering of every t-set with exactly C(v, t) / C(k, t) blocks holds
// each t-set once: a Steiner system.
void ExpectSteiner(const tTicketList& blocks, int v, int k, int t)
{
    ASSERT_TRUE(AllOfSize(blocks, k));
    // Each block holds C(k, t) of the t-sets. For S(5, 8, 24) that gives 42504 / 56 = 759 blocks,
    // and at this count full coverage leaves no room for a t-set to occur twice.
    EXPECT_EQ(blocks.size(), Binom(v, t) / Binom(k, t));
    EXPECT_TRUE(MeetsGuarantee({k, v, t, t}, blocks));
}

} // namespace

TEST(GaloisField, FieldLawsHoldForEveryOrderUsed)
{
    // These orders are all primes or prime powers, the only sizes for which a finite field exists.
    for (int q : {2, 3, 4, 5, 7, 8, 9, 16, 25, 27, 49, 64, 81}) {
        const std::optional<tGaloisField> field = tGaloisField::Make(q);
        ASSERT_TRUE(field) << q;
        for (int a = 0; a < q; ++a) {
            EXPECT_EQ(field->Add(a, field->Negative(a)), 0);
            // Zero has no multiplicative inverse.
            if (a != 0) {
                EXPECT_EQ(field->Multiply(a, field->Inverse(a)), 1) << q << " " << a;
            }
            // Checks the distributive law. Stepping c by 3 thins out a loop that is otherwise
            // cubic in q.
            for (int b = 0; b < q; ++b)
                for (int c = 0; c < q; c += 3)
                    EXPECT_EQ(field->Multiply(a, field->Add(b, c)),
                              field->Add(field->Multiply(a, b), field->Multiply(a, c)));
        }
        // Counts the powers of the primitive element until they return to 1. An element that did
        // not generate all nonzero values would get there early. For q = 2 the element is 1
        // itself, the loop does not run, and order stays 1 = q - 1.
        int order = 1;
        for (int x = field->Primitive(); x != 1; x = field->Multiply(x, field->Primitive()))
            ++order;
        EXPECT_EQ(order, q - 1);
    }
    EXPECT_FALSE(tGaloisField::Make(6));
    EXPECT_FALSE(tGaloisField::Make(1));
    // GF(4) lies inside GF(64) because 64 is a power of 4.
    EXPECT_EQ(tGaloisField::Make(64)->Subfield(4).size(), 4u);
}

TEST(GeometryDesigns, SteinerSystemsFromFiniteGeometries)
{
    struct tCase
    {
        // Kept as a function so that each design is built inside the trace of its own case.
        std::function<tTicketList()> make;
        int v, k, t;
    };
    // The number of points follows from the arguments. PG(2, 4) has (64 - 1) / 3 = 21 points and 4
    // + 1 on a line, AG(2, 8) has 8 * 8 = 64 and 8 on a line, and CircleGeometry(5, 2) has 5 * 5 +
    // 1 = 26 with circles of 6. Deriving at a point keeps the blocks through it and removes it, so
    // S(5, 8, 24) becomes S(4, 7, 23).
    const std::vector<tCase> cases = {
        {[] { return ProjectiveSubspaces(2, 4, 1); }, 21, 5, 2},
        {[] { return ProjectiveSubspaces(2, 9, 1); }, 91, 10, 2},
        {[] { return ProjectiveSubspaces(3, 3, 1); }, 40, 4, 2},
        {[] { return ProjectiveSubspaces(3, 4, 1); }, 85, 5, 2},
        {[] { return AffineFlats(2, 8, 1); }, 64, 8, 2},
        {[] { return AffineFlats(3, 4, 1); }, 64, 4, 2},
        {[] { return AffineFlats(4, 3, 1); }, 81, 3, 2},
        {[] { return AffineFlats(5, 2, 2); }, 32, 4, 3},
        {[] { return CircleGeometry(3, 2); }, 10, 4, 3},
        {[] { return CircleGeometry(3, 3); }, 28, 4, 3},
        {[] { return CircleGeometry(4, 3); }, 65, 5, 3},
        {[] { return CircleGeometry(5, 2); }, 26, 6, 3},
        {[] { return CircleGeometry(7, 2); }, 50, 8, 3},
        {[] { return GolayOctads(); }, 24, 8, 5},
        {[] { return GolayHexads(); }, 12, 6, 5},
        {[] { return DerivedDesign(GolayOctads(), 24); }, 23, 7, 4},
        {[] { return DerivedDesign(GolayHexads(), 12); }, 11, 5, 4},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "S(" << c.t << "," << c.k << "," << c.v << ")");
        ExpectSteiner(c.make(), c.v, c.k, c.t);
    }
}

TEST(OrbitDesigns, SteinerSystemsFromOrbitsOfTheLinearGroup)
{
    // The group acts on the q + 1 points of the projective line, so q = 11 gives 12 numbers, q =
    // 23 gives 24 and q = 27 gives 28.
    for (const auto& [q, k] : {std::pair{11, 6}, std::pair{23, 6}, std::pair{27, 7}}) {
        SCOPED_TRACE(testing::Message() << "S(5," << k << "," << q + 1 << ")");
        const std::optional<tTicketList> blocks = LinearGroupCovering(q, 0, k, 5, 1000);
        ASSERT_TRUE(blocks);
        ExpectSteiner(*blocks, q + 1, k, 5);
    }
}

TEST(OrbitDesigns, CoverEveryTSetWithAndWithoutFixedNumbers)
{
    for (const auto& [q, fixed, k, t] :
         {std::tuple{13, 0, 6, 4}, std::tuple{11, 1, 5, 3}, std::tuple{7, 2, 4, 3}}) {
        // Fixed numbers come on top of the q + 1 that the group moves: q = 7 with two fixed gives
        // 10.
        const int v = q + 1 + fixed;
        SCOPED_TRACE(testing::Message() << "C(" << v << "," << k << "," << t << ")");
        const std::optional<tTicketList> blocks = LinearGroupCovering(q, fixed, k, t, 20'000);
        ASSERT_TRUE(blocks);
        EXPECT_TRUE(AllOfSize(*blocks, k));
        // A lower bound only, since a covering may hold a t-set more than once. For 10 numbers, k
        // = 4 and t = 3 it is 120 / 4 = 30. Integer division rounds down, which keeps the bound
        // valid.
        EXPECT_GE(blocks->size(), Binom(v, t) / Binom(k, t));
        EXPECT_TRUE(MeetsGuarantee({k, v, t, t}, *blocks));
    }
    // There is no field of order 6, and a block of 9 does not fit into the 7 + 1 numbers of the
    // second call.
    EXPECT_FALSE(LinearGroupCovering(6, 0, 4, 3, 1000));
    EXPECT_FALSE(LinearGroupCovering(7, 0, 9, 3, 1000));
}

TEST(OrbitDesigns, CyclicOrbitsCoverEveryTSet)
{
    // (n, copies, fixed, k, t)
    for (const auto& [n, copies, fixed, k, t] : {std::tuple{12, 2, 1, 4, 2}, std::tuple{13, 1, 0, 4, 2},
                                                 std::tuple{7, 2, 1, 5, 3}, std::tuple{16, 2, 2, 6, 2}}) {
        // The cyclic group turns each copy of n numbers and leaves the fixed ones in place: 12 * 2
        // + 1 = 25.
        const int v = n * copies + fixed;
        SCOPED_TRACE(testing::Message() << "C(" << v << "," << k << "," << t << ")");
        const std::optional<tTicketList> blocks = CyclicCovering(n, copies, fixed, k, t, 20'000);
        ASSERT_TRUE(blocks);
        EXPECT_TRUE(AllOfSize(*blocks, k));
        EXPECT_TRUE(MeetsGuarantee({k, v, t, t}, *blocks));
    }
    // The difference family {0, 1, 3, 9} of Z13: the lines of PG(2, 3).
    ExpectSteiner(*CyclicCovering(13, 1, 0, 4, 2, 1000), 13, 4, 2);
    ExpectSteiner(*CyclicCovering(12, 2, 1, 4, 2, 20'000), 25, 4, 2);
    // A cycle of length 0 and a request for 50 * 2 + 1 = 101 numbers must both come back empty.
    EXPECT_FALSE(CyclicCovering(0, 1, 0, 4, 2, 1000));
    EXPECT_FALSE(CyclicCovering(50, 2, 1, 4, 2, 1000));
}

TEST(OrbitDesigns, CyclicSteinerSystemsByExactCover)
{
    // An S(3, 4, 26) has 2600 / 4 = 650 blocks. On 11 numbers the same division fails, as C(11, 3)
    // = 165 is no multiple of 4, so the second search has nothing to find.
    const std::optional<tTicketList> sqs = CyclicSteinerSystem(26, 1, 0, 4, 3, 1, 1, 1'000'000);
    ASSERT_TRUE(sqs.has_value());
    ExpectSteiner(*sqs, 26, 4, 3);
    // No S(3, 4, 11) exists: the search runs out of columns.
    EXPECT_FALSE(CyclicSteinerSystem(11, 1, 0, 4, 3, 1, 3, 1'000'000).has_value());
}

TEST(OrbitDesigns, LocalSearchReachesDesignsOverAllBlocksAndOverOrbits)
{
    tCoveringSearchLimits limits;
    limits.steps = 200'000;
    // The targets are the exact Steiner counts: 210 / 10 = 21 here, 820 / 10 = 82 for 41 numbers
    // and 378 / 6 = 63 for 28. One limits object is reused, so each target must be set before its
    // call.
    limits.target = 21;
    ExpectSteiner(*WheelSearch({5, 21, 2, 2}, limits), 21, 5, 2); // PG(2, 4)
    limits.target = 82;
    ExpectSteiner(*CyclicWheelSearch(41, 1, {5, 41, 2, 2}, limits), 41, 5, 2);
    limits.target = 63;
    ExpectSteiner(*CyclicWheelSearch(9, 3, {4, 28, 2, 2}, limits), 28, 4, 2);
    // One ticket cannot cover 21 numbers, so the target is out of reach. A search told to stop at
    // once must return nothing.
    limits.target = 1;
    limits.stop = [] { return true; };
    EXPECT_FALSE(WheelSearch({5, 21, 2, 2}, limits));
}

TEST(OrbitDesigns, LocalSearchOverOrbitsReachesAPairCoveringTheSearchOverAllTicketsMissed)
{
    // C(30, 5, 2) = 48 under Z3 turning ten copies; over all tickets the
    // searches stopped at 49.
    tCoveringSearchLimits limits;
    limits.steps = 3'000'000;
    // No covering can be smaller: each number needs at least ceil(29 / 4) = 8 tickets, and 30 * 8
    // / 5 = 48. The size can therefore be tested for equality.
    limits.target = 48;
    const std::optional<tTicketList> wheel = CyclicWheelSearch(3, 10, {5, 30, 2, 2}, limits);
    ASSERT_TRUE(wheel);
    EXPECT_EQ(wheel->size(), 48u);
    EXPECT_TRUE(MeetsGuarantee({5, 30, 2, 2}, *wheel));
}

TEST(OrbitDesigns, LocalSearchMakesLottoWheels)
{
    // Two halves of six numbers, each covered by three tickets: six tickets win 2 if 3.
    tCoveringSearchLimits limits;
    limits.steps = 20'000;
    limits.target = 6;
    const std::optional<tTicketList> halves = WheelSearch({4, 12, 2, 3}, limits);
    ASSERT_TRUE(halves);
    EXPECT_LE(halves->size(), 6u);
    EXPECT_TRUE(MeetsGuarantee({4, 12, 2, 3}, *halves));
    limits.steps = 500;
    // One ticket is out of reach, so the search runs out its 500 steps and must still return a
    // complete wheel. Two copies of 13 make 26 numbers, and the cell with 27 has one fixed number
    // besides.
    limits.target = 1;
    for (const tCell& cell : {tCell{4, 26, 2, 3}, tCell{5, 27, 3, 4}}) {
        const std::optional<tTicketList> orbits = CyclicWheelSearch(13, 2, cell, limits);
        ASSERT_TRUE(orbits);
        EXPECT_TRUE(AllOfSize(*orbits, cell.pick));
        EXPECT_TRUE(MeetsGuarantee(cell, *orbits));
    }
}

TEST(OrbitDesigns, LocalSearchStartsFromTheTicketsGiven)
{
    // The lines of PG(2, 3) and one ticket too many: a single step finds
    // the extra one redundant.
    tCoveringSearchLimits limits;
    // The 13 lines already cover each of the 78 pairs once, as 78 / 6 = 13. The check for a
    // Steiner system fails if the added ticket survives.
    limits.start = *CyclicCovering(13, 1, 0, 4, 2, 1000);
    limits.start.push_back({1, 2, 3, 4});
    limits.steps = 1;
    ExpectSteiner(*WheelSearch({4, 13, 2, 2}, limits), 13, 4, 2);
}

TEST(OrbitDesigns, AffineGroupOrbits)
{
    // A Steiner quadruple system on 38 numbers, a 2-(25, 4, 1) design over
    // GF(25), and C(18, 6, 4) at the published 236 with two fixed numbers.
    ExpectSteiner(*AffineGroupCovering(37, 4, 1, 4, 3, 100'000), 38, 4, 3);
    ExpectSteiner(*AffineGroupCovering(25, 8, 0, 4, 2, 100'000), 25, 4, 2);
    // 3060 / 15 = 204 blocks would cover each 4-set exactly once. At 236 some are covered
    // repeatedly, so only an upper limit on the size is tested.
    const std::optional<tTicketList> blocks = AffineGroupCovering(16, 1, 2, 6, 4, 100'000);
    ASSERT_TRUE(blocks);
    EXPECT_TRUE(AllOfSize(*blocks, 6));
    EXPECT_TRUE(MeetsGuarantee({6, 18, 4, 4}, *blocks));
    EXPECT_LE(blocks->size(), 236u);
    EXPECT_FALSE(AffineGroupCovering(36, 1, 0, 4, 2, 1000)); // no field of order 36
    EXPECT_FALSE(AffineGroupCovering(37, 5, 0, 4, 2, 1000)); // 5 does not divide 36
}

TEST(OrbitDesigns, LocalSearchOverAffineOrbitsGivesAWheelOfWholeOrbits)
{
    // AGL(1, 13) on 1..13, 14 fixed: x -> x + 1 and x -> 2 x (2 generates
    // the nonzero residues) map the wheel onto itself.
    const tCell cell{4, 14, 3, 3};
    tCoveringSearchLimits limits;
    limits.steps = 20'000;
    const std::optional<tTicketList> wheel = AffineWheelSearch(13, 1, cell, limits);
    ASSERT_TRUE(wheel);
    EXPECT_TRUE(AllOfSize(*wheel, cell.pick));
    EXPECT_TRUE(MeetsGuarantee(cell, *wheel));
    // Sorted so that the image of a ticket can be looked up by binary search.
    tTicketList sorted = *wheel;
    std::sort(sorted.begin(), sorted.end());
    // Both maps take numbers from 1 to 13. The first sends 13 to 1. The second doubles the value
    // counted from 0, so 8 becomes 7 * 2 % 13 + 1 = 2. A wheel unchanged by both is unchanged by
    // whatever they generate, and so consists of whole orbits.
    for (const auto& map : {std::function<int(int)>([](int x) { return x % 13 + 1; }),
                            std::function<int(int)>([](int x) { return (2 * (x - 1)) % 13 + 1; })})
        for (const tTicket& ticket : sorted) {
            tTicket image;
            for (uint8_t x : ticket)
                image.push_back(static_cast<uint8_t>(x == 14 ? 14 : map(x)));
            // The mapping upsets the ascending order, and without sorting the image would not
            // match a stored ticket.
            std::sort(image.begin(), image.end());
            EXPECT_TRUE(std::binary_search(sorted.begin(), sorted.end(), image));
        }
    EXPECT_FALSE(AffineWheelSearch(12, 1, cell, limits)); // no field of order 12
}

TEST(OrbitDesigns, SteinerQuadrupleSystemFromAffineOrbitsAsAnExactCover)
{
    // 73 numbers are moved and one is fixed. The system on 74 numbers has 64824 / 4 = 16206
    // blocks.
    ExpectSteiner(*AffineSteinerSystem(73, 8, 1, 4, 3, 1, 1, 1'000'000), 74, 4, 3);
    EXPECT_FALSE(AffineSteinerSystem(74, 1, 0, 4, 3, 1, 1, 1000)); // no field of order 74
    EXPECT_FALSE(AffineSteinerSystem(73, 5, 1, 4, 3, 1, 1, 1000)); // 5 does not divide 72
}

TEST(GeometryDesigns, FlatsAndPlanesCoverWithoutBeingSteinerSystems)
{
    // 4 points of AG(n, 2) span a plane or a unique 3-flat; 3 points of
    // PG(n, 2) span a line or a unique plane; likewise in AG(n, 3).
    struct tCase
    {
        tTicketList blocks;
        int v, k, t;
        std::size_t count;
    };
    // The counts exceed the Steiner quotient because small flats lie in several larger ones. In
    // AG(5, 2) the quotient is 35960 / 70, below 514, while there are 620 three-dimensional flats,
    // and four points of one plane share 7 of them.
    const std::vector<tCase> cases = {
        {AffineFlats(5, 2, 3), 32, 8, 4, 620},
        {AffineFlats(4, 2, 3), 16, 8, 4, 30},
        {ProjectiveSubspaces(4, 2, 2), 31, 7, 3, 155},
        {AffineFlats(3, 3, 2), 27, 9, 3, 39},
    };
    for (const tCase& c : cases) {
        EXPECT_EQ(c.blocks.size(), c.count);
        EXPECT_TRUE(AllOfSize(c.blocks, c.k));
        EXPECT_TRUE(MeetsGuarantee({c.k, c.v, c.t, c.t}, c.blocks));
    }
}

TEST(GeometryDesigns, OctadsMeetEverySevenNumbersInSix)
{
    // The octads hold at most 759 * 28 = 21252 of the 134596 sets of six, so they cannot guarantee
    // 6 if 6. With a seventh number drawn, some octad always contains six of them.
    const tTicketList octads = GolayOctads();
    EXPECT_TRUE(MeetsGuarantee({8, 24, 6, 7}, octads));
    EXPECT_FALSE(MeetsGuarantee({8, 24, 6, 6}, octads));
}

TEST(GeometryDesigns, TransversalDesignsJoinEveryCrossPairOnce)
{
    // Each design has k groups of q numbers. With k = 4 and q = 3 there are 54 pairs across
    // groups, and 9 blocks of 6 pairs hold each of them once.
    for (const auto& [k, q] :
         std::vector<std::pair<int, int>>{{4, 3}, {5, 4}, {6, 5}, {8, 7}, {9, 8}, {6, 9}}) {
        const tTicketList blocks = TransversalDesign(k, q);
        ASSERT_EQ(blocks.size(), static_cast<std::size_t>(q * q));
        std::vector<int> pairs(static_cast<std::size_t>(k * q * k * q), 0);
        for (const tTicket& block : blocks) {
            ASSERT_EQ(static_cast<int>(block.size()), k);
            for (std::size_t i = 0; i < block.size(); ++i) {
                // Block position i must hold a number of group i: with q = 3 the numbers 1 to 3
                // form group 0 and 4 to 6 form group 1. Blocks are thus ascending, and pairs are
                // counted with the smaller number first.
                EXPECT_EQ((block[i] - 1) / q, static_cast<int>(i));
                for (std::size_t j = i + 1; j < block.size(); ++j)
                    ++pairs[static_cast<std::size_t>((block[i] - 1) * k * q + block[j] - 1)];
            }
        }
        // Here a and b count from 0. A pair within one group must not occur at all, a pair across
        // groups exactly once.
        for (int a = 0; a < k * q; ++a)
            for (int b = a + 1; b < k * q; ++b)
                EXPECT_EQ(pairs[static_cast<std::size_t>(a * k * q + b)], a / q == b / q ? 0 : 1);
    }
}

TEST(TripleSystems, SteinerAndMinimumTripleCoverings)
{
    for (int v = 4; v <= 99; ++v) {
        SCOPED_TRACE(v);
        // Steiner triple systems exist exactly for v = 1 or 3 modulo 6, so the construction has to
        // succeed for each such v in the range and for no other.
        const std::optional<tTicketList> sts = SteinerTripleSystem(v);
        EXPECT_EQ(sts.has_value(), v % 6 == 1 || v % 6 == 3);
        if (sts)
            ExpectSteiner(*sts, v, 3, 2);
        const std::optional<tTicketList> covering = MinimumTripleCovering(v);
        // For multiples of 6 a covering is expected from 18 on, except where v / 6 leaves 2 modulo
        // 6, which here means 48 and 84. Orders that leave 5 modulo 6 must yield nothing.
        const bool expected = v % 6 != 5 && (v % 6 != 0 || (v >= 18 && v / 6 % 6 != 2));
        ASSERT_EQ(covering.has_value(), expected);
        if (!covering)
            continue;
        // Fort and Hedlund: the least covering has ceil(v/3 * ceil((v-1)/2)) triples.
        EXPECT_EQ(covering->size(), static_cast<std::size_t>((v * (v / 2) + 2) / 3));
        // The size above is computed in integers: v / 2 equals ceil((v - 1) / 2), and adding 2
        // before dividing by 3 rounds up. For v = 10 this is (50 + 2) / 3 = 17.
        EXPECT_TRUE(AllOfSize(*covering, 3));
        EXPECT_TRUE(MeetsGuarantee({3, v, 2, 2}, *covering));
    }
}

TEST(RotationalDesigns, ResolveIntoParallelClassesHoldingEveryPairOnce)
{
    struct tCase
    {
        int u;
        int k;
    };
    const std::vector<tCase> cases = {{15, 3}, {27, 3}, {39, 3}, {51, 3}, {63, 3},
                                      {75, 3}, {87, 3}, {99, 3}, {16, 4}, {28, 4}};
    for (const tCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.u << " " << c.k);
        const auto& classes = RotationalResolvableDesign(c.u, c.k);
        ASSERT_TRUE(classes.has_value());
        // A number meets k - 1 others in each class and must meet all u - 1, so 15 numbers in
        // triples need 14 / 2 = 7 classes.
        ASSERT_EQ(classes->size(), static_cast<std::size_t>((c.u - 1) / (c.k - 1)));
        tTicketList blocks;
        for (const tTicketList& parallel : *classes) {
            std::vector<int> count(static_cast<std::size_t>(c.u + 1), 0);
            for (const tTicket& block : parallel)
                for (uint8_t x : block)
                    ++count[x];
            // Each class must hold every number exactly once. Entry 0 is skipped because numbers
            // start at 1.
            EXPECT_TRUE(std::all_of(count.begin() + 1, count.end(), [](int n) { return n == 1; }));
            blocks.insert(blocks.end(), parallel.begin(), parallel.end());
        }
        ExpectSteiner(blocks, c.u, c.k, 2);
    }
    // Suitable arithmetic is not enough here: 9 numbers in triples would give 4 whole classes, yet
    // nothing may be returned. For 28 in triples or 40 in fives even the class count is not whole.
    for (const tCase& c : std::vector<tCase>{{9, 3}, {21, 3}, {28, 3}, {100, 4}, {22, 4}, {40, 5}})
        EXPECT_FALSE(RotationalResolvableDesign(c.u, c.k).has_value()) << c.u << " " << c.k;
}

TEST(DifferenceFamilies, DevelopIntoGroupDivisibleDesigns)
{
    for (int k : {4, 5, 6}) {
        const std::vector<tDivisibleDesign> designs = KnownDivisibleDesigns(k);
        ASSERT_FALSE(designs.empty());
        for (const tDivisibleDesign& design : designs) {
            SCOPED_TRACE(testing::Message() << design.n << " " << design.g << " " << k);
            const tTicketList& blocks = DivisibleDesignBlocks(design);
            const tTicketList& groups = DivisibleDesignGroups(design);
            const int n = design.n;
            // Each number meets the n - g numbers outside its group. That makes n(n - g) / 2
            // pairs, of which a block holds k(k - 1) / 2. For n = 40, g = 4 and k = 4 the formula
            // gives 40 * 36 / 12 = 120 blocks.
            ASSERT_EQ(blocks.size(), static_cast<std::size_t>(n * (n - design.g) / (k * (k - 1))));
            ASSERT_TRUE(AllOfSize(blocks, k));
            ASSERT_EQ(groups.size(), static_cast<std::size_t>(n / design.g));
            ASSERT_TRUE(AllOfSize(groups, design.g));
            std::vector<int> groupOf(static_cast<std::size_t>(n + 1), -1);
            for (std::size_t i = 0; i < groups.size(); ++i)
                for (uint8_t x : groups[i]) {
                    // No number may be in two groups. As the groups together have n places, this
                    // also proves that each number has a group and no -1 remains for the
                    // comparison below.
                    ASSERT_EQ(groupOf[x], -1);
                    groupOf[x] = static_cast<int>(i);
                }
            std::vector<int> pairs(static_cast<std::size_t>(n * n), 0);
            for (const tTicket& block : blocks)
                for (std::size_t i = 0; i < block.size(); ++i)
                    for (std::size_t j = i + 1; j < block.size(); ++j)
                        ++pairs[static_cast<std::size_t>((block[i] - 1) * n + block[j] - 1)];
            for (int a = 1; a <= n; ++a)
                for (int b = a + 1; b <= n; ++b)
                    ASSERT_EQ(pairs[static_cast<std::size_t>((a - 1) * n + b - 1)],
                              groupOf[a] == groupOf[b] ? 0 : 1)
                        << a << " " << b;
        }
    }
    // Z_30 holds no family for a 4-GDD of type 6^5 (the search is exhaustive
    // within its nodes); type 6^4 is too few groups, and in Z_2 x Z_2 x Z_11
    // a subgroup of order two leaves elements of order two outside it.
    EXPECT_FALSE(RelativeDifferenceFamily(CyclicGroup(30, 6), 4, 1'000'000, 1, 1).has_value());
    EXPECT_FALSE(RelativeDifferenceFamily(CyclicGroup(24, 6), 4, 1'000'000, 1, 1).has_value());
    // An element of order two is its own negative, so two numbers that differ by it yield that
    // difference in both directions. It can never occur exactly once, and (0, 1, 0) is such an
    // element outside the subgroup.
    EXPECT_FALSE(RelativeDifferenceFamily({{2, 2, 11}, {{1, 0, 0}}}, 4, 1'000'000, 1, 1).has_value());
    EXPECT_TRUE(DivisibleDesignBlocks({42, 5, 4, -1}).empty());
}

namespace {

// How often each pair of 1..v lies in a block.
std::vector<int> PairCounts(const tTicketList& blocks, int v)
{
    // A flat v by v table in which the pair a < b sits at (a - 1) * v + b - 1. With v = 31 the
    // pair 30, 31 is at 29 * 31 + 30 = 929. Blocks must be ascending, otherwise counts land in the
    // half that callers do not read.
    std::vector<int> pairs(static_cast<std::size_t>(v * v), 0);
    for (const tTicket& block : blocks)
        for (std::size_t i = 0; i < block.size(); ++i)
            for (std::size_t j = i + 1; j < block.size(); ++j)
                ++pairs[static_cast<std::size_t>((block[i] - 1) * v + block[j] - 1)];
    return pairs;
}

} // namespace

TEST(QuadrupleCoverings, MeetTheSchonheimBoundWithOnePairInFourBlocks)
{
    const int v = 31;
    const std::optional<tTicketList> blocks = TightQuadrupleCovering(v, 1, 1, 1, 1, 2'000'000);
    ASSERT_TRUE(blocks.has_value());
    ASSERT_TRUE(AllOfSize(*blocks, 4));
    EXPECT_EQ(blocks->size(), 78u); // ceil(31/4 * ceil(30/3))
    // 78 blocks of 6 pairs make 468, three more than the 465 pairs of 31 numbers. All three extra
    // occurrences fall on the pair 30, 31, which is therefore in four blocks.
    const std::vector<int> pairs = PairCounts(*blocks, v);
    for (int a = 1; a <= v; ++a)
        for (int b = a + 1; b <= v; ++b)
            ASSERT_EQ(pairs[static_cast<std::size_t>((a - 1) * v + b - 1)], a == v - 1 && b == v ? 4 : 1)
                << a << " " << b;
    EXPECT_FALSE(TightQuadrupleCovering(30, 1, 1, 1, 1, 1000).has_value());
    EXPECT_FALSE(TightQuadrupleCovering(31, 2, 1, 1, 1, 1000).has_value()); // 7 orbits: 2 + 3t fails
}

TEST(QuadrupleCoverings, MeetTheSchonheimBoundWithAMatchingInTwoBlocks)
{
    const int v = 30;
    const std::optional<tTicketList> blocks = MatchedQuadrupleCovering(v, 0, 1, 1, 1'000'000);
    ASSERT_TRUE(blocks.has_value());
    ASSERT_TRUE(AllOfSize(*blocks, 4));
    EXPECT_EQ(blocks->size(), 75u); // 30/4 * ceil(29/3)
    // 75 blocks hold 450 pairs, 15 more than the 435 there are. Those 15 must be different pairs
    // that match up all 30 numbers.
    const std::vector<int> pairs = PairCounts(*blocks, v);
    std::vector<int> doubled(static_cast<std::size_t>(v + 1), 0);
    for (int a = 1; a <= v; ++a)
        for (int b = a + 1; b <= v; ++b) {
            const int count = pairs[static_cast<std::size_t>((a - 1) * v + b - 1)];
            ASSERT_TRUE(count == 1 || count == 2) << a << " " << b;
            if (count == 2) {
                ++doubled[static_cast<std::size_t>(a)];
                ++doubled[static_cast<std::size_t>(b)];
            }
        }
    // One doubled pair per number makes the doubled pairs a perfect matching. Without this check a
    // number could be in two of them and another in none.
    EXPECT_TRUE(std::all_of(doubled.begin() + 1, doubled.end(), [](int d) { return d == 1; }));
    // An odd count such as 31 cannot be split into matched pairs.
    EXPECT_FALSE(MatchedQuadrupleCovering(31, 0, 1, 1, 1000).has_value());
    EXPECT_FALSE(
        MatchedQuadrupleCovering(30, 3, 1, 1, 1000).has_value()); // fixed numbers are matched in pairs
}
