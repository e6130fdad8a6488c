#include "uRangeInference.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kShortestGap = 20;
constexpr double kMissProbability = 1e-6;
constexpr int kMergeWindow = 30;

struct tChange
{
    int index;
    bool growth;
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

void addChanges(std::vector<tChange>& changes, const std::vector<int>& highest)
{
    for (int i : growthPoints(highest))
        changes.push_back({i, true});
    const std::vector<int> reversed(highest.rbegin(), highest.rend());
    const int n = int(highest.size());
    for (int i : growthPoints(reversed))
        changes.push_back({n - i, false});
}

// Growth is seen at or after the true change, a shrink at or before it: of
// changes close together keep the earliest growth, else the latest shrink.
std::vector<int> mergeChanges(std::vector<tChange> changes)
{
    std::sort(changes.begin(), changes.end(),
              [](const tChange& a, const tChange& b) { return a.index < b.index; });
    std::vector<int> starts{0};
    for (std::size_t first = 0; first < changes.size();) {
        std::size_t last = first;
        while (last + 1 < changes.size() && changes[last + 1].index - changes[first].index <= kMergeWindow)
            ++last;
        int chosen = -1;
        for (std::size_t i = first; i <= last; ++i)
            if (changes[i].growth && chosen < 0)
                chosen = changes[i].index;
        if (chosen < 0)
            chosen = changes[last].index;
        if (chosen > starts.back())
            starts.push_back(chosen);
        first = last + 1;
    }
    return starts;
}

} // namespace

std::vector<int> EraStarts(const std::vector<std::vector<int>>& highestPerDrawing)
{
    std::vector<tChange> changes;
    for (const std::vector<int>& highest : highestPerDrawing)
        addChanges(changes, highest);
    return mergeChanges(changes);
}
