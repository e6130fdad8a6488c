#pragma once

#include "make/uMakeWheel.h"

#include <map>
#include <tuple>

class tCdxFile;

// The smallest wheel of each cell in a catalogue, as builder tickets.
class tCatalogueWheels : public tKnownWheels
{
public:
    explicit tCatalogueWheels(tCdxFile& catalogue) : catalogue_(catalogue) {}

    const tTicketList* Find(const tCell& cell) override;

private:
    tCdxFile& catalogue_;
    std::map<std::tuple<int, int, int, int>, std::optional<tTicketList>> fetched_;
};

// The guarantees (m, n) a wheel of the pick may be made for: the catalogue's
// columns of that pick but the full wheel, or when it has none the
// guarantees such columns would show.
std::vector<std::pair<int, int>> MakeGuarantees(const tCdxFile& catalogue, int pick);

// The tickets of a wheel over positions 1..numbers.
tTicketList TicketsOfWheel(const tBaseWheel& wheel);

// The best published sizes the program carries.
const tRecords& PublishedRecords();
