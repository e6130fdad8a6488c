#pragma once

#include "uSearchRun.h"

namespace wheelsearch {

// Plain simulated annealing: cost = uncovered draws, a move swaps one point
// of one ticket, Metropolis acceptance, geometric cooling with a reheat
// when the temperature runs out.
class tAnnealSearch : public tSearchRun
{
public:
    tAnnealSearch(const tCell& cell, uint64_t seed, const tTicketList& start);

protected:
    void Step() override;

private:
    double temperature_;
    uint64_t stepsAtTemperature_ = 0;
};

} // namespace wheelsearch
