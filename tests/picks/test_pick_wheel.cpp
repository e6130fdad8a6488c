/*
 * These tests cover the steps around the position model when numbers are picked for a wheel.
 * tPickTyping turns single digit keys into two-digit numbers, OpeningRange and PicksForWheel set
 * up the range and the first picks, and WriteNumbers puts finished picks back into the tWheel. The
 * last test checks the header and hint texts built from a wheel.
 */
#include "picks/uPickFills.h"
#include "picks/uPickTyping.h"
#include "picks/uPickWheel.h"
#include "uPicksTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using tStep = tPickTyping::tStep;

struct tTyped
{
    tStep step;
    int candidate;
};

// Without chosen numbers the wheel is left with none of its own, which is the case where
// PicksForWheel falls back to the last used ones.
tWheel fullWheel(int pick, int numbers, const std::vector<int>& chosen = {})
{
    tWheel wheel;
    wheel.MakeFull(pick, numbers);
    if (!chosen.empty())
        wheel.SetNumbers(NumbersList(chosen));
    return wheel;
}

} // namespace

TEST(PickTyping, TwoDigitsNameANumber)
{
    const struct
    {
        std::string keys;
        int low;
        int high;
        std::vector<tTyped> steps;
    } cases[] = {
        // The ones digit of 08 stays: a 2 alone previews 28.
        {"0827", 1, 49, {{tStep::Preview, 0}, {tStep::Chosen, 8}, {tStep::Preview, 28}, {tStep::Chosen, 27}}},
        // 6 with the old ones digit and with 0 lies above 49: each key starts over.
        {"67", 1, 49, {{tStep::Cleared, 60}, {tStep::Cleared, 70}}},
        {"00", 1, 49, {{tStep::Preview, 0}, {tStep::Cleared, 0}}},
        {"00", 0, 39, {{tStep::Preview, 0}, {tStep::Chosen, 0}}},
        {"45", 1, 39, {{tStep::Cleared, 40}, {tStep::Cleared, 50}}},
        {"3939",
         1,
         39,
         {{tStep::Preview, 30}, {tStep::Chosen, 39}, {tStep::Preview, 39}, {tStep::Chosen, 39}}},
    };
    for (const auto& c : cases) {
        // The digits typed so far live in this object, so each case needs a new one while the keys
        // within a case share it.
        tPickTyping typing;
        ASSERT_EQ(c.keys.size(), c.steps.size());
        for (std::size_t i = 0; i < c.keys.size(); ++i) {
            const auto result = typing.Digit(c.keys[i] - '0', c.low, c.high);
            EXPECT_EQ(result.step, c.steps[i].step) << c.keys << " key " << i;
            EXPECT_EQ(result.candidate, c.steps[i].candidate) << c.keys << " key " << i;
            // Being in range is separate from the step: the first 0 with range 1 to 49 is a
            // preview and yet not in range.
            EXPECT_EQ(result.inRange, result.candidate >= c.low && result.candidate <= c.high);
        }
    }
}

TEST(PickTyping, ClearForgetsTheFirstDigit)
{
    tPickTyping typing;
    typing.Digit(1, 1, 49);
    EXPECT_EQ(typing.DigitsTyped(), 1);
    // Without this the 2 would complete the earlier 1 to 12; after it, 2 is a first digit again
    // and previews 20.
    typing.Clear();
    const auto result = typing.Digit(2, 1, 49);
    EXPECT_EQ(result.step, tStep::Preview);
    EXPECT_EQ(result.candidate, 20);
}

// Without a history the high end is the larger of the given high and the count of numbers, but at
// most 99: 20 and 30 give 30, while 100 numbers still give 99. A history overrides both ends, even
// when its range is smaller.
TEST(PickWheel, OpeningRangeTakesTheHistoryOrTheLargerHigh)
{
    EXPECT_EQ(OpeningRange(1, 49, 10, nullptr).high, 49);
    EXPECT_EQ(OpeningRange(0, 20, 30, nullptr).high, 30);
    EXPECT_EQ(OpeningRange(0, 20, 30, nullptr).low, 0);
    EXPECT_EQ(OpeningRange(1, 99, 100, nullptr).high, 99);
    tPickStats stats;
    stats.low = 0;
    stats.high = 36;
    const tPickRange range = OpeningRange(1, 49, 10, &stats);
    EXPECT_EQ(range.low, 0);
    EXPECT_EQ(range.high, 36);
}

TEST(PickWheel, OpeningDropsNumbersOutsideTheRangeOrTakesTheLastUsed)
{
    const tWheel own = fullWheel(3, 5, {44, 3, 60, 9, 12});
    // The wheel's own numbers win over the last used ones. 60 is dropped, the rest keep their
    // order, and the empty position ends up last.
    const tPickNumbers picks = PicksForWheel(own, {1, 49}, NumbersList({1, 2, 3, 4, 5}));
    EXPECT_EQ(PositionsOf(picks), (std::vector<int>{44, 3, 9, 12, tPickNumbers::kEmpty}));

    const tPickNumbers last = PicksForWheel(fullWheel(3, 5), {1, 49}, NumbersList({7, 8, 9}));
    EXPECT_EQ(PositionsOf(last), (std::vector<int>{7, 8, 9, tPickNumbers::kEmpty, tPickNumbers::kEmpty}));
}

TEST(PickWheel, WritingTheNumbersKeepsTheSavedReferenceOnlyWhenUnchanged)
{
    tWheel wheel = fullWheel(3, 4, {4, 8, 15, 16});
    wheel.SetSavedIndex(7);
    tPickNumbers picks = PicksForWheel(wheel, {1, 49}, {});
    // The same numbers in the same order leave the saved index at 7.
    ASSERT_TRUE(WriteNumbers(wheel, picks));
    EXPECT_EQ(wheel.SavedIndex(), 7);

    picks.Sort(); // already ascending: now descending
    ASSERT_TRUE(WriteNumbers(wheel, picks));
    // A new order alone counts as a change and resets the index, though the set of numbers is the
    // same.
    EXPECT_EQ(wheel.SavedIndex(), -1);
    EXPECT_EQ(ListNumbers(wheel.PlayerNumbers()), (std::vector<int>{16, 15, 8, 4}));
    EXPECT_TRUE(wheel.HasTickets());
    // The ticket lists its numbers ascending and starts from the smallest, although the player
    // numbers are stored in descending order.
    EXPECT_EQ(wheel.TicketText(1), "04-08-15");

    picks.Remove(8);
    // Three picks for four positions are refused, and the wheel keeps the numbers written before.
    EXPECT_FALSE(WriteNumbers(wheel, picks));
    EXPECT_EQ(ListNumbers(wheel.PlayerNumbers()), (std::vector<int>{16, 15, 8, 4}));
}

TEST(PickWheel, HeaderTexts)
{
    tWheel wheel;
    wheel.MakeFull(5, 7);
    // The power number adds to both sizes: 5 + 1 gives Pick 6 and 7 + 1 gives 8 numbers. The games
    // stay those of the wheeled part, 5 out of 7, which makes 21.
    wheel.SetPowerCount(1);
    EXPECT_EQ(PickTitle(wheel), "Pick 6 One Power Full Wheel " + FullCodeOfKey(wheel.Key(), 1));
    EXPECT_EQ(PickGuarantee(wheel), "Wheel 8 Numbers in 21 Games to Win 6 with 6 Right");
    EXPECT_EQ(PickCaption(8), "Enter Your 8 Numbers");
    EXPECT_EQ(PickYourNumbers(8), "Your 8 Numbers to Wheel");
    EXPECT_EQ(FillWithHint({}), "Click here to fill unused positions with random Numbers.");
    EXPECT_EQ(FillWithHint("UK Lotto"),
              "Click here to fill unused positions with random numbers or with numbers "
              "from the selected history, UK Lotto.");
}
