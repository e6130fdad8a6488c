/*
 * These tests drive the range dialog through its two spin boxes and its buttons. One works on the
 * form directly and checks how each field limits the other; the rest go through Execute, which
 * reports true only for a kept change and hands the new values back through its reference
 * arguments.
 */
#include "picks/fmNumRangeForm.h"
#include "uGuiTest.h"

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

TEST(NumRangeForm, FieldsShowAndFollowTheBounds)
{
    TNumRangeForm form(1, 49, 10, 49);
    auto* low = Child<QSpinBox>(form, "spLow");
    auto* high = Child<QSpinBox>(form, "spHigh");
    EXPECT_EQ(low->minimum(), 0);
    // The limits follow from the other field: low may go up to 49 - 11 = 38, and high down to 1 +
    // 9 = 10.
    EXPECT_EQ(low->maximum(), 38);
    EXPECT_EQ(high->minimum(), 10);
    EXPECT_EQ(high->maximum(), 49);
    EXPECT_EQ(Child<QLabel>(form, "lbLowBounds")->text(), "(0 to 38)");
    EXPECT_EQ(Child<QLabel>(form, "lbHighBounds")->text(), "(10 to 49)");

    // A new value in one field moves the limit and the label of the other at once: 20 - 11 = 9.
    high->setValue(20);
    EXPECT_EQ(low->maximum(), 9);
    EXPECT_EQ(Child<QLabel>(form, "lbLowBounds")->text(), "(0 to 9)");
    low->setValue(0);
    EXPECT_EQ(high->minimum(), 9);
    EXPECT_EQ(Child<QLabel>(form, "lbHighBounds")->text(), "(9 to 49)");
    EXPECT_EQ(Child<QPushButton>(form, "btnOK")->toolTip(), "Keep any changes.");
}

TEST(NumRangeForm, EnterInAFieldKeepsTheChange)
{
    int low = 1, high = 49;
    // The answer has to be set up first, because Execute doesn't return until the dialog is
    // closed.
    AnswerNextDialog<TNumRangeForm>([](TNumRangeForm* form) {
        auto* high = Child<QSpinBox>(*form, "spHigh");
        high->setFocus();
        high->setValue(40);
        // Return is sent to the field, not to a button, and must still accept the dialog with the
        // value just set.
        QTest::keyClick(high, Qt::Key_Return);
    });
    EXPECT_TRUE(TNumRangeForm::Execute(low, high, 10, 49, nullptr));
    EXPECT_EQ(low, 1);
    EXPECT_EQ(high, 40);
}

TEST(NumRangeForm, OkWithoutChangeOrCancelReportsNothing)
{
    int low = 1, high = 49;
    AnswerNextDialog<TNumRangeForm>([](TNumRangeForm* form) { Child<QPushButton>(*form, "btnOK")->click(); });
    EXPECT_FALSE(TNumRangeForm::Execute(low, high, 10, 49, nullptr));

    // An answer serves one dialog, so the second needs its own. This time a value is changed, and
    // Cancel must still leave low and high untouched.
    AnswerNextDialog<TNumRangeForm>([](TNumRangeForm* form) {
        Child<QSpinBox>(*form, "spLow")->setValue(0);
        Child<QPushButton>(*form, "btnCancel")->click();
    });
    EXPECT_FALSE(TNumRangeForm::Execute(low, high, 10, 49, nullptr));
    EXPECT_EQ(low, 1);
    EXPECT_EQ(high, 49);
}

TEST(NumRangeForm, RangeTooSmallForTheWheelIsNotKept)
{
    int low = 1, high = 49;
    AnswerNextDialog<TNumRangeForm>([](TNumRangeForm* form) {
        // Low is really changed, so the false result comes from the size and not from a missing
        // change: 0 to 49 holds 50 numbers, one less than the 51 asked for.
        Child<QSpinBox>(*form, "spLow")->setValue(0);
        Child<QPushButton>(*form, "btnOK")->click();
    });
    EXPECT_FALSE(TNumRangeForm::Execute(low, high, 51, 49, nullptr));
    EXPECT_EQ(low, 1);
    EXPECT_EQ(high, 49);
}
