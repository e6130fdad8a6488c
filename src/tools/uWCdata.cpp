/*
 * Checks the tickets of a wheel against one drawing, keeps those whose matches count for a prize,
 * and turns the outcome into text for window and paper. A drawing comes in through SelectDrawing,
 * from the history, or through CheckTyped; both fill drawing_ and finish in check(), which writes
 * the hit counts, the win list and done_. SelectDrawing also reloads the prize settings, while
 * CheckTyped works with those loaded last. The text functions below read the finished result and
 * change nothing in it.
 */
#include "tools/uWCdata.h"

#include "engine/BaseWheel.h"
#include "history/uZvh.h"
#include "history/uZvhLayout.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>

// *** tWinList

void tWinList::Clear()
{
    counts_.fill(0);
    entries_.clear();
    entries_.shrink_to_fit();
    count_ = 0;
}

void tWinList::Add(int line, int main, int bonus)
{
    // The vector's size is the room and count_ the part in use. Room grows in steps of 1024, so
    // Trim() has to follow the last Add().
    if (std::size_t(count_) == entries_.size())
        entries_.resize(entries_.size() + kGrowth);
    entries_[std::size_t(count_++)] = {line, uint16_t(main), uint16_t(bonus)};
    // The slot is main * 5 + bonus, so 3 main and 1 bonus go to 16. A match outside the table
    // keeps its entry but is missing from the category counts.
    if (main >= 0 && main < kMainRows && bonus >= 0 && bonus < kBonusColumns)
        ++counts_[std::size_t(main * kBonusColumns + bonus)];
}

void tWinList::Trim()
{
    entries_.resize(std::size_t(count_));
    entries_.shrink_to_fit();
}

int tWinList::CountOf(int main, int bonus) const
{
    if (main < 0 || main >= kMainRows || bonus < 0 || bonus >= kBonusColumns)
        return 0;
    return counts_[std::size_t(main * kBonusColumns + bonus)];
}

// *** tWCdata

namespace {

// Element 0 of the list is its length and the numbers start at 1; there must be at least one.
int highestPlayerNumber(const tWheel& wheel)
{
    const tNumbersList& list = wheel.PlayerNumbers();
    return *std::max_element(list.begin() + 1, list.begin() + 1 + list[0]);
}

} // namespace

tWCdata::tWCdata(const tWheel& wheel, tZvh* history, tPrizeLoader loadPrizes, int drawing)
    : wheel_(wheel), history_(history), loadPrizes_(std::move(loadPrizes))
{
    const tNumbersList& list = wheel.PlayerNumbers();
    // The player set and the prizes have to be ready before SelectDrawing(), which runs check() at
    // once; in typed mode they wait for CheckTyped().
    for (int i = 1; i <= list[0]; ++i)
        playerSet_.Add(list[std::size_t(i)]);
    historyMode_ = historyUsable();
    prizes_ = loadPrizes_();
    if (!historyMode_)
        return;
    history_->SetBonusInUse(prizes_.bonusToUse);
    SelectDrawing(drawing == 0 ? history_->RangeEnd() : drawing);
}

bool tWCdata::historyUsable() const
{
    // The null test comes first because the other tests call the history. A CurrentHighest() of 49
    // with a player number 52 rules the history out.
    return history_ && history_->IsOpen() && history_->DrawingCount() > 0 &&
           history_->CurrentHighest() >= highestPlayerNumber(wheel_);
}

void tWCdata::SetHistoryMode(bool on)
{
    // Asking for history mode with an unusable history ends like switching it off. The hit counts
    // keep their old values then, and done_ shows that no check stands behind them.
    historyMode_ = on && historyUsable();
    if (historyMode_)
        return;
    wins_.Clear();
    drawing_.Clear();
    done_ = false;
}

void tWCdata::SelectDrawing(int index)
{
    if (!historyMode_)
        return;
    drawingIndex_ = std::clamp(index, history_->RangeStart(), history_->RangeEnd());
    drawing_.Clear();
    drawing_.mainCount = history_->MainPerDrawing();
    drawing_.bonusCount = history_->BonusInUse();
    // Bonus numbers give way when the drawing exceeds 25: 20 main and 7 bonus numbers leave 5
    // bonus.
    const int total = std::min(drawing_.mainCount + drawing_.bonusCount, tCheckDrawing::kMaxNumbers);
    drawing_.bonusCount = total - drawing_.mainCount;
    const quint8* record = history_->Drawing(drawingIndex_);
    const int stored = history_->RecordSize() - ZvhLayout::kRecordNumbers;
    // The second bound keeps the read inside the record. A stored 0 leaves its position at 0,
    // which check() skips; later numbers keep their places, since the position decides between
    // main and bonus.
    for (int i = 1; i <= total && i <= stored; ++i) {
        const int value = record[ZvhLayout::kRecordNumbers + i - 1];
        if (value == 0)
            continue;
        const int number = history_->NumberOf(value);
        drawing_.numbers[std::size_t(i - 1)] = uint8_t(number);
        (i > drawing_.mainCount ? drawing_.bonusSet : drawing_.mainSet).Add(number);
    }
    // Has to come before check(), which picks the winners by these settings.
    prizes_ = loadPrizes_();
    check();
}

bool tWCdata::CheckTyped(std::vector<int> main, std::vector<int> bonus)
{
    // Refused before anything changes, so the previous check stays readable.
    if (main.size() + bonus.size() > std::size_t(tCheckDrawing::kMaxNumbers))
        return false;
    std::sort(main.begin(), main.end());
    std::sort(bonus.begin(), bonus.end());
    drawing_.Clear();
    drawing_.mainCount = int(main.size());
    drawing_.bonusCount = int(bonus.size());
    int at = 0;
    for (int n : main) {
        drawing_.numbers[std::size_t(at++)] = uint8_t(n);
        drawing_.mainSet.Add(n);
    }
    for (int n : bonus) {
        drawing_.numbers[std::size_t(at++)] = uint8_t(n);
        drawing_.bonusSet.Add(n);
    }
    check();
    return true;
}

void tWCdata::check()
{
    done_ = false;
    bonusHits_ = 0;
    mainHits_ = 0;
    for (int i = 1; i <= drawing_.mainCount + drawing_.bonusCount; ++i) {
        if (!playerSet_.Has(drawing_.Number(i)) || drawing_.Number(i) == 0)
            continue;
        ++(i > drawing_.mainCount ? bonusHits_ : mainHits_);
    }
    const tNumbersList& list = wheel_.PlayerNumbers();
    powerHits_ = 0;
    // Power numbers are the first entries of the player's list; one drawn both as main and as
    // bonus still counts once.
    for (int p = 1; p <= wheel_.PowerCount() && p <= list[0]; ++p) {
        const int number = list[std::size_t(p)];
        if (drawing_.mainSet.Has(number) || drawing_.bonusSet.Has(number))
            ++powerHits_;
    }
    wins_.Clear();
    const int size = std::min(wheel_.PickAll(), tCheckDrawing::kMaxNumbers);
    uint8_t ticket[tCheckDrawing::kMaxNumbers];
    // Lines start at 1 and are added in rising order, which gives the win list its order. A ticket
    // number drawn both as main and as bonus raises m and b.
    for (int line = 1; line <= wheel_.Combinations(); ++line) {
        wheel_.Ticket(line, ticket);
        int m = 0;
        int b = 0;
        for (int i = 0; i < size; ++i) {
            m += drawing_.mainSet.Has(ticket[i]);
            b += drawing_.bonusCount > 0 && drawing_.bonusSet.Has(ticket[i]);
        }
        // A ticket is kept for its main matches alone or for main and bonus together. If 3 + 0
        // counts and 3 + 1 does not, a ticket with 3 main and 1 bonus is stored under 3 + 1:
        // Count() includes it, but the memo shows no line for that category.
        if (prizes_.Counts(m, 0) || (b > 0 && prizes_.Counts(m, b)))
            wins_.Add(line, m, b);
    }
    wins_.Trim();
    done_ = true;
}

// *** Texts

namespace {

QString withThousands(qint64 value)
{
    // Turns grouping on even where the locale's options leave it out: 12345 becomes 12,345 in an
    // English locale.
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return locale.toString(value);
}

// Width 4 turns 12 into two spaces and 12, and 0 into three spaces and a dash; the width must be
// at least 1.
QString countCell(int count, int width)
{
    if (count == 0)
        return QString(width - 1, QLatin1Char(' ')) + QLatin1Char('-');
    return QString::number(count).rightJustified(width);
}

QString twoDigits(int number)
{
    return QString::asprintf("%.2d", number);
}

} // namespace

QStringList WinCheckMemo(const tWCdata& data, const tPrizeSettings& prizes)
{
    const tCheckDrawing& drawing = data.Drawing();
    const bool hasBonus = drawing.bonusCount > 0;
    QStringList lines;
    lines << QStringLiteral("You Matched:");
    lines << QStringLiteral(" %1 of %2 %3Numbers")
                 .arg(data.MainHits())
                 .arg(drawing.mainCount)
                 .arg(hasBonus ? QStringLiteral("Main ") : QString());
    if (hasBonus)
        lines << QStringLiteral(" %1 of %2 Bonus Numbers").arg(data.BonusHits()).arg(drawing.bonusCount);
    lines << QString() << QStringLiteral("Matches");
    // A category cannot hold more tickets than the wheel has, so the digits of that total are wide
    // enough for each count.
    const int width = int(QString::number(data.Wheel().Combinations()).size());
    const int top = std::min(data.Wheel().PickAll(), drawing.mainCount);
    for (int b = 0; b <= drawing.bonusCount; ++b) {
        for (int m = top; m >= 0; --m) {
            if (!prizes.Counts(m, b))
                continue;
            const QString suffix = hasBonus ? QStringLiteral(" + %1 Bonus").arg(b) : QString();
            lines << QStringLiteral("  %1%2: %3")
                         .arg(m, 2)
                         .arg(suffix, countCell(data.Wins().CountOf(m, b), width));
        }
    }
    lines << QString() << QStringLiteral("Winning Tickets:");
    lines << QStringLiteral(" %1 of %2")
                 .arg(withThousands(data.Wins().Count()), 5)
                 .arg(withThousands(data.Wheel().Combinations()));
    return lines;
}

tWinRow WinCheckRow(const tWCdata& data, int entry)
{
    // The entry is 0-based and must be below Wins().Count(). It stores the line but not the
    // ticket's numbers, which are fetched from the wheel again below.
    const tWinEntry& win = data.Wins().Entry(entry);
    tWinRow row;
    row.win = QString::number(entry + 1) + QLatin1Char(' ');
    row.ticket = QString::number(win.line) + QLatin1Char(' ');
    row.match = QString::number(win.main);
    if (win.bonus > 0)
        row.match += QStringLiteral(" + %1").arg(win.bonus);
    uint8_t ticket[tCheckDrawing::kMaxNumbers];
    data.Wheel().Ticket(win.line, ticket);
    const tCheckDrawing& drawing = data.Drawing();
    QStringList cells;
    for (int i = 0; i < std::min(data.Wheel().PickAll(), tCheckDrawing::kMaxNumbers); ++i) {
        const QString number = twoDigits(ticket[i]);
        // Main is tested first, so a number drawn both ways is marked as main.
        if (drawing.mainSet.Has(ticket[i]))
            cells << QStringLiteral("<b>") + number + QStringLiteral("</b>");
        else if (drawing.bonusCount > 0 && drawing.bonusSet.Has(ticket[i]))
            cells << QStringLiteral("<font color=\"clblue\"><B>") + number + QStringLiteral("</font></b>");
        else
            cells << QStringLiteral("<font color=\"clblack\">") + number + QStringLiteral("</font>");
    }
    row.combination = cells.join(QLatin1Char('-'));
    return row;
}

std::vector<int> DisplayOrder(const tWheel& wheel, bool sorted)
{
    const tNumbersList& list = wheel.PlayerNumbers();
    std::vector<int> numbers(list.begin() + 1, list.begin() + 1 + list[0]);
    if (sorted) {
        // The minimum keeps the start inside a list shorter than the power count. 9, 4, 20, 7 with
        // one power number becomes 9, 4, 7, 20.
        const auto firstWheeled =
            numbers.begin() + std::min<std::ptrdiff_t>(wheel.PowerCount(), numbers.size());
        std::sort(firstWheeled, numbers.end());
    }
    return numbers;
}

QString VerifyCheckingText(int count, int pick)
{
    return QStringLiteral("You have only entered %1 number%2 to check but your wheel has %3 numbers in each "
                          "combination. Win Check anyway?")
        .arg(count)
        .arg(count == 1 ? QString() : QStringLiteral("s"))
        .arg(pick);
}

QString TooManyNumbersText(int main, int bonus)
{
    // For 22 main and 5 bonus numbers the text asks to remove 2.
    return QStringLiteral(
               "A drawing holds at most %1 numbers; you have entered %2 main and %3 bonus numbers. "
               "Please remove %4.")
        .arg(tCheckDrawing::kMaxNumbers)
        .arg(main)
        .arg(bonus)
        .arg(main + bonus - tCheckDrawing::kMaxNumbers);
}

std::vector<QStringList> WinCheckCategoryTable(const tWCdata& data, const tPrizeSettings& prizes)
{
    const tCheckDrawing& drawing = data.Drawing();
    const int bonus = std::min(prizes.bonusToUse, drawing.bonusCount);
    // Bonus numbers raise the top here, unlike in WinCheckMemo(): 6 main and 1 bonus number
    // against tickets of 7 give columns from 7 down to 0.
    const int top = std::min(drawing.mainCount + bonus, data.Wheel().PickAll());
    QStringList heading{QString()};
    for (int m = top; m >= 0; --m)
        heading << QStringLiteral("Match %1").arg(m);
    std::vector<QStringList> table{heading};
    for (int b = 0; b <= bonus; ++b) {
        QStringList row{b == 0 ? (bonus > 0 ? QStringLiteral("No Bonus") : QStringLiteral("Totals"))
                               : QStringLiteral("+ %1 bonus").arg(b)};
        for (int m = top; m >= 0; --m)
            row << (prizes.Counts(m, b) ? QString::number(data.Wins().CountOf(m, b)).left(10)
                                        : QStringLiteral("-"));
        table.push_back(row);
    }
    return table;
}

QString MarkedNumbers(const std::vector<int>& numbers, const tNumberSet& marked)
{
    QStringList parts;
    for (int n : numbers) {
        const QString text = twoDigits(n);
        parts << (marked.Has(n) ? QStringLiteral("<B>") + text + QStringLiteral("</B>") : text);
    }
    return parts.join(QLatin1Char('-'));
}

QString PrintedCombination(const QString& markup)
{
    // The lookahead spares bold tags in either case and drops the rest, such as the font tags from
    // WinCheckRow(). Those left are made upper case because drawMarked() in the report splits on
    // the upper-case form.
    static const QRegularExpression otherTags(QStringLiteral("<(?!/?[bB]>)[^>]*>"));
    QString text = markup;
    text.remove(otherTags);
    text.replace(QStringLiteral("<b>"), QStringLiteral("<B>"))
        .replace(QStringLiteral("</b>"), QStringLiteral("</B>"));
    return text;
}
