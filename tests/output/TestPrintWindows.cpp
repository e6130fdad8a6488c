/*
 * Drives the print dialog and the win information window through their named child widgets and
 * checks what comes back. Dialog tests build a TPrintDialogForm and read the result from Edited(),
 * or run it through ShowPrintDialog. Window tests give TWinInfoForm a packed wheel key and a table
 * of entries, then read its grid or let it print to a PDF in a temporary folder. Where a call
 * opens a dialog of its own, the answer has to be set up with AnswerNextDialog before that call.
 */
#include "WorkbenchFixtures.h"
#include "engine/BaseWheel.h"
#include "engine/uCombi.h"
#include "output/fmPrintDialog.h"
#include "output/fmWinInfo.h"
#include "output/uPrintSupport.h"
#include "storage/uConfig.h"
#include "uGuiTest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>

#include <numeric>

namespace {

// Turns the 16-bit entries of FullWheelTable into the bytes that TWinInfoForm takes, low byte
// first: 0x0123 becomes 0x23, 0x01.
std::vector<uint8_t> fullTable(int pick, int numbers)
{
    std::vector<uint8_t> bytes;
    for (uint16_t entry : FullWheelTable(pick, numbers)) {
        bytes.push_back(static_cast<uint8_t>(entry & 0xFF));
        bytes.push_back(static_cast<uint8_t>(entry >> 8));
    }
    return bytes;
}

// The preview and help callbacks are left unset, so a test that needs one has to add it.
tPrintRequest request(int pages = 4)
{
    tPrintRequest r;
    r.title = QStringLiteral("Test Report");
    r.pageCount = pages;
    return r;
}

// A missing line edit gives an empty string, so a wrong name shows up as a failed comparison and
// not as a null pointer access.
QString text(const TPrintDialogForm& dialog, const char* name)
{
    const QLineEdit* edit = Child<QLineEdit>(dialog, name);
    return edit ? edit->text() : QString();
}

// Serves push and radio buttons alike through their common base. If the name isn't found, nothing
// is clicked, and only a later expectation can notice it.
void click(const QObject& parent, const char* name)
{
    if (auto* button = Child<QAbstractButton>(parent, name))
        button->click();
}

} // namespace

TEST(PrintDialog, OpensWithTheSettings)
{
    tPrintSettings s;
    s.margins = {0.5, 0.5, 1, 1};
    s.mainFont.size = 9;
    s.headingFont.size = 12;
    s.printer = QStringLiteral("A printer long gone");
    TPrintDialogForm dialog(s, request());
    EXPECT_EQ(Child<QComboBox>(dialog, "cbPrinter")->currentText(), DefaultPrinterName());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Print Test Report"));
    // The margins differ from each other, so the box is off and the other three fields can be
    // edited.
    EXPECT_FALSE(Child<QCheckBox>(dialog, "cbxAllEqual")->isChecked());
    for (const char* name : {"edRight", "edTop", "edBottom"})
        EXPECT_TRUE(Child<QLineEdit>(dialog, name)->isEnabled()) << name;
    EXPECT_EQ(text(dialog, "edTop"), QStringLiteral("1.000"));
    EXPECT_EQ(Child<QComboBox>(dialog, "cbPrinter")->findText(kSaveAsPdf),
              Child<QComboBox>(dialog, "cbPrinter")->count() - 1);
    // The heading font came in with 12 pt, above the 9 pt of the main font, and is already cut
    // when the dialog opens.
    EXPECT_EQ(Child<QPushButton>(dialog, "btnHeadingFont")->text(), QStringLiteral("Tahoma 9 pt Bold White"));
    EXPECT_EQ(text(dialog, "edLastPage"), QStringLiteral("4"));
    EXPECT_EQ(Child<QLabel>(dialog, "lbPageCount")->text(), QStringLiteral("4 pages in all"));
    const tPrintSettings edited = dialog.Edited();
    EXPECT_EQ(edited.headingFont.size, 9);
    EXPECT_EQ(edited.firstPage, 1);
    EXPECT_EQ(edited.lastPage, 4);
    EXPECT_EQ(edited.margins, s.margins);
}

TEST(PrintDialog, UnitsEqualMarginsColourAndPages)
{
    TPrintDialogForm dialog(tPrintSettings{}, request());
    EXPECT_TRUE(Child<QCheckBox>(dialog, "cbxAllEqual")->isChecked());
    EXPECT_FALSE(Child<QLineEdit>(dialog, "edTop")->isEnabled());

    click(dialog, "rbCentimeters");
    EXPECT_EQ(text(dialog, "edLeft"), QStringLiteral("1.270"));
    click(dialog, "rbInches");
    EXPECT_EQ(text(dialog, "edBottom"), QStringLiteral("0.500"));

    auto* left = Child<QLineEdit>(dialog, "edLeft");
    left->setText(QStringLiteral("0.750"));
    // setText() doesn't emit editingFinished, so the test sends it by hand. The left margin then
    // holds for all four sides, because cbxAllEqual is on.
    emit left->editingFinished();
    EXPECT_EQ(text(dialog, "edRight"), QStringLiteral("0.750"));
    EXPECT_EQ(dialog.Edited().margins, (tMargins{0.75, 0.75, 0.75, 0.75}));

    // Black and white turns the heading background to 0, and switching back to colour has to give
    // 0xFF0000 again.
    click(dialog, "rbBlackWhite");
    EXPECT_EQ(dialog.Edited().headingBackground, 0u);
    EXPECT_TRUE(dialog.Edited().blackAndWhite);
    click(dialog, "rbColor");
    EXPECT_EQ(dialog.Edited().headingBackground, 0xFF0000u);

    auto* first = Child<QLineEdit>(dialog, "edFirstPage");
    first->setText(QStringLiteral("2"));
    // textEdited comes from typing and not from setText(), so it is emitted here too. Entering a
    // page has to move the choice to rbPages.
    emit first->textEdited(first->text());
    Child<QLineEdit>(dialog, "edLastPage")->setText(QStringLiteral("3"));
    EXPECT_TRUE(Child<QRadioButton>(dialog, "rbPages")->isChecked());
    EXPECT_EQ(dialog.Edited().firstPage, 2);
    EXPECT_EQ(dialog.Edited().lastPage, 3);
    click(dialog, "rbEntire");
    EXPECT_EQ(dialog.Edited().firstPage, 1);
    EXPECT_EQ(dialog.Edited().lastPage, 4);

    click(dialog, "rbLandscape");
    Child<QCheckBox>(dialog, "cbxHorzLines")->setChecked(false);
    click(dialog, "btnDefault");
    EXPECT_TRUE(dialog.Edited().portrait);
    EXPECT_EQ(dialog.Edited().horizontalLines, 1);
}

TEST(PrintDialog, PrintGivesTheEditedSettingsAndCancelKeepsThem)
{
    tPrintSettings s;
    AnswerNextDialog<TPrintDialogForm>([](TPrintDialogForm* dialog) {
        click(*dialog, "rbLandscape");
        click(*dialog, "btnPrint");
    });
    EXPECT_TRUE(ShowPrintDialog(s, request()));
    EXPECT_FALSE(s.portrait);

    // This run starts from landscape, so choosing portrait and then cancelling would show if the
    // dialog wrote to the caller's settings without Print.
    AnswerNextDialog<TPrintDialogForm>([](TPrintDialogForm* dialog) {
        click(*dialog, "rbPortrait");
        click(*dialog, "btnCancel");
    });
    EXPECT_FALSE(ShowPrintDialog(s, request()));
    EXPECT_FALSE(s.portrait);
}

TEST(PrintDialog, PreviewPaintsWithTheEditedSettings)
{
    tPrintRequest r = request(1);
    std::vector<tPrintSettings> painted;
    r.preview = [&painted](QPrinter&, const tPrintSettings& s) { painted.push_back(s); };
    TPrintDialogForm dialog(tPrintSettings{}, r);
    click(dialog, "rbLandscape");
    AnswerNextDialog<QPrintPreviewDialog>([](QPrintPreviewDialog* preview) {
        EXPECT_EQ(preview->windowTitle(), QStringLiteral("Preview Test Report"));
        preview->reject();
    });
    click(dialog, "btnPreview");
    ASSERT_FALSE(painted.empty());
    EXPECT_FALSE(painted.front().portrait);
    EXPECT_TRUE(painted.front().printer.isEmpty()); // the preview keeps its own printer

    // Without a preview callback the button is disabled. The temporary dialog lives until the end
    // of the full expression, so the child pointer is still valid for isEnabled().
    EXPECT_FALSE(
        Child<QPushButton>(TPrintDialogForm(tPrintSettings{}, request()), "btnPreview")->isEnabled());
}

TEST(PrintDialog, F1ShowsTheHelpTopic)
{
    tPrintRequest r = request();
    r.helpTopic = kWinInfoHelpTopic;
    std::vector<int> shown;
    r.help = [&shown](int topic) { shown.push_back(topic); };
    TPrintDialogForm dialog(tPrintSettings{}, r);
    // The event goes straight to the dialog, which needs no focus for it. sendEvent() returns
    // after the handling, so the recorded topic can be checked at once.
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(&dialog, &f1);
    EXPECT_EQ(shown, std::vector<int>{10190});
}

class WinInfoWindow : public ::testing::Test
{
protected:
    QString iniPath() const { return dir_.filePath(QStringLiteral("mirelwn.ini")); }
    QTemporaryDir dir_;
};

TEST_F(WinInfoWindow, PowerSpinBoxRebuildsTheGrid)
{
    // 9 combinations of pick 4 over 7 numbers, win 2 if 3 right, two power numbers.
    const uint32_t key = PackKey(4, 0, 9, 7, 3, 2);
    // One byte an entry here, whereas fullTable gives two; the form is used with both.
    std::vector<uint8_t> table(TableEntries(key), 1);
    tConfig config(iniPath());
    TWinInfoForm form(key, 2, table, config);
    auto* grid = Child<QTableWidget>(form, "grdWinInfo");
    auto* spin = Child<QSpinBox>(form, "spPower");
    ASSERT_TRUE(grid && spin);
    // The form is never shown, so isVisible() would be false for its children in any case.
    // isHidden() tells whether the widget itself was hidden.
    EXPECT_FALSE(spin->isHidden());
    EXPECT_EQ(spin->maximum(), 2);
    EXPECT_EQ(Child<QLabel>(form, "lbPowerTotal")->text(), QStringLiteral("of 2"));
    // Pick 4 plus two power numbers makes six levels: column 0 for labels, 1 to 6 for the maximum
    // block, 7 as a gap and 8 to 13 for the minimum block. Below two header rows come n/j and then
    // 6 down to 1, which makes seven rows.
    EXPECT_EQ(grid->columnCount(), 14);
    EXPECT_EQ(grid->rowCount(), 2 + 7);
    EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral("Maximum Winnings"));
    EXPECT_EQ(grid->columnSpan(0, 8), 6);
    EXPECT_EQ(grid->item(1, 8)->text(), QStringLiteral("6"));
    EXPECT_EQ(grid->item(2, 0)->text(), QStringLiteral("n/j"));
    EXPECT_EQ(grid->columnSpan(2, 8), 6);

    // The guarantee 4 if 5 right: row "5", minimum block level 4.
    QTableWidgetItem* guarantee = grid->item(2 + 2, 8 + 2);
    // Both power numbers raise the key's 2 if 3 to 4 if 5.
    EXPECT_EQ(guarantee->background().color(), QColor(Qt::yellow));
    EXPECT_TRUE(guarantee->font().bold());
    EXPECT_EQ(grid->item(2 + 6, 1)->text(), QStringLiteral("---"));
    EXPECT_EQ(grid->item(2 + 6, 1)->background().color(), QColor(236, 236, 236));
    EXPECT_FALSE(grid->item(2 + 2, 2)->toolTip().isEmpty());

    // With one correct power number the guarantee drops from 4 if 5 to 3 if 4, so the yellow cell
    // moves one row down and one column to the right.
    spin->setValue(1);
    EXPECT_EQ(form.Info().correctPower, 1);
    // At most 4 + 1 = 5 numbers can now be right, so the row for 6 has nothing to show. Column 7
    // is the gap between the blocks and is skipped.
    for (int c = 1; c < grid->columnCount(); ++c)
        if (c != 7) {
            EXPECT_EQ(grid->item(3, c)->text(), QStringLiteral("---")) << c; // row 6 lies above P - 1
        }
    EXPECT_EQ(grid->item(2 + 3, 8 + 3)->background().color(), QColor(Qt::yellow)); // 3 if 4 right
}

TEST_F(WinInfoWindow, FullWheelWithoutPowerNumbers)
{
    const uint32_t key = PackKey(3, 0, 10, 5, 3, 3);
    tConfig config(iniPath());
    TWinInfoForm form(key, 0, fullTable(3, 5), config);
    EXPECT_TRUE(Child<QSpinBox>(form, "spPower")->isHidden());
    EXPECT_TRUE(Child<QLabel>(form, "lbPower")->isHidden());
    auto* grid = Child<QTableWidget>(form, "grdWinInfo");
    EXPECT_EQ(grid->rowCount(), 2 + 3);
    EXPECT_EQ(grid->item(2, 0)->text(), QStringLiteral("3"));
    // The .010 at the end stands for the 10 combinations, which is every way to take 3 of 5
    // numbers.
    EXPECT_EQ(Child<QLabel>(form, "lbCaption")->text(), QStringLiteral("Pick 3 Full Wheel 33005.010"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Win Guarantee Minimums and Maximums"));
}

TEST_F(WinInfoWindow, PrintsThroughTheDialogAndStoresTheSettings)
{
    const uint32_t key = PackKey(3, 0, 10, 5, 3, 3);
    const QString pdf = dir_.filePath(QStringLiteral("wininfo.pdf"));
    {
        tConfig config(iniPath());
        TWinInfoForm form(key, 0, fullTable(3, 5), config);
        AnswerNextDialog<TPrintDialogForm>([pdf](TPrintDialogForm* dialog) {
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Print Win Information"));
            auto* printers = Child<QComboBox>(*dialog, "cbPrinter");
            printers->setCurrentIndex(printers->findText(kSaveAsPdf));
            Child<QLineEdit>(*dialog, "edPdfFile")->setText(pdf);
            click(*dialog, "rbLandscape");
            click(*dialog, "btnPrint");
        });
        form.Print();
        // Read while the form still exists: Print() has to store the settings itself, without
        // waiting for the window to close.
        EXPECT_EQ(config.ReadString(kPrinterSection, QStringLiteral("PrinterID"), QString()), kSaveAsPdf);
        EXPECT_EQ(config.ReadString(kPrinterSection, QStringLiteral("Portrait"), QString()),
                  QStringLiteral("0"));
    }
    QProcess process;
    // pdftotext has to be on the search path, and the dash sends its text to standard output. If
    // it can't start or needs more than 20 seconds, the ASSERT ends the test.
    process.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(process.waitForFinished(20000));
    const QString printed = QString::fromUtf8(process.readAllStandardOutput());
    EXPECT_TRUE(printed.contains(QStringLiteral("Pick 3 Full Wheel 33005.010"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("Win Information")));
}

TEST_F(WinInfoWindow, PdfFolderIsMadeAndAnUnwritableFileIsReported)
{
    const uint32_t key = PackKey(3, 0, 10, 5, 3, 3);
    tConfig config(iniPath());
    TWinInfoForm form(key, 0, fullTable(3, 5), config);
    const auto printTo = [&form](const QString& pdf) {
        AnswerNextDialog<TPrintDialogForm>([pdf](TPrintDialogForm* dialog) {
            auto* printers = Child<QComboBox>(*dialog, "cbPrinter");
            printers->setCurrentIndex(printers->findText(kSaveAsPdf));
            Child<QLineEdit>(*dialog, "edPdfFile")->setText(pdf);
            click(*dialog, "btnPrint");
        });
        form.Print();
    };
    // Neither new nor folder exists yet, so printing has to create both before it can write the
    // PDF.
    const QString nested = dir_.filePath(QStringLiteral("new/folder/wininfo.pdf"));
    printTo(nested);
    EXPECT_TRUE(QFile::exists(nested));
    EXPECT_TRUE(GuiPrompts().Shown().isEmpty());

    // A plain file where a folder is needed makes the path impossible to create, whatever rights
    // the test runs with.
    QFile blocker(dir_.filePath(QStringLiteral("plain-file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString blocked = blocker.fileName() + QStringLiteral("/wininfo.pdf"); // below a file
    printTo(blocked);
    ASSERT_EQ(GuiPrompts().Shown().size(), 1);
    EXPECT_EQ(GuiPrompts().Shown()[0].text,
              QStringLiteral("Unable to print to ") + blocked + QStringLiteral("."));
    EXPECT_EQ(GuiPrompts().Shown()[0].caption, QStringLiteral("Win Information"));
}

TEST_F(WinInfoWindow, F2AndCtrlPAskForThePrintSettings)
{
    tConfig config(iniPath());
    TWinInfoForm form(PackKey(3, 0, 10, 5, 3, 3), 0, fullTable(3, 5), config);
    for (const QKeyEvent& key : {QKeyEvent(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier),
                                 QKeyEvent(QEvent::KeyPress, Qt::Key_P, Qt::ControlModifier)}) {
        int asked = 0;
        AnswerNextDialog<TPrintDialogForm>([&asked](TPrintDialogForm* dialog) {
            ++asked;
            click(*dialog, "btnCancel");
        });
        // sendEvent() needs an event it may change, and the loop gives const ones, so a new one is
        // built from each.
        QKeyEvent copy(key.type(), key.key(), key.modifiers());
        QApplication::sendEvent(&form, &copy);
        EXPECT_EQ(asked, 1) << key.key();
    }
    EXPECT_FALSE(config.SectionExists(kPrinterSection)); // cancelled: nothing stored
}

class WinInfoFromSettings : public WorkbenchTest
{};

TEST_F(WinInfoFromSettings, OpensWithTheCatalogueTable)
{
    const uint32_t key = PackKey(6, 0, 3, 8, 5, 4);
    std::vector<uint16_t> table(TableEntries(key));
    // Each entry holds its index plus one, so the number in a cell tells which entry was read. The
    // 42 below is index 41, from 21 + 15 + 6 - 1.
    std::iota(table.begin(), table.end(), uint16_t{1});
    writeLibrary({FirstWheel(key, 0, table)});
    const std::unique_ptr<tConfigdata> config = openWorkbench();
    AnswerNextDialog<TWinInfoForm>([](TWinInfoForm* form) {
        EXPECT_EQ(Child<QLabel>(*form, "lbCaption")->text(),
                  QStringLiteral("Pick 7 One Power Evenspread Wheel\u00AE 75109-1.003"));
        // Row 7 (b = P), maximum block, level 7: entry T(7) + T(6) + 6 - 1 of the table, plus one.
        EXPECT_EQ(Child<QTableWidget>(*form, "grdWinInfo")->item(3, 1)->text(), QStringLiteral("42"));
        form->accept();
    });
    // No table is passed here; it has to be found through the config by the key. The one power
    // number turns pick 6 into the Pick 7 of the caption.
    ShowWinInfo(*config, key, 1);
}
