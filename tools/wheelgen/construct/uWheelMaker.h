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

    // Tickets of exactly shape.k numbers over 1..shape.v, sorted, no repeats.
    tTicketList Make(const tWheelShape& shape, const tPlan& plan);

private:
    const tTicketList& Part(const tWheelShape& shape);
    tTicketList TransversalTickets(const tWheelShape& shape, const tPlan& plan);
    tTicketList ExtendedTickets(const tWheelShape& shape, const tPlan& plan);
    tTicketList DivisibleTickets(const tWheelShape& shape, const tPlan& plan);
    void AddPairCovering(tTicketList& tickets, const tWheelShape& covering, int k, int offset);

    tPlanner& planner_;
    const tDirectDesigns& designs_;
    std::map<tWheelShape, tTicketList> parts_;
};
