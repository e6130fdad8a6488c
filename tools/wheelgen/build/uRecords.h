#pragma once

#include "uDesign.h"

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>

class ERecords : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The best published size of a cell and the best known lower bound.
struct tRecord
{
    int upper = 0;
    int lower = 0;
    std::string source;
};

// Schönheim bound on the covering number C(v, k, t).
uint64_t SchoenheimBound(int v, int k, int t);
// Counting bound on the lotto number L(v, k, n, m): every n-set needs a
// ticket meeting it in m points.
uint64_t CountingBound(int v, int k, int n, int m);

// The published sizes: covering numbers (m = n) and lotto designs (m < n).
class tRecords
{
public:
    // Reads ljcr_bounds.csv and lotto_bounds.csv from dir; throws ERecords
    // when a file is missing or a line is malformed.
    static tRecords Load(const std::string& dir);
    // The same from the contents of the two files.
    static tRecords FromText(const std::string& coverings, const std::string& lotto);

    void Add(const tCell& cell, const tRecord& record);
    std::optional<tRecord> Find(const tCell& cell) const;
    // The best lower bound we know: the file's or our own.
    uint64_t LowerBound(const tCell& cell) const;
    std::size_t Size() const { return records_.size(); }

private:
    using tKey = std::tuple<int, int, int, int>;
    static tKey KeyOf(const tCell& cell) { return {cell.pick, cell.numbers, cell.m, cell.n}; }
    std::map<tKey, tRecord> records_;
};

// Default folder of the record tables.
inline const char* kDefaultRecordsDir = "/work/shared/data/records";
