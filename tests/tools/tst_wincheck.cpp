/*
 * Tests the engine that checks a wheel's tickets against one drawing, either typed in or taken
 * from a history. Small helpers build full wheels, prize settings and the loader that hands those
 * settings to tWCdata, and look up a ticket's line and its winning entry. Expected counts come
 * from combinatorics or, for a real history, from a separate count made in the test. The last test
 * checks the summary and row texts made from a finished check.
 */
#include "engine/BaseWheel.h"
#include "history/uPackedDate.h"
#include "history/uZvh.h"
#include "tools/uWCdata.h"
#include "uZvhWriter.h"

#include <QDate>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>

namespace {

// Builds a wheel with every combination of the given numbers. Power numbers must come first in the
// list and are left out of the combinations: eight numbers with one power number and pick 5 give
// C(7,5) = 21 tickets, each of which also holds the power number.
tWheel fullWheel(int pick, const std::vector<int>& numbers, int power = 0)
{
    tWheel wheel;
    EXPECT_TRUE(wheel.MakeFull(pick, int(numbers.size()) - power));
    wheel.SetPowerCount(power);
    tNumbersList list{};
    // Slot 0 holds the count and the numbers start at slot 1.
    list[0] = uint8_t(numbers.size());
    for (std::size_t i = 0; i < numbers.size(); ++i)
        list[i + 1] = uint8_t(numbers[i]);
    wheel.SetNumbers(list);
    return wheel;
}

tPrizeSettings counting(std::initializer_list<std::pair<int, int>> categories, int bonus = 0)
{
    tPrizeSettings s;
    s.bonusToUse = bonus;
    for (auto [m, b] : categories)
        s.SetCounts(m, b, true);
    return s;
}

// The settings are captured by value, so callers can pass a temporary from counting() and the
// loader stays usable after it is gone.
tWCdata::tPrizeLoader fixed(const tPrizeSettings& s)
{
    return [s] { return s; };
}

// Finds a ticket by its numbers whatever their order, by sorting both sides. Lines count from 1,
// so 0 means that no ticket has these numbers.
int lineOf(const tWheel& wheel, std::vector<int> numbers)
{
    std::sort(numbers.begin(), numbers.end());
    for (int line = 1; line <= wheel.Combinations(); ++line) {
        uint8_t t[25];
        wheel.Ticket(line, t);
        // PickAll() includes power numbers, so just the filled part of the buffer is compared.
        std::vector<int> ticket(t, t + wheel.PickAll());
        std::sort(ticket.begin(), ticket.end());
        if (ticket == numbers)
            return line;
    }
    return 0;
}

// Returns null when the line didn't win. The pointer leads into the list owned by data, so use it
// before the next check and while data exists.
const tWinEntry* entryOf(const tWCdata& data, int line)
{
    for (int i = 0; i < data.Wins().Count(); ++i)
        if (data.Wins().Entry(i).line == line)
            return &data.Wins().Entry(i);
    return nullptr;
}

// Pick-6 wheel over 1..8 checked against typed drawings.
class TypedCheck : public ::testing::Test
{
protected:
    // C(8,6) = 28 tickets, few enough to work out the expected counts by hand.
    tWheel wheel = fullWheel(6, {1, 2, 3, 4, 5, 6, 7, 8});
};

TEST_F(TypedCheck, OnlyCountedCategoriesAreListed)
{
    // Without a history the engine can only check typed numbers.
    tWCdata data(wheel, nullptr, fixed(counting({{3, 0}, {4, 0}, {5, 0}, {6, 0}})));
    EXPECT_FALSE(data.HistoryMode());
    // 1..3 drawn: every ticket holding all three matches 3, the others fewer.
    ASSERT_TRUE(data.CheckTyped({3, 2, 1, 40, 41, 42}, {}));
    EXPECT_TRUE(data.Done());
    EXPECT_EQ(data.Wins().Count(), 10); // C(5,3) tickets hold 1, 2 and 3
    EXPECT_EQ(data.Wins().CountOf(3, 0), 10);
    // This ticket lacks the 3 and so matches two numbers, which is not a counted category.
    EXPECT_EQ(entryOf(data, lineOf(wheel, {1, 2, 4, 5, 6, 7})), nullptr);
    const tWinEntry* hit = entryOf(data, lineOf(wheel, {1, 2, 3, 4, 5, 6}));
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(*hit, (tWinEntry{hit->line, 3, 0}));
    EXPECT_EQ(data.MainHits(), 3);
}

// A ticket that wins through its main numbers keeps its bonus match on record, even if the
// category with the bonus doesn't count.
TEST_F(TypedCheck, BonusMatchIsRecordedWhetherOrNotItsCategoryCounts)
{
    const int line = lineOf(wheel, {1, 2, 3, 4, 5, 6});
    for (bool withBonusCategory : {true, false}) {
        tPrizeSettings s = counting({{5, 0}}, 1);
        s.SetCounts(5, 1, withBonusCategory);
        tWCdata data(wheel, nullptr, fixed(s));
        // Three tickets hold 1 to 5, with 6, 7 or 8 as the sixth number. The one with 6 is a 5+1
        // and the other two are 5+0, so the sum below reads 1 = 3 - 2.
        ASSERT_TRUE(data.CheckTyped({1, 2, 3, 4, 5, 30}, {6}));
        const tWinEntry* hit = entryOf(data, line);
        ASSERT_NE(hit, nullptr) << withBonusCategory;
        EXPECT_EQ(hit->main, 5);
        EXPECT_EQ(hit->bonus, 1);
        EXPECT_EQ(data.Wins().CountOf(5, 1), data.Wins().Count() - data.Wins().CountOf(5, 0));
        EXPECT_GE(data.Wins().CountOf(5, 1), 1);
        EXPECT_EQ(data.BonusHits(), 1);
    }
}

TEST_F(TypedCheck, BonusOnlyCategoryNeedsTheBonusMatch)
{
    tWCdata data(wheel, nullptr, fixed(counting({{4, 1}}, 1)));
    // Ticket 1-2-3-4-5-6 has four main matches and the bonus 5. Ticket 1-2-3-4-6-7 has the same
    // four without the bonus, so it isn't listed.
    ASSERT_TRUE(data.CheckTyped({1, 2, 3, 4, 30, 31}, {5}));
    EXPECT_NE(entryOf(data, lineOf(wheel, {1, 2, 3, 4, 5, 6})), nullptr);
    EXPECT_EQ(entryOf(data, lineOf(wheel, {1, 2, 3, 4, 6, 7})), nullptr);
    for (int i = 0; i < data.Wins().Count(); ++i)
        EXPECT_EQ(data.Wins().Entry(i).bonus, 1);
}

TEST_F(TypedCheck, MoreThanTwentyFiveNumbersAreRefused)
{
    tWCdata data(wheel, nullptr, fixed(counting({{3, 0}})));
    std::vector<int> main(22);
    std::iota(main.begin(), main.end(), 1);
    // The limit applies to main and bonus numbers together: 22 + 4 = 26 is refused and 22 + 3 = 25
    // is accepted. A refusal leaves the engine not done.
    EXPECT_FALSE(data.CheckTyped(main, {30, 31, 32, 33}));
    EXPECT_FALSE(data.Done());
    EXPECT_TRUE(data.CheckTyped(main, {30, 31, 32}));
}

TEST(WinCheck, PowerNumberCountsAsMainMatchAndAsPowerHit)
{
    // Power number 20 first, then 1..7: every ticket holds 20.
    const tWheel wheel = fullWheel(5, {20, 1, 2, 3, 4, 5, 6, 7}, 1);
    ASSERT_EQ(wheel.PickAll(), 6);
    tWCdata main(wheel, nullptr, fixed(counting({{6, 0}})));
    // Just one of the 21 tickets holds 1 to 5 next to the 20, and it reaches six matches only
    // because the power number counts as a main match.
    ASSERT_TRUE(main.CheckTyped({1, 2, 3, 4, 5, 20}, {}));
    EXPECT_EQ(main.PowerHits(), 1);
    EXPECT_EQ(main.Wins().Count(), 1);

    tWCdata bonus(wheel, nullptr, fixed(counting({{5, 1}}, 1)));
    // Now 20 is drawn as the bonus, so the same ticket is a 5+1 and the power hit is still
    // counted.
    ASSERT_TRUE(bonus.CheckTyped({1, 2, 3, 4, 5, 40}, {20}));
    EXPECT_EQ(bonus.PowerHits(), 1);
    ASSERT_EQ(bonus.Wins().Count(), 1);
    EXPECT_EQ(bonus.Wins().Entry(0).main, 5);
    EXPECT_EQ(bonus.Wins().Entry(0).bonus, 1);
}

TEST(WinCheck, ManyWinnersGrowTheListAndEndTrimmed)
{
    std::vector<int> numbers(16);
    std::iota(numbers.begin(), numbers.end(), 1);
    const tWheel wheel = fullWheel(6, numbers); // 8,008 tickets
    tPrizeSettings all;
    // Category 0 is included, so even the C(10,6) = 210 tickets without a match are listed and all
    // 8,008 win.
    for (int m = 0; m <= 6; ++m)
        all.SetCounts(m, 0, true);
    tWCdata data(wheel, nullptr, fixed(all));
    ASSERT_TRUE(data.CheckTyped({1, 2, 3, 4, 5, 6}, {}));
    EXPECT_EQ(data.Wins().Count(), 8008);
    // Capacity equals the count, so no spare room is left after the list has grown.
    EXPECT_EQ(data.Wins().Capacity(), 8008u);
    // Strictly rising lines prove both the order and that no ticket is listed twice.
    for (int i = 1; i < data.Wins().Count(); ++i)
        ASSERT_LT(data.Wins().Entry(i - 1).line, data.Wins().Entry(i).line);
}

quint16 day(int d)
{
    return PackDate(QDate(2024, 1, 1).addDays(d));
}

class HistoryCheck : public ::testing::Test
{
protected:
    void SetUp() override
    {
        tZvhDescription d;
        d.lotteryName = QStringLiteral("Six of 49");
        d.pickSize = 6;
        d.mainCount = 6;
        d.bonusCount = 1;
        d.ranges = {{day(0), 49, 0}};
        // Drawing n, counted from 1, has i = n - 1: drawing 4 holds 4, 5, 6, 10, 11, 12 and bonus
        // 23.
        for (int i = 0; i < 6; ++i)
            d.drawings.push_back({day(i), {1 + i, 2 + i, 3 + i, 10, 11, 12}, {20 + i}});
        path = dir.filePath(QStringLiteral("six.zvh"));
        WriteZvh(d, path);
        ASSERT_TRUE(zvh.Open(path));
    }

    QTemporaryDir dir;
    QString path;
    tZvh zvh;
    tWheel wheel = fullWheel(6, {1, 2, 3, 4, 5, 6, 7, 8});
};

TEST_F(HistoryCheck, DrawingZeroIsTheLastOfTheRangeAndIndexesAreClamped)
{
    zvh.SetRangeStart(2);
    zvh.SetRangeEnd(4);
    tWCdata data(wheel, &zvh, fixed(counting({{3, 0}}, 1)));
    ASSERT_TRUE(data.HistoryMode());
    // No drawing was asked for, so the engine takes the end of the range, 4, and not the last of
    // the six drawings.
    EXPECT_EQ(data.DrawingIndex(), 4);
    EXPECT_EQ(data.Drawing().Number(1), 4);
    EXPECT_EQ(data.Drawing().bonusCount, 1);
    // Bonus numbers follow the main ones, so number 7 is the first bonus.
    EXPECT_EQ(data.Drawing().Number(7), 23);
    // Out-of-range requests move to the nearest end: 99 becomes 4 and 1 becomes 2.
    data.SelectDrawing(99);
    EXPECT_EQ(data.DrawingIndex(), 4);
    data.SelectDrawing(1);
    EXPECT_EQ(data.DrawingIndex(), 2);
}

TEST_F(HistoryCheck, PlayerNumbersAboveTheLotteryStartTyped)
{
    // 52 is above the lottery's highest number, 49, so its drawings can't be used with this wheel,
    // and asking for history mode again changes nothing.
    const tWheel big = fullWheel(6, {1, 2, 3, 4, 5, 52});
    tWCdata data(big, &zvh, fixed(counting({{3, 0}})));
    EXPECT_FALSE(data.HistoryMode());
    data.SetHistoryMode(true);
    EXPECT_FALSE(data.HistoryMode());
}

TEST_F(HistoryCheck, SwitchingToTypedClearsTheResult)
{
    tWCdata data(wheel, &zvh, fixed(counting({{3, 0}})));
    // Whichever of the six drawings is selected, it has three consecutive numbers from 1 to 8, so
    // C(5,3) = 10 tickets win and there is something to clear.
    ASSERT_GT(data.Wins().Count(), 0);
    data.SetHistoryMode(false);
    EXPECT_EQ(data.Wins().Count(), 0);
    EXPECT_EQ(data.Drawing().mainCount, 0);
}

TEST(WinCheckRealHistory, CountsEqualAnIndependentCount)
{
    tZvh zvh;
    ASSERT_TRUE(zvh.Open(QStringLiteral(WNOVA_SOURCE_DIR "/tests/fixtures/history/uk-lotto.zvh")));
    const std::vector<int> numbers{3, 7, 11, 19, 23, 28, 31, 38, 44, 47};
    const tWheel wheel = fullWheel(6, numbers);
    tPrizeSettings s = counting({{2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {2, 1}, {5, 1}}, 1);
    tWCdata data(wheel, &zvh, fixed(s));
    ASSERT_TRUE(data.HistoryMode());
    // The first, middle and last drawing of the range; the assertion below confirms that none of
    // them was moved by clamping.
    for (int drawing : {zvh.RangeStart(), (zvh.RangeStart() + zvh.RangeEnd()) / 2, zvh.RangeEnd()}) {
        data.SelectDrawing(drawing);
        ASSERT_EQ(data.DrawingIndex(), drawing);
        const quint8* record = zvh.Drawing(drawing);
        // In a raw record the main numbers start at byte 3, with the bonus directly after them.
        std::set<int> main(record + 3, record + 3 + zvh.MainPerDrawing());
        std::set<int> bonus(record + 3 + zvh.MainPerDrawing(), record + 3 + zvh.MainPerDrawing() + 1);
        int counts[7][2] = {};
        int winners = 0;
        for (int line = 1; line <= wheel.Combinations(); ++line) {
            uint8_t t[25];
            wheel.Ticket(line, t);
            int m = 0, b = 0;
            for (int i = 0; i < 6; ++i) {
                m += int(main.count(t[i]));
                b += int(bonus.count(t[i]));
            }
            // A ticket wins if its main matches count alone or together with its bonus. It is
            // filed under what it really matched, so a 3+1 that wins through 3+0 goes to
            // counts[3][1].
            if (s.Counts(m, 0) || (b > 0 && s.Counts(m, b))) {
                ++counts[m][b];
                ++winners;
            }
        }
        EXPECT_EQ(data.Wins().Count(), winners) << drawing;
        for (int m = 0; m <= 6; ++m)
            for (int b = 0; b <= 1; ++b)
                EXPECT_EQ(data.Wins().CountOf(m, b), counts[m][b]) << drawing << " " << m << "+" << b;
    }
}

TEST(WinCheckTexts, MemoAndRowsOfATypedCheck)
{
    const tWheel wheel = fullWheel(6, {1, 2, 3, 4, 5, 6, 7, 8});
    const tPrizeSettings s = counting({{3, 0}, {4, 0}, {5, 0}, {6, 0}, {5, 1}}, 1);
    tWCdata data(wheel, nullptr, fixed(s));
    ASSERT_TRUE(data.CheckTyped({1, 2, 3, 4, 5, 40}, {6}));
    const QStringList memo = WinCheckMemo(data, s);
    // Of the 28 tickets, 3 hold all of 1 to 5, 15 hold four and 10 hold three. The five 4+0
    // tickets contain both 7 and 8. The 4+1 and 3+1 tickets have no line of their own, but win
    // through 4+0 and 3+0 and are in the total of 28.
    EXPECT_EQ(memo.join(QLatin1Char('|')).toStdString(),
              "You Matched:| 5 of 6 Main Numbers| 1 of 1 Bonus Numbers||Matches"
              "|   6 + 0 Bonus:  -|   5 + 0 Bonus:  2|   4 + 0 Bonus:  5|   3 + 0 Bonus:  -"
              "|   5 + 1 Bonus:  1||Winning Tickets:|    28 of 28");
    const tWinRow row = WinCheckRow(data, 0);
    EXPECT_EQ(row.win.toStdString(), "1 ");
    // One bold number per main match: the first character of the match text is that count.
    EXPECT_EQ(row.combination.count(QStringLiteral("<b>")), int(row.match.left(1).toInt()));

    // With no bonus typed, the same prizes give shorter texts: "Numbers" instead of "Main
    // Numbers", and category lines without a bonus part.
    tWCdata plain(wheel, nullptr, fixed(s));
    ASSERT_TRUE(plain.CheckTyped({1, 2, 3, 30, 31, 32}, {}));
    const QStringList lines = WinCheckMemo(plain, s);
    EXPECT_EQ(lines[1].toStdString(), " 3 of 6 Numbers");
    EXPECT_EQ(lines[4].toStdString(), "   6:  -");
}

} // namespace
