#pragma once

#include "engine/BaseWheel.h"

#include <numeric>
#include <vector>

// The first `tickets` combinations (all when 0) of the full pick-K wheel over
// the numbers given, in a lottery whose top number is `top` (the highest
// number when 0).
inline tWheel WheelOver(int pick, const std::vector<int>& numbers, int tickets = 0, int top = 0)
{
    tWheel wheel;
    wheel.MakeFull(pick, int(numbers.size()));
    if (tickets > 0)
        wheel.SetCombinations(tickets);
    wheel.SetLotteryTopNumber(uint32_t(top));
    tNumbersList list{};
    list[0] = uint8_t(numbers.size());
    for (std::size_t i = 0; i < numbers.size(); ++i)
        list[i + 1] = uint8_t(numbers[i]);
    wheel.SetNumbers(list);
    return wheel;
}

// 1, 2, ..., n.
inline std::vector<int> OneTo(int n)
{
    std::vector<int> numbers(static_cast<std::size_t>(n));
    std::iota(numbers.begin(), numbers.end(), 1);
    return numbers;
}
