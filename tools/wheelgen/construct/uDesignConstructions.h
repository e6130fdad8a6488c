#pragma once

#include "uDesign.h"

#include <string>
#include <vector>

// Wheels with more tickets than this are not built.
constexpr std::size_t kMaxConstructedTickets = 1 << 16;

struct tConstructedWheel
{
    tTicketList tickets;
    std::string origin; // how it was made, for logs
};

// The wheels of DesignConstructions with their origins.
std::vector<tConstructedWheel> ConstructedWheels(const tCell& cell, const tWheelLookup& lookup);

// Every wheel the known constructions give for the cell, each meeting the
// guarantee by construction; built from direct constructions and from the
// best wheels `lookup` knows for other (smaller) cells. Cheapest first.
std::vector<tTicketList> DesignConstructions(const tCell& cell, const tWheelLookup& lookup);
