#pragma once

#include "uDesign.h"

#include <optional>
#include <vector>

// A Kirkman triple system on 1..u for u = 3 (mod 12), u <= 99: (u - 1) / 2
// parallel classes of triples, every pair of numbers in exactly one triple.
// It is 1-rotational: with n = (u - 1) / 2 the numbers are infinity and
// Z_n x {0, 1}, and the classes are the n translates of one base class whose
// triples meet each orbit of pairs once, found by a randomised search with
// restarts from seeds known to succeed. Nothing for other u or when the
// search finds no base class. Triples ascending. Made once per u; safe to
// share between threads.
const std::optional<std::vector<tTicketList>>& KirkmanTripleSystem(int u);
