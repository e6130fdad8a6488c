#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

// A wheel as the builder sees it: tickets of `pick` numbers over 1..numbers,
// guaranteeing m matches on some ticket whenever n drawn numbers are among
// the numbers used.
struct tCell
{
    int pick = 0;
    int numbers = 0;
    int m = 0;
    int n = 0;

    friend bool operator==(const tCell&, const tCell&) = default;
    // By numbers, pick, n and m: the constructions plan smaller cells first.
    friend auto operator<=>(const tCell& a, const tCell& b)
    {
        return std::tie(a.numbers, a.pick, a.n, a.m) <=> std::tie(b.numbers, b.pick, b.n, b.m);
    }
};

using tTicket = std::vector<uint8_t>; // ascending numbers 1..numbers
using tTicketList = std::vector<tTicket>;

// Why no wheel can be made or checked for the cell, or nothing when it is
// sound: 1 <= m <= n <= numbers, m <= pick <= numbers <= 99, pick <= 15.
inline std::optional<std::string> CellProblem(const tCell& cell)
{
    if (cell.numbers < 1 || cell.numbers > 99)
        return "numbers must be 1 to 99";
    if (cell.pick < 1 || cell.pick > cell.numbers)
        return "pick must be 1 to the numbers used";
    if (cell.pick > 15)
        return "pick must be at most 15";
    if (cell.m < 1 || cell.m > cell.n || cell.m > cell.pick)
        return "the guarantee needs 1 <= m <= n and m <= pick";
    if (cell.n > cell.numbers)
        return "n must not exceed the numbers used";
    return std::nullopt;
}

// Why a ticket list is not made of tickets of the cell, or nothing.
inline std::optional<std::string> TicketsProblem(const tCell& cell, const tTicketList& tickets)
{
    for (std::size_t i = 0; i < tickets.size(); ++i) {
        const tTicket& t = tickets[i];
        bool sound = static_cast<int>(t.size()) == cell.pick;
        for (std::size_t j = 0; sound && j < t.size(); ++j)
            sound = t[j] >= 1 && t[j] <= cell.numbers && (j == 0 || t[j - 1] < t[j]);
        if (!sound)
            return "ticket " + std::to_string(i + 1) + " is not " + std::to_string(cell.pick) +
                   " ascending numbers from 1 to " + std::to_string(cell.numbers);
    }
    return std::nullopt;
}

// The best wheel known for a cell, or nullptr; constructions build on it.
using tWheelLookup = std::function<const tTicketList*(const tCell&)>;

// One ticket per line, numbers joined by "-".
inline std::string TicketsText(const tTicketList& tickets)
{
    std::string text;
    for (const tTicket& ticket : tickets) {
        for (std::size_t i = 0; i < ticket.size(); ++i) {
            if (i > 0)
                text += '-';
            text += std::to_string(ticket[i]);
        }
        text += '\n';
    }
    return text;
}

// Reads tickets written by TicketsText (blank lines are skipped). Gives
// nothing when a line is not `pick` distinct ascending numbers in 1..numbers.
inline std::optional<tTicketList> ParseTickets(const std::string& text, int pick, int numbers)
{
    tTicketList tickets;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        tTicket ticket;
        std::istringstream fields(line);
        std::string field;
        while (std::getline(fields, field, '-')) {
            int value = 0;
            try {
                value = std::stoi(field);
            } catch (...) {
                return std::nullopt;
            }
            if (value < 1 || value > numbers || (!ticket.empty() && value <= ticket.back()))
                return std::nullopt;
            ticket.push_back(static_cast<uint8_t>(value));
        }
        if (static_cast<int>(ticket.size()) != pick)
            return std::nullopt;
        tickets.push_back(std::move(ticket));
    }
    return tickets;
}
