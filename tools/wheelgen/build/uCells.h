#pragma once

#include "uDesign.h"

#include <cstdint>
#include <string>
#include <vector>

class tRecords;

// The largest wheel a key can hold (its 14-bit combinations field).
constexpr int kMaxTickets = 16383;

// C(a, b) for the builder's ranges; saturates at UINT64_MAX.
uint64_t Choose(int a, int b);

// Position of (m, n) among the guarantees of a pick: 0 for m = n = pick.
int CellGuaranteeIndex(int pick, int m, int n);
bool IsFullCell(const tCell& cell);
bool IsCoveringCell(const tCell& cell);

// Short name such as "6:49 4/5" (pick:numbers m/n).
std::string CellName(const tCell& cell);

// The guarantees the catalogue shows for a pick: indexes 1..14, m at least
// 1 up to pick 4 and at least 2 above.
std::vector<tCell> GuaranteesOfPick(int pick);

// One shipped library: its file and the picks it serves.
struct tLibraryLayout
{
    std::string fileName;
    int firstPick = 0;
    int lastPick = 0;
    uint16_t pickMask = 0;
};
const std::vector<tLibraryLayout>& LibraryLayouts();
const tLibraryLayout& LibraryOfPick(int pick);

// Cell filter "PICK[:NUMBERS[:M/N]]" terms joined by ",": each number may be
// "*" or a range "a-b", for example "6:30-49:4/5,10". An empty filter takes
// every cell. Throws std::invalid_argument on a malformed filter.
class tCellFilter
{
public:
    explicit tCellFilter(const std::string& text);
    bool Matches(const tCell& cell) const;

private:
    struct tRange
    {
        int low = 0;
        int high = 1000;
        bool Holds(int value) const { return value >= low && value <= high; }
    };
    struct tTerm
    {
        tRange pick, numbers, m, n;
    };
    std::vector<tTerm> terms_;
};

// Every cell the libraries cover, full wheels included: for each pick and
// guarantee, numbers from pick + 1 up to 99 until no wheel within
// kMaxTickets can exist (lower bound or best published size above it).
// Ordered by pick, guarantee index and numbers.
std::vector<tCell> CellList(const tRecords& records);
