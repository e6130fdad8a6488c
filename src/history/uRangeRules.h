#pragma once

#include <QDate>
#include <QString>

#include <algorithm>
#include <vector>

class tZvh;

// One structure period of a history: its drawings and how many numbers it used.
struct tStructureRow
{
    int first = 0;
    int last = 0;
    QString drawRange;
    QString dateRange;
    QString numbersUsed;
};

// What the range dialog hands back: start negative for the latest -start drawings.
struct tRangeChoice
{
    int start = 1;
    int end = 1;
    bool hideBonus = false;
};

// The rules of the drawing range dialog over an open history, without widgets.
class tRangeRules
{
public:
    static constexpr int kMinFixed = 5;
    static constexpr int kFixedStep = 50;
    static constexpr int kDefaultFixed = 500;

    // start negative: a fixed range of the latest -start drawings.
    tRangeRules(tZvh& zvh, int start, int end, bool hideBonus);

    static std::vector<tStructureRow> StructureRows(tZvh& zvh);
    const std::vector<tStructureRow>& Rows() const { return rows_; }

    QString Caption() const;
    int Drawings() const { return count_; }
    QDate FirstDate() const;
    QDate LastDate() const;

    int Start() const;
    int End() const { return end_; }
    QDate StartDate() const;
    QDate EndDate() const;
    // Start is kept in 1..end-1.
    void SetStart(int start);
    // An end not above start (or the fixed count), or beyond the last drawing, is replaced.
    void SetEnd(int end);
    // The drawing of the date (the next drawing when none is on it); the date shown becomes its date.
    void SetStartDate(const QDate& date);
    void SetEndDate(const QDate& date);

    bool Fixed() const { return fixed_; }
    int FixedCount() const { return fixedCount_; }
    int MaxFixed() const { return std::max(kMinFixed, count_); }
    // Leaving fixed mode starts at the latest structure period.
    void SetFixed(bool on);
    // Turns fixed mode on.
    void SetFixedCount(int count);
    void ChooseRow(int row);

    bool CanHideBonus() const;
    QString HideBonusCaption() const;
    bool HideBonus() const { return hideBonus_; }
    void SetHideBonus(bool on) { hideBonus_ = on; }

    tRangeChoice Choice() const;

private:
    int drawingOfDate(const QDate& date);

    tZvh& zvh_;
    std::vector<tStructureRow> rows_;
    int count_ = 0;
    int start_ = 1;
    int end_ = 1;
    bool fixed_ = false;
    int fixedCount_ = kDefaultFixed;
    bool hideBonus_ = false;
};
