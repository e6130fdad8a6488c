#include "uDifferenceFamilies.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <random>
#include <tuple>

namespace {

// Differences are kept by their representative 1..n / 2.
class tDifferenceSearch
{
public:
    tDifferenceSearch(int n, int k, int baseBlocks, std::vector<bool> covered)
        : n_(n), k_(k), baseBlocks_(baseBlocks), covered_(std::move(covered))
    {}

    std::optional<std::vector<std::vector<int>>> Run(uint64_t maxNodes, uint64_t seed)
    {
        std::mt19937_64 random(seed);
        order_.clear();
        for (int x = 1; x < n_; ++x)
            order_.push_back(x);
        for (std::size_t i = order_.size(); i > 1; --i)
            std::swap(order_[i - 1], order_[random() % i]);
        nodes_ = 0;
        maxNodes_ = maxNodes;
        blocks_.clear();
        if (Extend())
            return blocks_;
        return std::nullopt;
    }

private:
    int Representative(int a, int b) const
    {
        const int d = ((a - b) % n_ + n_) % n_;
        return std::min(d, n_ - d);
    }

    // Adds x to the block if its differences to the block are free and distinct.
    bool Add(std::vector<int>& block, int x)
    {
        taken_.clear();
        for (int y : block) {
            const int d = Representative(x, y);
            if (covered_[d] || std::find(taken_.begin(), taken_.end(), d) != taken_.end())
                return false;
            taken_.push_back(d);
        }
        for (int d : taken_)
            covered_[d] = true;
        block.push_back(x);
        return true;
    }

    void Remove(std::vector<int>& block)
    {
        const int x = block.back();
        block.pop_back();
        for (int y : block)
            covered_[Representative(x, y)] = false;
    }

    bool Extend()
    {
        if (static_cast<int>(blocks_.size()) == baseBlocks_)
            return true;
        const auto free = std::find(covered_.begin(), covered_.end(), false);
        std::vector<int> block{0};
        if (free == covered_.end() || !Add(block, static_cast<int>(free - covered_.begin())))
            return false;
        const bool done = Complete(block, 0);
        if (!done)
            Remove(block);
        return done;
    }

    bool Complete(std::vector<int>& block, std::size_t from)
    {
        if (++nodes_ > maxNodes_)
            return false;
        if (static_cast<int>(block.size()) == k_) {
            blocks_.push_back(block);
            if (Extend())
                return true;
            blocks_.pop_back();
            return false;
        }
        for (std::size_t i = from; i < order_.size() && nodes_ <= maxNodes_; ++i) {
            if (!Add(block, order_[i]))
                continue;
            if (Complete(block, i + 1))
                return true;
            Remove(block);
        }
        return false;
    }

    const int n_;
    const int k_;
    const int baseBlocks_;
    std::vector<bool> covered_;
    std::vector<int> order_;
    std::vector<int> taken_;
    std::vector<std::vector<int>> blocks_;
    uint64_t nodes_ = 0;
    uint64_t maxNodes_ = 0;
};

// The first seed whose search succeeds within its nodes, found by trying 1, 2, ...
struct tKnownFamily
{
    int n;
    int g;
    int k;
    uint64_t seed;
    uint64_t nodes;
};

constexpr uint64_t kFamilyNodes = 300'000;

constexpr tKnownFamily kKnownFamilies[] = {
    {13, 1, 4, 1, kFamilyNodes},  {14, 2, 4, 1, kFamilyNodes},  {15, 3, 4, 1, kFamilyNodes},
    {26, 2, 4, 1, kFamilyNodes},  {37, 1, 4, 1, kFamilyNodes},  {38, 2, 4, 1, kFamilyNodes},
    {39, 3, 4, 1, kFamilyNodes},  {40, 4, 4, 1, kFamilyNodes},  {42, 6, 4, 1, kFamilyNodes},
    {49, 1, 4, 1, kFamilyNodes},  {50, 2, 4, 1, kFamilyNodes},  {51, 3, 4, 1, kFamilyNodes},
    {52, 4, 4, 1, kFamilyNodes},  {54, 6, 4, 1, kFamilyNodes},  {56, 8, 4, 1, kFamilyNodes},
    {61, 1, 4, 1, kFamilyNodes},  {62, 2, 4, 1, kFamilyNodes},  {63, 3, 4, 1, kFamilyNodes},
    {64, 4, 4, 1, kFamilyNodes},  {65, 5, 4, 1, kFamilyNodes},  {66, 6, 4, 1, kFamilyNodes},
    {70, 10, 4, 1, kFamilyNodes}, {72, 12, 4, 1, kFamilyNodes}, {73, 1, 4, 1, kFamilyNodes},
    {74, 2, 4, 1, kFamilyNodes},  {75, 3, 4, 1, kFamilyNodes},  {75, 15, 4, 1, kFamilyNodes},
    {76, 4, 4, 1, kFamilyNodes},  {78, 6, 4, 1, kFamilyNodes},  {80, 8, 4, 1, kFamilyNodes},
    {81, 9, 4, 1, kFamilyNodes},  {84, 12, 4, 1, kFamilyNodes}, {85, 1, 4, 1, kFamilyNodes},
    {86, 2, 4, 1, kFamilyNodes},  {87, 3, 4, 1, kFamilyNodes},  {88, 4, 4, 1, kFamilyNodes},
    {90, 6, 4, 1, kFamilyNodes},  {90, 18, 4, 1, kFamilyNodes}, {91, 7, 4, 1, kFamilyNodes},
    {96, 12, 4, 2, kFamilyNodes}, {97, 1, 4, 1, kFamilyNodes},  {98, 2, 4, 1, kFamilyNodes},
    {98, 14, 4, 2, kFamilyNodes}, {99, 3, 4, 2, kFamilyNodes},  {21, 1, 5, 1, kFamilyNodes},
    {24, 4, 5, 1, kFamilyNodes},  {41, 1, 5, 1, kFamilyNodes},  {61, 1, 5, 1, kFamilyNodes},
    {63, 3, 5, 1, kFamilyNodes},  {64, 4, 5, 1, kFamilyNodes},  {65, 5, 5, 3, kFamilyNodes},
    {81, 1, 5, 2, kFamilyNodes},  {82, 2, 5, 8, kFamilyNodes},  {84, 4, 5, 3, kFamilyNodes},
    {85, 5, 5, 5, kFamilyNodes},  {88, 8, 5, 1, kFamilyNodes},  {90, 10, 5, 8, kFamilyNodes},
    {31, 1, 6, 1, kFamilyNodes},  {91, 1, 6, 1, 2'000'000},
};

const tKnownFamily* KnownFamily(const tDivisibleDesign& design)
{
    for (const tKnownFamily& family : kKnownFamilies)
        if (family.n == design.n && family.g == design.g && family.k == design.k)
            return &family;
    return nullptr;
}

tTicketList Developed(const std::vector<std::vector<int>>& base, int n)
{
    tTicketList blocks;
    for (const std::vector<int>& block : base)
        for (int shift = 0; shift < n; ++shift) {
            tTicket ticket;
            for (int x : block)
                ticket.push_back(static_cast<uint8_t>((x + shift) % n + 1));
            std::sort(ticket.begin(), ticket.end());
            blocks.push_back(std::move(ticket));
        }
    std::sort(blocks.begin(), blocks.end());
    return blocks;
}

} // namespace

std::optional<std::vector<std::vector<int>>>
RelativeDifferenceFamily(int n, int g, int k, uint64_t nodesPerTry, uint64_t firstSeed, int tries)
{
    if (k < 3 || g < 1 || n % g != 0 || n / g < k || (n - g) % (k * (k - 1)) != 0)
        return std::nullopt;
    const int groups = n / g;
    if (n % 2 == 0 && (n / 2) % groups != 0)
        return std::nullopt;
    // covered[0] stands for 0 itself, so the smallest free representative is at least 1.
    std::vector<bool> covered(static_cast<std::size_t>(n / 2 + 1), false);
    for (int i = 0; i < g; ++i)
        covered[std::min(i * groups, n - i * groups)] = true;
    tDifferenceSearch search(n, k, (n - g) / (k * (k - 1)), covered);
    for (int i = 0; i < tries; ++i)
        if (std::optional<std::vector<std::vector<int>>> base = search.Run(nodesPerTry, firstSeed + i))
            return base;
    return std::nullopt;
}

std::vector<tDivisibleDesign> KnownDivisibleDesigns(int k)
{
    std::vector<tDivisibleDesign> designs;
    for (const tKnownFamily& family : kKnownFamilies)
        if (family.k == k)
            designs.push_back({family.n, family.g, family.k});
    return designs;
}

const tTicketList& DivisibleDesignBlocks(const tDivisibleDesign& design)
{
    static std::mutex mutex;
    static std::map<std::tuple<int, int, int>, tTicketList> made;
    std::lock_guard lock(mutex);
    const auto key = std::make_tuple(design.n, design.g, design.k);
    auto found = made.find(key);
    if (found == made.end()) {
        tTicketList blocks;
        if (const tKnownFamily* family = KnownFamily(design))
            if (const auto base =
                    RelativeDifferenceFamily(design.n, design.g, design.k, family->nodes, family->seed, 1))
                blocks = Developed(*base, design.n);
        found = made.emplace(key, std::move(blocks)).first;
    }
    return found->second;
}
