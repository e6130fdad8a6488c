#include "uRestriction.h"

#include "uPointSet.h"

#include <algorithm>

tTicketList CompactedTickets(tTicketList tickets, int v, int k)
{
    std::vector<tPointSet> sets;
    for (const tTicket& ticket : tickets)
        sets.push_back(tPointSet::Of(ticket));
    std::sort(sets.begin(), sets.end(),
              [](const tPointSet& a, const tPointSet& b) { return a.Count() > b.Count(); });
    std::vector<tPointSet> kept;
    for (const tPointSet& set : sets) {
        const bool inside =
            std::any_of(kept.begin(), kept.end(), [&](const tPointSet& other) { return set.Inside(other); });
        if (!inside)
            kept.push_back(set);
    }
    std::vector<tPointSet> merged;
    for (const tPointSet& set : kept) {
        auto fits = std::find_if(merged.begin(), merged.end(),
                                 [&](const tPointSet& other) { return set.Union(other).Count() <= k; });
        if (fits == merged.end())
            merged.push_back(set);
        else
            *fits = fits->Union(set);
    }
    tTicketList result;
    for (tPointSet set : merged) {
        for (int x = 1; x <= v && set.Count() < k; ++x)
            set.Add(x);
        result.push_back(set.Ticket());
    }
    std::sort(result.begin(), result.end());
    result.erase(std::unique(result.begin(), result.end()), result.end());
    return result;
}

tTicketList RestrictedCovering(const tTicketList& blocks, int v0, int v, int k, int t)
{
    std::vector<std::vector<int>> through(static_cast<std::size_t>(v0 + 1));
    std::vector<int> left(blocks.size());
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        left[b] = static_cast<int>(blocks[b].size());
        for (uint8_t x : blocks[b])
            through[x].push_back(static_cast<int>(b));
    }
    std::vector<bool> deleted(static_cast<std::size_t>(v0 + 1), false);
    for (int remaining = v0; remaining > v; --remaining) {
        int chosen = 0;
        int chosenLoss = -1;
        for (int x = 1; x <= v0; ++x) {
            if (deleted[x])
                continue;
            int loss = 0;
            for (int b : through[x])
                loss += left[b] == t;
            if (loss > chosenLoss) {
                chosen = x;
                chosenLoss = loss;
            }
        }
        deleted[chosen] = true;
        for (int b : through[chosen])
            --left[b];
    }
    std::vector<uint8_t> renumbered(static_cast<std::size_t>(v0 + 1), 0);
    for (int x = 1, next = 1; x <= v0; ++x)
        if (!deleted[x])
            renumbered[x] = static_cast<uint8_t>(next++);
    tTicketList restricted;
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        if (left[b] < t)
            continue;
        tTicket ticket;
        for (uint8_t x : blocks[b])
            if (!deleted[x])
                ticket.push_back(renumbered[x]);
        restricted.push_back(std::move(ticket));
    }
    return CompactedTickets(std::move(restricted), v, k);
}
