#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

// Asks the writer for the smallest encoding that decodes back exactly.
constexpr int kDensestEncoding = -1;

// A wheel to write: its key, its guarantee table (empty, or (pick + 2) * pick - 1
// entries) and its combinations as C x pick bytes of positions 1..N, ascending
// within each combination. Full-wheel keys get no record.
struct tLibWheel
{
    uint32_t key = 0;
    std::vector<uint16_t> table;
    std::vector<uint8_t> combinations;
    int encoding = kDensestEncoding;
};

// The record parts of one wheel as they go into the file.
struct tEncodedWheel
{
    int encoding = 0;
    std::vector<uint8_t> table;
    std::vector<uint8_t> data;

    std::size_t RecordSize() const;
};

// A wheel or library that cannot be written.
class ELibWriter : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The combinations (sorted) in one encoding; none when that encoding cannot hold them.
std::optional<std::vector<uint8_t>> EncodeCombinations(uint32_t key, const std::vector<uint8_t>& sorted,
                                                       int encoding);

// Checks and encodes one wheel that is not a full wheel; raises ELibWriter when
// it is malformed or its encoding cannot hold it.
tEncodedWheel EncodeWheel(const tLibWheel& wheel);

// Writes a complete library (header, index sorted by key, records) atomically,
// padded with zero bytes up to minimumSize.
void WriteLibrary(const QString& path, const std::vector<tLibWheel>& wheels, uint16_t pickMask,
                  std::size_t minimumSize = 0);
