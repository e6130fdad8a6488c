#include "uPlanner.h"
#include "uRedundancy.h"
#include "uSearch.h"
#include "uWheelMaker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace {

// How many tickets hold each t-subset of the tickets.
std::map<tTicket, int> HoldingCounts(const tTicketList& tickets, int t)
{
    std::map<tTicket, int> held;
    for (const tTicket& ticket : tickets) {
        std::vector<bool> chosen(ticket.size(), false);
        std::fill(chosen.begin(), chosen.begin() + t, true);
        do {
            tTicket set;
            for (std::size_t i = 0; i < ticket.size(); ++i)
                if (chosen[i])
                    set.push_back(ticket[i]);
            ++held[set];
        } while (std::prev_permutation(chosen.begin(), chosen.end()));
    }
    return held;
}

bool HoldsASetAlone(const tTicket& ticket, int t, const std::map<tTicket, int>& held)
{
    const std::map<tTicket, int> own = HoldingCounts({ticket}, t);
    return std::any_of(own.begin(), own.end(), [&](const auto& set) { return held.at(set.first) == 1; });
}

tTicketList AllSubsets(int v, int k)
{
    tTicketList subsets;
    for (const auto& [set, count] : HoldingCounts({[&] {
                                                      tTicket all;
                                                      for (int x = 1; x <= v; ++x)
                                                          all.push_back(static_cast<uint8_t>(x));
                                                      return all;
                                                  }()},
                                                  k))
        subsets.push_back(set);
    return subsets;
}

// The tickets of the target's plans before their spare tickets go.
std::vector<tTicketList> PlannedWheels(const tWheelShape& shape)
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
        for (tTicketList& wheel : PlannedWheels(ShapeOfCell(cell)))
            cases.push_back({cell, std::move(wheel)});
    for (const tCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cell.pick << ":" << c.cell.numbers << " " << c.cell.m);
        ASSERT_TRUE(MeetsGuarantee(c.cell, c.tickets));
        const tTicketList stripped = WithoutRedundantTickets(c.tickets, c.cell.numbers, c.cell.m);
        EXPECT_TRUE(MeetsGuarantee(c.cell, stripped));
        const std::set<tTicket> before(c.tickets.begin(), c.tickets.end());
        EXPECT_TRUE(std::all_of(stripped.begin(), stripped.end(),
                                [&](const tTicket& ticket) { return before.count(ticket) == 1; }));
        const std::map<tTicket, int> held = HoldingCounts(stripped, c.cell.m);
        for (const tTicket& ticket : stripped)
            EXPECT_TRUE(HoldsASetAlone(ticket, c.cell.m, held));
    }
    // Every 3-set of 9 numbers as a pair covering: the twelve lines of AG(2, 3)
    // are the least; most of the 84 go.
    EXPECT_LE(WithoutRedundantTickets(AllSubsets(9, 3), 9, 2).size(), 18u);
}
