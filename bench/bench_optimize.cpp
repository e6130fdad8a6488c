// Optimize passes (swap, rebuild the tickets, score) on a 1,000-ticket pick-6 wheel.
#include "engine/BaseWheel.h"
#include "tools/uOptimize.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

tWheel wheelOfTickets()
{
    tWheel wheel;
    wheel.MakeFull(6, 14);
    wheel.SetCombinations(1000);
    wheel.SetLotteryTopNumber(49);
    tNumbersList list{};
    list[0] = 14;
    for (int i = 1; i <= 14; ++i)
        list[std::size_t(i)] = uint8_t(3 * i);
    wheel.SetNumbers(list);
    return wheel;
}

void BM_OptimizePasses(benchmark::State& state)
{
    tWheel wheel = wheelOfTickets();
    tOptimizer optimizer(wheel);
    std::mt19937 generator(5);
    qint64 draws = 0;
    const tOptimizer::tRandom random = [&](int low, int high) {
        ++draws;
        return std::uniform_int_distribution<int>(low, high)(generator);
    };
    // A clock that ends every search after 100 passes unless one improves first.
    qint64 now = 0;
    const tOptimizer::tClock clock = [&] { return now += 50; };
    for (auto _ : state) {
        benchmark::DoNotOptimize(optimizer.Search(tOptimizeMode::Spread, random, clock));
        optimizer.Cancel();
    }
    state.counters["passes/s"] = benchmark::Counter(double(draws / 2), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_OptimizePasses)->Unit(benchmark::kMillisecond);

} // namespace
