#pragma once

#include "uDesign.h"
#include "uGuarantee.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

enum class tSearchMethod
{
    Tabu,   // focused tabu search, after a search over cyclic orbits where that pays
    Anneal, // plain simulated annealing
};

struct tAffineMaps
{
    int q = 0; // a prime
    int index = 1;
};

struct tSearchOptions
{
    tCell cell;
    double seconds = 10; // budget, turned into `work` units
    int threads = 1;
    uint64_t seed = 1;
    tTicketList start; // warm start (may be incomplete or oversized); empty = own start
    int target = 0;    // stop as soon as a complete wheel of at most this many tickets is found (0 = none)
    const std::atomic<bool>* stop = nullptr; // set by the caller to end early
    uint64_t work = 0;                       // work budget per thread; 0 = seconds * kWorkPerSecond
    tSearchMethod method = tSearchMethod::Tabu;
    // Shares of the budget for the search over cyclic orbits, on covering
    // and on lotto cells (whose single tickets gain more from the time).
    double cyclicShare = 0.9;
    double lottoCyclicShare = 0.5;
    // The groups of that search: the affine maps x -> a x + b mod q, a in
    // the subgroup of the given index, the numbers after q fixed; empty:
    // Z_numbers and Z_(numbers - 1).
    std::vector<tAffineMaps> affineGroups;
    uint64_t memoryBudget = uint64_t{2} << 30; // bytes for all threads together
    // Called after every epoch with the size of the smallest complete wheel
    // so far (0 while there is none), from any of the search's threads.
    std::function<void(int bestSize)> progress;
};

struct tSearchResult
{
    tTicketList tickets; // the smallest complete wheel found (empty if none)
    std::string failure; // why there is none
    uint64_t work = 0;   // work done per thread
};

// Work units one thread does in about a second (measured on the build machine). The
// budget is counted in work, not time, so a search gives the same result
// for the same options, seed and thread count on any machine, unless
// `stop` ends it early.
constexpr double kWorkPerSecond = 80e6;

tSearchResult SearchWheel(const tSearchOptions& options);
