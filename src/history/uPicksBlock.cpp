/*
 * Gives typed access to fixed places in one byte array: the marker in bytes 0-1, category sets in
 * 2-92, base scores in 107-205, the always set in 206-218 and the never set in 219-231.
 */
#include "history/uPicksBlock.h"

namespace {

constexpr int kCategorySets = 2;
// The place number 0 would have; scores start one byte later, with number 1.
constexpr int kBaseScores = 106;
constexpr int kAlwaysSet = 206;
constexpr int kNeverSet = 219;

// Categories count from 1, so category 1 starts at byte 2 and category 7 at byte 80.
int categoryOffset(int c)
{
    return kCategorySets + (c - 1) * tNumberSet::kBytes;
}

bool validCategory(int c)
{
    return c >= 1 && c <= tPicksBlock::kCategories;
}

bool scored(int k)
{
    return k >= 1 && k <= tPicksBlock::kHighestScored;
}

} // namespace

quint16 tPicksBlock::Marker() const
{
    // The low byte comes first, whatever the machine's byte order.
    return quint16(bytes[0] | bytes[1] << 8);
}

void tPicksBlock::SetMarker(quint16 marker)
{
    bytes[0] = quint8(marker);
    bytes[1] = quint8(marker >> 8);
}

tNumberSet tPicksBlock::CategorySet(int c) const
{
    // A category outside 1..7 reads as an empty set, and writing it is ignored.
    return validCategory(c) ? tNumberSet::FromBytes(bytes.data() + categoryOffset(c)) : tNumberSet{};
}

void tPicksBlock::SetCategorySet(int c, const tNumberSet& set)
{
    if (validCategory(c))
        set.CopyTo(bytes.data() + categoryOffset(c));
}

int tPicksBlock::BaseScore(int k) const
{
    return scored(k) ? bytes[kBaseScores + k] : 0;
}

void tPicksBlock::SetBaseScore(int k, quint8 score)
{
    if (scored(k))
        bytes[kBaseScores + k] = score;
}

tNumberSet tPicksBlock::Always() const
{
    return tNumberSet::FromBytes(bytes.data() + kAlwaysSet);
}

void tPicksBlock::SetAlways(const tNumberSet& set)
{
    set.CopyTo(bytes.data() + kAlwaysSet);
}

tNumberSet tPicksBlock::Never() const
{
    return tNumberSet::FromBytes(bytes.data() + kNeverSet);
}

void tPicksBlock::SetNever(const tNumberSet& set)
{
    set.CopyTo(bytes.data() + kNeverSet);
}
