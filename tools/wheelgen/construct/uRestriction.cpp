/*
 * Cuts a covering down to fewer points and packs what is left into tickets of k numbers.
 * RestrictedCovering deletes points greedily, renumbers the rest and passes the surviving blocks
 * to CompactedTickets, which uWheelMaker.cpp also calls directly on the tickets it assembles.
 * Neither keeps state between calls, and both use lists from a point to the sets through it to
 * avoid scanning every set.
 */
#include "uRestriction.h"

#include "uNumberSet.h"

#include <algorithm>

tTicketList CompactedTickets(tTicketList tickets, int v, int k)
{
    std::vector<tNumberSet> sets;
    for (const tTicket& ticket : tickets)
        if (!ticket.empty())
            sets.push_back(tNumberSet::Of(ticket));
    // A set can only lie inside one at least as large, so with the largest first a single pass
    // finds the contained ones.
    std::sort(sets.begin(), sets.end(),
              [](const tNumberSet& a, const tNumberSet& b) { return a.Count() > b.Count(); });
    // A set inside a kept one shares its lowest point: only the kept sets
    // through that point are looked at.
    std::vector<tNumberSet> kept;
    // Indexed by number, so every number has to stay below 128.
    std::vector<std::vector<std::size_t>> through(128);
    for (const tNumberSet& set : sets) {
        const int lowest = set.Lowest();
        const std::vector<std::size_t>& candidates = through[static_cast<std::size_t>(lowest)];
        const bool inside = std::any_of(candidates.begin(), candidates.end(),
                                        [&](std::size_t i) { return set.Inside(kept[i]); });
        if (inside)
            continue;
        // kept.size() is the index this set is about to get, so the loop must run before the
        // push_back.
        for (uint8_t x : set.Ticket())
            through[x].push_back(kept.size());
        kept.push_back(set);
    }
    // Full tickets take nothing more; a short one is merged into the first
    // of the latest short ones it fits in.
    constexpr std::ptrdiff_t kMergeWindow = 256;
    tTicketList result;
    std::vector<tNumberSet> open;
    for (const tNumberSet& set : kept) {
        if (set.Count() >= k) {
            result.push_back(set.Ticket());
            continue;
        }
        const auto from = open.end() - std::min(kMergeWindow, static_cast<std::ptrdiff_t>(open.size()));
        auto fits = std::find_if(from, open.end(),
                                 [&](const tNumberSet& other) { return set.Union(other).Count() <= k; });
        if (fits == open.end())
            open.push_back(set);
        else
            *fits = fits->Union(set);
    }
    for (tNumberSet set : open) {
        // Adding a number already present leaves the count alone: with k = 4, {1, 5} becomes {1,
        // 2, 3, 5}.
        for (int x = 1; x <= v && set.Count() < k; ++x)
            set.Add(x);
        result.push_back(set.Ticket());
    }
    // unique drops only neighbouring equals, hence the sort first.
    std::sort(result.begin(), result.end());
    result.erase(std::unique(result.begin(), result.end()), result.end());
    return result;
}

tTicketList RestrictedCovering(const tTicketList& blocks, int v0, int v, int k, int t)
{
    std::vector<std::vector<int>> through(static_cast<std::size_t>(v0 + 1));
    // Undeleted points per block, kept in step with `deleted`.
    std::vector<int> left(blocks.size());
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        left[b] = static_cast<int>(blocks[b].size());
        for (uint8_t x : blocks[b])
            through[x].push_back(static_cast<int>(b));
    }
    std::vector<bool> deleted(static_cast<std::size_t>(v0 + 1), false);
    for (int remaining = v0; remaining > v; --remaining) {
        int chosen = 0;
        // Starting at -1 lets a point with loss 0 be chosen; ties go to the lowest point.
        int chosenLoss = -1;
        for (int x = 1; x <= v0; ++x) {
            if (deleted[x])
                continue;
            int loss = 0;
            // Only a block with exactly t points left is lost by this deletion. For the 7 triples
            // of STS(7) and t = 2, every loss is 0 at first, so 1 goes; each other point then has
            // loss 1, so 2 follows.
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
