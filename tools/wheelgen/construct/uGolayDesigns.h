#pragma once

#include "uDesign.h"

// The octads of the extended binary Golay code (the quadratic residue code
// of length 23 with a parity bit): an S(5, 8, 24). The code has covering
// radius 4, so every 7-set lies within distance 4 of a codeword, which can
// only be an octad meeting it in at least 6 points.
tTicketList GolayOctads();

// The supports of the weight-6 words of the extended ternary Golay code
// (the quadratic residue code of length 11 over GF(3), extended to sum 0):
// an S(5, 6, 12).
tTicketList GolayHexads();

// The blocks through `point` without it: the derived design, an
// S(t - 1, k - 1, v - 1) of an S(t, k, v); the points above `point` move
// down by one.
tTicketList DerivedDesign(const tTicketList& blocks, int point);
