// The coverage count of the library wheel with the most work (tickets x
// choices of the correct numbers): exact where it is within the exact limit.
#include "engine/BaseWheel.h"
#include "engine/uCIndex.h"
#include "engine/uCombi.h"
#include "engine/uCoverage.h"
#include "uShippedCatalogue.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The library wheel of the most exact work, among those counted exactly
// (exactOnly) or among all.
std::unique_ptr<tWheel> largestWheel(bool exactOnly)
{
    tCdxFile& cdx = ShippedCatalogue();
    std::unique_ptr<tWheel> best;
    uint64_t bestWork = 0;
    for (const tCdx& entry : cdx.Entries()) {
        if (KeyNumbers(entry.key) > kCoverageMostNumbers)
            continue;
        std::unique_ptr<tWheel> wheel = cdx.FetchWheel(entry.key);
        if (!wheel)
            continue;
        const uint64_t work = CoverageExactWork(*wheel);
        if (work > bestWork && (!exactOnly || work <= kCoverageExactWork)) {
            bestWork = work;
            best = std::move(wheel);
        }
    }
    return best;
}

void runCoverage(benchmark::State& state, bool exactOnly)
{
    const std::unique_ptr<tWheel> wheel = largestWheel(exactOnly);
    if (!wheel) {
        state.SkipWithError("no library wheel");
        return;
    }
    bool exact = false;
    for (auto _ : state) {
        const tCoverage coverage = ComputeCoverage(*wheel);
        exact = coverage.exact;
        benchmark::DoNotOptimize(coverage.rows.data());
    }
    state.SetLabel(FullCodeOfKey(wheel->Key(), 0).toStdString());
    state.counters["tickets"] = wheel->Combinations();
    state.counters["work"] = static_cast<double>(CoverageExactWork(*wheel));
    state.counters["exact"] = exact ? 1 : 0;
}

void BM_CoverageOfTheLargestExactWheel(benchmark::State& state)
{
    runCoverage(state, true);
}
BENCHMARK(BM_CoverageOfTheLargestExactWheel)->Unit(benchmark::kMillisecond);

void BM_CoverageOfTheLargestWheel(benchmark::State& state)
{
    runCoverage(state, false);
}
BENCHMARK(BM_CoverageOfTheLargestWheel)->Unit(benchmark::kMillisecond);

} // namespace
