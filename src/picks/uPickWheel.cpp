/*
 * Moves chosen numbers between the wheel's byte lists and the tPickNumbers model. OpeningRange
 * gives the range, PicksForWheel builds and loads the model with a range, and WriteNumbers stores
 * the result back once the model is full. The remaining functions convert lists or build texts for
 * display.
 */
#include "picks/uPickWheel.h"

#include "picks/uPickFills.h"

#include <algorithm>

tPickRange OpeningRange(int settingsLow, int settingsHigh, int numbers, const tPickStats* stats)
{
    if (stats != nullptr)
        return {stats->low, stats->high};
    // With settings 1..39 and 45 numbers the range opens as 1..45, since 39 numbers could not fill
    // the wheel.
    return {settingsLow, std::max(std::min(numbers, 99), settingsHigh)};
}

std::vector<int> ListNumbers(const tNumbersList& list)
{
    // Byte 0 may claim more than the list holds; the limit keeps the copy inside the array.
    const int count = std::min<int>(list[0], kNumbersListBytes - 1);
    return {list.begin() + 1, list.begin() + 1 + count};
}

tNumbersList NumbersList(const std::vector<int>& numbers)
{
    tNumbersList list{};
    const std::size_t count = std::min<std::size_t>(numbers.size(), kNumbersListBytes - 1);
    list[0] = static_cast<uint8_t>(count);
    for (std::size_t i = 0; i < count; ++i)
        list[i + 1] = static_cast<uint8_t>(numbers[i]);
    return list;
}

tNumbersList PositionsRecord(const tPickNumbers& picks)
{
    tNumbersList record{};
    // Byte 0 is N even when positions are open; those are stored as kEmpty.
    record[0] = uint8_t(picks.Numbers());
    for (int pos = 1; pos <= picks.Numbers() && pos < kNumbersListBytes; ++pos)
        record[pos] = uint8_t(picks.At(pos));
    return record;
}

tPickNumbers PicksForWheel(const tWheel& wheel, tPickRange range, const tNumbersList& lastUsed)
{
    tPickNumbers picks(wheel.NumbersAll(), wheel.PowerCount(), wheel.IsFull(), range.low, range.high);
    const tNumbersList& own = wheel.PlayerNumbers();
    // Load skips duplicates and numbers outside the range, so the picks can come back with open
    // positions.
    picks.Load(ListNumbers(own[0] == 0 ? lastUsed : own));
    return picks;
}

bool WriteNumbers(tWheel& wheel, const tPickNumbers& picks)
{
    if (!picks.IsFull())
        return false;
    const tNumbersList record = PositionsRecord(picks);
    const tNumbersList& own = wheel.PlayerNumbers();
    // Compares only the count and the N positions, so bytes after them do not matter; equal
    // numbers keep the saved index.
    if (!std::equal(record.begin(), record.begin() + picks.Numbers() + 1, own.begin())) {
        wheel.SetSavedIndex(-1);
        wheel.SetNumbers(record);
    }
    return true;
}

QString PickTitle(const tWheel& wheel)
{
    return PickName(wheel.Key(), wheel.PowerCount()) + QLatin1Char(' ') +
           FullCodeOfKey(wheel.Key(), wheel.PowerCount());
}

QString PickGuarantee(const tWheel& wheel)
{
    return GuaranteeText(wheel.Key(), wheel.PowerCount());
}

QString PickYourNumbers(int numbers)
{
    return QString::asprintf("Your %d Numbers to Wheel", numbers);
}

QString PickCaption(int numbers)
{
    return QString::asprintf("Enter Your %d Numbers", numbers);
}

QString PickBoardPrompt(int numbers)
{
    return QString::asprintf("Click or type your %d numbers", numbers);
}

QString FillWithHint(const QString& historyName)
{
    if (historyName.isEmpty())
        return QStringLiteral("Click here to fill unused positions with random Numbers.");
    return QStringLiteral("Click here to fill unused positions with random numbers or with numbers from the "
                          "selected history, ") +
           historyName + QLatin1Char('.');
}
