#include "uCyclicSearch.h"
#include "uSearchRun.h"

#include <algorithm>
#include <limits>

namespace wheelsearch {

namespace {

constexpr int kTabuBase = 2;
constexpr int kTabuSpread = 8;
// Tickets scanned for their overlap with a draw per unit of work.
constexpr int kScansPerUnit = 4;

} // namespace

tCyclicSearch::tCyclicSearch(const tCell& cell, int group, uint64_t seed)
    : coverage_(cell), random_(seed), group_(group), moved_(cell.numbers / group * group),
      lowerBound_(LowerBound(cell))
{
    uint8_t draw[kMaxSubset];
    uint8_t base[kMaxSubset];
    while (coverage_.UncoveredCount() > 0) {
        coverage_.DrawPoints(coverage_.Uncovered(random_.Below(coverage_.UncoveredCount())), draw);
        BestTicketThrough(coverage_, random_, draw, base);
        AddOrbit(base);
    }
    OnComplete();
}

int tCyclicSearch::Shift(int point, int by) const
{
    if (point >= moved_)
        return point;
    return point - point % group_ + (point % group_ + by) % group_;
}

void tCyclicSearch::AddOrbit(const uint8_t* base)
{
    const int pick = coverage_.Pick();
    bases_.emplace_back(base, base + pick);
    uint8_t image[kMaxSubset];
    for (int by = 0; by < group_; ++by) {
        for (int j = 0; j < pick; ++j)
            image[j] = static_cast<uint8_t>(Shift(base[j], by));
        std::sort(image, image + pick);
        coverage_.AddTicket(image);
    }
    tabuUntil_.resize(bases_.size() * coverage_.Numbers(), 0);
}

void tCyclicSearch::RemoveOrbit(int orbit)
{
    // Removing from the top down lets the last orbit's images fall into place.
    for (int by = group_ - 1; by >= 0; --by)
        coverage_.RemoveTicket(orbit * group_ + by);
    const std::size_t numbers = coverage_.Numbers();
    std::copy_n(&tabuUntil_[(bases_.size() - 1) * numbers], numbers, &tabuUntil_[orbit * numbers]);
    bases_[orbit] = bases_.back();
    bases_.pop_back();
    tabuUntil_.resize(bases_.size() * numbers);
}

void tCyclicSearch::MoveOrbit(int orbit, int out, int in)
{
    for (int by = 0; by < group_; ++by)
        coverage_.Move(orbit * group_ + by, Shift(out, by), Shift(in, by));
    std::vector<uint8_t>& base = bases_[orbit];
    *std::find(base.begin(), base.end(), out) = static_cast<uint8_t>(in);
    std::sort(base.begin(), base.end());
}

void tCyclicSearch::RunUntil(uint64_t workLimit, int target, const std::atomic<bool>* stop)
{
    while (!finished_ && coverage_.Work() < workLimit) {
        if (target > 0 && static_cast<int>(best_.size()) <= target)
            return;
        if (stop && (step_ & 63) == 0 && stop->load(std::memory_order_relaxed))
            return;
        Step();
        ++step_;
    }
}

void tCyclicSearch::OnComplete()
{
    tTicketList tickets = coverage_.Tickets();
    std::sort(tickets.begin(), tickets.end());
    tickets.erase(std::unique(tickets.begin(), tickets.end()), tickets.end());
    if (best_.empty() || tickets.size() < best_.size())
        best_ = std::move(tickets);
    if (static_cast<int>(best_.size()) <= lowerBound_ || bases_.size() <= 1) {
        finished_ = true;
        return;
    }
    uint64_t fewest = std::numeric_limits<uint64_t>::max();
    int weakest = 0;
    for (int orbit = 0; orbit < static_cast<int>(bases_.size()); ++orbit) {
        uint64_t unique = 0;
        for (int by = 0; by < group_; ++by)
            unique += coverage_.UniqueDraws(orbit * group_ + by);
        if (unique < fewest || (unique == fewest && random_.Below(2) == 0)) {
            fewest = unique;
            weakest = orbit;
        }
    }
    RemoveOrbit(weakest);
}

void tCyclicSearch::Step()
{
    if (coverage_.UncoveredCount() == 0) {
        OnComplete();
        return;
    }
    const int pick = coverage_.Pick();
    const int n = coverage_.N();
    const int numbers = coverage_.Numbers();
    uint8_t draw[kMaxSubset];
    coverage_.DrawPoints(coverage_.Uncovered(random_.Below(coverage_.UncoveredCount())), draw);
    const tMask drawMask = MaskOf(draw, n);
    int64_t best = std::numeric_limits<int64_t>::min();
    int ties = 0;
    int bestOrbit = -1;
    int bestOut = 0;
    int bestIn = 0;
    int64_t delta[kMaxSubset];
    coverage_.Charge(coverage_.TicketCount() / kScansPerUnit);
    for (int i = 0; i < coverage_.TicketCount(); ++i) {
        if (coverage_.Mask(i).CommonWith(drawMask) != coverage_.M() - 1)
            continue;
        const int orbit = i / group_;
        const int back = group_ - i % group_;
        const uint8_t* t = coverage_.Ticket(i);
        for (int j = 0; j < n; ++j) {
            const int in = draw[j];
            const int baseIn = Shift(in, back);
            if (coverage_.Mask(i).Has(in) || tabuUntil_[orbit * numbers + baseIn] > step_)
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
                bestOrbit = orbit;
                bestOut = Shift(t[q], back);
                bestIn = baseIn;
            }
        }
    }
    if (bestOrbit < 0)
        return;
    MoveOrbit(bestOrbit, bestOut, bestIn);
    tabuUntil_[bestOrbit * numbers + bestOut] = step_ + kTabuBase + random_.Below(kTabuSpread);
}

} // namespace wheelsearch
