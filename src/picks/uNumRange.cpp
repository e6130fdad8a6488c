/*
 * Keeps a low and high number within bounds that depend on each other, and words those bounds for
 * display.
 */
#include "picks/uNumRange.h"

#include <algorithm>

tNumRange::tNumRange(int low, int high, int needed, int allowedHigh)
    : low_(low), high_(high), needed_(needed), allowedHigh_(allowedHigh)
{
    Set(low, high);
}

int tNumRange::LowMax() const
{
    return std::max(1, high_ - needed_ - 1);
}

void tNumRange::Set(int low, int high)
{
    // The order matters: LowMax reads the new high, and HighMin the new low. With 10 needed and 49
    // allowed, Set(1, 5) gives low 1, then lifts high to 10.
    high_ = std::min(high, allowedHigh_);
    low_ = std::clamp(low, LowMin(), LowMax());
    if (high_ < HighMin())
        high_ = std::min(HighMin(), allowedHigh_);
}

QString tNumRange::LowBoundsText() const
{
    return QStringLiteral("(0 to %1)").arg(LowMax());
}

QString tNumRange::HighBoundsText() const
{
    return QStringLiteral("(%1 to %2)").arg(HighMin()).arg(HighMax());
}
