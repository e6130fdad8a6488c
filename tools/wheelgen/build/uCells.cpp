#include "uCells.h"

#include "uRecords.h"

#include <limits>
#include <stdexcept>

uint64_t Choose(int a, int b)
{
    if (b < 0 || a < 0 || b > a)
        return 0;
    if (b > a - b)
        b = a - b;
    unsigned __int128 value = 1;
    for (int i = 1; i <= b; ++i) {
        value = value * static_cast<unsigned>(a - b + i) / static_cast<unsigned>(i);
        if (value > std::numeric_limits<uint64_t>::max())
            return std::numeric_limits<uint64_t>::max();
    }
    return static_cast<uint64_t>(value);
}

int GuaranteeIndex(int pick, int m, int n)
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
            const int index = GuaranteeIndex(pick, m, n);
            if (index >= 1 && index <= 14)
                guarantees.push_back({pick, 0, m, n});
        }
    }
    return guarantees;
}

const std::vector<tLibrarySpec>& LibrarySpecs()
{
    static const std::vector<tLibrarySpec> specs = {
        {"mirelw4.wln", 3, 4, 24},
        {"mirelw5.wln", 5, 5, 32},
        {"mirelw6.wln", 6, 7, 192},
        {"mirelkw.wln", 8, 10, 1792},
    };
    return specs;
}

const tLibrarySpec& LibraryOfPick(int pick)
{
    for (const tLibrarySpec& spec : LibrarySpecs())
        if (pick >= spec.firstPick && pick <= spec.lastPick)
            return spec;
    throw std::out_of_range("no library serves pick " + std::to_string(pick));
}

static bool MayExist(const tRecords& records, const tCell& cell)
{
    if (records.LowerBound(cell) > kMaxTickets)
        return false;
    const std::optional<tRecord> record = records.Find(cell);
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
                if (!MayExist(records, guarantee))
                    break;
                cells.push_back(guarantee);
            }
        }
    }
    return cells;
}
