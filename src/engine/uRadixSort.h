#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

// Sorts items by an unsigned key, one byte of it at a time from byte
// lowestByte up to byte highestByte (0 the least significant); bytes outside
// that range must be equal in every key. Items of equal keys keep their order.
// Linear in the count: a byte that all keys share is skipped. T is copied
// bytewise.
template <typename T, typename KeyOf>
void RadixSortByKey(T* items, std::size_t count, int lowestByte, int highestByte, KeyOf keyOf)
{
    if (count < 2)
        return;
    std::vector<T> spare(count);
    T* from = items;
    T* to = spare.data();
    for (int byte = lowestByte; byte <= highestByte; ++byte) {
        const int shift = 8 * byte;
        std::size_t start[257] = {};
        for (std::size_t i = 0; i < count; ++i)
            ++start[((keyOf(from[i]) >> shift) & 0xFF) + 1];
        if (start[((keyOf(from[0]) >> shift) & 0xFF) + 1] == count)
            continue;
        for (int b = 1; b < 257; ++b)
            start[b] += start[b - 1];
        for (std::size_t i = 0; i < count; ++i)
            to[start[(keyOf(from[i]) >> shift) & 0xFF]++] = from[i];
        std::swap(from, to);
    }
    if (from != items)
        std::memcpy(static_cast<void*>(items), from, count * sizeof(T));
}
