/*
 * Checks the rules the main window uses for its state and texts, as plain functions called without
 * a window. The first two tests cover both ends of a second start: one turns command-line
 * arguments into a pair of numbers, the other turns such a pair back into a request. Others limit
 * pick size, power count, start tab and font height, or build captions and hints. The history
 * texts need real files, so that fixture writes them and opens them again.
 */
#include "SettingsFixtures.h"
#include "history/uZvh.h"
#include "main/uMainState.h"
#include "storage/uBaseData.h"

#include <gtest/gtest.h>

namespace {

struct tHandOverCase
{
    QStringList arguments;
    // A value of 1 announces a numbers file, and lParam is then 0. With 0 here, lParam carries the
    // pick size, or 0 for no request.
    qint64 wParam;
    qint64 lParam;
};

TEST(MainState, SecondStartHandsOverTheNumbersFileOrThePlaceOfItsPickSize)
{
    // The numbers switch wins wherever it stands, so 5 before /f is dropped, and it is recognised
    // in either case and with a file name attached. It must start the argument: /home/fred/x holds
    // /f further in and is passed over. Other switches and empty arguments are skipped too. The
    // digit 1 becomes 10 and 0 becomes 11, while 7 gives no request.
    const tHandOverCase cases[] = {
        {{"10"}, 0, 10},
        {{"4"}, 0, 4},
        {{"6"}, 0, 6},
        {{"/ns", "5"}, 0, 5},
        {{"/F", "picks"}, 1, 0},
        {{"5", "/f"}, 1, 0},
        {{}, 0, 0},
        {{"7"}, 0, 0},
        {{"1"}, 0, 10},
        {{"0"}, 0, 11},
        {{"", "6"}, 0, 6},
        {{"/fpicks.whl"}, 1, 0},
        {{"/home/fred/x", "6"}, 0, 6},
        {{"/ns"}, 0, 0},
    };
    for (const tHandOverCase& c : cases) {
        const tSecondStart request = HandOverOfArguments(c.arguments);
        EXPECT_EQ(request.wParam, c.wParam) << c.arguments.join(u' ').toStdString();
        EXPECT_EQ(request.lParam, c.lParam) << c.arguments.join(u' ').toStdString();
    }
}

TEST(MainState, ReceivedHandOverReadsOneAsTenAndServesOnlyTheLegacyPickSizes)
{
    EXPECT_TRUE(RequestOfHandOver(1, 0).numbers);
    EXPECT_FALSE(RequestOfHandOver(0, 10).numbers);
    // The receiving side maps 1 to 10 as well, so a bare 1 means the same whether or not the
    // sender has translated it.
    EXPECT_EQ(RequestOfHandOver(0, 1).pick, 10);
    EXPECT_EQ(RequestOfHandOver(0, 5).pick, 5);
    EXPECT_EQ(RequestOfHandOver(0, 0).pick, 0);
    for (const int pick : {4, 5, 6, 10})
        EXPECT_TRUE(ServedPickRequest(pick)) << pick;
    // The sender can produce 11 from the argument 0, and this is where such a request is turned
    // down.
    for (const int pick : {0, 3, 7, 11})
        EXPECT_FALSE(ServedPickRequest(pick)) << pick;
}

TEST(MainState, PickSizeWithoutWheelsFallsToTheFirstAvailableFromThree)
{
    // Bit n stands for pick size n, so this mask offers 4, 6 and 10.
    const uint16_t mask = 1 << 4 | 1 << 6 | 1 << 10;
    EXPECT_EQ(AvailablePick(mask, 6), 6);
    EXPECT_EQ(AvailablePick(mask, 10), 10);
    EXPECT_EQ(AvailablePick(mask, 3), 4);
    // The search restarts at 3 and goes up instead of taking the nearest size: 7 becomes 4,
    // although 6 is closer.
    EXPECT_EQ(AvailablePick(mask, 7), 4);
    EXPECT_EQ(AvailablePick(1 << 3, 12), 3);
    // An empty mask gives 0, which is no pick size at all.
    EXPECT_EQ(AvailablePick(0, 6), 0);
}

TEST(MainState, PowerCountStaysWithinFourAndLeavesTwoMainNumbers)
{
    // Two limits apply together. Pick 6 with 4 power numbers leaves exactly 2 main numbers and
    // passes, pick 3 with 2 leaves 1 and fails, and pick 10 could spare more but still gets at
    // most 4.
    const struct
    {
        int pick, count;
        bool allowed;
    } cases[] = {{6, 4, true}, {6, 5, false}, {3, 1, true}, {3, 2, false}, {6, -1, false}, {10, 4, true}};
    for (const auto& c : cases)
        EXPECT_EQ(PowerCountAllowed(c.pick, c.count), c.allowed) << c.pick << " " << c.count;
}

TEST(MainState, StartTabNeverTheSavedTabAndByNumbersWithHandedNumbers)
{
    EXPECT_EQ(StartTab(0, false), 0);
    EXPECT_EQ(StartTab(2, false), 2);
    // Index 3 is a real tab but not one to start on, so it is treated like the unknown index 9.
    EXPECT_EQ(StartTab(3, false), 0);
    EXPECT_EQ(StartTab(9, false), 0);
    // Handed numbers override the stored tab and lead to tab 1.
    EXPECT_EQ(StartTab(2, true), 1);
}

TEST(MainState, GridFontGrowsAndShrinksByAPixelWithinItsLimits)
{
    // Heights are negative pixel sizes, so growing means counting down. A positive height such as
    // 8 comes back unchanged.
    EXPECT_EQ(LargerFont(-16), -17);
    EXPECT_EQ(LargerFont(8), 8);
    EXPECT_EQ(SmallerFont(-16), -15);
    EXPECT_EQ(SmallerFont(kSmallestFontHeight), kSmallestFontHeight);
    EXPECT_EQ(RowHeightFor(-16, 1.25), 20);
    // 17 * 1.25 is 21.25, and the row gets whole pixels.
    EXPECT_EQ(RowHeightFor(-17, 1.25), 21);
}

TEST(MainState, CaptionAndPowerTexts)
{
    EXPECT_EQ(MainCaption(1), QStringLiteral("Wheel  Nova"));
    EXPECT_EQ(MainCaption(4), QStringLiteral("Wheels  Nova"));
    EXPECT_EQ(PowerText(0), QString());
    // The leading space belongs to the text, so it can follow another phrase directly; with no
    // power numbers nothing is added.
    EXPECT_EQ(PowerText(1), QStringLiteral(" INCLUDING the power number"));
    EXPECT_EQ(PowerText(2), QStringLiteral(" INCLUDING both power numbers"));
    EXPECT_EQ(PowerText(3), QStringLiteral(" INCLUDING all 3 power numbers"));
    EXPECT_EQ(PickButtonText(10), QStringLiteral(" 10 "));
    EXPECT_EQ(PickButtonHint(6, true), QStringLiteral("Click to see pick-6 wheels"));
    EXPECT_EQ(TabHelpTopic(3), 10068);
    EXPECT_TRUE(LockHint(false).startsWith(
        QStringLiteral("The lotto file and pick size buttons are NOT connected.")));
}

TEST(MainState, HintStyleTurnsStoredColoursIntoStyleColours)
{
    tHintSettings hints;
    hints.fontName = QStringLiteral("Arial");
    hints.fontSize = 11;
    // White reads the same in both byte orders, so the check of the order rests on the blue hint
    // colour below.
    hints.fontColour = 0x00FFFFFF;
    hints.hintColour = 0x00FF0000; // blue, stored as 0x00BBGGRR
    const QString style = HintStyleSheet(hints, 384);
    EXPECT_TRUE(style.contains(QStringLiteral("color: #ffffff;"))) << style.toStdString();
    EXPECT_TRUE(style.contains(QStringLiteral("background-color: #0000ff;"))) << style.toStdString();
    EXPECT_TRUE(style.contains(QStringLiteral("font-family: \"Arial\"; font-size: 11pt;")))
        << style.toStdString();
    EXPECT_TRUE(style.contains(QStringLiteral("max-width: 384px;"))) << style.toStdString();
    // The text is escaped before the tags are added, otherwise a < in a hint would be read as
    // markup. Each carriage return becomes a line break, and the qt tag makes Qt treat the hint as
    // rich text.
    EXPECT_EQ(HintRichText(QStringLiteral("a < b\r\rnext")), QStringLiteral("<qt>a &lt; b<br><br>next</qt>"));
}

class HistoryTexts : public SettingsTest
{};

TEST_F(HistoryTexts, HistoryHintNamesTheRangeAndTheBonusNumbers)
{
    // A null history is a normal state here and stands for no selection.
    EXPECT_EQ(HistoryName(nullptr), QStringLiteral("No Lotto Selected"));
    EXPECT_EQ(HistoryHint(nullptr), QStringLiteral("Click to pick a history file."));
    EXPECT_EQ(HistoryCommandCaption(nullptr), QStringLiteral("Select History"));
    WriteHistory(at(QStringLiteral("plain.zvh")), 20);
    tZvh plain;
    ASSERT_TRUE(plain.Open(at(QStringLiteral("plain.zvh"))));
    EXPECT_EQ(HistoryName(&plain), QStringLiteral("Test Lotto"));
    EXPECT_EQ(HistoryCommandCaption(&plain), QStringLiteral("Change History"));
    EXPECT_EQ(
        HistoryHint(&plain),
        QStringLiteral("Click to pick a different history.\nRight click to change the range of drawings used."
                       "\n\nSelected history: Test Lotto\nUsing: 20 drawings from 1 to 20."));
    WriteHistory(at(QStringLiteral("bonus.zvh")), 30, 1);
    tZvh bonus;
    ASSERT_TRUE(bonus.Open(at(QStringLiteral("bonus.zvh"))));
    // Starting at drawing 11 of 30 leaves 20 drawings, so the count in the hint follows the range
    // and not the file.
    bonus.SetRangeStart(11);
    // The file has one bonus number. Switching it off keeps the mention of bonus numbers in the
    // hint, because the right click can turn it on again.
    bonus.SetBonusInUse(0);
    EXPECT_EQ(HistoryHint(&bonus),
              QStringLiteral("Click to pick a different history.\nRight click to change the "
                             "range of drawings used or to turn on or off bonus numbers.\n\n"
                             "Selected history: Test Lotto\nUsing: 20 drawings from 11 to 30"
                             " -- bonus numbers excluded."));
    bonus.SetBonusInUse(1);
    EXPECT_TRUE(HistoryHint(&bonus).endsWith(QStringLiteral(" -- 1 bonus number included.")));
}

} // namespace

TEST(MainState, CannotProceedTextNeverEmpty)
{
    EXPECT_EQ(NoLibraryText(QStringLiteral("bad catalogue"), QStringLiteral("/data/")),
              QStringLiteral("bad catalogue"));
    // Without a message from the library the text falls back to naming the folder that was
    // searched.
    EXPECT_EQ(NoLibraryText(QString(), QStringLiteral("/data/")),
              QStringLiteral("No wheel library (*.wln) was found in /data/."));
}
