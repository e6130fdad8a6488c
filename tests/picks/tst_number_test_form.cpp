/*
 * Drives the number test window through key presses, clicks and its child widgets, and compares
 * what it shows with the tNumberTest behind it. The fixture gives each case a fresh workbench with
 * a one-wheel library and two histories on disk, but selects neither of them. A case that wants
 * counts therefore selects a history before it builds the form. Dialogs opened by the form are
 * answered by a callback that has to be queued before the key or click that opens them.
 */
#include "WorkbenchFixtures.h"
#include "history/fmZvhOpenForm.h"
#include "history/uZvh.h"
#include "output/fmPrintDialog.h"
#include "output/uPrintSupport.h"
#include "picks/fmFrequencyChart.h"
#include "picks/fmNumberTestForm.h"
#include "picks/uPickWheel.h"
#include "uGuiTest.h"

#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include <numeric>

namespace {

// Pick 6: 10 numbers in 12 games, win 4 if 5 right.
const quint32 kKey = PackKey(6, 0, 12, 10, 5, 4);

// Ten numbers to go with the 10 in kKey. The label and print checks below spell out the first of
// them, so a change here has to be made there too.
const tNumbersList kTen = NumbersList({3, 7, 12, 19, 23, 30, 38, 41, 44, 49});

// Gets the text of a PDF from the pdftotext tool, which must be on the PATH. The final dash sends
// the text to standard output, and -layout keeps a table row together on one line.
QString pdfText(const QString& pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(process.waitForFinished(20000));
    return QString::fromUtf8(process.readAllStandardOutput());
}

class NumberTestWindow : public WorkbenchTest
{
protected:
    void SetUp() override
    {
        WorkbenchTest::SetUp();
        // The table is sized from the same key, so the two stay in step when kKey changes.
        writeLibrary({FirstWheel(kKey, 0, std::vector<uint16_t>(TableEntries(kKey), 1))});
        // QFile::copy neither makes folders nor overwrites files, so the folder has to exist first
        // and must not hold these histories yet.
        QDir().mkpath(zvhDir());
        for (const char* name : {"uk-lotto.zvh", "us-powerball.zvh"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(WNOVA_SOURCE_DIR "/tests/fixtures/history/") + name,
                                    zvhDir() + name));
        config = openWorkbench();
    }
    void selectHistory(const char* name) { ASSERT_TRUE(config->SelectHistory(zvhDir() + name)); }

    // The forms take this by reference. They are locals of the test bodies and so are gone before
    // it is.
    std::unique_ptr<tConfigdata> config;
};

} // namespace

TEST_F(NumberTestWindow, ShowsTheCountsOfTheSelectedHistory)
{
    selectHistory("uk-lotto.zvh");
    TNumberTestForm form(*config, kKey, 0, kTen);
    form.show();
    const tNumberTest& test = form.Test();
    ASSERT_TRUE(test.HasResults());
    EXPECT_EQ(Child<QLineEdit>(form, "edHistory")->text(), config->CurrentHistory()->LotteryName());
    EXPECT_EQ(test.Drawings(), config->CurrentHistory()->DrawingsInRange());

    auto* grid = Child<QTableWidget>(form, "grdResults");
    // One heading row plus a row for each of 0 to 6 matches: 1 + 7 = 8.
    ASSERT_EQ(grid->rowCount(), 8);
    EXPECT_EQ(grid->item(0, 0)->text(), "Numbers Matched");
    EXPECT_EQ(grid->item(0, 2)->foreground().color(), QColor(Qt::white));
    EXPECT_EQ(grid->item(1, 0)->text(), "None");
    int total = 0;
    for (int m = 0; m <= 6; ++m) {
        // The heading takes grid row 0, so m matches stand in row m + 1.
        EXPECT_EQ(grid->item(m + 1, 1)->text(), test.Row(m)[1]);
        EXPECT_EQ(grid->item(m + 1, 2)->toolTip(), test.Hint(m, 2));
        total += test.Matches(m);
    }
    // A drawing has exactly one number of matches, so the rows must add up to all drawings.
    EXPECT_EQ(total, test.Drawings());
    const QMargins margins = form.layout()->contentsMargins();
    // The grid takes four fifths of the width between the margins; the tolerances here and below
    // leave room for rounding to whole pixels.
    EXPECT_NEAR(double(grid->width()) / (form.width() - margins.left() - margins.right()), 0.8, 0.02);
    EXPECT_NEAR(grid->columnWidth(0), 2 * grid->columnWidth(1), 2);
    EXPECT_EQ(Child<QLabel>(form, "lbYourNumbers")->text(), "Your 10 numbers:");
    EXPECT_TRUE(Child<QLabel>(form, "lbNumbers")->text().startsWith("03-07-12"));
    EXPECT_TRUE(Child<TFrequencyChart>(form, "pbChart")->isVisible());
}

TEST_F(NumberTestWindow, WithoutHistoryNothingIsShownOrPrinted)
{
    TNumberTestForm form(*config, kKey, 0, kTen);
    // Children of a hidden window report isVisible() as false, so the form must be shown for the
    // two checks below to prove anything.
    form.show();
    EXPECT_EQ(Child<QLineEdit>(form, "edHistory")->text(), "No Lotto Selected");
    EXPECT_FALSE(Child<QTableWidget>(form, "grdResults")->isVisible());
    EXPECT_FALSE(Child<TFrequencyChart>(form, "pbChart")->isVisible());
    QTest::keyClick(&form, Qt::Key_F2);
    // F2 ends in a single message; no answer for a print dialog is queued here.
    ASSERT_EQ(GuiPrompts().Shown().size(), 1);
    EXPECT_EQ(GuiPrompts().Shown()[0].text, "No results are available without selecting a history first.");
}

TEST_F(NumberTestWindow, PrintsTheTableAndTheChart)
{
    selectHistory("uk-lotto.zvh");
    // One power number: 03 is played on every ticket.
    const quint32 key = PackKey(6, 1, 12, 10, 5, 4);
    TNumberTestForm form(*config, key, 1, kTen);
    const QString pdf = at(QStringLiteral("numbertest.pdf"));
    // The PDF is read right after the key press, so the whole dialog has to run, and be answered,
    // within that press.
    AnswerNextDialog<TPrintDialogForm>([pdf](TPrintDialogForm* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Print Number Test Results - UK Lotto");
        auto* printers = Child<QComboBox>(*dialog, "cbPrinter");
        // Saving as PDF is an entry in the printer list, and the file name goes with it.
        printers->setCurrentIndex(printers->findText(kSaveAsPdf));
        Child<QLineEdit>(*dialog, "edPdfFile")->setText(pdf);
        Child<QPushButton>(*dialog, "btnPrint")->click();
    });
    QTest::keyClick(&form, Qt::Key_P, Qt::ControlModifier);
    const QString printed = pdfText(pdf);
    const tNumberTest& test = form.Test();
    for (const QString& expected :
         {QStringLiteral("Number Test Results - UK Lotto"), QStringLiteral("MirelWN Version: "),
          QStringLiteral("(No Wheel)"), QStringLiteral("Your 10 Numbers"), QStringLiteral("03-07-12-19-23"),
          QStringLiteral("Numbers Matched"), QStringLiteral("None"), test.PrintPercent(1),
          QStringLiteral("Hits of each number in the"), tNumberTest::kLegendPower})
        EXPECT_TRUE(printed.contains(expected)) << expected.toStdString() << "\n" << printed.toStdString();
    // simplified() folds each run of white space into one blank, so the row for 2 matches can be
    // compared as "2 count percent" whatever the column gaps.
    EXPECT_TRUE(
        printed.simplified().contains(QStringLiteral("2 %1 %2").arg(test.Row(2)[1], test.PrintPercent(2))))
        << printed.toStdString();
    // The chosen entry is remembered as the printer.
    EXPECT_EQ(config->ReadString(kPrinterSection, QStringLiteral("PrinterID"), QString()), kSaveAsPdf);
}

TEST_F(NumberTestWindow, AnotherHistoryIsCountedAndSelectedForTheProgram)
{
    selectHistory("uk-lotto.zvh");
    TNumberTestForm form(*config, kKey, 0, kTen);
    AnswerNextDialog<TZvhOpenForm>([](TZvhOpenForm* dialog) {
        auto* tree = Child<QTreeWidget>(*dialog, "tvHistories");
        // Column 1 holds the file name without its extension. Without MatchRecursive findItems
        // looks at top-level items alone.
        const QList<QTreeWidgetItem*> found =
            tree->findItems(QStringLiteral("us-powerball"), Qt::MatchExactly | Qt::MatchRecursive, 1);
        ASSERT_EQ(found.size(), 1);
        tree->setCurrentItem(found[0]);
        Child<QPushButton>(*dialog, "btnSelect")->click();
    });
    Child<QPushButton>(form, "btnHistory")->click();
    // The choice has to reach the shared configuration as well as the form.
    EXPECT_EQ(config->CurrentHistory()->LotteryName(), "US Powerball");
    EXPECT_EQ(config->LastHistory(), "us-powerball");
    EXPECT_EQ(Child<QLineEdit>(form, "edHistory")->text(), "US Powerball");
    // This lottery draws 5 numbers, so there are rows for 0 to 5 matches and the heading: 6 + 1 =
    // 7.
    EXPECT_EQ(Child<QTableWidget>(form, "grdResults")->rowCount(), 7);
    EXPECT_EQ(form.Test().Drawn(), 5);
}

TEST_F(NumberTestWindow, ClickingTheHistoryBoxAndCancellingKeepsTheHistory)
{
    selectHistory("uk-lotto.zvh");
    TNumberTestForm form(*config, kKey, 0, kTen);
    form.show();
    QString shownPath;
    AnswerNextDialog<TZvhOpenForm>([&shownPath](TZvhOpenForm* dialog) {
        auto* tree = Child<QTreeWidget>(*dialog, "tvHistories");
        // Records which history the dialog has marked on opening; it should be the one in use.
        shownPath = tree->currentItem() ? tree->currentItem()->text(1) : QString();
        Child<QPushButton>(*dialog, "btnCancel")->click();
    });
    // A click into the history box opens the same dialog as the button does.
    QTest::mouseClick(Child<QLineEdit>(form, "edHistory"), Qt::LeftButton);
    EXPECT_EQ(shownPath, "uk-lotto");
    EXPECT_EQ(config->CurrentHistory()->LotteryName(), "UK Lotto");
    EXPECT_EQ(Child<QLineEdit>(form, "edHistory")->text(), "UK Lotto");
    EXPECT_EQ(form.Test().Drawn(), 6);
}
