#pragma once

#include <vector>

// Finds where a lottery changed its number pool, from the highest number of
// each drawing: a new era begins where a number above everything seen for a
// long stretch appears (the pool grew), or after the last number above what
// follows for a long stretch (the pool shrank). A stretch is long when the
// top number of the era, at the rate it was drawn, would almost surely have
// shown up in it.

// Indexes of the first drawing of every era, starting with 0.
std::vector<int> EraStarts(const std::vector<std::vector<int>>& highestPerDrawing);
