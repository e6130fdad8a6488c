#include "uRedundancy.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <vector>

namespace {

constexpr int kMaxPoints = 100;
constexpr int kMaxSubset = 16;

struct tBinomials
{
    std::array<std::array<uint64_t, kMaxSubset + 1>, kMaxPoints + 1> value{};
    tBinomials()
    {
        for (int n = 0; n <= kMaxPoints; ++n) {
            value[n][0] = 1;
            for (int r = 1; r <= kMaxSubset && r <= n; ++r)
                value[n][r] = value[n - 1][r - 1] + (r <= n - 1 ? value[n - 1][r] : 0);
        }
    }
};

const tBinomials& Binomials()
{
    static const tBinomials binomials;
    return binomials;
}

// Calls f(rank) for every t-subset of the ticket, ranked in the
// combinatorial number system over the numbers 0..v-1.
template <class F>
void ForEachSubsetRank(const tTicket& ticket, int t, F&& f)
{
    const auto& c = Binomials().value;
    const int k = static_cast<int>(ticket.size());
    std::array<int, kMaxSubset> index{};
    for (int i = 0; i < t; ++i)
        index[i] = i;
    while (true) {
        uint64_t rank = 0;
        for (int i = 0; i < t; ++i)
            rank += c[ticket[index[i]] - 1][i + 1];
        f(rank);
        int i = t - 1;
        while (i >= 0 && index[i] == k - t + i)
            --i;
        if (i < 0)
            return;
        ++index[i];
        for (int j = i + 1; j < t; ++j)
            index[j] = index[j - 1] + 1;
    }
}

} // namespace

tTicketList WithoutRedundantTickets(const tTicketList& tickets, int v, int t)
{
    if (v > kMaxPoints || t < 1 || t > kMaxSubset || tickets.empty() ||
        static_cast<int>(tickets.front().size()) < t || Binomials().value[v][t] > kMaxPrunedSets)
        return tickets;
    std::vector<uint8_t> held(static_cast<std::size_t>(Binomials().value[v][t]), 0);
    for (const tTicket& ticket : tickets)
        ForEachSubsetRank(ticket, t, [&](uint64_t rank) {
            if (held[rank] < 255)
                ++held[rank];
        });
    // Most redundant first: the highest sum of the holding counts.
    std::vector<uint64_t> excess(tickets.size(), 0);
    for (std::size_t i = 0; i < tickets.size(); ++i)
        ForEachSubsetRank(tickets[i], t, [&](uint64_t rank) { excess[i] += held[rank]; });
    std::vector<std::size_t> order(tickets.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return excess[a] > excess[b]; });
    std::vector<bool> kept(tickets.size(), true);
    for (std::size_t i : order) {
        bool spare = true;
        ForEachSubsetRank(tickets[i], t,
                          [&](uint64_t rank) { spare = spare && held[rank] >= 2 && held[rank] < 255; });
        if (!spare)
            continue;
        kept[i] = false;
        ForEachSubsetRank(tickets[i], t, [&](uint64_t rank) { --held[rank]; });
    }
    tTicketList result;
    for (std::size_t i = 0; i < tickets.size(); ++i)
        if (kept[i])
            result.push_back(tickets[i]);
    return result;
}
