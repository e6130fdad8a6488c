/*
 * Works the dialog that picks a wheel's numbers through typed digits, mouse events and buttons,
 * and checks the positions that PositionsOf reads from it. Each case hands its own wheel to the
 * form by reference: accepting writes the picks into that wheel and into the configuration, while
 * Back leaves the wheel alone. Cases that need a history select it before the form is built.
 * Messages are collected by GuiPrompts, and dialogs opened from the form are answered by callbacks
 * queued before the click.
 */
#include "WorkbenchFixtures.h"
#include "history/uZvh.h"
#include "picks/fmHandicapForm.h"
#include "picks/fmNumRangeForm.h"
#include "picks/fmNumberTestForm.h"
#include "picks/fmPickNumbers.h"
#include "picks/uPickWheel.h"
#include "uGuiTest.h"
#include "uPicksTest.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

namespace {

// An unfilled position in the expected lists below, which have seven entries for powerWheel.
constexpr int E = tPickNumbers::kEmpty;

// Two tickets of 5 over 6 positions (win 4 if 5) and one power number: 7 numbers, pick 6.
tWheel powerWheel()
{
    tWheel wheel;
    // One flat list, five positions to a ticket: 1 2 3 4 5, then 2 3 4 5 6.
    const std::vector<uint8_t> tickets = {1, 2, 3, 4, 5, 2, 3, 4, 5, 6};
    wheel.Load(PackKey(5, 0, 2, 6, 5, 4), 0, {}, tickets);
    // Comes on top of the 6 positions in the key, so the dialog has 6 + 1 = 7 to fill. The power
    // number takes position 1.
    wheel.SetPowerCount(1);
    return wheel;
}

// Starts without a history; a test that wants one calls useHistory before it builds the form. The
// mouse helpers ask the form where its cells and boxes are, so they hold no pixel positions of
// their own.
class PickNumbersForm : public WorkbenchTest
{
protected:
    void SetUp() override
    {
        WorkbenchTest::SetUp();
        config = openWorkbench();
    }

    void useHistory()
    {
        // QFile::copy does not overwrite, so this works once per test.
        const QString path = folder(QStringLiteral("share/zentavo/qd")) + QStringLiteral("uk-lotto.zvh");
        ASSERT_TRUE(QFile::copy(WNOVA_SOURCE_DIR "/tests/fixtures/history/uk-lotto.zvh", path));
        ASSERT_TRUE(config->SelectHistory(path));
    }

    static void click(QWidget& widget, const QPoint& at)
    {
        QTest::mouseClick(&widget, Qt::LeftButton, {}, at);
    }

    // BoardCell answers in the form's coordinates but the mouse event needs the board's, hence
    // mapFrom, which requires the form to be an ancestor of the board.
    void clickBoard(TPickNumbersForm& form, int v)
    {
        QWidget* board = Child<QWidget>(form, "pnBoard");
        click(*board, board->mapFrom(&form, form.BoardCell(v).center()));
    }

    // The centre of a position's box in the coordinates of pnPositions. Positions count from 1, so
    // pos 1 is the first entry of the expected lists.
    QPoint inBoxes(TPickNumbersForm& form, int pos)
    {
        return Child<QWidget>(form, "pnPositions")->mapFrom(&form, form.PositionBox(pos).center());
    }

    std::unique_ptr<tConfigdata> config;
};

} // namespace

TEST_F(PickNumbersForm, TypingTwoDigitsChoosesAndTypingThemAgainRemoves)
{
    tWheel wheel = powerWheel();
    TPickNumbersForm form(*config, wheel);
    // Read in pairs: 08, then 27, each going to the next free position.
    QTest::keyClicks(&form, QStringLiteral("0827"));
    EXPECT_EQ(PositionsOf(form.Picks()), (std::vector<int>{8, 27, E, E, E, E, E}));
    EXPECT_EQ(Child<QLabel>(form, "lbCount")->text(), "2 of 7");
    // A key that is no digit drops the first digit typed.
    QTest::keyClicks(&form, QStringLiteral("3x08"));
    // 08 was already chosen, so typing it removes it. The power position is left empty and 27 does
    // not move up into it.
    EXPECT_EQ(PositionsOf(form.Picks()), (std::vector<int>{E, 27, E, E, E, E, E}));
    // 5 with either ones digit lies above 49; 41 refills the power position.
    QTest::keyClicks(&form, QStringLiteral("5541"));
    EXPECT_EQ(PositionsOf(form.Picks()), (std::vector<int>{41, 27, E, E, E, E, E}));
}

TEST_F(PickNumbersForm, BoardClicksToggleAndDragMovesBetweenPositions)
{
    tWheel wheel = powerWheel();
    TPickNumbersForm form(*config, wheel);
    // Clicks are aimed by the form's geometry, which its layouts settle when it is shown.
    form.show();
    for (const int v : {10, 20, 30, 40})
        clickBoard(form, v);
    // 20 stood in position 2. Taking it out closes the gap, so 30 and 40 move up, and the next
    // click on 20 puts it behind 40 and not back in its old place.
    clickBoard(form, 20);
    EXPECT_EQ(PositionsOf(form.Picks()), (std::vector<int>{10, 30, 40, E, E, E, E}));
    clickBoard(form, 20);
    EXPECT_EQ(PositionsOf(form.Picks()), (std::vector<int>{10, 30, 40, 20, E, E, E}));

    QWidget* boxes = Child<QWidget>(form, "pnPositions");
    // Drags 10 from position 1 to 3. It is an insertion, not a swap: 30 and 40 each move up one
    // and 10 lands behind them, whereas a swap would give 40, 30, 10, 20.
    QTest::mousePress(boxes, Qt::LeftButton, {}, inBoxes(form, 1));
    QTest::mouseMove(boxes, inBoxes(form, 3));
    QTest::mouseRelease(boxes, Qt::LeftButton, {}, inBoxes(form, 3));
    EXPECT_EQ(PositionsOf(form.Picks()), (std::vector<int>{30, 40, 10, 20, E, E, E}));
    // Onto an empty position past the filled ones: refused.
    QTest::mousePress(boxes, Qt::LeftButton, {}, inBoxes(form, 2));
    QTest::mouseRelease(boxes, Qt::LeftButton, {}, inBoxes(form, 7));
    EXPECT_EQ(PositionsOf(form.Picks()), (std::vector<int>{30, 40, 10, 20, E, E, E}));

    // A double click removes the number in the box, here 40 in position 2, and those behind it
    // move up.
    QTest::mouseDClick(boxes, Qt::LeftButton, {}, inBoxes(form, 2));
    EXPECT_EQ(PositionsOf(form.Picks()), (std::vector<int>{30, 10, 20, E, E, E, E}));
}

TEST_F(PickNumbersForm, ViewWheelWritesTheNumbersIntoTheWheel)
{
    tWheel wheel = powerWheel();
    // Any index other than -1 will do; accepting new numbers has to reset it.
    wheel.SetSavedIndex(3);
    TPickNumbersForm form(*config, wheel);
    QTest::keyClicks(&form, QStringLiteral("0703"));
    // Two of seven numbers: the dialog must stay open and leave the wheel untouched.
    Child<QPushButton>(form, "btnViewWheel")->click();
    ASSERT_EQ(GuiPrompts().Shown().size(), 1);
    EXPECT_EQ(GuiPrompts().Shown()[0].text, "You haven't selected enough Numbers.");
    EXPECT_EQ(form.result(), QDialog::Rejected);
    // Element 0 of a tNumbersList is the count, so 0 means that the wheel has no numbers.
    EXPECT_EQ(wheel.PlayerNumbers()[0], 0);

    // Five more pairs, 49 11 30 22 15, complete the seven.
    QTest::keyClicks(&form, QStringLiteral("4911302215"));
    Child<QPushButton>(form, "btnViewWheel")->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // The typed order is kept, not sorted, because the position decides which tickets a number is
    // played on.
    EXPECT_EQ(ListNumbers(wheel.PlayerNumbers()), (std::vector<int>{7, 3, 49, 11, 30, 22, 15}));
    EXPECT_EQ(wheel.SavedIndex(), -1);
    EXPECT_TRUE(wheel.HasTickets());
    // The same numbers become the last used ones, from which a wheel without numbers starts.
    EXPECT_EQ(config->RunPicks(), wheel.PlayerNumbers());

    // The next opening shows the wheel's numbers; Back leaves it as it was.
    TPickNumbersForm again(*config, wheel);
    EXPECT_EQ(PositionsOf(again.Picks()), (std::vector<int>{7, 3, 49, 11, 30, 22, 15}));
    Child<QPushButton>(again, "btnClear")->click();
    Child<QPushButton>(again, "btnBack")->click();
    EXPECT_EQ(again.result(), QDialog::Rejected);
    EXPECT_EQ(ListNumbers(wheel.PlayerNumbers()), (std::vector<int>{7, 3, 49, 11, 30, 22, 15}));
    // Going back does not restore the last used numbers: after Clear they stay empty although the
    // wheel keeps its own.
    EXPECT_EQ(config->RunPicks()[0], 0);
}

TEST_F(PickNumbersForm, AWheelWithoutNumbersStartsFromTheLastUsed)
{
    tNumbersList last{};
    // The count, not a number: three numbers follow, 5, 60 and 9.
    last[0] = 3;
    last[1] = 5;
    last[2] = 60; // outside 1..49: dropped
    last[3] = 9;
    config->SetRunPicks(last);
    tWheel wheel = powerWheel();
    TPickNumbersForm form(*config, wheel);
    // With 60 gone, 9 moves up behind 5 and five positions stay open.
    EXPECT_EQ(PositionsOf(form.Picks()), (std::vector<int>{5, 9, E, E, E, E, E}));
}

TEST_F(PickNumbersForm, WithoutAHistoryOnlyTheRandomFillsShow)
{
    tWheel wheel = powerWheel();
    TPickNumbersForm form(*config, wheel);
    EXPECT_TRUE(Child<QAction>(form, "acFillRandom")->isVisible());
    EXPECT_TRUE(Child<QAction>(form, "acFillBalancedRandom")->isVisible());
    // Object names are matched with regard to case, so the small f in acfillOldest matters.
    for (const char* name : {"acFillMostHits", "acfillOldest", "acFillSpecialMix", "acFillZentavoPicks"})
        EXPECT_FALSE(Child<QAction>(form, name)->isVisible()) << name;
    // The visibility of an action does not depend on the window, but that of a widget does, so the
    // form is shown before the button and label are checked.
    form.show();
    EXPECT_FALSE(Child<QPushButton>(form, "btnTestNumbers")->isVisible());
    EXPECT_FALSE(Child<QLabel>(form, "lbLottery")->isVisible());
    EXPECT_EQ(Child<QPushButton>(form, "btnRange")->text(), "Range 01-49");
    EXPECT_EQ(Child<QPushButton>(form, "btnFillWith")->toolTip(),
              "Click here to fill unused positions with random Numbers.");

    // A fixed seed makes the fill repeatable; the check itself relies on the count alone.
    form.SeedRandom(4);
    Child<QAction>(form, "acFillRandom")->trigger();
    EXPECT_EQ(form.Picks().Count(), 7);
    // History fills do nothing without a history.
    const std::vector<int> before = PositionsOf(form.Picks());
    // Called directly, since the action for this fill is hidden here.
    form.FillRanked(tRanking::MostHits);
    EXPECT_EQ(PositionsOf(form.Picks()), before);
}

TEST_F(PickNumbersForm, WithAHistoryTheRangeAndFillsFollowIt)
{
    useHistory();
    const tZvh& zvh = *config->CurrentHistory();
    tWheel wheel = powerWheel();
    TPickNumbersForm form(*config, wheel);
    form.show();
    EXPECT_EQ(form.Picks().High(), zvh.CurrentHighest());
    EXPECT_EQ(Child<QLabel>(form, "lbLottery")->text(), zvh.LotteryName());
    EXPECT_TRUE(Child<QPushButton>(form, "btnTestNumbers")->isVisible());
    EXPECT_TRUE(Child<QAction>(form, "acFillMostHits")->isVisible());
    // Offered just when the history file carries a picks block, so the expectation is taken from
    // the file.
    EXPECT_EQ(Child<QAction>(form, "acFillZentavoPicks")->isVisible(), zvh.HasPicksBlock());
    EXPECT_TRUE(Child<QPushButton>(form, "btnFillWith")->toolTip().endsWith(zvh.LotteryName() + "."));

    Child<QAction>(form, "acFillMostHits")->trigger();
    // The ranking is worked out again here from the history, and its first seven must appear in
    // the same order.
    const auto stats = PickStatsOf(*config->CurrentHistory());
    const std::vector<int> ranked = RankNumbers(*stats, tRanking::MostHits);
    EXPECT_EQ(PositionsOf(form.Picks()), std::vector<int>(ranked.begin(), ranked.begin() + 7));

    // A narrower range is put back to the history's by the next history fill.
    AnswerNextDialog<TNumRangeForm>([](TNumRangeForm* range) {
        // Must lie below the history's highest number, or the next history fill would have nothing
        // to put back.
        Child<QSpinBox>(*range, "spHigh")->setValue(30);
        Child<QPushButton>(*range, "btnOK")->click();
    });
    Child<QPushButton>(form, "btnRange")->click();
    EXPECT_EQ(form.Picks().High(), 30);
    // A new range empties all positions.
    EXPECT_EQ(form.Picks().Count(), 0);
    // Ranges are stored by pick size, which is 6 here: 5 wheeled numbers and 1 power number.
    EXPECT_EQ(config->HighRange(6), 30);
    // Gives one message naming both ranges, returns to the history's range and then fills all
    // seven positions.
    Child<QAction>(form, "acfillOldest")->trigger();
    ASSERT_EQ(GuiPrompts().Shown().size(), 1);
    EXPECT_TRUE(GuiPrompts().Shown()[0].text.contains(
        QString::asprintf("(1 - 30)  to  (1 - %d).", zvh.CurrentHighest())));
    EXPECT_EQ(form.Picks().High(), zvh.CurrentHighest());
    EXPECT_EQ(form.Picks().Count(), 7);
}

TEST_F(PickNumbersForm, ButtonHintsChangeOnEntering)
{
    tWheel full;
    full.MakeFull(3, 5);
    TPickNumbersForm form(*config, full);
    auto* shuffle = Child<QPushButton>(form, "btnShuffle");
    // The hint is worked out when the mouse enters the button, so the event is sent by hand before
    // each look at it. sendEvent does not take ownership, which lets one event on the stack serve
    // several times.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(shuffle, &enter);
    EXPECT_EQ(shuffle->toolTip(), "You haven't selected enough numbers to use this option.");
    // Two numbers are enough for the shuffle hint to move on to its next reason, but still too few
    // for the number test further down.
    QTest::keyClicks(&form, QStringLiteral("0102"));
    QApplication::sendEvent(shuffle, &enter);
    EXPECT_EQ(shuffle->toolTip(), "Shuffling Full Wheels makes no difference.");
    shuffle->click();
    ASSERT_EQ(GuiPrompts().Shown().size(), 1);
    EXPECT_EQ(GuiPrompts().Shown()[0].text,
              "Shuffling Full Wheels has no effect on the resulting combinations.");

    auto* test = Child<QPushButton>(form, "btnTestNumbers");
    QApplication::sendEvent(test, &enter);
    EXPECT_EQ(test->toolTip(), "You haven't selected enough numbers to use this option.");
}

TEST_F(PickNumbersForm, TestNumbersShowsTheChosenNumbersWhileTheDialogHides)
{
    useHistory();
    tWheel wheel = powerWheel();
    TPickNumbersForm form(*config, wheel);
    form.show();
    Child<QPushButton>(form, "btnTestNumbers")->click();
    ASSERT_EQ(GuiPrompts().Shown().size(), 1);
    EXPECT_EQ(GuiPrompts().Shown()[0].text, "You have not picked enough numbers.");

    QTest::keyClicks(&form, QStringLiteral("01020304050607"));
    std::vector<int> tested;
    bool hidden = false;
    // The form's visibility can be read only while the test window is open, so it is noted here
    // and checked afterwards. accept() then ends that window and lets the click return.
    AnswerNextDialog<TNumberTestForm>([&](TNumberTestForm* test) {
        tested = test->Test().PlayerNumbers();
        hidden = !form.isVisible();
        test->accept();
    });
    Child<QPushButton>(form, "btnTestNumbers")->click();
    EXPECT_EQ(tested, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(form.isVisible());
}

TEST_F(PickNumbersForm, TheHandicapGuideOpensOnceAndFollowsTheDialog)
{
    tWheel wheel = powerWheel();
    TPickNumbersForm form(*config, wheel);
    form.show();
    form.move(600, 200);
    auto* handicap = Child<QPushButton>(form, "btnHandicap");
    handicap->click();
    // Becomes null by itself when the guide is deleted, which the end of this test relies on.
    QPointer<QWidget> guide = form.Handicap();
    ASSERT_TRUE(qobject_cast<THandicapForm*>(guide));
    handicap->click();
    // A second click must find the open guide again and not add another.
    EXPECT_EQ(form.Handicap(), guide);
    EXPECT_EQ(form.findChildren<THandicapForm*>().size(), 1);

    form.move(700, 250);
    const QRect own = form.frameGeometry();
    // QRect::right() is left + width - 1, so the guide touches the dialog when right + 1 equals
    // its left edge: a guide over 400 to 699 meets a dialog at 700.
    EXPECT_EQ(guide->frameGeometry().right() + 1, own.left());
    // Centred on the dialog's height: half the difference in height is left above the guide.
    EXPECT_EQ(guide->frameGeometry().top(), own.top() + (own.height() - guide->frameGeometry().height()) / 2);

    guide->close(); // deletes itself; the next click makes a new one
    // Deferred deletions wait for an event loop, and none is running in the test body, so they are
    // delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guide.isNull());
    handicap->click();
    EXPECT_NE(form.Handicap(), nullptr);
}
