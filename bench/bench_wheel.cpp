// Decoding, full-wheel generation and library reads of the wheel engine.
#include "engine/BaseWheel.h"
#include "engine/uCombi.h"
#include "uLibWriter.h"
#include "uWl6/uWl6.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <random>
#include <set>

namespace {

// Draws until the set holds count different combinations, so count must not exceed C(numbers,
// pick), nor pick exceed numbers, or the loops never end. The tightest call here takes 20 of the
// C(12,6) = 924 possible. The same seed gives the same wheel.
tLibWheel randomWheel(int pick, int numbers, int count, int encoding, unsigned seed)
{
    std::mt19937 random(seed);
    std::set<std::vector<uint8_t>> chosen;
    while (static_cast<int>(chosen.size()) < count) {
        std::set<uint8_t> combination;
        while (static_cast<int>(combination.size()) < pick)
            combination.insert(static_cast<uint8_t>(1 + random() % numbers));
        // The inner set iterates in ascending order, so each ticket is sorted and a repeat drawn
        // in another order is recognised as the same one.
        chosen.insert({combination.begin(), combination.end()});
    }
    tLibWheel wheel;
    wheel.key = PackKey(pick, 0, count, numbers, pick - 1, pick - 2);
    wheel.encoding = encoding;
    for (const auto& combination : chosen)
        wheel.combinations.insert(wheel.combinations.end(), combination.begin(), combination.end());
    return wheel;
}

void BM_Decode(benchmark::State& state)
{
    const int encoding = static_cast<int>(state.range(0));
    const tLibWheel wheel = randomWheel(6, 18, 400, encoding, 1);
    // Encoding is done once before the loop, so only Load is timed.
    const tEncodedWheel encoded = EncodeWheel(wheel);
    tBaseWheel decoded;
    for (auto _ : state) {
        decoded.Load(wheel.key, encoded.encoding, encoded.table, encoded.data);
        benchmark::DoNotOptimize(decoded.Data().data());
    }
    state.counters["bytes"] = static_cast<double>(encoded.data.size());
    state.SetItemsProcessed(state.iterations() * 400);
}
BENCHMARK(BM_Decode)->DenseRange(0, 4);

void BM_FullWheel(benchmark::State& state)
{
    tBaseWheel wheel;
    for (auto _ : state) {
        wheel.MakeFull(6, 17);
        benchmark::DoNotOptimize(wheel.Data().data());
    }
    // C(17,6) = 12376 tickets are made in each pass.
    state.SetItemsProcessed(state.iterations() * 12376);
}
BENCHMARK(BM_FullWheel);

void BM_ExpandTickets(benchmark::State& state)
{
    const tLibWheel source = randomWheel(6, 18, 400, 0, 2);
    tWheel wheel;
    wheel.Load(source.key, 0, {}, source.combinations);
    tNumbersList list{};
    list[0] = 18;
    for (int i = 1; i <= 18; ++i)
        list[i] = static_cast<uint8_t>(50 - 2 * i);
    for (auto _ : state) {
        wheel.SetNumbers(list);
        benchmark::DoNotOptimize(wheel.TicketSum(1));
    }
    state.SetItemsProcessed(state.iterations() * 400);
}
BENCHMARK(BM_ExpandTickets);

void BM_OpenEveryWheel(benchmark::State& state)
{
    QTemporaryDir dir;
    std::vector<tLibWheel> wheels;
    for (int i = 0; i < 1000; ++i)
        wheels.push_back(randomWheel(6, 12 + i % 20, 20 + i / 20, kDensestEncoding, i));
    const QString path = dir.filePath("bench.wln");
    WriteLibrary(path, wheels, 192);
    for (auto _ : state) {
        // The library is reopened in each pass, so its opening is timed along with the 1000
        // wheels. Wheel numbers start at 1.
        twlib lib(path);
        for (int number = 1; number <= lib.WheelCount(); ++number)
            benchmark::DoNotOptimize(lib.OpenWheel(number));
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_OpenEveryWheel)->Unit(benchmark::kMillisecond);

} // namespace
