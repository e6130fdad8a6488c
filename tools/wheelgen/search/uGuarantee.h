#pragma once

#include "uDesign.h"

#include <cstdint>
#include <optional>
#include <string>

enum class tVerdict
{
    Meets,
    Fails,
    Unknown, // the work budget ran out
};

struct tCheck
{
    tVerdict verdict = tVerdict::Unknown;
    tTicket counterexample; // a draw no ticket meets in m numbers (when Fails)
};

// Every n-subset of 1..numbers against the tickets, depth first: a partial
// draw already met in m numbers by some ticket closes its whole subtree.
// Gives Unknown after `budget` units of work (bit tests and ticket updates).
// Auto takes m-set bits while C(numbers, m) <= 2^30, else ticket counts.
enum class tCheckMethod
{
    Auto,
    MSetBits,
    TicketHits,
};
tCheck CheckExhaustive(const tCell& cell, const tTicketList& tickets, uint64_t budget,
                       tCheckMethod method = tCheckMethod::Auto);

// Random draws, each pushed by swaps toward one that fewer tickets meet in
// m numbers; gives a draw no ticket meets, or nothing.
std::optional<tTicket> FindCounterexample(const tCell& cell, const tTicketList& tickets, int samples,
                                          uint64_t seed);

// Exhaustive check without a budget: every n-subset of 1..numbers meets some
// ticket in at least m numbers. False for an unsound cell or malformed tickets.
bool MeetsGuarantee(const tCell& cell, const tTicketList& tickets);
