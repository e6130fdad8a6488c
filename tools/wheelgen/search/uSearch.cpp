/*
 * Runs one wheel search per thread and returns the best complete wheel among the runs. MakeRun
 * sets up each run, for some tabu cells after an orbit search that takes a share of the budget.
 * The runs then advance in epochs of equal work; between epochs the main thread alone elects a
 * leader, reports progress and cuts lagging runs below the best size. Budgets are in work units
 * and apply to each thread, not to their sum.
 */
#include "uSearch.h"
#include "uAnnealSearch.h"
#include "uCoverage.h"
#include "uCyclicSearch.h"
#include "uTabuSearch.h"

#include <algorithm>
#include <memory>
#include <thread>

using namespace wheelsearch;

namespace {

// Threads meet after every epoch to share the best size.
constexpr uint64_t kEpochWork = static_cast<uint64_t>(kWorkPerSecond / 20);

double CyclicShare(const tSearchOptions& options)
{
    return options.cell.m == options.cell.n ? options.cyclicShare : options.lottoCyclicShare;
}

// Orbits pay on cells whose wheels span at least one of them.
bool UsesCyclicStart(const tSearchOptions& options)
{
    const tCell& cell = options.cell;
    return options.method == tSearchMethod::Tabu && CyclicShare(options) > 0 && cell.numbers > 2 &&
           LowerBound(cell) >= cell.numbers;
}

// The groups asked for, else Z_numbers and Z_(numbers - 1) with a fixed point.
std::vector<tGroup> OrbitGroups(const tSearchOptions& options)
{
    // Maps that AffineGroup refuses are skipped, so the list can come out empty; MakeRun then
    // falls back to a plain tabu search from the given start.
    if (!options.affineGroups.empty()) {
        std::vector<tGroup> groups;
        for (const tAffineMaps& maps : options.affineGroups)
            if (std::optional<tGroup> group = AffineGroup(options.cell.numbers, maps.q, maps.index))
                groups.push_back(std::move(*group));
        return groups;
    }
    return {CyclicGroup(options.cell.numbers, 0), CyclicGroup(options.cell.numbers, 1)};
}

bool Stopped(const tSearchOptions& options)
{
    return options.stop && options.stop->load(std::memory_order_relaxed);
}

// budgetLeft: the work a run may still do after the orbit search.
std::unique_ptr<tSearchRun> MakeRun(const tSearchOptions& options, int index, uint64_t cyclicWork,
                                    uint64_t budgetLeft, uint64_t& cyclicDone)
{
    const uint64_t seed = MixSeed(options.seed, static_cast<uint64_t>(index));
    if (options.method == tSearchMethod::Anneal)
        return std::make_unique<tAnnealSearch>(options.cell, seed, options.start);
    if (cyclicWork == 0)
        return std::make_unique<tTabuSearch>(options.cell, seed, options.start);
    // Must outlive the searches below, which keep a reference to their group.
    const std::vector<tGroup> groups = OrbitGroups(options);
    tTicketList cyclicBest;
    for (const tGroup& group : groups) {
        tCyclicSearch cyclic(options.cell, group, seed);
        const uint64_t groupWork = cyclicWork / groups.size();
        // In epochs, so that the caller hears of the sizes on the way.
        for (uint64_t limit = 0; limit < groupWork && !Stopped(options);) {
            limit = std::min(limit + kEpochWork, groupWork);
            cyclic.RunUntil(limit, options.target, options.stop);
            // This runs on the worker threads, so with several of them progress calls can overlap.
            if (options.progress && !cyclic.Best().empty())
                options.progress(static_cast<int>(cyclic.Best().size()));
        }
        cyclicDone += cyclic.Work();
        if (cyclicBest.empty() || cyclic.Best().size() < cyclicBest.size())
            cyclicBest = cyclic.Best();
    }
    if (!options.start.empty() || cyclicBest.empty()) {
        auto run = std::make_unique<tTabuSearch>(options.cell, seed, options.start);
        // A given start is completed first and wins ties against the orbit wheel; if it stays
        // incomplete or ends larger, the run begins from the orbit wheel instead.
        if (cyclicBest.empty() || (run->Complete(budgetLeft, options.stop) &&
                                   run->BestSize() <= static_cast<int>(cyclicBest.size())))
            return run;
    }
    return std::make_unique<tTabuSearch>(options.cell, seed, cyclicBest);
}

template <class F>
void OnEachThread(int count, F&& f)
{
    // A single run stays on the calling thread. Otherwise each thread gets its own copy of f, and
    // all are joined before returning, so what f captures by reference stays alive and the caller
    // can read the results without locks.
    if (count == 1) {
        f(0);
        return;
    }
    std::vector<std::thread> pool;
    for (int i = 0; i < count; ++i)
        pool.emplace_back(f, i);
    for (std::thread& t : pool)
        t.join();
}

std::string Megabytes(uint64_t bytes)
{
    // Rounds up: 1048577 bytes give 2 MB.
    return std::to_string((bytes + (1 << 20) - 1) >> 20) + " MB";
}

} // namespace

tSearchResult SearchWheel(const tSearchOptions& options)
{
    tSearchResult result;
    if (auto problem = CellProblem(options.cell)) {
        result.failure = *problem;
        return result;
    }
    if (auto problem = TicketsProblem(options.cell, options.start)) {
        result.failure = "start: " + *problem;
        return result;
    }
    const uint64_t bytes = tCoverage::BytesNeeded(options.cell);
    if (bytes > options.memoryBudget) {
        result.failure = "the search needs " + Megabytes(bytes) + ", more than its budget of " +
                         Megabytes(options.memoryBudget);
        return result;
    }
    // Each thread holds its own coverage state, so memory caps their number: 300 MB per state and
    // a budget of 1000 MB allow 3 threads, even if 8 are asked for.
    const int threads =
        static_cast<int>(std::clamp<uint64_t>(options.memoryBudget / bytes, 1, std::max(options.threads, 1)));
    const uint64_t budget = options.work > 0
                                ? options.work
                                : static_cast<uint64_t>(std::max(options.seconds, 0.0) * kWorkPerSecond);

    // budget - cyclicWork below is unsigned and relies on a share of at most 1.
    const uint64_t cyclicWork =
        UsesCyclicStart(options) ? static_cast<uint64_t>(static_cast<double>(budget) * CyclicShare(options))
                                 : 0;
    std::vector<std::unique_ptr<tSearchRun>> runs(threads);
    std::vector<uint64_t> cyclicDone(threads, 0);
    OnEachThread(threads, [&](int i) {
        runs[i] = MakeRun(options, i, cyclicWork, budget - cyclicWork, cyclicDone[i]);
    });
    // Runs without a complete wheel yet rank last.
    auto rank = [&](int i) { return runs[i]->BestSize() > 0 ? runs[i]->BestSize() : INT32_MAX; };
    int leader = 0;
    auto electLeader = [&] {
        for (int i = 0; i < threads; ++i)
            if (rank(i) < rank(leader))
                leader = i;
    };
    electLeader();
    // `done` is a running total, passed to RunUntil as the limit and not as an increment; the last
    // epoch is cut to what remains.
    for (uint64_t done = 0; done < budget - cyclicWork && !Stopped(options);) {
        const uint64_t epoch = std::min(kEpochWork, budget - cyclicWork - done);
        done += epoch;
        OnEachThread(threads, [&](int i) { runs[i]->RunUntil(done, options.target, options.stop); });
        electLeader();
        const int bestSize = runs[leader]->BestSize();
        if (options.progress)
            options.progress(bestSize);
        if (bestSize == 0)
            continue;
        // A run that has finished ends the whole search only if its wheel matches the best size.
        bool finished = options.target > 0 && bestSize <= options.target;
        for (const auto& run : runs)
            finished |= run->Finished() && run->BestSize() == bestSize;
        if (finished)
            break;
        // With a best size of 40, a run still working on 42 tickets goes on with 39, as anything
        // larger can't improve the result. Runs without a complete wheel are left to find one.
        for (const auto& run : runs)
            if (run->BestSize() > 0 && run->CurrentSize() >= bestSize)
                run->ShrinkTo(bestSize - 1);
    }
    // A stop before the first epoch leaves complete starts unrecorded.
    for (const auto& run : runs)
        if (run->BestSize() == 0)
            run->Complete(run->Work(), nullptr);
    // Elected again because Complete may just have given a run its first wheel.
    electLeader();
    result.tickets = runs[leader]->Best();
    if (result.tickets.empty())
        result.failure = "no complete wheel within the budget";
    std::sort(result.tickets.begin(), result.tickets.end());
    // Threads work side by side, so the largest total is reported, not the sum.
    for (int i = 0; i < threads; ++i)
        result.work = std::max(result.work, cyclicDone[i] + runs[i]->Work());
    return result;
}
