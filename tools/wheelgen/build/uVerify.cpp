/*
 * Tests whether each draw of n numbers shares at least m numbers with some ticket. CheckExhaustive
 * walks the draws depth first and gives a definite verdict unless its work budget runs out.
 * FindCounterexample starts from random draws and improves them by swaps; finding nothing there
 * proves nothing. Both treat a cell with n above its numbers as having no draw that could fail.
 */
#include "uVerify.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <random>
#include <vector>

namespace {

// A draw or ticket as a set of numbers 1..99 (bit x = number x).
struct tDrawMask
{
    std::array<uint64_t, 2> words{};

    // The high bits choose the word and the low six the bit: number 70 is bit 6 of words[1].
    void Set(int number) { words[number >> 6] |= uint64_t{1} << (number & 63); }
    void Clear(int number) { words[number >> 6] &= ~(uint64_t{1} << (number & 63)); }
    bool Has(int number) const { return (words[number >> 6] >> (number & 63)) & 1; }
    int Common(const tDrawMask& other) const
    {
        return __builtin_popcountll(words[0] & other.words[0]) +
               __builtin_popcountll(words[1] & other.words[1]);
    }
};

tDrawMask DrawMaskOf(const tTicket& ticket)
{
    tDrawMask mask;
    for (uint8_t number : ticket)
        mask.Set(number);
    return mask;
}

// Builds draws in ascending order, one number at a time. hits_ counts for each ticket its numbers
// in draw_, and reached_ counts the tickets with at least m of them; Add and Remove must be paired
// to keep both true. An object serves one Run, since the state is not reset.
class tDepthFirst
{
public:
    // byNumber_ is indexed by the number itself, from 1, so ticket numbers must not exceed
    // cell.numbers.
    tDepthFirst(const tCell& cell, const tTicketList& tickets, uint64_t budget)
        : cell_(cell), budget_(budget), hits_(tickets.size(), 0), byNumber_(cell.numbers + 1)
    {
        for (std::size_t t = 0; t < tickets.size(); ++t)
            for (uint8_t number : tickets[t])
                byNumber_[number].push_back(static_cast<int>(t));
    }

    tCheck Run()
    {
        tCheck check;
        if (cell_.n > cell_.numbers) {
            check.verdict = tVerdict::Meets;
            return check;
        }
        const bool uncovered = Descend(1);
        // Descend also returns false when the budget ends, so this must be tested before
        // concluding that the wheel meets the guarantee.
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
        // The limit leaves room for the numbers still to come: with 10 numbers, n = 4 and one
        // chosen, the next is at most 8, leaving 9 and 10.
        for (int number = first; number <= cell_.numbers - (cell_.n - depth) + 1; ++number) {
            if (work_ > budget_) {
                exhausted_ = true;
                return false;
            }
            Add(number);
            // Once a ticket has m hits, adding numbers cannot undo it, so the whole branch is
            // skipped. On success the number is not removed, which leaves draw_ holding the
            // counterexample for Run.
            const bool found = reached_ == 0 && Descend(number + 1);
            if (found)
                return true;
            Remove(number);
            if (exhausted_)
                return false;
        }
        return false;
    }

    void Add(int number)
    {
        draw_.push_back(static_cast<uint8_t>(number));
        // The extra 1 makes a number found on no ticket use up budget too.
        work_ += byNumber_[number].size() + 1;
        for (int t : byNumber_[number])
            if (++hits_[t] == cell_.m)
                ++reached_;
    }

    void Remove(int number)
    {
        draw_.pop_back();
        for (int t : byNumber_[number])
            if (hits_[t]-- == cell_.m)
                --reached_;
    }

    tCell cell_;
    uint64_t budget_;
    uint64_t work_ = 0;
    bool exhausted_ = false;
    int reached_ = 0;
    std::vector<int> hits_;
    std::vector<std::vector<int>> byNumber_;
    tTicket draw_;
};

// Tickets meeting the draw in at least m numbers.
int MeetingCount(const std::vector<tDrawMask>& masks, const tDrawMask& draw, int m)
{
    int count = 0;
    for (const tDrawMask& mask : masks)
        count += mask.Common(draw) >= m;
    return count;
}

tTicket SortedDraw(const tDrawMask& mask, int numbers)
{
    tTicket draw;
    for (int number = 1; number <= numbers; ++number)
        if (mask.Has(number))
            draw.push_back(static_cast<uint8_t>(number));
    return draw;
}

} // namespace

tCheck CheckExhaustive(const tCell& cell, const tTicketList& tickets, uint64_t budget)
{
    return tDepthFirst(cell, tickets, budget).Run();
}

std::optional<tTicket> FindCounterexample(const tCell& cell, const tTicketList& tickets, int samples,
                                          uint64_t seed)
{
    if (cell.n > cell.numbers)
        return std::nullopt;
    std::vector<tDrawMask> masks;
    masks.reserve(tickets.size());
    for (const tTicket& ticket : tickets)
        masks.push_back(DrawMaskOf(ticket));
    std::mt19937_64 random(seed);
    std::vector<int> numbers(cell.numbers);
    std::iota(numbers.begin(), numbers.end(), 1);
    // When the draw takes all the numbers there is none to swap in, and the modulo below would
    // divide by zero.
    const int swapsPerSample = cell.n < cell.numbers ? 4 * cell.n : 0;
    for (int sample = 0; sample < samples; ++sample) {
        std::shuffle(numbers.begin(), numbers.end(), random);
        tDrawMask draw;
        for (int i = 0; i < cell.n; ++i)
            draw.Set(numbers[i]);
        int meeting = MeetingCount(masks, draw, cell.m);
        for (int swap = 0; swap < swapsPerSample && meeting > 0; ++swap) {
            const int out = numbers[random() % cell.n];
            const int in = numbers[cell.n + random() % (cell.numbers - cell.n)];
            tDrawMask next = draw;
            next.Clear(out);
            next.Set(in);
            const int nextMeeting = MeetingCount(masks, next, cell.m);
            // Equal counts are accepted as well, which lets the search drift across draws met by
            // equally many tickets instead of stopping there.
            if (nextMeeting <= meeting) {
                draw = next;
                meeting = nextMeeting;
                // Keeps the first n entries of numbers equal to the draw, as the choice of out and
                // in requires.
                std::iter_swap(std::find(numbers.begin(), numbers.end(), out),
                               std::find(numbers.begin(), numbers.end(), in));
            }
        }
        if (meeting == 0)
            return SortedDraw(draw, cell.numbers);
    }
    return std::nullopt;
}
