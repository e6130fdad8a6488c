/*
 * Repairs an incomplete wheel one uncovered draw at a time, with the swap search and fallback move
 * of uSearchRun. A step may change nothing, as Accepts() can refuse the swap. step_ is the clock
 * for tabuUntil_, so entries expire by themselves and are not cleared.
 */
#include "uTabuSearch.h"

#include <cmath>

namespace wheelsearch {

namespace {

constexpr int kTabuBase = 2;
// The random part is 0 to 7, so a point removed at step s is barred for the following 1 to 8
// steps.
constexpr int kTabuSpread = 8;
// Lotto scores count draws, on a scale of their own, and are estimates:
// there every best swap is taken.
constexpr double kCoveringTemperature = 1.0;

} // namespace

tTabuSearch::tTabuSearch(const tCell& cell, uint64_t seed, const tTicketList& start)
    : tSearchRun(cell, seed, start)
{}

bool tTabuSearch::IsTabu(int ticket, int point) const
{
    // Entries belong to a ticket's index; one beyond the end of the table was never set and is
    // free.
    const std::size_t at = static_cast<std::size_t>(ticket) * coverage_.Numbers() + point;
    return at < tabuUntil_.size() && tabuUntil_[at] > step_;
}

bool tTabuSearch::Accepts(const tSwap& swap)
{
    if (swap.delta >= 0 || coverage_.M() != coverage_.N())
        return true;
    // The top 53 bits become a double in [0, 1). A delta of -1 passes with chance 0.37, -3 with
    // 0.05.
    const double chance = static_cast<double>(random_.Next() >> 11) * 0x1.0p-53;
    return chance < std::exp(static_cast<double>(swap.delta) / kCoveringTemperature);
}

void tTabuSearch::Step()
{
    if (coverage_.UncoveredCount() == 0) {
        OnComplete();
        return;
    }
    uint8_t draw[kMaxSubset];
    coverage_.DrawPoints(coverage_.Uncovered(random_.Below(coverage_.UncoveredCount())), draw);
    const tSwap swap =
        BestSwapThrough(coverage_, random_, draw, [&](int i, int in) { return !IsTabu(i, in); });
    if (swap.ticket < 0) {
        MoveTowards(draw, tNumberSet::Of(draw, coverage_.N()));
        return;
    }
    if (!Accepts(swap))
        return;
    coverage_.Move(swap.ticket, swap.out, swap.in);
    const std::size_t cells = static_cast<std::size_t>(coverage_.TicketCount()) * coverage_.Numbers();
    if (tabuUntil_.size() < cells)
        tabuUntil_.resize(cells, 0);
    tabuUntil_[static_cast<std::size_t>(swap.ticket) * coverage_.Numbers() + swap.out] =
        step_ + kTabuBase + random_.Below(kTabuSpread);
}

} // namespace wheelsearch
