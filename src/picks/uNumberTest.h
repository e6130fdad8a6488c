#pragma once

#include "engine/BaseWheel.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

class tZvh;

// How often the player's numbers came together in the drawings of a
// history's current range: for m = 0..K, the drawings holding m of them. Also
// counts every number's hits over the range for the frequency chart.
class tNumberTest
{
public:
    static constexpr int kMaxMatches = 26;
    static inline const QString kCaption = QStringLiteral("Number Test");
    static inline const QString kNoLotto = QStringLiteral("No Lotto Selected");
    static inline const QString kHistoryHint = QStringLiteral("Click to change to a different history file");
    static inline const QString kNoResults =
        QStringLiteral("No results are available without selecting a history first.");
    static inline const QStringList kColumnTitles = {QStringLiteral("Numbers Matched"),
                                                     QStringLiteral("Drawings"), QStringLiteral("- % -")};

    // positions: byte 0 = N (power numbers included), bytes 1..N the
    // numbers, the powerCount power numbers first.
    tNumberTest(quint32 descriptor, int powerCount, const tNumbersList& positions);

    int Numbers() const { return int(numbers_.size()); }
    int PowerCount() const { return power_; }
    const std::vector<int>& PlayerNumbers() const { return numbers_; }
    bool IsPower(int index) const { return index < power_; }

    // Counts the history's range again; no results without an open history.
    void Count(const tZvh* zvh);
    bool HasResults() const { return hasResults_; }
    const QString& HistoryName() const { return historyName_; }
    // K: the main numbers of a drawing.
    int Drawn() const { return drawn_; }
    int Drawings() const { return drawings_; }
    int Matches(int m) const { return m >= 0 && m < kMaxMatches ? matches_[m] : 0; }
    double Percent(int m) const;

    // The lowest and highest number of the chart and the hits of number v.
    int ChartLow() const { return chartLow_; }
    int ChartHigh() const { return chartHigh_; }
    int Hits(int v) const { return v >= 0 && v < 100 ? hits_[v] : 0; }
    // Hits a number would have if all came up equally often.
    double AverageHits() const;
    bool IsChosen(int v) const;
    bool IsChosenPower(int v) const;

    // *** Texts

    QString TitleLine() const;
    QString GuaranteeLine() const;
    QString YourNumbersCaption() const;
    // The numbers as "07-12-..." with a line break after every perLine numbers.
    QString NumbersText(int perLine) const;
    QString Description() const;
    QString HistoryText() const { return hasResults_ ? historyName_ : kNoLotto; }
    // Row m (0..K) of the table: matched, drawings, share.
    QStringList Row(int m) const;
    // The hint of the header row (row -1) or of row m, for column 0..2.
    QString Hint(int m, int column) const;
    // 11 points, 10 when more than 20 numbers are drawn.
    int TableFontSize() const { return drawn_ > 20 ? 10 : 11; }
    QString ChartCaption() const;
    static inline const QString kLegendWheeled = QStringLiteral("Your numbers");
    static inline const QString kLegendPower = QStringLiteral("Your power numbers");
    static inline const QString kLegendOther = QStringLiteral("Other numbers");

    // *** Printing

    QString PrintTitle() const { return QStringLiteral("Number Test Results - ") + historyName_; }
    // "Your %d Numbers" and the numbers with the power numbers in <B>.
    QString PrintNumbersCaption() const;
    QStringList PrintNumberTokens() const;
    QString PrintPercent(int m) const;

private:
    quint32 descriptor_;
    int power_;
    std::vector<int> numbers_;
    bool hasResults_ = false;
    QString historyName_;
    int drawn_ = 0;
    int drawings_ = 0;
    std::array<int, kMaxMatches> matches_{};
    std::array<int, 100> hits_{};
    int chartLow_ = 1;
    int chartHigh_ = 0;
};

// A number with thousands separators and the given decimals.
QString GroupedNumber(double value, int decimals);
