#include "uExactTable.h"

#include "uMaxRows.h"
#include "uMinRows.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <numeric>
#include <sstream>
#include <string>

namespace {

int Triangle(int x)
{
    return x * (x - 1) / 2;
}

class tTableBuilder
{
public:
    explicit tTableBuilder(int pick) : pick_(pick), table_((pick + 2) * pick - 1, 0) {}

    void SetMin(int a, const tLevelCounts& exact) { Write(Triangle(a), exact, a); }
    void SetMax(int a, const tLevelCounts& exact) { Write(Triangle(pick_ + 1) + Triangle(a), exact, a); }
    void SetExtra(const tLevelCounts& exact) { Write(pick_ * (pick_ + 1), exact, pick_ - 1); }
    const std::vector<uint16_t>& Table() const { return table_; }

private:
    void Write(int first, const tLevelCounts& exact, int top)
    {
        for (int b = 1; b <= top; ++b)
            table_[first + b - 1] = static_cast<uint16_t>(std::min(exact[b], 65535));
    }

    int pick_;
    std::vector<uint16_t> table_;
};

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
    tLevelCounts extra{};
    for (int a = 1; a <= pick; ++a) {
        std::vector<int> set(a);
        std::iota(set.begin(), set.end(), 1);
        tLevelCounts least = CountsOf(set, masks);
        tLevelCounts most = least;
        do {
            const tLevelCounts counts = CountsOf(set, masks);
            if (CompareLevels(counts, least, a) < 0)
                least = counts;
            if (CompareLevels(counts, most, a) > 0)
                most = counts;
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

struct tTableArguments
{
    int pick = 0;
    int numbers = 0;
    tTableLimits limits;
    std::string file;
};

std::optional<tTableArguments> ParseArguments(int argc, char** argv)
{
    tTableArguments arguments;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        const bool hasValue = i + 1 < argc;
        try {
            if (word == "--pick" && hasValue)
                arguments.pick = std::stoi(argv[++i]);
            else if (word == "--numbers" && hasValue)
                arguments.numbers = std::stoi(argv[++i]);
            else if (word == "--seconds" && hasValue)
                arguments.limits.seconds = std::stod(argv[++i]);
            else if (word == "--threads" && hasValue)
                arguments.limits.threads = std::stoi(argv[++i]);
            else if (word.starts_with("--") || !arguments.file.empty())
                return std::nullopt;
            else
                arguments.file = word;
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    if (arguments.pick <= 0 || arguments.numbers <= 0 || arguments.file.empty() ||
        !(arguments.limits.seconds > 0) || arguments.limits.threads < 1)
        return std::nullopt;
    return arguments;
}

void PrintRow(std::ostream& out, const std::string& label, const std::vector<uint16_t>& table, int first,
              int top)
{
    out << label << ':';
    for (int b = top; b >= 1; --b)
        out << ' ' << table[first + b - 1];
    out << '\n';
}

void PrintTable(std::ostream& out, int pick, const std::vector<uint16_t>& table)
{
    for (int a = 1; a <= pick; ++a)
        PrintRow(out, "min a=" + std::to_string(a), table, Triangle(a), a);
    for (int a = 1; a <= pick; ++a)
        PrintRow(out, "max a=" + std::to_string(a), table, Triangle(pick + 1) + Triangle(a), a);
    PrintRow(out, "extra a=" + std::to_string(pick), table, pick * (pick + 1), pick - 1);
}

} // namespace

int RunTableCommand(int argc, char** argv)
{
    const std::optional<tTableArguments> arguments = ParseArguments(argc, argv);
    if (!arguments) {
        std::cerr << "usage: wheelgen table --pick K --numbers N [--seconds S] [--threads T] FILE\n";
        return 2;
    }
    std::ifstream file(arguments->file, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    if (!file) {
        std::cerr << "cannot read " << arguments->file << '\n';
        return 1;
    }
    const std::optional<tTicketList> tickets = ParseTickets(text.str(), arguments->pick, arguments->numbers);
    if (!tickets) {
        std::cerr << arguments->file << ": not a list of " << arguments->pick << "-number tickets over 1.."
                  << arguments->numbers << '\n';
        return 1;
    }
    try {
        const auto table = ExactTable(arguments->pick, arguments->numbers, *tickets, arguments->limits);
        if (!table) {
            std::cerr << "the table was not found within " << arguments->limits.seconds << " seconds\n";
            return 3;
        }
        PrintTable(std::cout, arguments->pick, *table);
    } catch (const ETableError& error) {
        std::cerr << arguments->file << ": " << error.what() << '\n';
        return 1;
    }
    return 0;
}
