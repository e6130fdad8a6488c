/*
 * Tests the rules for choosing a drawing range, the search by typed letters, the waiting for the
 * updater and the reading of favorite names from settings text. The range tests encode a history
 * in memory, open it as a tZvh and hand it to tRangeRules, which turns a requested start and end
 * into an ordered choice. The pool of these histories changes after drawing 600, so 601 is the
 * start of the latest period in the longer ones. The other tests need no history at all.
 */
#include "HistcatFixtures.h"
#include "history/uHistorySearch.h"
#include "history/uPackedDate.h"
#include "history/uRangeRules.h"
#include "history/uUpdaterRun.h"
#include "history/uZvh.h"
#include "uZvhWriter.h"

#include <QTemporaryDir>

namespace {
tZvh History(int count, int bonus = 0, bool separate = false)
{
    tZvh zvh;
    // EXPECT is used because ASSERT needs a function returning void.
    EXPECT_TRUE(
        zvh.OpenData(EncodeZvh(GrowingLottery(count, bonus, separate), false), QStringLiteral("tt6.zvh")));
    // A set date format keeps the date texts independent of the system's own format.
    zvh.SetDateFormat(QStringLiteral("yyyy-MM-dd"));
    return zvh;
}
} // namespace

TEST(RangeRules, StructureRowsSplitAtEachPeriod)
{
    tZvh zvh = History(1200, 1);
    const auto rows = tRangeRules::StructureRows(zvh);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].drawRange, "1 to 600");
    EXPECT_EQ(rows[1].drawRange, "601 to 1200");
    EXPECT_EQ(rows[0].dateRange, zvh.DateText(1) + " - " + zvh.DateText(600));
    EXPECT_EQ(rows[0].numbersUsed, "6/40 + b");
    EXPECT_EQ(rows[1].numbersUsed, "6/45 + b");

    // With 700 drawings the second period is just 601 to 700, yet it still gets a row of its own.
    tZvh pool = History(700, 1, true);
    EXPECT_EQ(tRangeRules::StructureRows(pool)[1].numbersUsed, "6/45 + pb 1/26");
    tZvh two = History(700, 2);
    EXPECT_EQ(tRangeRules::StructureRows(two)[0].numbersUsed, "6/40 + 2b");
    tZvh none = History(700);
    EXPECT_EQ(tRangeRules::StructureRows(none)[0].numbersUsed, "6/40");
}

TEST(RangeRules, FixedCountReturnsNegativeStart)
{
    tZvh zvh = History(1200);
    tRangeRules rules(zvh, 1, 1200, false);
    EXPECT_FALSE(rules.Fixed());
    EXPECT_EQ(rules.FixedCount(), 500);
    rules.SetFixedCount(500);
    EXPECT_TRUE(rules.Fixed());
    // The last 500 of 1200 drawings start at 1200 - 500 + 1 = 701. Choice() gives the count back
    // as -500, not as 701, so a negative start means "the last n".
    EXPECT_EQ(rules.Start(), 701);
    EXPECT_EQ(rules.Choice().start, -500);
    EXPECT_EQ(rules.Choice().end, 1200);

    rules.SetFixed(false); // back at the latest period
    EXPECT_EQ(rules.Choice().start, 601);

    tRangeRules opened(zvh, -300, 1200, false);
    EXPECT_TRUE(opened.Fixed());
    EXPECT_EQ(opened.FixedCount(), 300);
    // With only 40 drawings the usual 500 does not fit, so the offered count falls to 40.
    tZvh small = History(40);
    EXPECT_EQ(tRangeRules(small, 1, 40, false).FixedCount(), 40);
}

TEST(RangeRules, StartAndEndStayOrdered)
{
    tZvh zvh = History(1200);
    struct tCase
    {
        int start, end, wantStart, wantEnd;
    } cases[] = {
        {0, 1200, 1, 1200},     {1300, 1200, 1199, 1200}, // start clamped into 1..end-1
        {100, 1500, 100, 1200}, {100, 50, 100, 101},      // end beyond the last, end below start
        {100, 100, 100, 101},   {100, 800, 100, 800},
    };
    for (const auto& c : cases) {
        tRangeRules rules(zvh, 1, 1200, false);
        // The start is set while the end is still 1200, so 1300 becomes 1199. The end is then
        // checked against that start: 50 after a start of 100 becomes 101.
        rules.SetStart(c.start);
        rules.SetEnd(c.end);
        EXPECT_EQ(rules.Start(), c.wantStart) << c.start << " " << c.end;
        EXPECT_EQ(rules.End(), c.wantEnd) << c.start << " " << c.end;
    }
    tRangeRules fixed(zvh, -500, 1200, false);
    // A fixed count of 500 needs an end above 500, so 400 is raised to 501 and the range would
    // start at 2.
    fixed.SetEnd(400); // not above the fixed count
    EXPECT_EQ(fixed.End(), 501);
}

TEST(RangeRules, DateWithoutDrawingMovesToNextDrawing)
{
    tZvh zvh = History(1200);
    tRangeRules rules(zvh, 1, 1200, false);
    // A date between drawings moves forward, and StartDate() then returns the date of the drawing
    // found, not the one asked for.
    rules.SetStartDate(zvh.Date(10).addDays(-3));
    EXPECT_EQ(rules.Start(), 10);
    EXPECT_EQ(rules.StartDate(), zvh.Date(10));
    rules.SetEndDate(zvh.Date(900).addDays(1));
    EXPECT_EQ(rules.End(), 901);
    rules.SetEndDate(zvh.Date(1200).addDays(30)); // after the last drawing
    EXPECT_EQ(rules.End(), 1200);
}

TEST(RangeRules, RowChoiceAndBonusSwitch)
{
    tZvh zvh = History(1200, 2);
    tRangeRules rules(zvh, -500, 1200, true);
    // Choosing a row drops the fixed count of 500 and takes the row's own limits, but the bonus
    // switch stays on.
    rules.ChooseRow(0);
    EXPECT_FALSE(rules.Fixed());
    EXPECT_EQ(rules.Choice().start, 1);
    EXPECT_EQ(rules.Choice().end, 600);
    EXPECT_TRUE(rules.CanHideBonus());
    EXPECT_TRUE(rules.Choice().hideBonus);
    EXPECT_EQ(rules.HideBonusCaption(), "Hide Bonus numbers");
    EXPECT_EQ(rules.Caption(), "Set Range - Test Lotto");

    tZvh pool = History(700, 1, true);
    // With a separate bonus pool the switch is not offered, and the true passed in comes back as
    // false.
    EXPECT_FALSE(tRangeRules(pool, 1, 700, true).CanHideBonus());
    EXPECT_FALSE(tRangeRules(pool, 1, 700, true).Choice().hideBonus);
}

TEST(HistorySearch, TypedLettersFindTheFirstName)
{
    tHistorySearch search({"ca0547", "ny0540", "ny0659", "ny0659b", "ny1080", "pb0569"});
    EXPECT_EQ(search.Type(u'N'), 1);
    EXPECT_EQ(search.Type(u'y'), 1);
    // No name starts with "ny6", so a zero is put before the digit; "ny06" first matches ny0659 at
    // index 2.
    EXPECT_EQ(search.Type(u'6'), 2); // "ny" + "06"
    EXPECT_EQ(search.Text(), "ny06");
    EXPECT_EQ(search.Type(u'c'), 0); // "ny06c" fails: restart from "c"
    EXPECT_EQ(search.Text(), "c");
    EXPECT_EQ(search.Type(u'q'), -1); // neither "cq" nor "q"
    EXPECT_EQ(search.Text(), "");

    for (QChar c : QStringLiteral("ny1"))
        search.Type(c);
    EXPECT_EQ(search.Type(u'0'), 4); // a digit after a digit is kept as typed
    EXPECT_EQ(search.Text(), "ny10");
    // "ny1" still leads to ny1080 at index 4; without the digit the search returns to the first ny
    // name at index 1.
    EXPECT_EQ(search.Backspace(), 4);
    EXPECT_EQ(search.Text(), "ny1");
    EXPECT_EQ(search.Backspace(), 1);
    EXPECT_EQ(search.Text(), "ny");
}

TEST(UpdaterRun, WaitAsksEveryFifteenMinutesAndEndsWhenGone)
{
    tUpdaterWait wait;
    // The loop stops one check short of the question, so the next check is the one that asks.
    // Retry() starts the count again.
    for (int i = 1; i < UpdaterRun::kChecksPerQuestion; ++i)
        ASSERT_EQ(wait.Check(true), tUpdaterWait::esWait) << i;
    EXPECT_EQ(wait.Check(true), tUpdaterWait::esAsk);
    wait.Retry();
    EXPECT_EQ(wait.Check(true), tUpdaterWait::esWait);
    EXPECT_EQ(wait.Check(false), tUpdaterWait::esDone);
    EXPECT_EQ(UpdaterRun::kPollMs * UpdaterRun::kChecksPerQuestion, 15 * 60 * 1000);
}

TEST(UpdaterRun, FavoriteNamesOfTheSettingsText)
{
    // The key is found despite its capital letter and the spaces around the equals sign. Names are
    // trimmed and lowercased and empty entries dropped, while "myfavorites" below must not pass
    // for the key.
    EXPECT_EQ(UpdaterRun::FavoriteNames("[zvhhttp]\r\nfolder=x\r\nFavorites = NY0659, ca0547 ,,\r\nz=1\r\n"),
              (QStringList{"ny0659", "ca0547"}));
    EXPECT_TRUE(UpdaterRun::FavoriteNames("[zvhhttp]\r\nmyfavorites=ny0659\r\n").isEmpty());
    EXPECT_TRUE(UpdaterRun::FavoriteNames("").isEmpty());
}
