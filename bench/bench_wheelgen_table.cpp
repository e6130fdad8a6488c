/*
 * Times two ways of computing a wheel's table, ExactTable and EnumeratedTable, on the same two
 * greedy coverings. Both benchmarks take the pick as their argument and get the tickets from one
 * shared function, so their times can be compared pick by pick.
 */
#include "uExactTable.h"
#include "uTableWheels.h"

#include <benchmark/benchmark.h>

namespace {

struct tBenchWheel
{
    int pick;
    int numbers;
    tTicketList tickets;
};

// Greedy coverings: pick 6 over 30 (every 4 numbers covered), pick 10 over 24
// (every 6 numbers covered).
const tBenchWheel& Wheel(int pick)
{
    // Both coverings are built on the first call, before any timed loop, and kept for later runs.
    // A pick other than 6 returns the pick 10 wheel.
    static const tBenchWheel pick6{6, 30, tablewheels::GreedyCovering(6, 30, 4, 1)};
    static const tBenchWheel pick10{10, 24, tablewheels::GreedyCovering(10, 24, 6, 1)};
    return pick == 6 ? pick6 : pick10;
}

void BM_ExactTable(benchmark::State& state)
{
    const tBenchWheel& wheel = Wheel(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto table = ExactTable(wheel.pick, wheel.numbers, wheel.tickets, {3600});
        // An empty result means the limit was hit, so the run is reported as an error instead of a
        // time.
        if (!table)
            state.SkipWithError("limit reached");
        benchmark::DoNotOptimize(table);
    }
    state.counters["tickets"] = static_cast<double>(wheel.tickets.size());
}

void BM_EnumeratedTable(benchmark::State& state)
{
    const tBenchWheel& wheel = Wheel(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(EnumeratedTable(wheel.pick, wheel.numbers, wheel.tickets));
    state.counters["tickets"] = static_cast<double>(wheel.tickets.size());
}

} // namespace

BENCHMARK(BM_ExactTable)->Arg(6)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_EnumeratedTable)->Arg(6)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(1);
