#include "engine/BaseWheel.h"
#include "history/uZvh.h"
#include "storage/uConfig.h"
#include "tools/fmTestDrive.h"
#include "tools/fmWinCheck.h"
#include "uGuiTest.h"
#include "uToolWheels.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

struct TestDriveWindow : ::testing::Test
{
    void SetUp() override
    {
        ASSERT_TRUE(zvh.Open(QStringLiteral(WNOVA_SOURCE_DIR "/tests/fixtures/history/uk-lotto.zvh")));
        zvh.SetRangeStart(1);
        zvh.SetRangeEnd(zvh.DrawingCount());
        zvh.SetBonusInUse(1);
    }

    QStringList results(const TTestDriveForm& form) const
    {
        const auto* grid = form.findChild<QTableWidget*>(QStringLiteral("grid"));
        QStringList cells;
        for (int r = 0; r < grid->rowCount(); ++r)
            cells << grid->item(r, 2)->text();
        return cells;
    }

    QTemporaryDir dir;
    tConfig settings{dir.filePath(QStringLiteral("mirelwn.ini"))};
    tZvh zvh;
    tWheel wheel = WheelOver(6, {3, 7, 11, 19, 23, 28, 31, 38, 44, 47});
};

TEST_F(TestDriveWindow, ShowsTheWinnersTheTotalsAndTogglesTheBonus)
{
    TTestDriveForm form(wheel, &zvh, settings);
    form.Run();
    const QStringList cells = results(form);
    ASSERT_EQ(cells.size(), qsizetype(form.Result().winners.size()));
    EXPECT_TRUE(cells.join(QString()).contains(QStringLiteral("B ")));
    EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("lbTotals"))->text(),
              QStringLiteral("Total  (%1 draws)").arg(zvh.DrawingCount()));
    EXPECT_EQ(form.findChild<QTableWidget*>(QStringLiteral("totals"))->rowCount(), 7);

    auto* bonus = form.findChild<QPushButton*>(QStringLiteral("btnBonus"));
    EXPECT_EQ(bonus->text(), QStringLiteral("B+"));
    bonus->click();
    EXPECT_EQ(bonus->text(), QStringLiteral("B-"));
    EXPECT_FALSE(results(form).join(QString()).contains(QLatin1Char('B')));
    EXPECT_EQ(form.findChild<QTableWidget*>(QStringLiteral("totals"))->rowCount(), 4);

    form.findChild<QCheckBox*>(QStringLiteral("ckOnlyWinners"))->setChecked(false);
    EXPECT_EQ(results(form).size(), zvh.DrawingCount());
}

TEST_F(TestDriveWindow, ShowWinnersOpensTheWinCheckOnTheRowsDrawing)
{
    TTestDriveForm form(wheel, &zvh, settings);
    form.Run();
    const auto* grid = form.findChild<QTableWidget*>(QStringLiteral("grid"));
    ASSERT_GT(grid->rowCount(), 0);
    const int drawing = grid->item(0, 0)->text().toInt();
    int shown = -1;
    int winners = -1;
    AnswerNextDialog<TWinCheck>([&](TWinCheck* check) {
        shown = check->DrawingIndex();
        winners = check->Engine().Wins().Count();
        check->accept();
    });
    EXPECT_TRUE(form.ShowWinners(0));
    EXPECT_EQ(shown, drawing);
    EXPECT_GT(winners, 0);
    EXPECT_EQ(zvh.BonusInUse(), 1);
    EXPECT_FALSE(form.ShowWinners(grid->rowCount()));
}

TEST_F(TestDriveWindow, FindMatchWrapsAndEndsAtItsStart)
{
    TTestDriveForm form(wheel, &zvh, settings);
    form.Run();
    const QStringList cells = results(form);
    const qsizetype hits = cells.filter(QStringLiteral("-5#")).size();
    ASSERT_GT(hits, 0);
    auto* grid = form.findChild<QTableWidget*>(QStringLiteral("grid"));
    grid->setCurrentCell(0, 0);
    int found = 0;
    for (bool more = form.FindMatch(5); more; more = form.FindNext()) {
        EXPECT_TRUE(cells[grid->currentRow()].contains(QStringLiteral("-5#")));
        ++found;
    }
    EXPECT_EQ(found, hits - (cells[0].contains(QStringLiteral("-5#")) ? 1 : 0));
    EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("lbStatus"))->text(), QStringLiteral("-5# not found."));
}

TEST_F(TestDriveWindow, CancellingTheRunClosesTheWindow)
{
    TTestDriveForm form(wheel, &zvh, settings);
    form.show();
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* cancel = w->findChild<QPushButton*>(QStringLiteral("btnCancel")))
                cancel->click();
    });
    form.Run();
    EXPECT_TRUE(form.Result().cancelled);
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_FALSE(form.isVisible());
}

} // namespace
