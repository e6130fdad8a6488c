/*
 * Fires the main window's commands and checks what they leave behind in the configuration, the
 * grid, the prompts and the written files. A test puts wheels and histories in place first, then
 * builds the form on the same configuration, so both work on shared state. Dialogs run inside the
 * call that opens them, so their answers are queued before the command and the checks follow it
 * directly. GuiPrompts() collects the message prompts, and its list grows through a test, which is
 * why its size is compared again after a second command.
 */
#include "MainFixtures.h"
#include "SavedWheelFixtures.h"
#include "WorkbenchFixtures.h"
#include "engine/uCIndex.h"
#include "history/fmRangeForm.h"
#include "history/fmZvhOpenForm.h"
#include "history/uPackedDate.h"
#include "history/uZvh.h"
#include "main/fmMain.h"
#include "main/uMainState.h"
#include "make/fmMakeWheel.h"
#include "output/fmAbout.h"
#include "output/fmPrintDialog.h"
#include "output/uPrintSettings.h"
#include "platform/uOpenUrl.h"
#include "storage/uSavedWheel.h"
#include "tools/fmWinCheck.h"
#include "uGuiTest.h"
#include "uZvhWriter.h"
#include "view/fmViewPrint.h"

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTableView>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

class MainCommandsTest : public WorkbenchTest
{
protected:
    void SetUp() override
    {
        WorkbenchTest::SetUp();
        // The library is written before openWorkbench() makes the configuration, so that save()
        // can fetch the test wheels from its catalogue.
        writeLibrary(TestWheels());
        config = openWorkbench();
    }
    // A history of ten drawings of pick size pick with numbers up to highest.
    QString writeHistory(const QString& base, int pick, int highest)
    {
        tZvhDescription d;
        d.lotteryName = base.toUpper() + QStringLiteral(" Lotto");
        d.pickSize = pick;
        d.mainCount = pick;
        const quint16 first = PackDate(QDate(2021, 1, 1));
        // One range, starting on the day of the first drawing, covers the whole history.
        d.ranges = {{first, highest, 0}};
        // The drawings are weekly and move up by one: with pick 6 the first is 1 to 6 on 1 January
        // 2021 and the tenth is 10 to 15 on 5 March. The largest number is pick + 9, so highest
        // must not be lower than that.
        for (int i = 0; i < 10; ++i) {
            std::vector<int> numbers;
            for (int k = 1; k <= pick; ++k)
                numbers.push_back(k + i);
            d.drawings.push_back({AddDaysToPackedDate(first, 7 * i), numbers, {}});
        }
        // mkpath() also succeeds when the folder exists, so a test can write several histories.
        QDir().mkpath(zvhDir());
        const QString path = zvhDir() + base + QStringLiteral(".zvh");
        WriteZvh(d, path);
        return path;
    }
    // Saves a pick-6 wheel of the catalogue with the description and lottery.
    void save(uint32_t key, const QString& reference, const QString& lotto = kNoLottoSelected)
    {
        // The assertions leave this helper, not the calling test: if a wheel cannot be fetched or
        // added, the failure is recorded and the test goes on without it.
        std::unique_ptr<tWheel> wheel = config->Catalogue().FetchWheel(key);
        ASSERT_TRUE(wheel);
        // Slot 0 holds the count and the numbers follow from slot 1. A wheel of 10 numbers gets
        // 10, then 3 to 12, and the slots after that stay zero.
        tNumbersList numbers{};
        numbers[0] = uint8_t(wheel->Numbers());
        for (int i = 1; i <= wheel->Numbers(); ++i)
            numbers[std::size_t(i)] = uint8_t(i + 2);
        wheel->SetNumbers(numbers);
        wheel->SetReference(reference);
        wheel->SetLottoName(lotto);
        ASSERT_TRUE(config->SavedWheels().Add(*wheel));
    }
    std::unique_ptr<TWheelNovaMainForm> savedTab()
    {
        // Call this after save(). Row 0 is made current so that the saved-wheel commands have a
        // wheel to work on.
        auto form = std::make_unique<TWheelNovaMainForm>(*config);
        form->ShowTab(kSavedTab);
        selectRow(*form, 0);
        return form;
    }
    static QTableView& grid(TWheelNovaMainForm& form) { return *Child<QTableView>(form, "grdWheels"); }
    static void selectRow(TWheelNovaMainForm& form, int row)
    {
        // The row is counted in the view's model, which has no heading row; the same line is one
        // further down in Grid().
        grid(form).setCurrentIndex(grid(form).model()->index(row, 0));
    }
    static QString cell(TWheelNovaMainForm& form, int row, int column)
    {
        return grid(form).model()->index(row, column).data().toString();
    }
    static void trigger(TWheelNovaMainForm& form, const char* name) { Child<QAction>(form, name)->trigger(); }
    static QString pdfText(const QString& pdf)
    {
        QProcess process;
        // The last dash sends the text to standard output, and -layout keeps the table columns
        // side by side. A timeout of 20 seconds counts as a failure, but the caller still gets
        // whatever output was read.
        process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        EXPECT_TRUE(process.waitForFinished(20000));
        return QString::fromUtf8(process.readAllStandardOutput());
    }
    static void answerPrintToPdf(const QString& pdf, int expectedPages = 0)
    {
        // The handler runs after this function has returned, so it holds copies of the path and
        // the page count.
        AnswerNextDialog<TPrintDialogForm>([pdf, expectedPages](TPrintDialogForm* dialog) {
            // The default of 0 leaves the page label unchecked. Otherwise the plural follows the
            // count: 1 expects "1 page in all", 3 would expect "3 pages in all".
            if (expectedPages > 0) {
                EXPECT_EQ(
                    Child<QLabel>(*dialog, "lbPageCount")->text(),
                    QStringLiteral("%1 page%2 in all").arg(expectedPages).arg(expectedPages == 1 ? "" : "s"));
            }
            auto* printers = Child<QComboBox>(*dialog, "cbPrinter");
            printers->setCurrentIndex(printers->findText(kSaveAsPdf));
            Child<QLineEdit>(*dialog, "edPdfFile")->setText(pdf);
            Child<QPushButton>(*dialog, "btnPrint")->click();
        });
    }
    static void answerFile(const QString& path)
    {
        AnswerNextDialog<QFileDialog>([path](QFileDialog* dialog) {
            dialog->selectFile(path);
            // accept() is protected in QFileDialog but public in QDialog, hence the cast to the
            // base class.
            static_cast<QDialog*>(dialog)->accept();
        });
    }

    std::unique_ptr<tConfigdata> config;
};

TEST_F(MainCommandsTest, DeleteWithoutTheWarningRemovesTheRowAtOnce)
{
    save(kSix3of6in10, QStringLiteral("older"));
    save(kSix3of6in12, QStringLiteral("newer"));
    config->SetDeleteSavedWarn(false);
    auto form = savedTab();
    // The wheel saved last stands in row 0, so the delete takes "newer" and "older" moves up.
    ASSERT_EQ(cell(*form, 0, 7), QStringLiteral("newer"));
    trigger(*form, "acSavedDelete");
    EXPECT_TRUE(GuiPrompts().Shown().isEmpty());
    ASSERT_EQ(config->SavedWheels().Count(), 1);
    EXPECT_EQ(config->SavedWheels().Reference(0), QStringLiteral("older"));
    EXPECT_EQ(grid(*form).model()->rowCount(), 1);
    EXPECT_EQ(cell(*form, 0, 7), QStringLiteral("older"));
}

TEST_F(MainCommandsTest, DeleteAnsweredNoWithTheBoxTickedKeepsTheWheelAndStopsWarning)
{
    save(kSix3of6in10, QStringLiteral("{x} keep me"));
    auto form = savedTab();
    // The second argument ticks the prompt's check box. The tick counts although the answer is No:
    // the wheel stays, but the warning setting goes off and the menu action loses its check mark.
    GuiPrompts().Answer(pbNo, true);
    trigger(*form, "acSavedDelete");
    ASSERT_EQ(GuiPrompts().Shown().size(), 1);
    const auto& shown = GuiPrompts().Shown()[0];
    EXPECT_EQ(shown.caption, QStringLiteral("Saved Wheels"));
    EXPECT_EQ(shown.detail, QStringLiteral("Saved Wheel"));
    EXPECT_EQ(shown.checkText, QStringLiteral("Don't show this message again\n "));
    EXPECT_TRUE(shown.text.contains(
        QStringLiteral("Pick-6, no-Power, 10 Number, 3 out of 6 wheel in 10 combiations")))
        << shown.text.toStdString();
    // The braced part of the reference is not shown to the user: "{x} keep me" appears as "keep
    // me".
    EXPECT_TRUE(shown.text.endsWith(QStringLiteral("with description - keep me.")));
    EXPECT_EQ(config->SavedWheels().Count(), 1);
    EXPECT_FALSE(config->DeleteSavedWarn());
    EXPECT_FALSE(Child<QAction>(*form, "acShowDeleteWarning")->isChecked());
    // The warning is off by now, so no prompt should use this answer. If one did appear, Yes would
    // still delete the wheel, and just the count of shown prompts would reveal it.
    GuiPrompts().Answer(pbYes);
    trigger(*form, "acSavedDelete");
    EXPECT_EQ(GuiPrompts().Shown().size(), 1) << "no second warning";
    EXPECT_EQ(config->SavedWheels().Count(), 0);
}

TEST_F(MainCommandsTest, ChangeAssignedLottoRefusesAPickFiveHistoryAndTakesAFittingOne)
{
    save(kSix3of6in10, QStringLiteral("six"));
    ASSERT_TRUE(config->SelectHistory(writeHistory(QStringLiteral("fant5"), 5, 39)));
    auto form = savedTab();
    trigger(*form, "acSavedAssign");
    ASSERT_EQ(GuiPrompts().Shown().size(), 1);
    EXPECT_EQ(GuiPrompts().Shown()[0].text,
              QStringLiteral(
                  "This wheel has a pick size of 6. The history selected, fant5, has a pick size of 5."));
    ASSERT_TRUE(config->SelectHistory(writeHistory(QStringLiteral("big6"), 6, 49)));
    // The state is read when the command runs, so it is set before the trigger. It is joined to
    // the base name with a semicolon, giving "big6;NY", while the grid column shows the part
    // before the semicolon.
    config->SetLastState(QStringLiteral("NY"));
    trigger(*form, "acSavedAssign");
    EXPECT_EQ(GuiPrompts().Shown().size(), 1);
    EXPECT_EQ(config->SavedWheels().LottoText(0), QStringLiteral("big6;NY"));
    EXPECT_EQ(cell(*form, 0, 6), QStringLiteral("big6"));
}

TEST_F(MainCommandsTest, EditDescriptionKeepsTheBracedPartAndShowsTheNewText)
{
    save(kSix3of6in10, QStringLiteral("{NY6} old words"));
    auto form = savedTab();
    // The dialog offers just the words after the braces. The braced part is put back in front when
    // the text is stored, so the saved reference and the grid cell differ.
    AnswerNextDialog<QInputDialog>([](QInputDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Change Description"));
        EXPECT_EQ(dialog->labelText(), QStringLiteral("Enter Description"));
        EXPECT_EQ(dialog->textValue(), QStringLiteral("old words"));
        dialog->setTextValue(QStringLiteral("new words"));
        dialog->accept();
    });
    trigger(*form, "acSavedEdit");
    EXPECT_EQ(config->SavedWheels().Reference(0), QStringLiteral("{NY6} new words"));
    EXPECT_EQ(cell(*form, 0, 7), QStringLiteral("new words"));
}

TEST_F(MainCommandsTest, RestoreBringsBackTheBackedUpListOnTheSavedTab)
{
    save(kSix3of6in10, QStringLiteral("first"));
    auto form = savedTab();
    const QString backup = folder(QStringLiteral("backups")) + QStringLiteral("mine.swn");
    answerFile(backup);
    trigger(*form, "acSavedBackup");
    ASSERT_TRUE(QFileInfo::exists(backup));
    ASSERT_EQ(GuiPrompts().Shown().size(), 1);
    EXPECT_EQ(GuiPrompts().Shown()[0].text,
              QStringLiteral("Saved Wheels Library has been backed up to ") + backup + u'.');
    // The restore dialog further down relies on this remembered path to come up with the same file
    // already selected.
    EXPECT_EQ(config->SwnBackup(), backup);

    // This wheel goes straight into the configuration without the form taking part. Leaving the
    // saved tab and coming back loads the list again, which gives two rows before the restore
    // brings it down to one.
    save(kSix3of6in12, QStringLiteral("second"));
    form->ShowTab(0);
    form->ShowTab(kSavedTab);
    ASSERT_EQ(grid(*form).model()->rowCount(), 2);
    AnswerNextDialog<QFileDialog>([backup](QFileDialog* dialog) {
        EXPECT_EQ(QFileInfo(dialog->selectedFiles().value(0)).fileName(), QStringLiteral("mine.swn"));
        static_cast<QDialog*>(dialog)->accept();
    });
    trigger(*form, "acSavedRestore");
    EXPECT_EQ(GuiPrompts().Shown().last().text,
              QStringLiteral("Saved Wheels library has been restored from backup: ") + backup + u'.');
    ASSERT_EQ(grid(*form).model()->rowCount(), 1);
    EXPECT_EQ(cell(*form, 0, 7), QStringLiteral("first"));
}

TEST_F(MainCommandsTest, PrintIndexOfAnEmptySavedTabOnlyTellsSo)
{
    auto form = savedTab();
    // No answer for a print dialog is queued, since the command should end with the message.
    trigger(*form, "acPrintIndex");
    ASSERT_EQ(GuiPrompts().Shown().size(), 1);
    EXPECT_EQ(GuiPrompts().Shown()[0].caption, QStringLiteral("Saved Wheel Index"));
    EXPECT_EQ(GuiPrompts().Shown()[0].text, QStringLiteral("No wheels have been saved."));
}

TEST_F(MainCommandsTest, PrintIndexPrintsTheTabAsShownToPdf)
{
    TWheelNovaMainForm form(*config);
    form.ShowTab(1);
    const QString pdf = folder(QStringLiteral("print")) + QStringLiteral("index.pdf");
    answerPrintToPdf(pdf, 1);
    trigger(form, "acPrintIndex");
    const QString printed = pdfText(pdf);
    EXPECT_TRUE(printed.contains(QStringLiteral("Index of Pick-6 No-Power Wheels By Numbers Used")))
        << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("MIRELWN Version: " WNOVA_VERSION)));
    EXPECT_TRUE(printed.contains(QStringLiteral("Guarantee")));
    // Grid row 0 holds the headings, so row 1 is the first line of data and RowCount() - 1 the
    // last. Finding both shows that the print reaches from the top of the tab to its end.
    EXPECT_TRUE(printed.contains(form.Grid().Text(1, 5))) << form.Grid().Text(1, 5).toStdString();
    EXPECT_TRUE(printed.contains(form.Grid().Text(form.Grid().RowCount() - 1, 5)));
}

TEST_F(MainCommandsTest, AvailableWheelsReportIsShownAndWrittenToThePickFile)
{
    TWheelNovaMainForm form(*config);
    trigger(form, "acAvailableWheels");
    ASSERT_EQ(GuiPrompts().Shown().size(), 1);
    EXPECT_EQ(GuiPrompts().Shown()[0].caption, QStringLiteral("Available Wheels"));
    QFile file(dataDir() + QStringLiteral("Pick-6.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    ASSERT_GE(lines.size(), 7);
    EXPECT_EQ(lines[2], QStringLiteral("NO-P    1-P     2-P      3-P    4-P    Total"));
    // The total is the sum of the columns before it: 6 + 1 + 0 + 1 + 0 = 8.
    EXPECT_EQ(lines[6], QStringLiteral("     6      1      0      1      0      8 == All Sizes"));
    // The message is the file's own text, escaped and set as preformatted so that runs of spaces
    // keep the columns aligned. Joining the split lines with newlines gives back exactly what was
    // read.
    EXPECT_EQ(GuiPrompts().Shown()[0].text,
              QStringLiteral("<pre>") + lines.join(u'\n').toHtmlEscaped() + QStringLiteral("</pre>"));
}

TEST_F(MainCommandsTest, WinCheckOpensOnTheSavedLotteryWithTheMainWindowHidden)
{
    const QString path = writeHistory(QStringLiteral("big6"), 6, 49);
    save(kSix3of6in10, QStringLiteral("check me"), QStringLiteral("big6;NY"));
    auto form = savedTab();
    // The window must be visible first, or the handler would find it hidden without the command
    // having done anything. As hidden starts out false, a dialog that never opens fails the test
    // too.
    form->show();
    bool hidden = false;
    AnswerNextDialog<TWinCheck>([&hidden, &form](TWinCheck* check) {
        hidden = !form->isVisible();
        // The history has ten drawings and the check starts at the last of them.
        EXPECT_EQ(check->Engine().DrawingIndex(), 10);
        check->accept();
    });
    trigger(*form, "acWinCheck");
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(form->isVisible());
    // The test selects no history itself: big6 and NY come from the lottery text saved with the
    // wheel, and the window's history field follows.
    EXPECT_EQ(config->CurrentHistory()->BaseName(), QStringLiteral("big6"));
    EXPECT_EQ(config->LastState(), QStringLiteral("NY"));
    EXPECT_EQ(Child<QLineEdit>(*form, "edHistory")->text(), QStringLiteral("BIG6 Lotto"));
}

TEST_F(MainCommandsTest, OpenOfAWheelWhoseLotteryIsMissingKeepsTheCurrentHistory)
{
    ASSERT_TRUE(config->SelectHistory(writeHistory(QStringLiteral("big6"), 6, 49)));
    // No history file is written for gone6, so the lookup fails. The wheel is opened all the same,
    // which is why the view needs a queued answer.
    save(kSix3of6in10, QStringLiteral("lost"), QStringLiteral("gone6;CA"));
    auto form = savedTab();
    AnswerNextDialog<TViewPrintform>([](TViewPrintform* view) { view->reject(); });
    trigger(*form, "acSavedOpen");
    ASSERT_EQ(GuiPrompts().Shown().size(), 1);
    EXPECT_EQ(
        GuiPrompts().Shown()[0].text,
        QStringLiteral("The file for this lottery, gone6 was not found. Please use Drawsync to get it. Wheel "
                       "Nova will continue to use the BIG6 Lotto lotto file."));
    EXPECT_EQ(config->CurrentHistory()->BaseName(), QStringLiteral("big6"));
    EXPECT_EQ(form->Pick(), 6);
}

TEST_F(MainCommandsTest, HistoryRangeTakesTheNewFirstDrawingAndStoresIt)
{
    ASSERT_TRUE(config->SelectHistory(writeHistory(QStringLiteral("big6"), 6, 49)));
    TWheelNovaMainForm form(*config);
    AnswerNextDialog<TRangeForm>([](TRangeForm* dialog) {
        EXPECT_EQ(Child<QSpinBox>(*dialog, "spStart")->value(), 1);
        // Moving the start from 1 to 4 in a history of ten leaves 10 - 4 + 1 = 7 drawings. The
        // range is stored under the base name of the history, as "4,10,0".
        Child<QSpinBox>(*dialog, "spStart")->setValue(4);
        Child<QPushButton>(*dialog, "btnOK")->click();
    });
    trigger(form, "acHistoryRange");
    EXPECT_EQ(config->CurrentHistory()->RangeStart(), 4);
    EXPECT_EQ(config->SavedRange(QStringLiteral("big6")), QStringLiteral("4,10,0"));
    EXPECT_TRUE(Child<QLineEdit>(form, "edHistory")
                    ->toolTip()
                    .contains(QStringLiteral("Using: 7 drawings from 4 to 10")))
        << Child<QLineEdit>(form, "edHistory")->toolTip().toStdString();
}

TEST_F(MainCommandsTest, SplashShowsAtTheFirstIdlePassOnlyWhenAskedForAndAboutOnDemand)
{
    {
        // The block destroys this form and its about window before the second form is built. The
        // splash setting is still off here, so the idle pass in processEvents() must not create
        // the window.
        TWheelNovaMainForm form(*config);
        form.show();
        QApplication::processEvents();
        EXPECT_EQ(form.findChild<TAboutForm*>(), nullptr);
        trigger(form, "acAbout");
        ASSERT_NE(form.findChild<TAboutForm*>(), nullptr);
        EXPECT_TRUE(form.findChild<TAboutForm*>()->isVisible()) << "shown without waiting";
    }
    config->SetShowSplash(true);
    TWheelNovaMainForm form(*config);
    form.show();
    QApplication::processEvents();
    ASSERT_NE(form.findChild<TAboutForm*>(), nullptr);
    EXPECT_TRUE(logged(QStringLiteral("fmAbout.execute")));
}

QList<QUrl>& openedUrls()
{
    // The static list outlives a test, so a test that counts its entries has to clear it first.
    static QList<QUrl> urls;
    return urls;
}

bool recordUrl(const QUrl& url)
{
    openedUrls() << url;
    // False reports that the page did not open, which leads to the log entry the test looks for.
    return false;
}

TEST_F(MainCommandsTest, WebSiteAndTheMissingUpdaterOpenTheMakersPagesAndLogAFailure)
{
    ASSERT_TRUE(config->UpdaterPath().isEmpty());
    SetUrlOpener(recordUrl);
    openedUrls().clear();
    TWheelNovaMainForm form(*config);
    trigger(form, "acWebSite");
    // Cancel and OK are tried in turn on the same prompt. It is shown twice, but just the OK opens
    // a page, so together with the web site command two addresses are recorded.
    GuiPrompts().Answer(pbCancel);
    trigger(form, "acChangeHistory");
    GuiPrompts().Answer(pbOK);
    trigger(form, "acChangeHistory");
    // The normal opener is put back before the checks, because a failed ASSERT would leave the
    // test with the recorder still installed.
    SetUrlOpener(nullptr);
    ASSERT_EQ(GuiPrompts().Shown().size(), 2);
    EXPECT_EQ(GuiPrompts().Shown()[0].caption, QStringLiteral("Drawsync not Installed"));
    EXPECT_TRUE(GuiPrompts().Shown()[0].text.startsWith(QStringLiteral("Drawsync was not found. \n\n")));
    ASSERT_EQ(openedUrls().size(), 2) << "none for Cancel";
    EXPECT_EQ(openedUrls()[0], QUrl(QStringLiteral("https://www.zentavo.com/?WheelNova")));
    EXPECT_EQ(openedUrls()[1], QUrl(QStringLiteral("https://www.zentavo.com/freeupdater.htm")));
    EXPECT_TRUE(logged(QStringLiteral("ShellExecute to Zentavo Web site failed")));
}

} // namespace

TEST_F(MainCommandsTest, EnterOnACellWithoutAWheelOpensTheMakeWindowForItsCell)
{
    TWheelNovaMainForm form(*config);
    const tCatalogueGrid& g = form.Grid();
    int column = 1;
    // The column is found by its heading in row 0, so the test does not depend on the order of the
    // columns.
    while (column < g.ColumnCount() && g.Text(0, column) != QStringLiteral("3/6"))
        ++column;
    // With pick 6, grid row 1 stands for 7 numbers, so 11 numbers are in grid row 11 - 6 = 5. The
    // view has no heading row and needs one less, 4. The dashes confirm that the cell has no
    // wheel.
    grid(form).setCurrentIndex(grid(form).model()->index(11 - 6 - 1, column));
    ASSERT_EQ(g.Text(11 - 6, column), QStringLiteral("---"));
    QString cellText;
    AnswerNextDialog<TMakeWheelForm>([&cellText](TMakeWheelForm* make) {
        cellText = Child<QLabel>(*make, "lbCell")->text();
        static_cast<QDialog*>(make)->reject();
    });
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // sendEvent() delivers the key straight to the grid and returns once the dialog has closed, so
    // the window need not be shown or have the focus.
    QApplication::sendEvent(&grid(form), &enter);
    EXPECT_EQ(cellText, QStringLiteral("Pick 6: 11 numbers, win 3 with 6 right"));
}

TEST_F(MainCommandsTest, WinCheckMayTakeAnotherHistoryAndLeavesTheFormerOneSelected)
{
    folder(QStringLiteral("opt/bin"));
    const QString updater = at(QStringLiteral("opt/bin/zvhhttp"));
    ASSERT_TRUE(WriteTestFile(updater, "#!/bin/sh\nexit 0\n"));
    // setPermissions() replaces the whole set of rights; the execute bit for the owner makes the
    // script a program that can be run.
    QFile::setPermissions(updater, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    writeHistory(QStringLiteral("big6"), 6, 49);
    writeHistory(QStringLiteral("other6"), 6, 49);
    // The updater has appeared since SetUp(), so the configuration is built anew to find it. The
    // reset comes first because the assignment alone would create the new object while the old one
    // was still alive.
    config.reset();
    config = openWorkbench();
    ASSERT_FALSE(config->UpdaterPath().isEmpty());
    save(kSix3of6in10, QStringLiteral("check me"), QStringLiteral("big6;NY"));
    auto form = savedTab();
    QString during;
    AnswerNextDialog<TWinCheck>([this, &during](TWinCheck* check) {
        // The history dialog is opened by the button inside the check window, so its answer is
        // queued here, just before that click.
        AnswerNextDialog<TZvhOpenForm>([](TZvhOpenForm* dialog) {
            auto* tree = Child<QTreeWidget>(*dialog, "tvHistories");
            // Entries with children are groups and are passed over. If there is no current item
            // afterwards, the assertion leaves just this handler, before the click.
            for (QTreeWidgetItemIterator it(tree); *it != nullptr; ++it)
                if ((*it)->childCount() == 0 && (*it)->text(0).contains(QStringLiteral("OTHER6")))
                    tree->setCurrentItem(*it);
            ASSERT_NE(tree->currentItem(), nullptr);
            Child<QPushButton>(*dialog, "btnSelect")->click();
        });
        Child<QPushButton>(*check, "BtnSelectZvh")->click();
        during = Child<QLineEdit>(*check, "edSelectedZvh")->text();
        EXPECT_EQ(check->Engine().DrawingIndex(), 10);
        EXPECT_EQ(config->CurrentHistory()->BaseName(), QStringLiteral("other6"));
        check->accept();
    });
    trigger(*form, "acWinCheck");
    EXPECT_EQ(during, QStringLiteral("OTHER6 Lotto"));
    // The other choice lasts as long as the check window: other6 is current inside it, and big6 is
    // current again when the command returns.
    EXPECT_EQ(config->CurrentHistory()->BaseName(), QStringLiteral("big6"));
}
