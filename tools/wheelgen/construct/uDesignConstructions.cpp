/*
 * Turns the planner's plans for a cell into finished ticket lists, each with a short text saying
 * where it came from. Plans run through the maker one by one, are pruned where that applies, and
 * are dropped if the same list is already there; what remains is sorted by size.
 * DesignConstructions is the same work with the origins left out.
 */
#include "uDesignConstructions.h"

#include "uPlanner.h"
#include "uRedundancy.h"
#include "uWheelMaker.h"

#include <algorithm>

namespace {

std::string OriginOf(const tPlan& plan, const tDirectDesigns& designs)
{
    switch (plan.source) {
    case tSource::Single:
        return "one ticket";
    case tSource::Trivial:
        return "numbers in runs";
    case tSource::AllSubsets:
        return "all subsets";
    case tSource::Direct:
        // The index refers to the same shared design list that the planner and the maker were
        // given.
        return "design " + designs.Designs()[static_cast<std::size_t>(plan.direct.design)].name;
    case tSource::Restricted:
        return "wheel of " + std::to_string(plan.split) + " numbers fewer";
    case tSource::Transversal:
        return "TD(" + std::to_string(plan.factors.size()) + "," + std::to_string(plan.split) +
               ") and its groups";
    case tSource::Extended:
        return plan.factors.front().firstClasses->name + " on " + std::to_string(plan.split) +
               " numbers, classes extended";
    case tSource::Divisible:
        // The exponent is the number of groups: 14 numbers in groups of 2 read as 2^7.
        return "GDD of type " + std::to_string(plan.divisible.g) + "^" +
               std::to_string(plan.divisible.n / plan.divisible.g) + ", groups covered";
    case tSource::Product:
        return "product of " + std::to_string(plan.split) + " + more numbers, " +
               std::to_string(plan.factors.size()) + " factors";
    case tSource::None:
    case tSource::Lookup:
        break;
    }
    return "known wheel";
}

} // namespace

std::vector<tConstructedWheel> ConstructedWheels(const tCell& cell, const tWheelLookup& lookup)
{
    std::vector<tConstructedWheel> wheels;
    // A cell that is not valid, or whose tickets would hold all its numbers, gives an empty list.
    if (CellProblem(cell) || cell.numbers == cell.pick)
        return wheels;
    const tCell shape = cell;
    const tDirectDesigns& designs = tDirectDesigns::Shared();
    tPlanner planner(lookup, shape, designs);
    tWheelMaker maker(planner, designs);
    for (const tPlan& plan : planner.TargetPlans()) {
        // Ends the loop instead of skipping one plan, so it relies on the plans coming in order of
        // size.
        if (plan.size > kMaxConstructedTickets)
            break;
        tTicketList tickets = maker.Make(shape, plan);
        if (shape.n == shape.m)
            tickets = WithoutRedundantTickets(tickets, shape.numbers, shape.m);
        // Compared after pruning, so two plans that shrink to the same list count once, under the
        // origin of the earlier plan. The order of tickets matters in the comparison.
        const bool seen = std::any_of(wheels.begin(), wheels.end(), [&](const tConstructedWheel& wheel) {
            return wheel.tickets == tickets;
        });
        if (!seen)
            wheels.push_back({std::move(tickets), OriginOf(plan, designs)});
    }
    // Pruning can change the order of sizes the plans had. Equal sizes keep the order of the
    // plans.
    std::stable_sort(wheels.begin(), wheels.end(),
                     [](const tConstructedWheel& a, const tConstructedWheel& b) {
                         return a.tickets.size() < b.tickets.size();
                     });
    return wheels;
}

std::vector<tTicketList> DesignConstructions(const tCell& cell, const tWheelLookup& lookup)
{
    std::vector<tTicketList> wheels;
    for (tConstructedWheel& wheel : ConstructedWheels(cell, lookup))
        wheels.push_back(std::move(wheel.tickets));
    return wheels;
}
