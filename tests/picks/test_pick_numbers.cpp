/*
 * These tests check the position model behind the picks: where Add puts a number, how Remove and
 * Move close gaps, and how the tallies and texts follow. Positions count from 1 and fall into two
 * regions, the power positions first and the wheeled ones after them. Most tests compare the whole
 * row of positions, with E for an empty one. ExpectConsistent checks the general rules after a
 * series of changes, including a long random one.
 */
#include "picks/uPickNumbers.h"
#include "uPicksTest.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

constexpr int E = tPickNumbers::kEmpty;

// Every chosen number stands in exactly one position, the tallies match, and
// filled positions come first in each region.
void ExpectConsistent(const tPickNumbers& picks)
{
    int count = 0, odd = 0, low = 0;
    // Goes well past the ranges used in these tests, so IsChosen must also answer false for
    // numbers the model can't hold.
    for (int v = 0; v < 104; ++v) {
        int seen = 0;
        for (int pos = 1; pos <= picks.Numbers(); ++pos)
            seen += picks.At(pos) == v;
        // An ASSERT leaves only this helper, not the test that called it; a caller that must stop
        // has to ask HasFailure.
        ASSERT_EQ(seen, picks.IsChosen(v) ? 1 : 0) << "number " << v;
        if (seen) {
            EXPECT_TRUE(picks.InRange(v));
            ++count;
            odd += v % 2;
            low += picks.IsLow(v);
        }
    }
    EXPECT_EQ(count, picks.Count());
    EXPECT_EQ(odd, picks.OddTally());
    EXPECT_EQ(low, picks.LowTally());
    for (int pos = 2; pos <= picks.Numbers(); ++pos) {
        // The first wheeled position may be filled while the power position before it is empty, as
        // in 2, E, 11, 13, E, so the gap rule starts anew there.
        const bool regionStart = pos == picks.Power() + 1;
        if (!regionStart && picks.At(pos) != E) {
            EXPECT_NE(picks.At(pos - 1), E) << "gap before position " << pos;
        }
    }
}

} // namespace

// The form changes every 26 positions and the letter follows from the rest: for 100, (100 - 1) /
// 26 = 3 picks the fourth form and the remainder 21 the letter v.
TEST(PositionLetter, RunsThroughTheFourForms)
{
    const std::vector<std::pair<int, QString>> cases = {
        {1, "A"},   {26, "Z"},  {27, "aa"}, {52, "zz"},  {53, "AA"},
        {78, "ZZ"}, {79, "aA"}, {80, "bB"}, {100, "vV"},
    };
    for (const auto& [pos, letter] : cases)
        EXPECT_EQ(PositionLetter(pos), letter) << pos;
}

TEST(PickNumbers, FullWheelKeepsEachRegionAscending)
{
    tPickNumbers picks(5, 1, true, 1, 49);
    for (const int v : {30, 10, 20, 5, 40})
        picks.Add(v);
    // 30 fills the power position, the others go ordered into the wheeled ones.
    EXPECT_EQ(PositionsOf(picks), (std::vector<int>{30, 5, 10, 20, 40}));
    ExpectConsistent(picks);

    // Without power positions the ordering starts at position 1, and the empty position stays
    // last.
    tPickNumbers wheeled(4, 0, true, 1, 49);
    for (const int v : {30, 10, 20})
        wheeled.Add(v);
    EXPECT_EQ(PositionsOf(wheeled), (std::vector<int>{10, 20, 30, E}));
}

// Here the order of entry counts: 10 stays behind 30 because numbers aren't sorted unless the
// wheel is full.
TEST(PickNumbers, NotFullWheelFillsFirstEmptyPositionFromThePowerOnes)
{
    tPickNumbers picks(4, 1, false, 1, 49);
    picks.Add(30);
    picks.Add(10);
    EXPECT_EQ(PositionsOf(picks), (std::vector<int>{30, 10, E, E}));
}

TEST(PickNumbers, RemovingClosesTheGapWithinTheRegion)
{
    tPickNumbers picks(5, 2, false, 1, 49);
    for (const int v : {1, 2, 11, 12, 13})
        picks.Add(v);
    EXPECT_TRUE(picks.Remove(12));
    EXPECT_EQ(PositionsOf(picks), (std::vector<int>{1, 2, 11, 13, E}));
    // 2 moves up inside the power region and leaves position 2 empty; 11 is not pulled across from
    // the wheeled region.
    EXPECT_TRUE(picks.Remove(1));
    EXPECT_EQ(PositionsOf(picks), (std::vector<int>{2, E, 11, 13, E}));
    // Removing a number that isn't chosen reports false and must leave positions and tallies as
    // they were.
    EXPECT_FALSE(picks.Remove(1));
    ExpectConsistent(picks);
    // The next number refills the power position first.
    picks.Add(40);
    EXPECT_EQ(picks.At(2), 40);
}

// With range 1 to 10 and two positions, 0 and 11 lie outside, the second 5 is already chosen, and
// 7 finds no free position. Refused numbers must not change the count.
TEST(PickNumbers, RefusesChosenFullAndOutOfRange)
{
    tPickNumbers picks(2, 0, false, 1, 10);
    EXPECT_FALSE(picks.Add(0));
    EXPECT_FALSE(picks.Add(11));
    EXPECT_TRUE(picks.Add(5));
    EXPECT_FALSE(picks.Add(5));
    EXPECT_TRUE(picks.Add(6));
    EXPECT_FALSE(picks.Add(7));
    EXPECT_EQ(picks.CountText(), "2 of 2");
    ExpectConsistent(picks);
}

TEST(PickNumbers, TalliesAndTheirTexts)
{
    tPickNumbers picks(6, 0, false, 1, 53);
    // 53 numbers can't be halved evenly: the low half gets 27 of them and the high half 26.
    EXPECT_EQ(picks.LowHalfLimit(), 27);
    EXPECT_EQ(picks.LowHighHint(), "Selected Low [1-27] and High Numbers [28-53].");
    EXPECT_EQ(picks.RangeCaption(), "Range 01-53");
    EXPECT_EQ(picks.RangeHint(), "Number Range is set for 01 to 53. Click here to change the range.");
    picks.Add(27);
    picks.Add(28);
    picks.Add(26);
    EXPECT_EQ(picks.LowHighText(), "L / H: 2 / 1");
    EXPECT_EQ(picks.OddEvenText(), "O / E: 1 / 2");
    // Taking numbers out and putting them back catches a tally that is raised by Add but not
    // lowered by Remove.
    for (const int v : {26, 27}) {
        picks.Remove(v);
        picks.Add(v);
    }
    EXPECT_EQ(picks.LowHighText(), "L / H: 2 / 1");
    EXPECT_EQ(picks.CountText(), "3 of 6");
}

TEST(PickNumbers, RandomTogglesKeepTheInvariants)
{
    std::mt19937 random(7);
    for (const bool full : {false, true}) {
        tPickNumbers picks(12, 3, full, 0, 39);
        for (int i = 0; i < 2000; ++i) {
            // Draws 0 to 41 while the range ends at 39, so 40 and 41 also test the refusal.
            // Toggling a chosen number takes it out, which keeps the model changing after it is
            // full.
            picks.Toggle(int(random() % 42));
            // Now and then a move is mixed in. Its positions may be equal or empty, so refused
            // moves are covered too.
            if (i % 97 == 0)
                picks.Move(1 + int(random() % 12), 1 + int(random() % 12));
        }
        ExpectConsistent(picks);
        // Stops before the second kind of wheel if the first one has already failed.
        if (HasFailure())
            return;
    }
}

// Sort leaves the power number 40 in place. Wheeled numbers in any other order become ascending,
// and those already ascending are turned round, so repeated calls alternate.
TEST(PickNumbers, SortTogglesTheWheeledOrder)
{
    tPickNumbers picks(5, 1, false, 1, 49);
    for (const int v : {40, 3, 9, 1, 7})
        picks.Add(v);
    picks.Sort();
    EXPECT_EQ(PositionsOf(picks), (std::vector<int>{40, 1, 3, 7, 9}));
    picks.Sort();
    EXPECT_EQ(PositionsOf(picks), (std::vector<int>{40, 9, 7, 3, 1}));
    picks.Sort();
    EXPECT_EQ(PositionsOf(picks), (std::vector<int>{40, 1, 3, 7, 9}));
}

TEST(PickNumbers, MoveShiftsTheNumbersBetween)
{
    tPickNumbers picks(5, 0, false, 1, 49);
    for (const int v : {1, 2, 3, 4})
        picks.Add(v);
    // The moved number lands on the target position and those between shift by one: 1 goes to
    // position 3 while 2 and 3 move forward. The next move goes the other way and pushes 2, 3 and
    // 1 back.
    EXPECT_TRUE(picks.Move(1, 3));
    EXPECT_EQ(PositionsOf(picks), (std::vector<int>{2, 3, 1, 4, E}));
    EXPECT_TRUE(picks.Move(4, 1));
    EXPECT_EQ(PositionsOf(picks), (std::vector<int>{4, 2, 3, 1, E}));
    EXPECT_FALSE(picks.Move(2, 2));
    EXPECT_FALSE(picks.Move(2, 5)); // an empty position past the filled ones
    EXPECT_FALSE(picks.Move(5, 1)); // nothing to drag
    ExpectConsistent(picks);

    // A wheeled number dropped on the empty power position closes its gap.
    tPickNumbers power(5, 2, false, 1, 49);
    for (const int v : {5, 6, 1, 2, 3})
        power.Add(v);
    // Leaves 5, E, 1, 2, 3. Moving position 4 to the empty position 2 then carries the 2 into the
    // power region, and 3 closes up behind it.
    power.Remove(6);
    EXPECT_TRUE(power.Move(4, 2));
    EXPECT_EQ(PositionsOf(power), (std::vector<int>{5, 2, 1, 3, E}));
    ExpectConsistent(power);
}

TEST(PickNumbers, ChangingTheRangeEmptiesThePositions)
{
    tPickNumbers picks(3, 0, false, 1, 49);
    picks.Add(5);
    // 5 would fit the new range as well but is dropped all the same; 0 becomes valid only through
    // this change.
    picks.SetRange(0, 20);
    EXPECT_EQ(picks.Count(), 0);
    EXPECT_FALSE(picks.IsChosen(5));
    EXPECT_TRUE(picks.Add(0));
}

TEST(PickNumbers, LoadDropsNumbersOutsideTheRange)
{
    tPickNumbers picks(5, 1, true, 1, 30);
    // 40 and 0 lie outside 1 to 30 and the second 3 is a repeat, so three numbers remain: 25 for
    // the power position, then 3 and 17.
    picks.Load({25, 40, 3, 0, 3, 17});
    EXPECT_EQ(PositionsOf(picks), (std::vector<int>{25, 3, 17, E, E}));
    ExpectConsistent(picks);
}

TEST(PickNumbers, ShuffleAndTestHints)
{
    tPickNumbers picks(4, 1, false, 1, 30);
    picks.Load({1, 2});
    EXPECT_EQ(picks.ShuffleHint(), "You haven't selected enough numbers to use this option.");
    EXPECT_EQ(picks.TestNumbersHint(), "You haven't selected enough numbers to use this option.");
    picks.Load({1, 2, 3, 4});
    // The text counts only the wheeled numbers, 4 - 1 = 3, as the power number takes no part in
    // shuffling.
    EXPECT_EQ(picks.ShuffleHint(), "Click to randomly shuffle your 3 numbers.");
    EXPECT_EQ(picks.TestNumbersHint(), "Click here to test your set of numbers against past drawings.");
    tPickNumbers full(4, 0, true, 1, 30);
    full.Load({1, 2, 3});
    // One number is still missing here, but the full wheel text takes precedence over the one
    // about too few numbers.
    EXPECT_EQ(full.ShuffleHint(), "Shuffling Full Wheels makes no difference.");
}
