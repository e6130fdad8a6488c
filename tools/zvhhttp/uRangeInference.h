#pragma once

#include <vector>

// Finds where a lottery changed its number pool, from the highest number of
// each drawing, pool by pool. A pool grew at the first drawing with a number
// above everything seen for a long stretch: the first drawing that needs the
// new entry. A pool shrank somewhere after the last number above what follows
// for a long stretch; no drawing shows where, so the change is put at the
// first drawing that draws the new top number, never before the true change
// unless that number came up early. A stretch is long when the top number,
// at the rate it was drawn, would almost surely have shown up in it.

struct tEraStart
{
    int index;    // first drawing of the era
    int earliest; // below index: the pool shrank somewhere from earliest to index
    bool operator==(const tEraStart&) const = default;
};

// Eras in drawing order, the first at index 0. Drawings in fixedStarts begin
// an era whatever the numbers show.
std::vector<tEraStart> EraStarts(const std::vector<std::vector<int>>& highestPerDrawing,
                                 const std::vector<int>& fixedStarts = {});
