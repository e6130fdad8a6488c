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
tTicketList TrivialTickets(const tWheelSpec& spec)
{
    const int covered = spec.v - spec.p + 1;
    tTicketList tickets;
    for (int first = 1; first <= covered; first += spec.k) {
        tTicket ticket;
        for (int x = first; x < first + spec.k && x <= covered; ++x)
            ticket.push_back(static_cast<uint8_t>(x));
        for (int x = spec.v; static_cast<int>(ticket.size()) < spec.k; --x)
            if (x > covered || x < first)
                ticket.push_back(static_cast<uint8_t>(x));
        std::sort(ticket.begin(), ticket.end());
        tickets.push_back(std::move(ticket));
    }
    return tickets;
}

// Every k-set of the first v - p + k numbers: a draw of p numbers holds k of them.
tTicketList AllSubsetTickets(const tWheelSpec& spec)
{
    const int n = spec.v - spec.p + spec.k;
    tTicketList tickets;
    tTicket ticket = FirstNumbers(spec.k);
    while (true) {
        tickets.push_back(ticket);
        int i = spec.k - 1;
        while (i >= 0 && ticket[i] == n - spec.k + 1 + i)
            --i;
        if (i < 0)
            break;
        ++ticket[i];
        for (int j = i + 1; j < spec.k; ++j)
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

// Group i keeps the first g_i numbers of TD(k, q), renumbered after the
// groups before it; blocks keep the numbers left (those with fewer than two
// go), and each group gets its covering (one ticket when it fits in one).
tTicketList tWheelMaker::TransversalTickets(const tWheelSpec& spec, const tPlan& plan)
{
    const int q = plan.split;
    std::vector<int> offset;
    std::vector<int> kept;
    for (int i = 0, first = 0; i < spec.k; ++i) {
        offset.push_back(first);
        kept.push_back(plan.factors[static_cast<std::size_t>(i)].first.v);
        first += kept.back();
    }
    tTicketList tickets;
    for (const tTicket& block : TransversalDesign(spec.k, q)) {
        tTicket left;
        for (int i = 0; i < spec.k; ++i) {
            const int y = block[i] - 1 - i * q;
            if (y < kept[i])
                left.push_back(static_cast<uint8_t>(offset[i] + y + 1));
        }
        if (left.size() >= 2)
            tickets.push_back(std::move(left));
    }
    for (int i = 0; i < spec.k; ++i) {
        if (kept[i] < 2)
            continue;
        tTicketList group = kept[i] <= spec.k ? tTicketList{FirstNumbers(kept[i])}
                                              : Part(plan.factors[static_cast<std::size_t>(i)].first);
        for (tTicket& ticket : group) {
            for (uint8_t& x : ticket)
                x = static_cast<uint8_t>(x + offset[i]);
            tickets.push_back(std::move(ticket));
        }
    }
    return CompactedTickets(std::move(tickets), spec.v, spec.k);
}

const tTicketList& tWheelMaker::Part(const tWheelSpec& spec)
{
    auto found = parts_.find(spec);
    if (found == parts_.end())
        found = parts_.emplace(spec, Make(spec, planner_.Plan(spec))).first;
    return found->second;
}

tTicketList tWheelMaker::Make(const tWheelSpec& spec, const tPlan& plan)
{
    switch (plan.source) {
    case tSource::None:
        return {};
    case tSource::Single:
        return {FirstNumbers(spec.k)};
    case tSource::Trivial:
        return Sorted(TrivialTickets(spec));
    case tSource::AllSubsets:
        return AllSubsetTickets(spec);
    case tSource::Lookup:
        return Sorted(*planner_.Known(spec));
    case tSource::Direct:
        return designs_.Build(plan.direct, spec);
    case tSource::Restricted:
        return Part({spec.v - plan.split, spec.k, spec.p - plan.split, spec.t});
    case tSource::Transversal:
        return TransversalTickets(spec, plan);
    case tSource::Product:
        break;
    }
    tTicketList tickets;
    for (const tFactor& factor : plan.factors) {
        if (factor.firstClasses) {
            const tTicketList joined =
                JoinedResolutions(*factor.firstClasses, factor.first.v, factor.first.k, *factor.secondClasses,
                                  factor.second.v, factor.second.k);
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
