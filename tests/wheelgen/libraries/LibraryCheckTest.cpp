/*
 * Audits the shipped wheel library files, one parameterised test per file. The raw index is first
 * read byte by byte, independently of the library reader, to check key order and uniqueness. Then
 * each index entry is decoded into a cell, its wheel is opened, and its tickets, guarantee and
 * table are checked within fixed work budgets. Ticket counts and full wheels are gathered along
 * the way and examined after the loop, because those rules span several entries.
 */
#include "engine/uCombi.h"
#include "uCells.h"
#include "uExactTable.h"
#include "uGuarantee.h"
#include "uWl6/uWl6.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <chrono>
#include <map>
#include <set>

namespace {

// Work per wheel for the exhaustive check of its guarantee; past it a
// random-sample search looks for a draw the wheel misses, with a budget of
// ticket comparisons.
constexpr uint64_t kExhaustiveBudget = 100'000'000;
// Together with the clamp at its point of use, this sets how many draws are sampled for a wheel
// too large for the exhaustive check.
constexpr uint64_t kSampleBudget = 10'000'000;
// Sets times tickets up to which the table is compared with plain enumeration.
constexpr uint64_t kEnumerationBudget = 5'000'000;

using tClock = std::chrono::steady_clock;

double SecondsSince(tClock::time_point start)
{
    return std::chrono::duration<double>(tClock::now() - start).count();
}

QString LibraryPath(const std::string& fileName)
{
    return QString(WNOVA_SOURCE_DIR "/resources/libraries/") + QString::fromStdString(fileName);
}

// An unknown name throws instead of returning a default, so a misspelt test parameter cannot pass
// unnoticed.
const tLibraryLayout& LayoutOf(const std::string& fileName)
{
    for (const tLibraryLayout& layout : LibraryLayouts())
        if (layout.fileName == fileName)
            return layout;
    throw std::invalid_argument(fileName);
}

std::vector<uint32_t> RawIndexKeys(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Reads little-endian values: the loop starts at the highest byte and shifts it up. The bytes
    // 34 12 in hexadecimal give 0x1234.
    auto word = [&](int at, int size) {
        uint32_t value = 0;
        for (int i = size - 1; i >= 0; --i)
            value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
        return value;
    };
    std::vector<uint32_t> keys;
    // The header holds the index offset in four bytes at 8 and the entry count in two bytes at 12.
    // Entries take 8 bytes and begin with the key, so with an index at 100 the third key is at
    // 116.
    const uint32_t indexOffset = word(8, 4);
    const uint32_t length = word(12, 2);
    // The second condition stops at the last entry that fits entirely in the file, so a wrong
    // count does not read past the end.
    for (uint32_t i = 0; i < length && indexOffset + 8 * i + 8 <= static_cast<uint32_t>(bytes.size()); ++i)
        keys.push_back(word(static_cast<int>(indexOffset + 8 * i), 4));
    return keys;
}

tTicketList TicketsOf(const tWheel& wheel)
{
    tTicketList tickets;
    const auto data = wheel.Data();
    // The data is one flat run of numbers, pick to a ticket. An incomplete group at the end is not
    // turned into a ticket.
    for (std::size_t at = 0; at + wheel.Pick() <= data.size(); at += wheel.Pick())
        tickets.emplace_back(data.begin() + at, data.begin() + at + wheel.Pick());
    return tickets;
}

// Tickets of pick ascending numbers in 1..numbers, no ticket twice.
bool WellFormed(const tCell& cell, const tTicketList& tickets)
{
    // The size test comes first, so front and back are never taken from an empty ticket.
    // std::is_sorted accepts equal neighbours, hence the extra search for repeated numbers.
    for (const tTicket& ticket : tickets)
        if (ticket.size() != static_cast<std::size_t>(cell.pick) || ticket.front() < 1 ||
            ticket.back() > cell.numbers || !std::is_sorted(ticket.begin(), ticket.end()) ||
            std::adjacent_find(ticket.begin(), ticket.end()) != ticket.end())
            return false;
    return std::set<tTicket>(tickets.begin(), tickets.end()).size() == tickets.size();
}

// A wheel for N + 1 numbers keeps its guarantee over N numbers once its top
// number is replaced in each ticket: no series of a pick and guarantee may
// grow backwards. Sizes by (pick, m, n) and numbers.
void ExpectSeriesMonotone(const std::map<std::tuple<int, int, int>, std::map<int, int>>& series)
{
    // Each inner map must hold at least one size, because std::next is applied to its begin. The
    // caller creates one only together with an entry.
    for (const auto& [key, sizes] : series)
        for (auto it = sizes.begin(); std::next(it) != sizes.end(); ++it) {
            const auto next = std::next(it);
            // Only cells exactly one number apart are compared. A gap, say from 7 to 9 numbers, is
            // passed over.
            if (next->first != it->first + 1)
                continue;
            const auto [pick, m, n] = key;
            EXPECT_LE(it->second, next->second)
                << CellName({pick, it->first, m, n}) << " has more tickets than the cell with " << next->first
                << " numbers";
        }
}

class LibraryCheck : public ::testing::TestWithParam<std::string>
{};

} // namespace

TEST_P(LibraryCheck, EveryWheelIsSound)
{
    const tLibraryLayout& layout = LayoutOf(GetParam());
    const QString path = LibraryPath(layout.fileName);
    if (!QFileInfo::exists(path))
        GTEST_SKIP() << "library " << path.toStdString() << " has not been built yet";

    twlib library(path);
    EXPECT_EQ(library.Kind(), lkWln);
    EXPECT_EQ(library.FormatWord(), kLibFormat);
    EXPECT_EQ(library.PickMask(), layout.pickMask);
    EXPECT_EQ(library.WheelCount(), library.IndexLength());
    const std::vector<uint32_t> rawKeys = RawIndexKeys(path);
    // Finding duplicates by comparing neighbours is sufficient only because the keys are expected
    // in ascending order.
    EXPECT_TRUE(std::is_sorted(rawKeys.begin(), rawKeys.end())) << "index not in key order";
    EXPECT_EQ(std::adjacent_find(rawKeys.begin(), rawKeys.end()), rawKeys.end()) << "a key twice";

    std::set<std::pair<int, int>> fullWheels;
    std::map<std::tuple<int, int, int>, std::map<int, int>> series;
    int checkedExhaustively = 0, sampled = 0, enumerated = 0;
    double checkSeconds = 0, tableSeconds = 0;
    // Wheels are numbered from 1, so the index length itself is a valid number.
    for (int number = 1; number <= library.IndexLength(); ++number) {
        const tlibdex entry = library.GetIndexEntry(number);
        const tCell cell{KeyPick(entry.key), KeyNumbers(entry.key), KeyM(entry.key), KeyN(entry.key)};
        SCOPED_TRACE(CellName(cell) + " wheel " + std::to_string(number));
        EXPECT_GE(cell.pick, layout.firstPick);
        EXPECT_LE(cell.pick, layout.lastPick);
        // A full wheel consists of all C(numbers, pick) tickets and has offset 0 in the index.
        // There is nothing to open, and it stays out of the monotone series.
        if (IsFullKey(entry.key)) {
            EXPECT_EQ(entry.offset, 0u);
            EXPECT_EQ(static_cast<uint64_t>(KeyCombinations(entry.key)), Choose(cell.numbers, cell.pick));
            fullWheels.insert({cell.pick, cell.numbers});
            continue;
        }
        EXPECT_GE(CellGuaranteeIndex(cell.pick, cell.m, cell.n), 1);
        EXPECT_LE(CellGuaranteeIndex(cell.pick, cell.m, cell.n), 14);
        const std::unique_ptr<tWheel> wheel = library.OpenWheel(number);
        ASSERT_TRUE(wheel) << library.ErrorText().toStdString();
        const tTicketList tickets = TicketsOf(*wheel);
        ASSERT_EQ(static_cast<int>(tickets.size()), KeyCombinations(entry.key));
        ASSERT_TRUE(WellFormed(cell, tickets));
        series[{cell.pick, cell.m, cell.n}][cell.numbers] = static_cast<int>(tickets.size());

        tClock::time_point start = tClock::now();
        const tCheck check = CheckExhaustive(cell, tickets, kExhaustiveBudget);
        if (check.verdict == tVerdict::Unknown) {
            // The sample count shrinks as the wheel grows: 1000 tickets with n = 4 give 10,000,000
            // / 16,000 = 625 draws. The clamp keeps at least 20 draws for huge wheels and at most
            // 1000 for small ones.
            const int samples = static_cast<int>(
                std::clamp<uint64_t>(kSampleBudget / (tickets.size() * 4 * cell.n), 20, 1000));
            EXPECT_FALSE(FindCounterexample(cell, tickets, samples, number));
            ++sampled;
        } else {
            EXPECT_EQ(check.verdict, tVerdict::Meets);
            ++checkedExhaustively;
        }
        checkSeconds += SecondsSince(start);
        // For a pick of 6 this is 8 * 6 - 1 = 47 entries.
        ASSERT_EQ(static_cast<int>(wheel->Table().size()), (cell.pick + 2) * cell.pick - 1);
        start = tClock::now();
        // Enumeration compares every possible draw with every ticket. For 6 of 20 there are 38,760
        // draws, so wheels of up to 128 tickets are enumerated.
        if (Choose(cell.numbers, cell.pick) * tickets.size() <= kEnumerationBudget) {
            EXPECT_EQ(wheel->Table(), EnumeratedTable(cell.pick, cell.numbers, tickets));
            ++enumerated;
        }
        tableSeconds += SecondsSince(start);
    }
    ExpectSeriesMonotone(series);
    // C(numbers, pick) grows with numbers, so the first value above kMaxTickets ends the row, and
    // each cell before it must have its full wheel.
    for (int pick = layout.firstPick; pick <= layout.lastPick; ++pick)
        for (int numbers = pick + 1; Choose(numbers, pick) <= kMaxTickets; ++numbers)
            EXPECT_TRUE(fullWheels.count({pick, numbers})) << "no full wheel " << pick << ":" << numbers;
    std::cout << layout.fileName << ": " << library.IndexLength() << " wheels, " << fullWheels.size()
              << " full, guarantee checked exhaustively on " << checkedExhaustively << ", sampled on "
              << sampled << " (" << checkSeconds << " s), tables enumerated on " << enumerated << " ("
              << tableSeconds << " s)\n";
}

// The suffix is cut off because a test name may not contain a dot: \"mirelw4.wln\" becomes
// \"mirelw4\".
INSTANTIATE_TEST_SUITE_P(Shipped, LibraryCheck,
                         ::testing::Values("mirelw4.wln", "mirelw5.wln", "mirelw6.wln", "mirelkw.wln"),
                         [](const auto& info) { return info.param.substr(0, info.param.find('.')); });
