/*
 * Grows a start into a complete wheel, then hunts for smaller ones by deleting tickets and letting
 * the derived class's Step() repair the gaps. Control enters through RunUntil(), which steps only
 * once Complete() has filled best_. From then on a Step() that finds nothing uncovered calls
 * OnComplete(), which records the wheel and shrinks it again. The budget is read from the work
 * counter of coverage_ and the random choices come from random_, so the clock plays no part in the
 * result.
 */
#include "uSearchRun.h"

#include <algorithm>

namespace {

// Tickets through a draw are all tried up to this many, else grown point by point.
constexpr uint64_t kEnumerateLimit = 4096;
// Cores of m points a lotto ticket is grown from.
constexpr int kLottoCores = 4;
// Tickets looked at for the weakest one to delete.
constexpr int kDeleteSample = 256;

} // namespace
#include <cstdlib>

namespace wheelsearch {

tSearchRun::tSearchRun(const tCell& cell, uint64_t seed, const tTicketList& start)
    : coverage_(cell), random_(seed), lowerBound_(LowerBound(cell))
{
    std::vector<uint8_t> points;
    points.reserve(start.size() * cell.pick);
    // Tickets count numbers from 1 and the coverage state counts points from 0: ticket 1 7 9 goes
    // in as 0 6 8.
    for (const tTicket& ticket : start)
        for (uint8_t x : ticket)
            points.push_back(static_cast<uint8_t>(x - 1));
    coverage_.AddTickets(points.data(), static_cast<int>(start.size()));
}

// Can be called again after running out of work: the tickets added so far stay in coverage_, and
// once best_ is filled the loop is skipped.
bool tSearchRun::Complete(uint64_t workLimit, const std::atomic<bool>* stop)
{
    uint8_t draw[kMaxSubset];
    uint8_t ticket[kMaxSubset];
    // A start that is complete counts however much its setup took.
    while (best_.empty()) {
        if (coverage_.UncoveredCount() == 0) {
            StripRedundant();
            best_ = coverage_.Tickets();
            finished_ = BestSize() <= lowerBound_;
            break;
        }
        if (coverage_.Work() >= workLimit || (stop && stop->load(std::memory_order_relaxed)))
            break;
        // The uncovered count is above zero here, so Below() has a range to draw from. The new
        // ticket goes through this draw, so every round covers at least one more.
        coverage_.DrawPoints(coverage_.Uncovered(random_.Below(coverage_.UncoveredCount())), draw);
        BestTicketThrough(coverage_, random_, draw, ticket);
        coverage_.AddTicket(ticket);
    }
    return !best_.empty();
}

// Fills the sorted partial ticket point by point; gives the draws it covers.
static int64_t GrowGreedily(tCoverage& coverage, tRandom& random, uint8_t* ticket, int size)
{
    // The first `size` points must be sorted and the array needs room for `pick`. Each round takes
    // the point with the highest gain given the points already chosen, so the result is good but
    // not necessarily the best ticket.
    const int pick = coverage.Pick();
    int64_t total = coverage.AddGain(ticket, size);
    tNumberSet mask = tNumberSet::Of(ticket, size);
    for (; size < pick; ++size) {
        tBestPick best(random);
        int chosen = -1;
        for (int x = 0; x < coverage.Numbers(); ++x)
            if (!mask.Has(x) && best.Offer(coverage.PointGain(ticket, size, x)))
                chosen = x;
        // Insertion keeps the ticket sorted: with 2 5 9 and chosen 4, the 9 and the 5 move right
        // and 4 lands at index 1.
        int at = size;
        while (at > 0 && ticket[at - 1] > chosen) {
            ticket[at] = ticket[at - 1];
            --at;
        }
        ticket[at] = static_cast<uint8_t>(chosen);
        mask.Add(chosen);
        total += best.Best();
    }
    return total;
}

void BestTicketThrough(tCoverage& coverage, tRandom& random, const uint8_t* draw, uint8_t* ticket)
{
    const int pick = coverage.Pick();
    const int m = coverage.M();
    const int n = coverage.N();
    tBestPick best(random);
    auto consider = [&](const uint8_t* candidate, int64_t gain) {
        if (best.Offer(gain))
            std::copy_n(candidate, pick, ticket);
    };
    // Trying every ticket gives the true best. With m = n = 3 and pick 6, 27 numbers leave C(24,
    // 3) = 2024 tickets and are enumerated, while 49 leave C(46, 3) = 15180 and are grown
    // greedily.
    if (m == n && Binomial(coverage.Numbers() - m, pick - m) <= kEnumerateLimit) {
        ForEachSuperset(draw, m, coverage.Numbers(), pick, [&](uint64_t, const uint8_t* candidate) {
            consider(candidate, coverage.AddGain(candidate, pick));
        });
        return;
    }
    const int cores = m == n ? 1 : kLottoCores;
    for (int c = 0; c < cores; ++c) {
        uint8_t core[kMaxSubset];
        std::copy_n(draw, n, core);
        // A partial shuffle: the first m entries become a random m-subset of the draw. They are
        // sorted afterwards because GrowGreedily() needs a sorted start, and it overwrites the
        // entries behind them.
        for (int j = 0; j < m; ++j)
            std::swap(core[j], core[j + random.Below(n - j)]);
        std::sort(core, core + m);
        consider(core, GrowGreedily(coverage, random, core, m));
    }
}

void tSearchRun::RunUntil(uint64_t workLimit, int target, const std::atomic<bool>* stop)
{
    if (!Complete(workLimit, stop))
        return;
    target_ = target;
    if (target_ > 0 && BestSize() <= target_)
        finished_ = true;
    // Right after Complete() nothing is uncovered, so the first step normally goes to OnComplete()
    // and deletes a ticket. `stop` is polled at every 64th step only.
    while (!finished_ && coverage_.Work() < workLimit) {
        if (stop && (step_ & 63) == 0 && stop->load(std::memory_order_relaxed))
            return;
        Step();
        ++step_;
    }
}

void tSearchRun::ShrinkTo(int size)
{
    while (coverage_.TicketCount() > std::max(size, 1))
        DeleteWeakest();
}

// Needs best_ filled by Complete(), since no wheel counts as smaller than size 0. Shrinking to one
// below the best means that the next complete wheel is an improvement: after a best of 20 the
// search goes on with 19 tickets.
void tSearchRun::OnComplete()
{
    if (coverage_.TicketCount() < BestSize())
        best_ = coverage_.Tickets();
    if (BestSize() <= lowerBound_ || (target_ > 0 && BestSize() <= target_)) {
        finished_ = true;
        return;
    }
    ShrinkTo(BestSize() - 1);
}

void tSearchRun::StripRedundant()
{
    const int pick = coverage_.Pick();
    for (int i = coverage_.TicketCount() - 1; i >= 0 && coverage_.TicketCount() > 1; --i) {
        if (coverage_.UniqueDraws(i) != 0)
            continue;
        // Copied before the removal, because index i no longer stands for this ticket afterwards.
        // Unique draws are read afresh for each i, so of two equal tickets the second is judged
        // without the first.
        const tTicket ticket(coverage_.Ticket(i), coverage_.Ticket(i) + pick);
        coverage_.RemoveTicket(i);
        // On lotto cells a draw may hang on several m-sets of this one ticket.
        if (coverage_.UncoveredCount() != 0)
            coverage_.AddTicket(ticket.data());
    }
}

// Large wheels: the weakest of a random sample of tickets.
void tSearchRun::DeleteWeakest()
{
    tBestPick fewest(random_);
    int weakest = 0;
    const int count = coverage_.TicketCount();
    auto offer = [&](int i) {
        // Negated because tBestPick keeps the largest offer: 3 unique draws (-3) beat 7 (-7).
        if (fewest.Offer(-static_cast<int64_t>(coverage_.UniqueDraws(i))))
            weakest = i;
    };
    if (count <= kDeleteSample) {
        for (int i = 0; i < count; ++i)
            offer(i);
    } else {
        // Sampled with replacement, so a ticket may be looked at twice; the cost stays at 256
        // looks however large the wheel is.
        for (int j = 0; j < kDeleteSample; ++j)
            offer(static_cast<int>(random_.Below(count)));
    }
    coverage_.RemoveTicket(weakest);
}

void tSearchRun::MoveTowards(const uint8_t* draw, const tNumberSet& drawMask)
{
    tBestPick most(random_);
    int chosen = 0;
    for (int i = 0; i < coverage_.TicketCount(); ++i)
        if (most.Offer(coverage_.Mask(i).CommonWith(drawMask)))
            chosen = i;
    const uint8_t* t = coverage_.Ticket(chosen);
    const int pick = coverage_.Pick();
    const int n = coverage_.N();
    int out = -1;
    int outside = 0;
    // The k-th candidate replaces the choice with chance 1/k, which makes all equally likely: of
    // three, the first survives with 1/2 * 2/3 = 1/3.
    for (int j = 0; j < pick; ++j)
        if (!drawMask.Has(t[j]) && random_.Below(++outside) == 0)
            out = t[j];
    int in = -1;
    int missing = 0;
    for (int j = 0; j < n; ++j)
        if (!coverage_.Mask(chosen).Has(draw[j]) && random_.Below(++missing) == 0)
            in = draw[j];
    // One of them stays -1 when the ticket lies wholly inside the draw or already holds all of it;
    // then nothing moves.
    if (out >= 0 && in >= 0)
        coverage_.Move(chosen, out, in);
}

int LowerBound(const tCell& cell)
{
    if (cell.m != cell.n) {
        // Counts the draws sharing at least m points with one ticket. For 49 numbers, pick 6, n =
        // 6, m = 3 that is 246820 + 13545 + 258 + 1 = 260624, and 13983816 draws over it round up
        // to 54.
        uint64_t perTicket = 0;
        for (int j = cell.m; j <= std::min(cell.pick, cell.n); ++j)
            perTicket += Binomial(cell.pick, j) * Binomial(cell.numbers - cell.pick, cell.n - j);
        const uint64_t draws = Binomial(cell.numbers, cell.n);
        return static_cast<int>(std::min<uint64_t>((draws + perTicket - 1) / perTicket, INT32_MAX));
    }
    // Built from the innermost factor outwards, rounding up at every step, which gives a higher
    // bound than one division at the end. For 49 numbers, pick 6, m = 3: 47/4 gives 12, 48 * 12/5
    // gives 116, 49 * 116/6 gives 948.
    uint64_t bound = 1;
    for (int j = 0; j < cell.m; ++j) {
        const uint64_t v = cell.numbers - cell.m + 1 + j;
        const uint64_t k = cell.pick - cell.m + 1 + j;
        bound = (v * bound + k - 1) / k;
    }
    return static_cast<int>(std::min<uint64_t>(bound, INT32_MAX));
}

} // namespace wheelsearch
