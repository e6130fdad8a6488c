#pragma once

#include "uSearchRun.h"

#include <vector>

namespace wheelsearch {

// Focused tabu search: each step takes an uncovered draw at random and
// covers it with the best swap on a ticket that already holds m - 1 of its
// points, scored by the draws it covers and uncovers. A point just removed
// from a ticket may not return to it for a few steps.
class tTabuSearch : public tSearchRun
{
public:
    tTabuSearch(const tCell& cell, uint64_t seed, const tTicketList& start);

protected:
    void Step() override;

private:
    bool IsTabu(int ticket, int point) const;

    std::vector<uint64_t> tabuUntil_; // per ticket and point
};

} // namespace wheelsearch
