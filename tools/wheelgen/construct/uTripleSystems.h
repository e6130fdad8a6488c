#pragma once

#include "uDesign.h"

#include <optional>

// Steiner triple systems and minimum coverings of pairs by triples; points
// are numbered from 1, blocks ascending.

// STS(v) for v = 1, 3 (mod 6): Bose's construction on Z_(2n+1) x Z_3 for
// v = 6n + 3, Skolem's on Z_(2n) x Z_3 plus one point for v = 6n + 1.
std::optional<tTicketList> SteinerTripleSystem(int v);

// A covering of the pairs of 1..v by ceil(v/3 * ceil((v-1)/2)) triples, the
// least possible, for v = 0 (mod 6) with v/6 != 2 (mod 6) and v = 1, 2, 3, 4
// (mod 6); nothing otherwise.
std::optional<tTicketList> MinimumTripleCovering(int v);
