/*
 * Turns a ticket list into one row of bits per number, so that tickets sharing numbers can be
 * counted a word at a time. The constructor rejects bad sizes and tickets before it fills the
 * rows, degrees and masks. The free functions order count vectors, convert them and step through
 * sets, and the deadline lets long searches stop early.
 */
#include "uTicketBits.h"

#include <bit>
#include <string>

// The highest differing level decides; levels above `top` are ignored.
int CompareLevels(const tLevelCounts& x, const tLevelCounts& y, int top)
{
    for (int level = top; level >= 1; --level) {
        if (x[level] != y[level])
            return x[level] < y[level] ? -1 : 1;
    }
    return 0;
}

tLevelCounts ExactFromCumulative(const tLevelCounts& cumulative, int top)
{
    tLevelCounts exact{};
    // Cumulative counts 5, 2, 1 at levels 1 to 3 become exact counts 3, 1, 1.
    for (int level = 1; level <= top; ++level)
        exact[level] = cumulative[level] - (level < top ? cumulative[level + 1] : 0);
    return exact;
}

bool NextSet(std::vector<int>& set, int numbers)
{
    const int size = static_cast<int>(set.size());
    int i = size - 1;
    // Skips positions already at their maximum: with 5 numbers, {1, 4, 5} steps to {2, 3, 4}.
    while (i >= 0 && set[i] == numbers - size + 1 + i)
        --i;
    if (i < 0)
        return false;
    ++set[i];
    for (int j = i + 1; j < size; ++j)
        set[j] = set[j - 1] + 1;
    return true;
}

tTicketBits::tTicketBits(int pick, int numbers, const tTicketList& tickets)
    : pick_(pick), numbers_(numbers), words_(static_cast<int>((tickets.size() + 63) / 64)), tickets_(tickets)
{
    if (pick < 1 || pick > kMaxTablePick)
        throw ETableError("pick must be 1.." + std::to_string(kMaxTablePick));
    if (numbers < pick || numbers > kMaxTableNumbers)
        throw ETableError("numbers must be " + std::to_string(pick) + ".." +
                          std::to_string(kMaxTableNumbers));
    if (const std::optional<std::string> problem = TicketsProblem({pick, numbers, 0, 0}, tickets))
        throw ETableError(*problem);
    const int rest = static_cast<int>(tickets.size() % 64);
    // A full last word needs its own case, since shifting by 64 is undefined; 70 tickets leave 6
    // low bits set.
    lastWordMask_ = rest == 0 ? ~uint64_t{0} : (uint64_t{1} << rest) - 1;
    holding_.assign(static_cast<std::size_t>(numbers + 1) * words_, 0);
    degrees_.assign(numbers + 1, 0);
    masks_.reserve(tickets.size());
    for (std::size_t t = 0; t < tickets.size(); ++t) {
        masks_.push_back(tNumberSet::Of(tickets[t]));
        for (uint8_t number : tickets[t]) {
            holding_[static_cast<std::size_t>(number) * words_ + t / 64] |= uint64_t{1} << (t % 64);
            ++degrees_[number];
        }
    }
}

tDeadline::tDeadline(double seconds)
    : end_(std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                  std::chrono::duration<double>(seconds)))
{}

bool tDeadline::Passed()
{
    // Reads the clock on every 256th call, so expiry may be noticed late, but then it stays set.
    if (!passed_ && calls_++ % 256 == 0)
        passed_ = std::chrono::steady_clock::now() >= end_;
    return passed_;
}
