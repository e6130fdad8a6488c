/*
 * Enumerates the wheel cells worth working on and gives the arithmetic, names and text filter that
 * go with them. CellList drives most of it: for each pick it takes the guarantees from
 * GuaranteesOfPick and extends every one over growing number counts until the records or the
 * ticket limit rule a cell out. tCellFilter is separate: its constructor parses the text once into
 * terms, and Matches then tests cells against them.
 */
#include "uCells.h"

#include "uRecords.h"

#include <limits>
#include <sstream>
#include <stdexcept>

// Binomial coefficient that saturates at the largest uint64_t instead of wrapping; impossible
// arguments give 0.
uint64_t Choose(int a, int b)
{
    if (b < 0 || a < 0 || b > a)
        return 0;
    if (b > a - b)
        b = a - b;
    unsigned __int128 value = 1;
    for (int i = 1; i <= b; ++i) {
        // After step i the value is C(a - b + i, i), so the division leaves no remainder:
        // Choose(5, 3) uses b = 2 and goes 4, then 4 * 5 / 2 = 10. These values never shrink, so
        // passing the limit midway already settles the result.
        value = value * static_cast<unsigned>(a - b + i) / static_cast<unsigned>(i);
        if (value > std::numeric_limits<uint64_t>::max())
            return std::numeric_limits<uint64_t>::max();
    }
    return static_cast<uint64_t>(value);
}

// Row d holds the d + 1 values n = m..pick, after the d * (d + 1) / 2 entries of the rows before
// it. Pick 6 with 4/5 gives d = 2 and index 3 + 1 = 4; index 0 is the full wheel.
int CellGuaranteeIndex(int pick, int m, int n)
{
    const int d = pick - m;
    return d * (d + 1) / 2 + (n - m);
}

bool IsFullCell(const tCell& cell)
{
    return cell.m == cell.pick;
}

bool IsCoveringCell(const tCell& cell)
{
    return cell.m == cell.n;
}

std::string CellName(const tCell& cell)
{
    return std::to_string(cell.pick) + ":" + std::to_string(cell.numbers) + " " + std::to_string(cell.m) +
           "/" + std::to_string(cell.n);
}

std::vector<tCell> GuaranteesOfPick(int pick)
{
    const int lowestM = pick <= 4 ? 1 : 2;
    std::vector<tCell> guarantees;
    for (int m = pick - 1; m >= lowestM; --m) {
        for (int n = m; n <= pick; ++n) {
            const int index = CellGuaranteeIndex(pick, m, n);
            // Index 14 ends row d = 4, so pick 10 stops at m = 6 although lowestM is 2.
            if (index >= 1 && index <= 14)
                guarantees.push_back({pick, 0, m, n});
        }
    }
    return guarantees;
}

const std::vector<tLibraryLayout>& LibraryLayouts()
{
    static const std::vector<tLibraryLayout> layouts = {
        {"mirelw4.wln", 3, 4, 24},
        {"mirelw5.wln", 5, 5, 32},
        {"mirelw6.wln", 6, 7, 192},
        {"mirelkw.wln", 8, 10, 1792},
    };
    return layouts;
}

const tLibraryLayout& LibraryOfPick(int pick)
{
    for (const tLibraryLayout& layout : LibraryLayouts())
        if (pick >= layout.firstPick && pick <= layout.lastPick)
            return layout;
    throw std::out_of_range("no library serves pick " + std::to_string(pick));
}

static bool MayExist(const tRecords& records, const tCell& cell)
{
    if (records.LowerBound(cell) > kMaxTickets)
        return false;
    const std::optional<tRecord> record = records.Find(cell);
    // A cell without a record stays in, as nothing rules it out.
    return !record || record->upper <= kMaxTickets;
}

std::vector<tCell> CellList(const tRecords& records)
{
    std::vector<tCell> cells;
    for (int pick = 3; pick <= 10; ++pick) {
        for (int numbers = pick + 1; numbers <= 99 && Choose(numbers, pick) <= kMaxTickets; ++numbers)
            cells.push_back({pick, numbers, pick, pick});
        for (tCell guarantee : GuaranteesOfPick(pick)) {
            for (int numbers = pick + 1; numbers <= 99; ++numbers) {
                guarantee.numbers = numbers;
                // Stopping at the first failure relies on wheels not getting smaller as numbers
                // are added.
                if (!MayExist(records, guarantee))
                    break;
                cells.push_back(guarantee);
            }
        }
    }
    return cells;
}

namespace {

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream stream(text);
    while (std::getline(stream, part, separator))
        parts.push_back(part);
    // getline drops an empty last part; restoring it lets "6:" or "6," be rejected as malformed.
    if (!text.empty() && text.back() == separator)
        parts.emplace_back();
    return parts;
}

int FilterNumber(const std::string& text, const std::string& filter)
{
    // Three digits at most also keeps stoi from overflowing.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 3)
        throw std::invalid_argument("bad cell filter \"" + filter + "\"");
    return std::stoi(text);
}

} // namespace

tCellFilter::tCellFilter(const std::string& text)
{
    auto range = [&](const std::string& field) {
        tRange r;
        if (field == "*")
            return r;
        const std::size_t dash = field.find('-');
        r.low = FilterNumber(field.substr(0, dash), text);
        r.high = dash == std::string::npos ? r.low : FilterNumber(field.substr(dash + 1), text);
        return r;
    };
    for (const std::string& termText : Split(text, ',')) {
        const std::vector<std::string> fields = Split(termText, ':');
        if (fields.empty() || fields.size() > 3)
            throw std::invalid_argument("bad cell filter \"" + text + "\"");
        tTerm term;
        term.pick = range(fields[0]);
        if (fields.size() > 1)
            term.numbers = range(fields[1]);
        if (fields.size() > 2) {
            const std::vector<std::string> guarantee = Split(fields[2], '/');
            if (guarantee.size() != 2)
                throw std::invalid_argument("bad cell filter \"" + text + "\"");
            term.m = range(guarantee[0]);
            term.n = range(guarantee[1]);
        }
        terms_.push_back(term);
    }
}

// Terms are alternatives, while all four ranges within one term must hold; an empty filter accepts
// every cell.
bool tCellFilter::Matches(const tCell& cell) const
{
    if (terms_.empty())
        return true;
    for (const tTerm& term : terms_)
        if (term.pick.Holds(cell.pick) && term.numbers.Holds(cell.numbers) && term.m.Holds(cell.m) &&
            term.n.Holds(cell.n))
            return true;
    return false;
}
