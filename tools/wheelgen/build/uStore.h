#pragma once

#include "uDesign.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

class EStore : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

using tTable = std::vector<uint16_t>;

struct tStoredWheel
{
    tTicketList tickets;
    std::optional<tTable> table; // exact guarantee table; none when it could not be computed
};

// The builder's working store: one small text file per cell in a folder,
// each written atomically, so a kill at any moment keeps every wheel found.
// File "PICK_NUMBERS_M_N.txt": an optional first line "table e1 e2 ...",
// then one ticket per line.
class tStore
{
public:
    // Creates the folder when missing and reads every cell file in it;
    // throws EStore when the folder cannot be made or a file is unreadable.
    explicit tStore(std::string dir);

    const std::string& Dir() const { return dir_; }
    // The stored wheel (shared, never changed), or nullptr.
    std::shared_ptr<const tStoredWheel> Find(const tCell& cell) const;
    std::vector<std::pair<tCell, tStoredWheel>> All() const;

    // Keeps the wheel when it beats the stored one: a wheel with a table
    // beats one without, else the smaller wins. Writes the cell file at once.
    bool Offer(const tCell& cell, const tStoredWheel& wheel);

    static std::string FileName(const tCell& cell);
    static std::string Text(const tStoredWheel& wheel);
    static std::optional<tStoredWheel> Parse(const std::string& text, const tCell& cell);

private:
    using tKey = std::tuple<int, int, int, int>;
    static tKey KeyOf(const tCell& cell) { return {cell.pick, cell.numbers, cell.m, cell.n}; }
    void Write(const tCell& cell, const tStoredWheel& wheel) const;

    std::string dir_;
    mutable std::mutex mutex_;
    std::map<tKey, std::shared_ptr<const tStoredWheel>> wheels_;
};

// True when `candidate` should replace `stored` in the store.
bool Beats(const tStoredWheel& candidate, const tStoredWheel* stored);
