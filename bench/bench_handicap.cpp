// The handicap guide's usage tables: for the library wheel with the most
// triples (tickets x C(pick, 3)) and for a wheel as large as a key allows,
// 16383 tickets of pick 6 over 99 numbers.
#include "engine/BaseWheel.h"
#include "engine/uCIndex.h"
#include "engine/uCombi.h"
#include "picks/uHandicap.h"
#include "uShippedCatalogue.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <random>

namespace {

// The work comes from the key alone, so a wheel is fetched only when it would beat the best so
// far. The bar rises only after a successful fetch, so an entry that yields no wheel can't shut
// out a smaller one. Ties keep the earlier entry.
std::unique_ptr<tWheel> mostTriples()
{
    tCdxFile& cdx = ShippedCatalogue();
    std::unique_ptr<tWheel> best;
    uint64_t bestWork = 0;
    for (const tCdx& entry : cdx.Entries()) {
        const uint64_t pick = KeyPick(entry.key);
        // 1000 tickets of pick 6 give 1000 x 6 x 5 x 4 / 6 = 20000. A pick below 3 gives 0 and is
        // not chosen.
        const uint64_t work = uint64_t(KeyCombinations(entry.key)) * pick * (pick - 1) * (pick - 2) / 6;
        if (work <= bestWork)
            continue;
        if (std::unique_ptr<tWheel> wheel = cdx.FetchWheel(entry.key)) {
            bestWork = work;
            best = std::move(wheel);
        }
    }
    return best;
}

std::unique_ptr<tBaseWheel> largestKey()
{
    constexpr int kTickets = 16383;
    constexpr int kPick = 6;
    std::mt19937 random(7);
    std::vector<uint8_t> data;
    std::vector<uint8_t> numbers(99);
    std::iota(numbers.begin(), numbers.end(), uint8_t{1});
    for (int j = 0; j < kTickets; ++j) {
        // The pool stays a permutation of 1 to 99, so the first six numbers are distinct.
        std::shuffle(numbers.begin(), numbers.end(), random);
        std::vector<uint8_t> ticket(numbers.begin(), numbers.begin() + kPick);
        std::sort(ticket.begin(), ticket.end());
        data.insert(data.end(), ticket.begin(), ticket.end());
    }
    auto wheel = std::make_unique<tBaseWheel>();
    if (!wheel->Load(PackKey(kPick, 0, kTickets, 99, 6, 3), 0, {}, data))
        return nullptr;
    return wheel;
}

void run(benchmark::State& state, const tBaseWheel* wheel)
{
    if (wheel == nullptr) {
        state.SkipWithError("no wheel");
        return;
    }
    for (auto _ : state) {
        // Built anew in each pass, so the timing includes constructing the guide.
        tHandicap guide(*wheel);
        benchmark::DoNotOptimize(guide.Table(tUsage::Triples).Count());
    }
    state.counters["tickets"] = wheel->Combinations();
    state.counters["triples"] = tHandicap(*wheel).Table(tUsage::Triples).Count();
}

void BM_HandicapLibraryWheel(benchmark::State& state)
{
    // The library may call this function several times to settle the iteration count; the static
    // limits the catalogue search to the first call.
    static const std::unique_ptr<tWheel> wheel = mostTriples();
    run(state, wheel.get());
}
BENCHMARK(BM_HandicapLibraryWheel)->Unit(benchmark::kMillisecond);

void BM_HandicapLargestKey(benchmark::State& state)
{
    static const std::unique_ptr<tBaseWheel> wheel = largestKey();
    run(state, wheel.get());
}
BENCHMARK(BM_HandicapLargestKey)->Unit(benchmark::kMillisecond);

} // namespace
