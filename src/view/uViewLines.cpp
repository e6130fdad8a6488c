/*
 * Turns a wheel's tickets into rows for the grid and the printout, and supplies the texts around
 * them. tViewLines keeps a cached record per ticket with its line number, sum, odd count and low
 * count, plus a separate sorted list, so sorting never moves the records. The ticket numbers
 * themselves are read from the wheel whenever a cell is asked for, which is why Rebuild() must
 * follow a change to the wheel. The free functions below build label and print texts straight from
 * the wheel and share no state.
 */
#include "view/uViewLines.h"

#include "storage/uSavedWheel.h"

#include <QLocale>

#include <algorithm>

namespace {

QString twoDigits(int number)
{
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

// Line and combination both fall to the default, so sorting by ticket means sorting by line
// number.
int columnKey(const tRawData& raw, int column)
{
    switch (column) {
    case kColSum:
        return raw.sum;
    case kColOddEven:
        return raw.odd;
    case kColLowHigh:
        return raw.low;
    default:
        return raw.line;
    }
}

// The head, then one line per count k = 0..pick: line holds k, pick - k and the count.
QString distributionText(const QString& head, const QString& line, int pick, const tDistribution& counts)
{
    QString hint = head + QLatin1Char('\n');
    // Each arg() fills the lowest marker left, so the order is k, the rest, the count. With pick 6
    // and k = 2 the line reads 2 and 4, then the number of such tickets. The second bound keeps k
    // inside the array for large picks.
    for (int k = 0; k <= pick && k < kDistributionSize; ++k)
        hint += line.arg(k).arg(pick - k).arg(counts[std::size_t(k)]) + QLatin1Char('\n');
    return hint;
}

} // namespace

tViewLines::tViewLines(const tWheel& wheel) : wheel_(wheel)
{
    Rebuild();
}

void tViewLines::Rebuild()
{
    build();
    // SortBy() flips the direction when the column stays the same. Starting from -1 on the line
    // column, the call below therefore ends at +1, which is ascending.
    direction_ = -1;
    sortColumn_ = kColLine;
    SortBy(kColLine);
}

// Reads every ticket once. A wheel without tickets gives no rows and all-zero distributions.
// PickAll() must fit the 32-byte buffer.
void tViewLines::build()
{
    odd_.fill(0);
    low_.fill(0);
    const int lines = wheel_.HasTickets() ? wheel_.Combinations() : 0;
    // Fresh records are needed because the loop adds to their fields.
    raw_.assign(std::size_t(lines), {});
    const int half = Half();
    uint8_t ticket[32]{};
    for (int i = 0; i < lines; ++i) {
        // The wheel counts tickets from 1, while raw.line counts from 0.
        wheel_.Ticket(i + 1, ticket);
        tRawData& raw = raw_[std::size_t(i)];
        raw.line = i;
        for (int q = 0; q < wheel_.PickAll(); ++q) {
            // With half = 20, the ticket 3-10-21 gives sum 34, two odd numbers and two low ones.
            raw.sum += ticket[q];
            raw.odd += ticket[q] % 2;
            raw.low += ticket[q] <= half ? 1 : 0;
        }
        // Counts beyond the array go into its last slot. The record itself keeps the true count,
        // so the cell text is not affected.
        ++odd_[std::size_t(std::min(raw.odd, kDistributionSize - 1))];
        ++low_[std::size_t(std::min(raw.low, kDistributionSize - 1))];
    }
}

void tViewLines::SortBy(int column)
{
    // The columns before kColSum share one key, so a click on either counts as the same column and
    // reverses the order. A different key starts ascending.
    if (column == sortColumn_ || (column < kColSum && sortColumn_ < kColSum)) {
        direction_ = -direction_;
    } else {
        sortColumn_ = column;
        direction_ = 1;
    }
    sorted_.clear();
    sorted_.reserve(raw_.size());
    for (const tRawData& raw : raw_)
        sorted_.push_back({raw.line, columnKey(raw, sortColumn_)});
    const int direction = direction_;
    std::sort(sorted_.begin(), sorted_.end(), [direction](const tSortData& a, const tSortData& b) {
        const int order = a.key != b.key ? a.key - b.key : a.line - b.line;
        return order * direction < 0;
    });
}

bool tViewLines::isPower(int number) const
{
    const tNumbersList& list = wheel_.PlayerNumbers();
    // Slot 0 of the list holds the count, so the numbers start at 1. The power numbers are the
    // first PowerCount() of them.
    for (int p = 1; p <= wheel_.PowerCount() && p < kNumbersListBytes; ++p)
        if (list[std::size_t(p)] == number)
            return true;
    return false;
}

QString tViewLines::ticketText(int line, const QString& before, const QString& after) const
{
    uint8_t ticket[32]{};
    wheel_.Ticket(line + 1, ticket);
    QStringList parts;
    for (int q = 0; q < wheel_.PickAll(); ++q) {
        const QString number = twoDigits(ticket[q]);
        // Only power numbers are wrapped in the given tags, so grid and printout can mark them
        // differently.
        parts << (wheel_.PowerCount() > 0 && isPower(ticket[q]) ? before + number + after : number);
    }
    return parts.join(QLatin1Char('-'));
}

// The row is a position in the current order, while raw.line names the ticket, so the line number
// shown stays with its ticket after sorting. A pick of 6 with 2 odd numbers gives "2/4".
QString tViewLines::CellText(int row, int column, bool selected) const
{
    const tRawData& raw = RowData(row);
    const int pick = wheel_.PickAll();
    switch (column) {
    case kColLine:
        return QString::number(raw.line + 1);
    case kColCombination: {
        const QString colour = selected ? QStringLiteral("clYellow") : QStringLiteral("clBlue");
        return ticketText(raw.line, QStringLiteral("<font color=\"%1\"><b>").arg(colour),
                          QStringLiteral("</font></b>"));
    }
    case kColSum:
        return QStringLiteral("(%1)").arg(raw.sum);
    case kColOddEven:
        return QStringLiteral("%1/%2").arg(raw.odd).arg(pick - raw.odd);
    case kColLowHigh:
        return QStringLiteral("%1/%2").arg(raw.low).arg(pick - raw.low);
    default:
        return {};
    }
}

// Line and ticket are always there, and the chosen columns follow in the fixed order sum,
// odd/even, low/high. Unlike the grid, the sum has no brackets and the marking is bold without
// colour.
QStringList tViewLines::PrintCells(int row, bool sums, bool oddEven, bool lowHigh) const
{
    const tRawData& raw = RowData(row);
    QStringList cells{QString::number(raw.line + 1),
                      ticketText(raw.line, QStringLiteral("<B>"), QStringLiteral("</B>"))};
    if (sums)
        cells << QString::number(raw.sum);
    if (oddEven)
        cells << CellText(row, kColOddEven, false);
    if (lowHigh)
        cells << CellText(row, kColLowHigh, false);
    return cells;
}

tHeaderColours tViewLines::HeaderColours(int column) const
{
    // The combination column sorts by line number, so its mark is shown on the line column. Yellow
    // sits at the start for ascending and at the finish for descending.
    const int marked = sortColumn_ == kColCombination ? kColLine : sortColumn_;
    tHeaderColours colours;
    if (column != marked)
        return colours;
    (direction_ > 0 ? colours.start : colours.finish) = kClYellow;
    return colours;
}

QString tViewLines::HeaderHint(int column) const
{
    const int pick = wheel_.PickAll();
    switch (column) {
    case kColLine:
        return QStringLiteral(
            "This column shows the line number of the combinations. Click here to sort back "
            "into line number position after sorting by sum.");
    case kColCombination:
        return QStringLiteral("This shows the numbers in each combination.");
    case kColSum:
        return QStringLiteral(
            "This shows the sum of the numbers in each column. Click on this heading to sort "
            "the drawings from low to high by sums.");
    case kColOddEven:
        return distributionText(QStringLiteral("This shows the count of odd and even numbers in the "
                                               "drawing.Here is the distribution:"),
                                QStringLiteral(" %1-Odd / %2-Even - %3"), pick, odd_);
    case kColLowHigh:
        // With Half() 24 and TopNumber() 49 the text reads Low (01-24) and High (25-49).
        return distributionText(QStringLiteral("This shows the count of Low (01-%1) and High (%2-%3) numbers "
                                               "in the drawing.Here is the distribution:")
                                    .arg(twoDigits(Half()), twoDigits(Half() + 1), twoDigits(TopNumber())),
                                QStringLiteral(" %1-Low / %2-High - %3"), pick, low_);
    default:
        return {};
    }
}

std::vector<int> ViewNumbers(const tWheel& wheel, bool sorted)
{
    const tNumbersList& list = wheel.PlayerNumbers();
    std::vector<int> numbers;
    // The first entry is the count. Unsorted, the numbers keep the order in which they were
    // assigned to the wheel.
    for (int i = 1; i <= list[0] && i < kNumbersListBytes; ++i)
        numbers.push_back(list[std::size_t(i)]);
    if (sorted)
        std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// A break follows the dash, so four numbers at three per line give "01-02-03-", then "04". A
// perLine of 0 or less gives a single line.
QString NumbersLabelText(const tWheel& wheel, bool sorted, int perLine)
{
    const std::vector<int> numbers = ViewNumbers(wheel, sorted);
    QString text;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0)
            text +=
                perLine > 0 && i % std::size_t(perLine) == 0 ? QStringLiteral("-\n") : QStringLiteral("-");
        text += twoDigits(numbers[i]);
    }
    return text;
}

int NumbersPerLine(int width, int pieceWidth)
{
    // Never below 1, so a panel too narrow or not yet laid out still gets a usable value.
    return pieceWidth > 0 ? std::max(1, width / pieceWidth) : 1;
}

QString NumbersHint(bool sorted)
{
    return QStringLiteral("Click to view your numbers in %1.")
        .arg(sorted ? QStringLiteral("Wheeled Order") : QStringLiteral("Sorted Order"));
}

QString YourNumbersText(const tWheel& wheel)
{
    return QStringLiteral("Your %1 numbers:").arg(wheel.PlayerNumbers()[0]);
}

QString LottoLabelText(const QString& lottery)
{
    return QStringLiteral("Lotto: %1").arg(lottery.isEmpty() ? QStringLiteral("No Lotto Selected") : lottery);
}

QString SavedDateTimeText(const tWheel& wheel)
{
    const QDateTime at = DateTimeOfDays(wheel.SavedAt());
    const QLocale locale;
    return locale.toString(at.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           locale.toString(at.time(), QLocale::LongFormat);
}

QString SavedLabelText(const tWheel& wheel)
{
    if (!wheel.IsSaved())
        return QStringLiteral("*** Not Saved ***");
    const QString ref = wheel.Reference();
    return QStringLiteral("Saved %1%2")
        .arg(SavedDateTimeText(wheel), ref.isEmpty() ? QString() : QStringLiteral(": ") + ref);
}

QString ViewPrintTitle(const tWheel& wheel)
{
    return QStringLiteral("Wheel %1 %2")
        .arg(wheel.Name(), wheel.IsSaved() ? wheel.Reference() : QStringLiteral("(not Saved)"));
}

// The carriage return parts the two lines of the centre text.
QString ViewPrintCentre(const tWheel& wheel)
{
    return wheel.WheelName() + QLatin1Char('\r') + wheel.WheelingText();
}

QString ViewPrintNote(const tWheel& wheel)
{
    if (!wheel.IsSaved())
        return QStringLiteral("(Not Saved)");
    QString note = QStringLiteral("(Saved: ") + SavedDateTimeText(wheel);
    if (!wheel.LottoText().isEmpty())
        note += QStringLiteral(" for ") + wheel.LottoText();
    if (!wheel.Reference().isEmpty())
        note += QStringLiteral(" Ref: ") + wheel.Reference();
    return note + QLatin1Char(')');
}

// The last line number has the most digits, so it sets the width of the line column.
QString WidestLineText(const tWheel& wheel)
{
    return QString::number(wheel.Combinations());
}

QString WidestTicketText(const tWheel& wheel)
{
    QStringList parts;
    for (int q = 1; q <= wheel.PickAll(); ++q)
        parts << twoDigits(q);
    return parts.join(QLatin1Char('-'));
}

// An upper bound for the width of the sum column: the highest number chosen and the ones just
// below it, whether chosen or not. With 49 and a pick of 6 that is 49+48+47+46+45+44 = 279. The
// loop stops before reaching 0.
QString LargestSumText(const tWheel& wheel)
{
    const std::vector<int> numbers = ViewNumbers(wheel, true);
    int sum = 0;
    const int highest = numbers.empty() ? 0 : numbers.back();
    for (int q = 0; q < wheel.PickAll() && highest - q > 0; ++q)
        sum += highest - q;
    return QString::number(sum);
}

// Gives the numbers one by one, each with its dash, so a line can be broken between them. Wheeled
// order is required, as the power numbers are found by position. Numbers 5 and 12 with one power
// number give "<B>05</B>-" and "12".
QStringList PrintedNumberPieces(const tWheel& wheel)
{
    const std::vector<int> numbers = ViewNumbers(wheel, false);
    QStringList pieces;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        QString piece = twoDigits(numbers[i]);
        if (int(i) < wheel.PowerCount())
            piece = QStringLiteral("<B>") + piece + QStringLiteral("</B>");
        if (i + 1 < numbers.size())
            piece += QLatin1Char('-');
        pieces << piece;
    }
    return pieces;
}
