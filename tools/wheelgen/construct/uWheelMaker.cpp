#include "uWheelMaker.h"

#include "uGeometryDesigns.h"
#include "uRestriction.h"

#include <algorithm>

namespace {

tTicket FirstNumbers(int count)
{
    tTicket ticket;
    for (int x = 1; x <= count; ++x)
        ticket.push_back(static_cast<uint8_t>(x));
    return ticket;
}

// The first v - p + 1 numbers in runs of k; the last run is filled up with
// the highest numbers. A draw of p numbers holds one of those v - p + 1.
tTicketList TrivialTickets(const tCell& shape)
{
    const int covered = shape.numbers - shape.n + 1;
    tTicketList tickets;
    for (int first = 1; first <= covered; first += shape.pick) {
        tTicket ticket;
        for (int x = first; x < first + shape.pick && x <= covered; ++x)
            ticket.push_back(static_cast<uint8_t>(x));
        for (int x = shape.numbers; static_cast<int>(ticket.size()) < shape.pick; --x)
            if (x > covered || x < first)
                ticket.push_back(static_cast<uint8_t>(x));
        std::sort(ticket.begin(), ticket.end());
        tickets.push_back(std::move(ticket));
    }
    return tickets;
}

// Every k-set of the first v - p + k numbers: a draw of p numbers holds k of them.
tTicketList AllSubsetTickets(const tCell& shape)
{
    const int n = shape.numbers - shape.n + shape.pick;
    tTicketList tickets;
    tTicket ticket = FirstNumbers(shape.pick);
    while (true) {
        tickets.push_back(ticket);
        int i = shape.pick - 1;
        while (i >= 0 && ticket[i] == n - shape.pick + 1 + i)
            --i;
        if (i < 0)
            break;
        ++ticket[i];
        for (int j = i + 1; j < shape.pick; ++j)
            ticket[j] = static_cast<uint8_t>(ticket[j - 1] + 1);
    }
    return tickets;
}

tTicketList Sorted(tTicketList tickets)
{
    std::sort(tickets.begin(), tickets.end());
    tickets.erase(std::unique(tickets.begin(), tickets.end()), tickets.end());
    return tickets;
}

} // namespace

// A covering of the pairs of covering.numbers numbers, shifted by offset: none
// below two numbers, one ticket when they fit in one.
void tWheelMaker::AddPairCovering(tTicketList& tickets, const tCell& covering, int k, int offset)
{
    if (covering.numbers < 2)
        return;
    tTicketList group = covering.numbers <= k ? tTicketList{FirstNumbers(covering.numbers)} : Part(covering);
    for (tTicket& ticket : group) {
        for (uint8_t& x : ticket)
            x = static_cast<uint8_t>(x + offset);
        tickets.push_back(std::move(ticket));
    }
}

// Group i keeps the first g_i numbers of TD(k, q), renumbered after the
// groups before it; blocks keep the numbers left (those with fewer than two
// go), and each group gets its covering (one ticket when it fits in one).
tTicketList tWheelMaker::TransversalTickets(const tCell& shape, const tPlan& plan)
{
    const int q = plan.split;
    std::vector<int> offset;
    std::vector<int> kept;
    for (int i = 0, first = 0; i < shape.pick; ++i) {
        offset.push_back(first);
        kept.push_back(plan.factors[static_cast<std::size_t>(i)].first.numbers);
        first += kept.back();
    }
    tTicketList tickets;
    for (const tTicket& block : TransversalDesign(shape.pick, q)) {
        tTicket left;
        for (int i = 0; i < shape.pick; ++i) {
            const int y = block[i] - 1 - i * q;
            if (y < kept[i])
                left.push_back(static_cast<uint8_t>(offset[i] + y + 1));
        }
        if (left.size() >= 2)
            tickets.push_back(std::move(left));
    }
    for (int i = 0; i < shape.pick; ++i)
        AddPairCovering(tickets, plan.factors[static_cast<std::size_t>(i)].first, shape.pick, offset[i]);
    return CompactedTickets(std::move(tickets), shape.numbers, shape.pick);
}

// Classes 0..x-1 of the resolution get the new numbers u + 1..u + x.
tTicketList tWheelMaker::ExtendedTickets(const tCell& shape, const tPlan& plan)
{
    const int u = plan.split;
    const int x = shape.numbers - u;
    const tFactor& factor = plan.factors.front();
    tTicketList tickets;
    for (std::size_t i = 0; i < factor.firstClasses->classes.size(); ++i)
        for (tTicket block : factor.firstClasses->classes[i]) {
            if (static_cast<int>(i) < x)
                block.push_back(static_cast<uint8_t>(u + 1 + static_cast<int>(i)));
            tickets.push_back(std::move(block));
        }
    AddPairCovering(tickets, factor.second, shape.pick, u);
    return CompactedTickets(std::move(tickets), shape.numbers, shape.pick);
}

// Each group's covering maps its first g numbers to the group and the rest
// to the new numbers n + 1..v.
tTicketList tWheelMaker::DivisibleTickets(const tCell& shape, const tPlan& plan)
{
    const tDivisibleDesign& design = plan.divisible;
    tTicketList tickets = DivisibleDesignBlocks(design);
    tTicketList covering;
    AddPairCovering(covering, plan.factors.front().first, shape.pick, 0);
    for (const tTicket& group : DivisibleDesignGroups(design))
        for (const tTicket& block : covering) {
            tTicket ticket;
            for (uint8_t y : block)
                ticket.push_back(y <= design.g ? group[y - 1]
                                               : static_cast<uint8_t>(design.n + y - design.g));
            tickets.push_back(std::move(ticket));
        }
    return CompactedTickets(std::move(tickets), shape.numbers, shape.pick);
}

const tTicketList& tWheelMaker::Part(const tCell& shape)
{
    auto found = parts_.find(shape);
    if (found == parts_.end())
        found = parts_.emplace(shape, Make(shape, planner_.Plan(shape))).first;
    return found->second;
}

tTicketList tWheelMaker::Make(const tCell& shape, const tPlan& plan)
{
    switch (plan.source) {
    case tSource::None:
        return {};
    case tSource::Single:
        return {FirstNumbers(shape.pick)};
    case tSource::Trivial:
        return Sorted(TrivialTickets(shape));
    case tSource::AllSubsets:
        return AllSubsetTickets(shape);
    case tSource::Lookup:
        return Sorted(*planner_.Known(shape));
    case tSource::Direct:
        return designs_.Build(plan.direct, shape);
    case tSource::Restricted:
        return Part({shape.pick, shape.numbers - plan.split, shape.m, shape.n - plan.split});
    case tSource::Transversal:
        return TransversalTickets(shape, plan);
    case tSource::Extended:
        return ExtendedTickets(shape, plan);
    case tSource::Divisible:
        return DivisibleTickets(shape, plan);
    case tSource::Product:
        break;
    }
    tTicketList tickets;
    for (const tFactor& factor : plan.factors) {
        if (factor.firstClasses) {
            const tTicketList joined =
                JoinedResolutions(*factor.firstClasses, factor.first.numbers, factor.first.pick,
                                  *factor.secondClasses, factor.second.numbers, factor.second.pick);
            tickets.insert(tickets.end(), joined.begin(), joined.end());
            continue;
        }
        const tTicketList& ones = Part(factor.first);
        const tTicketList& twos = Part(factor.second);
        for (const tTicket& one : ones)
            for (const tTicket& two : twos) {
                tTicket ticket = one;
                for (uint8_t x : two)
                    ticket.push_back(static_cast<uint8_t>(x + plan.split));
                tickets.push_back(std::move(ticket));
            }
    }
    return Sorted(std::move(tickets));
}
