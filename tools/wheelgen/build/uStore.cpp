/*
 * Holds the best wheel found per cell in memory, mirrored by one text file per cell. The
 * constructor fills the map from the folder, and Offer is the way in afterwards: Beats decides,
 * Write saves, then the map entry is replaced. Text and Parse are the two directions of the file
 * format, so a change to one needs the other. The mutex covers the map and, in Offer, the file as
 * well.
 */
#include "uStore.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QString>

#include <regex>
#include <sstream>

namespace {

// Skips the first word unread, so the caller must have recognised the line. The number of entries
// must be (pick + 2) * pick - 1, which is 47 for pick 6.
std::optional<tTable> ParseTable(const std::string& line, int pick)
{
    std::istringstream fields(line);
    std::string word;
    fields >> word;
    tTable table;
    long value = 0;
    while (fields >> value) {
        if (value < 0 || value > 65535)
            return std::nullopt;
        table.push_back(static_cast<uint16_t>(value));
    }
    // A word that is not a number stops the loop before the end of the line; eof tells that case
    // from a line read to its end.
    if (!fields.eof() || static_cast<int>(table.size()) != (pick + 2) * pick - 1)
        return std::nullopt;
    return table;
}

} // namespace

bool Beats(const tStoredWheel& candidate, const tStoredWheel* stored)
{
    if (candidate.tickets.empty())
        return false;
    if (!stored)
        return true;
    // A table outranks size: 120 tickets with a table replace 100 without one. Size decides only
    // between equals in this respect, and a tie keeps the stored wheel.
    if (candidate.table.has_value() != stored->table.has_value())
        return candidate.table.has_value();
    return candidate.tickets.size() < stored->tickets.size();
}

tStore::tStore(std::string dir) : dir_(std::move(dir))
{
    QDir folder(QString::fromStdString(dir_));
    if (!folder.mkpath("."))
        throw EStore("cannot create the store folder " + dir_);
    // The whole name must match, so other .txt files in the folder are passed over, while a
    // matching file that does not parse stops the loading.
    const std::regex name(R"((\d+)_(\d+)_(\d+)_(\d+)\.txt)");
    for (const QString& entry : folder.entryList({"*.txt"}, QDir::Files)) {
        std::smatch parts;
        const std::string fileName = entry.toStdString();
        if (!std::regex_match(fileName, parts, name))
            continue;
        const tCell cell{std::stoi(parts[1]), std::stoi(parts[2]), std::stoi(parts[3]), std::stoi(parts[4])};
        QFile file(folder.filePath(entry));
        if (!file.open(QIODevice::ReadOnly))
            throw EStore("cannot read " + file.fileName().toStdString());
        const std::optional<tStoredWheel> wheel = Parse(file.readAll().toStdString(), cell);
        if (!wheel)
            throw EStore("malformed store file " + file.fileName().toStdString());
        wheels_[KeyOf(cell)] = std::make_shared<const tStoredWheel>(*wheel);
    }
}

std::shared_ptr<const tStoredWheel> tStore::Find(const tCell& cell) const
{
    // The returned pointer stays valid after the lock is released: Offer puts a new object in the
    // map and leaves the old one to its holders.
    std::lock_guard lock(mutex_);
    const auto found = wheels_.find(KeyOf(cell));
    return found == wheels_.end() ? nullptr : found->second;
}

std::vector<std::pair<tCell, tStoredWheel>> tStore::All() const
{
    std::lock_guard lock(mutex_);
    std::vector<std::pair<tCell, tStoredWheel>> all;
    for (const auto& [key, wheel] : wheels_) {
        const auto& [pick, numbers, m, n] = key;
        all.push_back({tCell{pick, numbers, m, n}, *wheel});
    }
    return all;
}

bool tStore::Offer(const tCell& cell, const tStoredWheel& wheel)
{
    // The lock spans comparison, write and replacement; otherwise two threads could both beat the
    // old wheel and the larger one be saved last.
    std::lock_guard lock(mutex_);
    const auto found = wheels_.find(KeyOf(cell));
    if (!Beats(wheel, found == wheels_.end() ? nullptr : found->second.get()))
        return false;
    // The file comes first: if Write throws, the map still holds the old wheel.
    Write(cell, wheel);
    wheels_[KeyOf(cell)] = std::make_shared<const tStoredWheel>(wheel);
    return true;
}

std::string tStore::FileName(const tCell& cell)
{
    return std::to_string(cell.pick) + "_" + std::to_string(cell.numbers) + "_" + std::to_string(cell.m) +
           "_" + std::to_string(cell.n) + ".txt";
}

std::string tStore::Text(const tStoredWheel& wheel)
{
    std::string text;
    if (wheel.table) {
        text = "table";
        for (uint16_t entry : *wheel.table)
            text += " " + std::to_string(entry);
        text += "\n";
    }
    return text + TicketsText(wheel.tickets);
}

std::optional<tStoredWheel> tStore::Parse(const std::string& text, const tCell& cell)
{
    tStoredWheel wheel;
    std::string body = text;
    if (text.rfind("table", 0) == 0) {
        const std::size_t end = text.find('\n');
        wheel.table = ParseTable(text.substr(0, end), cell.pick);
        if (!wheel.table)
            return std::nullopt;
        body = end == std::string::npos ? std::string() : text.substr(end + 1);
    }
    std::optional<tTicketList> tickets = ParseTickets(body, cell.pick, cell.numbers);
    if (!tickets || tickets->empty())
        return std::nullopt;
    wheel.tickets = std::move(*tickets);
    return wheel;
}

void tStore::Write(const tCell& cell, const tStoredWheel& wheel) const
{
    // QSaveFile writes to a temporary file and replaces the target in commit, so a failure before
    // that leaves the previous file as it was.
    QSaveFile file(QDir(QString::fromStdString(dir_)).filePath(QString::fromStdString(FileName(cell))));
    const std::string text = Text(wheel);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.data(), static_cast<qint64>(text.size())) < 0 ||
        !file.commit())
        throw EStore("cannot write " + file.fileName().toStdString() + ": " +
                     file.errorString().toStdString());
}
