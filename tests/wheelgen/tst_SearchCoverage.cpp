/*
 * Holds the guarantee check and the incremental coverage state to answers found by plain
 * enumeration. Seeded random tickets for a few small cells are fed into tCoverage and then moved,
 * removed or added to, and its counters are compared with a recount from the tickets it reports.
 * Tickets carry numbers from 1 while coverage, masks and draws work from 0, so the helpers
 * convert. A cell lists pick, numbers, m and n in that order: n numbers are drawn, and some ticket
 * has to share at least m of them.
 */
#include "uCoverage.h"
#include "uSearch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace wheelsearch;

namespace {

// Numbers are redrawn until pick distinct ones are in the mask, so pick must not exceed numbers.
// Reading the mask upwards gives an ascending ticket. Nothing stops two tickets from being equal.
tTicketList RandomTickets(const tCell& cell, int count, tRandom& random)
{
    tTicketList tickets;
    while (static_cast<int>(tickets.size()) < count) {
        tNumberSet chosen;
        int size = 0;
        while (size < cell.pick) {
            const int x = static_cast<int>(random.Below(cell.numbers));
            if (!chosen.Has(x)) {
                chosen.Add(x);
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
    std::vector<tNumberSet> masks;
    for (const tTicket& t : tickets) {
        tNumberSet mask;
        for (uint8_t x : t)
            mask.Add(x - 1);
        masks.push_back(mask);
    }
    std::vector<uint8_t> draw(cell.n);
    for (uint64_t rank = 0; rank < Binomial(cell.numbers, cell.n); ++rank) {
        Unrank(rank, cell.n, draw.data(), cell.numbers);
        const tNumberSet d = tNumberSet::Of(draw.data(), cell.n);
        uncovered += std::none_of(masks.begin(), masks.end(),
                                  [&](const tNumberSet& t) { return t.CommonWith(d) >= cell.m; });
    }
    return uncovered;
}

// Adds the tickets one at a time, with each number shifted down by one; the bulk test uses the
// result as its reference.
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

using tBits = uint32_t; // the cells below have at most 32 numbers

tBits BitsOf(const uint8_t* points, int count)
{
    tBits bits = 0;
    for (int i = 0; i < count; ++i)
        bits |= tBits{1} << points[i];
    return bits;
}

// Filters the masks by bit count; the largest cell has 13 numbers, so at most 8192 masks are
// tried.
std::vector<tBits> SetsOfSize(int numbers, int size)
{
    std::vector<tBits> all;
    for (tBits bits = 0; bits < (tBits{1} << numbers); ++bits)
        if (std::popcount(bits) == size)
            all.push_back(bits);
    return all;
}

// The m-set values the coverage keeps, by their definitions: the draws a
// ticket covers through one m-set held by it alone, and the uncovered draws
// the free m-sets of a candidate ticket would cover.
struct tValuesByEnumeration
{
    std::vector<tBits> tickets;
    std::vector<tBits> msets;
    std::vector<tBits> draws;

    tValuesByEnumeration(const tCell& cell, const tCoverage& coverage)
        : msets(SetsOfSize(cell.numbers, cell.m)), draws(SetsOfSize(cell.numbers, cell.n))
    {
        for (int i = 0; i < coverage.TicketCount(); ++i)
            tickets.push_back(BitsOf(coverage.Ticket(i), cell.pick));
    }
    // Equal tickets count separately, so an m-set in two copies of a ticket has two holders and is
    // unique to neither.
    int Holders(tBits mset) const
    {
        return static_cast<int>(
            std::count_if(tickets.begin(), tickets.end(), [&](tBits t) { return (t & mset) == mset; }));
    }
    // Lists a held m-set once, whatever its number of holders. An empty result means the draw is
    // uncovered, since sharing m points with a ticket is the same as containing an m-set of it.
    std::vector<tBits> HeldInside(tBits draw) const
    {
        std::vector<tBits> held;
        for (tBits s : msets)
            if ((s & draw) == s && Holders(s) > 0)
                held.push_back(s);
        return held;
    }
    // A draw counts for ticket i when it contains exactly one held m-set and i is that set's sole
    // holder. With m = 2, a draw sharing three points with i contains three held pairs and is not
    // counted, even if no other ticket covers it.
    uint64_t Unique(int i) const
    {
        uint64_t unique = 0;
        for (tBits d : draws) {
            const std::vector<tBits> held = HeldInside(d);
            unique += held.size() == 1 && (held[0] & tickets[i]) == held[0] && Holders(held[0]) == 1;
        }
        return unique;
    }
    // Sums over pairs of a free m-set and an uncovered draw, so a draw holding two of the ticket's
    // free m-sets adds 2. Where n equals m, a draw holds one m-set and the sum is a plain count of
    // draws.
    int64_t Gain(tBits ticket) const
    {
        int64_t gain = 0;
        for (tBits s : msets) {
            if ((s & ticket) != s || Holders(s) > 0)
                continue;
            for (tBits d : draws)
                gain += (s & d) == s && HeldInside(d).empty();
        }
        return gain;
    }
};

// Both n = m and n > m appear. Pick is below numbers throughout, which lets the searches for an
// unused number end.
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
            EXPECT_EQ(MeetsGuarantee(cell, tickets), expected) << cell.numbers << " " << count;
            const tCheck byTickets = CheckExhaustive(cell, tickets, UINT64_MAX, tCheckMethod::TicketHits);
            EXPECT_EQ(byTickets.verdict == tVerdict::Meets, expected) << cell.numbers << " " << count;
        }
    }
}

TEST(SearchGuarantee, KnownDesigns)
{
    // The seven tickets hold 7 * 3 = 21 pairs, each of the C(7, 2) = 21 pairs once. Without {3, 5,
    // 6} the pairs 3-5, 3-6 and 5-6 are open.
    const tTicketList fano = {{1, 2, 3}, {1, 4, 5}, {1, 6, 7}, {2, 4, 6}, {2, 5, 7}, {3, 4, 7}, {3, 5, 6}};
    EXPECT_TRUE(MeetsGuarantee({3, 7, 2, 2}, fano));
    EXPECT_FALSE(MeetsGuarantee({3, 7, 2, 2}, tTicketList(fano.begin(), fano.end() - 1)));
    // Any three of six numbers hold two of one half.
    const tTicketList halves = {{1, 2, 3}, {4, 5, 6}};
    EXPECT_TRUE(MeetsGuarantee({3, 6, 2, 3}, halves));
    // With two numbers drawn, 1 and 4 fall in different halves and no ticket holds both.
    EXPECT_FALSE(MeetsGuarantee({3, 6, 2, 2}, halves));
}

TEST(SearchGuarantee, RejectsMalformedInput)
{
    const tCell cell{3, 7, 2, 2};
    // Bad input yields false, not an exception: too few numbers, wrong order, a number above 7,
    // then m = 3 above n = 2.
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
            // Rounds 14, 29, 44 and 59 remove a ticket, so 8 of the 12 remain and there is always
            // an index left to draw.
            if (round % 15 == 14) {
                coverage.RemoveTicket(i);
            } else {
                int in = static_cast<int>(random.Below(cell.numbers));
                // The incoming number must be new to the ticket, or the move would leave it with
                // fewer distinct points.
                while (coverage.Mask(i).Has(in))
                    in = static_cast<int>(random.Below(cell.numbers));
                coverage.Move(i, coverage.Ticket(i)[random.Below(cell.pick)], in);
            }
            ASSERT_EQ(coverage.UncoveredCount(), UncoveredByEnumeration(cell, coverage.Tickets()))
                << cell.numbers << " round " << round;
        }
    }
}

// Scores against the change a move really makes, as tickets come and go.
TEST(SearchCoverage, SwapScoresAreExactOnCoveringCells)
{
    tRandom random(9);
    for (const tCell& cell : {tCell{5, 12, 3, 3}, tCell{4, 10, 3, 3}, tCell{3, 7, 2, 2}}) {
        tCoverage coverage = CoverageOf(cell, RandomTickets(cell, 25, random));
        for (int round = 0; round < 120; ++round) {
            int i = static_cast<int>(random.Below(coverage.TicketCount()));
            // One ticket is added and one removed in every ten rounds, which keeps the count at 25
            // or 26. After a removal i is drawn again, because the old index may lie past the end.
            if (round % 10 == 9) {
                coverage.RemoveTicket(i);
                i = static_cast<int>(random.Below(coverage.TicketCount()));
            } else if (round % 10 == 4) {
                const tTicket added = RandomTickets(cell, 1, random)[0];
                uint8_t points[kMaxSubset];
                for (int j = 0; j < cell.pick; ++j)
                    points[j] = added[j] - 1;
                coverage.AddTicket(points);
            }
            int in = static_cast<int>(random.Below(cell.numbers));
            while (coverage.Mask(i).Has(in))
                in = static_cast<int>(random.Below(cell.numbers));
            int64_t delta[kMaxSubset];
            // Fills one score per ticket position: the drop in uncovered draws if the point there
            // gives way to the incoming number. A swap that opens more draws than it covers scores
            // negative.
            coverage.ScoreSwaps(i, in, delta);
            for (int q = 0; q < cell.pick; ++q) {
                const int out = coverage.Ticket(i)[q];
                const int64_t before = static_cast<int64_t>(coverage.UncoveredCount());
                coverage.Move(i, out, in);
                const int64_t covered = before - static_cast<int64_t>(coverage.UncoveredCount());
                // The undo has to bring back the points in their old order too, as the next q is
                // looked up by position and compared with delta[q].
                coverage.Move(i, in, out);
                ASSERT_EQ(covered, delta[q]) << cell.numbers << " round " << round << " point " << q;
            }
            coverage.Move(i, coverage.Ticket(i)[random.Below(cell.pick)], in);
            if (round % 10 == 9) {
                const tValuesByEnumeration expected(cell, coverage);
                for (int t = 0; t < coverage.TicketCount(); ++t)
                    ASSERT_EQ(coverage.UniqueDraws(t), expected.Unique(t)) << cell.numbers << " ticket " << t;
            }
        }
    }
}

TEST(SearchCoverage, SetValuesMatchTheirDefinitions)
{
    tRandom random(17);
    for (const tCell& cell : kCells) {
        tCoverage coverage = CoverageOf(cell, RandomTickets(cell, 10, random));
        for (int round = 0; round < 24; ++round) {
            const int i = static_cast<int>(random.Below(coverage.TicketCount()));
            int in = static_cast<int>(random.Below(cell.numbers));
            while (coverage.Mask(i).Has(in))
                in = static_cast<int>(random.Below(cell.numbers));
            coverage.Move(i, coverage.Ticket(i)[random.Below(cell.pick)], in);
            if (round % 8 != 7)
                continue;
            const tValuesByEnumeration expected(cell, coverage);
            for (int t = 0; t < coverage.TicketCount(); ++t)
                ASSERT_EQ(coverage.UniqueDraws(t), expected.Unique(t)) << cell.numbers << " ticket " << t;
            uint8_t candidate[kMaxSubset];
            for (int j = 0; j < cell.pick; ++j)
                candidate[j] = static_cast<uint8_t>(j * 2 % cell.numbers);
            std::sort(candidate, candidate + cell.pick);
            if (std::adjacent_find(candidate, candidate + cell.pick) != candidate + cell.pick)
                continue;
            ASSERT_EQ(coverage.AddGain(candidate, cell.pick), expected.Gain(BitsOf(candidate, cell.pick)))
                << cell.numbers;
        }
    }
}

TEST(SearchCoverage, AddingTicketsAtOnceMatchesOneByOne)
{
    tRandom random(23);
    for (const tCell& cell : kCells) {
        for (int count : {0, 3, 30}) {
            const tTicketList tickets = RandomTickets(cell, count, random);
            tCoverage single = CoverageOf(cell, tickets);
            std::vector<uint8_t> points;
            for (const tTicket& t : tickets)
                for (uint8_t x : t)
                    points.push_back(static_cast<uint8_t>(x - 1));
            tCoverage bulk(cell);
            bulk.AddTickets(points.data(), count);
            ASSERT_EQ(bulk.UncoveredCount(), single.UncoveredCount()) << cell.numbers << " " << count;
            for (int i = 0; i < count; ++i) {
                ASSERT_EQ(bulk.UniqueDraws(i), single.UniqueDraws(i)) << cell.numbers;
                int64_t a[kMaxSubset];
                int64_t b[kMaxSubset];
                // Looks for a number off the ticket at either end of the range; a ticket holding
                // both 0 and the last number is skipped.
                const int p = bulk.Mask(i).Has(0) ? cell.numbers - 1 : 0;
                if (bulk.Mask(i).Has(p))
                    continue;
                bulk.ScoreSwaps(i, p, a);
                single.ScoreSwaps(i, p, b);
                // Where n exceeds m this compares the two states with each other, not with the
                // true change.
                ASSERT_TRUE(std::equal(a, a + cell.pick, b)) << cell.numbers << " ticket " << i;
            }
            // The bulk state goes on like any other.
            if (count > 0) {
                int in = 0;
                while (bulk.Mask(0).Has(in))
                    ++in;
                bulk.Move(0, bulk.Ticket(0)[0], in);
                ASSERT_EQ(bulk.UncoveredCount(), UncoveredByEnumeration(cell, bulk.Tickets()));
            }
        }
    }
}
