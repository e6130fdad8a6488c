/*
 * Builds small wheel libraries for the tests by searching for real wheels. WriteTestLibrary
 * searches each cell, turns the tickets into a library wheel with key and table, and writes them
 * all to test.wln, where BestKey finds them through a catalogue.
 */
#pragma once

#include "engine/uCIndex.h"
#include "engine/uCombi.h"
#include "uCatalogueFixtures.h"
#include "uExactTable.h"
#include "uSearch.h"

#include <QDir>
#include <QString>

#include <gtest/gtest.h>

// A data folder whose only library holds searched wheels of the given cells.

inline tTicketList SearchedWheel(const tCell& cell)
{
    tSearchOptions options;
    options.cell = cell;
    options.seconds = 0.2;
    const tSearchResult result = SearchWheel(options);
    EXPECT_FALSE(result.tickets.empty()) << result.failure;
    return result.tickets;
}

inline tLibWheel LibraryWheel(const tCell& cell, const tTicketList& tickets)
{
    // PackKey takes n before m, the reverse of their order in tCell.
    tLibWheel wheel{PackKey(cell.pick, 0, static_cast<int>(tickets.size()), cell.numbers, cell.n, cell.m),
                    EnumeratedTable(cell.pick, cell.numbers, tickets),
                    {}};
    // Tickets are stored end to end without separators, pick numbers each.
    for (const tTicket& ticket : tickets)
        wheel.combinations.insert(wheel.combinations.end(), ticket.begin(), ticket.end());
    return wheel;
}

inline void WriteTestLibrary(const QString& folder, const std::vector<tCell>& cells)
{
    std::vector<tLibWheel> wheels;
    uint16_t mask = 0;
    for (const tCell& cell : cells) {
        wheels.push_back(LibraryWheel(cell, SearchedWheel(cell)));
        // One bit for each pick present: pick 4 sets bit 4, which is 16.
        mask |= static_cast<uint16_t>(1u << cell.pick);
    }
    WriteCatalogueLibrary(QDir(folder).filePath(QStringLiteral("test.wln")), wheels, mask);
}

inline uint32_t BestKey(tCdxFile& catalogue, const tCell& cell)
{
    return catalogue.BestWheel(cell.pick, 0, GuaranteeIndex(cell.pick, cell.m, cell.n), cell.numbers);
}
