#include "uRangeInference.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

constexpr int kShortestGap = 20;
constexpr double kMissProbability = 1e-6;
constexpr int kMergeWindow = 30;

struct tChange
{
    int index; // the growth, or the first drawing after the last higher number
    bool growth;
    int pool;
};

// Drawings without the top number that would be improbable while it was in the pool.
double longGap(const std::vector<int>& highest, int from, int to, int level)
{
    const int length = to - from;
    const long hits = std::count(highest.begin() + from, highest.begin() + to, level);
    const double rate = double(hits) / length;
    if (rate >= 1.0)
        return kShortestGap;
    return std::max<double>(kShortestGap, std::log(kMissProbability) / std::log1p(-rate));
}

std::vector<int> growthPoints(const std::vector<int>& highest)
{
    std::vector<int> points;
    if (highest.empty())
        return points;
    int level = highest[0];
    int reached = 0;
    for (int i = 1; i < int(highest.size()); ++i) {
        if (highest[i] <= level)
            continue;
        if (i - reached > longGap(highest, reached, i, level))
            points.push_back(i);
        level = highest[i];
        reached = i;
    }
    return points;
}

void addChanges(std::vector<tChange>& changes, const std::vector<int>& highest, int pool)
{
    for (int i : growthPoints(highest))
        changes.push_back({i, true, pool});
    const std::vector<int> reversed(highest.rbegin(), highest.rend());
    const int n = int(highest.size());
    for (int i : growthPoints(reversed))
        changes.push_back({n - i, false, pool});
}

// Changes close together are one change seen in several pools: growth is
// seen exactly, a shrink only as the drawing after the last higher number,
// so the group starts at its earliest growth. A pool that grew and shrank
// again within the group had a short era of its own: both ends are kept.
void mergeGroup(const std::vector<tChange>& group, std::vector<tChange>& starts)
{
    const auto growth = std::find_if(group.begin(), group.end(), [](const tChange& c) { return c.growth; });
    if (growth == group.end()) {
        starts.push_back(group.back());
        return;
    }
    starts.push_back(*growth);
    for (const tChange& c : group)
        if (!c.growth && c.index > growth->index &&
            std::any_of(group.begin(), group.end(), [&](const tChange& g) {
                return g.growth && g.pool == c.pool && g.index < c.index;
            })) {
            starts.push_back(c);
            return;
        }
}

std::vector<tChange> mergeChanges(std::vector<tChange> changes)
{
    std::stable_sort(changes.begin(), changes.end(),
                     [](const tChange& a, const tChange& b) { return a.index < b.index; });
    std::vector<tChange> starts{{0, true, -1}};
    for (std::size_t first = 0; first < changes.size();) {
        std::size_t last = first;
        while (last + 1 < changes.size() && changes[last + 1].index - changes[first].index <= kMergeWindow)
            ++last;
        std::vector<tChange> merged;
        mergeGroup(std::vector<tChange>(changes.begin() + std::ptrdiff_t(first),
                                        changes.begin() + std::ptrdiff_t(last) + 1),
                   merged);
        for (const tChange& c : merged)
            if (c.index > starts.back().index)
                starts.push_back(c);
        first = last + 1;
    }
    return starts;
}

// The first drawing from the shrink on that draws the top number of its era.
int shrinkPlace(const std::vector<int>& highest, int from, int to)
{
    const auto top = std::max_element(highest.begin() + from, highest.begin() + to);
    return top == highest.begin() + to ? from : int(top - highest.begin());
}

} // namespace

std::vector<tEraStart> EraStarts(const std::vector<std::vector<int>>& highestPerDrawing,
                                 const std::vector<int>& fixedStarts)
{
    std::vector<tChange> changes;
    for (std::size_t pool = 0; pool < highestPerDrawing.size(); ++pool)
        addChanges(changes, highestPerDrawing[pool], int(pool));
    for (int i : fixedStarts)
        if (i > 0)
            changes.push_back({i, true, -1});
    const std::vector<tChange> merged = mergeChanges(changes);
    const int n = highestPerDrawing.empty() ? 0 : int(highestPerDrawing.front().size());
    std::vector<tEraStart> starts;
    for (std::size_t e = 0; e < merged.size(); ++e) {
        const tChange& c = merged[e];
        const int to = e + 1 < merged.size() ? merged[e + 1].index : n;
        if (c.growth)
            starts.push_back({c.index, c.index});
        else
            starts.push_back({shrinkPlace(highestPerDrawing[std::size_t(c.pool)], c.index, to), c.index});
    }
    return starts;
}
