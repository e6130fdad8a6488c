/*
 * Checks that WithoutRedundantTickets thins a covering without losing its guarantee. The wheels
 * come from full lists of k-subsets and from the planner's target plans built by tWheelMaker. Each
 * is stripped, then tested for coverage, for holding input tickets only, and for having no ticket
 * left that could still go. Tickets and t-sets are compared as 64-bit masks, with number x at bit
 * x.
 */
#include "uPlanner.h"
#include "uRedundancy.h"
#include "uSearch.h"
#include "uWheelMaker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <map>
#include <set>

namespace {

// A set of numbers below 64 as a bit mask.
using tMask = uint64_t;

tMask MaskOf(const tTicket& set)
{
    tMask mask = 0;
    for (uint8_t x : set)
        mask |= tMask{1} << x;
    return mask;
}

// The t-subsets of a ticket.
std::vector<tMask> Subsets(const tTicket& ticket, int t)
{
    std::vector<tMask> subsets;
    // The flags start with their t trues in front, the largest arrangement, so prev_permutation
    // visits each choice once and then ends the loop. For ticket {1, 2, 3} and t = 2 the masks
    // hold {1, 2}, {1, 3}, {2, 3}. t must not exceed the ticket size.
    std::vector<bool> chosen(ticket.size(), false);
    std::fill(chosen.begin(), chosen.begin() + t, true);
    do {
        tMask mask = 0;
        for (std::size_t i = 0; i < ticket.size(); ++i)
            if (chosen[i])
                mask |= tMask{1} << ticket[i];
        subsets.push_back(mask);
    } while (std::prev_permutation(chosen.begin(), chosen.end()));
    return subsets;
}

// How many tickets hold each t-set.
std::map<tMask, int> HoldingCounts(const tTicketList& tickets, int t)
{
    std::map<tMask, int> held;
    for (const tTicket& ticket : tickets)
        for (tMask set : Subsets(ticket, t))
            ++held[set];
    return held;
}

// A ticket that alone holds some t-set cannot be dropped. The counts must come from a list
// containing this ticket and from the same t, as at() throws for a set never counted.
bool HoldsASetAlone(const tTicket& ticket, int t, const std::map<tMask, int>& held)
{
    const std::vector<tMask> own = Subsets(ticket, t);
    return std::any_of(own.begin(), own.end(), [&](tMask set) { return held.at(set) == 1; });
}

tTicketList AllSubsets(int v, int k)
{
    tTicketList subsets;
    // The shift is done in 32 bits, so v must stay below 32.
    for (uint32_t bits = 0; bits < (1u << v); ++bits) {
        if (std::popcount(bits) != k)
            continue;
        tTicket set;
        for (int x = 1; x <= v; ++x)
            if ((bits >> (x - 1)) & 1)
                set.push_back(static_cast<uint8_t>(x));
        subsets.push_back(set);
    }
    return subsets;
}

// The tickets of the target's plans before their spare tickets go.
std::vector<tTicketList> PlannedWheels(const tCell& shape)
{
    tPlanner planner(nullptr, shape);
    tWheelMaker maker(planner);
    std::vector<tTicketList> wheels;
    for (const tPlan& plan : planner.TargetPlans())
        wheels.push_back(maker.Make(shape, plan));
    return wheels;
}

} // namespace

TEST(Redundancy, StrippedCoveringsKeepEveryTSetAndNoSpareTicket)
{
    struct tCase
    {
        tCell cell;
        tTicketList tickets;
    };
    std::vector<tCase> cases = {
        {{3, 9, 2, 2}, AllSubsets(9, 3)},
        {{4, 10, 3, 3}, AllSubsets(10, 4)},
    };
    for (const tCell& cell : {tCell{5, 16, 3, 3}, tCell{6, 20, 4, 4}, tCell{4, 18, 2, 2}})
        for (tTicketList& wheel : PlannedWheels(cell))
            cases.push_back({cell, std::move(wheel)});
    for (const tCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cell.pick << ":" << c.cell.numbers << " " << c.cell.m);
        // A wheel that failed here would make the same check after stripping meaningless.
        ASSERT_TRUE(MeetsGuarantee(c.cell, c.tickets));
        const tTicketList stripped = WithoutRedundantTickets(c.tickets, c.cell.numbers, c.cell.m);
        EXPECT_TRUE(MeetsGuarantee(c.cell, stripped));
        std::set<tMask> before;
        for (const tTicket& ticket : c.tickets)
            before.insert(MaskOf(ticket));
        EXPECT_TRUE(std::all_of(stripped.begin(), stripped.end(),
                                [&](const tTicket& ticket) { return before.count(MaskOf(ticket)) == 1; }));
        // Counted over the stripped list, since a set held twice before may have one holder now.
        const std::map<tMask, int> held = HoldingCounts(stripped, c.cell.m);
        for (const tTicket& ticket : stripped)
            EXPECT_TRUE(HoldsASetAlone(ticket, c.cell.m, held));
    }
    // Every 3-set of 9 numbers as a pair covering: the twelve lines of AG(2, 3)
    // are the least; most of the 84 go.
    EXPECT_LE(WithoutRedundantTickets(AllSubsets(9, 3), 9, 2).size(), 18u);
}
