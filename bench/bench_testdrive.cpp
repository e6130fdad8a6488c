// The test drive's check: every ticket of a 1,000-ticket pick-6 wheel against
// 10,000 drawings, counted as ticket-checks (tickets x drawings) per second.
#include "engine/BaseWheel.h"
#include "tools/uTestDrive.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

constexpr int kTickets = 1000;
constexpr int kDrawings = 10000;

// 1,000 tickets: the first combinations of the full pick-6 wheel over 14 numbers.
tWheel wheelOfTickets()
{
    tWheel wheel;
    wheel.MakeFull(6, 14);
    wheel.SetCombinations(kTickets);
    tNumbersList list{};
    list[0] = 14;
    for (int i = 1; i <= 14; ++i)
        list[std::size_t(i)] = uint8_t(3 * i);
    wheel.SetNumbers(list);
    return wheel;
}

// Random 6/49 drawings with one bonus number.
void addDrawings(tTestDriveData& data)
{
    std::mt19937 random(49);
    std::uniform_int_distribution<int> number(1, 49);
    for (int d = 0; d < kDrawings; ++d) {
        tNumberMask main;
        tNumberMask bonus;
        for (int i = 0; i < 6; ++i)
            main.Add(number(random));
        bonus.Add(number(random));
        data.AddDrawing(main, bonus);
    }
}

void BM_TestDriveTicketChecks(benchmark::State& state)
{
    const bool withBonus = state.range(0) != 0;
    const tWheel wheel = wheelOfTickets();
    tTestDriveData data(wheel);
    addDrawings(data);
    const tCategoryTable table(PrizeDefaults(6, withBonus ? 1 : 0));
    for (auto _ : state) {
        tMatchCounts totals;
        for (int d = 0; d < data.Drawings(); ++d)
            data.Check(d, withBonus, table, totals);
        benchmark::DoNotOptimize(totals.Largest());
    }
    state.counters["tickets"] = data.Tickets();
    state.counters["checks/s"] = benchmark::Counter(
        double(state.iterations()) * data.Tickets() * data.Drawings(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TestDriveTicketChecks)->ArgName("bonus")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
