// The picks block text of the shared settings: whatever the text, the block
// holds only numbers 1..99 and its marker stands for the range end.
#include "history/uZvcommon.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr int kUnreadFirst = 93; // the unused bytes and the score of number 0
constexpr int kUnreadLast = 106;

void require(bool condition)
{
    if (!condition)
        std::abort();
}

void requireScoredNumbersOnly(const tNumberSet& set)
{
    require(!set.Has(0));
    for (int k = tPicksBlock::kHighestScored + 1; k < tNumberSet::kNumbers; ++k)
        require(!set.Has(k));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto scoreboard = ParseScoreboard(text);
    if (!scoreboard)
        return 0;
    const tPicksBlock& block = scoreboard->block;
    require(block.Marker() == std::clamp(scoreboard->end, 0, 0xFFFF));
    for (int c = 1; c <= tPicksBlock::kCategories; ++c)
        requireScoredNumbersOnly(block.CategorySet(c));
    requireScoredNumbersOnly(block.Always());
    requireScoredNumbersOnly(block.Never());
    for (int i = kUnreadFirst; i <= kUnreadLast; ++i)
        require(block.bytes[std::size_t(i)] == 0);
    return 0;
}
