#pragma once

#include "uRecords.h"
#include "uStore.h"

#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

// One cell of the report: our wheel against the best published size.
struct tReportLine
{
    tCell cell;
    int ours = 0; // 0: no shipped wheel
    std::optional<tRecord> record;
    uint64_t lower = 0;
    bool exact = false;
    std::string leftOut; // why there is no shipped wheel
    // No wheel of at most kMaxTickets is known (none of ours, none
    // published): the cell lies past the end of its series.
    bool ended = false;
};

struct tReportTotals
{
    int cells = 0; // cells with a known wheel of at most kMaxTickets
    int covered = 0;
    int ended = 0;
    int withPublished = 0;     // covered cells with a published size
    int atOrBelow = 0;         // of those, ours <= published
    int below = 0;             // of those, ours < published
    uint64_t sumOurs = 0;      // over the covered cells with a published size
    uint64_t sumPublished = 0; // the same cells
    int fullWheels = 0;
};

struct tReport
{
    std::vector<tReportLine> lines;
    tReportTotals totals;
};

// Shipped wheels by cell (all with exact tables) and the store's wheels for
// the reasons of the cells left out (nullptr: no store).
using tShipped = std::map<std::tuple<int, int, int, int>, int>;
tReport MakeReport(const std::vector<tCell>& cells, const tRecords& records, const tShipped& shipped,
                   const tStore* store);
std::string ReportText(const tReport& report);
