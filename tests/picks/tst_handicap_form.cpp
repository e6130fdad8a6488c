/*
 * The test opens the handicap window for a small full wheel, compares its three tables of singles,
 * pairs and triples with counts known from combinatorics, and then checks that closing destroys
 * the window.
 */
#include "engine/BaseWheel.h"
#include "picks/fmHandicapForm.h"
#include "uGuiTest.h"

#include <QCoreApplication>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>

TEST(HandicapWindow, ShowsTheThreeTablesAndClosesForGood)
{
    tWheel wheel;
    ASSERT_TRUE(wheel.MakeFull(6, 7));
    // The window is made with new because closing it deletes it; on the stack it would be
    // destroyed twice. QPointer turns null at that moment, which the last check relies on.
    QPointer<THandicapForm> form = new THandicapForm(wheel);
    form->show();

    struct Case
    {
        const char* grid;
        int rows;
        QString title, first, second, used, hint;
    };
    // A full wheel of 6 out of 7 has 7 games. There are 7 singles, 21 pairs and 35 triples; a box
    // misses one game and is used 6 times, a pair misses two and is used 5 times, a triple misses
    // three and is used 4 times.
    const Case cases[] = {
        {"grdSingles", 7, "Best Position", "A", "B", "6 ", "Box A is used 6 times."},
        {"grdPairs", 21, "Best Pairs", "A-B", "A-C", "5 ", "Boxes A and B are used together 5 times."},
        {"grdTriples", 35, "Best Triples", "A-B-C", "A-B-D", "4 ",
         "Boxes A, B and C are used together 4 times."},
    };
    for (const Case& c : cases) {
        auto* grid = Child<QTableWidget>(*form, c.grid);
        ASSERT_TRUE(grid);
        ASSERT_EQ(grid->rowCount(), c.rows);
        EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), c.title);
        EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), "Used");
        EXPECT_TRUE(grid->horizontalHeaderItem(1)->toolTip().contains("Left click and hold any number"));
        EXPECT_EQ(grid->item(0, 0)->text(), c.first);
        EXPECT_EQ(grid->item(1, 0)->text(), c.second);
        EXPECT_EQ(grid->item(c.rows - 1, 1)->text(), c.used);
        EXPECT_EQ(grid->item(0, 1)->toolTip(), c.hint);
        // Nothing of the grid's text is cut off.
        EXPECT_GE(grid->columnWidth(0), grid->fontMetrics().horizontalAdvance(c.title));
    }
    EXPECT_FALSE(form->isModal());

    Child<QPushButton>(*form, "btnClose")->click();
    // The deletion is only queued by the close, and no event loop runs here to carry it out, so
    // the queued deletions have to be sent by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
}
