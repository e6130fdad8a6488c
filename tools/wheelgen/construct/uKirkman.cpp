/*
 * Builds the parallel classes of a Kirkman triple system by finding one class and translating it.
 * A randomised backtracking search, bounded in steps and restarted over consecutive seeds,
 * partitions the points into triples while using no orbit of pairs twice. The triples it returns
 * are then shifted n times to give the n classes, with points moved from 0-based to numbers 1..u.
 * Results, failures included, stay in a map guarded by a mutex, so each u is searched for once.
 */
#include "uKirkman.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <random>

namespace {

constexpr uint64_t kStepsPerTry = 3000;
constexpr uint64_t kTries = 100;

// Points: 0 is infinity, 1 + x is x in layer 0, 1 + n + x is x in layer 1.
class tBaseClassSearch
{
public:
    explicit tBaseClassSearch(int n)
        : n_(n), used_(static_cast<std::size_t>(2 * n + 1), false), orbitUsed_(OrbitCount(), false)
    {}

    std::optional<std::vector<std::array<int, 3>>> Run(uint64_t maxSteps, uint64_t seed)
    {
        random_.seed(seed);
        steps_ = 0;
        maxSteps_ = maxSteps;
        triples_.clear();
        // Infinity lies with 0 of layer 0 (a translate of any base class does).
        for (int b = 0; b < n_; ++b) {
            if (Place({0, 1, 1 + n_ + b}) && Extend())
                return triples_;
            if (steps_ > maxSteps_)
                return std::nullopt;
        }
        return std::nullopt;
    }

private:
    // 2 + (n - 1) + n orbits, as many as there are points.
    std::size_t OrbitCount() const { return static_cast<std::size_t>(2 * n_ + 1); }

    // Orbits of pairs under translation: two through infinity, (n - 1) / 2
    // differences in each layer, n across the layers.
    int Orbit(int a, int b) const
    {
        // With the lower point first, a pair across the layers always has its layer 0 point in xa,
        // so its signed difference names one orbit.
        if (a > b)
            std::swap(a, b);
        if (a == 0)
            return b <= n_ ? 0 : 1;
        const int la = (a - 1) / n_, lb = (b - 1) / n_;
        const int xa = (a - 1) % n_, xb = (b - 1) % n_;
        if (la != lb)
            return 2 + (n_ - 1) + ((xb - xa + n_) % n_);
        // Within a layer the order of the pair doesn't matter, so the shorter way round counts.
        // For n = 7 points 1 and 6 differ by 5 or 2, so d = 2 and the orbit is 3.
        const int d = std::min((xb - xa + n_) % n_, (xa - xb + n_) % n_);
        return 2 + la * (n_ - 1) / 2 + d - 1;
    }

    // Refuses a triple before changing anything, so only a successful call needs an Unplace. It
    // doesn't look at used_: callers must offer free points.
    bool Place(const std::array<int, 3>& triple)
    {
        const int o1 = Orbit(triple[0], triple[1]), o2 = Orbit(triple[0], triple[2]),
                  o3 = Orbit(triple[1], triple[2]);
        if (o1 == o2 || o1 == o3 || o2 == o3 || orbitUsed_[o1] || orbitUsed_[o2] || orbitUsed_[o3])
            return false;
        for (int o : {o1, o2, o3})
            orbitUsed_[o] = true;
        for (int p : triple)
            used_[p] = true;
        triples_.push_back(triple);
        return true;
    }

    void Unplace()
    {
        const std::array<int, 3> triple = triples_.back();
        triples_.pop_back();
        for (int o : {Orbit(triple[0], triple[1]), Orbit(triple[0], triple[2]), Orbit(triple[1], triple[2])})
            orbitUsed_[o] = false;
        for (int p : triple)
            used_[p] = false;
    }

    // Places a triple through the lowest free point, in random order of the
    // other two, until every point lies in a triple.
    bool Extend()
    {
        if (++steps_ > maxSteps_)
            return false;
        const auto first = std::find(used_.begin(), used_.end(), false);
        // All points covered means (2n + 1) / 3 triples with three new orbits each, which uses up
        // all 2n + 1 orbits. No separate check of the pairs is needed.
        if (first == used_.end())
            return true;
        const int a = static_cast<int>(first - used_.begin());
        std::vector<int> free;
        // Pairs with a whose orbit is taken drop out here; Place still has to check the third pair
        // and that the three orbits differ.
        for (int p = a + 1; p < static_cast<int>(used_.size()); ++p)
            if (!used_[p] && !orbitUsed_[Orbit(a, p)])
                free.push_back(p);
        for (std::size_t i = free.size(); i > 1; --i)
            std::swap(free[i - 1], free[random_() % i]);
        for (std::size_t i = 0; i < free.size(); ++i)
            for (std::size_t j = i + 1; j < free.size(); ++j) {
                std::array<int, 3> triple{a, std::min(free[i], free[j]), std::max(free[i], free[j])};
                if (!Place(triple))
                    continue;
                if (Extend())
                    return true;
                Unplace();
                if (steps_ > maxSteps_)
                    return false;
            }
        return false;
    }

    const int n_;
    std::vector<bool> used_;
    std::vector<bool> orbitUsed_;
    std::vector<std::array<int, 3>> triples_;
    std::mt19937_64 random_;
    uint64_t steps_ = 0;
    uint64_t maxSteps_ = 0;
};

// The first seed whose search succeeds, found by trying 1, 2, ... (the
// search is the same on every platform: its own shuffle on mt19937_64).
uint64_t KnownSeed(int u)
{
    switch (u) {
    case 27:
        return 7;
    case 39:
    case 51:
        return 17;
    case 63:
        return 2477;
    case 75:
        return 3267;
    case 87:
        return 6072;
    case 99:
        return 110787;
    default:
        return 1;
    }
}

std::optional<std::vector<tTicketList>> Searched(int u)
{
    // u = 3 (mod 12) makes u a multiple of 3 and n = (u - 1) / 2 odd, so the nonzero differences
    // pair off evenly.
    if (u < 15 || u > 99 || u % 12 != 3)
        return std::nullopt;
    const int n = (u - 1) / 2;
    std::optional<std::vector<std::array<int, 3>>> base;
    // Each seed gets a new search object, because Run resets the triples and the step count but
    // not the used points and orbits.
    for (uint64_t seed = KnownSeed(u); seed < KnownSeed(u) + kTries && !base; ++seed)
        base = tBaseClassSearch(n).Run(kStepsPerTry, seed);
    if (!base)
        return std::nullopt;
    // Infinity stays and each layer turns within itself: for n = 7 and shift 1, point 7 goes to 1
    // and point 14 to 8.
    auto shifted = [n](int p, int shift) {
        return p == 0 ? 0 : p <= n ? 1 + (p - 1 + shift) % n : 1 + n + (p - 1 - n + shift) % n;
    };
    std::vector<tTicketList> classes;
    for (int shift = 0; shift < n; ++shift) {
        tTicketList blocks;
        for (const std::array<int, 3>& triple : *base) {
            tTicket block;
            for (int p : triple)
                block.push_back(static_cast<uint8_t>(shifted(p, shift) + 1));
            std::sort(block.begin(), block.end());
            blocks.push_back(std::move(block));
        }
        std::sort(blocks.begin(), blocks.end());
        classes.push_back(std::move(blocks));
    }
    return classes;
}

} // namespace

const std::optional<std::vector<tTicketList>>& KirkmanTripleSystem(int u)
{
    // The lock is held during the search too, so a second caller waits instead of repeating it.
    // Map entries are not moved, changed or erased later, which keeps the returned reference valid
    // after the lock is gone.
    static std::mutex mutex;
    static std::map<int, std::optional<std::vector<tTicketList>>> made;
    std::lock_guard lock(mutex);
    auto found = made.find(u);
    if (found == made.end())
        found = made.emplace(u, Searched(u)).first;
    return found->second;
}
