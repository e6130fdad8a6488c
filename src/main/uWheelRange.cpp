/*
 * Works out the limits of the wheel range dialog and keeps its two values in order. The
 * constructor reads the true limits from the first and last wheel in the catalogue's order,
 * narrows them to the stored range when that fits, and clamps the incoming values. The setters
 * then move the values within those limits, and Chosen turns them into what is stored.
 */
#include "main/uWheelRange.h"

#include "engine/uCIndex.h"
#include "engine/uCombi.h"

#include <algorithm>

tWheelRange::tWheelRange(const tCdxFile& catalogue, int pickAll, int powerCount, bool numbersMode,
                         std::pair<int, int> stored, int low, int high)
    : numbersMode_(numbersMode)
{
    if (numbersMode) {
        // Places count from 1 in this order but from 0 in the cost order below. The key's numbers
        // leave out the power numbers, so these are added. Without wheels the limits stay 0.
        const int count = catalogue.CountByNumbers(pickAll, powerCount);
        if (count > 0) {
            trueLowest_ = KeyNumbers(catalogue.WheelByNumbers(pickAll, powerCount, 1)) + powerCount;
            trueHighest_ = KeyNumbers(catalogue.WheelByNumbers(pickAll, powerCount, count)) + powerCount;
        }
    } else {
        const int count = catalogue.CountByCost(pickAll, powerCount);
        if (count > 0) {
            trueLowest_ = KeyCombinations(catalogue.WheelByCost(pickAll, powerCount, 0));
            trueHighest_ = KeyCombinations(catalogue.WheelByCost(pickAll, powerCount, count - 1));
        }
    }
    shownLowest_ = trueLowest_;
    shownHighest_ = trueHighest_;
    // A stored range that is reversed, lacks a high end or leaves the true limits is ignored.
    if (stored.first >= trueLowest_ && stored.second <= trueHighest_ && stored.first <= stored.second &&
        stored.second > 0) {
        shownLowest_ = stored.first;
        shownHighest_ = stored.second;
    }
    minimum_ = shownLowest_;
    maximum_ = shownHighest_;
    low_ = std::clamp(low, minimum_, maximum_);
    // A high of 0 means an open end. With limits 8 to 20, low 15 and high 12 both end as 12.
    high_ = high == 0 || high > maximum_ ? maximum_ : std::max(high, minimum_);
    if (low_ > high_)
        low_ = high_;
}

QString tWheelRange::Word() const
{
    return numbersMode_ ? QStringLiteral("numbers") : QStringLiteral("combinations");
}

QString tWheelRange::Title() const
{
    return QStringLiteral("Set the range of wheels based on the number of\r\n%1 needed to make the wheel.")
        .arg(Word());
}

QString tWheelRange::LowLabel() const
{
    return QStringLiteral("Lowest (%1 %2):").arg(shownLowest_).arg(Word());
}

QString tWheelRange::HighLabel() const
{
    return QStringLiteral("Highest (%1 %2):").arg(shownHighest_).arg(Word());
}

void tWheelRange::SetLow(int value)
{
    low_ = std::clamp(value, minimum_, maximum_);
    if (low_ > high_)
        high_ = low_;
}

void tWheelRange::SetHigh(int value)
{
    high_ = std::clamp(value, minimum_, maximum_);
    if (high_ < low_)
        low_ = high_;
}

void tWheelRange::Clear()
{
    minimum_ = trueLowest_;
    maximum_ = trueHighest_;
    low_ = minimum_;
    high_ = maximum_;
}

std::pair<int, int> tWheelRange::Chosen() const
{
    // With limits 8 and 20, the values 8 and 15 give (0, 15).
    return {low_ == minimum_ ? 0 : low_, high_ == maximum_ ? 0 : high_};
}
