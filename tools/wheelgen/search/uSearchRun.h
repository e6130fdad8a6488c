#pragma once

#include "uCoverage.h"

#include <atomic>
#include <cstdint>

namespace wheelsearch {

// Tickets scanned for their overlap with a draw per unit of work.
constexpr int kScansPerUnit = 4;

// One search run on one thread: it owns a coverage state, completes the
// start it is given (within the work allowed, so a large cell may take
// several calls), and keeps the smallest complete wheel it has seen.
// After every complete wheel it deletes the ticket covering the fewest
// draws alone and tries to repair the result with its own moves.
class tSearchRun
{
public:
    tSearchRun(const tCell& cell, uint64_t seed, const tTicketList& start);
    virtual ~tSearchRun() = default;

    // Adds tickets through uncovered draws until the wheel is complete, the
    // work done reaches `workLimit` or `stop` is set; whether it is complete.
    bool Complete(uint64_t workLimit, const std::atomic<bool>* stop);
    // Completes the wheel, then searches until the work done reaches
    // `workLimit`, a complete wheel of at most `target` tickets is found
    // (0: no target), or `stop` is set.
    void RunUntil(uint64_t workLimit, int target, const std::atomic<bool>* stop);
    // Deletes tickets until at most `size` are left.
    void ShrinkTo(int size);

    // 0 while the wheel is not complete yet.
    int BestSize() const { return static_cast<int>(best_.size()); }
    const tTicketList& Best() const { return best_; }
    int CurrentSize() const { return coverage_.TicketCount(); }
    uint64_t Work() const { return coverage_.Work(); }
    // Nothing smaller can exist (or the target was reached).
    bool Finished() const { return finished_; }

protected:
    virtual void Step() = 0;
    // Records the complete wheel at hand and deletes its weakest ticket.
    void OnComplete();
    void DeleteWeakest();
    // Deletes, in one pass, the tickets the first complete wheel can do without.
    void StripRedundant();
    // Moves a ticket of the largest overlap with the draw one point nearer to it.
    void MoveTowards(const uint8_t* draw, const tNumberSet& drawMask);

    tCoverage coverage_;
    tRandom random_;
    uint64_t step_ = 0;

private:
    tTicketList best_;
    int lowerBound_;
    int target_ = 0;
    bool finished_ = false;
};

// A swap of one point of a ticket.
struct tSwap
{
    int ticket = -1; // -1: none
    int out = 0;
    int in = 0;
    int64_t delta = 0; // draws covered minus draws uncovered
};

// The best swap that covers the draw, on a ticket holding m - 1 of its
// points, among those `allowed(ticket, in)` lets through; ties at random.
template <class F>
tSwap BestSwapThrough(tCoverage& coverage, tRandom& random, const uint8_t* draw, F&& allowed)
{
    const int pick = coverage.Pick();
    const int n = coverage.N();
    const tNumberSet drawMask = tNumberSet::Of(draw, n);
    tSwap best;
    tBestPick bestDelta(random);
    int64_t loss[kMaxSubset];
    int64_t gain[kMaxSubset];
    coverage.Charge(coverage.TicketCount() / kScansPerUnit);
    for (int i = 0; i < coverage.TicketCount(); ++i) {
        if (coverage.Mask(i).CommonWith(drawMask) != coverage.M() - 1)
            continue;
        const uint8_t* t = coverage.Ticket(i);
        bool lossKnown = false;
        for (int j = 0; j < n; ++j) {
            const int in = draw[j];
            if (coverage.Mask(i).Has(in) || !allowed(i, in))
                continue;
            if (!lossKnown) {
                coverage.PointLosses(i, loss);
                lossKnown = true;
            }
            coverage.SwapGains(i, in, gain);
            for (int q = 0; q < pick; ++q)
                if (!drawMask.Has(t[q]) && bestDelta.Offer(gain[q] - loss[q]))
                    best = {i, t[q], in, gain[q] - loss[q]};
        }
    }
    return best;
}

// The ticket through the draw that covers the most uncovered weight.
void BestTicketThrough(tCoverage& coverage, tRandom& random, const uint8_t* draw, uint8_t* ticket);

// Schönheim's bound on covering cells; on lotto cells the draws over the
// most draws one ticket covers.
int LowerBound(const tCell& cell);

} // namespace wheelsearch
