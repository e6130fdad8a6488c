/*
 * Builds the guarantee table in two independent ways, by the MaxRows and MinRows searches under a
 * deadline or by walking through all sets, and prints it. Both ways write through tTableBuilder,
 * whose row offsets TableText() repeats to read the rows back, so a change of layout must be made
 * in both places.
 */
#include "uExactTable.h"

#include "uMaxRows.h"
#include "uMinRows.h"

#include <algorithm>
#include <numeric>
#include <sstream>
#include <string>

namespace {

// Row a has a entries, so the rows before it take 0 + 1 + ... + (a - 1) of them: row 4 starts at
// 6.
int Triangle(int x)
{
    return x * (x - 1) / 2;
}

class tTableBuilder
{
public:
    // For pick 6 this is 47 entries: 21 for the minimum rows, 21 for the maximum rows from index
    // 21, and 5 for the extra row from index 42.
    explicit tTableBuilder(int pick) : pick_(pick), table_((pick + 2) * pick - 1, 0) {}

    void SetMin(int a, const tLevelCounts& exact) { Write(Triangle(a), exact, a); }
    void SetMax(int a, const tLevelCounts& exact) { Write(Triangle(pick_ + 1) + Triangle(a), exact, a); }
    void SetExtra(const tLevelCounts& exact) { Write(pick_ * (pick_ + 1), exact, pick_ - 1); }
    const std::vector<uint16_t>& Table() const { return table_; }

private:
    void Write(int first, const tLevelCounts& exact, int top)
    {
        // Level 0, the tickets that miss the set, is not stored. With pick 1 the extra row has top
        // 0 and writes nothing.
        for (int b = 1; b <= top; ++b)
            table_[first + b - 1] = static_cast<uint16_t>(std::min(exact[b], 65535));
    }

    int pick_;
    std::vector<uint16_t> table_;
};

// Slot b counts the tickets sharing exactly b numbers with the set: for 1 2 3, ticket 1 2 5 goes
// to slot 2 and 4 5 6 to slot 0.
tLevelCounts CountsOf(const std::vector<int>& set, const std::vector<tNumberSet>& tickets)
{
    tNumberSet mask;
    for (int number : set)
        mask.Add(number);
    tLevelCounts counts{};
    for (const tNumberSet& ticket : tickets)
        ++counts[mask.CommonWith(ticket)];
    return counts;
}

} // namespace

std::optional<std::vector<uint16_t>> ExactTable(int pick, int numbers, const tTicketList& tickets,
                                                const tTableLimits& limits)
{
    const tTicketBits bits(pick, numbers, tickets);
    // One deadline serves both searches. If either gives up, the caller gets nothing instead of a
    // table with rows left at zero.
    tDeadline deadline(limits.seconds);
    const std::optional<tMaxRows> maxRows = MaxRows(bits, deadline, limits.threads);
    if (!maxRows)
        return std::nullopt;
    tTableBuilder table(pick);
    for (int a = 1; a <= pick; ++a)
        table.SetMax(a, maxRows->rows[a]);
    table.SetExtra(maxRows->extra);
    const std::optional<tMinRows> minRows = MinRows(bits, deadline, limits.threads);
    if (!minRows)
        return std::nullopt;
    for (int a = 1; a <= pick; ++a)
        table.SetMin(a, (*minRows)[a]);
    return table.Table();
}

std::vector<uint16_t> EnumeratedTable(int pick, int numbers, const tTicketList& tickets)
{
    const tTicketBits bits(pick, numbers, tickets);
    std::vector<tNumberSet> masks;
    for (const tTicket& ticket : tickets)
        masks.push_back(tNumberSet::Of(ticket));
    tTableBuilder table(pick);
    // All zeros is the smallest possible vector, so it also remains as the row when no set outside
    // the tickets meets any of them.
    tLevelCounts extra{};
    for (int a = 1; a <= pick; ++a) {
        std::vector<int> set(a);
        std::iota(set.begin(), set.end(), 1);
        // Both extremes start from the first set, 1..a, so they hold real counts before any
        // comparison.
        tLevelCounts least = CountsOf(set, masks);
        tLevelCounts most = least;
        do {
            const tLevelCounts counts = CountsOf(set, masks);
            if (CompareLevels(counts, least, a) < 0)
                least = counts;
            if (CompareLevels(counts, most, a) > 0)
                most = counts;
            // A zero at level `pick` means that no ticket equals the set, which is what admits it
            // to the extra row.
            if (a == pick && counts[pick] == 0 && CompareLevels(counts, extra, pick - 1) > 0)
                extra = counts;
        } while (NextSet(set, numbers));
        table.SetMin(a, least);
        table.SetMax(a, most);
    }
    table.SetExtra(extra);
    return table.Table();
}

namespace {

void PrintRow(std::ostream& out, const std::string& label, const std::vector<uint16_t>& table, int first,
              int top)
{
    out << label << ':';
    // Stored from b = 1 up, printed from b = top down. For pick 1 the extra row prints only its
    // label.
    for (int b = top; b >= 1; --b)
        out << ' ' << table[first + b - 1];
    out << '\n';
}

} // namespace

std::string TableText(int pick, const std::vector<uint16_t>& table)
{
    std::ostringstream out;
    for (int a = 1; a <= pick; ++a)
        PrintRow(out, "min a=" + std::to_string(a), table, Triangle(a), a);
    for (int a = 1; a <= pick; ++a)
        PrintRow(out, "max a=" + std::to_string(a), table, Triangle(pick + 1) + Triangle(a), a);
    PrintRow(out, "extra a=" + std::to_string(pick), table, pick * (pick + 1), pick - 1);
    return out.str();
}
