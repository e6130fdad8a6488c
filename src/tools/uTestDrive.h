#pragma once

#include "tools/uPrizeSettings.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class tWheel;
class tZvh;

// A set of lottery numbers 0..127 as a bit mask: bit n is number n.
struct tNumberMask
{
    uint64_t low = 0;
    uint64_t high = 0;

    void Add(int number);
};

// The counts of one run or one drawing: [main matches 0..25][bonus matches 0..4].
class tMatchCounts
{
public:
    static constexpr int kMainRows = 26;
    static constexpr int kBonusColumns = 5;

    int At(int m, int b) const;
    void Add(int m, int b, int count) { counts_[index(m, b)] += count; }
    int Largest() const;

private:
    static std::size_t index(int m, int b) { return std::size_t(m * kBonusColumns + b); }
    std::array<int, kMainRows * kBonusColumns> counts_{};
};

// Which category a ticket with m main and b bonus matches is counted in:
// (m, b) when it counts, else (m, 0) when b > 0 and that counts, else none.
class tCategoryTable
{
public:
    static constexpr int kNone = -1;

    explicit tCategoryTable(const tPrizeSettings& prizes);
    // The bonus column the ticket is counted in, or kNone.
    int ColumnOf(int m, int b) const { return columns_[std::size_t(m * tMatchCounts::kBonusColumns + b)]; }

private:
    std::array<int8_t, tMatchCounts::kMainRows * tMatchCounts::kBonusColumns> columns_{};
};

// The wheel's tickets and a stretch of drawings as masks, checked pair by pair.
class tTestDriveData
{
public:
    // Every ticket of the wheel (power numbers included).
    explicit tTestDriveData(const tWheel& wheel);

    // Drawing i's first `main` numbers and its next `bonus` numbers.
    void AddDrawing(const tNumberMask& main, const tNumberMask& bonus);
    // The drawings of the history's selected range, with `bonus` bonus numbers.
    void AddRange(const tZvh& history, int bonus);

    int Tickets() const { return int(tickets_.size()); }
    int Drawings() const { return int(mains_.size()); }
    // The categories drawing i (0-based) hits, added to `drawing`.
    void Check(int i, bool withBonus, const tCategoryTable& table, tMatchCounts& drawing) const;

private:
    std::vector<tNumberMask> tickets_;
    bool narrow_ = true; // no ticket holds a number above 63
    int size_ = 0;       // the most numbers a ticket holds
    std::vector<tNumberMask> mains_;
    std::vector<tNumberMask> bonuses_;
};

// What a run leaves: the totals over the range, one result string per drawing
// (empty when it hit no counted category) and the drawings that hit one.
struct tTestDriveResult
{
    int first = 0; // the range's first drawing index in the history
    int top = 0;   // the highest match a result can show
    int bonusLevels = 0;
    tMatchCounts totals;
    QStringList results;
    std::vector<int> winners; // indexes into results
    bool cancelled = false;
    // The categories that count, b = 0 to bonusLevels and m = top down to 0,
    // and per drawing the tickets counted in each: hits[i * size + c].
    std::vector<std::pair<int, int>> categories;
    std::vector<int> hits;

    int DrawingOf(int result) const { return first + result; }
    int Drawings() const { return int(results.size()); }
    int Hits(int result, int category) const
    {
        return hits[std::size_t(result) * categories.size() + std::size_t(category)];
    }
};

// "%d-%d#%s " for each category the drawing hit: b = 0 to bonus, m = top down to 0.
QString DrawingResult(const tMatchCounts& counts, int top, int bonus);

// Called before each drawing with its index in the history; true cancels.
using tDriveStep = std::function<bool(int drawing)>;

// Checks every ticket of the wheel against every drawing of the history's
// selected range, with prizes.bonusToUse bonus numbers.
tTestDriveResult RunTestDrive(const tWheel& wheel, const tZvh& history, const tPrizeSettings& prizes,
                              const tDriveStep& step = {});

// *** The window's texts and searches

// The text Find Match looks for: "-%d#".
QString FindMatchText(int match);
// The row (1-based) of the next Results cell holding the text, starting after
// `current` and wrapping to row 1; 0 when the search came back to `start`.
int FindNextRow(const QStringList& cells, const QString& text, int current, int start);
QString NotFoundText(const QString& text);

// The progress window's time labels after `processed` of `size` drawings.
struct tDriveTimes
{
    QString elapsed;
    QString remaining; // empty while nothing is processed
};
tDriveTimes DriveTimes(int size, int processed, qint64 elapsedMs);

// The grid's drawings (offsets into results): the winners, or every drawing;
// with winners only and none, one empty row (-1).
std::vector<int> DriveRows(const tTestDriveResult& result, bool onlyWinners);
// The "Results" cell: the result string, or "---" when empty.
QString ResultCell(const tTestDriveResult& result, int row);

// One row of the totals panel: "m" or "m + bb", and the total or "-".
struct tTotalsRow
{
    QString match;
    QString times;
};
// For b = 0 to bonus and m = top down to 0, each category that counts.
std::vector<tTotalsRow> TotalsRows(const tTestDriveResult& result, const tPrizeSettings& prizes, int bonus);
QString TotalsHeading(int drawings);

// The bonus button: "B-" with none in use, else "B+", and its hint.
QString BonusCaption(bool inUse);
QString BonusHint(bool inUse);

// *** Hints and labels

// "Range is %d drawings, draw #%d to #%d (%s to %s)%s.  Click to change.",
// with whether bonus numbers are excluded for lotteries that have some in
// the main pool.
QString RangeHint(const tZvh& history);
// The hint of a grid row: drawing, date and every number of the drawing,
// the player's numbers bold.
QString DrawingHint(const tZvh& history, int drawing, const std::vector<int>& player);
// "*** Not Saved ***", or "Saved " with date and time and ": " and the Ref.
QString SavedRefText(const tWheel& wheel);
// The numbers two-digit, joined by "-", a line break after every perLine.
QString WrappedNumbers(const std::vector<int>& numbers, int perLine);
// "Click to see numbers sorted." / "Click to see numbers in order entered."
QString NumbersOrderHint(bool sorted);
// The caption of Show Winners in the pop-up menu for a grid row (-1: the
// heading row).
QString ShowWinnersCaption(const tTestDriveResult& result, const std::vector<int>& rows, int row);
inline const QString kNoWinningDrawings =
    QStringLiteral("No drawings in this lotto history match your prize settings.");

// The printed totals line: per m from top down, "%d-%d+b " for the bonus
// categories that count and were hit, then "%d-%d# "; "No matches" when
// nothing was hit.
QString PrintedTotalsLine(const tTestDriveResult& result, const tPrizeSettings& prizes);
