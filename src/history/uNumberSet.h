#pragma once

#include <QtGlobal>

#include <array>

// A set of lottery numbers 0..103: 13 bytes, bit k of the little-endian bit
// string is number k.
struct tNumberSet
{
    static constexpr int kBytes = 13;
    static constexpr int kNumbers = kBytes * 8;

    std::array<quint8, kBytes> bytes{};

    static tNumberSet FromBytes(const quint8* source);
    void CopyTo(quint8* target) const;

    bool Has(int k) const;
    void Add(int k);
    void Remove(int k);
    void Clear();
    bool IsEmpty() const;
    int Count() const;

    bool operator==(const tNumberSet&) const = default;
};
