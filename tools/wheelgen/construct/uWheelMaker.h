#pragma once

#include "uPlanner.h"

#include <map>

// Builds the tickets of plans; the wheels of parts are made once.
class tWheelMaker
{
public:
    explicit tWheelMaker(tPlanner& planner, const tDirectDesigns& designs = tDirectDesigns::Shared())
        : planner_(planner), designs_(designs)
    {}

    // Tickets of exactly shape.pick numbers over 1..shape.numbers, sorted, no repeats.
    tTicketList Make(const tCell& shape, const tPlan& plan);

private:
    const tTicketList& Part(const tCell& shape);
    tTicketList TransversalTickets(const tCell& shape, const tPlan& plan);
    tTicketList ExtendedTickets(const tCell& shape, const tPlan& plan);
    tTicketList DivisibleTickets(const tCell& shape, const tPlan& plan);
    void AddPairCovering(tTicketList& tickets, const tCell& covering, int k, int offset);

    tPlanner& planner_;
    const tDirectDesigns& designs_;
    std::map<tCell, tTicketList> parts_;
};
