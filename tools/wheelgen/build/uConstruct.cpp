/*
 * Builds wheels without searching: directly for m = 1, by splitting the numbers into ranges, or
 * from a wheel with one number fewer or more. Known wheels are reached through the lookup the
 * caller passes in, and no state is kept between calls. The constructions share a few helpers for
 * padding and shifting tickets, and their results pass through Normalized, so equal wheels come
 * out as equal lists.
 */
#include "uConstruct.h"

#include <algorithm>
#include <limits>
#include <vector>

// Each ticket is sorted before the list is, so 3-1-2 and 1-2-3 become equal and end up side by
// side, which std::unique needs to drop one of them.
tTicketList Normalized(tTicketList tickets)
{
    for (tTicket& ticket : tickets)
        std::sort(ticket.begin(), ticket.end());
    std::sort(tickets.begin(), tickets.end());
    tickets.erase(std::unique(tickets.begin(), tickets.end()), tickets.end());
    return tickets;
}

namespace {

// A ticket holding `numbers` (ascending, at most pick of them), filled up
// with the lowest numbers not among them.
tTicket PaddedTicket(std::vector<uint8_t> numbers, int pick)
{
    // The fill never goes above pick: at most numbers.size() of the values 1..pick are taken,
    // which leaves enough of them. For example 5-6 with pick 3 becomes 1-5-6.
    for (int fill = 1; static_cast<int>(numbers.size()) < pick; ++fill)
        if (std::find(numbers.begin(), numbers.end(), fill) == numbers.end())
            numbers.push_back(static_cast<uint8_t>(fill));
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

tTicketList Shifted(const tTicketList& tickets, int offset)
{
    tTicketList shifted = tickets;
    for (tTicket& ticket : shifted)
        for (uint8_t& number : ticket)
            number = static_cast<uint8_t>(number + offset);
    return shifted;
}

// One range of a split: `size` numbers with a wheel, one ticket, or none.
struct tGroup
{
    int size = 0;
    int cost = 0; // n_i - 1
    int tickets = 0;
    const tTicketList* wheel = nullptr; // nullptr: one ticket (tickets = 1) or none
};

// Lists the ranges a split may use, with cost n_i - 1 and ticket count. The wheel pointers come
// straight from lookup and must stay valid until PartitionWheel has copied the tickets.
std::vector<tGroup> GroupChoices(const tCell& cell, const tWheelLookup& lookup)
{
    std::vector<tGroup> groups;
    for (int size = 1; size <= cell.numbers; ++size) {
        // A range without tickets may hold all its numbers in the draw, so it costs its full size;
        // from size n on that is over the budget of n - 1.
        if (size < cell.n)
            groups.push_back({size, size, 0, nullptr});
        // Any m numbers of such a range lie together on its one ticket, so n_i = m and the cost is
        // m - 1.
        if (size >= cell.m && size <= cell.pick)
            groups.push_back({size, cell.m - 1, 1, nullptr});
        if (size <= cell.pick)
            continue;
        for (int n = cell.m; n <= cell.n; ++n) {
            // Skips the very cell being built, which would only return its own wheel. The same
            // size with a smaller n is kept, as that guarantee is stronger.
            if (size == cell.numbers && n == cell.n)
                continue;
            if (const tTicketList* wheel = lookup({cell.pick, size, cell.m, n}))
                groups.push_back({size, n - 1, static_cast<int>(wheel->size()), wheel});
        }
    }
    return groups;
}

} // namespace

tTicketList TrivialWheel(const tCell& cell)
{
    // With n - 1 numbers left off, any n drawn numbers include a covered one. For 9 numbers, pick
    // 3 and n = 3, covered is 7 and the tickets are 1-2-3, 4-5-6 and 7-8-9.
    const int covered = cell.numbers - cell.n + 1;
    tTicketList tickets;
    for (int first = 1; first <= covered; first += cell.pick) {
        std::vector<uint8_t> numbers;
        for (int number = first; number < first + cell.pick && number <= covered; ++number)
            numbers.push_back(static_cast<uint8_t>(number));
        // The last ticket is filled from the top number down; this needs at least pick numbers in
        // the cell.
        if (static_cast<int>(numbers.size()) < cell.pick)
            for (int number = cell.numbers; static_cast<int>(numbers.size()) < cell.pick; --number)
                if (std::find(numbers.begin(), numbers.end(), number) == numbers.end())
                    numbers.push_back(static_cast<uint8_t>(number));
        std::sort(numbers.begin(), numbers.end());
        tickets.push_back(numbers);
    }
    return Normalized(tickets);
}

std::optional<tTicketList> PartitionWheel(const tCell& cell, const tWheelLookup& lookup)
{
    const std::vector<tGroup> groups = GroupChoices(cell, lookup);
    const int budget = cell.n - 1;
    constexpr int kNone = std::numeric_limits<int>::max();
    // best[b][u]: fewest tickets over u numbers with Σ cost = b; choice[b][u] the last group.
    std::vector<std::vector<int>> best(budget + 1, std::vector<int>(cell.numbers + 1, kNone));
    std::vector<std::vector<int>> choice(budget + 1, std::vector<int>(cell.numbers + 1, -1));
    best[0][0] = 0;
    // Every group has size 1 or more, so each step reads only columns already finished, and a
    // group may be used repeatedly. For pick 3, 6 numbers, 2 if 3: one ticket over 3 numbers gives
    // best[1][3] = 1, and a second gives best[2][6] = 2.
    for (int used = 1; used <= cell.numbers; ++used) {
        for (int b = 0; b <= budget; ++b) {
            for (std::size_t g = 0; g < groups.size(); ++g) {
                const tGroup& group = groups[g];
                if (group.size > used || group.cost > b || best[b - group.cost][used - group.size] == kNone)
                    continue;
                const int total = best[b - group.cost][used - group.size] + group.tickets;
                if (total < best[b][used]) {
                    best[b][used] = total;
                    choice[b][used] = static_cast<int>(g);
                }
            }
        }
    }
    int bestBudget = -1;
    for (int b = 0; b <= budget; ++b)
        if (best[b][cell.numbers] != kNone &&
            (bestBudget < 0 || best[b][cell.numbers] < best[bestBudget][cell.numbers]))
            bestBudget = b;
    // A total of 0 would be a split with no ticket at all, which is no wheel.
    if (bestBudget < 0 || best[bestBudget][cell.numbers] == 0)
        return std::nullopt;
    tTicketList tickets;
    int first = 1;
    // Walks the choices back from the full width, subtracting each group's cost and size, while
    // first lays the ranges out from number 1 upward. Ranges without tickets only move first on.
    for (int b = bestBudget, used = cell.numbers; used > 0;) {
        const tGroup& group = groups[choice[b][used]];
        if (group.wheel) {
            const tTicketList part = Shifted(*group.wheel, first - 1);
            tickets.insert(tickets.end(), part.begin(), part.end());
        } else if (group.tickets == 1) {
            std::vector<uint8_t> numbers;
            for (int number = first; number < first + group.size; ++number)
                numbers.push_back(static_cast<uint8_t>(number));
            tickets.push_back(PaddedTicket(numbers, cell.pick));
        }
        first += group.size;
        b -= group.cost;
        used -= group.size;
    }
    return Normalized(tickets);
}

// Draws without the new number are met by smaller, which must be a wheel for the same cell with
// one number less. For 6:49 4/5 the other draws need a 5:48 3/4 wheel. Gives nothing when lookup
// lacks it.
std::optional<tTicketList> AddPointWheel(const tCell& cell, const tTicketList& smaller,
                                         const tWheelLookup& lookup)
{
    const tCell rest{cell.pick - 1, cell.numbers - 1, cell.m - 1, cell.n - 1};
    tTicketList extension;
    // One ticket is enough here: either the new number alone meets the guarantee, or the ticket
    // holds all the other numbers.
    if (rest.m == 0 || rest.numbers <= rest.pick)
        extension.push_back(PaddedTicket({}, rest.pick));
    else if (rest.m == 1)
        extension = TrivialWheel(rest);
    else if (const tTicketList* wheel = lookup(rest))
        extension = *wheel;
    else
        return std::nullopt;
    tTicketList tickets = smaller;
    for (tTicket ticket : extension) {
        ticket.push_back(static_cast<uint8_t>(cell.numbers));
        tickets.push_back(ticket);
    }
    return Normalized(tickets);
}

// A draw from 1..numbers never contains the top number, so replacing it loses no match and the
// guarantee holds. The result has at most as many tickets as larger, whose numbers must not exceed
// numbers + 1.
tTicketList RemovePointWheel(const tCell& cell, const tTicketList& larger)
{
    const int top = cell.numbers + 1;
    std::vector<int> uses(top + 1, 0);
    for (const tTicket& ticket : larger)
        for (uint8_t number : ticket)
            ++uses[number];
    tTicketList tickets;
    for (tTicket ticket : larger) {
        auto topNumber = std::find(ticket.begin(), ticket.end(), top);
        if (topNumber != ticket.end()) {
            int replacement = 0;
            for (int number = 1; number <= cell.numbers; ++number)
                if (std::find(ticket.begin(), ticket.end(), number) == ticket.end() &&
                    (replacement == 0 || uses[number] < uses[replacement]))
                    replacement = number;
            *topNumber = static_cast<uint8_t>(replacement);
            // Counting the replacement at once spreads later ones over other numbers; on equal use
            // the lowest number wins.
            ++uses[replacement];
        }
        tickets.push_back(ticket);
    }
    return Normalized(tickets);
}
