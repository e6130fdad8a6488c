#pragma once

#include "history/uNumberSet.h"

#include <QtGlobal>

#include <array>

// The picks block (232 bytes) that ranks the numbers of a history: a marker
// (0 = no block), the number sets of categories 1 to 7, a base score per
// number 1..99, and the "always" and "never" sets.
struct tPicksBlock
{
    static constexpr int kSize = 232;
    static constexpr int kCategories = 7;
    static constexpr int kHighestScored = 99;

    std::array<quint8, kSize> bytes{};

    quint16 Marker() const;
    void SetMarker(quint16 marker);

    // c is 1..7.
    tNumberSet CategorySet(int c) const;
    void SetCategorySet(int c, const tNumberSet& set);

    // k is 1..99; other numbers score 0 and cannot be set.
    int BaseScore(int k) const;
    void SetBaseScore(int k, quint8 score);

    tNumberSet Always() const;
    void SetAlways(const tNumberSet& set);
    tNumberSet Never() const;
    void SetNever(const tNumberSet& set);
};
