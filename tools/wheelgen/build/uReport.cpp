/*
 * Sorts cells into full wheels, ended cells, covered cells and cells left out, then prints the
 * outcome as plain text. MakeReport takes the sizes from the shipped map and asks the store only
 * to explain why a cell has no shipped wheel. ReportText works from the finished tReport alone.
 * Lines keep the order of the given cells, and the ranges of ended cells at the end of the text
 * depend on that order.
 */
#include "uReport.h"

#include "uCells.h"

#include <cstdio>
#include <memory>
#include <sstream>

tReport MakeReport(const std::vector<tCell>& cells, const tRecords& records, const tShipped& shipped,
                   const tStore* store)
{
    tReport report;
    tReportTotals& totals = report.totals;
    for (const tCell& cell : cells) {
        if (IsFullCell(cell)) {
            ++totals.fullWheels;
            continue;
        }
        tReportLine line;
        line.cell = cell;
        line.record = records.Find(cell);
        line.lower = records.LowerBound(cell);
        const auto found = shipped.find({cell.pick, cell.numbers, cell.m, cell.n});
        const std::shared_ptr<const tStoredWheel> stored = store ? store->Find(cell) : nullptr;
        // A published size above kMaxTickets does not keep a cell alive. Past this test, a cell
        // with neither a shipped nor a stored wheel must have a record, and the branch for cells
        // left out relies on that when it reads the record's size.
        if (found == shipped.end() && !stored && !(line.record && line.record->upper <= kMaxTickets)) {
            line.ended = true;
            ++totals.ended;
            report.lines.push_back(line);
            continue;
        }
        ++totals.cells;
        if (found != shipped.end()) {
            line.ours = found->second;
            line.exact = true;
            ++totals.covered;
            if (line.record) {
                ++totals.withPublished;
                // The comparisons add 0 or 1: 20 tickets against 20 published raise atOrBelow
                // only, 19 against 20 raise both counts.
                totals.atOrBelow += line.ours <= line.record->upper;
                totals.below += line.ours < line.record->upper;
                // Both sums take the same cells, so their ratio compares like with like; a covered
                // cell without a record enters neither.
                totals.sumOurs += static_cast<uint64_t>(line.ours);
                totals.sumPublished += static_cast<uint64_t>(line.record->upper);
            }
        } else {
            if (!stored)
                line.leftOut = "no wheel found (published: " + std::to_string(line.record->upper) + ")";
            else if (!stored->table)
                line.leftOut =
                    "exact table not computed for " + std::to_string(stored->tickets.size()) + " tickets";
            else
                line.leftOut = "not yet written to the libraries";
        }
        report.lines.push_back(line);
    }
    return report;
}

std::string ReportText(const tReport& report)
{
    std::ostringstream text;
    text << "pick numbers guarantee ours published lower exact\n";
    for (const tReportLine& line : report.lines) {
        text << line.cell.pick << ' ' << line.cell.numbers << ' ' << line.cell.m << '/' << line.cell.n << ' '
             << (line.ours ? std::to_string(line.ours) : "-") << ' '
             << (line.record ? std::to_string(line.record->upper) : "-") << ' ' << line.lower << ' '
             << (line.ours ? (line.exact ? "yes" : "no") : "-") << '\n';
    }
    const tReportTotals& totals = report.totals;
    char ratio[64] = "-";
    // With no published size to compare, the ratio stays "-" and nothing is divided by zero.
    if (totals.sumPublished > 0)
        std::snprintf(ratio, sizeof ratio, "%.4f",
                      static_cast<double>(totals.sumOurs) / static_cast<double>(totals.sumPublished));
    text << "cells covered: " << totals.covered << " of " << totals.cells << " (and " << totals.fullWheels
         << " full wheels)\n"
         << "cells at or below the published size: " << totals.atOrBelow << " of " << totals.withPublished
         << " with a published size (" << totals.below << " below)\n"
         << "sum ours / sum published: " << totals.sumOurs << " / " << totals.sumPublished << " = " << ratio
         << '\n';
    int leftOut = 0;
    for (const tReportLine& line : report.lines)
        leftOut += !line.leftOut.empty();
    text << "cells left out: " << leftOut << '\n';
    for (const tReportLine& line : report.lines)
        if (!line.leftOut.empty())
            text << "left out " << line.cell.pick << ' ' << line.cell.numbers << ' ' << line.cell.m << '/'
                 << line.cell.n << ": " << line.leftOut << '\n';
    text << "cells past the end of their series (no wheel of at most 16,383 tickets known): " << totals.ended
         << '\n';
    // Neighbouring ended lines of one pick, m and n become a single range: numbers 40, 41 and 42
    // print as "40-42". Only the first and last line are printed, so the cells of a series must
    // arrive together with numbers ascending.
    for (std::size_t i = 0; i < report.lines.size(); ++i) {
        if (!report.lines[i].ended)
            continue;
        const tCell& first = report.lines[i].cell;
        std::size_t last = i;
        while (last + 1 < report.lines.size() && report.lines[last + 1].ended &&
               report.lines[last + 1].cell.pick == first.pick && report.lines[last + 1].cell.m == first.m &&
               report.lines[last + 1].cell.n == first.n)
            ++last;
        text << "ended " << first.pick << ' ' << first.m << '/' << first.n << ": numbers " << first.numbers;
        if (last > i)
            text << '-' << report.lines[last].cell.numbers;
        text << '\n';
        // The loop's own increment then steps past the run just printed.
        i = last;
    }
    return text.str();
}
