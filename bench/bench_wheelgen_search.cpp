// Wheel search on mid-size cells (both methods) and on a dozen small cells
// (the search `wheelgen search` runs): 60 s of work on one core per cell,
// the size reached next to the best published size. The published sizes are
// read from $WNOVA_RECORDS (default: ../shared/data/records); the seed of
// the search from $WNOVA_SEARCH_SEED (default: 1).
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

// Up to 21 numbers, coverings and lotto cells.
const tBenchCell kSmallCells[] = {
    {"C(15,5,3)", {5, 15, 3, 3}},   {"C(16,6,4)", {6, 16, 4, 4}},   {"C(18,6,3)", {6, 18, 3, 3}},
    {"C(19,7,4)", {7, 19, 4, 4}},   {"C(20,5,3)", {5, 20, 3, 3}},   {"C(21,6,4)", {6, 21, 4, 4}},
    {"L(14,5,5,4)", {5, 14, 4, 5}}, {"L(15,5,5,3)", {5, 15, 3, 5}}, {"L(16,6,5,4)", {6, 16, 4, 5}},
    {"L(18,6,6,4)", {6, 18, 4, 6}}, {"L(20,6,5,3)", {6, 20, 3, 5}}, {"L(20,8,6,5)", {8, 20, 5, 6}},
};

std::string RecordsFolder()
{
    if (const char* dir = std::getenv("WNOVA_RECORDS"))
        return dir;
    return std::string(WNOVA_SOURCE_DIR) + "/../shared/data/records";
}

uint64_t SearchSeed()
{
    const char* seed = std::getenv("WNOVA_SEARCH_SEED");
    return seed ? std::strtoull(seed, nullptr, 10) : 1;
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

// One search of 60 s on one core; the size reached against the published one.
void SearchAndReport(benchmark::State& state, const tBenchCell& bench, tSearchMethod method,
                     const std::string& label)
{
    tSearchOptions options;
    options.cell = bench.cell;
    options.seconds = 60;
    options.method = method;
    options.seed = SearchSeed();
    std::size_t reached = 0;
    for (auto _ : state)
        reached = SearchWheel(options).tickets.size();
    const int published = PublishedSize(bench.cell);
    state.counters["tickets"] = static_cast<double>(reached);
    state.counters["published"] = published;
    state.counters["ratio"] = published > 0 ? static_cast<double>(reached) / published : 0;
    state.SetLabel(std::string(bench.name) + label + " seed " + std::to_string(options.seed));
}

void BM_SearchWheel(benchmark::State& state)
{
    const bool tabu = state.range(1) == 0;
    SearchAndReport(state, kCells[state.range(0)], tabu ? tSearchMethod::Tabu : tSearchMethod::Anneal,
                    tabu ? " tabu" : " anneal");
}

void BM_SearchSmallCell(benchmark::State& state)
{
    SearchAndReport(state, kSmallCells[state.range(0)], tSearchMethod::Tabu, "");
}

BENCHMARK(BM_SearchWheel)
    ->ArgsProduct({benchmark::CreateDenseRange(0, std::size(kCells) - 1, 1), {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

BENCHMARK(BM_SearchSmallCell)
    ->DenseRange(0, std::size(kSmallCells) - 1, 1)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

} // namespace
