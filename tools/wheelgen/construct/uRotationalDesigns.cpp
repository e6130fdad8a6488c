#include "uRotationalDesigns.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <random>

namespace {

constexpr uint64_t kStepsPerTry = 3000;
constexpr uint64_t kTries = 100;

// Points: 0 is infinity, 1 + l * n + x is x in layer l (x in Z_n, n odd).
// Blocks of b = layers + 1 points; the block through infinity holds 0 of
// every layer, the others are found through the lowest free point.
class tBaseClassSearch
{
public:
    tBaseClassSearch(int n, int layers)
        : n_(n), layers_(layers), half_((n - 1) / 2), used_(static_cast<std::size_t>(layers * n + 1), false),
          orbitUsed_(OrbitCount(), false)
    {}

    std::optional<std::vector<tTicket>> Run(uint64_t maxSteps, uint64_t seed)
    {
        random_.seed(seed);
        steps_ = 0;
        maxSteps_ = maxSteps;
        std::vector<int> infinite{0};
        used_[0] = true;
        for (int l = 0; l < layers_; ++l)
            if (!Add(infinite, 1 + l * n_))
                return std::nullopt;
        blocks_.push_back(infinite);
        if (Extend())
            return Blocks();
        return std::nullopt;
    }

private:
    std::size_t OrbitCount() const
    {
        return static_cast<std::size_t>(layers_ + layers_ * half_ + layers_ * (layers_ - 1) / 2 * n_);
    }

    // Orbits of pairs under translation: one through infinity per layer,
    // (n - 1) / 2 differences inside each layer, n across each two layers.
    int Orbit(int a, int b) const
    {
        if (a > b)
            std::swap(a, b);
        if (a == 0)
            return (b - 1) / n_;
        const int la = (a - 1) / n_, lb = (b - 1) / n_;
        const int xa = (a - 1) % n_, xb = (b - 1) % n_;
        if (la == lb)
            return layers_ + la * half_ + std::min((xb - xa + n_) % n_, (xa - xb + n_) % n_) - 1;
        const int layerPair = la * layers_ - la * (la + 1) / 2 + (lb - la - 1);
        return layers_ + layers_ * half_ + layerPair * n_ + (xb - xa + n_) % n_;
    }

    // Adds p to the block if its pairs with the block's points fall in
    // orbits still free, each in another.
    bool Add(std::vector<int>& block, int p)
    {
        std::vector<int> orbits;
        for (int q : block) {
            const int orbit = Orbit(q, p);
            if (orbitUsed_[orbit] || std::find(orbits.begin(), orbits.end(), orbit) != orbits.end())
                return false;
            orbits.push_back(orbit);
        }
        for (int orbit : orbits)
            orbitUsed_[orbit] = true;
        used_[p] = true;
        block.push_back(p);
        return true;
    }

    void Remove(std::vector<int>& block)
    {
        const int p = block.back();
        block.pop_back();
        for (int q : block)
            orbitUsed_[Orbit(q, p)] = false;
        used_[p] = false;
    }

    std::vector<tTicket> Blocks() const
    {
        std::vector<tTicket> blocks;
        for (const std::vector<int>& block : blocks_)
            blocks.emplace_back(block.begin(), block.end());
        return blocks;
    }

    // Completes a block through the lowest free point from the other free
    // points in random order, until every point lies in a block.
    bool Extend()
    {
        if (++steps_ > maxSteps_)
            return false;
        const auto first = std::find(used_.begin(), used_.end(), false);
        if (first == used_.end())
            return true;
        const int a = static_cast<int>(first - used_.begin());
        std::vector<int> free;
        for (int p = a + 1; p < static_cast<int>(used_.size()); ++p)
            if (!used_[p] && !orbitUsed_[Orbit(a, p)])
                free.push_back(p);
        for (std::size_t i = free.size(); i > 1; --i)
            std::swap(free[i - 1], free[random_() % i]);
        std::vector<int> block{a};
        used_[a] = true;
        const bool done = Complete(block, free, 0);
        if (!done)
            used_[a] = false;
        return done;
    }

    bool Complete(std::vector<int>& block, const std::vector<int>& free, std::size_t from)
    {
        if (static_cast<int>(block.size()) == layers_ + 1) {
            blocks_.push_back(block);
            if (Extend())
                return true;
            blocks_.pop_back();
            return false;
        }
        for (std::size_t i = from; i < free.size(); ++i) {
            if (!Add(block, free[i]))
                continue;
            if (Complete(block, free, i + 1))
                return true;
            Remove(block);
            if (steps_ > maxSteps_)
                return false;
        }
        return false;
    }

    const int n_;
    const int layers_;
    const int half_;
    std::vector<bool> used_;
    std::vector<bool> orbitUsed_;
    std::vector<std::vector<int>> blocks_;
    std::mt19937_64 random_;
    uint64_t steps_ = 0;
    uint64_t maxSteps_ = 0;
};

// The first seed whose search succeeds, found by trying 1, 2, ... (the
// search is the same on every platform: its own shuffle on mt19937_64).
uint64_t KnownSeed(int u, int k)
{
    static const std::map<std::pair<int, int>, uint64_t> seeds = {
        {{27, 3}, 7},    {{39, 3}, 17},   {{51, 3}, 17},     {{63, 3}, 2477},
        {{75, 3}, 3267}, {{87, 3}, 6072}, {{99, 3}, 110787}, {{28, 4}, 6},
    };
    const auto found = seeds.find({u, k});
    return found == seeds.end() ? 1 : found->second;
}

std::optional<std::vector<tTicketList>> Searched(int u, int k)
{
    const int layers = k - 1;
    if ((k != 3 && k != 4) || u > 99 || u % k != 0 || (u - 1) % layers != 0 || (u - 1) / layers % 2 == 0)
        return std::nullopt;
    const int n = (u - 1) / layers;
    std::optional<std::vector<tTicket>> base;
    for (uint64_t seed = KnownSeed(u, k); seed < KnownSeed(u, k) + kTries && !base; ++seed)
        base = tBaseClassSearch(n, layers).Run(kStepsPerTry, seed);
    if (!base)
        return std::nullopt;
    auto shifted = [n](int p, int shift) {
        return p == 0 ? 0 : (p - 1) / n * n + ((p - 1) % n + shift) % n + 1;
    };
    std::vector<tTicketList> classes;
    for (int shift = 0; shift < n; ++shift) {
        tTicketList blocks;
        for (const tTicket& points : *base) {
            tTicket block;
            for (int p : points)
                block.push_back(static_cast<uint8_t>(shifted(p, shift) + 1));
            std::sort(block.begin(), block.end());
            blocks.push_back(std::move(block));
        }
        classes.push_back(std::move(blocks));
    }
    return classes;
}

} // namespace

const std::optional<std::vector<tTicketList>>& RotationalResolvableDesign(int u, int k)
{
    static std::mutex mutex;
    static std::map<std::pair<int, int>, std::optional<std::vector<tTicketList>>> made;
    std::lock_guard lock(mutex);
    auto found = made.find({u, k});
    if (found == made.end())
        found = made.emplace(std::make_pair(u, k), Searched(u, k)).first;
    return found->second;
}
