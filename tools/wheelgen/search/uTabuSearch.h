#pragma once

#include "uSearchRun.h"

#include <vector>

namespace wheelsearch {

// Focused tabu search: each step takes an uncovered draw at random and
// covers it with the best swap on a ticket that already holds m - 1 of its
// points, scored by the draws it covers and uncovers. A point just removed
// from a ticket may not return to it for a few steps. On covering cells a
// swap that uncovers more than it covers is taken only with the chance
// exp(score / temperature), as in annealing at a fixed temperature.
class tTabuSearch : public tSearchRun
{
public:
    tTabuSearch(const tCell& cell, uint64_t seed, const tTicketList& start);

protected:
    void Step() override;

private:
    bool IsTabu(int ticket, int point) const;
    bool Accepts(const tSwap& swap);

    std::vector<uint64_t> tabuUntil_; // per ticket and point
};

} // namespace wheelsearch
