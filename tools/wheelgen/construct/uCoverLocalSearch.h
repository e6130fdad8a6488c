#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <vector>

// Set cover by local search with row weights: columns (each a list of
// rows and a cost) are swapped in and out of the cover; each step the rows
// left uncovered gain weight, which leads the search out of local minima.
// A column that left the cover comes back only after one of its rows
// changed state (configuration checking).
class tCoverLocalSearch
{
public:
    tCoverLocalSearch(std::vector<std::vector<int>> columnRows, std::vector<uint64_t> costs,
                      std::size_t rowCount, uint64_t seed);

    // Puts the columns into the cover the search starts from (before the
    // first Solve); the greedy cover completes it.
    void Start(const std::vector<int>& columns);

    // The columns of the cheapest cover found within `steps` steps; stops
    // at the first cover costing at most `target`, or when `stop` (asked
    // now and then) says so. A further call goes on from where this one
    // stopped.
    std::vector<int> Solve(uint64_t target, uint64_t steps, const std::function<bool()>& stop = {});

private:
    void Add(int column);
    void Remove(int column);
    void RaiseUncoveredWeights();
    bool Prefers(int column, int best) const;
    int CheapestToRemove(int keep) const;
    int BestToAdd();
    void Record();
    void CoverGreedily();

    std::vector<std::vector<int>> columnRows_;
    std::vector<uint64_t> costs_;
    std::vector<std::vector<int>> rowColumns_;
    std::vector<int> covered_;
    // The sum of the columns covering each row: the one column when covered once.
    std::vector<int64_t> coverSum_;
    std::vector<int64_t> weight_;
    // In the cover: minus the weight the column alone covers; outside: the weight it would add.
    std::vector<int64_t> score_;
    std::vector<bool> inCover_;
    std::vector<uint8_t> mayEnter_;
    std::vector<uint64_t> changed_;
    std::vector<int> uncovered_;
    std::vector<int> uncoveredAt_;
    std::vector<int> chosen_;
    std::vector<int> best_;
    uint64_t cost_ = 0;
    uint64_t bestCost_ = UINT64_MAX;
    uint64_t step_ = 0;
    int lastAdded_ = -1;
    std::mt19937_64 random_;
};
