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

    // Tickets of exactly spec.k numbers over 1..spec.v, sorted, no repeats.
    tTicketList Make(const tWheelSpec& spec, const tPlan& plan);

private:
    const tTicketList& Part(const tWheelSpec& spec);
    tTicketList TransversalTickets(const tWheelSpec& spec, const tPlan& plan);

    tPlanner& planner_;
    const tDirectDesigns& designs_;
    std::map<tWheelSpec, tTicketList> parts_;
};
