/*
 * Checks the dialog that picks a range of drawings, over generated histories loaded from memory.
 * Tests of the outcome go through TRangeForm::Run, whose start, end and hide arguments carry the
 * range in and the answer out. The others build the form directly, drive its child widgets by
 * object name and read the neighbouring widgets back.
 */
#include "HistcatFixtures.h"
#include "history/fmRangeForm.h"
#include "history/uZvh.h"
#include "uGuiTest.h"
#include "uZvhWriter.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

namespace {
tZvh History(int count, int bonus = 0)
{
    tZvh zvh;
    EXPECT_TRUE(zvh.OpenData(EncodeZvh(GrowingLottery(count, bonus), false), QStringLiteral("tt6.zvh")));
    return zvh;
}
} // namespace

TEST(RangeForm, FixedCountOfFiveHundredReturnsMinusFiveHundred)
{
    tZvh zvh = History(1200);
    int start = 1, end = 1200;
    bool hide = false;
    // The answer has to be set up before Run, which returns only once its dialog has been closed.
    AnswerNextDialog<TRangeForm>([](TRangeForm* form) {
        Child<QCheckBox>(*form, "cbFixed")->setChecked(true);
        EXPECT_FALSE(Child<QSpinBox>(*form, "spStart")->isEnabled());
        EXPECT_EQ(Child<QSpinBox>(*form, "spFixed")->value(), 500);
        Child<QPushButton>(*form, "btnOK")->click();
    });
    ASSERT_TRUE(TRangeForm::Run(zvh, start, end, hide));
    EXPECT_EQ(start, -500);
    EXPECT_EQ(end, 1200);
}

TEST(RangeForm, DateWithoutDrawingShowsTheNextDrawingsDate)
{
    tZvh zvh = History(1200, 1);
    TRangeForm form(zvh, 1, 1200, false);
    auto* picker = Child<QDateEdit>(form, "dtStart");
    // No drawing falls two days before drawing 20, so the picker moves forward to that drawing's
    // date and spStart follows to 20.
    picker->setDate(zvh.Date(20).addDays(-2));
    EXPECT_EQ(picker->date(), zvh.Date(20));
    EXPECT_EQ(Child<QSpinBox>(form, "spStart")->value(), 20);
    EXPECT_EQ(Child<QDateEdit>(form, "dtEnd")->maximumDate(), zvh.Date(1200));

    Child<QTableWidget>(form, "grdStructure")->cellClicked(1, 0);
    EXPECT_EQ(Child<QSpinBox>(form, "spStart")->value(), 601);
    EXPECT_EQ(form.Choice().end, 1200);
    EXPECT_FALSE(Child<QCheckBox>(form, "cbHideBonus")->isHidden());
}

TEST(RangeForm, CancelKeepsTheRange)
{
    tZvh zvh = History(700);
    int start = 5, end = 600;
    bool hide = false;
    AnswerNextDialog<TRangeForm>([](TRangeForm* form) {
        Child<QSpinBox>(*form, "spStart")->setValue(50);
        Child<QPushButton>(*form, "btnCancel")->click();
    });
    EXPECT_FALSE(TRangeForm::Run(zvh, start, end, hide));
    EXPECT_EQ(start, 5);
    // A history made with bonus 0 leaves the checkbox hidden.
    EXPECT_TRUE(Child<QCheckBox>(TRangeForm(zvh, 1, 700, false), "cbHideBonus")->isHidden());
}
