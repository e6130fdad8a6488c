/*
 * Builds permutation groups on 0-based points and runs a tabu search that moves whole orbits of
 * base tickets. RunUntil first adds orbits through random uncovered draws until none is left, then
 * repeats Step, which swaps a point across an orbit or, on a complete wheel, lets OnComplete
 * record it and drop an orbit. Ticket orbit * order + g in coverage_ is the image of bases_[orbit]
 * under element g; adding, moving and removing orbits must keep that layout.
 */
#include "uCyclicSearch.h"
#include "uSearchRun.h"

#include <algorithm>

namespace wheelsearch {

namespace {

// A point dropped at step s may return once step_ reaches s + 2 plus a random extra below 8:
// dropped at step 10 with extra 0, it is barred at 11 and free at 12.
constexpr int kTabuBase = 2;
constexpr int kTabuSpread = 8;

bool IsPrime(int q)
{
    if (q < 2)
        return false;
    for (int d = 2; d * d <= q; ++d)
        if (q % d == 0)
            return false;
    return true;
}

// The smallest generator of the multiplicative group mod the prime q.
int PrimitiveRoot(int q)
{
    // Multiplies by g until 1 comes back: for q = 7, g = 2 gives 2, 4, 1 (order 3), while g = 3
    // takes 6 steps and is returned. The powers may never reach 1 for a composite q, so
    // AffineGroup tests q first.
    for (int g = 1; g < q; ++g) {
        int order = 1;
        for (int power = g; power != 1; power = power * g % q)
            ++order;
        if (order == q - 1)
            return g;
    }
    return 0;
}

void AddElement(tGroup& group, std::vector<uint8_t> image)
{
    std::vector<uint8_t> inverse(image.size());
    for (std::size_t x = 0; x < image.size(); ++x)
        inverse[image[x]] = static_cast<uint8_t>(x);
    group.image.push_back(std::move(image));
    group.inverse.push_back(std::move(inverse));
    ++group.order;
}

} // namespace

std::optional<tGroup> AffineGroup(int numbers, int q, int index)
{
    if (!IsPrime(q) || q > numbers || numbers > 256 || index < 1 || (q - 1) % index != 0)
        return std::nullopt;
    // The root to the power `index` generates the subgroup: q = 7, index = 2 gives 3 * 3 % 7 = 2,
    // so a runs over 1, 2, 4 and the group has 21 elements.
    int step = 1;
    for (int i = 0; i < index; ++i)
        step = step * PrimitiveRoot(q) % q;
    tGroup group;
    for (int a = 1, i = 0; i < (q - 1) / index; ++i, a = a * step % q)
        for (int b = 0; b < q; ++b) {
            std::vector<uint8_t> image(numbers);
            for (int x = 0; x < numbers; ++x)
                image[x] = static_cast<uint8_t>(x < q ? (a * x + b) % q : x);
            AddElement(group, std::move(image));
        }
    return group;
}

tGroup CyclicGroup(int numbers, int fixed)
{
    const int turned = numbers - fixed;
    tGroup group;
    group.order = turned;
    for (int shift = 0; shift < turned; ++shift) {
        std::vector<uint8_t> image(numbers);
        std::vector<uint8_t> inverse(numbers);
        for (int x = 0; x < numbers; ++x) {
            const int y = x < turned ? (x + shift) % turned : x;
            image[x] = static_cast<uint8_t>(y);
            inverse[y] = static_cast<uint8_t>(x);
        }
        group.image.push_back(std::move(image));
        group.inverse.push_back(std::move(inverse));
    }
    return group;
}

tCyclicSearch::tCyclicSearch(const tCell& cell, const tGroup& group, uint64_t seed)
    : coverage_(cell), random_(seed), group_(group), lowerBound_(LowerBound(cell))
{}

void tCyclicSearch::AddOrbit(const uint8_t* base)
{
    const int pick = coverage_.Pick();
    bases_.emplace_back(base, base + pick);
    uint8_t image[kMaxSubset];
    // An element that maps the base onto itself yields a repeated ticket. It is added all the
    // same, so that each orbit fills exactly `order` slots.
    for (int g = 0; g < group_.order; ++g) {
        for (int j = 0; j < pick; ++j)
            image[j] = group_.image[g][base[j]];
        std::sort(image, image + pick);
        coverage_.AddTicket(image);
    }
    tabuUntil_.resize(bases_.size() * coverage_.Numbers(), 0);
}

void tCyclicSearch::RemoveOrbit(int orbit)
{
    // Removing from the top down lets the last orbit's images fall into place.
    for (int g = group_.order - 1; g >= 0; --g)
        coverage_.RemoveTicket(orbit * group_.order + g);
    // With order 3 and 9 tickets, removing orbit 0 has put tickets 8, 7, 6 into slots 2, 1, 0, so
    // the last orbit's tabu row and base must move to index 0 too.
    const std::size_t numbers = coverage_.Numbers();
    std::copy_n(&tabuUntil_[(bases_.size() - 1) * numbers], numbers, &tabuUntil_[orbit * numbers]);
    bases_[orbit] = bases_.back();
    bases_.pop_back();
    tabuUntil_.resize(bases_.size() * numbers);
}

void tCyclicSearch::MoveOrbit(int orbit, int out, int in)
{
    for (int g = 0; g < group_.order; ++g)
        coverage_.Move(orbit * group_.order + g, group_.image[g][out], group_.image[g][in]);
    std::vector<uint8_t>& base = bases_[orbit];
    *std::find(base.begin(), base.end(), out) = static_cast<uint8_t>(in);
    std::sort(base.begin(), base.end());
}

void tCyclicSearch::RunUntil(uint64_t workLimit, int target, const std::atomic<bool>* stop)
{
    uint8_t draw[kMaxSubset];
    uint8_t base[kMaxSubset];
    // best_ stays empty until a wheel is complete, so a build cut short by the work limit goes on
    // in the next call.
    while (best_.empty() && coverage_.Work() < workLimit &&
           !(stop && stop->load(std::memory_order_relaxed))) {
        if (coverage_.UncoveredCount() == 0) {
            OnComplete();
            break;
        }
        coverage_.DrawPoints(coverage_.Uncovered(random_.Below(coverage_.UncoveredCount())), draw);
        BestTicketThrough(coverage_, random_, draw, base);
        AddOrbit(base);
    }
    while (!finished_ && !best_.empty() && coverage_.Work() < workLimit) {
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
    // The search goes on without the orbit whose tickets alone cover the fewest draws; the sum is
    // negated to make that the best offer.
    tBestPick fewest(random_);
    int weakest = 0;
    for (int orbit = 0; orbit < static_cast<int>(bases_.size()); ++orbit) {
        int64_t unique = 0;
        for (int g = 0; g < group_.order; ++g)
            unique += static_cast<int64_t>(coverage_.UniqueDraws(orbit * group_.order + g));
        if (fewest.Offer(-unique))
            weakest = orbit;
    }
    RemoveOrbit(weakest);
}

void tCyclicSearch::Step()
{
    if (coverage_.UncoveredCount() == 0) {
        OnComplete();
        return;
    }
    const int numbers = coverage_.Numbers();
    uint8_t draw[kMaxSubset];
    coverage_.DrawPoints(coverage_.Uncovered(random_.Below(coverage_.UncoveredCount())), draw);
    // Tickets are images of their base; the tabu list is kept on bases.
    const int order = group_.order;
    const tSwap swap = BestSwapThrough(coverage_, random_, draw, [&](int i, int in) {
        return tabuUntil_[(i / order) * numbers + group_.inverse[i % order][in]] <= step_;
    });
    // When no swap is allowed the step passes without a move, but RunUntil still advances step_,
    // so the bans run out.
    if (swap.ticket < 0)
        return;
    const int bestOrbit = swap.ticket / order;
    const int bestOut = group_.inverse[swap.ticket % order][swap.out];
    const int bestIn = group_.inverse[swap.ticket % order][swap.in];
    MoveOrbit(bestOrbit, bestOut, bestIn);
    tabuUntil_[bestOrbit * numbers + bestOut] = step_ + kTabuBase + random_.Below(kTabuSpread);
}

} // namespace wheelsearch
