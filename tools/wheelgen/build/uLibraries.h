#pragma once

#include "uStore.h"

#include <stdexcept>
#include <string>
#include <vector>

class ELibraries : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Writes the four libraries into dir from the store: every full wheel with
// C(N, pick) <= kMaxTickets as an index entry of offset 0, and every stored
// wheel of the cell list that has an exact table. Each file is replaced
// atomically. Throws ELibraries when a file cannot be written.
void WriteLibraries(const tStore& store, const std::vector<tCell>& cells, const std::string& dir);

// The stored (non-full) wheels of the libraries in dir, with their tables;
// missing files give nothing. Throws ELibraries on a file that cannot be read.
std::vector<std::pair<tCell, tStoredWheel>> ReadLibraries(const std::string& dir);
