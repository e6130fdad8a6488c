#include "uTabuSearch.h"

#include <limits>

namespace wheelsearch {

namespace {

constexpr int kTabuBase = 2;
constexpr int kTabuSpread = 8;
// Tickets scanned for their overlap with a draw per unit of work.
constexpr int kScansPerUnit = 4;

} // namespace

tTabuSearch::tTabuSearch(const tCell& cell, uint64_t seed, const tTicketList& start)
    : tSearchRun(cell, seed, start)
{}

bool tTabuSearch::IsTabu(int ticket, int point) const
{
    const std::size_t at = static_cast<std::size_t>(ticket) * coverage_.Numbers() + point;
    return at < tabuUntil_.size() && tabuUntil_[at] > step_;
}

void tTabuSearch::Step()
{
    if (coverage_.UncoveredCount() == 0) {
        OnComplete();
        return;
    }
    const int pick = coverage_.Pick();
    const int n = coverage_.N();
    uint8_t draw[kMaxSubset];
    coverage_.DrawPoints(coverage_.Uncovered(random_.Below(coverage_.UncoveredCount())), draw);
    const tMask drawMask = MaskOf(draw, n);

    int64_t best = std::numeric_limits<int64_t>::min();
    int ties = 0;
    int bestTicket = -1;
    int bestOut = 0;
    int bestIn = 0;
    int64_t delta[kMaxSubset];
    coverage_.Charge(coverage_.TicketCount() / kScansPerUnit);
    for (int i = 0; i < coverage_.TicketCount(); ++i) {
        if (coverage_.Mask(i).CommonWith(drawMask) != coverage_.M() - 1)
            continue;
        const uint8_t* t = coverage_.Ticket(i);
        for (int j = 0; j < n; ++j) {
            const int in = draw[j];
            if (coverage_.Mask(i).Has(in) || IsTabu(i, in))
                continue;
            coverage_.ScoreSwaps(i, in, delta);
            for (int q = 0; q < pick; ++q) {
                if (drawMask.Has(t[q]))
                    continue;
                if (delta[q] > best) {
                    best = delta[q];
                    ties = 1;
                } else if (delta[q] < best || random_.Below(++ties) != 0) {
                    continue;
                }
                bestTicket = i;
                bestOut = t[q];
                bestIn = in;
            }
        }
    }
    if (bestTicket < 0) {
        MoveTowards(draw, drawMask);
        return;
    }
    coverage_.Move(bestTicket, bestOut, bestIn);
    const std::size_t cells = static_cast<std::size_t>(coverage_.TicketCount()) * coverage_.Numbers();
    if (tabuUntil_.size() < cells)
        tabuUntil_.resize(cells, 0);
    tabuUntil_[static_cast<std::size_t>(bestTicket) * coverage_.Numbers() + bestOut] =
        step_ + kTabuBase + random_.Below(kTabuSpread);
}

} // namespace wheelsearch
