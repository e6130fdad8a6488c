/*
 * Checks how the lowest and highest number limit each other when a given count of numbers has to
 * fit between them. Both the constructor and Set() adjust the values, and the bounds follow from
 * the result.
 */
#include "picks/uNumRange.h"

#include <gtest/gtest.h>

TEST(NumRange, BoundsFollowTheValues)
{
    struct Case
    {
        int low, high, needed, allowed;
        int lowMax, highMin, highMax;
        QString lowText, highText;
    };
    // The highest number must reach low + needed - 1, so 0 + 10 - 1 = 9. The lowest may go up to
    // high - needed - 1, so 49 - 10 - 1 = 38.
    const Case cases[] = {
        {1, 49, 10, 49, 38, 10, 49, "(0 to 38)", "(10 to 49)"},
        {0, 49, 10, 99, 38, 9, 99, "(0 to 38)", "(9 to 99)"},
        // A range barely holding the numbers still allows a lowest of 1.
        {1, 12, 12, 12, 1, 12, 12, "(0 to 1)", "(12 to 12)"},
    };
    for (const Case& c : cases) {
        tNumRange range(c.low, c.high, c.needed, c.allowed);
        SCOPED_TRACE(c.highText.toStdString());
        EXPECT_EQ(range.LowMax(), c.lowMax);
        EXPECT_EQ(range.HighMin(), c.highMin);
        EXPECT_EQ(range.HighMax(), c.highMax);
        EXPECT_EQ(range.LowBoundsText(), c.lowText);
        EXPECT_EQ(range.HighBoundsText(), c.highText);
        EXPECT_TRUE(range.Fits());
    }
}

TEST(NumRange, ChangesAreCutToTheBounds)
{
    tNumRange range(1, 49, 10, 49);
    range.Set(1, 60);
    EXPECT_EQ(range.High(), 49);

    // 45 is cut to 38, and the highest number then needs at least 38 + 10 - 1 = 47.
    range.Set(45, 49);
    EXPECT_EQ(range.Low(), 38);
    EXPECT_EQ(range.HighBoundsText(), "(47 to 49)");

    // Lowering the highest number pulls the lowest one down with it.
    range.Set(38, 30);
    // The 30 is kept although it lies below the old bound of 47; the lowest number gives way
    // instead, to 30 - 10 - 1 = 19.
    EXPECT_EQ(range.High(), 30);
    EXPECT_EQ(range.Low(), 19);
    EXPECT_EQ(range.LowBoundsText(), "(0 to 19)");
}

TEST(NumRange, HighestIsRaisedToHoldTheNeededNumbers)
{
    // Ten numbers from 1 reach up to 10, so the 5 is raised.
    tNumRange range(1, 5, 10, 49);
    EXPECT_EQ(range.High(), 10);
    EXPECT_TRUE(range.Fits());
}

TEST(NumRange, TooManyNeededNumbersDoNotFit)
{
    // Fifty numbers from 1 would need a highest of 50, but the allowed limit of 49 wins and Fits()
    // reports the conflict.
    tNumRange range(1, 49, 50, 49);
    EXPECT_EQ(range.High(), 49);
    EXPECT_FALSE(range.Fits());
}
