#include "uRedundancy.h"

#include "uSubsetRanks.h"

#include <queue>
#include <tuple>
#include <vector>

// A ticket may go while every one of its t-sets lies in another ticket.
// The one whose t-sets are least often held by exactly one other ticket goes
// first (ties: the most held in all), so that few tickets become needed.
// Those counts only grow as tickets go, so a stale entry is scored again
// and put back unless it still beats the next one.
tTicketList WithoutRedundantTickets(const tTicketList& tickets, int v, int t)
{
    if (v > kMaxRankedPoints || t < 1 || t > kMaxRankedSubset || tickets.empty() ||
        static_cast<int>(tickets.front().size()) < t || Binomials().value[v][t] > kMaxPrunedSets)
        return tickets;
    std::vector<uint8_t> held(static_cast<std::size_t>(Binomials().value[v][t]), 0);
    for (const tTicket& ticket : tickets)
        ForEachSubsetRank(ticket, t, [&](uint64_t rank) {
            if (held[rank] < 255)
                ++held[rank];
        });
    // (needed, t-sets held twice, minus the sum of the holding counts)
    using tScore = std::tuple<bool, uint64_t, int64_t>;
    auto scoreOf = [&](std::size_t i) {
        bool needed = false;
        uint64_t twice = 0;
        int64_t sum = 0;
        ForEachSubsetRank(tickets[i], t, [&](uint64_t rank) {
            needed = needed || held[rank] < 2 || held[rank] == 255;
            twice += held[rank] == 2;
            sum += held[rank];
        });
        return tScore{needed, twice, -sum};
    };
    using tEntry = std::pair<tScore, std::size_t>;
    std::priority_queue<tEntry, std::vector<tEntry>, std::greater<>> queue;
    for (std::size_t i = 0; i < tickets.size(); ++i)
        queue.emplace(scoreOf(i), i);
    std::vector<bool> kept(tickets.size(), true);
    while (!queue.empty()) {
        const auto [score, i] = queue.top();
        queue.pop();
        const tScore now = scoreOf(i);
        if (std::get<0>(now))
            continue;
        if (now != score && !queue.empty() && queue.top().first < now) {
            queue.emplace(now, i);
            continue;
        }
        kept[i] = false;
        ForEachSubsetRank(tickets[i], t, [&](uint64_t rank) { --held[rank]; });
    }
    tTicketList result;
    for (std::size_t i = 0; i < tickets.size(); ++i)
        if (kept[i])
            result.push_back(tickets[i]);
    return result;
}
