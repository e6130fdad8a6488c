#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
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
};

using tTicket = std::vector<uint8_t>; // ascending numbers 1..numbers
using tTicketList = std::vector<tTicket>;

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
