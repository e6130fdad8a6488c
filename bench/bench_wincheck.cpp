// One win check of a large wheel: every ticket against one typed drawing.
#include "engine/BaseWheel.h"
#include "tools/uWCdata.h"

#include <benchmark/benchmark.h>

namespace {

// The full pick-6 wheel over 1..N numbers: 8,008 tickets for 16, 12,376 for 17.
tWheel fullWheel(int numbers)
{
    tWheel wheel;
    wheel.MakeFull(6, numbers);
    tNumbersList list{};
    list[0] = uint8_t(numbers);
    for (int i = 1; i <= numbers; ++i)
        list[std::size_t(i)] = uint8_t(2 * i);
    wheel.SetNumbers(list);
    return wheel;
}

void BM_WinCheckOfALargeWheel(benchmark::State& state)
{
    const tWheel wheel = fullWheel(int(state.range(0)));
    tPrizeSettings prizes = PrizeDefaults(6, 1);
    tWCdata data(wheel, nullptr, [prizes] { return prizes; });
    for (auto _ : state) {
        data.CheckTyped({2, 4, 6, 8, 11, 13}, {10});
        benchmark::DoNotOptimize(data.Wins().Count());
    }
    state.counters["tickets"] = wheel.Combinations();
    state.SetItemsProcessed(state.iterations() * wheel.Combinations());
}
BENCHMARK(BM_WinCheckOfALargeWheel)->Arg(16)->Arg(17)->Unit(benchmark::kMicrosecond);

} // namespace
