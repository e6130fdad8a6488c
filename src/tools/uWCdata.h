#pragma once

#include "history/uNumberSet.h"
#include "tools/uPrizeSettings.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class tWheel;
class tZvh;

// One winning ticket: its line (1-based) and its matches.
struct tWinEntry
{
    int line = 0;
    uint16_t main = 0;
    uint16_t bonus = 0;

    bool operator==(const tWinEntry&) const = default;
};

// The winning tickets of one check, in ascending line order, and their
// counts per category (main matches 0..10, bonus matches 0..4).
class tWinList
{
public:
    static constexpr int kMainRows = 11;
    static constexpr int kBonusColumns = 5;
    static constexpr int kGrowth = 1024;

    void Clear();
    void Add(int line, int main, int bonus);
    // Trims the entries to the count.
    void Trim();

    int Count() const { return count_; }
    const tWinEntry& Entry(int i) const { return entries_[std::size_t(i)]; }
    int CountOf(int main, int bonus) const;
    std::size_t Capacity() const { return entries_.size(); }

private:
    std::array<int, kMainRows * kBonusColumns> counts_{};
    std::vector<tWinEntry> entries_;
    int count_ = 0;
};

// A drawing to check: main numbers first, then the bonus numbers in use.
struct tCheckDrawing
{
    static constexpr int kMaxNumbers = 25;

    int mainCount = 0;
    int bonusCount = 0;
    std::array<uint8_t, kMaxNumbers> numbers{};
    tNumberSet mainSet;
    tNumberSet bonusSet;

    void Clear() { *this = tCheckDrawing{}; }
    int Number(int position) const { return numbers[std::size_t(position - 1)]; }
};

// Checks every ticket of a wheel against one drawing, taken from the current
// history (history mode) or typed by the player.
class tWCdata
{
public:
    // Gives the prize settings stored for the current lottery.
    using tPrizeLoader = std::function<tPrizeSettings()>;

    // drawing 0 is the last drawing of the history's range. The history may
    // be null; the engine then starts in typed mode.
    tWCdata(const tWheel& wheel, tZvh* history, tPrizeLoader loadPrizes, int drawing = 0);

    bool HistoryMode() const { return historyMode_; }
    // Switching it off clears the win list and the drawing.
    void SetHistoryMode(bool on);

    // Takes the drawing (clamped into the history's range) and checks it.
    void SelectDrawing(int index);
    // Checks typed numbers (each list ascending after this call); false and
    // nothing checked when the drawing cannot hold them (over 25 numbers).
    bool CheckTyped(std::vector<int> main, std::vector<int> bonus);

    bool Done() const { return done_; }
    int DrawingIndex() const { return drawingIndex_; }
    const tCheckDrawing& Drawing() const { return drawing_; }
    int MainHits() const { return mainHits_; }
    int BonusHits() const { return bonusHits_; }
    int PowerHits() const { return powerHits_; }
    const tWinList& Wins() const { return wins_; }
    const tPrizeSettings& Prizes() const { return prizes_; }
    const tNumberSet& PlayerSet() const { return playerSet_; }
    tZvh* History() const { return history_; }
    const tWheel& Wheel() const { return wheel_; }

private:
    bool historyUsable() const;
    void check();

    const tWheel& wheel_;
    tZvh* history_;
    tPrizeLoader loadPrizes_;
    int drawingIndex_ = 0;
    bool historyMode_ = false;
    tCheckDrawing drawing_;
    int bonusHits_ = 0;
    int mainHits_ = 0;
    int powerHits_ = 0;
    tNumberSet playerSet_;
    tWinList wins_;
    tPrizeSettings prizes_;
    bool done_ = false;
};

// *** Texts the window shows and the command line prints

// The summary memo of the last check, line by line, for the given settings.
QStringList WinCheckMemo(const tWCdata& data, const tPrizeSettings& prizes);

// One row of the results grid: "Win #", "Ticket", "Match", "Combinations"
// (the ticket with its markup: drawn main numbers bold, drawn bonus numbers blue).
struct tWinRow
{
    QString win;
    QString ticket;
    QString match;
    QString combination;
};
tWinRow WinCheckRow(const tWCdata& data, int entry);

// The player's numbers in display order: as entered, or with the numbers
// after the power numbers sorted (the power numbers keep their places first).
std::vector<int> DisplayOrder(const tWheel& wheel, bool sorted);
// The question before checking fewer numbers than a ticket holds.
QString VerifyCheckingText(int count, int pick);
// A typed drawing that the check cannot hold.
QString TooManyNumbersText(int main, int bonus);

// *** The printed report

// The category table of the report: a heading row ("", "Match %d" from the
// highest match shown down to 0), then "No Bonus" (or "Totals" without bonus
// numbers) and "+ %d bonus" rows; a cell holds the count, or "-" when its
// category does not count.
std::vector<QStringList> WinCheckCategoryTable(const tWCdata& data, const tPrizeSettings& prizes);
// The numbers joined by "-", those in the set bold ("<B>", "</B>").
QString MarkedNumbers(const std::vector<int>& numbers, const tNumberSet& marked);
// A result row as printed: the ticket's markup reduced to bold for the drawn numbers.
QString PrintedCombination(const QString& markup);
