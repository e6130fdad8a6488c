#pragma once

#include <QString>

#include <cstdint>
#include <span>
#include <vector>

// The minimum and maximum counts of winning tickets of a wheel, read from its
// guarantee table, and the Win Info table built from them.

// Tickets with exactly j matches when b of the numbers played (power numbers
// included) are correct and pr of the power numbers are among them: in the
// best arrangement (MaxWins) and the worst (MinWins). The table is in record
// form: one byte per entry when it holds exactly (k + 2) * k - 1 bytes, else
// 16-bit little-endian entries; entries beyond its end read as 0.
int MaxWins(uint32_t key, std::span<const uint8_t> table, int pr, int j, int b);
int MinWins(uint32_t key, std::span<const uint8_t> table, int pr, int j, int b);

enum class tWinCellKind
{
    Value,     // a count
    Dash,      // "---": no such case
    Empty,     // nothing to show
    Guarantee, // the count of the wheel's own guarantee
};

struct tWinInfoCell
{
    QString text;
    tWinCellKind kind = tWinCellKind::Value;
};

// One row of the grid: its label, the cells of both blocks for the prize
// levels P down to 1, and the hints of the label and of each block.
struct tWinInfoRow
{
    QString label;
    QString labelHint;
    std::vector<tWinInfoCell> maxCells;
    std::vector<tWinInfoCell> minCells; // empty for the "n/j" row (one merged empty cell)
    QString maxHint;
    QString minHint;
    bool missedTop = false; // the "n/j" row
};

struct tWinInfo
{
    int pickShown = 0; // P = pick + pw
    int power = 0;     // pw
    int correctPower = 0;
    QString caption;   // first caption line
    QString guarantee; // second caption line
    QString notExact;  // why the counts cannot be trusted; empty when the table is exact
    std::vector<tWinInfoRow> rows;
};

inline const QString kWinInfoTitle = QStringLiteral("Win Guarantee Minimums and Maximums");
inline const QString kWinInfoColumnHint =
    QStringLiteral("This column shows how many correct winning numbers are in your wheeled group of numbers. "
                   "The other numbers on "
                   "the line show the most and the least you would win with that number correct. See the "
                   "hint for each row for "
                   "exactly what is in the row.");
inline const QString kWinInfoMaxHeading = QStringLiteral("Maximum Winnings");
inline const QString kWinInfoMinHeading = QStringLiteral("Minimum Winnings");
inline const QString kPowerSpinHint =
    QStringLiteral("Click to show results with different numbers of correct power numbers.");
inline const QString kPowerLabelHint = QStringLiteral(
    "Number of correct Power Numbers. Any power numbers wrong are wrong in every combination.");
inline const QString kPowerTotalHint = QStringLiteral("Total number of Power Numbers in this wheel.");

// The Win Info of the key with pw power numbers of which pr are correct.
tWinInfo BuildWinInfo(uint32_t key, int pw, int pr, std::span<const uint8_t> table);

// "(with %s power number%s wrong)" for pw - pr wrong power numbers.
QString PowerWrongLine(const tWinInfo& info);

// The table as tab-separated text: both caption lines, the "##" line of prize
// levels, then one line per row, the blocks parted by "|".
QString WinInfoText(const tWinInfo& info);
