/*
 * Drives the wheel optimizer form through its buttons and labels without waiting for real time.
 * The fixture supplies a wheel, the numbers it began with, and a seeded generator and a counted
 * clock that feed the form's search. The form works on the caller's wheel, so a test clicks a
 * button and then compares PlayerNumbers() with the numbers saved before. A click on a search
 * button returns when the search is over, so the outcome can be read on the next line.
 */
#include "engine/BaseWheel.h"
#include "tools/fmOptimize.h"
#include "uToolWheels.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <random>

namespace {

struct OptimizeWindow : ::testing::Test
{
    tWheel wheel = WheelOver(6, OneTo(14), 10, 49); // ten tickets 1-2-3-4-5-x
    tNumbersList start = wheel.PlayerNumbers();
    std::mt19937 generator{11};
    qint64 now = 0;

    // The clock moves 1 ms per reading, so the time limit depends on the number of readings and
    // not on the speed of the machine.
    void fix(TOptimizeForm& form)
    {
        form.SetSearchSources(
            [this](int low, int high) { return std::uniform_int_distribution<int>(low, high)(generator); },
            [this] { return ++now; });
    }
    QString text(TOptimizeForm& form, const char* name) const
    {
        return form.findChild<QLabel*>(QLatin1String(name))->text();
    }
};

TEST_F(OptimizeWindow, ShowsTheSumsAndCancelAfterTwoImprovementsRestores)
{
    TOptimizeForm form(wheel);
    fix(form);
    // 21 is 1+2+3+4+5+6 and 279 is 44+45+46+47+48+49, the limits for six numbers out of 49. No
    // ticket here comes near 279, as the wheel holds only 1 to 14.
    EXPECT_EQ(text(form, "lbLowest"), QStringLiteral("21"));
    EXPECT_EQ(text(form, "lbHighest"), QStringLiteral("279"));
    EXPECT_EQ(text(form, "lbModified"), QStringLiteral("(Unchanged)"));
    const QString average = text(form, "lbAverage");
    form.findChild<QPushButton*>(QStringLiteral("btnBestAverage"))->click();
    form.findChild<QPushButton*>(QStringLiteral("btnBestAverage"))->click();
    EXPECT_EQ(text(form, "lbModified"), QStringLiteral("(* Modified *)"));
    EXPECT_NE(text(form, "lbAverage"), average);
    EXPECT_NE(wheel.PlayerNumbers(), start);
    EXPECT_TRUE(form.findChild<QWidget*>(QStringLiteral("bottomBar"))->isEnabled());
    // Two searches have run, so Cancel must go back to the numbers from before the first one, not
    // to those between the clicks.
    form.findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
    EXPECT_FALSE(form.Kept());
    EXPECT_EQ(wheel.PlayerNumbers(), start);
}

TEST_F(OptimizeWindow, KeepReportsWhetherTheArrangementChanged)
{
    TOptimizeForm unchanged(wheel);
    unchanged.findChild<QPushButton*>(QStringLiteral("btnKeep"))->click();
    EXPECT_FALSE(unchanged.Kept());
    TOptimizeForm form(wheel);
    fix(form);
    form.findChild<QPushButton*>(QStringLiteral("btnBestSpread"))->click();
    form.findChild<QPushButton*>(QStringLiteral("btnKeep"))->click();
    EXPECT_TRUE(form.Kept());
    EXPECT_NE(wheel.PlayerNumbers(), start);
}

TEST_F(OptimizeWindow, ASearchWithoutGainDisablesTheBarAndEndsAfterFiveSeconds)
{
    tWheel full = WheelOver(6, OneTo(8), 0, 49); // every arrangement gives the same tickets
    const tNumbersList before = full.PlayerNumbers();
    TOptimizeForm form(full);
    auto* bar = form.findChild<QWidget*>(QStringLiteral("bottomBar"));
    std::vector<bool> enabled;
    form.SetSearchSources(
        [this](int low, int high) { return std::uniform_int_distribution<int>(low, high)(generator); },
        [&] {
            // Sampled inside the clock callback because the search runs within click(); once that
            // returns the bar is enabled again.
            enabled.push_back(bar->isEnabled());
            return now += 1000;
        });
    const QString average = text(form, "lbAverage");
    form.findChild<QPushButton*>(QStringLiteral("btnBestSpread"))->click();
    // The readings are 1000 to 7000: 6000 is exactly 5000 ms after the start and the search goes
    // on, 7000 is past the limit.
    EXPECT_EQ(enabled, std::vector<bool>(7, false)); // the start, then one a pass until past 5000 ms
    EXPECT_TRUE(bar->isEnabled());
    EXPECT_EQ(text(form, "lbModified"), QStringLiteral("(Unchanged)"));
    EXPECT_EQ(text(form, "lbAverage"), average);
    EXPECT_EQ(full.PlayerNumbers(), before);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Optimizing ") + full.WheelName());
}

} // namespace
