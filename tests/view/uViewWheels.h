#pragma once

#include "engine/BaseWheel.h"
#include "engine/uCombi.h"

#include <vector>

// A wheel of the given tickets (positions 1..numbers.size()) over the
// player's numbers, the first `power` of them power numbers; guarantee m if n.
inline tWheel ViewWheel(int pick, int m, int n, const std::vector<std::vector<uint8_t>>& tickets,
                        const std::vector<int>& numbers, int power = 0, int top = 0)
{
    std::vector<uint8_t> bytes;
    for (const auto& ticket : tickets)
        bytes.insert(bytes.end(), ticket.begin(), ticket.end());
    const int mainNumbers = int(numbers.size()) - power;
    tWheel wheel;
    wheel.Load(PackKey(pick, 0, int(tickets.size()), mainNumbers, n, m), 0, {}, bytes);
    wheel.SetPowerCount(power);
    wheel.SetLotteryTopNumber(uint32_t(top));
    tNumbersList list{};
    list[0] = uint8_t(numbers.size());
    for (std::size_t i = 0; i < numbers.size(); ++i)
        list[i + 1] = uint8_t(numbers[i]);
    wheel.SetNumbers(list);
    return wheel;
}
