/*
 * Tests the win check window, its number pad and its prize settings dialog through their widgets.
 * The fixture writes a small history of its own, so the results for each drawing can be worked out
 * by hand, and passes it to the window or leaves it out to get typed entry. Key presses and clicks
 * go through the real controls, while message boxes are answered and recorded by GuiPrompts.
 */
#include "engine/BaseWheel.h"
#include "history/uPackedDate.h"
#include "history/uZvh.h"
#include "storage/uConfig.h"
#include "tools/fmWCNumPad.h"
#include "tools/fmWinCheck.h"
#include "tools/fmWinSettings.h"
#include "uGuiTest.h"
#include "uZvhWriter.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Full pick-6 wheel over 3, 6, 9 up to 30, which makes C(10,6) = 210 tickets.
tWheel pickSixOverTen()
{
    tWheel wheel;
    EXPECT_TRUE(wheel.MakeFull(6, 10));
    tNumbersList list{};
    list[0] = 10;
    for (int i = 1; i <= 10; ++i)
        list[std::size_t(i)] = uint8_t(i * 3);
    wheel.SetNumbers(list);
    return wheel;
}

class WinCheckWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        tZvhDescription d;
        d.lotteryName = QStringLiteral("Lotto 49");
        d.pickSize = 6;
        d.mainCount = 6;
        d.bonusCount = 1;
        d.ranges = {{PackDate(QDate(2024, 1, 1)), 49, 0}};
        // Drawing n has i = n - 1. Drawing 6, for example, holds 3, 6, 14, 40, 41, 42 and bonus
        // 25.
        for (int i = 0; i < 8; ++i)
            d.drawings.push_back(
                {PackDate(QDate(2024, 1, 1).addDays(3 * i)), {3, 6, 9 + i, 40, 41, 42}, {30 - i}});
        WriteZvh(d, dir.filePath(QStringLiteral("lotto49.zvh")));
        ASSERT_TRUE(zvh.Open(dir.filePath(QStringLiteral("lotto49.zvh"))));
    }

    // Passing false leaves out the history, and the window then starts with typed entry.
    tWinCheckServices services(bool withHistory = true) { return {config, 6, withHistory ? &zvh : nullptr}; }

    // Sends single key events, so the box's entry rules run on each character as they do for a
    // user; setting the text directly would skip the keys.
    void typeKeys(QWidget* box, const char* keys) { QTest::keyClicks(box, QString::fromLatin1(keys)); }

    // Must stay above config, whose file path is taken from it during construction.
    QTemporaryDir dir;
    tConfig config{dir.filePath(QStringLiteral("mirelwn.ini"))};
    tZvh zvh;
    tWheel wheel = pickSixOverTen();
};

TEST_F(WinCheckWindow, OpensOnTheLastDrawingOfTheRangeAndSpinsAround)
{
    zvh.SetRangeStart(3);
    zvh.SetRangeEnd(6);
    // Drawing 0 asks for the default, the last of the range.
    TWinCheck window(wheel, services(), 0);
    EXPECT_EQ(window.DrawingIndex(), 6);
    EXPECT_TRUE(window.Engine().HistoryMode());
    auto* spin = Child<QSpinBox>(window, "spnDrawDate");
    spin->setValue(3);
    EXPECT_EQ(window.DrawingIndex(), 3);
    // Unlike the engine, which moves to the nearest end, the window goes round to the other end,
    // and the spin box must show the new value too.
    spin->setValue(2); // below the range: its last drawing
    EXPECT_EQ(window.DrawingIndex(), 6);
    EXPECT_EQ(spin->value(), 6);
    const QString memo = Child<QPlainTextEdit>(window, "Memo1")->toPlainText();
    // Of drawing 6, only 3 and 6 are in the wheel, giving 2 of 6, and the bonus 25 is not a
    // multiple of 3.
    EXPECT_TRUE(memo.startsWith(QStringLiteral("You Matched:\n 2 of 6 Main Numbers\n 0 of 1 Bonus Numbers")))
        << memo.toStdString();
}

TEST_F(WinCheckWindow, TypedEntryRules)
{
    TWinCheck window(wheel, services(false));
    EXPECT_FALSE(window.Engine().HistoryMode());
    auto* main = Child<QLineEdit>(window, "edCheckNrs");
    auto* bonus = Child<QLineEdit>(window, "edBonusNrs");
    // A separator after one digit completes the number: it is padded to 05 and a dash is added.
    typeKeys(main, "5,");
    EXPECT_EQ(main->text().toStdString(), "05-");
    // Two digits complete a number without a separator. The second 12 is already in the box, so it
    // is dropped.
    typeKeys(main, "1212");
    EXPECT_EQ(main->text().toStdString(), "05-12-");
    typeKeys(main, "07");
    // A number can't be both main and bonus, so the 07 typed in the second box disappears again.
    typeKeys(bonus, "07");
    EXPECT_EQ(bonus->text().toStdString(), "");
    typeKeys(bonus, "33");
    // Main numbers 5, 12 and 7 against the single bonus 33.
    EXPECT_EQ(Child<QLabel>(window, "lbNumCount")->text().toStdString(), "3/1");
}

TEST_F(WinCheckWindow, FewerNumbersThanAPickAskFirst)
{
    TWinCheck window(wheel, services(false));
    auto* main = Child<QLineEdit>(window, "edCheckNrs");
    // Eight digits are read as the four numbers 3, 6, 9 and 12, two short of a ticket.
    typeKeys(main, "03060912");
    // The answer must be queued before the click, because the question is asked while the click is
    // handled.
    GuiPrompts().Answer(pbNo);
    Child<QPushButton>(window, "BtnCheckNow")->click();
    ASSERT_EQ(GuiPrompts().Shown().size(), 1);
    EXPECT_EQ(GuiPrompts().Shown()[0].caption.toStdString(), "Verify Checking");
    EXPECT_EQ(GuiPrompts().Shown()[0].text.toStdString(),
              "You have only entered 4 numbers to check but your wheel has 6 numbers in each combination. "
              "Win Check anyway?");
    EXPECT_FALSE(window.Engine().Done());

    GuiPrompts().Answer(pbYes);
    Child<QPushButton>(window, "BtnCheckNow")->click();
    ASSERT_TRUE(window.Engine().Done());
    // 3, 6, 9 and 12 are among the player's numbers: C(6,2) tickets hold all four.
    EXPECT_EQ(window.Engine().Wins().CountOf(4, 0), 15);
    // The table has one row per winning ticket, so it must follow the new result.
    EXPECT_EQ(Child<QTableView>(window, "grid")->model()->rowCount(), window.Engine().Wins().Count());
}

TEST_F(WinCheckWindow, SwitchingModesWithoutHistorySaysSo)
{
    TWinCheck window(wheel, services(false));
    // isVisibleTo asks whether the button would show along with its window, which works although
    // the window itself was never shown.
    EXPECT_FALSE(Child<QPushButton>(window, "btnEnterNumbers")->isVisibleTo(&window));
    // The button is hidden here, so its click slot is called by name. The handler has to deal with
    // the absent history itself.
    QMetaObject::invokeMethod(Child<QPushButton>(window, "btnEnterNumbers"), "click");
    ASSERT_EQ(GuiPrompts().Shown().size(), 1);
    EXPECT_EQ(GuiPrompts().Shown()[0].text.toStdString(), "No history is selected.");
}

TEST(NumberPadWindow, RightClickOnAMainNumberWithFourBonusOnlyTakesItAway)
{
    tWCNumPad pad(1, 49, {5, 6}, {10, 11, 12, 13});
    tNumPadBoard& board = pad.Board();
    // A right click normally turns to the bonus side, but that already holds four numbers, so 5
    // leaves the main list and goes nowhere.
    QTest::mouseClick(&board, Qt::RightButton, {}, board.CellOf(5).center());
    EXPECT_EQ(pad.Main(), std::vector<int>{6});
    EXPECT_EQ(pad.Bonus().size(), 4u);
    // Shift with the left button acts like the right click: 6 is taken away and the full bonus
    // list stays as it is.
    QTest::mouseClick(&board, Qt::LeftButton, Qt::ShiftModifier, board.CellOf(6).center());
    EXPECT_TRUE(pad.Main().empty());
    QTest::mouseClick(&board, Qt::LeftButton, {}, board.CellOf(49).center());
    EXPECT_EQ(pad.Main(), std::vector<int>{49});
    EXPECT_EQ(Child<QLabel>(pad, "lbCount")->text().toStdString(), "1/4 Selected");
}

TEST(PrizeSettingsWindow, NothingCheckedIsRefusedForPickThree)
{
    // The defaults for pick 3 have no category checked, so pressing OK at once must be refused.
    TWinSettingsForm form(PrizeDefaults(3, 0), 3, 0, std::nullopt, {});
    auto* grid = Child<QTableWidget>(form, "grid");
    // Rows for 3, 2, 1 and 0 matches; the columns are the label and the box for no bonus.
    ASSERT_EQ(grid->rowCount(), 4);
    ASSERT_EQ(grid->columnCount(), 2);
    Child<QPushButton>(form, "btnOK")->click();
    ASSERT_EQ(GuiPrompts().Shown().size(), 1);
    EXPECT_TRUE(
        GuiPrompts().Shown()[0].text.startsWith(QStringLiteral("If all prize categories are unchecked")));
    // The dialog wasn't accepted, so its result still has the initial value.
    EXPECT_EQ(form.result(), QDialog::Rejected);
    grid->item(0, 1)->setCheckState(Qt::Checked); // match 3
    Child<QPushButton>(form, "btnOK")->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_TRUE(form.Settings().Counts(3, 0));
}

TEST(PrizeSettingsWindow, SeparatePoolHidesTheBonusBox)
{
    const tPrizeLottery lottery{QStringLiteral("powerball"), 1, 0, true};
    TWinSettingsForm form(PrizeDefaults(5, 0), 5, 5, lottery, QStringLiteral("Powerball"));
    // The form is never shown, so plain isVisible() would be false for any child and prove
    // nothing.
    EXPECT_FALSE(Child<QSpinBox>(form, "spnBonus")->isVisibleTo(&form));
    // Label and no-bonus column only: there is no column for a bonus match.
    EXPECT_EQ(Child<QTableWidget>(form, "grid")->columnCount(), 2);
}

} // namespace
