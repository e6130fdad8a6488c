#pragma once

#include "uCells.h"
#include "uRecords.h"
#include "uStore.h"

#include <atomic>
#include <cstdint>
#include <string>

struct tBuildOptions
{
    double hours = 1;
    int threads = 1;
    std::string cells;     // cell filter (tCellFilter)
    std::string store;     // working store folder
    std::string libraries; // folder of the four .wln files
    std::string starts;    // folder of wheels found elsewhere, in the store's layout (checked, then offered)
    std::string records = kDefaultRecordsDir;
    double firstSeconds = 2;            // search budget per cell in the first round; each round quadruples it
    double tableSeconds = 60;           // exact-table budget per wheel in the first round; doubles each round
    int tableThreads = 1;               // threads of one exact table
    uint64_t maxDraws = 30'000'000;     // cells with more draws get constructions only
    uint64_t checkBudget = 300'000'000; // ticket updates for an exhaustive check of a new wheel
    int firstRound = 0;                 // a resumed run may skip the short rounds
    int rounds = 0;                     // 0: until the hours are used up
    bool seriesOnly = false;            // only the passes along the series, no search round
};

// Where the time of a run went, in thread-seconds.
struct tBuildTimes
{
    double search = 0;
    double table = 0;
    double verify = 0;
    int improvements = 0;
};

// Improves the store cell by cell, in rounds of growing search budgets, with
// `threads` cells at a time; before every round and after the last one each
// series grows upwards (the wheel for N - 1 numbers plus a point) and is made
// monotone (the wheel for N numbers is never larger than the one for N + 1).
// Writes the libraries from the store at the start, after every round and
// every ten minutes in between.
// `stop` ends the run early (the cells at work finish their step first).
tBuildTimes RunBuild(const tBuildOptions& options, const std::atomic<bool>& stop);
