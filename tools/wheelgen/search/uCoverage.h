#pragma once

#include "uCombin.h"
#include "uDesign.h"

#include <cstdint>
#include <vector>

namespace wheelsearch {

// The coverage state of a wheel under construction. Draws are the n-sets of
// the numbers; a ticket covers a draw when they share at least m points.
// Coverage is kept at the level of m-sets: a draw is covered when one of its
// m-subsets lies inside a ticket. On lotto cells (m < n) the uncovered draws
// and the draws covered through a single m-set are counted per m-set, so
// that a move is scored from its m-sets alone. Points are 0-based here.
class tCoverage
{
public:
    explicit tCoverage(const tCell& cell);

    // Memory the state takes for a cell (an estimate, in bytes).
    static uint64_t BytesNeeded(const tCell& cell);

    int Pick() const { return pick_; }
    int Numbers() const { return numbers_; }
    int M() const { return m_; }
    int N() const { return n_; }
    uint64_t DrawCount() const { return position_.size(); }

    int TicketCount() const { return static_cast<int>(masks_.size()); }
    const uint8_t* Ticket(int i) const { return &points_[static_cast<std::size_t>(i) * pick_]; }
    const tNumberSet& Mask(int i) const { return masks_[i]; }
    void AddTicket(const uint8_t* sorted);
    // Adds `count` sorted tickets of Pick() points each, stored one after the
    // other; on lotto cells much faster than adding them one by one.
    void AddTickets(const uint8_t* sorted, int count);
    // The last ticket takes the place of ticket i.
    void RemoveTicket(int i);
    // Replaces the point `out` of ticket i by the point `in`.
    void Move(int i, int out, int in);

    uint64_t UncoveredCount() const { return uncovered_.size(); }
    uint64_t Uncovered(uint64_t j) const { return uncovered_[j]; }
    void DrawPoints(uint64_t draw, uint8_t* out) const { Unrank(draw, n_, out, numbers_); }

    // For a point p outside ticket i: delta[q] = draws newly covered minus
    // draws newly uncovered when p replaces the q-th point of the ticket.
    // Exact on covering cells, an estimate on lotto cells.
    void ScoreSwaps(int i, int p, int64_t* delta);
    // The two halves of it: loss[q] is what ticket i covers alone through
    // its q-th point, gain[q] what is covered anew when p replaces that point.
    void PointLosses(int i, int64_t* loss);
    void SwapGains(int i, int p, int64_t* gain);
    // Draws newly covered if the sorted set `ticket` were added (an estimate on lotto cells).
    int64_t AddGain(const uint8_t* ticket, int size);
    // Draws the new point x would cover in addition to the sorted partial ticket.
    int64_t PointGain(const uint8_t* partial, int size, int x);
    // The draws that ticket i alone covers (on lotto cells: through one m-set).
    uint64_t UniqueDraws(int i);

    // Work done so far, in units that grow with the time spent.
    uint64_t Work() const { return work_; }
    // Counts work done outside the state, such as scans over the tickets.
    void Charge(uint64_t units) { work_ += units; }
    tTicketList Tickets() const;

private:
    bool Lotto() const { return n_ > m_; }
    void ChargeAccesses(uint64_t count) { work_ += count; }
    int64_t GainValue(uint64_t mset) const;
    int64_t LossValue(uint64_t mset) const;
    // Adds delta (+1 or -1) to the count of every m-set of ticket i that
    // holds its index `forced` (-1: all of them).
    void ChangeSets(int i, int forced, int delta);
    // Covering: the m-set `rank` of the given points went from `before` to
    // `after` holders, ticket i among them before or after.
    void ChangeSoleCounts(const uint8_t* points, uint32_t bits, uint64_t rank, uint32_t before,
                          uint32_t after, int i);
    uint32_t& SoleCount(int i, int point)
    {
        return soleCount_[static_cast<std::size_t>(i) * numbers_ + point];
    }
    void SetCovered(const uint8_t* mset, uint64_t rank);
    void SetUncovered(const uint8_t* mset, uint64_t rank);
    // Lotto: the uncovered draws and the m-set values from the held m-sets.
    void RebuildDraws();
    // Lotto: the m-set `rank` became held (delta +1) or free (-1).
    void ChangeDraws(const uint8_t* mset, uint64_t rank, int delta);
    // Adds delta to the value of every m-subset of the draw but `skip`.
    void ChangeOpenSets(const uint8_t* points, uint64_t skip, int delta);
    // Adds delta to the value of the one held m-subset of the draw but `skip`.
    void ChangeSoleSet(const uint8_t* points, uint64_t skip, int delta);
    void AddUncovered(uint64_t draw);
    void RemoveUncovered(uint64_t draw);

    int pick_;
    int numbers_;
    int m_;
    int n_;
    uint64_t drawsPerSet_;
    uint64_t setsPerDraw_;
    std::vector<uint8_t> points_;
    std::vector<tNumberSet> masks_;
    std::vector<uint32_t> setCount_; // tickets holding each m-set
    // Covering: the sum of the indexes of the tickets holding each m-set
    // (the one holder's when there is one), and per ticket and point the
    // m-sets through the point that the ticket alone holds.
    std::vector<uint32_t> holderSum_;
    std::vector<uint32_t> soleCount_;
    std::vector<uint32_t> uncovered_;  // the uncovered draws
    std::vector<uint32_t> position_;   // each draw's place in uncovered_, or kNowhere
    std::vector<uint8_t> coveredSets_; // lotto: held m-subsets of each draw
    // Lotto: for a free m-set the uncovered draws holding it; for a held one
    // the draws covered through it alone (a held m-set has no uncovered draw).
    std::vector<uint32_t> setValue_;
    uint64_t work_ = 0;
};

} // namespace wheelsearch
