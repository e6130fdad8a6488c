/*
 * Keeps a range of drawings within bounds while its parts change one by one. A free range stores
 * its start; a fixed range stores a count and derives the start from the end. The history's range
 * table becomes rows at construction, and choosing a row copies its bounds into the free range.
 * Setters adjust unfit values instead of refusing them, so the caller should read the values back.
 * The history is held by reference and must outlive the rules.
 */
#include "history/uRangeRules.h"

#include "history/uPackedDate.h"
#include "history/uZvh.h"

#include <algorithm>

namespace {
// The first drawing of a period starting on packed, before later drawings of the same date.
int FirstDrawingFrom(tZvh& zvh, quint16 packed)
{
    int i = zvh.FindDrawing(packed);
    // The upper bound is tested before the dates are read, so a result past the last drawing is
    // returned unchanged.
    while (i > 1 && i <= zvh.DrawingCount() && zvh.PackedDate(i - 1) == zvh.PackedDate(i))
        --i;
    return i;
}

QString NumbersUsed(const tZvh& zvh, const tZvh::tRangeEntry& entry)
{
    QString text = QStringLiteral("%1/%2").arg(zvh.MainPerDrawing()).arg(entry.highestMain);
    const int bonus = zvh.BonusPerDrawing();
    if (bonus <= 0)
        return text;
    // A separate pool shows its own size, as in "5/69 + pb 1/26"; otherwise only the bonus count
    // follows, as in "6/49 + b" or "5/50 + 2b".
    if (zvh.SeparatePool())
        return text + QStringLiteral(" + pb %1/%2").arg(bonus).arg(entry.highestBonus);
    return text + (bonus == 1 ? QStringLiteral(" + b") : QStringLiteral(" + %1b").arg(bonus));
}
} // namespace

tRangeRules::tRangeRules(tZvh& zvh, int start, int end, bool hideBonus)
    : zvh_(zvh), rows_(StructureRows(zvh)), count_(zvh.DrawingCount()),
      hideBonus_(hideBonus && CanHideBonus())
{
    // The end is settled first because a free start is clamped against it.
    end_ = std::clamp(end, 1, std::max(1, count_));
    // Set in free mode too, so that switching to fixed mode finds a usable count. With 120
    // drawings the default 500 becomes 120.
    fixedCount_ = std::clamp(kDefaultFixed, kMinFixed, MaxFixed());
    if (start < 0) {
        fixed_ = true;
        fixedCount_ = std::clamp(-start, kMinFixed, MaxFixed());
    } else {
        start_ = std::clamp(start, 1, std::max(1, end_ - 1));
    }
}

std::vector<tStructureRow> tRangeRules::StructureRows(tZvh& zvh)
{
    // Finding a drawing remembers it; the rows leave the found drawing as it was.
    const int found = zvh.FoundDrawing();
    const auto table = zvh.RangeTable();
    const int count = zvh.DrawingCount();
    std::vector<int> firsts;
    // All starts are gathered before the rows are built, since a row's end depends on the next
    // period's start. A start past the last drawing is pulled back to it.
    for (const auto& entry : table)
        firsts.push_back(std::min(count, FirstDrawingFrom(zvh, entry.from)));
    std::vector<tStructureRow> rows;
    for (std::size_t k = 0; k < table.size() && count > 0; ++k) {
        tStructureRow row;
        row.first = firsts[k];
        // Starts 1 and 301 in 500 drawings give 1 to 300 and 301 to 500. The max keeps a row from
        // ending before it starts when two periods begin at the same drawing.
        row.last = k + 1 < table.size() ? std::max(row.first, firsts[k + 1] - 1) : count;
        row.drawRange = QStringLiteral("%1 to %2").arg(row.first).arg(row.last);
        row.dateRange = zvh.DateText(row.first) + QStringLiteral(" - ") + zvh.DateText(row.last);
        row.numbersUsed = NumbersUsed(zvh, table[k]);
        rows.push_back(row);
    }
    if (found > 0)
        zvh.FindDrawing(zvh.PackedDate(found));
    return rows;
}

QString tRangeRules::Caption() const
{
    return QStringLiteral("%1 Range - %2").arg(QStringLiteral("Set"), zvh_.LotteryName());
}

QDate tRangeRules::FirstDate() const
{
    return zvh_.Date(1);
}

QDate tRangeRules::LastDate() const
{
    return zvh_.Date(count_);
}

int tRangeRules::Start() const
{
    // Both ends count, so end 500 with a count of 50 starts at 451.
    return fixed_ ? std::max(1, end_ - fixedCount_ + 1) : start_;
}

QDate tRangeRules::StartDate() const
{
    return zvh_.Date(Start());
}

QDate tRangeRules::EndDate() const
{
    return zvh_.Date(end_);
}

void tRangeRules::SetStart(int start)
{
    // The inner max keeps the clamp's bounds in order when the end is 1.
    start_ = std::clamp(start, 1, std::max(1, end_ - 1));
}

void tRangeRules::SetEnd(int end)
{
    // With start 10 and 100 drawings, an end of 50 is kept, 150 becomes 100 and 7 becomes 11. In
    // fixed mode the count takes the place of the start.
    const int floor = fixed_ ? fixedCount_ : start_;
    if (end > floor && end <= count_)
        end_ = end;
    else if (end > floor)
        end_ = count_;
    else
        end_ = std::min(count_, floor + 1);
}

int tRangeRules::drawingOfDate(const QDate& date)
{
    return std::clamp(zvh_.FindDrawing(PackDate(date)), 1, std::max(1, count_));
}

void tRangeRules::SetStartDate(const QDate& date)
{
    SetStart(drawingOfDate(date));
}

void tRangeRules::SetEndDate(const QDate& date)
{
    SetEnd(drawingOfDate(date));
}

void tRangeRules::SetFixed(bool on)
{
    // Without this return, switching off twice would replace a start the user had set since.
    if (on == fixed_)
        return;
    fixed_ = on;
    if (!on && !rows_.empty())
        SetStart(rows_.back().first);
}

void tRangeRules::SetFixedCount(int count)
{
    fixedCount_ = std::clamp(count, kMinFixed, MaxFixed());
    fixed_ = true;
}

void tRangeRules::ChooseRow(int row)
{
    if (row < 0 || row >= int(rows_.size()))
        return;
    fixed_ = false;
    end_ = rows_[row].last;
    start_ = rows_[row].first;
    // A period of one drawing is widened backwards, so 7 to 7 becomes 6 to 7.
    if (start_ >= end_)
        start_ = std::max(1, end_ - 1);
}

bool tRangeRules::CanHideBonus() const
{
    return zvh_.BonusPerDrawing() > 0 && !zvh_.SeparatePool();
}

QString tRangeRules::HideBonusCaption() const
{
    const QString plural = zvh_.BonusPerDrawing() > 1 ? QStringLiteral("s") : QString();
    return QStringLiteral("Hide %1 number%2").arg(zvh_.BonusName(), plural);
}

tRangeChoice tRangeRules::Choice() const
{
    // Uses the constructor's convention, so passing these values back restores the same mode.
    return {fixed_ ? -fixedCount_ : start_, end_, hideBonus_};
}
