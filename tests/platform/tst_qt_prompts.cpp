/*
 * Opens real message boxes and presses their buttons from code. A prompt call blocks until its box
 * closes, so each test arms an action with whenBoxShows before it makes the call. That action
 * inspects the box and has to close it, or the call would not return.
 */
#include "platform/uQtPrompts.h"

#include "uGuiTest.h"

#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

namespace {

class QtPrompts : public ::testing::Test
{
protected:
    // Runs act on the message box once it is up.
    static void whenBoxShows(std::function<void(QMessageBox&)> act)
    {
        // The action runs after this function has returned, so the lambda holds its own copy of
        // it.
        AnswerNextDialog<QMessageBox>([act](QMessageBox* box) { act(*box); });
    }
};

TEST_F(QtPrompts, CheckBoxQuestionReturnsThePressedButtonAndTheTick)
{
    tQtPrompts prompts;
    QString shownText, shownInfo, shownCheck;
    whenBoxShows([&](QMessageBox& box) {
        // The texts are copied out here because the test has no access to the box once the call
        // returns.
        shownText = box.text();
        shownInfo = box.informativeText();
        shownCheck = box.checkBox()->text();
        EXPECT_EQ(box.defaultButton(), box.button(QMessageBox::Yes));
        EXPECT_EQ(box.button(QMessageBox::Ok), nullptr);
        // The tick is set before the click, since the click closes the box.
        box.checkBox()->setChecked(true);
        box.button(QMessageBox::No)->click();
    });
    bool checked = false;
    const tPromptButton answer = prompts.AskWithCheckBox(
        QStringLiteral("Saved Wheels"), QStringLiteral("Verify that you want to delete"),
        QStringLiteral("Saved Wheel"), tPromptIcon::Question, pbYes, pbYes | pbNo, kDontShowAgain, checked);
    EXPECT_EQ(answer, pbNo);
    EXPECT_TRUE(checked);
    EXPECT_EQ(shownText, QStringLiteral("Verify that you want to delete"));
    EXPECT_EQ(shownInfo, QStringLiteral("Saved Wheel"));
    EXPECT_EQ(shownCheck, QStringLiteral("Don't show this message again"));
}

TEST_F(QtPrompts, YesNoCancelMapsTheButtonsAndEscapeCancels)
{
    tQtPrompts prompts;
    whenBoxShows([](QMessageBox& box) { box.button(QMessageBox::Yes)->click(); });
    // The default is No, so a true result can only come from the click.
    EXPECT_TRUE(prompts.AskYesNo(QStringLiteral("Save?"), QStringLiteral("Wheel"), pbNo));
    // QDialog handles Escape through reject(), and the result has to be Cancel although the
    // default is Yes.
    whenBoxShows([](QMessageBox& box) { box.reject(); });
    EXPECT_EQ(prompts.AskYesNoCancel(QStringLiteral("Save?"), QStringLiteral("Wheel"), pbYes), pbCancel);
    whenBoxShows([](QMessageBox& box) {
        EXPECT_EQ(box.windowTitle(), QStringLiteral("Error"));
        box.accept();
    });
    prompts.ErrorBox(QStringLiteral("Unable to Open file"), QStringLiteral("Error"));
}

} // namespace

TEST_F(QtPrompts, LinesBrokenWithCarriageReturnsShowAsLines)
{
    tQtPrompts prompts;
    QString shown;
    whenBoxShows([&](QMessageBox& box) {
        shown = box.text();
        box.accept();
    });
    // A lone carriage return becomes one newline, and a return with a line feed also becomes one,
    // not two.
    prompts.InfoBox(QStringLiteral("One.\r\rTwo:\r\n  three."), QStringLiteral("Wheel Nova"));
    EXPECT_EQ(shown, QStringLiteral("One.\n\nTwo:\n  three."));
}
