#pragma once

#include "engine/BaseWheel.h"

#include <QString>

#include <initializer_list>

// A full wheel of pick numbers over `numbers` positions with power numbers,
// the player's numbers (power numbers first), a reference and a lotto name.
inline tWheel FullWheel(int pick, int numbers, int power, std::initializer_list<int> playerNumbers,
                        const QString& reference = {}, const QString& lotto = {})
{
    tWheel wheel;
    wheel.MakeFull(pick, numbers);
    wheel.SetPowerCount(power);
    tNumbersList list{};
    list[0] = static_cast<uint8_t>(playerNumbers.size());
    int at = 1;
    for (int number : playerNumbers)
        list[at++] = static_cast<uint8_t>(number);
    wheel.SetNumbers(list);
    wheel.SetReference(reference);
    wheel.SetLottoName(lotto);
    return wheel;
}
