#include "uCoverage.h"
#include "uSearch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace wheelsearch;

namespace {

tTicketList RandomTickets(const tCell& cell, int count, tRandom& random)
{
    tTicketList tickets;
    while (static_cast<int>(tickets.size()) < count) {
        tMask chosen;
        int size = 0;
        while (size < cell.pick) {
            const int x = static_cast<int>(random.Below(cell.numbers));
            if (!chosen.Has(x)) {
                chosen.Set(x);
                ++size;
            }
        }
        tTicket ticket;
        for (int x = 0; x < cell.numbers; ++x)
            if (chosen.Has(x))
                ticket.push_back(static_cast<uint8_t>(x + 1));
        tickets.push_back(ticket);
    }
    return tickets;
}

// Draws (n-sets, 0-based) that meet no ticket in m points, by plain enumeration.
uint64_t UncoveredByEnumeration(const tCell& cell, const tTicketList& tickets)
{
    uint64_t uncovered = 0;
    std::vector<tMask> masks;
    for (const tTicket& t : tickets) {
        tMask mask;
        for (uint8_t x : t)
            mask.Set(x - 1);
        masks.push_back(mask);
    }
    std::vector<uint8_t> draw(cell.n);
    for (uint64_t rank = 0; rank < Binomial(cell.numbers, cell.n); ++rank) {
        Unrank(rank, cell.n, draw.data(), cell.numbers);
        const tMask d = MaskOf(draw.data(), cell.n);
        uncovered += std::none_of(masks.begin(), masks.end(),
                                  [&](const tMask& t) { return t.CommonWith(d) >= cell.m; });
    }
    return uncovered;
}

tCoverage CoverageOf(const tCell& cell, const tTicketList& tickets)
{
    tCoverage coverage(cell);
    for (const tTicket& t : tickets) {
        uint8_t points[kMaxSubset];
        for (int j = 0; j < cell.pick; ++j)
            points[j] = t[j] - 1;
        coverage.AddTicket(points);
    }
    return coverage;
}

const tCell kCells[] = {
    {3, 7, 2, 2}, {4, 10, 3, 3}, {5, 11, 3, 3}, {5, 12, 3, 5}, {6, 13, 3, 4}, {4, 9, 2, 4}, {3, 8, 1, 3},
};

} // namespace

TEST(SearchGuarantee, AgreesWithEnumerationOnRandomWheels)
{
    tRandom random(11);
    for (const tCell& cell : kCells) {
        for (int count : {2, 6, 15, 40}) {
            const tTicketList tickets = RandomTickets(cell, count, random);
            const bool expected = UncoveredByEnumeration(cell, tickets) == 0;
            EXPECT_EQ(MeetsGuarantee(cell, tickets, 1), expected) << cell.numbers << " " << count;
            EXPECT_EQ(MeetsGuarantee(cell, tickets, 3), expected) << cell.numbers << " " << count;
        }
    }
}

TEST(SearchGuarantee, KnownDesigns)
{
    const tTicketList fano = {{1, 2, 3}, {1, 4, 5}, {1, 6, 7}, {2, 4, 6}, {2, 5, 7}, {3, 4, 7}, {3, 5, 6}};
    EXPECT_TRUE(MeetsGuarantee({3, 7, 2, 2}, fano));
    EXPECT_FALSE(MeetsGuarantee({3, 7, 2, 2}, tTicketList(fano.begin(), fano.end() - 1)));
    // Any three of six numbers hold two of one half.
    const tTicketList halves = {{1, 2, 3}, {4, 5, 6}};
    EXPECT_TRUE(MeetsGuarantee({3, 6, 2, 3}, halves));
    EXPECT_FALSE(MeetsGuarantee({3, 6, 2, 2}, halves));
}

TEST(SearchGuarantee, RejectsMalformedInput)
{
    const tCell cell{3, 7, 2, 2};
    EXPECT_FALSE(MeetsGuarantee(cell, {{1, 2}}));
    EXPECT_FALSE(MeetsGuarantee(cell, {{1, 3, 2}}));
    EXPECT_FALSE(MeetsGuarantee(cell, {{1, 2, 8}}));
    EXPECT_FALSE(MeetsGuarantee({3, 7, 3, 2}, {{1, 2, 3}}));
    EXPECT_TRUE(CellProblem({3, 7, 2, 8}).has_value());
    EXPECT_TRUE(CellProblem({3, 100, 2, 2}).has_value());
    EXPECT_TRUE(TicketsProblem(cell, {{1, 2, 3}, {0, 2, 3}}).has_value());
    EXPECT_FALSE(TicketsProblem(cell, {{1, 2, 3}}).has_value());
}

TEST(SearchCoverage, TracksUncoveredDrawsThroughMovesAndRemovals)
{
    tRandom random(5);
    for (const tCell& cell : kCells) {
        tCoverage coverage = CoverageOf(cell, RandomTickets(cell, 12, random));
        for (int round = 0; round < 60; ++round) {
            const int i = static_cast<int>(random.Below(coverage.TicketCount()));
            if (round % 15 == 14) {
                coverage.RemoveTicket(i);
            } else {
                int in = static_cast<int>(random.Below(cell.numbers));
                while (coverage.Mask(i).Has(in))
                    in = static_cast<int>(random.Below(cell.numbers));
                coverage.Move(i, coverage.Ticket(i)[random.Below(cell.pick)], in);
            }
            ASSERT_EQ(coverage.UncoveredCount(), UncoveredByEnumeration(cell, coverage.Tickets()))
                << cell.numbers << " round " << round;
        }
    }
}

TEST(SearchCoverage, SwapScoresAreExactOnCoveringCells)
{
    const tCell cell{5, 12, 3, 3};
    tRandom random(9);
    tCoverage coverage = CoverageOf(cell, RandomTickets(cell, 25, random));
    for (int round = 0; round < 200; ++round) {
        const int i = static_cast<int>(random.Below(coverage.TicketCount()));
        int in = static_cast<int>(random.Below(cell.numbers));
        while (coverage.Mask(i).Has(in))
            in = static_cast<int>(random.Below(cell.numbers));
        int64_t delta[kMaxSubset];
        coverage.ScoreSwaps(i, in, delta);
        const int q = static_cast<int>(random.Below(cell.pick));
        const int64_t before = static_cast<int64_t>(coverage.UncoveredCount());
        coverage.Move(i, coverage.Ticket(i)[q], in);
        ASSERT_EQ(before - static_cast<int64_t>(coverage.UncoveredCount()), delta[q]);
    }
}
