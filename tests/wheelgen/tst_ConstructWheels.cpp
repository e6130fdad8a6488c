#include "uDesignConstructions.h"
#include "uDirectDesigns.h"
#include "uGeometryDesigns.h"
#include "uGolayDesigns.h"
#include "uResolvable.h"
#include "uRestriction.h"
#include "uSearch.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <tuple>

namespace {

using tKey = std::tuple<int, int, int, int>;

tKey KeyOf(const tCell& cell)
{
    return {cell.pick, cell.numbers, cell.m, cell.n};
}

std::string Name(const tCell& cell)
{
    return std::to_string(cell.pick) + ":" + std::to_string(cell.numbers) + " " + std::to_string(cell.m) +
           "/" + std::to_string(cell.n);
}

// Tickets of `pick` ascending numbers in 1..numbers, none repeated.
bool WellFormed(const tCell& cell, const tTicketList& tickets)
{
    std::set<tTicket> seen;
    for (const tTicket& ticket : tickets) {
        if (static_cast<int>(ticket.size()) != cell.pick || !seen.insert(ticket).second)
            return false;
        for (std::size_t i = 0; i < ticket.size(); ++i)
            if (ticket[i] < 1 || ticket[i] > cell.numbers || (i > 0 && ticket[i - 1] >= ticket[i]))
                return false;
    }
    return true;
}

// The smallest constructed wheel of every cell asked before, so that
// constructions build on constructions as they do in the builder.
class tConstructedLookup
{
public:
    const tTicketList* operator()(const tCell& cell) const
    {
        auto found = wheels_.find(KeyOf(cell));
        return found == wheels_.end() ? nullptr : &found->second;
    }
    void Keep(const tCell& cell, const tTicketList& tickets) { wheels_[KeyOf(cell)] = tickets; }

private:
    std::map<tKey, tTicketList> wheels_;
};

std::size_t SmallestConstructed(const tCell& cell)
{
    const std::vector<tTicketList> wheels = DesignConstructions(cell, nullptr);
    return wheels.empty() ? 0 : wheels.front().size();
}

bool EveryNumberOnce(const tTicketList& blocks, int u)
{
    std::vector<int> count(static_cast<std::size_t>(u + 1), 0);
    for (const tTicket& block : blocks)
        for (uint8_t x : block)
            ++count[x];
    return std::all_of(count.begin() + 1, count.end(), [](int c) { return c == 1; });
}

} // namespace

TEST(DesignConstructions, EveryWheelMeetsItsGuaranteeOnSmallCells)
{
    // Cells by numbers ascending, each built on the wheels made before.
    tConstructedLookup lookup;
    int checked = 0;
    for (int numbers = 4; numbers <= 16; ++numbers)
        for (int pick = 3; pick <= 7 && pick < numbers; ++pick)
            for (int m = 1; m <= pick; ++m)
                for (int n = m; n <= pick; ++n) {
                    const tCell cell{pick, numbers, m, n};
                    const std::vector<tTicketList> wheels =
                        DesignConstructions(cell, [&](const tCell& c) { return lookup(c); });
                    ASSERT_FALSE(wheels.empty()) << Name(cell);
                    for (std::size_t i = 0; i < wheels.size(); ++i) {
                        ASSERT_TRUE(WellFormed(cell, wheels[i])) << Name(cell);
                        ASSERT_TRUE(MeetsGuarantee(cell, wheels[i])) << Name(cell) << " wheel " << i;
                        EXPECT_TRUE(i == 0 || wheels[i - 1].size() <= wheels[i].size());
                        ++checked;
                    }
                    lookup.Keep(cell, wheels.front());
                }
    EXPECT_GT(checked, 500);
}

TEST(DesignConstructions, EveryWheelMeetsItsGuaranteeOnLargerCells)
{
    // Products of products, joined resolutions (of Kirkman systems and
    // resolvable designs with blocks of four among them), restricted designs and
    // lotto partitions; no lookup.
    const std::vector<tCell> cells = {
        {4, 22, 3, 3},  {5, 30, 3, 3}, {6, 40, 3, 3}, {6, 54, 3, 3},  {7, 36, 3, 3}, {5, 23, 4, 4},
        {6, 25, 4, 4},  {8, 31, 4, 4}, {8, 22, 5, 5}, {5, 40, 2, 2},  {6, 70, 2, 2}, {4, 60, 2, 2},
        {8, 23, 6, 7},  {8, 22, 6, 7}, {6, 30, 3, 4}, {7, 25, 4, 6},  {8, 24, 4, 6}, {9, 22, 6, 9},
        {10, 20, 6, 8}, {5, 28, 2, 4}, {6, 26, 4, 5}, {10, 18, 7, 9}, {6, 30, 3, 3}, {5, 62, 3, 3},
        {6, 90, 3, 3},  {7, 43, 3, 3}, {5, 37, 2, 2}, {4, 58, 2, 2},  {4, 89, 2, 2}, {5, 66, 2, 2},
    };
    for (const tCell& cell : cells) {
        const std::vector<tTicketList> wheels = DesignConstructions(cell, nullptr);
        ASSERT_FALSE(wheels.empty()) << Name(cell);
        for (const tTicketList& wheel : wheels) {
            ASSERT_TRUE(WellFormed(cell, wheel)) << Name(cell);
            EXPECT_TRUE(MeetsGuarantee(cell, wheel)) << Name(cell);
        }
    }
}

TEST(DesignConstructions, ReachesTheSizesOfTheDesignsItBuildsOn)
{
    struct tCase
    {
        tCell cell;
        std::size_t size;
    };
    const std::vector<tCase> cases = {
        {{4, 20, 3, 3}, 285},  // S(3, 4, 20): two S(3, 4, 10) joined through 1-factorisations
        {{4, 40, 3, 3}, 2470}, // and once more
        {{8, 32, 4, 4}, 620},  // 3-flats of AG(5, 2)
        {{5, 65, 3, 3}, 4368}, // circles over GF(64)
        {{4, 40, 2, 2}, 130},  // lines of PG(3, 3)
        {{10, 91, 2, 2}, 91},  // lines of PG(2, 9)
        {{8, 24, 6, 7}, 759},  // Golay octads
        {{6, 12, 3, 5}, 2},    // two halves: five drawn put three in one
        {{4, 25, 2, 2}, 50},   // a cyclic 2-(25, 4, 1) design
        {{6, 34, 2, 2}, 40},   // orbits of Z16 on two copies and two fixed numbers
        {{4, 28, 2, 2}, 63},   // the resolvable 2-(28, 4, 1) design
        {{4, 42, 2, 2}, 147},  // a cyclic 4-GDD of type 6^7 and three blocks in each group
        {{4, 88, 2, 2}, 638},  // a cyclic 4-GDD of type 3^29, each group with one new number
        {{5, 65, 2, 2}, 208},  // a cyclic 5-GDD of type 5^13: a 2-(65, 5, 1) design
        {{5, 45, 2, 2}, 99},   // a 2-(45, 5, 1) design over Z_3 x Z_15
        {{4, 31, 2, 2}, 78},   // one pair in four blocks, every other pair in one
        {{4, 30, 2, 2}, 75},   // a matching in two blocks, every other pair in one
    };
    for (const tCase& c : cases)
        EXPECT_EQ(SmallestConstructed(c.cell), c.size) << Name(c.cell);
    // A resolvable 2-(28, 4, 1) design, each of its nine classes extended
    // by a new number, and a covering of the new numbers.
    tConstructedLookup lookup;
    const tCell newPairs{5, 9, 2, 2};
    lookup.Keep(newPairs, DesignConstructions(newPairs, nullptr).front());
    const std::vector<tTicketList> extended =
        DesignConstructions({5, 37, 2, 2}, [&](const tCell& c) { return lookup(c); });
    ASSERT_FALSE(extended.empty());
    EXPECT_EQ(extended.front().size(), 63 + SmallestConstructed(newPairs));
    // TD(6, 8) and a C(8, 6, 2) of three blocks in each group.
    EXPECT_LE(SmallestConstructed({6, 48, 2, 2}), 64 + 6 * 3u);
    // Two AG(3, 3) joined class by class: 2 * 167 + 13 * 9 * 9 at most.
    EXPECT_LE(SmallestConstructed({6, 54, 3, 3}), 2 * 167 + 13 * 9 * 9 + 4u);
}

TEST(DesignConstructions, SmallCasesAndUnsoundCells)
{
    const std::vector<tTicketList> single = DesignConstructions({5, 8, 2, 5}, nullptr);
    ASSERT_EQ(single.size(), 1u);
    EXPECT_EQ(single.front(), (tTicketList{{1, 2, 3, 4, 5}}));
    const std::vector<tTicketList> runs = DesignConstructions({4, 10, 1, 3}, nullptr);
    ASSERT_FALSE(runs.empty());
    EXPECT_EQ(runs.front().size(), 2u);
    for (const tCell& cell : {tCell{6, 6, 3, 3}, tCell{3, 10, 3, 2}, tCell{3, 100, 2, 2}, tCell{4, 10, 0, 2},
                              tCell{4, 10, 5, 5}, tCell{4, 10, 2, 11}})
        EXPECT_TRUE(DesignConstructions(cell, nullptr).empty()) << Name(cell);
}

TEST(DesignConstructions, NeverLooksUpTheCellItBuilds)
{
    const tCell target{5, 20, 3, 3};
    const tTicketList oneTicket = {{1, 2, 3, 4, 5}};
    std::set<tKey> asked;
    const std::vector<tTicketList> wheels =
        DesignConstructions(target, [&](const tCell& cell) -> const tTicketList* {
            asked.insert(KeyOf(cell));
            return KeyOf(cell) == KeyOf(target) ? &oneTicket : nullptr;
        });
    EXPECT_FALSE(asked.empty());
    EXPECT_EQ(asked.count(KeyOf(target)), 0u);
    ASSERT_FALSE(wheels.empty());
    EXPECT_TRUE(MeetsGuarantee(target, wheels.front()));
}

TEST(DesignConstructions, RestrictedDesignsKeepTheirGuarantee)
{
    const tTicketList plane = ProjectiveSubspaces(2, 4, 1);
    for (int v = 16; v <= 20; ++v)
        for (int k = 5; k <= 6; ++k) {
            const tTicketList restricted = RestrictedCovering(plane, 21, v, k, 2);
            EXPECT_TRUE(WellFormed({k, v, 2, 2}, restricted));
            EXPECT_LE(restricted.size(), plane.size());
            EXPECT_TRUE(MeetsGuarantee({k, v, 2, 2}, restricted)) << v << " " << k;
        }
    const tTicketList octads = GolayOctads();
    for (int v = 21; v <= 23; ++v)
        EXPECT_TRUE(MeetsGuarantee({8, v, 6, 7}, RestrictedCovering(octads, 24, v, 8, 6))) << v;
    // Short tickets merge: {1,2} and {3,4} fit one ticket of four, {2} lies inside {1,2}.
    EXPECT_EQ(CompactedTickets({{1, 2}, {3, 4}, {2}, {1, 5, 6, 7}}, 8, 4),
              (tTicketList{{1, 2, 3, 4}, {1, 5, 6, 7}}));
}

TEST(DesignConstructions, DirectDesignsThatCouldNotBeMadeOfferNothing)
{
    const tDirectDesigns designs(
        {{"empty", 13, 4, 2, [] { return tTicketList{}; }, {}},
         {"lines of PG(2,3)", 13, 4, 2, [] { return ProjectiveSubspaces(2, 3, 1); }, {}}});
    const tDirectOffer offer = designs.Best(CoveringCell(13, 4, 2));
    EXPECT_EQ(offer.design, 1);
    EXPECT_EQ(offer.size, 13u);
    const tDirectDesigns none({{"empty", 13, 4, 2, [] { return tTicketList{}; }, {}}});
    EXPECT_EQ(none.Best(CoveringCell(13, 4, 2)).size, kNoWheel);
}

TEST(DesignConstructions, ResolutionsCoverEveryPairAndJoinIntoThreeSets)
{
    for (const auto& [u, k] :
         std::vector<std::pair<int, int>>{{9, 3}, {10, 3}, {16, 4}, {20, 4}, {30, 3}, {13, 2}, {27, 5}}) {
        const std::vector<tResolution>& options = ResolvablePairCoverings(u, k);
        ASSERT_FALSE(options.empty());
        for (const tResolution& resolution : options) {
            SCOPED_TRACE(testing::Message() << u << " " << k << " " << resolution.name);
            std::set<std::pair<int, int>> pairs;
            for (const tTicketList& blocks : resolution.classes) {
                EXPECT_TRUE(EveryNumberOnce(blocks, u));
                for (const tTicket& block : blocks) {
                    EXPECT_LE(static_cast<int>(block.size()), k);
                    for (std::size_t i = 0; i < block.size(); ++i)
                        for (std::size_t j = i + 1; j < block.size(); ++j)
                            pairs.insert({block[i], block[j]});
                }
            }
            EXPECT_EQ(pairs.size(), static_cast<std::size_t>(u * (u - 1) / 2));
        }
    }
    const tResolution& first = ResolvablePairCoverings(9, 3).front();
    const tResolution& second = ResolvablePairCoverings(12, 4).front();
    const tTicketList joined = JoinedResolutions(first, 9, 3, second, 12, 4);
    EXPECT_EQ(joined.size(), JoinedSize(first, second));
    for (int a = 1; a <= 21; ++a)
        for (int b = a + 1; b <= 21; ++b)
            for (int c = b + 1; c <= 21; ++c) {
                if (c <= 9 || a > 9)
                    continue; // all in one part
                const bool inside = std::any_of(joined.begin(), joined.end(), [&](const tTicket& t) {
                    auto has = [&](int x) { return std::find(t.begin(), t.end(), x) != t.end(); };
                    return has(a) && has(b) && has(c);
                });
                EXPECT_TRUE(inside) << a << " " << b << " " << c;
            }
}
