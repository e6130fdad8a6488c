/*
 * Compares the player's numbers with the drawings in a history's current range and words the
 * outcome for screen and print. The constructor fixes the numbers; Count then gathers matches per
 * drawing, hits per number and the chart's limits. The percentages, averages and texts are worked
 * out from those stored results on demand, so they show the state of the last Count.
 */
#include "picks/uNumberTest.h"

#include "history/uZvh.h"

#include <QLocale>

#include <algorithm>

namespace {
constexpr int kHighestNumber = 99;
constexpr int kMainOffset = 3; // the main numbers follow date and flags in a drawing record

QString twoDigits(int v)
{
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}
} // namespace

// Clears the omit flag because some locales, the C locale among them, leave group separators out
// by default. The change affects this local copy only.
QString GroupedNumber(double value, int decimals)
{
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', decimals);
}

tNumberTest::tNumberTest(quint32 descriptor, int powerCount, const tNumbersList& positions)
    : descriptor_(descriptor), power_(std::max(0, powerCount))
{
    // Limits the count in byte 0 to what the list can hold. The bytes 3, 7, 12, 40 with one power
    // number give 7, 12 and 40, with 7 as the power number.
    const int n = std::min<int>(positions[0], kNumbersListBytes - 1);
    numbers_.assign(positions.begin() + 1, positions.begin() + 1 + n);
    // With power_ between 0 and n, the search in IsChosenPower cannot run past the end of the
    // numbers.
    power_ = std::min(power_, n);
}

bool tNumberTest::IsChosen(int v) const
{
    return std::find(numbers_.begin(), numbers_.end(), v) != numbers_.end();
}

bool tNumberTest::IsChosenPower(int v) const
{
    return std::find(numbers_.begin(), numbers_.begin() + power_, v) != numbers_.begin() + power_;
}

// Starts from zero on each call, so changing the history never mixes two results. Without an open
// history the chart range stays 1 to 0, which is empty and makes AverageHits return 0.
void tNumberTest::Count(const tZvh* zvh)
{
    matches_.fill(0);
    hits_.fill(0);
    hasResults_ = false;
    historyName_.clear();
    drawn_ = drawings_ = 0;
    chartLow_ = 1;
    chartHigh_ = 0;
    if (zvh == nullptr || !zvh->IsOpen())
        return;
    hasResults_ = true;
    historyName_ = zvh->LotteryName();
    // A drawing can match at most drawn_ numbers, so this limit of 25 keeps matched a valid index
    // into matches_.
    drawn_ = std::clamp(zvh->MainPerDrawing(), 0, kMaxMatches - 1);
    // A lookup table spares a search through the player's numbers for every number drawn.
    std::array<bool, kHighestNumber + 1> chosen{};
    for (int v : numbers_)
        if (v <= kHighestNumber)
            chosen[v] = true;
    for (int i = zvh->RangeStart(); i <= zvh->RangeEnd(); ++i) {
        const quint8* record = zvh->Drawing(i);
        if (record == nullptr)
            break;
        int matched = 0;
        for (int p = 0; p < drawn_; ++p) {
            const int stored = record[kMainOffset + p];
            const int v = zvh->NumberOf(stored);
            // Skips empty slots, stored as 0, and values that would index outside hits_ and
            // chosen.
            if (stored == 0 || v < 0 || v > kHighestNumber)
                continue;
            ++hits_[v];
            if (chosen[v])
                ++matched;
        }
        // Drawings without a match count too, under index 0, so the matches add up to drawings_.
        ++matches_[matched];
        ++drawings_;
    }
    chartLow_ = zvh->LowestNumber();
    chartHigh_ = std::min(kHighestNumber, zvh->HighestMainInRange());
    // Extends the chart to the highest number above the limit that was hit or chosen. The scan
    // runs downwards and the first find ends it, as v is then no longer above chartHigh_. With a
    // limit of 49 and a chosen 52, the chart ends at 52.
    for (int v = kHighestNumber; v > chartHigh_; --v)
        if (hits_[v] > 0 || chosen[v])
            chartHigh_ = v;
}

double tNumberTest::Percent(int m) const
{
    return drawings_ > 0 ? Matches(m) * 100.0 / drawings_ : 0.0;
}

double tNumberTest::AverageHits() const
{
    // Both ends of the chart count. 6 numbers in each of 100 drawings, spread over 1 to 49,
    // average about 12.2 hits.
    const int numbers = chartHigh_ - chartLow_ + 1;
    return numbers > 0 ? double(drawn_) * drawings_ / numbers : 0.0;
}

QString tNumberTest::TitleLine() const
{
    return QStringLiteral("%1 %2").arg(PickName(descriptor_, power_), FullCodeOfKey(descriptor_, power_));
}

QString tNumberTest::GuaranteeLine() const
{
    return GuaranteeText(descriptor_, power_);
}

QString tNumberTest::YourNumbersCaption() const
{
    return QStringLiteral("Your %1 numbers:").arg(Numbers());
}

QString tNumberTest::NumbersText(int perLine) const
{
    // Prevents a division by zero in the modulo below.
    perLine = std::max(1, perLine);
    QString text;
    for (int i = 0; i < Numbers(); ++i) {
        if (i > 0)
            text += i % perLine == 0 ? QStringLiteral("-\n") : QStringLiteral("-");
        text += twoDigits(numbers_[i]);
    }
    return text;
}

QString tNumberTest::Description() const
{
    return QStringLiteral("This shows how many times your %1 numbers matched between none and all %2 of the "
                          "numbers in each of the past %3 drawings of the %4 Lotto Game.")
        .arg(Numbers())
        .arg(drawn_)
        .arg(GroupedNumber(drawings_, 0), historyName_);
}

QStringList tNumberTest::Row(int m) const
{
    return {m == 0 ? QStringLiteral("None") : QString::number(m), GroupedNumber(Matches(m), 0),
            drawings_ > 0 ? GroupedNumber(Percent(m), 2) + u'%' : QStringLiteral("0")};
}

QString tNumberTest::Hint(int m, int column) const
{
    // A negative row means the header; value() returns an empty text for a column outside the
    // list.
    if (m < 0) {
        static const QStringList header = {
            QStringLiteral(
                "This column shows how many numbers match. The rest of the information on that line "
                "tell how many times that many numbers were in the same drawing and the percentage."),
            QStringLiteral("This column shows how many TIMES each match occurred."),
            QStringLiteral("This column shows the percentage of drawings in which each match happened.")};
        return header.value(column);
    }
    switch (column) {
    case 0:
        return QStringLiteral(
                   "This row shows how many times %1 of your numbers came together in a single drawing.")
            .arg(m);
    case 1:
        return QStringLiteral("%1 drawings contained %2 of your %3 numbers")
            .arg(Matches(m))
            .arg(m)
            .arg(Numbers());
    case 2:
        return QStringLiteral("%1 of your %2 numbers were together in %3% of the %4 drawings")
            .arg(m)
            .arg(Numbers())
            .arg(GroupedNumber(Percent(m), 2))
            .arg(drawings_);
    default:
        return {};
    }
}

QString tNumberTest::ChartCaption() const
{
    return QStringLiteral("Hits of each number in the %1 drawings (line: the average of %2)")
        .arg(GroupedNumber(drawings_, 0), GroupedNumber(AverageHits(), 1));
}

QString tNumberTest::PrintNumbersCaption() const
{
    return QStringLiteral("Your %1 Numbers").arg(Numbers());
}

QStringList tNumberTest::PrintNumberTokens() const
{
    QStringList tokens;
    for (int i = 0; i < Numbers(); ++i) {
        // Each token carries its own dash, inside the bold tags for a power number, so the tokens
        // can be set one after another without separators.
        const QString number = twoDigits(numbers_[i]) + (i + 1 < Numbers() ? QStringLiteral("-") : QString());
        tokens << (IsPower(i) ? QStringLiteral("<B>") + number + QStringLiteral("</B>") : number);
    }
    return tokens;
}

QString tNumberTest::PrintPercent(int m) const
{
    // One decimal here, where Row shows two.
    return drawings_ > 0 ? GroupedNumber(Percent(m), 1) + u'%' : QStringLiteral("0");
}
