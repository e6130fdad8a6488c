/*
 * Tracks which draws a changing list of tickets leaves uncovered, and what each m-set is worth to
 * a search. Adding, removing or moving a ticket changes the holder count of its m-sets; only an
 * m-set going between no holder and one touches the draws. With Lotto() a draw counts its held
 * m-subsets and is covered while that count is above zero; otherwise the m-set is itself the draw
 * and shares its rank. The scoring methods read these counts without changing them, so they are
 * valid between changes. Points count from 0 here and become numbers from 1 in Tickets.
 */
#include "uCoverage.h"

#include <algorithm>
#include <limits>

namespace wheelsearch {

namespace {

// Marks a covered draw in position_, so the number of draws must stay below this value.
constexpr uint32_t kNowhere = std::numeric_limits<uint32_t>::max();
constexpr uint64_t kNoSet = std::numeric_limits<uint64_t>::max();
// Draws and m-sets set up per unit of work.
constexpr uint64_t kSetupPerUnit = 4;

template <class F>
void ForEachBit(uint32_t bits, F&& f)
{
    while (bits) {
        f(std::countr_zero(bits));
        bits &= bits - 1;
    }
}

// Writes the sorted points with x put in its place; gives that place.
int MergePoint(const uint8_t* points, int count, int x, uint8_t* merged)
{
    int at = 0;
    while (at < count && points[at] < x)
        ++at;
    std::copy_n(points, at, merged);
    merged[at] = static_cast<uint8_t>(x);
    // merged must be a separate buffer with room for count + 1 points, and x must not be among the
    // points already.
    std::copy(points + at, points + count, merged + at + 1);
    return at;
}

} // namespace

// With no tickets every draw is uncovered, so uncovered_ starts as the full list of ranks and an
// m-set's value as the number of draws around it. Ranks are stored in 32 bits, and a draw's count
// of held m-sets in 8, so with Lotto() C(n, m) must not exceed 255.
tCoverage::tCoverage(const tCell& cell)
    : pick_(cell.pick), numbers_(cell.numbers), m_(cell.m), n_(cell.n),
      drawsPerSet_(Binomial(cell.numbers - cell.m, cell.n - cell.m)), setsPerDraw_(Binomial(cell.n, cell.m))
{
    const uint64_t sets = Binomial(numbers_, m_);
    const uint64_t draws = Binomial(numbers_, n_);
    setCount_.assign(sets, 0);
    uncovered_.resize(draws);
    position_.resize(draws);
    for (uint64_t d = 0; d < draws; ++d) {
        uncovered_[d] = static_cast<uint32_t>(d);
        position_[d] = static_cast<uint32_t>(d);
    }
    work_ = (draws + sets) / kSetupPerUnit;
    if (Lotto()) {
        coveredSets_.assign(draws, 0);
        setValue_.assign(sets, static_cast<uint32_t>(drawsPerSet_));
    } else {
        holderSum_.assign(sets, 0);
    }
}

uint64_t tCoverage::BytesNeeded(const tCell& cell)
{
    const uint64_t sets = Binomial(cell.numbers, cell.m);
    const uint64_t draws = Binomial(cell.numbers, cell.n);
    if (cell.n == cell.m)
        return sets * 16;
    // Per draw two 32-bit entries and one 8-bit count, per m-set 8 bytes. For 49 numbers, m = 3, n
    // = 6: 13983816 * 9 + 18424 * 8, about 126 million bytes. Storage that grows with the tickets
    // is not included.
    return draws * 9 + sets * 8;
}

void tCoverage::AddTicket(const uint8_t* sorted)
{
    points_.insert(points_.end(), sorted, sorted + pick_);
    masks_.push_back(tNumberSet::Of(sorted, pick_));
    if (!Lotto())
        soleCount_.resize(soleCount_.size() + numbers_, 0);
    // Comes last, since it reads the ticket back from points_ and, without Lotto(), writes to its
    // new row of soleCount_.
    ChangeSets(TicketCount() - 1, -1, +1);
}

void tCoverage::AddTickets(const uint8_t* sorted, int count)
{
    if (!Lotto()) {
        for (int i = 0; i < count; ++i)
            AddTicket(sorted + static_cast<std::size_t>(i) * pick_);
        return;
    }
    // Bulk path: only the holder counts and the draws' counts are kept up here. setValue_,
    // uncovered_ and position_ are out of date until RebuildDraws derives them once for all the
    // tickets, which saves updating them for each one.
    for (int i = 0; i < count; ++i) {
        const uint8_t* ticket = sorted + static_cast<std::size_t>(i) * pick_;
        points_.insert(points_.end(), ticket, ticket + pick_);
        masks_.push_back(tNumberSet::Of(ticket, pick_));
        ForEachSubset(ticket, pick_, m_, -1, [&](uint64_t rank, uint32_t bits) {
            // A further holder of the same m-set covers nothing new, so only the first one raises
            // the draws' counts.
            if (setCount_[rank]++ != 0)
                return;
            uint8_t mset[kMaxSubset];
            int j = 0;
            ForEachBit(bits, [&](int b) { mset[j++] = ticket[b]; });
            ForEachSuperset(mset, m_, numbers_, n_,
                            [&](uint64_t draw, const uint8_t*) { ++coveredSets_[draw]; });
            ChargeAccesses(drawsPerSet_);
        });
        ChargeAccesses(Binomial(pick_, m_));
    }
    RebuildDraws();
}

// Derives the values from coveredSets_ and setCount_, which must be final. A draw with no held
// m-set adds 1 to each of its m-sets, a draw with one adds 1 to that m-set alone, and a draw with
// more adds nothing.
void tCoverage::RebuildDraws()
{
    std::fill(setValue_.begin(), setValue_.end(), 0);
    std::fill(position_.begin(), position_.end(), kNowhere);
    uncovered_.clear();
    uint8_t points[kMaxSubset + 1];
    for (int j = 0; j < n_; ++j)
        points[j] = static_cast<uint8_t>(j);
    // A sentinel past the last point: it stops the run of neighbours at the highest draw, where i
    // reaches n_ and the loop ends.
    points[n_] = static_cast<uint8_t>(numbers_);
    uint64_t changed = 0;
    // Draws in rank order: each is the successor of the one before.
    for (uint64_t draw = 0; draw < position_.size(); ++draw) {
        if (coveredSets_[draw] <= 1) {
            ++changed;
            if (coveredSets_[draw] == 0) {
                AddUncovered(draw);
                ChangeOpenSets(points, kNoSet, +1);
            } else {
                ChangeSoleSet(points, kNoSet, +1);
            }
        }
        // Raises the lowest point that has room and resets those below it: {0, 1, 4} becomes {0,
        // 2, 4}, rank 4 to rank 5. This keeps points in step with draw without unranking.
        int i = 0;
        while (i < n_ && points[i] + 1 == points[i + 1])
            ++i;
        if (i == n_)
            break;
        ++points[i];
        for (int j = 0; j < i; ++j)
            points[j] = static_cast<uint8_t>(j);
    }
    ChargeAccesses(position_.size() / kSetupPerUnit + changed * setsPerDraw_);
}

// The last ticket moves into the gap, so its index becomes i and indexes held by callers may no
// longer fit. The m-sets are released first, while ticket i is still stored and all indexes are
// the old ones.
void tCoverage::RemoveTicket(int i)
{
    ChangeSets(i, -1, -1);
    const int last = TicketCount() - 1;
    if (!Lotto() && i != last) {
        // The last ticket's m-sets now hang on index i.
        ForEachSubset(Ticket(last), pick_, m_, -1,
                      [&](uint64_t rank, uint32_t) { holderSum_[rank] += static_cast<uint32_t>(i - last); });
        std::copy_n(&SoleCount(last, 0), numbers_, &SoleCount(i, 0));
        ChargeAccesses(Binomial(pick_, m_));
    }
    if (!Lotto())
        soleCount_.resize(soleCount_.size() - numbers_);
    std::copy_n(Ticket(last), pick_, &points_[static_cast<std::size_t>(i) * pick_]);
    masks_[i] = masks_[last];
    points_.resize(points_.size() - pick_);
    masks_.pop_back();
}

// The ticket must hold out and must not hold in. Only m-sets through the swapped point change, so
// those with out are released before the overwrite and those with in are counted after it. Move(i,
// in, out) undoes it, though uncovered_ may end up in another order.
void tCoverage::Move(int i, int out, int in)
{
    uint8_t* t = &points_[static_cast<std::size_t>(i) * pick_];
    int at = static_cast<int>(std::find(t, t + pick_, out) - t);
    ChangeSets(i, at, -1);
    t[at] = static_cast<uint8_t>(in);
    // Ranks need ascending points, so the new one slides to its place: {2, 5, 9} with 5 replaced
    // by 11 becomes {2, 9, 11}. The final position is the forced index of the second ChangeSets.
    while (at > 0 && t[at - 1] > t[at]) {
        std::swap(t[at - 1], t[at]);
        --at;
    }
    while (at + 1 < pick_ && t[at + 1] < t[at]) {
        std::swap(t[at + 1], t[at]);
        ++at;
    }
    masks_[i].Remove(out);
    masks_[i].Add(in);
    ChangeSets(i, at, +1);
}

void tCoverage::ChangeSets(int i, int forced, int delta)
{
    const uint8_t* ticket = Ticket(i);
    ForEachSubset(ticket, pick_, m_, forced, [&](uint64_t rank, uint32_t bits) {
        const uint32_t before = setCount_[rank];
        setCount_[rank] += delta;
        // Runs before the early return because a change between one and two holders also alters
        // who is the sole holder.
        if (!Lotto())
            ChangeSoleCounts(ticket, bits, rank, before, setCount_[rank], i);
        // Coverage changes only when the first holder arrives or the last one leaves.
        if (setCount_[rank] != (delta > 0 ? 1u : 0u))
            return;
        // Bits come out lowest first and the ticket ascends, so mset is sorted as ForEachSuperset
        // requires.
        uint8_t mset[kMaxSubset];
        int j = 0;
        ForEachBit(bits, [&](int b) { mset[j++] = ticket[b]; });
        if (delta > 0)
            SetCovered(mset, rank);
        else
            SetUncovered(mset, rank);
    });
    // With a forced point only C(pick - 1, m - 1) m-sets are touched: for pick 6 and m 3, 10
    // instead of 20.
    ChargeAccesses(Binomial(pick_ - (forced >= 0), m_ - (forced >= 0)));
}

void tCoverage::ChangeSoleCounts(const uint8_t* points, uint32_t bits, uint64_t rank, uint32_t before,
                                 uint32_t after, int i)
{
    const uint32_t index = static_cast<uint32_t>(i);
    if (after > before)
        holderSum_[rank] += index;
    else
        holderSum_[rank] -= index;
    // The sole holder before or after the change, and by how much it changes.
    int holder = -1;
    int change = 0;
    // Between none and one, the sole holder is ticket i itself.
    if (std::max(before, after) == 1) {
        holder = i;
        change = after > before ? 1 : -1;
    } else if (std::min(before, after) == 1) {
        // Between one and two it is the other ticket, found from the sum of indexes: if 3 and 7
        // hold the m-set and 7 leaves, 10 - 7 = 3 becomes sole holder; when 7 joins 3, the same
        // subtraction names 3 as the one losing that status.
        holder = static_cast<int>(after == 1 ? holderSum_[rank] : holderSum_[rank] - index);
        change = after == 1 ? 1 : -1;
    }
    if (holder < 0)
        return;
    ForEachBit(bits, [&](int b) { SoleCount(holder, points[b]) += static_cast<uint32_t>(change); });
}

void tCoverage::SetCovered(const uint8_t* mset, uint64_t rank)
{
    if (Lotto())
        ChangeDraws(mset, rank, +1);
    else
        RemoveUncovered(rank);
}

void tCoverage::SetUncovered(const uint8_t* mset, uint64_t rank)
{
    if (Lotto())
        ChangeDraws(mset, rank, -1);
    else
        AddUncovered(rank);
}

// A draw moving between none, one and several held m-subsets changes the
// values of its m-subsets; the m-set itself gets its new value from the
// count of draws that move between none and one.
void tCoverage::ChangeDraws(const uint8_t* mset, uint64_t rank, int delta)
{
    uint32_t value = 0;
    uint64_t changed = 0;
    ForEachSuperset(mset, m_, numbers_, n_, [&](uint64_t draw, const uint8_t* points) {
        const int before = coveredSets_[draw];
        const int after = before + delta;
        coveredSets_[draw] = static_cast<uint8_t>(after);
        // One side is zero: the draw becomes covered or uncovered. Its other m-sets are all
        // unheld, so each loses or gains one open draw.
        if (std::min(before, after) == 0) {
            ++value;
            ++changed;
            ChangeOpenSets(points, rank, -delta);
            if (after == 0)
                AddUncovered(draw);
            else
                RemoveUncovered(draw);
        } else if (std::min(before, after) == 1) {
            ++changed;
            ChangeSoleSet(points, rank, -delta);
        }
    });
    // The value changes meaning with the holder count: open draws around an unheld m-set, draws
    // resting on it alone for a held one. The helpers skip this rank, so the new value is simply
    // stored.
    setValue_[rank] = value;
    ChargeAccesses(drawsPerSet_ + changed * setsPerDraw_);
}

void tCoverage::ChangeOpenSets(const uint8_t* points, uint64_t skip, int delta)
{
    FindSubsetRank(points, n_, m_, [&](uint64_t s) {
        if (s != skip)
            setValue_[s] += delta;
        return false;
    });
}

// Relies on the draw having exactly one held m-set besides skip, and so stops at the first one
// found.
void tCoverage::ChangeSoleSet(const uint8_t* points, uint64_t skip, int delta)
{
    FindSubsetRank(points, n_, m_, [&](uint64_t s) {
        if (s == skip || setCount_[s] == 0)
            return false;
        setValue_[s] += delta;
        return true;
    });
}

void tCoverage::AddUncovered(uint64_t draw)
{
    // position_ is the inverse of uncovered_, which lets RemoveUncovered find a draw without
    // searching.
    position_[draw] = static_cast<uint32_t>(uncovered_.size());
    uncovered_.push_back(static_cast<uint32_t>(draw));
}

void tCoverage::RemoveUncovered(uint64_t draw)
{
    const uint32_t at = position_[draw];
    const uint32_t last = uncovered_.back();
    // Fills the gap with the last entry. The draw must be uncovered, and its own position is
    // cleared last: if it is the last entry itself, the line for last would otherwise leave it
    // marked as present.
    uncovered_[at] = last;
    position_[last] = at;
    uncovered_.pop_back();
    position_[draw] = kNowhere;
}

// What holding the m-set would newly cover: nothing if some ticket holds it already, otherwise its
// uncovered draws.
int64_t tCoverage::GainValue(uint64_t mset) const
{
    if (setCount_[mset] != 0)
        return 0;
    return Lotto() ? setValue_[mset] : 1;
}

// What is uncovered when the m-set loses its holder; with two or more holders, dropping one costs
// nothing.
int64_t tCoverage::LossValue(uint64_t mset) const
{
    if (setCount_[mset] != 1)
        return 0;
    return Lotto() ? setValue_[mset] : 1;
}

// delta[q] is the gain less the loss of replacing the q-th point by p, which must not be in the
// ticket. Without Lotto() it is the exact change in covered draws. With Lotto() values are summed
// per m-set, so an uncovered draw around two gained m-sets counts twice.
void tCoverage::ScoreSwaps(int i, int p, int64_t* delta)
{
    int64_t loss[kMaxSubset];
    PointLosses(i, loss);
    SwapGains(i, p, delta);
    for (int q = 0; q < pick_; ++q)
        delta[q] -= loss[q];
}

void tCoverage::PointLosses(int i, int64_t* loss)
{
    const uint8_t* t = Ticket(i);
    if (!Lotto()) {
        // soleCount_ already holds, per ticket and point, the m-sets only this ticket has, so no
        // subsets are walked.
        for (int q = 0; q < pick_; ++q)
            loss[q] = SoleCount(i, t[q]);
        ChargeAccesses(1);
        return;
    }
    std::fill_n(loss, pick_, 0);
    ForEachSubset(t, pick_, m_, -1, [&](uint64_t s, uint32_t bits) {
        const int64_t v = LossValue(s);
        // Replacing any one of its points breaks the m-set, so the full value is charged to each
        // of them.
        if (v != 0)
            ForEachBit(bits, [&](int b) { loss[b] += v; });
    });
    ChargeAccesses(Binomial(pick_, m_));
}

// The m-sets gained are p with an (m - 1)-subset of the ticket; those
// through the q-th point go with it.
void tCoverage::SwapGains(int i, int p, int64_t* gain)
{
    const uint8_t* t = Ticket(i);
    const tBinomialRow* c = BinomialTable();
    int below = 0;
    while (below < pick_ && t[below] < p)
        ++below;
    const int size = m_ - 1;
    // For m = 1 this is the single empty subset, and the only m-set gained is p itself.
    const tSubsetList& list = SubsetsOf(pick_, size);
    int64_t all = 0;
    int64_t without[kMaxSubset] = {};
    const uint8_t* at = list.indexes.data();
    for (uint32_t bits : list.bits) {
        // Points below p keep their place in the merged set, those above move up one.
        uint64_t rank = 0;
        int under = 0;
        for (int j = 0; j < size; ++j) {
            const int index = at[j];
            if (index < below) {
                rank += c[t[index]][j + 1];
                ++under;
            } else {
                rank += c[t[index]][j + 2];
            }
        }
        // p follows the chosen points below it. For ticket {2, 5, 9}, p = 6 and subset {5, 9}, the
        // rank is C(5,1) + C(6,2) + C(9,3), that of {5, 6, 9}.
        rank += c[p][under + 1];
        at += size;
        const int64_t v = GainValue(rank);
        if (v == 0)
            continue;
        all += v;
        ForEachBit(bits, [&](int b) { without[b] += v; });
    }
    // A gained m-set that uses the q-th point cannot form once that point is gone, so its value is
    // taken off the total.
    for (int q = 0; q < pick_; ++q)
        gain[q] = all - without[q];
    ChargeAccesses(Binomial(pick_, size));
}

// Values a sorted point list of any size up to kMaxSubset as if it were added; fewer than m points
// give 0.
int64_t tCoverage::AddGain(const uint8_t* ticket, int size)
{
    int64_t gain = 0;
    ForEachSubset(ticket, size, m_, -1, [&](uint64_t s, uint32_t) { gain += GainValue(s); });
    ChargeAccesses(Binomial(size, m_));
    return gain;
}

// Counts only m-sets through x, so adding points one by one gives steps that sum to AddGain of the
// whole. x must not be in partial.
int64_t tCoverage::PointGain(const uint8_t* partial, int size, int x)
{
    uint8_t merged[kMaxSubset + 1];
    const int at = MergePoint(partial, size, x, merged);
    int64_t gain = 0;
    ForEachSubset(merged, size + 1, m_, at, [&](uint64_t s, uint32_t) { gain += GainValue(s); });
    ChargeAccesses(Binomial(size, m_ - 1));
    return gain;
}

uint64_t tCoverage::UniqueDraws(int i)
{
    uint64_t unique = 0;
    if (!Lotto()) {
        // Each m-set counted once per point.
        for (int q = 0; q < pick_; ++q)
            unique += SoleCount(i, Ticket(i)[q]);
        ChargeAccesses(1);
        // An m-set held by this ticket alone appears in the count of each of its m points: 4 such
        // triples add up to 12, and 12 / 3 = 4.
        return unique / static_cast<uint64_t>(m_);
    }
    // Adds up draws that rest on a single held m-set; a draw with two held m-sets is not counted,
    // even if both are from this ticket.
    ForEachSubset(Ticket(i), pick_, m_, -1, [&](uint64_t s, uint32_t) { unique += LossValue(s); });
    ChargeAccesses(Binomial(pick_, m_));
    return unique;
}

tTicketList tCoverage::Tickets() const
{
    tTicketList tickets;
    tickets.reserve(masks_.size());
    for (int i = 0; i < TicketCount(); ++i) {
        tTicket ticket(Ticket(i), Ticket(i) + pick_);
        // Shifts points 0..numbers-1 to ticket numbers 1..numbers; the order stays ascending.
        for (uint8_t& x : ticket)
            ++x;
        tickets.push_back(std::move(ticket));
    }
    return tickets;
}

} // namespace wheelsearch
