/*
 * Pins down the text form of prize settings, the defaults for a pick and bonus, and their storage
 * in the config. A settings text holds the bonus level in use, then one bracketed list per level
 * with the main-number matches that count, each with an optional value. The text tests convert in
 * memory; the store tests run against an ini file in a temporary folder, where the lottery's key
 * names the entry and settings equal to the defaults leave no entry.
 */
#include "storage/uConfig.h"
#include "tools/uPrizeSettings.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Returns the whole level in rising order, so that an unexpected extra category fails a comparison
// as well as a missing one.
std::vector<int> countedOf(const tPrizeSettings& settings, int b)
{
    std::vector<int> ms;
    for (int m = 0; m <= 31; ++m)
        if (settings.Counts(m, b))
            ms.push_back(m);
    return ms;
}

struct tDefaultCase
{
    int pick;
    int bonus;
    const char* text;
};

class PrizeDefaultsTest : public ::testing::TestWithParam<tDefaultCase>
{};

TEST_P(PrizeDefaultsTest, TextOfTheDefaults)
{
    const tDefaultCase& c = GetParam();
    EXPECT_EQ(PrizeSettingsToText(PrizeDefaults(c.pick, c.bonus)).toStdString(), c.text);
}

// An empty level is still written as (), so there is one bracket more than the bonus. For pick 10
// each level loses its highest match: 7-10, 7-9, 7-8, 7, then nothing.
INSTANTIATE_TEST_SUITE_P(Picks, PrizeDefaultsTest,
                         ::testing::Values(tDefaultCase{6, 0, "0 (3,4,5,6)"},
                                           tDefaultCase{6, 1, "1 (3,4,5,6) (3,4,5)"},
                                           tDefaultCase{6, 3, "3 (3,4,5,6) (3,4,5) (3,4) ()"},
                                           tDefaultCase{5, 1, "1 (2,3,4,5) (2,3,4)"},
                                           tDefaultCase{4, 1, "1 (1,2,3,4) ()"}, tDefaultCase{3, 0, "0 ()"},
                                           tDefaultCase{10, 4, "4 (7,8,9,10) (7,8,9) (7,8) (7) ()"}));

TEST(PrizeSettingsText, ReadsSecondNumberAndValuesAndWritesThemBack)
{
    // The 1:2 gives bonusToUse 1 and second 2. Writing back covers levels 0 to bonusToUse, so the
    // two empty brackets at the end go, and the second number is not written.
    const tPrizeSettings s = PrizeSettingsFromText(
        QStringLiteral("1:2(3:7,4:100,5:1000000)(0:4,1:4,2:7,3:100,4:50000,5:20000000)()()"));
    EXPECT_EQ(s.bonusToUse, 1);
    EXPECT_EQ(s.second, 2);
    EXPECT_EQ(countedOf(s, 0), (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(countedOf(s, 1), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(s.values[0][5], 1000000);
    EXPECT_EQ(s.values[1][0], 4);
    EXPECT_EQ(s.values[1][5], 20000000);
    EXPECT_EQ(PrizeSettingsToText(s).toStdString(),
              "1 (3:7,4:100,5:1000000) (0:4,1:4,2:7,3:100,4:50000,5:20000000)");
}

TEST(PrizeSettingsText, ExampleWithBlanksAndLenientNumbers)
{
    const tPrizeSettings s = PrizeSettingsFromText(QStringLiteral("1 (2,3,4,5) (2,3,4)"));
    EXPECT_EQ(s.bonusToUse, 1);
    EXPECT_EQ(countedOf(s, 0), (std::vector<int>{2, 3, 4, 5}));
    EXPECT_EQ(countedOf(s, 1), (std::vector<int>{2, 3, 4}));

    // Stray letters are passed over, a minus sign before the digits is kept, and the blank entry
    // adds no category of its own.
    const tPrizeSettings lenient = PrizeSettingsFromText(QStringLiteral("x2 (a3:-15, 0, ,4:z-7)"));
    EXPECT_EQ(lenient.bonusToUse, 2);
    EXPECT_EQ(countedOf(lenient, 0), (std::vector<int>{0, 3, 4}));
    EXPECT_EQ(lenient.values[0][3], -15);
    EXPECT_EQ(lenient.values[0][4], -7);
}

TEST(PrizeSettingsText, WhatTheRecordCannotHoldIsCut)
{
    // The bonus 9 is lowered to 4, and matches from 26 up are dropped while the 3 beside them
    // stays. Bracket b holds just the number b, so a shifted level would show in the loop.
    const tPrizeSettings s =
        PrizeSettingsFromText(QStringLiteral("9 (3,26,31,99:5) (1) (2) (3) (4) (5) (6)"));
    EXPECT_EQ(s.bonusToUse, 4);
    EXPECT_EQ(countedOf(s, 0), (std::vector<int>{3}));
    for (int b = 1; b < tPrizeSettings::kBonusLevels; ++b)
        EXPECT_EQ(countedOf(s, b), (std::vector<int>{b})) << b;
    EXPECT_FALSE(s.Counts(6, 5));
    EXPECT_FALSE(s.Counts(32, 0));
}

TEST(PrizeSettingsText, NothingCountedForPickThree)
{
    EXPECT_FALSE(PrizeDefaults(3, 0).AnyCounts());
    EXPECT_TRUE(PrizeDefaults(4, 0).AnyCounts());
}

class PrizeStoreTest : public ::testing::Test
{
protected:
    // Declared before config so that the folder is destroyed after it.
    QTemporaryDir dir;
    tConfig config{dir.filePath(QStringLiteral("mirelwn.ini"))};
    tPrizeLottery lottery{QStringLiteral("uk-lotto"), 1, 1, false};
};

TEST_F(PrizeStoreTest, DefaultsDeleteTheKeyWhateverTheBonusToUse)
{
    // The entry is written first, so that its absence later proves a deletion. The settings differ
    // from the defaults in bonusToUse alone, which is no reason to keep an entry.
    config.WriteString(kPrizeSection, lottery.key, QStringLiteral("1 (5,6)"));
    tPrizeSettings settings = PrizeDefaults(6, 1);
    settings.bonusToUse = 0;
    StorePrizeSettings(config, 6, &lottery, settings);
    EXPECT_FALSE(config.KeyExists(kPrizeSection, lottery.key));
}

TEST_F(PrizeStoreTest, ChangedCategoriesAreStoredAndLoadedBack)
{
    tPrizeSettings settings = PrizeDefaults(6, 1);
    // 2 + bonus does not count by default; this single change causes the complete text to be
    // stored, not just the difference.
    settings.SetCounts(2, 1, true);
    StorePrizeSettings(config, 6, &lottery, settings);
    EXPECT_EQ(config.ReadString(kPrizeSection, lottery.key, {}).toStdString(), "1 (3,4,5,6) (2,3,4,5)");
    EXPECT_EQ(LoadPrizeSettings(config, 6, &lottery), settings);
}

TEST_F(PrizeStoreTest, LoadLimitsBonusToTheHistorysBonusInUse)
{
    config.WriteString(kPrizeSection, lottery.key, QStringLiteral("1 (3,4,5,6) (3,4,5)"));
    // The stored text asks for bonus 1, but a history used without its bonus brings it down to 0.
    lottery.bonusInUse = 0;
    EXPECT_EQ(LoadPrizeSettings(config, 6, &lottery).bonusToUse, 0);
}

TEST_F(PrizeStoreTest, WithoutHistoryNothingIsStoredAndDefaultsHaveNoBonus)
{
    // A null lottery gives no key to store under, so the added match 2 is lost and loading returns
    // the defaults.
    tPrizeSettings settings = PrizeDefaults(6, 0);
    settings.SetCounts(2, 0, true);
    StorePrizeSettings(config, 6, nullptr, settings);
    EXPECT_FALSE(config.SectionExists(kPrizeSection));
    EXPECT_EQ(LoadPrizeSettings(config, 6, nullptr), PrizeDefaults(6, 0));
}

} // namespace
