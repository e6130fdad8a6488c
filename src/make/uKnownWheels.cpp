/*
 * Supplies what is already known about a cell: catalogue wheels as ticket lists, the guarantees to
 * offer, and the published sizes built into the program. Catalogue lookups are remembered per
 * cell, and the published records are read once, on first use.
 */
#include "make/uKnownWheels.h"

#include "engine/uCIndex.h"
#include "uRecords.h"

#include <QFile>

namespace {

std::string resourceText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ERecords("cannot open " + path.toStdString());
    return file.readAll().toStdString();
}

} // namespace

// Misses are remembered too, as an empty optional, so the catalogue is asked once per cell. The
// returned pointer stays valid while this object lives, because later insertions do not move a
// map's entries. Only wheels without power numbers are looked up.
const tTicketList* tCatalogueWheels::Find(const tCell& cell)
{
    const auto place = std::make_tuple(cell.pick, cell.numbers, cell.m, cell.n);
    auto found = fetched_.find(place);
    if (found == fetched_.end()) {
        std::optional<tTicketList> tickets;
        const int guarantee = GuaranteeIndex(cell.pick, cell.m, cell.n);
        if (const uint32_t key = catalogue_.BestWheel(cell.pick, 0, guarantee, cell.numbers))
            if (const std::unique_ptr<tWheel> wheel = catalogue_.FetchWheel(key))
                tickets = TicketsOfWheel(*wheel);
        found = fetched_.emplace(place, std::move(tickets)).first;
    }
    return found->second ? &*found->second : nullptr;
}

std::vector<std::pair<int, int>> MakeGuarantees(const tCdxFile& catalogue, int pick)
{
    std::vector<int> columns = catalogue.GuaranteeColumns(pick, 0);
    // Without columns, indexes are taken in order up to the column limit, leaving out 1/n
    // guarantees for picks above 4.
    if (columns.empty())
        for (int g = 0; g < kCdxGuarantees && static_cast<int>(columns.size()) < kCdxMaxColumns; ++g)
            if (const std::optional<tCell> cell = CellOfGuarantee(pick, g, pick + 1);
                cell && cell->m >= (pick > 4 ? 2 : 1))
                columns.push_back(g);
    std::vector<std::pair<int, int>> guarantees;
    // The numbers argument is only a filler here. The full wheel, such as 6/6 for pick 6, is
    // dropped because MakeCellProblem refuses it.
    for (int g : columns)
        if (const std::optional<tCell> cell = CellOfGuarantee(pick, g, pick + 1); cell && cell->m < pick)
            guarantees.emplace_back(cell->m, cell->n);
    return guarantees;
}

tTicketList TicketsOfWheel(const tBaseWheel& wheel)
{
    tTicketList tickets;
    const int pick = wheel.Pick();
    const auto data = wheel.Data();
    // Cuts the flat data into tickets: 13 values at pick 6 give two tickets and the last value is
    // left out. The test for pick 0 prevents an endless loop.
    for (std::size_t at = 0; pick > 0 && at + pick <= data.size(); at += pick)
        tickets.emplace_back(data.begin() + at, data.begin() + at + pick);
    return tickets;
}

// Kept outside the unnamed namespace, because Q_INIT_RESOURCE does not work inside a namespace.
static void registerPublishedSizes()
{
    Q_INIT_RESOURCE(published_sizes);
}

const tRecords& PublishedRecords()
{
    // Registration must come before the records are read from the resources. If reading throws,
    // the records stay unset and the next call tries again.
    static const bool registered = (registerPublishedSizes(), true);
    Q_UNUSED(registered);
    static const tRecords records =
        tRecords::FromText(resourceText(QStringLiteral(":/make/ljcr_bounds.csv")),
                           resourceText(QStringLiteral(":/make/lotto_bounds.csv")));
    return records;
}
