/*
 * Checks the coverage window on a wheel of two tickets, first by itself and then as opened from
 * TWinInfoForm. The window counts while events are processed, so a test has to keep the event loop
 * going until Finished before it reads the grid, the labels or the holes. The second test also
 * prints the win information to a PDF and reads the text back with pdftotext, which must be
 * installed.
 */
#include "engine/BaseWheel.h"
#include "engine/uCombi.h"
#include "output/fmCoverage.h"
#include "output/fmPrintDialog.h"
#include "output/fmWinInfo.h"
#include "storage/uConfig.h"
#include "uGuiTest.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Pick 3, win 2 if 3 right, over 5 numbers: tickets 1-2-3 and 3-4-5.
const uint32_t kKey = PackKey(3, 0, 2, 5, 3, 2);

std::unique_ptr<tWheel> twoTickets()
{
    auto wheel = std::make_unique<tWheel>();
    // The six bytes are two tickets of three laid end to end. The check below is an EXPECT because
    // ASSERT works only in functions that return void.
    const std::vector<uint8_t> data{1, 2, 3, 3, 4, 5};
    EXPECT_TRUE(wheel->Load(kKey, 0, {}, data));
    return wheel;
}

void waitUntilFinished(const TCoverageForm& form)
{
    // The limit of five seconds turns a count that never ends into a failed Finished check in the
    // caller instead of a hanging test.
    QElapsedTimer clock;
    clock.start();
    while (!form.Finished() && clock.elapsed() < 5000)
        QCoreApplication::processEvents();
    // One more round delivers what was posted along with the end of the count.
    QCoreApplication::processEvents();
}

} // namespace

TEST(CoverageWindow, ShowsTheCountedTableBarsAndHoles)
{
    const std::unique_ptr<tWheel> wheel = twoTickets();
    TCoverageForm form(*wheel);
    waitUntilFinished(form);
    ASSERT_TRUE(form.Finished());
    // The expected cells come from ComputeCoverage itself, so this test checks how they are shown,
    // not whether the count is right.
    const tCoverage expected = ComputeCoverage(*wheel);
    auto* grid = Child<QTableWidget>(form, "grdCoverage");
    ASSERT_TRUE(grid);
    ASSERT_EQ(grid->rowCount(), 3);
    ASSERT_EQ(grid->columnCount(), 5); // "Right", best 3 down to 0
    EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), QStringLiteral("Best 3"));
    for (int r = 0; r < 3; ++r) {
        const tCoverageRow& row = expected.rows[static_cast<std::size_t>(r)];
        EXPECT_EQ(grid->item(r, 0)->text(), QString::number(row.b));
        // Best 3 stands in column 1 and best 0 in column 4, hence 4 - j. With b numbers right no
        // ticket can have more than b, so for b = 2 the cell for best 3 is "---".
        for (int j = 3; j >= 0; --j)
            EXPECT_EQ(grid->item(r, 4 - j)->text(),
                      j <= row.b ? CoverageCellText(expected, row, j) : QStringLiteral("---"))
                << "b " << row.b << " j " << j;
    }
    EXPECT_EQ(grid->item(0, 2)->background().color(), CoverageColour(2).lighter(150));
    EXPECT_EQ(Child<QLabel>(form, "lbMode")->text(), CoverageModeText(expected));
    // The form is never shown, so isVisible would be false in any case; isHidden tells whether the
    // label was really hidden.
    EXPECT_TRUE(Child<QLabel>(form, "lbProgress")->isHidden());
    EXPECT_EQ(Child<QPlainTextEdit>(form, "memHoles")->toPlainText(),
              CoverageHolesLines(expected).join('\n'));
    EXPECT_NE(CoverageColour(3), CoverageColour(2));
}

TEST(CoverageWindow, WinInfoOpensItAndPrintsTheCount)
{
    QTemporaryDir dir;
    tConfig config(dir.filePath(QStringLiteral("mirelwn.ini")));
    std::vector<uint8_t> table(TableEntries(kKey), 1);
    TWinInfoForm form(kKey, 0, table, config);
    auto* button = Child<QPushButton>(form, "btnCoverage");
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->isHidden());
    form.SetCoverageWheel(twoTickets);
    EXPECT_FALSE(button->isHidden());

    // The handler has to be in place before ShowCoverage opens the window. It lets the count
    // finish before accepting, so that there is a result to print.
    AnswerNextDialog<TCoverageForm>([](TCoverageForm* coverage) {
        waitUntilFinished(*coverage);
        EXPECT_TRUE(coverage->Finished());
        coverage->accept();
    });
    form.ShowCoverage();

    const QString pdf = dir.filePath(QStringLiteral("wininfo.pdf"));
    AnswerNextDialog<TPrintDialogForm>([pdf](TPrintDialogForm* dialog) {
        auto* printers = Child<QComboBox>(*dialog, "cbPrinter");
        printers->setCurrentIndex(printers->findText(kSaveAsPdf));
        Child<QLineEdit>(*dialog, "edPdfFile")->setText(pdf);
        Child<QPushButton>(*dialog, "btnPrint")->click();
    });
    form.Print();
    QProcess process;
    // The "-layout" option keeps the columns of a row on one line, and "-" sends the text to
    // standard output.
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(process.waitForFinished(20000));
    const QString printed = QString::fromUtf8(process.readAllStandardOutput());
    EXPECT_TRUE(printed.contains(QStringLiteral("Coverage. Exact"))) << printed.toStdString();
    // Of the 10 possible draws of 3 from 5, two are the tickets themselves. Each of the other 8,
    // such as 1-2-4 or 1-4-5, shares two numbers with a ticket, which gives 8 of 10.
    EXPECT_TRUE(printed.contains(QStringLiteral("8 (80.0 %)"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("Best 0"))) << printed.toStdString();
}
