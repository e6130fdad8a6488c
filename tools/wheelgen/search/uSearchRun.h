#pragma once

#include "uCoverage.h"

#include <atomic>
#include <cstdint>

namespace wheelsearch {

// One search run on one thread: it owns a coverage state, completes the
// start it is given, and keeps the smallest complete wheel it has seen.
// After every complete wheel it deletes the ticket covering the fewest
// draws alone and tries to repair the result with its own moves.
class tSearchRun
{
public:
    tSearchRun(const tCell& cell, uint64_t seed, const tTicketList& start);
    virtual ~tSearchRun() = default;

    // Runs until the work done reaches `workLimit`, a complete wheel of at
    // most `target` tickets is found (0: no target), or `stop` is set.
    void RunUntil(uint64_t workLimit, int target, const std::atomic<bool>* stop);
    // Deletes tickets until at most `size` are left.
    void ShrinkTo(int size);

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
    // Moves a ticket of the largest overlap with the draw one point nearer to it.
    void MoveTowards(const uint8_t* draw, const tMask& drawMask);

    tCoverage coverage_;
    tRandom random_;
    uint64_t step_ = 0;

private:
    void CompleteGreedily();

    tTicketList best_;
    int lowerBound_;
    int target_ = 0;
    bool finished_ = false;
};

// The ticket through the draw that covers the most uncovered weight.
void BestTicketThrough(tCoverage& coverage, tRandom& random, const uint8_t* draw, uint8_t* ticket);

// Schönheim's bound on covering cells; on lotto cells the draws over the
// most draws one ticket covers.
int LowerBound(const tCell& cell);

} // namespace wheelsearch
