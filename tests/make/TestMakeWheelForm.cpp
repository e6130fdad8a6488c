/*
 * Drives the window that makes a wheel the way a user would, by clicking its buttons and reading
 * its labels. The job runs while the test pumps the event loop, so each test shows the form, waits
 * for a phase or an enabled button and only then looks at the result. The fixture provides a
 * folder with a library, an open catalogue on it and helpers that find the child widgets by object
 * name. The tests cover stopping and saving, cancelling, a wheel without an exact table, and
 * choosing the cell in the window.
 */
#include "engine/uWinInfo.h"
#include "make/fmMakeWheel.h"
#include "make/uUserLibrary.h"
#include "uGuiTest.h"
#include "uMakeFixtures.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

namespace {

const tCell kMissing{4, 12, 3, 3};

class MakeWheelWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        WriteTestLibrary(dir.path(), {{4, 13, 3, 3}});
        catalogue = std::make_unique<tCdxFile>(dir.path());
    }
    // The second budget is for the exact table. Passing 0 leaves the wheel without one, which a
    // test below relies on.
    static tMakeRequest request(double seconds, double tableSeconds = 20)
    {
        tMakeRequest made;
        made.cell = kMissing;
        made.seconds = seconds;
        made.tableSeconds = tableSeconds;
        return made;
    }
    static QString text(const TMakeWheelForm& form, const char* name)
    {
        const QLabel* label = Child<QLabel>(form, name);
        // A label that is not found gives an empty text, so a comparison fails instead of crashing
        // the run.
        return label ? label->text() : QString();
    }
    static QPushButton* button(const TMakeWheelForm& form, const char* name)
    {
        return Child<QPushButton>(form, name);
    }
    // Handles events while it waits, since the labels and buttons change only as the form's events
    // are processed. It gives up after 20 seconds without reporting a failure, so the checks that
    // follow must catch a timeout.
    static void waitUntil(const std::function<bool()>& done)
    {
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    QTemporaryDir dir;
    std::unique_ptr<tCdxFile> catalogue;
};

TEST_F(MakeWheelWindow, ShowsProgressThenStopOffersTheWheelAndSaveKeepsIt)
{
    TMakeWheelForm form(request(600), *catalogue, dir.path());
    EXPECT_EQ(text(form, "lbCell"), QStringLiteral("Pick 4: 12 numbers, win 3 with 3 right"));
    form.show();
    waitUntil([&] { return text(form, "lbPhase") == QStringLiteral("Searching..."); });
    EXPECT_TRUE(form.Busy());
    EXPECT_TRUE(text(form, "lbTickets").startsWith(QStringLiteral("Tickets: ")));
    EXPECT_EQ(text(form, "lbPublished"), QStringLiteral("Best published: 57"));
    EXPECT_TRUE(text(form, "lbLowerBound").startsWith(QStringLiteral("Lower bound: ")));
    // Nothing has been offered yet, so there is no wheel to open or save.
    EXPECT_FALSE(button(form, "btnOpen")->isEnabled());
    EXPECT_FALSE(button(form, "btnSave")->isEnabled());

    button(form, "btnStop")->click();
    // A click on Stop does not finish the job at once. The enabled button is the sign that the
    // wheel has been checked and is on offer.
    waitUntil([&] { return button(form, "btnOpen")->isEnabled(); });
    ASSERT_TRUE(form.Result().Offered());
    const auto size = static_cast<int>(form.Result().tickets.size());
    EXPECT_EQ(text(form, "lbTickets"), QStringLiteral("Tickets: %1").arg(size));
    EXPECT_EQ(text(form, "lbPhase"), QStringLiteral("Done."));
    EXPECT_EQ(text(form, "lbCheck"), QStringLiteral("Its guarantee was checked against every draw."));
    // isVisibleTo asks whether the label itself is hidden within the form, whatever the state of
    // the window.
    EXPECT_FALSE(Child<QLabel>(form, "lbNotExact")->isVisibleTo(&form));
    EXPECT_EQ(button(form, "btnCancel")->text(), QStringLiteral("Close"));

    button(form, "btnSave")->click();
    EXPECT_TRUE(form.Saved());
    EXPECT_FALSE(button(form, "btnSave")->isEnabled());
    EXPECT_TRUE(QFileInfo::exists(UserLibraryPath(dir.path())));
    button(form, "btnOpen")->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // Ownership of the wheel passes to the caller, while the form keeps its result for the
    // comparisons below.
    const std::unique_ptr<tWheel> wheel = form.TakeWheel();
    ASSERT_TRUE(wheel);
    EXPECT_EQ(wheel->Key(), form.Result().Key());
    EXPECT_EQ(wheel->Combinations(), size);
    EXPECT_FALSE(wheel->Table().empty());
    // An empty note means that the record made from the result counts as exact.
    EXPECT_EQ(BuildWinInfo(wheel->Key(), 0, 0, form.Result().TableRecord()).notExact, QString());

    // Drops the catalogue that was open during the save, so the wheel can only be found by reading
    // the folder afresh.
    catalogue.reset();
    tCdxFile restarted(dir.path());
    EXPECT_EQ(BestKey(restarted, kMissing), wheel->Key());
}

TEST_F(MakeWheelWindow, CancelClosesItWithoutAWheelOrAFile)
{
    TMakeWheelForm form(request(600), *catalogue, dir.path());
    form.show();
    waitUntil([&] { return form.Job().Progress().phase == tMakePhase::Searching; });
    button(form, "btnCancel")->click();
    // No wait comes before these checks: when the click returns, the form must be closed and its
    // job over.
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_FALSE(form.Busy());
    EXPECT_FALSE(form.Result().Offered());
    EXPECT_FALSE(form.TakeWheel());
    EXPECT_FALSE(QFileInfo::exists(UserLibraryPath(dir.path())));
}

TEST_F(MakeWheelWindow, AWheelWithoutAnExactTableSaysSo)
{
    // A short search and no time at all for the table: the wheel is still offered, but with a note
    // that its table is not exact.
    TMakeWheelForm form(request(0.1, 0), *catalogue, dir.path());
    form.show();
    waitUntil([&] { return button(form, "btnOpen")->isEnabled(); });
    ASSERT_TRUE(form.Result().Offered());
    EXPECT_FALSE(form.Result().ExactTable());
    EXPECT_TRUE(Child<QLabel>(form, "lbNotExact")->isVisibleTo(&form));
    EXPECT_EQ(text(form, "lbNotExact"), NotExactText(form.Result()));
    EXPECT_NE(BuildWinInfo(form.Result().Key(), 0, 0, form.Result().TableRecord()).notExact, QString());
}

TEST_F(MakeWheelWindow, TheMakeCommandAsksForTheCellFirst)
{
    // The last argument makes the form ask for the cell first. Without it the job starts by itself
    // once the form is shown.
    TMakeWheelForm form(request(0.2), *catalogue, dir.path(), true);
    form.show();
    // Gives a job started by mistake the chance to show up as busy.
    QCoreApplication::processEvents();
    EXPECT_FALSE(form.Busy());
    EXPECT_TRUE(Child<QWidget>(form, "pnCell")->isVisible());
    auto* guarantee = Child<QComboBox>(form, "cbxGuarantee");
    ASSERT_EQ(guarantee->count(), 1); // the one column the library has
    EXPECT_EQ(guarantee->itemText(0), QStringLiteral("3/3"));

    Child<QSpinBox>(form, "spPick")->setValue(3); // no library: every guarantee below the full wheel
    QStringList labels;
    for (int i = 0; i < guarantee->count(); ++i)
        labels << guarantee->itemText(i);
    // Pick 3 has six guarantees, and 3/3, the full wheel, is left out. The rest keep their column
    // order, highest win first.
    EXPECT_EQ(labels, (QStringList{"2/2", "2/3", "1/1", "1/2", "1/3"}));
    Child<QSpinBox>(form, "spNumbers")->setValue(9);
    // Entry 1 of the list above is 2/3, hence the text "win 2 with 3 right".
    guarantee->setCurrentIndex(1);
    EXPECT_EQ(text(form, "lbCell"), QStringLiteral("Pick 3: 9 numbers, win 2 with 3 right"));
    Child<QSpinBox>(form, "spSeconds")->setValue(1);
    button(form, "btnMake")->click();
    // The choice is locked as soon as the job starts, so the cell shown stays the one being made.
    EXPECT_FALSE(Child<QWidget>(form, "pnCell")->isEnabled());
    waitUntil([&] { return button(form, "btnOpen")->isEnabled(); });
    ASSERT_TRUE(form.Result().Offered());
    EXPECT_EQ(form.Result().cell, (tCell{3, 9, 2, 3}));
}

} // namespace
