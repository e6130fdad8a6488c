/*
 * Checks whether every n-draw shares at least m numbers with some ticket, by full enumeration or
 * by random descent. The enumeration grows a draw in ascending order and asks a state object after
 * each number whether the draw is already met; tTicketHits and tMSetBits are two such states with
 * the same Add, Remove and Work. Both states rely on Remove undoing the latest Add. The random
 * search can find a failing draw, but finding none proves nothing.
 */
#include "uGuarantee.h"
#include "uCombin.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <random>
#include <vector>

using namespace wheelsearch;

namespace {

// Coverage by tickets: a draw is met once some ticket holds m of its numbers.
class tTicketHits
{
public:
    tTicketHits(const tCell& cell, const tTicketList& tickets)
        : m_(cell.m), hits_(tickets.size(), 0), byNumber_(cell.numbers + 1)
    {
        for (std::size_t t = 0; t < tickets.size(); ++t)
            for (uint8_t number : tickets[t])
                byNumber_[number].push_back(static_cast<int>(t));
    }

    // Adds a number above every number of the draw; true when the draw is met.
    bool Add(int number)
    {
        work_ += byNumber_[number].size() + 1;
        // Counts a ticket at the moment it reaches m and not again at m + 1, so reached_ is the
        // number of tickets with m or more hits; Remove reverses this on the step from m to m - 1.
        for (int t : byNumber_[number])
            if (++hits_[t] == m_)
                ++reached_;
        return reached_ > 0;
    }

    void Remove(int number)
    {
        for (int t : byNumber_[number])
            if (hits_[t]-- == m_)
                --reached_;
    }

    uint64_t Work() const { return work_; }

private:
    int m_;
    uint64_t work_ = 0;
    int reached_ = 0;
    std::vector<int> hits_;
    std::vector<std::vector<int>> byNumber_;
};

// Coverage by m-sets: a bit per m-subset of the numbers (colex rank) says
// whether a ticket holds it; a draw is met once one of its m-subsets is.
class tMSetBits
{
public:
    tMSetBits(const tCell& cell, const tTicketList& tickets)
        : m_(cell.m), choose_(cell.numbers + 1), covered_((Binomial(cell.numbers, cell.m) + 63) / 64, 0),
          ranks_(cell.m), sizes_()
    {
        for (int x = 0; x <= cell.numbers; ++x)
            for (int j = 0; j <= cell.m; ++j)
                choose_[x][j] = Binomial(x, j);
        for (const tTicket& ticket : tickets)
            MarkSubsets(ticket, 0, 0, 0);
        // The empty subset, rank 0, is the seed from which Add grows the longer ones. Sizes stop
        // at m - 1, since the m-subsets are tested and not stored.
        ranks_[0].push_back(0);
    }

    bool Add(int number)
    {
        const int point = number - 1;
        const uint64_t top = choose_[point][m_];
        bool met = false;
        // The new number is the largest, so each new m-subset is a stored (m - 1)-subset plus this
        // point, and its rank grows by C(point, m). For m = 3, points {0, 1} have rank 0, and
        // adding number 5 (point 4) gives 0 + C(4, 3) = 4.
        for (uint64_t rank : ranks_[m_ - 1]) {
            const uint64_t full = rank + top;
            met = met || ((covered_[full >> 6] >> (full & 63)) & 1);
        }
        work_ += ranks_[m_ - 1].size() + 1;
        std::vector<std::size_t> sizes(m_);
        // Longest subsets first: ranks_[j - 1] must still lack the new number when ranks_[j] is
        // extended from it, or the number would be combined with itself.
        for (int j = m_ - 1; j >= 1; --j) {
            sizes[j] = ranks_[j].size();
            const uint64_t part = choose_[point][j];
            for (std::size_t i = 0, count = ranks_[j - 1].size(); i < count; ++i)
                ranks_[j].push_back(ranks_[j - 1][i] + part);
            work_ += ranks_[j].size() - sizes[j];
        }
        sizes_.push_back(std::move(sizes));
        return met;
    }

    void Remove(int)
    {
        // Add appends at the end of each list, so cutting back to the sizes noted by the latest
        // Add removes just its subsets.
        for (int j = 1; j < m_; ++j)
            ranks_[j].resize(sizes_.back()[j]);
        sizes_.pop_back();
    }

    uint64_t Work() const { return work_; }

private:
    void MarkSubsets(const tTicket& ticket, std::size_t from, int size, uint64_t rank)
    {
        if (size == m_) {
            covered_[rank >> 6] |= uint64_t{1} << (rank & 63);
            ++work_;
            return;
        }
        // The ticket must be sorted, as the rank sums C(point, place) in ascending order: numbers
        // 1, 3, 4 are points 0, 2, 3 with rank 0 + 1 + 1 = 2. The bound leaves enough numbers to
        // fill the subset.
        for (std::size_t i = from; i + (m_ - size) <= ticket.size(); ++i)
            MarkSubsets(ticket, i + 1, size + 1, rank + choose_[ticket[i] - 1][size + 1]);
    }

    int m_;
    uint64_t work_ = 0;
    std::vector<std::array<uint64_t, kMaxSubset>> choose_; // C(x, j) for j <= m
    std::vector<uint64_t> covered_;
    std::vector<std::vector<uint64_t>> ranks_; // ranks_[j]: colex ranks of the j-subsets of the draw
    std::vector<std::vector<std::size_t>> sizes_;
};

// Depth-first over the draws in ascending order: a partial draw that is
// already met closes its whole subtree.
template <class tState>
class tDepthFirst
{
public:
    tDepthFirst(const tCell& cell, const tTicketList& tickets, uint64_t budget)
        : cell_(cell), budget_(budget), state_(cell, tickets)
    {}

    tCheck Run()
    {
        tCheck check;
        const bool uncovered = Descend(1);
        // Tested first, because Descend also returns false when the budget runs out, which would
        // otherwise read as Meets.
        if (exhausted_)
            check.verdict = tVerdict::Unknown;
        else if (uncovered) {
            check.verdict = tVerdict::Fails;
            check.counterexample = draw_;
        } else
            check.verdict = tVerdict::Meets;
        return check;
    }

private:
    // True when some completion of draw_ is met by no ticket.
    bool Descend(int first)
    {
        const int depth = static_cast<int>(draw_.size());
        if (depth == cell_.n)
            return true;
        // Leaves room for the numbers still to come: with 49 numbers and n = 6, the first one goes
        // up to 44.
        for (int number = first; number <= cell_.numbers - (cell_.n - depth) + 1; ++number) {
            if (state_.Work() > budget_) {
                exhausted_ = true;
                return false;
            }
            draw_.push_back(static_cast<uint8_t>(number));
            const bool found = !state_.Add(number) && Descend(number + 1);
            // Returns without undoing anything, so that draw_ still holds the unmet draw for Run.
            if (found)
                return true;
            state_.Remove(number);
            draw_.pop_back();
            if (exhausted_)
                return false;
        }
        return false;
    }

    tCell cell_;
    uint64_t budget_;
    bool exhausted_ = false;
    tState state_;
    tTicket draw_;
};

// m-set bits up to this many m-subsets (128 MB); tickets above.
constexpr uint64_t kMaxMSets = uint64_t{1} << 30;

// Tickets meeting the draw in at least m numbers.
int MeetingCount(const std::vector<tNumberSet>& masks, const tNumberSet& draw, int m)
{
    int count = 0;
    for (const tNumberSet& mask : masks)
        count += mask.CommonWith(draw) >= m;
    return count;
}

tTicket SortedDraw(const tNumberSet& mask, int numbers)
{
    tTicket draw;
    for (int number = 1; number <= numbers; ++number)
        if (mask.Has(number))
            draw.push_back(static_cast<uint8_t>(number));
    return draw;
}

} // namespace

tCheck CheckExhaustive(const tCell& cell, const tTicketList& tickets, uint64_t budget, tCheckMethod method)
{
    // There is no draw to miss, so the guarantee holds trivially.
    if (cell.n > cell.numbers)
        return {tVerdict::Meets, {}};
    if (method == tCheckMethod::Auto)
        method =
            Binomial(cell.numbers, cell.m) <= kMaxMSets ? tCheckMethod::MSetBits : tCheckMethod::TicketHits;
    if (method == tCheckMethod::MSetBits)
        return tDepthFirst<tMSetBits>(cell, tickets, budget).Run();
    return tDepthFirst<tTicketHits>(cell, tickets, budget).Run();
}

std::optional<tTicket> FindCounterexample(const tCell& cell, const tTicketList& tickets, int samples,
                                          uint64_t seed)
{
    if (cell.n > cell.numbers)
        return std::nullopt;
    std::vector<tNumberSet> masks;
    masks.reserve(tickets.size());
    for (const tTicket& ticket : tickets)
        masks.push_back(tNumberSet::Of(ticket));
    std::mt19937_64 random(seed);
    std::vector<int> numbers(cell.numbers);
    std::iota(numbers.begin(), numbers.end(), 1);
    // With n equal to `numbers` nothing lies outside the draw to swap in, and the modulo below
    // would divide by zero.
    const int swapsPerSample = cell.n < cell.numbers ? 4 * cell.n : 0;
    for (int sample = 0; sample < samples; ++sample) {
        std::shuffle(numbers.begin(), numbers.end(), random);
        tNumberSet draw;
        for (int i = 0; i < cell.n; ++i)
            draw.Add(numbers[i]);
        int meeting = MeetingCount(masks, draw, cell.m);
        for (int swap = 0; swap < swapsPerSample && meeting > 0; ++swap) {
            // The first n entries of `numbers` are the draw and the rest lie outside it; the
            // iter_swap after an accepted swap keeps this true.
            const int out = numbers[random() % cell.n];
            const int in = numbers[cell.n + random() % (cell.numbers - cell.n)];
            tNumberSet next = draw;
            next.Remove(out);
            next.Add(in);
            const int nextMeeting = MeetingCount(masks, next, cell.m);
            // Equal counts are accepted too, so the walk can drift across a plateau instead of
            // stopping there.
            if (nextMeeting <= meeting) {
                draw = next;
                meeting = nextMeeting;
                std::iter_swap(std::find(numbers.begin(), numbers.end(), out),
                               std::find(numbers.begin(), numbers.end(), in));
            }
        }
        if (meeting == 0)
            return SortedDraw(draw, cell.numbers);
    }
    return std::nullopt;
}

bool MeetsGuarantee(const tCell& cell, const tTicketList& tickets)
{
    // The problem checks come first so that the enumeration sees valid input. Work can't exceed
    // UINT64_MAX, so the verdict is never Unknown here.
    return !CellProblem(cell) && !TicketsProblem(cell, tickets) &&
           CheckExhaustive(cell, tickets, UINT64_MAX).verdict == tVerdict::Meets;
}
