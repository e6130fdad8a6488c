#pragma once

#include "engine/BaseWheel.h"
#include "picks/uPickNumbers.h"

#include <QString>

#include <vector>

struct tPickStats;

// How the chosen numbers meet the wheel they are picked for.

struct tPickRange
{
    int low = 1;
    int high = 0;
};

// The range at opening: a history's own when one is in use, else the
// settings' low and the larger of min(N, 99) and their high for the pick size.
tPickRange OpeningRange(int settingsLow, int settingsHigh, int numbers, const tPickStats* stats);

// The numbers of a list (byte 0 the count), in their order.
std::vector<int> ListNumbers(const tNumbersList& list);
// A list of the numbers (byte 0 the count); numbers past the list's room are dropped.
tNumbersList NumbersList(const std::vector<int>& numbers);
// The positions as a list: byte 0 = N, then the number of each position.
tNumbersList PositionsRecord(const tPickNumbers& picks);

// The picks for the wheel: every position empty, then the wheel's numbers
// within the range, or the last-used numbers for a wheel without any.
tPickNumbers PicksForWheel(const tWheel& wheel, tPickRange range, const tNumbersList& lastUsed);

// Writes the positions into the wheel; a wheel whose numbers change loses its
// saved-wheel reference. False (nothing written) while a position is empty.
bool WriteNumbers(tWheel& wheel, const tPickNumbers& picks);

// The three header lines of the positions panel.
QString PickTitle(const tWheel& wheel);
QString PickGuarantee(const tWheel& wheel);
QString PickYourNumbers(int numbers);
QString PickCaption(int numbers);
QString PickBoardPrompt(int numbers);
// The Fill With hint; an empty name when no history is in use.
QString FillWithHint(const QString& historyName);
