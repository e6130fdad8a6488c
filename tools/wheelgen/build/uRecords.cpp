/*
 * Holds the published sizes of wheels and works out lower bounds for them. Two CSV tables,
 * coverings first and lotto designs second, are parsed by one reader into a map keyed by cell;
 * text input takes the same path as files. LowerBound then combines a computed bound with the
 * published one. Any malformed line throws ERecords with its file and line number, so a table is
 * never taken with gaps.
 */
#include "uRecords.h"

#include "uCells.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

// Works from the innermost factor outward and rounds up at each step, so the order of the loop
// matters. For v = 7, k = 3, t = 2: ceil(6 / 2) = 3, then ceil(7 * 3 / 3) = 7.
uint64_t SchoenheimBound(int v, int k, int t)
{
    uint64_t bound = 1;
    for (int i = t - 1; i >= 0; --i) {
        const uint64_t numerator = static_cast<uint64_t>(v - i) * bound;
        const uint64_t denominator = static_cast<uint64_t>(k - i);
        bound = (numerator + denominator - 1) / denominator;
    }
    return bound;
}

// Divides all draws by the draws one ticket can meet in m or more numbers, rounded up. For v = 7,
// k = 3, n = 3, m = 2 a ticket meets 3 * 4 + 1 = 13 of 35 draws, so at least 3 tickets are needed.
uint64_t CountingBound(int v, int k, int n, int m)
{
    if (m == 1)
        return static_cast<uint64_t>((v - n + 1 + k - 1) / k);
    // The product of two 64-bit counts may not fit in 64 bits, hence the wider type.
    unsigned __int128 perTicket = 0;
    for (int i = m; i <= std::min(k, n); ++i)
        perTicket += static_cast<unsigned __int128>(Choose(k, i)) * Choose(v - k, n - i);
    const unsigned __int128 draws = Choose(v, n);
    return static_cast<uint64_t>((draws + perTicket - 1) / perTicket);
}

namespace {

std::vector<std::string> SplitCsv(const std::string& line)
{
    std::vector<std::string> fields;
    std::string field;
    std::istringstream stream(line);
    while (std::getline(stream, field, ','))
        fields.push_back(field);
    // getline yields nothing after a final comma, so the empty last field is added by hand. Quotes
    // have no meaning here: a comma inside a source makes a field too many, and ReadTable refuses
    // the line.
    if (!line.empty() && line.back() == ',')
        fields.emplace_back();
    return fields;
}

int ToInt(const std::string& text, const std::string& where)
{
    std::size_t used = 0;
    int value = 0;
    try {
        value = std::stoi(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // stoi stops quietly at the first character that is no digit, so "12x" would pass as 12
    // without the comparison of lengths.
    if (used == 0 || used != text.size())
        throw ERecords(where + ": not a number: \"" + text + "\"");
    return value;
}

// Reads one table; lotto tables carry p (n) beside t (m).
void ReadTable(tRecords& records, std::istream& file, const std::string& path, bool lotto)
{
    const std::vector<std::string> header =
        lotto ? std::vector<std::string>{"v", "k", "p", "t", "upper", "lower", "source"}
              : std::vector<std::string>{"v", "k", "t", "upper", "lower", "source"};
    std::string line;
    int lineNumber = 0;
    while (std::getline(file, line)) {
        // Counts blank lines too, so messages give the true position in the file. The header must
        // stand on the very first line.
        ++lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        const std::vector<std::string> fields = SplitCsv(line);
        if (lineNumber == 1) {
            if (fields != header)
                throw ERecords(path + ": unexpected header \"" + line + "\"");
            continue;
        }
        const std::string where = path + ":" + std::to_string(lineNumber);
        if (fields.size() != header.size())
            throw ERecords(where + ": expected " + std::to_string(header.size()) + " fields");
        int field = 0;
        tCell cell;
        // The fields are taken in header order, v, k, then p for lotto tables, then t. A covering
        // has no p, and its n is set equal to m.
        cell.numbers = ToInt(fields[field++], where);
        cell.pick = ToInt(fields[field++], where);
        cell.n = lotto ? ToInt(fields[field++], where) : 0;
        cell.m = ToInt(fields[field++], where);
        if (!lotto)
            cell.n = cell.m;
        tRecord record;
        record.upper = ToInt(fields[field++], where);
        record.lower = ToInt(fields[field++], where);
        record.source = fields[field];
        records.Add(cell, record);
    }
}

void ReadTableFile(tRecords& records, const std::string& path, bool lotto)
{
    std::ifstream file(path);
    if (!file)
        throw ERecords("cannot open " + path);
    ReadTable(records, file, path, lotto);
}

} // namespace

tRecords tRecords::Load(const std::string& dir)
{
    tRecords records;
    ReadTableFile(records, dir + "/ljcr_bounds.csv", false);
    ReadTableFile(records, dir + "/lotto_bounds.csv", true);
    return records;
}

tRecords tRecords::FromText(const std::string& coverings, const std::string& lotto)
{
    tRecords records;
    std::istringstream coveringLines(coverings);
    ReadTable(records, coveringLines, "ljcr_bounds.csv", false);
    std::istringstream lottoLines(lotto);
    ReadTable(records, lottoLines, "lotto_bounds.csv", true);
    return records;
}

void tRecords::Add(const tCell& cell, const tRecord& record)
{
    // A later record replaces an earlier one for the same key, so the lotto table, read second,
    // wins over the coverings.
    records_[KeyOf(cell)] = record;
}

std::optional<tRecord> tRecords::Find(const tCell& cell) const
{
    const auto found = records_.find(KeyOf(cell));
    if (found == records_.end())
        return std::nullopt;
    return found->second;
}

uint64_t tRecords::LowerBound(const tCell& cell) const
{
    if (IsFullCell(cell))
        return Choose(cell.numbers, cell.pick);
    uint64_t own = IsCoveringCell(cell) ? SchoenheimBound(cell.numbers, cell.pick, cell.m)
                                        : CountingBound(cell.numbers, cell.pick, cell.n, cell.m);
    // A negative published bound counts as 0; cast directly to unsigned it would become a huge
    // bound.
    if (const std::optional<tRecord> record = Find(cell))
        own = std::max<uint64_t>(own, static_cast<uint64_t>(std::max(record->lower, 0)));
    return own;
}
