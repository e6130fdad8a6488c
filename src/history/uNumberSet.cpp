/*
 * Stores number k as bit k % 8 of byte k / 8, so 10 is bit 2 of byte 1.
 */
#include "history/uNumberSet.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

// Guards the array index and the shift: numbers outside 0..103 are never members, and adding or
// removing them does nothing.
bool inSet(int k)
{
    return k >= 0 && k < tNumberSet::kNumbers;
}

} // namespace

// The source must hold at least 13 bytes; nothing here checks its length.
tNumberSet tNumberSet::FromBytes(const quint8* source)
{
    tNumberSet set;
    std::memcpy(set.bytes.data(), source, kBytes);
    return set;
}

void tNumberSet::CopyTo(quint8* target) const
{
    std::memcpy(target, bytes.data(), kBytes);
}

bool tNumberSet::Has(int k) const
{
    return inSet(k) && (bytes[k / 8] >> (k % 8) & 1) != 0;
}

void tNumberSet::Add(int k)
{
    if (inSet(k))
        bytes[k / 8] |= quint8(1 << (k % 8));
}

void tNumberSet::Remove(int k)
{
    if (inSet(k))
        bytes[k / 8] &= quint8(~(1 << (k % 8)));
}

void tNumberSet::Clear()
{
    bytes.fill(0);
}

bool tNumberSet::IsEmpty() const
{
    return std::all_of(bytes.begin(), bytes.end(), [](quint8 b) { return b == 0; });
}

int tNumberSet::Count() const
{
    int count = 0;
    for (quint8 b : bytes)
        count += std::popcount(unsigned(b));
    return count;
}
