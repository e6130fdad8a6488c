/*
 * Feeds single keys to tCheckEntry and clicks to tNumberPad, then reads back the text, the numbers
 * and the counts. Both keep a main set and a bonus set that must not share a number, and both stop
 * at a limit for each set. The key tests go through type(), which sends one key after another to a
 * single box, so what is already typed shapes what the next key does.
 */
#include "tools/uCheckEntry.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using tBox = tCheckEntry::tBox;

// Strings stand for key presses: \b becomes Backspace and \r becomes Enter. The action returned by
// Key is dropped, so a test that needs it calls Key itself.
void type(tCheckEntry& entry, tBox box, const std::string& keys)
{
    for (char key : keys)
        entry.Key(box, key == '\b'   ? tCheckEntry::kBackspace
                       : key == '\r' ? tCheckEntry::kEnter
                                     : QChar(key));
}

struct tEntryCase
{
    const char* keys;
    const char* text;
    // Main numbers, a slash, then bonus numbers. Only two-digit entries count, so 12-3 gives 1/0.
    const char* count;
};

class MainBoxKeys : public ::testing::TestWithParam<tEntryCase>
{};

TEST_P(MainBoxKeys, GiveTheText)
{
    tCheckEntry entry;
    type(entry, tCheckEntry::bxMain, GetParam().keys);
    EXPECT_EQ(entry.Text(tCheckEntry::bxMain).toStdString(), GetParam().text) << GetParam().keys;
    EXPECT_EQ(entry.CountText().toStdString(), GetParam().count) << GetParam().keys;
}

// A separator pads a lone digit, so "5," gives 05-. A third digit brings its own dash, as in
// 08-27, and a repeated number vanishes, which leaves 12- from 1212. Enter pads and sorts: 31-5
// becomes 05-31.
INSTANTIATE_TEST_SUITE_P(
    Cases, MainBoxKeys,
    ::testing::Values(tEntryCase{"5,", "05-", "1/0"}, tEntryCase{"5 7.", "05-07-", "2/0"},
                      tEntryCase{"0827", "08-27", "2/0"}, tEntryCase{"1212", "12-", "1/0"},
                      tEntryCase{"-5", "5", "0/0"}, tEntryCase{"12--3", "12-3", "1/0"},
                      tEntryCase{"12a/x34", "12-34", "2/0"}, tEntryCase{"1234\b", "12-3", "1/0"},
                      tEntryCase{"31-5\r", "05-31", "2/0"}, tEntryCase{"40302010\r", "10-20-30-40", "4/0"}));

TEST(CheckEntry, BonusNumberAmongTheMainNumbersIsRefused)
{
    tCheckEntry entry;
    type(entry, tCheckEntry::bxMain, "07-12");
    type(entry, tCheckEntry::bxBonus, "07");
    // The refused number is removed whole, so the next one starts in an empty box.
    EXPECT_EQ(entry.Text(tCheckEntry::bxBonus).toStdString(), "");
    type(entry, tCheckEntry::bxBonus, "09");
    EXPECT_EQ(entry.CountText().toStdString(), "2/1");
}

TEST(CheckEntry, MainNumberTakesItOutOfTheBonusBox)
{
    tCheckEntry entry;
    type(entry, tCheckEntry::bxBonus, "15-16");
    type(entry, tCheckEntry::bxMain, "15");
    // In this direction the main box wins: 15 leaves the bonus box together with its dash.
    EXPECT_EQ(entry.Text(tCheckEntry::bxBonus).toStdString(), "16");
    EXPECT_EQ(entry.Numbers(tCheckEntry::bxMain), std::vector<int>{15});
}

TEST(CheckEntry, LimitsStopTyping)
{
    tCheckEntry entry;
    for (int n = 1; n <= 25; ++n)
        type(entry, tCheckEntry::bxMain, QString::asprintf("%.2d", n).toStdString());
    EXPECT_EQ(entry.Numbers(tCheckEntry::bxMain).size(), std::size_t(tCheckEntry::kMainLimit));
    // 22 numbers of two digits and 21 dashes make 65 characters, with no dash left at the end.
    EXPECT_EQ(entry.Text(tCheckEntry::bxMain).size(), 65);
    // Seven numbers are typed, and the bonus box keeps the first four.
    type(entry, tCheckEntry::bxBonus, "30313233343536");
    EXPECT_EQ(entry.Numbers(tCheckEntry::bxBonus), (std::vector<int>{30, 31, 32, 33}));
}

TEST(CheckEntry, EnterMovesBetweenTheBoxes)
{
    tCheckEntry entry;
    EXPECT_EQ(entry.Key(tCheckEntry::bxMain, tCheckEntry::kEnter), tCheckEntry::acToBonus);
    EXPECT_EQ(entry.Key(tCheckEntry::bxBonus, tCheckEntry::kEnter), tCheckEntry::acToMainAndCheck);
}

TEST(CheckEntry, DigitOverADigitReplacesIt)
{
    tCheckEntry entry;
    type(entry, tCheckEntry::bxMain, "12-34");
    // With the caret before the 1, typing 5 overwrites that digit and does not push it along.
    entry.SetCaret(tCheckEntry::bxMain, 0);
    type(entry, tCheckEntry::bxMain, "5");
    EXPECT_EQ(entry.Text(tCheckEntry::bxMain).toStdString(), "52-34");
}

TEST(NumberPad, ClicksFollowTheLimits)
{
    // The second argument of Click asks for the bonus set, which starts full with four numbers
    // here.
    tNumberPad pad(1, 49, {1, 2, 3, 4, 5}, {10, 11, 12, 13});
    pad.Click(3, true); // bonus full: only taken away
    EXPECT_EQ(pad.State(3), tNumberPad::psFree);
    pad.Click(10, true); // bonus to main
    EXPECT_EQ(pad.State(10), tNumberPad::psMain);
    pad.Click(10, true); // main to bonus, which has room again
    EXPECT_EQ(pad.State(10), tNumberPad::psBonus);
    pad.Click(20, false);
    EXPECT_EQ(pad.State(20), tNumberPad::psMain);
    pad.Click(20, false);
    EXPECT_EQ(pad.State(20), tNumberPad::psFree);
    // 50 lies above the pad's range of 1 to 49, so the click changes nothing.
    pad.Click(50, false);
    EXPECT_EQ(pad.State(50), tNumberPad::psOutside);
    EXPECT_EQ(pad.CountText().toStdString(), "4/4 Selected");
    EXPECT_EQ(pad.BonusLine().toStdString(), "10-11-12-13");
}

TEST(NumberPad, MainNumbersWrapAfterThirtyCharacters)
{
    std::vector<int> main;
    for (int n = 1; n <= 12; ++n)
        main.push_back(n);
    tNumberPad pad(0, 99, main, {});
    // Ten numbers with nine dashes take 29 characters; an eleventh would make 32, so it moves to
    // the next line.
    EXPECT_EQ(pad.MainLine(0).toStdString(), "01-02-03-04-05-06-07-08-09-10");
    EXPECT_EQ(pad.MainLine(1).toStdString(), "11-12");
    for (int n = 13; n <= 30; ++n)
        pad.Click(n, false);
    EXPECT_EQ(pad.Main().size(), std::size_t(tCheckEntry::kMainLimit));
}

} // namespace
