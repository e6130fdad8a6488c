#include "uGuarantee.h"
#include "uCombin.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <thread>
#include <vector>

using namespace wheelsearch;

namespace {

constexpr uint64_t kBitmapLimit = uint64_t{1} << 32;
constexpr uint64_t kParallelDraws = 2'000'000;

// The m-sets that lie inside some ticket.
class tHeldSets
{
public:
    tHeldSets(const tCell& cell, const tTicketList& tickets)
    {
        const uint64_t sets = Binomial(cell.numbers, cell.m);
        const bool bitmap = sets <= kBitmapLimit;
        if (bitmap)
            bits_.assign((sets + 63) / 64, 0);
        uint8_t points[kMaxSubset];
        for (const tTicket& ticket : tickets) {
            for (int j = 0; j < cell.pick; ++j)
                points[j] = static_cast<uint8_t>(ticket[j] - 1);
            ForEachSubset(points, cell.pick, cell.m, -1, [&](uint64_t rank, uint32_t) {
                if (bitmap)
                    bits_[rank / 64] |= uint64_t{1} << (rank % 64);
                else
                    ranks_.push_back(rank);
            });
        }
        std::sort(ranks_.begin(), ranks_.end());
    }

    bool Holds(uint64_t rank) const
    {
        if (!bits_.empty())
            return (bits_[rank / 64] >> (rank % 64)) & 1;
        return std::binary_search(ranks_.begin(), ranks_.end(), rank);
    }

private:
    std::vector<uint64_t> bits_;
    std::vector<uint64_t> ranks_;
};

// Depth-first search for a draw none of whose m-subsets is held. A partial
// draw that already holds one is covered with all its extensions.
class tUncoveredFinder
{
public:
    tUncoveredFinder(const tCell& cell, const tHeldSets& held) : cell_(cell), held_(held)
    {
        for (auto& depth : levels_)
            for (auto& sizes : depth)
                sizes.reserve(Binomial(cell.n, std::min(cell.m, cell.n / 2 + 1)));
        levels_[0][0] = {0};
    }

    // Whether some draw beginning with `prefix` is uncovered.
    bool FindFrom(const std::vector<int>& prefix)
    {
        int next = 0;
        for (std::size_t depth = 0; depth < prefix.size(); ++depth) {
            if (Covers(static_cast<int>(depth), prefix[depth]))
                return false;
            Extend(static_cast<int>(depth), prefix[depth]);
            next = prefix[depth] + 1;
        }
        if (static_cast<int>(prefix.size()) == cell_.n)
            return true;
        return Search(static_cast<int>(prefix.size()), next);
    }

private:
    bool Covers(int depth, int x) const
    {
        const uint64_t top = Binomial(x, cell_.m);
        for (uint64_t r : levels_[depth][cell_.m - 1])
            if (held_.Holds(r + top))
                return true;
        return false;
    }

    void Extend(int depth, int x)
    {
        auto& from = levels_[depth];
        auto& to = levels_[depth + 1];
        to[0] = {0};
        for (int j = 1; j < cell_.m; ++j) {
            to[j] = from[j];
            const uint64_t add = Binomial(x, j);
            for (uint64_t r : from[j - 1])
                to[j].push_back(r + add);
        }
    }

    bool Search(int depth, int next)
    {
        for (int x = next; x <= cell_.numbers - (cell_.n - depth); ++x) {
            if (Covers(depth, x))
                continue;
            if (depth + 1 == cell_.n)
                return true;
            Extend(depth, x);
            if (Search(depth + 1, x + 1))
                return true;
        }
        return false;
    }

    const tCell cell_;
    const tHeldSets& held_;
    std::array<std::array<std::vector<uint64_t>, kMaxSubset>, kMaxSubset + 1> levels_;
};

std::vector<std::vector<int>> Prefixes(const tCell& cell)
{
    std::vector<std::vector<int>> prefixes;
    const int length = std::min(cell.n, 2);
    if (length == 1) {
        for (int a = 0; a <= cell.numbers - cell.n; ++a)
            prefixes.push_back({a});
        return prefixes;
    }
    for (int a = 0; a <= cell.numbers - cell.n; ++a)
        for (int b = a + 1; b <= cell.numbers - cell.n + 1; ++b)
            prefixes.push_back({a, b});
    return prefixes;
}

} // namespace

std::optional<std::string> CellProblem(const tCell& cell)
{
    if (cell.numbers < 1 || cell.numbers > 99)
        return "numbers must be 1 to 99";
    if (cell.pick < 1 || cell.pick > cell.numbers)
        return "pick must be 1 to the numbers used";
    if (cell.pick > kMaxSubset - 1)
        return "pick must be at most 15";
    if (cell.m < 1 || cell.m > cell.n || cell.m > cell.pick)
        return "the guarantee needs 1 <= m <= n and m <= pick";
    if (cell.n > cell.numbers)
        return "n must not exceed the numbers used";
    return std::nullopt;
}

std::optional<std::string> TicketsProblem(const tCell& cell, const tTicketList& tickets)
{
    for (std::size_t i = 0; i < tickets.size(); ++i) {
        const tTicket& t = tickets[i];
        bool sound = static_cast<int>(t.size()) == cell.pick;
        for (std::size_t j = 0; sound && j < t.size(); ++j)
            sound = t[j] >= 1 && t[j] <= cell.numbers && (j == 0 || t[j - 1] < t[j]);
        if (!sound)
            return "ticket " + std::to_string(i + 1) + " is not " + std::to_string(cell.pick) +
                   " ascending numbers from 1 to " + std::to_string(cell.numbers);
    }
    return std::nullopt;
}

bool MeetsGuarantee(const tCell& cell, const tTicketList& tickets, int threads)
{
    if (CellProblem(cell) || TicketsProblem(cell, tickets))
        return false;
    const tHeldSets held(cell, tickets);
    const std::vector<std::vector<int>> prefixes = Prefixes(cell);
    if (threads <= 0)
        threads = Binomial(cell.numbers, cell.n) < kParallelDraws
                      ? 1
                      : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::atomic<std::size_t> next{0};
    std::atomic<bool> found{false};
    auto work = [&] {
        tUncoveredFinder finder(cell, held);
        for (std::size_t i = next++; i < prefixes.size() && !found; i = next++)
            if (finder.FindFrom(prefixes[i]))
                found = true;
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t)
        pool.emplace_back(work);
    work();
    for (std::thread& t : pool)
        t.join();
    return !found;
}
