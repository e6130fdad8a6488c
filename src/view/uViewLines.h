#pragma once

#include "engine/BaseWheel.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

// The lines of a made wheel as the wheel view shows them: per-line sum,
// odd and low counts, the distributions over all lines, the sort order of
// the grid and every text of its cells, headers and labels.

enum tViewColumn : int
{
    kColLine,
    kColCombination,
    kColSum,
    kColOddEven,
    kColLowHigh,
    kViewColumns,
};

inline const QStringList kViewHeadings{QStringLiteral("Line"), QStringLiteral("Combination"),
                                       QStringLiteral("Sum"), QStringLiteral("O/E"), QStringLiteral("L/H")};

// Entry k = lines holding exactly k odd (or low) numbers.
constexpr int kDistributionSize = 26;
using tDistribution = std::array<int, kDistributionSize>;

struct tRawData
{
    int32_t line = 0; // 0-based
    int32_t sum = 0;
    int32_t odd = 0;
    int32_t low = 0;
};

struct tSortData
{
    int32_t line = 0;
    int32_t key = 0;
};

// Colours as 0x00BBGGRR.
constexpr uint32_t kClYellow = 0x00FFFF;
constexpr uint32_t kHeaderStart = 0xFAFAFA;
constexpr uint32_t kHeaderFinish = 0xD6D3CE;

// A header cell's gradient, from its start (left) to its finish (right).
struct tHeaderColours
{
    uint32_t start = kHeaderStart;
    uint32_t finish = kHeaderFinish;

    friend bool operator==(const tHeaderColours&, const tHeaderColours&) = default;
};

class tViewLines
{
public:
    // Builds the statistics and sorts into ascending line order.
    explicit tViewLines(const tWheel& wheel);
    explicit tViewLines(tWheel&&) = delete; // borrows the wheel

    // After the wheel's numbers were rearranged: statistics anew, rows back
    // in ascending line order.
    void Rebuild();

    // Numbers up to Half() count as low.
    int TopNumber() const { return wheel_.HighestNumber(); }
    int Half() const { return (TopNumber() + 1) / 2; }
    const std::vector<tRawData>& Raw() const { return raw_; }
    const tDistribution& OddDistribution() const { return odd_; }
    const tDistribution& LowDistribution() const { return low_; }

    // A click on a header cell: the same column (Line and Combination count
    // as one) flips the direction, another starts ascending.
    void SortBy(int column);
    int SortColumn() const { return sortColumn_; }
    int Direction() const { return direction_; }

    int Rows() const { return int(sorted_.size()); }
    // The line (0-based) shown in grid row (0-based, below the header).
    int LineAt(int row) const { return sorted_[std::size_t(row)].line; }
    const tRawData& RowData(int row) const { return raw_[std::size_t(LineAt(row))]; }

    // A body cell; on the selected row power numbers are marked in yellow, else in blue.
    QString CellText(int row, int column, bool selected) const;
    // The printed cells: line number, ticket (power numbers in <B>..</B>),
    // and those of sum, odd/even and low/high that are asked for.
    QStringList PrintCells(int row, bool sums, bool oddEven, bool lowHigh) const;
    tHeaderColours HeaderColours(int column) const;
    QString HeaderHint(int column) const;

private:
    void build();
    QString ticketText(int line, const QString& before, const QString& after) const;
    bool isPower(int number) const;

    const tWheel& wheel_;
    std::vector<tRawData> raw_;
    std::vector<tSortData> sorted_;
    tDistribution odd_{};
    tDistribution low_{};
    int sortColumn_ = kColLine;
    int direction_ = -1;
};

// The player's numbers (power numbers included): as the wheel holds them,
// power numbers first, or ascending.
std::vector<int> ViewNumbers(const tWheel& wheel, bool sorted);
// Two-digit numbers joined by "-", a line break after every perLine-th.
QString NumbersLabelText(const tWheel& wheel, bool sorted, int perLine);
// How many "99-" pieces of pieceWidth fit into width (at least one).
int NumbersPerLine(int width, int pieceWidth);
QString NumbersHint(bool sorted);
inline const QString kNumbersFirstHint = QStringLiteral("Click to view numbers in sorted order.");

QString YourNumbersText(const tWheel& wheel);
QString LottoLabelText(const QString& lottery);
QString SavedLabelText(const tWheel& wheel);
// The saved date and time as the view shows them (short date, long time).
QString SavedDateTimeText(const tWheel& wheel);

// *** Printed texts

// "Wheel %s %s": the short code and the Ref, or "(not Saved)".
QString ViewPrintTitle(const tWheel& wheel);
// The centre of the page heading: caption, line break, description.
QString ViewPrintCentre(const tWheel& wheel);
// "(Saved: ... for ... Ref: ...)" or "(Not Saved)".
QString ViewPrintNote(const tWheel& wheel);
inline const QString kViewPrintVersion = QStringLiteral("MIRELWN Version: ");
// The widest line texts: the line count, the ticket 01-02-... of the pick
// size, and the largest possible sum (the pick size highest numbers up to the
// player's highest).
QString WidestLineText(const tWheel& wheel);
QString WidestTicketText(const tWheel& wheel);
QString LargestSumText(const tWheel& wheel);
// The numbers section's pieces: "07-", ..., the last without "-", power
// numbers in <B>..</B>.
QStringList PrintedNumberPieces(const tWheel& wheel);

// *** Hints of the actions

inline const QString kOptimizeHint =
    QStringLiteral("Optimize the Wheel by re-arranging your numbers to get a better average sum or spread.");
inline const QString kOptimizeFullHint = QStringLiteral("Optimize is not available for full wheels.");
inline const QString kOptimizeFullWarning = QStringLiteral(
    "Optimizing re-arranges your numbers to try to find a better set of combinations. Full Wheels always "
    "produce the same combinations regardless of the order of the numbers so optimizing does nothing and "
    "therefore is disabled for full wheels.");
inline const QString kNoPrinters = QStringLiteral("No printers are installed.");
