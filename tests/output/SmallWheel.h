#pragma once

#include "engine/BaseWheel.h"

#include <algorithm>
#include <iterator>

// The full wheel of 3 over 5 numbers: 10 tickets, sums up to 66 (two digits).
inline tWheel SmallWheel()
{
    tWheel wheel;
    wheel.MakeFull(3, 5);
    tNumbersList list{};
    list[0] = 5;
    const uint8_t numbers[] = {4, 8, 15, 16, 23};
    std::copy(std::begin(numbers), std::end(numbers), list.begin() + 1);
    wheel.SetNumbers(list);
    wheel.SetLottoName(QStringLiteral("Pick 3"));
    wheel.SetReference(QStringLiteral("office"));
    return wheel;
}
