/*
 * Plays one long session of a newcomer: import histories, make and save a wheel, drive and check
 * it, export and print, then quit and start again. The steps form a chain in which later ones use
 * the wheel, the history or the tab left by earlier ones, so their order matters. Configuration
 * and form are built twice over the same folders, and the second pair shows what was kept. Dialog
 * handlers are queued ahead of the dialog they answer and nested where one window leads to
 * another.
 */
#include "SettingsFixtures.h"
#include "history/fmZvhOpenForm.h"
#include "history/uZvh.h"
#include "main/fmMain.h"
#include "main/uMainState.h"
#include "output/fmExport.h"
#include "output/fmPrintDialog.h"
#include "output/uPrintSettings.h"
#include "picks/fmPickNumbers.h"
#include "platform/uOpenUrl.h"
#include "storage/uConfigData.h"
#include "storage/uSavedWheel.h"
#include "tools/fmTestDrive.h"
#include "tools/fmWinCheck.h"
#include "uGuiTest.h"
#include "uWheelResources.h"
#include "view/fmViewPrint.h"

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

QList<QUrl>& opened()
{
    // Nothing here clears this list, so the count of one checked after the export relies on it
    // being empty when the test begins.
    static QList<QUrl> urls;
    return urls;
}

bool recordOpened(const QUrl& url)
{
    opened() << url;
    // True tells the caller that the file was opened.
    return true;
}

// A first start on an empty machine with the shipped libraries and the
// history updater beside the workbench; a real history comes in through it.
class NewUserTest : public SettingsTest
{
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        // The libraries are registered before start(), which hands the resource root to the
        // configuration.
        RegisterWheelLibraries();
        folder(QStringLiteral("opt/bin"));
        // The link puts the built tool into the same folder as the program path given in start(),
        // where the configuration finds it. Linking fails if the name is already taken.
        ASSERT_TRUE(QFile::link(QStringLiteral(WNOVA_BINARY_DIR "/tools/zvhhttp/zvhhttp"),
                                at(QStringLiteral("opt/bin/zvhhttp"))));
    }
    std::unique_ptr<tConfigdata> start()
    {
        // The same places are passed on each call, so a second configuration finds what the first
        // one stored.
        return std::make_unique<tConfigdata>(places(QStringLiteral("opt/bin/mirelwn")), kWorkbenchProduct,
                                             QStringLiteral(":/"));
    }
    // zvhhttp turns draw results into a history file.
    void importHistory(const QString& folder, const QString& csv, const QString& name, const QString& pick,
                       const QString& bonus)
    {
        QProcess zvhhttp;
        // The folder is joined to the file name with nothing between, so it must end in a
        // separator: uk-lotto.csv becomes uk-lotto.zvh in that folder. The pick size is given
        // twice, as --pick and as --main.
        zvhhttp.start(
            at(QStringLiteral("opt/bin/zvhhttp")),
            {QStringLiteral("import"), QStringLiteral(WNOVA_SOURCE_DIR "/tests/fixtures/history/") + csv,
             QStringLiteral("--out"), folder + QFileInfo(csv).completeBaseName() + QStringLiteral(".zvh"),
             QStringLiteral("--name"), name, QStringLiteral("--pick"), pick, QStringLiteral("--main"), pick,
             QStringLiteral("--bonus"), bonus});
        // These assertions leave just this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE
        // to stop the test when an import fails.
        ASSERT_TRUE(zvhhttp.waitForFinished(30000));
        ASSERT_EQ(zvhhttp.exitCode(), 0) << zvhhttp.readAllStandardError().toStdString();
    }
    static QTableView& grid(TWheelNovaMainForm& form) { return *Child<QTableView>(form, "grdWheels"); }
    static void trigger(QWidget& window, const char* name) { Child<QAction>(window, name)->trigger(); }
    static void pickHistory(const QString& lottery)
    {
        // This just queues the choice, so call it before the command that opens the history
        // dialog. The name is copied because the handler runs after this function has returned.
        AnswerNextDialog<TZvhOpenForm>([lottery](TZvhOpenForm* dialog) {
            auto* tree = Child<QTreeWidget>(*dialog, "tvHistories");
            for (QTreeWidgetItemIterator it(tree); *it != nullptr; ++it)
                if ((*it)->childCount() == 0 && (*it)->text(0).contains(lottery))
                    tree->setCurrentItem(*it);
            ASSERT_NE(tree->currentItem(), nullptr);
            Child<QPushButton>(*dialog, "btnSelect")->click();
        });
    }
};

TEST_F(NewUserTest, MakesSavesChecksDrivesAndPrintsAWheelAndFindsItAfterARestart)
{
    auto config = start();
    ASSERT_FALSE(config->UpdaterPath().isEmpty());
    ASSERT_EQ(config->SavedWheels().Count(), 0);
    // Two histories, so that the history dialog does not start the updater.
    ASSERT_NO_FATAL_FAILURE(importHistory(config->HistoryDir(), QStringLiteral("uk-lotto.csv"),
                                          QStringLiteral("UK Lotto"), QStringLiteral("6"),
                                          QStringLiteral("1")));
    ASSERT_NO_FATAL_FAILURE(importHistory(config->HistoryDir(), QStringLiteral("ca-fantasy5.csv"),
                                          QStringLiteral("California Fantasy 5"), QStringLiteral("5"),
                                          QStringLiteral("0")));
    auto form = std::make_unique<TWheelNovaMainForm>(*config);
    ASSERT_TRUE(form->CanProceed());
    form->show();
    QApplication::processEvents();

    pickHistory(QStringLiteral("UK Lotto"));
    trigger(*form, "acChangeHistory");
    ASSERT_TRUE(config->CurrentHistory()->IsOpen());
    EXPECT_EQ(Child<QLineEdit>(*form, "edHistory")->text(), QStringLiteral("UK Lotto"));
    // Kept for the win check further down, which should start at the last drawing, so its index
    // equals this count.
    const int drawings = config->CurrentHistory()->DrawingCount();

    // Pick 6, the cheapest 3-if-6 wheel of 12 numbers, random balanced numbers.
    form->SelectPick(6);
    form->ShowTab(0);
    const tCatalogueGrid& g = form->Grid();
    int column = 1;
    while (column < g.ColumnCount() && g.Text(0, column) != QStringLiteral("3/6"))
        ++column;
    // With pick 6 the view's first row stands for 7 numbers, so 12 numbers are in row 12 - 6 - 1 =
    // 5. A key other than 0 then shows that the cell holds a wheel.
    grid(*form).setCurrentIndex(grid(*form).model()->index(12 - 6 - 1, column));
    ASSERT_NE(form->SelectedKey(), 0u);
    AnswerNextDialog<TPickNumbersForm>([](TPickNumbersForm* picks) {
        // The fixed seed has to come before the fill, so that the random numbers are the same on
        // each run.
        picks->SeedRandom(7);
        picks->FillBalancedRandom();
        Child<QPushButton>(*picks, "btnViewWheel")->click();
        // Queued once the picks have closed: the view may take their place in memory.
        AnswerNextDialog<TViewPrintform>([](TViewPrintform* view) {
            // The save window is taken as the next modal widget and reached through the names of
            // its children.
            AnswerNextModal([](QWidget* save) {
                Child<QLineEdit>(*save, "edDescription")->setText(QStringLiteral("my first wheel"));
                Child<QPushButton>(*save, "BtnSave")->click();
            });
            trigger(*view, "acSave");
            Child<QPushButton>(*view, "btnClose")->click();
        });
    });
    // Runs the whole chain queued above. The picks, the view and the save window have closed when
    // it returns, so the saved list can be checked at once.
    form->MakeWheel();
    ASSERT_EQ(config->SavedWheels().Count(), 1);
    // Slot 0 of the saved numbers is their count.
    EXPECT_EQ(config->SavedWheels().Numbers(0)[0], 12);
    EXPECT_TRUE(config->SavedWheels().Reference(0).contains(QStringLiteral("my first wheel")));

    // Reopened from the saved tab, driven over the history.
    form->ShowTab(kSavedTab);
    grid(*form).setCurrentIndex(grid(*form).model()->index(0, 0));
    // Starting at -1 tells a drive that never finished from one with no results.
    int driven = -1;
    AnswerNextDialog<TViewPrintform>([&driven](TViewPrintform* view) {
        AnswerNextDialog<TTestDriveForm>([&driven](TTestDriveForm* drive) {
            // The drive runs once the window shows, handling events as it goes:
            // wait for its result from a timer of the window.
            auto* poll = new QTimer(drive);
            QObject::connect(poll, &QTimer::timeout, drive, [&driven, drive, poll] {
                if (drive->Result().results.isEmpty())
                    return;
                // The timer stops before accept() so that no further tick handles the finished
                // drive again. As a child of the window it is deleted with it.
                poll->stop();
                driven = int(drive->Result().results.size());
                drive->accept();
            });
            poll->start(20);
        });
        trigger(*view, "acTestDrive");
        Child<QPushButton>(*view, "btnClose")->click();
    });
    trigger(*form, "acSavedOpen");
    // The drive yields one result for each drawing in the selected range.
    EXPECT_EQ(driven, config->CurrentHistory()->DrawingsInRange());

    // Win check against the last drawing.
    int checked = 0;
    AnswerNextDialog<TWinCheck>([&checked](TWinCheck* check) {
        checked = check->Engine().DrawingIndex();
        check->accept();
    });
    trigger(*form, "acWinCheck");
    EXPECT_EQ(checked, drawings);

    // Exported as text; the file is shown with the desktop's program (recorded here).
    const QString exported = folder(QStringLiteral("export")) + QStringLiteral("mine");
    int answered = 0;
    // The count of 2 checked below proves that both the export dialog and the file dialog came up.
    // The second handler is queued after the click, so the file dialog opens once this handler is
    // done.
    AnswerNextDialog<TExportForm>([exported, &answered](TExportForm* dialog) {
        ++answered;
        Child<QPushButton>(*dialog, "btnExport")->click();
        AnswerNextDialog<QFileDialog>([exported, &answered](QFileDialog* save) {
            ++answered;
            // The name has no suffix here; the export adds .txt, as the path read back below
            // shows.
            save->selectFile(exported);
            static_cast<QDialog*>(save)->accept();
        });
    });
    SetUrlOpener(recordOpened);
    grid(*form).setCurrentIndex(grid(*form).model()->index(0, 0));
    trigger(*form, "acSavedExport");
    // Put back before the checks, so that a failed assertion cannot leave the recorder in place.
    SetUrlOpener(nullptr);
    EXPECT_EQ(answered, 2);
    QFile text(exported + QStringLiteral(".txt"));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    const QString tickets = QString::fromLatin1(text.readAll());
    EXPECT_TRUE(tickets.contains(QStringLiteral("Wheeling 12 numbers"))) << tickets.toStdString();
    EXPECT_TRUE(tickets.contains(QStringLiteral("Re: my first wheel")));
    ASSERT_EQ(opened().size(), 1);
    EXPECT_EQ(opened()[0].toLocalFile(), exported + QStringLiteral(".txt"));

    // The index of the by-numbers tab to PDF.
    form->ShowTab(1);
    const QString pdf = folder(QStringLiteral("print")) + QStringLiteral("index.pdf");
    AnswerNextDialog<TPrintDialogForm>([pdf](TPrintDialogForm* dialog) {
        auto* printers = Child<QComboBox>(*dialog, "cbPrinter");
        printers->setCurrentIndex(printers->findText(kSaveAsPdf));
        Child<QLineEdit>(*dialog, "edPdfFile")->setText(pdf);
        Child<QPushButton>(*dialog, "btnPrint")->click();
    });
    trigger(*form, "acPrintIndex");
    QProcess pdfText;
    pdfText.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(pdfText.waitForFinished(20000));
    EXPECT_TRUE(QString::fromUtf8(pdfText.readAllStandardOutput())
                    .contains(QStringLiteral("Index of Pick-6 No-Power Wheels By Numbers Used")));

    // Quit and start again.
    form->close();
    // The form was built on a reference to the configuration, so it goes first. The configuration
    // is then destroyed before start() runs, so that the old and the new one do not exist
    // together.
    form.reset();
    config.reset();
    config = start();
    form = std::make_unique<TWheelNovaMainForm>(*config);
    // Pick and tab are compared before ShowTab(), which would change the tab.
    EXPECT_EQ(form->Pick(), 6);
    EXPECT_EQ(form->Tab(), 1);
    EXPECT_EQ(Child<QLineEdit>(*form, "edHistory")->text(), QStringLiteral("UK Lotto"));
    form->ShowTab(kSavedTab);
    ASSERT_EQ(grid(*form).model()->rowCount(), 1);
    EXPECT_EQ(grid(*form).model()->index(0, 7).data().toString(), QStringLiteral("my first wheel"));
}

} // namespace
