/*
 * Checks how saved wheels get running names such as SW-7, made of a pattern and the last number
 * plus one. The state lives in one config section: SWNumber is the last number, SWPattern the
 * prefix and SWAutoName the switch, so a test can preset or read it between calls. Open proposes a
 * name; after that Save sets the wheel's reference and advances the number, while DontSave brings
 * back the pattern.
 */
#include "engine/BaseWheel.h"
#include "storage/uConfig.h"
#include "tools/uSaveWheel.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString kMain = QStringLiteral("mirelwn");

struct SaveWheelNaming : ::testing::Test
{
    QTemporaryDir dir;
    tConfig config{dir.filePath(QStringLiteral("mirelwn.ini"))};
    int saved = 5;
    // The lambda reads saved at the time of the call, so a test can change it later. The count
    // matters while no SWNumber is stored: 5 saved wheels make the first name SW-6.
    tSaveWheelNaming naming{config, kMain, [this] { return saved; }};
    tWheel wheel;

    QString number() const
    {
        return config.ReadString(kMain, QStringLiteral("SWNumber"), QStringLiteral("?"));
    }
};

TEST_F(SaveWheelNaming, FirstSaveCountsTheSavedWheels)
{
    EXPECT_EQ(naming.Open(), QStringLiteral("SW-6"));
    EXPECT_EQ(naming.Expected(), 6);
    EXPECT_EQ(config.ReadString(kMain, QStringLiteral("SWPattern"), {}), QStringLiteral("\"SW-\""));
    EXPECT_EQ(naming.CheckBoxCaption(), QStringLiteral("Autoname Saved Wheels \"SW-\""));
    // 6 is the number already expected, so there is nothing to ask the user about.
    EXPECT_FALSE(naming.OtherNumber(QStringLiteral("SW-6")));
    naming.Save(wheel, QStringLiteral("SW-6"));
    EXPECT_EQ(wheel.Reference(), QStringLiteral("SW-6"));
    EXPECT_EQ(number(), QStringLiteral("6"));
    saved = 6;
    EXPECT_EQ(naming.AutomaticName(), QStringLiteral("SW-7"));
}

TEST_F(SaveWheelNaming, ATypedNumberCanBecomeTheRunningNumber)
{
    for (bool yes : {true, false}) {
        // The first pass leaves a higher number behind, so each pass sets it back to 6.
        config.WriteInteger(kMain, QStringLiteral("SWNumber"), 6);
        ASSERT_EQ(naming.Open(), QStringLiteral("SW-7"));
        const std::optional<int> typed = naming.OtherNumber(QStringLiteral("SW-10"));
        ASSERT_EQ(typed, 10);
        EXPECT_EQ(naming.RenumberQuestion(*typed),
                  QStringLiteral("Do you want to change the last autonumber from 7 to 10?"));
        if (yes) {
            // Stores 9, one below the typed number, because Save adds one: 9 becomes 10 and the
            // next name is SW-11. Without this call 6 becomes 7 and the next is SW-8, although the
            // wheel was saved as SW-10.
            naming.Renumber(*typed);
            EXPECT_EQ(number(), QStringLiteral("9"));
        }
        naming.Save(wheel, QStringLiteral("SW-10"));
        EXPECT_EQ(naming.AutomaticName(), yes ? QStringLiteral("SW-11") : QStringLiteral("SW-8"));
    }
    EXPECT_FALSE(naming.OtherNumber(QStringLiteral("My wheel 10"))); // not the pattern
}

TEST_F(SaveWheelNaming, PatternChangeIsUndoneByDontSave)
{
    config.WriteInteger(kMain, QStringLiteral("SWNumber"), 6);
    const QString description = naming.Open();
    // Both spellings of the old automatic name are replaced, as the search ignores case. The
    // number 7 and the words around it stay.
    EXPECT_EQ(naming.ChangePattern(QStringLiteral("Lotto-"), QStringLiteral("my sw-7 and SW-7")),
              QStringLiteral("my Lotto-7 and Lotto-7"));
    EXPECT_EQ(naming.CheckBoxCaption(), QStringLiteral("Autoname Saved Wheels \"Lotto-\""));
    EXPECT_EQ(naming.AutomaticName(), QStringLiteral("Lotto-7"));
    naming.DontSave();
    EXPECT_EQ(naming.Pattern(), QStringLiteral("SW-"));
    EXPECT_EQ(description, QStringLiteral("SW-7"));
    EXPECT_EQ(number(), QStringLiteral("6"));
    EXPECT_EQ(wheel.Reference(), QString());
}

TEST_F(SaveWheelNaming, WithoutAutomaticNamesSavingStillAdvances)
{
    config.WriteInteger(kMain, QStringLiteral("SWNumber"), 3);
    EXPECT_EQ(naming.SetAutoName(false), QString());
    EXPECT_EQ(config.ReadString(kMain, QStringLiteral("SWAutoName"), {}), QStringLiteral("0"));
    EXPECT_EQ(naming.Open(), QString());
    // Even with an empty name the number goes from 3 to 4, so switching names on again proposes
    // SW-5.
    naming.Save(wheel, QString());
    EXPECT_EQ(number(), QStringLiteral("4"));
    EXPECT_EQ(naming.SetAutoName(true), QStringLiteral("SW-5"));
}

TEST_F(SaveWheelNaming, StoredPatternIsReadBetweenItsQuotes)
{
    // Blanks before the opening quote and text after the closing one are dropped, but a blank
    // inside the quotes belongs to the pattern. Without quotes the text is taken whole, and an
    // unclosed quote runs to the end.
    const struct
    {
        const char* stored;
        const char* pattern;
    } cases[] = {{"  \"Pick \" trailing", "Pick "}, {"Plain-", "Plain-"}, {"\"Open", "Open"}};
    for (const auto& c : cases) {
        config.WriteString(kMain, QStringLiteral("SWPattern"), QLatin1String(c.stored));
        EXPECT_EQ(naming.Pattern(), QLatin1String(c.pattern));
    }
    // A pattern with a quote in it is stored bare; put between quotes it would be read back only
    // up to its own quote, as A.
    naming.ChangePattern(QStringLiteral("A\"B"), {});
    EXPECT_EQ(config.ReadString(kMain, QStringLiteral("SWPattern"), {}), QStringLiteral("A\"B"));
}

} // namespace
