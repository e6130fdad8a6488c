/*
 * Moves wheels between the store's form, a list of tickets with an optional table, and the library
 * files, which hold a packed key, the table and the tickets as flat bytes. Writing goes through
 * the library layouts and gathers full wheels, then stored ones, for each file. Reading goes
 * through the same layouts but returns only wheels with stored tickets, so full wheels do not come
 * back.
 */
#include "uLibraries.h"

#include "engine/uCombi.h"
#include "uCells.h"
#include "uLibWriter.h"
#include "uWl6/uWl6.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

tTicketList TicketsOf(const tBaseWheel& wheel)
{
    const std::span<const uint8_t> data = wheel.Data();
    const int pick = wheel.Pick();
    tTicketList tickets;
    // The data is pick bytes per ticket with no separators; a tail shorter than a ticket is left
    // out.
    for (std::size_t at = 0; at + pick <= data.size(); at += pick)
        tickets.emplace_back(data.begin() + at, data.begin() + at + pick);
    return tickets;
}

// Only the key is filled, with the ticket count in it. The caller keeps C(numbers, pick) within
// kMaxTickets, so the cast and the 14-bit field can hold it.
tLibWheel FullWheel(int pick, int numbers)
{
    tLibWheel wheel;
    wheel.key = PackKey(pick, 0, static_cast<int>(Choose(numbers, pick)), numbers, pick, pick);
    return wheel;
}

// The table must be present, as it is dereferenced unchecked; WriteLibraries tests that first.
// PackKey takes n before m, the reverse of tCell.
tLibWheel LibWheel(const tCell& cell, const tStoredWheel& stored)
{
    tLibWheel wheel;
    wheel.key = PackKey(cell.pick, 0, static_cast<int>(stored.tickets.size()), cell.numbers, cell.n, cell.m);
    wheel.table = *stored.table;
    tTicketList sorted = stored.tickets;
    std::sort(sorted.begin(), sorted.end());
    for (const tTicket& ticket : sorted)
        wheel.combinations.insert(wheel.combinations.end(), ticket.begin(), ticket.end());
    return wheel;
}

} // namespace

void WriteLibraries(const tStore& store, const std::vector<tCell>& cells, const std::string& dir)
{
    if (!QDir().mkpath(QString::fromStdString(dir)))
        throw ELibraries("cannot create " + dir);
    for (const tLibraryLayout& layout : LibraryLayouts()) {
        std::vector<tLibWheel> wheels;
        // Choose grows with numbers, so the loop ends at the first wheel that is too large: pick 6
        // stops after 17 numbers (12376 tickets), since 18 give 18564.
        for (int pick = layout.firstPick; pick <= layout.lastPick; ++pick)
            for (int numbers = pick + 1; Choose(numbers, pick) <= kMaxTickets; ++numbers)
                wheels.push_back(FullWheel(pick, numbers));
        for (const tCell& cell : cells) {
            // Full cells were added by the loop above and would otherwise appear twice.
            if (cell.pick < layout.firstPick || cell.pick > layout.lastPick || IsFullCell(cell))
                continue;
            const std::shared_ptr<const tStoredWheel> stored = store.Find(cell);
            if (stored && stored->table && stored->tickets.size() <= kMaxTickets)
                wheels.push_back(LibWheel(cell, *stored));
        }
        const QString path =
            QDir(QString::fromStdString(dir)).filePath(QString::fromStdString(layout.fileName));
        try {
            WriteLibrary(path, wheels, layout.pickMask);
        } catch (const ELibWriter& error) {
            // Libraries written earlier in the loop stay replaced when a later one fails.
            throw ELibraries(layout.fileName + ": " + error.what());
        }
    }
}

std::vector<std::pair<tCell, tStoredWheel>> ReadLibraries(const std::string& dir)
{
    std::vector<std::pair<tCell, tStoredWheel>> wheels;
    for (const tLibraryLayout& layout : LibraryLayouts()) {
        const QString path =
            QDir(QString::fromStdString(dir)).filePath(QString::fromStdString(layout.fileName));
        if (!QFileInfo::exists(path))
            continue;
        try {
            twlib library(path);
            for (int number = 1; number <= library.IndexLength(); ++number) {
                // Offset 0 marks a full wheel, which has no tickets in the file.
                if (library.GetIndexEntry(number).offset == 0)
                    continue;
                const std::unique_ptr<tWheel> wheel = library.OpenWheel(number);
                if (!wheel)
                    throw ELibraries(layout.fileName + " wheel " + std::to_string(number) + ": " +
                                     library.ErrorText().toStdString());
                const tCell cell{wheel->Pick(), wheel->Numbers(), wheel->M(), wheel->N()};
                tStoredWheel stored{TicketsOf(*wheel), wheel->Table()};
                // A table of another length is dropped but the wheel is kept. Pick 6 needs 8 * 6 -
                // 1 = 47 entries.
                if (static_cast<int>(stored.table->size()) != (cell.pick + 2) * cell.pick - 1)
                    stored.table.reset();
                wheels.push_back({cell, std::move(stored)});
            }
        } catch (const EWlib& error) {
            throw ELibraries(layout.fileName + ": " + error.what());
        }
    }
    return wheels;
}
