#include "uResolvable.h"

#include "uGaloisField.h"
#include "uGeometryDesigns.h"
#include "uNumberSet.h"
#include "uRotationalDesigns.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>

namespace {

// Blocks of one class merged first fit while their union has at most k numbers.
tTicketList MergedClass(const tTicketList& blocks, int k)
{
    std::vector<tNumberSet> merged;
    for (const tTicket& block : blocks) {
        const tNumberSet set = tNumberSet::Of(block);
        auto fits = std::find_if(merged.begin(), merged.end(),
                                 [&](const tNumberSet& other) { return set.Union(other).Count() <= k; });
        if (fits == merged.end())
            merged.push_back(set);
        else
            *fits = fits->Union(set);
    }
    tTicketList result;
    for (const tNumberSet& set : merged)
        result.push_back(set.Ticket());
    return result;
}

// Round robin on 0..u-2 and u-1 (u even; for u odd a dummy point makes one
// block a single number): class i pairs i with the last point and i - j
// with i + j.
tResolution OneFactorisation(int u, int k)
{
    const int even = u + u % 2;
    const int cycle = even - 1;
    tResolution resolution{"1-factorisation", {}};
    for (int i = 0; i < cycle; ++i) {
        tTicketList blocks;
        auto add = [&](int a, int b) {
            tTicket block;
            for (int x : {std::min(a, b), std::max(a, b)})
                if (x < u)
                    block.push_back(static_cast<uint8_t>(x + 1));
            blocks.push_back(block);
        };
        add(i, cycle);
        for (int j = 1; j < even / 2; ++j)
            add((i + cycle - j) % cycle, (i + j) % cycle);
        resolution.classes.push_back(MergedClass(blocks, k));
    }
    return resolution;
}

// The parallel classes of the lines of AG(n, q) on its first u points
// (points numbered by their coordinates in base q), q^(n-1) < u <= q^n.
tResolution AffineLines(int q, int n, int u, int k)
{
    const tGaloisField field = *tGaloisField::Make(q);
    int size = 1;
    for (int i = 0; i < n; ++i)
        size *= q;
    auto combine = [&](int x, int d, int c) {
        int result = 0;
        for (int i = 0, place = 1; i < n; ++i, place *= q, x /= q, d /= q)
            result += field.Add(x % q, field.Multiply(c, d % q)) * place;
        return result;
    };
    tResolution resolution{"AG(" + std::to_string(n) + "," + std::to_string(q) + ")", {}};
    for (int d = 1; d < size; ++d) {
        int top = 0;
        for (int rest = d; rest > 0; rest /= q)
            if (rest % q != 0)
                top = rest % q;
        if (top != 1)
            continue; // one direction per 1-dimensional subspace
        std::vector<bool> placed(static_cast<std::size_t>(size), false);
        tTicketList blocks;
        for (int x = 0; x < size; ++x) {
            if (placed[x])
                continue;
            tTicket block;
            for (int c = 0; c < q; ++c) {
                const int point = combine(x, d, c);
                placed[point] = true;
                if (point < u)
                    block.push_back(static_cast<uint8_t>(point + 1));
            }
            if (!block.empty()) {
                std::sort(block.begin(), block.end());
                blocks.push_back(block);
            }
        }
        resolution.classes.push_back(MergedClass(blocks, k));
    }
    return resolution;
}

std::size_t TotalBlocks(const tResolution& resolution)
{
    std::size_t total = 0;
    for (const tTicketList& blocks : resolution.classes)
        total += blocks.size();
    return total;
}

// Keeps the numbers 1..u of every class; empty blocks go and short ones
// are merged. Each class still holds every number left.
tResolution Restricted(tResolution resolution, int u, int k)
{
    for (tTicketList& blocks : resolution.classes) {
        tTicketList kept;
        for (const tTicket& block : blocks) {
            tTicket left;
            for (uint8_t x : block)
                if (x <= u)
                    left.push_back(x);
            if (!left.empty())
                kept.push_back(std::move(left));
        }
        std::sort(kept.begin(), kept.end(),
                  [](const tTicket& a, const tTicket& b) { return a.size() > b.size(); });
        blocks = MergedClass(kept, k);
    }
    return resolution;
}

// RTD(g, m) (the transversal design's blocks of one slope form a class) on
// g groups of m numbers, plus, class by class, a resolution of each group:
// pairs across groups lie in a block of the design, pairs inside a group in
// a block of its resolution. Restricted to the first u numbers.
tResolution TransversalResolution(int g, int m, int u, int k, const tResolution& group)
{
    tResolution resolution{"RTD(" + std::to_string(g) + "," + std::to_string(m) + ") + " + group.name, {}};
    resolution.classes = *ResolvedTransversalDesign(g, m);
    for (const tTicketList& blocks : group.classes) {
        tTicketList joined;
        for (int i = 0; i < g; ++i)
            for (tTicket block : blocks) {
                for (uint8_t& x : block)
                    x = static_cast<uint8_t>(x + i * m);
                joined.push_back(block);
            }
        resolution.classes.push_back(joined);
    }
    return Restricted(std::move(resolution), u, k);
}

// The 1-rotational resolvable design with blocks of b <= k on the fewest
// numbers u' >= u (less than 12 more), restricted to the first u; blocks of
// a class merged up to k.
std::optional<tResolution> RotationalResolution(int u, int b, int k)
{
    for (int whole = u; whole < u + 12; ++whole)
        if (const auto& classes = RotationalResolvableDesign(whole, b)) {
            tResolution resolution{"resolvable 2-(" + std::to_string(whole) + "," + std::to_string(b) + ",1)",
                                   *classes};
            return Restricted(std::move(resolution), u, k);
        }
    return std::nullopt;
}

std::vector<std::size_t> PairedOrder(const std::vector<tTicketList>& classes, std::size_t count,
                                     bool largestFirst)
{
    std::vector<std::size_t> order(classes.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return largestFirst ? classes[a].size() > classes[b].size() : classes[a].size() < classes[b].size();
    });
    const std::size_t smallest = largestFirst ? order.back() : order.front();
    while (order.size() < count)
        order.insert(largestFirst ? order.end() : order.begin(), smallest);
    return order;
}

tTicket Filled(tTicket block, int offset, int limit, int k)
{
    for (int x = 1; x <= limit && static_cast<int>(block.size()) < k; ++x)
        if (std::find(block.begin(), block.end(), x) == block.end())
            block.push_back(static_cast<uint8_t>(x));
    std::sort(block.begin(), block.end());
    for (uint8_t& x : block)
        x = static_cast<uint8_t>(x + offset);
    return block;
}

} // namespace

const std::vector<tResolution>& ResolvablePairCoverings(int u, int k)
{
    static std::recursive_mutex mutex;
    static std::map<std::pair<int, int>, std::unique_ptr<std::vector<tResolution>>> made;
    std::lock_guard lock(mutex);
    auto& slot = made[{u, k}];
    if (slot)
        return *slot;
    std::vector<tResolution> options;
    if (u >= 2 && k >= 2) {
        options.push_back(OneFactorisation(u, k));
        for (int q : {3, 4, 5, 7, 8, 9}) {
            if (q > k || q > u)
                continue;
            int n = 1;
            for (int size = q; size < u; size *= q)
                ++n;
            options.push_back(AffineLines(q, n, u, k));
        }
        for (int b = 3; b <= std::min(k, 4); ++b)
            if (std::optional<tResolution> rotational = RotationalResolution(u, b, k))
                options.push_back(std::move(*rotational));
        // g groups of m numbers, m the least with g * m >= u and an RTD(g, m).
        for (int g = 2; g <= k; ++g) {
            int m = std::max(g, (u + g - 1) / g);
            while (!HasResolvedTransversalDesign(g, m))
                ++m;
            if (m >= u)
                continue;
            const std::vector<tResolution>& inside = ResolvablePairCoverings(m, k);
            const auto fewest =
                std::min_element(inside.begin(), inside.end(), [](const auto& a, const auto& b) {
                    return TotalBlocks(a) < TotalBlocks(b);
                });
            options.push_back(TransversalResolution(g, m, u, k, *fewest));
        }
    }
    // The options with the fewest blocks in all, one per size.
    std::sort(options.begin(), options.end(),
              [](const tResolution& a, const tResolution& b) { return TotalBlocks(a) < TotalBlocks(b); });
    slot = std::make_unique<std::vector<tResolution>>();
    for (tResolution& option : options)
        if (slot->size() < 3)
            slot->push_back(std::move(option));
    return *slot;
}

uint64_t JoinedSize(const tResolution& first, const tResolution& second)
{
    const std::size_t count = std::max(first.classes.size(), second.classes.size());
    const std::vector<std::size_t> ones = PairedOrder(first.classes, count, true);
    const std::vector<std::size_t> twos = PairedOrder(second.classes, count, false);
    uint64_t size = 0;
    for (std::size_t j = 0; j < count; ++j)
        size += first.classes[ones[j]].size() * second.classes[twos[j]].size();
    return size;
}

tTicketList JoinedResolutions(const tResolution& first, int u1, int k1, const tResolution& second, int u2,
                              int k2)
{
    const std::size_t count = std::max(first.classes.size(), second.classes.size());
    const std::vector<std::size_t> ones = PairedOrder(first.classes, count, true);
    const std::vector<std::size_t> twos = PairedOrder(second.classes, count, false);
    tTicketList tickets;
    for (std::size_t j = 0; j < count; ++j)
        for (const tTicket& a : first.classes[ones[j]])
            for (const tTicket& b : second.classes[twos[j]]) {
                tTicket ticket = Filled(a, 0, u1, k1);
                const tTicket shifted = Filled(b, u1, u2, k2);
                ticket.insert(ticket.end(), shifted.begin(), shifted.end());
                tickets.push_back(std::move(ticket));
            }
    return tickets;
}
