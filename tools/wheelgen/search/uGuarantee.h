#pragma once

#include "uDesign.h"

#include <optional>
#include <string>

// Why a cell cannot be searched or checked, or nothing when it is sound:
// 1 <= m <= n <= numbers, m <= pick <= numbers <= 99.
std::optional<std::string> CellProblem(const tCell& cell);

// Why a ticket list is not made of tickets of the cell, or nothing.
std::optional<std::string> TicketsProblem(const tCell& cell, const tTicketList& tickets);

// Exhaustive check: every n-subset of 1..numbers meets some ticket in at
// least m numbers. False for an unsound cell or malformed tickets.
// threads = 0: as many as the machine has when the cell is large.
bool MeetsGuarantee(const tCell& cell, const tTicketList& tickets, int threads);
