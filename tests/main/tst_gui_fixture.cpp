/*
 * Checks the GUI test helpers themselves: a modal dialog can be answered from a callback, and
 * tests run offscreen, in the C locale, with prompts that are recorded.
 */
#include "uGuiTest.h"

#include <QDialog>
#include <QLineEdit>
#include <QLocale>

#include <gtest/gtest.h>

TEST(GuiFixture, AnswersTheModalDialogOpenedAfterTheCall)
{
    QDialog dialog;
    auto* edit = new QLineEdit(&dialog);
    edit->setObjectName(QStringLiteral("edAnswer"));
    // Registered before exec(), which blocks until the dialog closes. The callback's reject() is
    // what ends it.
    AnswerNextDialog<QDialog>([](QDialog* shown) {
        Child<QLineEdit>(*shown, "edAnswer")->setText(QStringLiteral("42"));
        shown->reject();
    });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_EQ(edit->text(), QStringLiteral("42"));
}

TEST(GuiFixture, RunsOffscreenInTheCLocaleWithRecordingPrompts)
{
    EXPECT_EQ(QGuiApplication::platformName(), QStringLiteral("offscreen"));
    EXPECT_EQ(QLocale().toString(1234.5, 'f', 1), QStringLiteral("1234.5"));
    EXPECT_EQ(&Prompts(), &GuiPrompts());
    Prompts().InfoBox(QStringLiteral("text"), QStringLiteral("caption"));
    ASSERT_EQ(GuiPrompts().Shown().size(), 1);
    EXPECT_EQ(GuiPrompts().Shown()[0].caption, QStringLiteral("caption"));
}
