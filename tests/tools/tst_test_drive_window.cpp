/*
 * Drives the test drive window and its printed report with Google Test, using real lottery
 * histories and dialogs answered by code. A fixture opens a history, sets its range and bonus,
 * then a form runs a ten-number wheel over it; the tests read the outcome both from Result() and
 * from child widgets found by object name. Handlers for modal dialogs are set up before the call
 * that opens them. Printing tests write a PDF into a temporary folder and read it back with
 * pdftotext or pdfinfo, which must be installed.
 */
#include "engine/BaseWheel.h"
#include "history/fmZvhOpenForm.h"
#include "history/uZvh.h"
#include "output/uPrintSupport.h"
#include "storage/uBaseData.h"
#include "storage/uConfig.h"
#include "tools/fmTestDrive.h"
#include "tools/fmWinCheck.h"
#include "tools/uDriveChart.h"
#include "tools/uTestDrivePrint.h"
#include "tools/uWCdata.h"
#include "uGuiTest.h"
#include "uToolWheels.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolTip>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Fixture with a fresh history, settings file and wheel for each test, so a range, bonus or prize
// change made by one test can't reach the next.
struct TestDriveWindow : ::testing::Test
{
    void SetUp() override
    {
        ASSERT_TRUE(zvh.Open(QStringLiteral(WNOVA_SOURCE_DIR "/tests/fixtures/history/uk-lotto.zvh")));
        // The range covers the whole history with one bonus number in use. The tests rely on this
        // start, for example when they compare the totals label with DrawingCount().
        zvh.SetRangeStart(1);
        zvh.SetRangeEnd(zvh.DrawingCount());
        zvh.SetBonusInUse(1);
    }

    // Reads column 2 of the results grid, top to bottom, so an index in the returned list is also
    // a grid row. Every row must have an item in that column, since it is used without a null
    // check.
    QStringList results(const TTestDriveForm& form) const
    {
        const auto* grid = form.findChild<QTableWidget*>(QStringLiteral("grid"));
        QStringList cells;
        for (int r = 0; r < grid->rowCount(); ++r)
            cells << grid->item(r, 2)->text();
        return cells;
    }

    // Declared before settings because members are initialised in order and the settings path is
    // taken from this folder.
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
    // With the default view the grid has one row per winning drawing.
    ASSERT_EQ(cells.size(), qsizetype(form.Result().winners.size()));
    EXPECT_TRUE(cells.join(QString()).contains(QStringLiteral("B ")));
    EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("lbTotals"))->text(),
              QStringLiteral("Total  (%1 draws)").arg(zvh.DrawingCount()));
    // Seven total rows with the bonus on; the same table drops to four below once the button turns
    // the bonus off.
    EXPECT_EQ(form.findChild<QTableWidget*>(QStringLiteral("totals"))->rowCount(), 7);

    auto* bonus = form.findChild<QPushButton*>(QStringLiteral("btnBonus"));
    EXPECT_EQ(bonus->text(), QStringLiteral("B+"));
    bonus->click();
    EXPECT_EQ(bonus->text(), QStringLiteral("B-"));
    EXPECT_FALSE(results(form).join(QString()).contains(QLatin1Char('B')));
    EXPECT_EQ(form.findChild<QTableWidget*>(QStringLiteral("totals"))->rowCount(), 4);

    // Without the winners filter, drawings that won nothing get a row too, so the row count equals
    // the whole range.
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
    // Both start at -1, which neither check below accepts, so the test fails if the dialog never
    // opens and the handler never runs.
    int shown = -1;
    int winners = -1;
    // The handler has to be in place before ShowWinners opens the dialog. It copies the values out
    // because the dialog is finished once accept() is called.
    AnswerNextDialog<TWinCheck>([&](TWinCheck* check) {
        shown = check->DrawingIndex();
        winners = check->Engine().Wins().Count();
        check->accept();
    });
    EXPECT_TRUE(form.ShowWinners(0));
    EXPECT_EQ(shown, drawing);
    EXPECT_GT(winners, 0);
    // Looking at the winners must leave the history's bonus setting as it was.
    EXPECT_EQ(zvh.BonusInUse(), 1);
    // rowCount() is one past the last row, so nothing can be shown for it.
    EXPECT_FALSE(form.ShowWinners(grid->rowCount()));
}

TEST_F(TestDriveWindow, FindMatchWrapsAndEndsAtItsStart)
{
    TTestDriveForm form(wheel, &zvh, settings);
    form.Run();
    const QStringList cells = results(form);
    // Counts rows rather than hits: a cell that holds "-5#" is counted once however many times the
    // text occurs in it.
    const qsizetype hits = cells.filter(QStringLiteral("-5#")).size();
    ASSERT_GT(hits, 0);
    auto* grid = form.findChild<QTableWidget*>(QStringLiteral("grid"));
    // The search starts after the current row, so the starting row is fixed here to make the
    // expected count predictable.
    grid->setCurrentCell(0, 0);
    int found = 0;
    for (bool more = form.FindMatch(5); more; more = form.FindNext()) {
        EXPECT_TRUE(cells[grid->currentRow()].contains(QStringLiteral("-5#")));
        ++found;
    }
    // The search stops on coming back to its start without reporting it. If five rows hold "-5#"
    // and row 0 is one of them, the loop finds four; if row 0 is not, it finds all five.
    EXPECT_EQ(found, hits - (cells[0].contains(QStringLiteral("-5#")) ? 1 : 0));
    EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("lbStatus"))->text(), QStringLiteral("-5# not found."));
}

TEST_F(TestDriveWindow, CancellingTheRunClosesTheWindow)
{
    TTestDriveForm form(wheel, &zvh, settings);
    // Shown first so that the final visibility check proves the window was closed by the cancelled
    // run.
    form.show();
    // Queued before Run() because control doesn't come back here until the run has ended. The zero
    // timer fires as soon as events are processed during the run.
    QTimer::singleShot(0, [] {
        // The progress window is created inside Run(), so there is no pointer to it; it is found
        // among the top-level windows by its cancel button.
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

namespace {

TEST_F(TestDriveWindow, TheRangeDialogNarrowsTheRun)
{
    TTestDriveForm form(wheel, &zvh, settings);
    form.Run();
    AnswerNextDialog<QDialog>([](QDialog* range) {
        auto* end = Child<QSpinBox>(*range, "spEnd");
        end->setValue(200);
        // setValue() emits valueChanged but not editingFinished, so the signal a user would cause
        // by leaving the box is sent by hand before the start is changed.
        emit end->editingFinished();
        Child<QSpinBox>(*range, "spStart")->setValue(101);
        range->accept();
    });
    form.ChangeRange();
    EXPECT_EQ(zvh.RangeStart(), 101);
    EXPECT_EQ(zvh.RangeEnd(), 200);
    EXPECT_EQ(form.Result().first, 101);
    // Both ends are included: 200 - 101 + 1 = 100 drawings.
    EXPECT_EQ(form.Result().Drawings(), 100);
    EXPECT_EQ(Child<QLabel>(form, "lbTotals")->text(), QStringLiteral("Total  (100 draws)"));
    EXPECT_TRUE(Child<QPushButton>(form, "btnRange")
                    ->toolTip()
                    .startsWith(QStringLiteral("Range is 100 drawings, draw #101 to #200")));

    // Hiding the bonus in the range dialog must have the same effect as the bonus button: history
    // setting, button caption and result texts all follow.
    AnswerNextDialog<QDialog>([](QDialog* range) {
        Child<QCheckBox>(*range, "cbHideBonus")->setChecked(true);
        range->accept();
    });
    form.ChangeRange();
    EXPECT_EQ(zvh.BonusInUse(), 0);
    EXPECT_EQ(Child<QPushButton>(form, "btnBonus")->text(), QStringLiteral("B-"));
    EXPECT_FALSE(results(form).join(QString()).contains(QLatin1Char('B')));
}

TEST_F(TestDriveWindow, ThePrizeDialogChangesWhatCounts)
{
    TTestDriveForm form(wheel, &zvh, settings);
    form.Run();
    // Makes sure there are 3+0 wins to lose; otherwise the zero expected after the change would
    // prove nothing.
    ASSERT_GT(form.Result().totals.At(3, 0), 0);
    AnswerNextDialog<QDialog>([](QDialog* prizes) {
        auto* grid = Child<QTableWidget>(*prizes, "grid");
        // The row is found by its label, so the test doesn't depend on the order of the
        // categories. Column 1 is the check box for matches without a bonus.
        for (int r = 0; r < grid->rowCount(); ++r)
            if (grid->item(r, 0)->text() == QStringLiteral("3"))
                grid->item(r, 1)->setCheckState(Qt::Unchecked);
        Child<QPushButton>(*prizes, "btnOK")->click();
    });
    form.ChangePrizes();
    EXPECT_FALSE(form.Prizes().Counts(3, 0));
    EXPECT_EQ(form.Result().totals.At(3, 0), 0);
    EXPECT_FALSE(results(form).join(QString()).contains(QStringLiteral("-3# ")));
    // One category fewer than the seven rows this setup normally gives.
    EXPECT_EQ(Child<QTableWidget>(form, "totals")->rowCount(), 6);
}

TEST_F(TestDriveWindow, PopupMenuFollowsTheRow)
{
    TTestDriveForm form(wheel, &zvh, settings);
    form.Run();
    // Row -1 stands for the column headings, where there is no drawing to show winners for.
    QMenu* menu = form.PopupMenu(-1);
    ASSERT_NE(menu, nullptr);
    QStringList captions;
    // Separators have no text of their own, so they are written as "|" to let one comparison cover
    // both captions and grouping.
    for (QAction* action : menu->actions())
        captions << (action->isSeparator() ? QStringLiteral("|") : action->text());
    EXPECT_EQ(captions,
              (QStringList{"Nothing to show for the column headings row", "Click to EXCLUDE bonus numbers",
                           "Change Prize Settings", "Change Range Settings", "Change Selected History file",
                           "|", "Find Match", "Find Next Match", "|", "Print"}));
    // The menu actions belong to the form and are updated by each PopupMenu call, so they can be
    // looked up by name afterwards. winners[0] is an index into the results, which DrawingOf turns
    // into a drawing number.
    form.PopupMenu(0);
    EXPECT_EQ(Child<QAction>(form, "acShowWinners")->text(),
              QStringLiteral("Click to show Winners for draw %1")
                  .arg(form.Result().DrawingOf(form.Result().winners[0])));
    // There is nothing to repeat until a first search has been made.
    EXPECT_FALSE(Child<QAction>(form, "acFindNextMatch")->isEnabled());
}

TEST_F(TestDriveWindow, PrintingWithoutWinnersIsRefused)
{
    // Counting just 6+0 for a single-ticket wheel leaves no winning drawing in this history, which
    // the assertion after the run confirms.
    tPrizeSettings none;
    none.SetCounts(6, 0, true);
    const tPrizeLottery lottery = *PrizeLotteryOf(&zvh);
    // Stored under this pick size and lottery before the form is created, so the form starts with
    // these prizes instead of its defaults.
    StorePrizeSettings(settings, 6, &lottery, none);
    const tWheel single = WheelOver(6, {1, 2, 3, 4, 5, 6});
    TTestDriveForm form(single, &zvh, settings);
    form.Run();
    ASSERT_TRUE(form.Result().winners.empty());
    // An empty result still shows one row with a blank text, so the grid's row count alone doesn't
    // tell whether anything won.
    EXPECT_EQ(results(form), QStringList{QString()});
    form.Print();
    ASSERT_EQ(GuiPrompts().Shown().size(), 1);
    EXPECT_EQ(GuiPrompts().Shown()[0].text, kNoWinningDrawings);
}

} // namespace

namespace {

// Adds a round trip through PDF: printed() prints a report, records its page count in pages and
// returns the text found on the sheets.
struct TestDrivePrint : TestDriveWindow
{
    // The report printed to PDF, read back page by page.
    QStringList printed(const tTestDriveResult& result, const tPrizeSettings& prizes, int first = 0,
                        int last = 0)
    {
        tPrintSettings print;
        print.printer = kSaveAsPdf;
        print.pdfFile = dir.filePath(QStringLiteral("testdrive.pdf"));
        print.firstPage = first;
        print.lastPage = last;
        // Built from the fixture's wheel and history, so the result passed in must come from a run
        // over those two. The date callback captures this and needs the fixture to be alive while
        // printing.
        const tTestDriveReport report{wheel,
                                      result,
                                      prizes,
                                      DriveRows(result, true),
                                      DisplayOrder(wheel, false),
                                      zvh.LotteryName(),
                                      [this](int d) { return zvh.DateText(d); }};
        // This is the length of the whole report, even when a page range is set: the page range
        // test gets two sheets back but still expects at least three here. PrintTestDrive must
        // return the same number.
        pages = TestDrivePageCount(print, report, DefaultTitleFont(), DefaultSmallFont());
        QPrinter printer(QPrinter::HighResolution);
        EXPECT_EQ(PrintTestDrive(printer, print, report, DefaultTitleFont(), DefaultSmallFont()), pages);
        QProcess pdftotext;
        // The -layout option keeps table columns side by side on a line, and "-" sends the text to
        // standard output.
        pdftotext.start(QStringLiteral("pdftotext"),
                        {QStringLiteral("-layout"), print.pdfFile, QStringLiteral("-")});
        EXPECT_TRUE(pdftotext.waitForFinished(20000));
        // pdftotext ends each page with a form feed, so "A\fB\f" splits into three parts. The
        // blank last part is dropped below, leaving one entry per sheet.
        QStringList sheets = QString::fromUtf8(pdftotext.readAllStandardOutput()).split(QLatin1Char('\f'));
        if (!sheets.isEmpty() && sheets.back().trimmed().isEmpty())
            sheets.removeLast();
        return sheets;
    }

    int pages = 0;
};

TEST_F(TestDrivePrint, HeadingTotalsChartAndEveryWinningDrawing)
{
    TTestDriveForm form(wheel, &zvh, settings);
    form.Run();
    const tTestDriveResult& result = form.Result();
    const QStringList sheets = printed(result, form.Prizes());
    ASSERT_EQ(sheets.size(), pages);
    ASSERT_GE(pages, 2);
    const QString all = sheets.join(QString());
    // Headings and the column title must be repeated on all sheets, including those after a page
    // break.
    for (const QString& sheet : sheets) {
        EXPECT_TRUE(sheet.contains(QStringLiteral("Test Drive Results - ") + zvh.LotteryName()));
        EXPECT_TRUE(sheet.contains(QStringLiteral("Test Drive of ") + wheel.WheelName()));
        EXPECT_TRUE(sheet.contains(QStringLiteral("Draw #")));
    }
    const QString& first = sheets.front();
    EXPECT_TRUE(first.contains(QStringLiteral("Your 10 Numbers")));
    EXPECT_TRUE(first.contains(QStringLiteral("03-07-11-19-23-28-31-38-44-47")));
    EXPECT_TRUE(first.contains(QStringLiteral("Totals (%1 Drawings)").arg(zvh.DrawingCount())));
    // The leading space stops a match inside a longer number: " 12-3#" is not found in "112-3#".
    EXPECT_TRUE(first.contains(QString::asprintf(" %d-3#", result.totals.At(3, 0))));
    EXPECT_TRUE(first.contains(QString::asprintf("%d-3+b ", result.totals.At(3, 1))));
    // The chart: its title, legend and the range's first date on its axis.
    EXPECT_TRUE(first.contains(kDriveChartTitle));
    EXPECT_TRUE(first.contains(QStringLiteral("Match 3 + 1b")));
    EXPECT_TRUE(first.contains(zvh.DateText(1)));
    // The chart is printed on the first page and not repeated.
    EXPECT_FALSE(sheets[1].contains(kDriveChartTitle));
    // Winners holds indexes into results, not drawing numbers. Checking the first and last one
    // shows that the listing is not cut short at either end.
    for (int w : {result.winners.front(), result.winners.back()})
        EXPECT_TRUE(all.contains(result.results[w].trimmed())) << w;
    // Every winning drawing once, and the totals line.
    qsizetype fours = 0;
    for (int w : result.winners)
        fours += result.results[w].count(QStringLiteral("-4#"));
    ASSERT_GT(fours, 0);
    // The extra one is the "-4#" in the totals line. A drawing left out or repeated at a page
    // break would change this count.
    EXPECT_EQ(all.count(QStringLiteral("-4#")), fours + 1);
}

TEST_F(TestDrivePrint, APageRangePrintsOnlyThosePages)
{
    TTestDriveForm form(wheel, &zvh, settings);
    form.Run();
    const QStringList sheets = printed(form.Result(), form.Prizes(), 2, 3);
    ASSERT_GE(pages, 3);
    ASSERT_EQ(sheets.size(), 2);
    // A printed range keeps the numbering of the full report, so its first sheet says page 2.
    EXPECT_TRUE(sheets[0].contains(QStringLiteral("Page 2")));
    EXPECT_TRUE(sheets[1].contains(QStringLiteral("Page 3")));
    EXPECT_FALSE(sheets.join(QString()).contains(kDriveChartTitle));
}

} // namespace

namespace {

// A settings object whose history folder holds two real histories.
struct TestDriveHistoryChoice : ::testing::Test
{
    void SetUp() override
    {
        // All the places point into the temporary folder, so the user's own documents and settings
        // are not touched. Folder paths end with a slash because file names are appended to them
        // directly.
        places.programFile = dir.filePath(QStringLiteral("opt/wnova/wnova"));
        places.commonDocuments = dir.filePath(QStringLiteral("share")) + u'/';
        places.programFiles = dir.filePath(QStringLiteral("opt")) + u'/';
        places.documents = dir.filePath(QStringLiteral("docs")) + u'/';
        places.desktop = dir.filePath(QStringLiteral("desktop")) + u'/';
        ASSERT_TRUE(QDir().mkpath(places.commonDocuments + QStringLiteral("zentavo")));
        QFile abbrev(places.commonDocuments + QStringLiteral("zentavo/abbrev.dat"));
        ASSERT_TRUE(abbrev.open(QIODevice::WriteOnly));
        // Links the two-letter start of a history's file name to a state, which is why choosing
        // oh0550 later gives "Ohio".
        abbrev.write("NY=New York\r\nOH=Ohio\r\n");
        // Closing writes the buffered text to disk before the data object is created.
        abbrev.close();
        ASSERT_TRUE(QDir().mkpath(folder()));
        const QString fixtures = QStringLiteral(WNOVA_SOURCE_DIR "/tests/fixtures/history/");
        ASSERT_TRUE(
            QFile::copy(fixtures + QStringLiteral("uk-lotto.zvh"), folder() + QStringLiteral("ny0659.zvh")));
        ASSERT_TRUE(QFile::copy(fixtures + QStringLiteral("euromillions.zvh"),
                                folder() + QStringLiteral("oh0550.zvh")));
        // Created last, once the abbreviations and both histories are on disk.
        data = std::make_unique<TBaseData>(places, QStringLiteral("wnova"));
        ASSERT_TRUE(data->SelectHistory(folder() + QStringLiteral("ny0659.zvh")));
    }
    QString folder() const { return dir.filePath(QStringLiteral("qd")) + u'/'; }

    QTemporaryDir dir;
    tConfigPlaces places;
    // A pointer because the object can't be built together with the other members; SetUp has to
    // fill the folders first.
    std::unique_ptr<TBaseData> data;
    tWheel wheel = WheelOver(6, {3, 7, 11, 19, 23, 28, 31, 38, 44, 47});
};

TEST_F(TestDriveHistoryChoice, AnotherHistoryRunsAgainACancelChangesNothing)
{
    TTestDriveForm form(wheel, {*data, nullptr, data.get(), QString()});
    form.Run();
    const int ukDrawings = form.Result().Drawings();
    ASSERT_GT(ukDrawings, 0);

    // Rejecting the dialog must leave both the selected history and the earlier result in place.
    AnswerNextDialog<TZvhOpenForm>([](TZvhOpenForm* dialog) { dialog->reject(); });
    form.ChangeHistory();
    EXPECT_EQ(data->CurrentHistory()->BaseName(), QStringLiteral("ny0659"));
    EXPECT_EQ(form.Result().Drawings(), ukDrawings);

    AnswerNextDialog<TZvhOpenForm>([](TZvhOpenForm* dialog) {
        auto* tree = Child<QTreeWidget>(*dialog, "tvHistories");
        // Histories sit below parent items in the tree, hence the recursive search; column 1 holds
        // the base name.
        const QList<QTreeWidgetItem*> found =
            tree->findItems(QStringLiteral("oh0550"), Qt::MatchExactly | Qt::MatchRecursive, 1);
        ASSERT_EQ(found.size(), 1);
        tree->setCurrentItem(found[0]);
        Child<QPushButton>(*dialog, "btnSelect")->click();
    });
    form.ChangeHistory();
    const tZvh& chosen = *data->CurrentHistory();
    EXPECT_EQ(chosen.BaseName(), QStringLiteral("oh0550"));
    EXPECT_EQ(data->LastState(), QStringLiteral("Ohio"));
    EXPECT_EQ(Child<QLineEdit>(form, "edSelectedZvh")->text(), chosen.LotteryName());
    EXPECT_EQ(form.Result().first, chosen.RangeStart());
    EXPECT_EQ(form.Result().Drawings(), chosen.DrawingsInRange());
    // Both histories must differ in length here, or an unchanged result could pass for a new run.
    EXPECT_NE(form.Result().Drawings(), ukDrawings);
}

} // namespace

namespace {

TEST(TestDriveProgress, NoHintsShowWhileItIsOpen)
{
    QWidget widget;
    widget.setToolTip(QStringLiteral("a hint"));
    widget.show();
    // Sends the hint event straight to the widget instead of waiting for the mouse to rest, then
    // reads the text of the tool tip now showing, which is empty if none is.
    const auto asksForHint = [&widget] {
        QHelpEvent help(QEvent::ToolTip, QPoint(1, 1), widget.mapToGlobal(QPoint(1, 1)));
        QApplication::sendEvent(&widget, &help);
        return QToolTip::text();
    };
    {
        // The inner scope sets the form's lifetime: hints are held back while it exists and must
        // work again once it is destroyed.
        TTestDriveProgressForm progress(1, 1000, QStringLiteral("Lotto"));
        EXPECT_EQ(asksForHint(), QString());
    }
    EXPECT_EQ(asksForHint(), QStringLiteral("a hint"));
    // The tool tip belongs to the whole application, so it is removed before the next test.
    QToolTip::hideText();
}

} // namespace

namespace {

TEST_F(TestDriveWindow, PrintGoesThroughTheDialogWithThePageCount)
{
    TTestDriveForm form(wheel, &zvh, settings);
    form.Run();
    const QString pdf = dir.filePath(QStringLiteral("window.pdf"));
    QString pageCount;
    // Reads the announced page count first, then picks PDF output and a file. Clicking print
    // closes the dialog, so the label must be read before that.
    AnswerNextDialog<QDialog>([&](QDialog* dialog) {
        pageCount = Child<QLabel>(*dialog, "lbPageCount")->text();
        auto* printers = Child<QComboBox>(*dialog, "cbPrinter");
        printers->setCurrentIndex(printers->findText(kSaveAsPdf));
        Child<QLineEdit>(*dialog, "edPdfFile")->setText(pdf);
        Child<QPushButton>(*dialog, "btnPrint")->click();
    });
    form.Print();
    // No message was shown, so the print was not refused.
    EXPECT_TRUE(GuiPrompts().Shown().isEmpty());
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(info.waitForFinished(20000));
    // Takes the value after the label and cuts it at the line end: "Pages:   3\nEncrypted: no"
    // gives "3".
    const QString pages = QString::fromUtf8(info.readAllStandardOutput())
                              .section(QStringLiteral("Pages:"), 1)
                              .trimmed()
                              .section(QLatin1Char('\n'), 0, 0);
    ASSERT_FALSE(pages.isEmpty());
    EXPECT_EQ(pageCount, QStringLiteral("%1 pages in all").arg(pages));
}

} // namespace
