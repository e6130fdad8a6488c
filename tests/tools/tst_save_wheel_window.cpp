/*
 * Clicks through the save-wheel form and checks that it passes each action on to the naming
 * object, the wheel and the config. Widgets are found by their object names, so renaming one in
 * the form breaks these tests. Questions to the user go to recording prompts with prepared
 * answers, and the pattern entry can be replaced by a function given to the constructor, so no
 * dialog waits for input.
 */
#include "engine/BaseWheel.h"
#include "platform/uPrompts.h"
#include "storage/uConfig.h"
#include "tools/fmSaveWheel.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString kMain = QStringLiteral("mirelwn");

struct SaveWheelWindow : ::testing::Test
{
    QTemporaryDir dir;
    tConfig config{dir.filePath(QStringLiteral("mirelwn.ini"))};
    // With no number stored, the fixed count of 6 makes SW-7 the first proposal.
    tSaveWheelNaming naming{config, kMain, [] { return 6; }};
    tWheel wheel;
    tRecordingPrompts prompts;
    // Must follow prompts, so that it is destroyed before the object it refers to.
    tPromptsGuard guard{prompts};

    QString description(tSaveWheelForm& form) const
    {
        return form.findChild<QLineEdit*>(QStringLiteral("edDescription"))->text();
    }
};

TEST_F(SaveWheelWindow, ATypedNumberIsAskedAboutAndSaved)
{
    tSaveWheelForm form(wheel, naming);
    EXPECT_EQ(description(form), QStringLiteral("SW-7"));
    form.findChild<QLineEdit*>(QStringLiteral("edDescription"))->setText(QStringLiteral("SW-10"));
    // The answer has to be ready before the click, since the question is asked while click() is
    // still running.
    prompts.Answer(pbYes);
    form.findChild<QPushButton*>(QStringLiteral("BtnSave"))->click();
    ASSERT_EQ(prompts.Shown().size(), 1);
    EXPECT_EQ(prompts.Shown()[0].caption, QStringLiteral("Change Number for Autoname"));
    EXPECT_EQ(prompts.Shown()[0].text,
              QStringLiteral("Do you want to change the last autonumber from 7 to 10?"));
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(wheel.Reference(), QStringLiteral("SW-10"));
    EXPECT_EQ(naming.AutomaticName(), QStringLiteral("SW-11"));
}

TEST_F(SaveWheelWindow, PatternChangeThenDontSaveKeepsTheOldPattern)
{
    QStringList asked;
    // This function stands in for the pattern dialog. It records what the user would have seen and
    // returns the new pattern at once.
    tSaveWheelForm form(wheel, naming,
                        [&](const QString& title, const QString& prompt, const QString& current) {
                            asked << title << prompt << current;
                            return std::optional<QString>(QStringLiteral("Lotto-"));
                        });
    form.findChild<QPushButton*>(QStringLiteral("btnChangePattern"))->click();
    EXPECT_EQ(asked, (QStringList{"Change Autoname Pattern", "Enter the pattern you want to use:", "SW-"}));
    EXPECT_EQ(description(form), QStringLiteral("Lotto-7"));
    EXPECT_EQ(form.findChild<QCheckBox*>(QStringLiteral("cbxAutoName"))->text(),
              QStringLiteral("Autoname Saved Wheels \"Lotto-\""));
    // Leaving without saving undoes the pattern change, asks nothing and gives the wheel no
    // reference.
    form.findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_EQ(naming.Pattern(), QStringLiteral("SW-"));
    EXPECT_TRUE(prompts.Shown().isEmpty());
    EXPECT_EQ(wheel.Reference(), QString());
}

TEST_F(SaveWheelWindow, UncheckingEmptiesTheDescription)
{
    tSaveWheelForm form(wheel, naming);
    form.findChild<QCheckBox*>(QStringLiteral("cbxAutoName"))->setChecked(false);
    EXPECT_EQ(description(form), QString());
    // An empty description can be saved too, and it still uses up a number: the count of 6 becomes
    // a stored 7.
    form.findChild<QPushButton*>(QStringLiteral("BtnSave"))->click();
    EXPECT_EQ(config.ReadString(kMain, QStringLiteral("SWNumber"), {}), QStringLiteral("7"));
}

} // namespace
