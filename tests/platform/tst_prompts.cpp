/*
 * Checks which prompts object Prompts() returns and how a recorder stands in for real boxes. A
 * tPromptsGuard puts a recorder in force for its scope and brings back the previous one when it
 * ends, so guards nest. The recorder hands out queued answers in order, then falls back to the
 * caller's default, and lists what it was asked to show.
 */
#include "platform/uPrompts.h"

#include <gtest/gtest.h>

namespace {

TEST(Prompts, RecorderAnswersInOrderThenWithDefaultsAndKeepsWhatItShowed)
{
    tRecordingPrompts recorder;
    tPromptsGuard guard(recorder);
    recorder.Answer(pbNo);
    recorder.Answer(pbCancel);
    // The second argument is the tick that AskWithCheckBox will write into its last parameter.
    recorder.Answer(pbNo, true);

    EXPECT_FALSE(Prompts().AskYesNo(QStringLiteral("Delete?"), QStringLiteral("Saved Wheels")));
    EXPECT_EQ(Prompts().AskYesNoCancel(QStringLiteral("Save?"), QStringLiteral("Wheel")), pbCancel);
    bool checked = false;
    EXPECT_EQ(Prompts().AskWithCheckBox(QStringLiteral("Saved Wheels"), QStringLiteral("Verify"),
                                        QStringLiteral("Saved Wheel"), tPromptIcon::Question, pbYes,
                                        pbYes | pbNo, kDontShowAgain, checked),
              pbNo);
    EXPECT_TRUE(checked);
    EXPECT_EQ(recorder.PendingAnswers(), 0);

    // Out of script: the default button, the box left as it was.
    EXPECT_FALSE(Prompts().AskYesNo(QStringLiteral("Again?"), QString(), pbNo));
    EXPECT_EQ(Prompts().AskWithCheckBox(QString(), QString(), QString(), tPromptIcon::None, pbOK, pbOK,
                                        kDontShowAgain, checked),
              pbOK);
    EXPECT_TRUE(checked);
    Prompts().ErrorBox(QStringLiteral("Unable to Open file x (Error 2)."), QStringLiteral("Error"));

    const QList<tRecordingPrompts::tShown>& shown = recorder.Shown();
    // Three scripted questions, two answered by default and one error box make six entries.
    ASSERT_EQ(shown.size(), 6);
    EXPECT_EQ(shown[0].kind, tPromptKind::YesNo);
    EXPECT_EQ(shown[0].caption, QStringLiteral("Saved Wheels"));
    EXPECT_EQ(shown[0].text, QStringLiteral("Delete?"));
    EXPECT_EQ(shown[1].kind, tPromptKind::YesNoCancel);
    EXPECT_EQ(shown[2].kind, tPromptKind::CheckBox);
    EXPECT_EQ(shown[2].text, QStringLiteral("Verify"));
    EXPECT_EQ(shown[2].detail, QStringLiteral("Saved Wheel"));
    EXPECT_EQ(shown[2].checkText, kDontShowAgain);
    EXPECT_EQ(shown[5].kind, tPromptKind::Error);
}

TEST(Prompts, GuardRestoresThePreviousPromptsAndConsoleAnswersDefaults)
{
    tPrompts& console = Prompts();
    {
        tRecordingPrompts outer;
        tPromptsGuard outerGuard(outer);
        {
            // The recorder is declared before its guard, so the guard is destroyed first and
            // Prompts() does not refer to a dead object.
            tRecordingPrompts inner;
            tPromptsGuard innerGuard(inner);
            EXPECT_EQ(&Prompts(), &inner);
        }
        EXPECT_EQ(&Prompts(), &outer);
    }
    EXPECT_EQ(&Prompts(), &console);
    // Null means that nothing is installed; Prompts() still returns the console object then.
    EXPECT_EQ(InstalledPrompts(), nullptr);
    EXPECT_TRUE(console.AskYesNo(QStringLiteral("q"), QStringLiteral("c")));
    EXPECT_EQ(console.AskYesNoCancel(QStringLiteral("q"), QStringLiteral("c"), pbCancel), pbCancel);
}

} // namespace
