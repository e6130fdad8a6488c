// Wheel search on mid-size cells: 60 s of work on one core per cell and
// method, the size reached next to the best published size. The published
// sizes are read from $WNOVA_RECORDS (default: ../shared/data/records).
#include "uSearch.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct tBenchCell
{
    const char* name;
    tCell cell;
};

const tBenchCell kCells[] = {
    {"C(20,6,4)", {6, 20, 4, 4}},   {"C(30,6,3)", {6, 30, 3, 3}},   {"C(25,7,5)", {7, 25, 5, 5}},
    {"C(40,10,4)", {10, 40, 4, 4}}, {"L(20,6,6,4)", {6, 20, 4, 6}}, {"L(30,6,6,3)", {6, 30, 3, 6}},
    {"L(35,5,5,3)", {5, 35, 3, 5}},
};

std::string RecordsFolder()
{
    if (const char* dir = std::getenv("WNOVA_RECORDS"))
        return dir;
    return std::string(WNOVA_SOURCE_DIR) + "/../shared/data/records";
}

// The `upper` column of the row for the cell, 0 when there is none.
int PublishedSize(const tCell& cell)
{
    const bool covering = cell.m == cell.n;
    std::ifstream file(RecordsFolder() + (covering ? "/ljcr_bounds.csv" : "/lotto_bounds.csv"));
    const std::vector<int> key = covering ? std::vector<int>{cell.numbers, cell.pick, cell.m}
                                          : std::vector<int>{cell.numbers, cell.pick, cell.n, cell.m};
    std::string line;
    while (std::getline(file, line)) {
        std::istringstream fields(line);
        std::vector<int> values;
        std::string field;
        while (values.size() <= key.size() && std::getline(fields, field, ','))
            values.push_back(std::atoi(field.c_str()));
        if (values.size() > key.size() && std::equal(key.begin(), key.end(), values.begin()))
            return values[key.size()];
    }
    return 0;
}

void BM_SearchWheel(benchmark::State& state)
{
    const tBenchCell& bench = kCells[state.range(0)];
    tSearchOptions options;
    options.cell = bench.cell;
    options.seconds = 60;
    options.method = state.range(1) == 0 ? tSearchMethod::Tabu : tSearchMethod::Anneal;
    std::size_t reached = 0;
    for (auto _ : state)
        reached = SearchWheel(options).tickets.size();
    const int published = PublishedSize(bench.cell);
    state.counters["tickets"] = static_cast<double>(reached);
    state.counters["published"] = published;
    state.counters["ratio"] = published > 0 ? static_cast<double>(reached) / published : 0;
    state.SetLabel(std::string(bench.name) + (state.range(1) == 0 ? " tabu" : " anneal"));
}

BENCHMARK(BM_SearchWheel)
    ->ArgsProduct({benchmark::CreateDenseRange(0, std::size(kCells) - 1, 1), {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

} // namespace
