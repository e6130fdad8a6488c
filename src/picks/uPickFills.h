#pragma once

#include "history/uNumberSet.h"
#include "picks/uPickNumbers.h"

#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class tZvh;

// Random(n) gives 0 <= r < n.
using tRandom = std::function<int(int)>;

// What the history fills use, by number (not by stored value).
struct tPickStats
{
    int low = 1;
    int high = 0;
    std::array<int, 100> hits{};
    std::array<int, 100> ages{};
    bool hasPicks = false;
    std::vector<int> ranked; // best first
    tNumberSet include;
    tNumberSet exclude;
};

// The statistics of a history with at least one drawing, or none. Bonus
// numbers are left out of the counts when the header asks for it.
std::optional<tPickStats> PickStatsOf(tZvh& zvh);

enum class tRanking
{
    MostHits,
    LeastHits,
    MostRecent,
    Oldest,
};

// Numbers 1..stats.high in the order of the ranking, ties by the smaller number.
std::vector<int> RankNumbers(const tPickStats& stats, tRanking ranking);

// Sets the model's range to the history's; the message text when it changed.
std::optional<QString> MatchHistoryRange(tPickNumbers& picks, const tPickStats& stats);

// Swaps C pairs of wheeled numbers; the message instead when shuffling cannot help.
std::optional<QString> Shuffle(tPickNumbers& picks, const tRandom& random);

// Each fill empties a full model first and adds until it is full or runs out.
void FillRandom(tPickNumbers& picks, const tRandom& random);
void FillBalancedRandom(tPickNumbers& picks, const tRandom& random, int randomBalance);
void FillRanked(tPickNumbers& picks, const tPickStats& stats, tRanking ranking);
void FillSpecialMix(tPickNumbers& picks, const tPickStats& stats, const tRandom& random);
void FillPicksBalanced(tPickNumbers& picks, const tPickStats& stats);
void FillPicksNotBalanced(tPickNumbers& picks, const tPickStats& stats);
