#pragma once

#include "uDesign.h"
#include "uTicketBits.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct tTableLimits
{
    double seconds = 60;
    int threads = 1; // threads of one table's search
};

// The guarantee table of a wheel, (pick + 2) * pick - 1 entries: for a = 1..pick
// the smallest count vector (tickets meeting a of the numbers in exactly b
// points, b = a..1, compared from b = a down) at T(a) + b - 1, the largest at
// T(pick + 1) + T(a) + b - 1, and the largest vector (b = pick - 1..1) over the
// pick-sets that are not tickets at pick * (pick + 1) + b - 1, with
// T(x) = x(x - 1) / 2. Counts saturate at 65535. Nothing when the limits were
// hit; throws ETableError when a ticket does not fit pick and numbers.
std::optional<std::vector<uint16_t>> ExactTable(int pick, int numbers, const tTicketList& tickets,
                                                const tTableLimits& limits = {});

// The same table by plain enumeration of every set.
std::vector<uint16_t> EnumeratedTable(int pick, int numbers, const tTicketList& tickets);

// The table as `wheelgen table` prints it: "min a=1: ...", "max a=...", "extra a=pick: ...",
// the counts of each row from b = a down.
std::string TableText(int pick, const std::vector<uint16_t>& table);
