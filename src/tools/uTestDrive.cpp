/*
 * Checks the tickets of a wheel against the drawings in a history's selected range and turns the
 * outcome into texts for a window and for print. RunTestDrive loads tickets and drawings as bit
 * masks into tTestDriveData, then calls Check for each drawing, which counts tickets per pair of
 * main and bonus matches and lets tCategoryTable decide where each pair is credited. The resulting
 * tTestDriveResult is what the row, cell, caption and totals functions read. Its rows are offsets
 * from the range's first drawing, not history indexes.
 */
#include "tools/uTestDrive.h"

#include "engine/BaseWheel.h"
#include "engine/uCombi.h"
#include "history/uZvh.h"
#include "history/uZvhLayout.h"

#include <QDateTime>
#include <QLocale>

#include <algorithm>
#include <bit>
#include <cmath>

// *** Masks and counts

void tNumberMask::Add(int number)
{
    // Numbers outside the two words are dropped, since a shift by 64 or more is undefined. Number
    // 70 becomes bit 6 of high.
    if (number < 0 || number > 127)
        return;
    if (number < 64)
        low |= uint64_t(1) << number;
    else
        high |= uint64_t(1) << (number - 64);
}

int tMatchCounts::At(int m, int b) const
{
    // Out-of-range pairs read as zero here, while Add does no such check and relies on its callers
    // for valid indexes.
    if (m < 0 || m >= kMainRows || b < 0 || b >= kBonusColumns)
        return 0;
    return counts_[index(m, b)];
}

int tMatchCounts::Largest() const
{
    return *std::max_element(counts_.begin(), counts_.end());
}

tCategoryTable::tCategoryTable(const tPrizeSettings& prizes)
{
    for (int m = 0; m < tMatchCounts::kMainRows; ++m)
        for (int b = 0; b < tMatchCounts::kBonusColumns; ++b) {
            // A ticket whose bonus matches win nothing extra falls back to its main matches: if 4
            // + 2 does not count but plain 4 does, it goes to column 0. If neither counts it stays
            // kNone.
            int column = kNone;
            if (prizes.Counts(m, b))
                column = b;
            else if (b > 0 && prizes.Counts(m, 0))
                column = 0;
            columns_[std::size_t(m * tMatchCounts::kBonusColumns + b)] = int8_t(column);
        }
}

// *** The check

namespace {

constexpr int kKeys = tMatchCounts::kMainRows * tMatchCounts::kBonusColumns;
// Four histograms side by side, so that runs of tickets in one category do
// not wait on each other's increments.
constexpr int kLanes = 4;
using tHistogram = std::array<std::array<int, kKeys>, kLanes>;

// Inlined into the kernel below, so that they get its popcount instruction.
#define WNOVA_KERNEL_PART inline __attribute__((always_inline))

// The common numbers are the bits set in both masks. The narrow form skips the high words, which
// is right only when one side has none set there.
template <bool narrow>
WNOVA_KERNEL_PART int matches(const tNumberMask& a, const tNumberMask& b)
{
    if constexpr (narrow)
        return std::popcount(a.low & b.low);
    else
        return std::popcount(a.low & b.low) + std::popcount(a.high & b.high);
}

template <bool narrow, bool withBonus>
WNOVA_KERNEL_PART int keyOf(const tNumberMask& ticket, const tNumberMask& main, const tNumberMask& bonus)
{
    // The key packs both counts into one index: 4 main and 1 bonus match give 4 * 5 + 1 = 21. The
    // bonus count must stay below 5, or the key would land in the row of the next m.
    const int m = matches<narrow>(ticket, main) * tMatchCounts::kBonusColumns;
    if constexpr (withBonus)
        return m + matches<narrow>(ticket, bonus);
    else
        return m;
}

// Counts tickets by key m * 5 + b; narrow when no ticket holds a number above 63.
template <bool narrow, bool withBonus>
WNOVA_KERNEL_PART void countKeys(const tNumberMask* tickets, int count, const tNumberMask& main,
                                 const tNumberMask& bonus, tHistogram& keys)
{
    int t = 0;
    // Each of four neighbouring tickets counts into its own lane. The last one to three tickets go
    // to lane 0, which changes nothing because Check adds the lanes up.
    for (; t + kLanes <= count; t += kLanes)
        for (int lane = 0; lane < kLanes; ++lane)
            ++keys[std::size_t(lane)][std::size_t(keyOf<narrow, withBonus>(tickets[t + lane], main, bonus))];
    for (; t < count; ++t)
        ++keys[0][std::size_t(keyOf<narrow, withBonus>(tickets[t], main, bonus))];
}

// Compiled once with the popcnt instruction and once without, and the version that suits the
// processor is picked at run time. The two flags are turned into template arguments here, so the
// loop over the tickets never tests them.
__attribute__((target_clones("popcnt", "default"))) void histogramOf(const tNumberMask* tickets, int count,
                                                                     bool narrow, tNumberMask main,
                                                                     tNumberMask bonus, bool withBonus,
                                                                     tHistogram& keys)
{
    if (narrow)
        withBonus ? countKeys<true, true>(tickets, count, main, bonus, keys)
                  : countKeys<true, false>(tickets, count, main, bonus, keys);
    else
        withBonus ? countKeys<false, true>(tickets, count, main, bonus, keys)
                  : countKeys<false, false>(tickets, count, main, bonus, keys);
}

} // namespace

tTestDriveData::tTestDriveData(const tWheel& wheel)
{
    // The buffer holds kCombinationBytes numbers, so no more than that are read from it per
    // ticket.
    const int size = std::min(wheel.PickAll(), kCombinationBytes);
    uint8_t ticket[kCombinationBytes];
    // A negative count would turn into a huge size when converted, hence the lower limit of 0.
    tickets_.reserve(std::size_t(std::max(wheel.Combinations(), 0)));
    for (int line = 1; line <= wheel.Combinations(); ++line) {
        wheel.Ticket(line, ticket);
        tNumberMask mask;
        for (int i = 0; i < size; ++i)
            mask.Add(ticket[i]);
        tickets_.push_back(mask);
        // One ticket with a number above 63 switches the whole wheel to the two-word comparison.
        // The size counts distinct numbers, as repeats share a bit, and so bounds the main matches
        // a ticket can reach.
        narrow_ = narrow_ && mask.high == 0;
        size_ = std::max(size_, std::popcount(mask.low) + std::popcount(mask.high));
    }
}

void tTestDriveData::AddDrawing(const tNumberMask& main, const tNumberMask& bonus)
{
    mains_.push_back(main);
    bonuses_.push_back(bonus);
}

void tTestDriveData::AddRange(const tZvh& history, int bonus)
{
    const int mainCount = history.MainPerDrawing();
    const int stored = history.RecordSize() - ZvhLayout::kRecordNumbers;
    // Reading stops at the end of the record even when more bonus numbers are asked for than it
    // stores.
    const int total = std::min(mainCount + bonus, stored);
    for (int d = history.RangeStart(); d <= history.RangeEnd(); ++d) {
        const quint8* record = history.Drawing(d);
        tNumberMask main;
        tNumberMask extra;
        // A drawing without a record still adds a pair of empty masks, so that index i keeps
        // meaning the range's first drawing plus i.
        for (int i = 1; record && i <= total; ++i) {
            const int value = record[ZvhLayout::kRecordNumbers + i - 1];
            // Zero marks an empty place and is skipped. Positions after mainCount go to the bonus
            // mask.
            if (value != 0)
                (i > mainCount ? extra : main).Add(history.NumberOf(value));
        }
        AddDrawing(main, extra);
    }
}

void tTestDriveData::Check(int i, bool withBonus, const tCategoryTable& table, tMatchCounts& drawing) const
{
    tHistogram keys;
    // No ticket matches more than size_ main numbers, so only the keys up to that row are cleared
    // and summed: 35 for tickets of 6 numbers. The rest of the array stays uninitialised and must
    // not be read.
    const int used = std::min((size_ + 1) * tMatchCounts::kBonusColumns, kKeys);
    for (auto& lane : keys)
        std::fill_n(lane.begin(), used, 0);
    histogramOf(tickets_.data(), Tickets(), narrow_, mains_[std::size_t(i)], bonuses_[std::size_t(i)],
                withBonus, keys);
    for (int key = 0; key < used; ++key) {
        int count = 0;
        for (const auto& lane : keys)
            count += lane[std::size_t(key)];
        if (count == 0)
            continue;
        // Undoes the packing of keyOf: key 21 gives m = 4 and b = 1.
        const int m = key / tMatchCounts::kBonusColumns;
        const int b = key % tMatchCounts::kBonusColumns;
        // Several keys can end in the same column through the fallback, so counts are added, not
        // assigned.
        if (const int column = table.ColumnOf(m, b); column != tCategoryTable::kNone)
            drawing.Add(m, column, count);
    }
}

QString DrawingResult(const tMatchCounts& counts, int top, int bonus)
{
    QString text;
    // Categories without bonus come first, the highest match leading, as in "2-4# 1-3#+1B ".
    // FindMatchText relies on this form: the dash and "#" around the match keep a search for 1
    // from finding 11.
    for (int b = 0; b <= bonus; ++b)
        for (int m = top; m >= 0; --m)
            if (const int count = counts.At(m, b); count > 0)
                text += QString::asprintf("%d-%d#%s ", count, m,
                                          b > 0 ? qPrintable(QStringLiteral("+%1B").arg(b)) : "");
    return text;
}

tTestDriveResult RunTestDrive(const tWheel& wheel, const tZvh& history, const tPrizeSettings& prizes,
                              const tDriveStep& step)
{
    tTestDriveResult result;
    result.first = history.RangeStart();
    // Without a usable range the result stays empty, with no drawings and no winners, and only the
    // first index is set.
    if (!history.IsOpen() || history.DrawingCount() == 0 || history.RangeEnd() < history.RangeStart())
        return result;
    // The smaller of the settings' and the history's bonus count applies, kept within 0 to 4 so
    // that the keys stay in their rows. Settings of 2 with 1 in use give 1.
    const int bonus =
        std::clamp(std::min(prizes.bonusToUse, history.BonusInUse()), 0, tMatchCounts::kBonusColumns - 1);
    result.bonusLevels = bonus;
    result.top = std::min(wheel.PickAll(), history.MainPerDrawing());
    tTestDriveData data(wheel);
    data.AddRange(history, bonus);
    const tCategoryTable table(prizes);
    for (int b = 0; b <= bonus; ++b)
        for (int m = result.top; m >= 0; --m)
            if (prizes.Counts(m, b))
                result.categories.emplace_back(m, b);
    // One flat block, a drawing after another: with 3 categories, drawing 2 starts at index 6.
    result.hits.assign(std::size_t(data.Drawings()) * result.categories.size(), 0);
    // Every drawing gets an empty string up front, so a cancelled run still has one entry per
    // drawing.
    for (int i = 0; i < data.Drawings(); ++i)
        result.results << QString();
    for (int i = 0; i < data.Drawings(); ++i) {
        // Asked before the drawing is checked, so the drawing at which the run is cancelled adds
        // nothing to the totals.
        if (step && step(result.DrawingOf(i))) {
            result.cancelled = true;
            break;
        }
        tMatchCounts drawing;
        data.Check(i, bonus > 0, table, drawing);
        for (int m = 0; m < tMatchCounts::kMainRows; ++m)
            for (int b = 0; b <= bonus; ++b)
                result.totals.Add(m, b, drawing.At(m, b));
        result.results[i] = DrawingResult(drawing, result.top, bonus);
        for (std::size_t c = 0; c < result.categories.size(); ++c)
            result.hits[std::size_t(i) * result.categories.size() + c] =
                drawing.At(result.categories[c].first, result.categories[c].second);
    }
    // Runs after a cancel too, and then lists the winners among the drawings checked so far.
    for (int i = 0; i < result.results.size(); ++i)
        if (!result.results[i].isEmpty())
            result.winners.push_back(i);
    return result;
}

// *** Texts and searches

QString FindMatchText(int match)
{
    return QString::asprintf("-%d#", match);
}

int FindNextRow(const QStringList& cells, const QString& text, int current, int start)
{
    const int rows = int(cells.size());
    if (rows == 0 || text.isEmpty())
        return 0;
    int row = current;
    for (int tried = 0; tried < rows; ++tried) {
        // Rows count from 1, so the last row is followed by row 1. The start row ends the search
        // before its own cell is tested; with a start of 0 no row ends it early and each is tried
        // at most once.
        row = row >= rows ? 1 : row + 1;
        if (row == start)
            return 0;
        if (cells[row - 1].contains(text))
            return row;
    }
    return 0;
}

QString NotFoundText(const QString& text)
{
    return QStringLiteral("%1 not found.").arg(text);
}

namespace {

QString clock(qint64 seconds)
{
    return QString::asprintf("%d:%.2d:%.2d", int(seconds / 3600), int(seconds / 60 % 60), int(seconds % 60));
}

} // namespace

tDriveTimes DriveTimes(int size, int processed, qint64 elapsedMs)
{
    if (processed <= 0)
        return {};
    // Scales the time so far up to all drawings: 200 of 1000 in 3000 ms make 15000 ms in total, so
    // 12 s remain. The 64-bit product keeps long runs from overflowing.
    const qint64 estimated = qint64(size) * elapsedMs / processed;
    return {QStringLiteral("Elapsed time: ") + clock(elapsedMs / 1000),
            QStringLiteral("Estimated Remaining: ") + clock((estimated - elapsedMs) / 1000)};
}

std::vector<int> DriveRows(const tTestDriveResult& result, bool onlyWinners)
{
    // The single -1 keeps one row in the grid when nothing won; ResultCell shows it as "---" and
    // ShowWinnersCaption reports no winners for it.
    if (onlyWinners)
        return result.winners.empty() ? std::vector<int>{-1} : result.winners;
    std::vector<int> rows(std::size_t(result.results.size()));
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i] = int(i);
    return rows;
}

QString ResultCell(const tTestDriveResult& result, int row)
{
    if (row < 0 || row >= result.results.size() || result.results[row].isEmpty())
        return QStringLiteral("---");
    return result.results[row];
}

std::vector<tTotalsRow> TotalsRows(const tTestDriveResult& result, const tPrizeSettings& prizes, int bonus)
{
    QLocale locale;
    // Clearing the omit flag makes large totals appear with the locale's group separators.
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    std::vector<tTotalsRow> rows;
    for (int b = 0; b <= bonus; ++b)
        for (int m = result.top; m >= 0; --m) {
            if (!prizes.Counts(m, b))
                continue;
            const int total = result.totals.At(m, b);
            rows.push_back({b > 0 ? QStringLiteral("%1 + %2b").arg(m).arg(b) : QString::number(m),
                            total > 0 ? locale.toString(total) : QStringLiteral("-")});
        }
    return rows;
}

QString TotalsHeading(int drawings)
{
    return QStringLiteral("Total  (%1 draws)").arg(drawings);
}

QString BonusCaption(bool inUse)
{
    return inUse ? QStringLiteral("B+") : QStringLiteral("B-");
}

QString BonusHint(bool inUse)
{
    return inUse ? QStringLiteral("Bonus numbers are INCLUDED. Click to exclude them.")
                 : QStringLiteral("Bonus numbers are EXCLUDED. Click to include them.");
}

// *** Hints and labels

QString RangeHint(const tZvh& history)
{
    const int first = history.RangeStart();
    const int last = history.RangeEnd();
    QString bonus;
    // Only lotteries that draw their bonus numbers from the main pool get this addition; for a
    // separate pool it stays empty.
    if (history.BonusPerDrawing() > 0 && !history.SeparatePool())
        bonus = history.BonusInUse() > 0 ? QStringLiteral(" - Bonus numbers are INCLUDED")
                                         : QStringLiteral(" - Bonus numbers are EXCLUDED");
    return QStringLiteral("Range is %1 drawings, draw #%2 to #%3 (%4 to %5)%6.  Click to change.")
        .arg(history.DrawingsInRange())
        .arg(first)
        .arg(last)
        .arg(history.DateText(first), history.DateText(last), bonus);
}

// Lists the stored numbers of one drawing, main numbers first, with those found in player set in
// bold. It uses all bonus numbers per drawing, whether or not the history has them in use.
QString DrawingHint(const tZvh& history, int drawing, const std::vector<int>& player)
{
    const quint8* record = history.Drawing(drawing);
    const int mainCount = history.MainPerDrawing();
    const int stored =
        std::min(mainCount + history.BonusPerDrawing(), history.RecordSize() - ZvhLayout::kRecordNumbers);
    QString numbers;
    for (int i = 1; record && i <= stored; ++i) {
        const int value = record[ZvhLayout::kRecordNumbers + i - 1];
        const int number = history.NumberOf(value);
        if (value != 0) {
            const QString text = QString::asprintf("%.2d", number);
            const bool mine = std::find(player.begin(), player.end(), number) != player.end();
            numbers += mine ? QStringLiteral("<b>") + text + QStringLiteral("</b>") : text;
            numbers += QLatin1Char('-');
        }
        // At the end of the main numbers, and again at the end of the record, the last dash gives
        // way to two spaces, which sets the bonus numbers apart: "03-17-22  05  ".
        if (i == mainCount || i == stored) {
            if (numbers.endsWith(QLatin1Char('-')))
                numbers.chop(1);
            numbers += QStringLiteral("  ");
        }
    }
    if (numbers.endsWith(QLatin1Char('-')))
        numbers.chop(1);
    return QStringLiteral(
               "<font size=\"11\">%1 %2 %3</font>\rClick drawing numbers to see the wincheck details.")
        .arg(drawing)
        .arg(history.DateText(drawing), numbers);
}

QString SavedRefText(const tWheel& wheel)
{
    if (!wheel.IsSaved())
        return QStringLiteral("*** Not Saved ***");
    // SavedAt counts days from 30 December 1899, with the time of day as the fraction: 2.25 is two
    // days and six hours. Rounding to whole milliseconds absorbs the inexactness of the
    // floating-point value.
    const QDateTime at = QDateTime(QDate(1899, 12, 30), QTime(0, 0))
                             .addMSecs(qint64(std::llround(wheel.SavedAt() * 86400000.0)));
    const QString reference =
        wheel.Reference().isEmpty() ? QString() : QStringLiteral(": ") + wheel.Reference();
    return QStringLiteral("Saved %1%2").arg(QLocale().toString(at, QLocale::ShortFormat), reference);
}

QString WrappedNumbers(const std::vector<int>& numbers, int perLine)
{
    // At least 1, since the remainder below would otherwise divide by zero.
    perLine = std::max(1, perLine);
    QString text;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        // The dash stays at the end of the full line: with 3 per line, four numbers give
        // "01-02-03-" and then "04".
        if (i > 0)
            text += i % std::size_t(perLine) == 0 ? QStringLiteral("-\n") : QStringLiteral("-");
        text += QString::asprintf("%.2d", numbers[i]);
    }
    return text;
}

QString NumbersOrderHint(bool sorted)
{
    return sorted ? QStringLiteral("Click to see numbers in order entered.")
                  : QStringLiteral("Click to see numbers sorted.");
}

QString ShowWinnersCaption(const tTestDriveResult& result, const std::vector<int>& rows, int row)
{
    if (row < 0)
        return QStringLiteral("Nothing to show for the column headings row");
    // The grid row is first mapped through rows to an offset into results, because a winners-only
    // grid skips drawings. An offset past the end reads as an empty string and so as no winners.
    // With first = 101, offset 4 is named as draw 105.
    const int offset = row < int(rows.size()) ? rows[std::size_t(row)] : -1;
    if (offset < 0 || result.results.value(offset).isEmpty())
        return QStringLiteral("No winners to show for this draw");
    return QStringLiteral("Click to show Winners for draw %1").arg(result.DrawingOf(offset));
}

QString PrintedTotalsLine(const tTestDriveResult& result, const tPrizeSettings& prizes)
{
    QString line;
    for (int m = result.top; m >= 0; --m) {
        // Within one m the bonus categories run from the highest level down and plain matches
        // close the group, for example "1-5+2b 3-5+b 7-5#". TotalsRows orders the same totals by
        // bonus level first.
        for (int b = result.bonusLevels; b >= 1; --b)
            if (const int total = result.totals.At(m, b); prizes.Counts(m, b) && total > 0)
                line += b == 1 ? QString::asprintf("%d-%d+b ", total, m)
                               : QString::asprintf("%d-%d+%db ", total, m, b);
        if (const int total = result.totals.At(m, 0); prizes.Counts(m, 0) && total > 0)
            line += QString::asprintf("%d-%d# ", total, m);
    }
    return line.isEmpty() ? QStringLiteral("No matches") : line.trimmed();
}
