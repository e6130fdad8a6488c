#pragma once

#include "uDesign.h"

#include <optional>
#include <vector>

// A resolvable 2-(u, k, 1) design on 1..u for k = 3 (a Kirkman triple
// system, u = 3 mod 12) or k = 4 (u = 4 mod 12), u <= 99: (u - 1) / (k - 1)
// parallel classes of blocks of k, every pair of numbers in exactly one
// block. It is 1-rotational: with n = (u - 1) / (k - 1) the numbers are
// infinity and k - 1 layers of Z_n, and the classes are the n translates of
// one base class whose blocks meet each orbit of pairs once, found by a
// randomised search with restarts from seeds known to succeed. Nothing for
// other u and k or when the search finds no base class. Blocks ascending.
// Made once per (u, k); safe to share between threads.
const std::optional<std::vector<tTicketList>>& RotationalResolvableDesign(int u, int k);
