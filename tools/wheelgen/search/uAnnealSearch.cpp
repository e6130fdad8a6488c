/*
 * Walks by random swaps, one per Step: the swap is made in coverage_, the change in uncovered
 * draws is read off, and a refused swap is undone. When nothing is uncovered, the step calls
 * OnComplete instead and restarts from kHot.
 */
#include "uAnnealSearch.h"

#include <cmath>

namespace wheelsearch {

namespace {

constexpr double kHot = 2.0;
constexpr double kCold = 0.05;
constexpr double kCooling = 0.99;
constexpr uint64_t kStepsPerTemperature = 2000;

} // namespace

tAnnealSearch::tAnnealSearch(const tCell& cell, uint64_t seed, const tTicketList& start)
    : tSearchRun(cell, seed, start), temperature_(kHot)
{}

void tAnnealSearch::Step()
{
    if (coverage_.UncoveredCount() == 0) {
        OnComplete();
        temperature_ = kHot;
        return;
    }
    const int i = static_cast<int>(random_.Below(coverage_.TicketCount()));
    const int out = coverage_.Ticket(i)[random_.Below(coverage_.Pick())];
    int in = static_cast<int>(random_.Below(coverage_.Numbers()));
    // Redraws until the point is new to the ticket, so this ends only if pick is below numbers.
    while (coverage_.Mask(i).Has(in))
        in = static_cast<int>(random_.Below(coverage_.Numbers()));
    const int64_t before = static_cast<int64_t>(coverage_.UncoveredCount());
    coverage_.Move(i, out, in);
    const int64_t rise = static_cast<int64_t>(coverage_.UncoveredCount()) - before;
    const double chance = static_cast<double>(random_.Next() >> 11) * 0x1.0p-53;
    // A rise of 3 at temperature 2.0 stays with chance exp(-1.5), about 0.22; otherwise the
    // reverse swap restores the ticket.
    if (rise > 0 && chance >= std::exp(-static_cast<double>(rise) / temperature_))
        coverage_.Move(i, in, out);
    if (++stepsAtTemperature_ >= kStepsPerTemperature) {
        stepsAtTemperature_ = 0;
        temperature_ *= kCooling;
        if (temperature_ < kCold)
            temperature_ = kHot;
    }
}

} // namespace wheelsearch
