/*
 * Drives the export, options and about windows the way a user would, by clicking their child
 * widgets, and then looks at the returned records, the settings, the clipboard and the log.
 * Dialogs that wait for the user get their clicks from a handler registered before the call that
 * opens them. Addresses to be opened go into a list instead of to the desktop, and message boxes
 * are recorded. The export and options tests that need settings build on WorkbenchTest and write
 * them before openWorkbench reads them.
 */
#include "SmallWheel.h"
#include "WorkbenchFixtures.h"
#include "engine/BaseWheel.h"
#include "output/fmAbout.h"
#include "output/fmExport.h"
#include "output/fmOptions.h"
#include "platform/uOpenUrl.h"
#include "uGuiTest.h"

#include <QCheckBox>
#include <QClipboard>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

// What the desktop was asked to open, instead of opening it.
QList<QUrl>& openedUrls()
{
    // The list lives inside a function because recordUrl is a free function with no object to keep
    // it in. It outlasts a single test, so tOpenerGuard has to empty it.
    static QList<QUrl> urls;
    return urls;
}

bool recordUrl(const QUrl& url)
{
    openedUrls() << url;
    return true;
}

// Diverts the opening of addresses into openedUrls for as long as it lives, so a test creates it
// before the first click on a link. It also clears the list, so what an earlier test opened is not
// counted.
class tOpenerGuard
{
public:
    tOpenerGuard()
    {
        openedUrls().clear();
        SetUrlOpener(recordUrl);
    }
    ~tOpenerGuard() { SetUrlOpener(nullptr); }
};

void click(QWidget* widget)
{
    // A child that was not found is reported here and the click is skipped; without the check
    // mouseClick would get a null widget.
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton);
}

QString clipboardText()
{
    return QGuiApplication::clipboard()->text();
}

// *** The export dialog

TEST(ExportForm, ShowsTheRecordAndEnablesTheNumbersThatApply)
{
    // The record is picked so that one number applies and one does not: MultiColumn needs the line
    // length, while without headings or footers there is no page for the lines per page to count.
    const tExportRules rules{kExportMultiColumn | kExportSums, tExportSeparator::Tab, 72, 3, 0};
    TExportForm form(rules);
    form.show();
    EXPECT_TRUE(Child<QCheckBox>(form, "cbxMultiColumn")->isChecked());
    EXPECT_TRUE(Child<QCheckBox>(form, "cbxSums")->isChecked());
    EXPECT_FALSE(Child<QCheckBox>(form, "cbxPageHeadings")->isChecked());
    EXPECT_TRUE(Child<QRadioButton>(form, "rbTab")->isChecked());
    EXPECT_TRUE(Child<QRadioButton>(form, "rbText")->isChecked());
    EXPECT_EQ(Child<QLineEdit>(form, "edLineLength")->text(), QStringLiteral("72"));
    EXPECT_EQ(Child<QLineEdit>(form, "edMargin")->text(), QStringLiteral("3"));
    // Reading the controls back without touching them must give the same record, or opening the
    // dialog and exporting would change settings by itself.
    EXPECT_EQ(form.Rules(), rules);

    auto* linesPerPage = Child<QLineEdit>(form, "edLinesPerPage");
    auto* lineLength = Child<QLineEdit>(form, "edLineLength");
    EXPECT_FALSE(linesPerPage->isEnabled());
    EXPECT_FALSE(Child<QLabel>(form, "lbLinesPerPage")->isEnabled());
    EXPECT_TRUE(lineLength->isEnabled());
    // Footers alone are enough to bring the page length into use; further down the headings alone
    // do the same.
    click(Child<QCheckBox>(form, "cbxPageFooters"));
    EXPECT_TRUE(linesPerPage->isEnabled());
    click(Child<QCheckBox>(form, "cbxPageFooters"));
    click(Child<QLabel>(form, "lbPageHeadings")); // the caption toggles its box
    EXPECT_TRUE(Child<QCheckBox>(form, "cbxPageHeadings")->isChecked());
    EXPECT_TRUE(linesPerPage->isEnabled());
    // The page headings are still on at this point, so the line length depends on MultiColumn and
    // not on them.
    click(Child<QCheckBox>(form, "cbxMultiColumn"));
    EXPECT_FALSE(lineLength->isEnabled());
    EXPECT_FALSE(Child<QLabel>(form, "lbLineLength")->isEnabled());

    // CSV has no pages, columns or separators; numbers and sums still apply.
    click(Child<QRadioButton>(form, "rbCsv"));
    EXPECT_FALSE(Child<QCheckBox>(form, "cbxPageHeadings")->isEnabled());
    EXPECT_FALSE(Child<QRadioButton>(form, "rbComma")->isEnabled());
    // The headings box is still checked but no longer counts, so the choice of CSV outweighs the
    // box that had enabled this field.
    EXPECT_FALSE(linesPerPage->isEnabled());
    EXPECT_TRUE(Child<QCheckBox>(form, "cbxLineNumbers")->isEnabled());
    EXPECT_TRUE(form.Rules().Has(kExportCsv));
}

TEST(ExportForm, NumberBoxesTakeDigitsOnly)
{
    TExportForm form(tExportRules{});
    auto* margin = Child<QLineEdit>(form, "edMargin");
    margin->clear();
    // The minus sign, the letter and the blank are refused as they are typed, and the two digits
    // remain as "12". A negative margin can therefore come from the stored text but not from the
    // keyboard.
    QTest::keyClicks(margin, QStringLiteral("-1a2 "));
    EXPECT_EQ(margin->text(), QStringLiteral("12"));
    QTest::keyClick(margin, Qt::Key_Backspace);
    EXPECT_EQ(margin->text(), QStringLiteral("1"));
    Child<QLineEdit>(form, "edLinesPerPage")->clear();
    // An empty box reads as 0, which for the page length means one page without end.
    EXPECT_EQ(form.Rules().linesPerPage, 0);
}

TEST(ExportForm, ExportTakesTheControlsAndCancelKeepsTheRecord)
{
    tExportRules rules{kExportSums, tExportSeparator::Space, 80, 0, 60};
    const tExportRules before = rules;
    // The handler is set up first because EditExportRules returns only after the dialog has been
    // closed. Several controls are changed before Cancel, so a record written too early would
    // differ from the copy in before.
    AnswerNextDialog<TExportForm>([](TExportForm* form) {
        click(Child<QPushButton>(*form, "btnDefault"));
        click(Child<QCheckBox>(*form, "cbxNotepad"));
        click(Child<QRadioButton>(*form, "rbNothing"));
        click(Child<QPushButton>(*form, "btnCancel"));
    });
    EXPECT_FALSE(EditExportRules(rules));
    EXPECT_EQ(rules, before);

    AnswerNextDialog<TExportForm>([](TExportForm* form) {
        click(Child<QPushButton>(*form, "btnDefault"));
        click(Child<QCheckBox>(*form, "cbxNotepad"));
        click(Child<QRadioButton>(*form, "rbNothing"));
        Child<QLineEdit>(*form, "edMargin")->setText(QStringLiteral("5"));
        click(Child<QPushButton>(*form, "btnExport"));
    });
    EXPECT_TRUE(EditExportRules(rules));
    // The expected record starts from the defaults and not from before: btnDefault must have
    // thrown away the Sums and Space the dialog was opened with.
    tExportRules expected;
    // Notepad is on by default, so the single click switched it off. The cast is needed because ~
    // works on an int and gives bits above the 16 of the field.
    expected.options &= uint16_t(~kExportNotepad);
    expected.separator = tExportSeparator::Nothing;
    expected.leftMargin = 5;
    EXPECT_EQ(rules, expected);
}

TEST(ExportForm, CopyTicketsPutsThePlainTicketsOnTheClipboard)
{
    const tWheel wheel = SmallWheel();
    const tExportRules rules{kExportLineNumbers | kExportPageHeadings, tExportSeparator::Comma, 80, 6, 60};
    TExportForm form(rules, &wheel);
    // Emptied first, so that text left by another test cannot pass for the copy.
    QGuiApplication::clipboard()->clear();
    click(Child<QPushButton>(form, "btnCopyTickets"));
    EXPECT_EQ(clipboardText(), ExportTicketsText(wheel, rules));
    // Neither the margin of 6 nor the page headings of the rules show up here, since the copy
    // holds the bare tickets.
    EXPECT_TRUE(clipboardText().startsWith(QStringLiteral(" 1,04,08,15\n 2,04,08,16\n")));
    // Without a wheel there is nothing to copy, and the button is not even created.
    EXPECT_EQ(TExportForm(rules).findChild<QPushButton*>(QStringLiteral("btnCopyTickets")), nullptr);
}

// *** The Export command's flow

class ExportFlowTest : public WorkbenchTest
{
protected:
    struct tAsked
    {
        QString suggested;
        bool csv = false;
    };

    // Answers the save question with answer (empty: cancel) and keeps what was asked.
    tExportFileAsk fileAsk(const QString& answer)
    {
        // The answer is captured by value because the function runs after fileAsk has returned. It
        // also writes to the test object, which has to be alive while the export runs.
        return [this, answer](QWidget*, const QString& suggested, bool csv) {
            asked = {suggested, csv};
            return answer;
        };
    }

    static QByteArray readAll(const QString& path)
    {
        QFile file(path);
        // A file that cannot be opened gives an empty array, so a missing export fails the
        // comparison in the test.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    tAsked asked;
    // As a member the guard is made anew for each test of this class, so each starts with an empty
    // list.
    tOpenerGuard opener;
};

TEST_F(ExportFlowTest, WritesTheFileStoresTheRulesThenOpensAndCopiesIt)
{
    seedSettings("ExportRules=[LineNumbers,Notepad,Clipboard],Comma,80,2,60");
    auto config = openWorkbench();
    // The path has no extension on purpose; the export has to add ".txt" itself, as the checks
    // below expect.
    const QString out = folder(QStringLiteral("exports")) + QStringLiteral("tickets");
    // Drops what was recorded before, so the check at the end sees just the boxes of this export.
    GuiPrompts() = tRecordingPrompts();
    AnswerNextDialog<TExportForm>([](TExportForm* form) {
        EXPECT_TRUE(Child<QCheckBox>(*form, "cbxLineNumbers")->isChecked());
        // Sums is added to the three stored options, so the written file and the stored rules must
        // both show the change made in the dialog.
        click(Child<QCheckBox>(*form, "cbxSums"));
        click(Child<QPushButton>(*form, "btnExport"));
    });
    QGuiApplication::clipboard()->clear();
    ASSERT_TRUE(
        ExportWheelWithDialog(*config, SmallWheel(), QStringLiteral("35110.010"), nullptr, fileAsk(out)));

    EXPECT_EQ(asked.suggested, config->DefaultExportDir() + QStringLiteral("Export_Of_35110.010.txt"));
    EXPECT_FALSE(asked.csv);
    const tExportRules used{kExportLineNumbers | kExportSums | kExportNotepad | kExportClipboard,
                            tExportSeparator::Comma, 80, 2, 60};
    const QByteArray written = readAll(out + QStringLiteral(".txt"));
    // An empty date will do because the date stands in the page heading, and these rules have
    // none.
    EXPECT_EQ(written, ExportWheelBytes(SmallWheel(), used, QString()));
    // Margin 2 and a ticket number two wide give three blanks before the 1.
    EXPECT_TRUE(written.startsWith("   1,04,08,15,27\r\n"));
    // Here the clipboard gets the file's own text with margin and "\r\n", unlike the Copy Tickets
    // button, which takes the bare tickets.
    EXPECT_EQ(clipboardText(), QString::fromLatin1(written));
    EXPECT_EQ(openedUrls(), QList<QUrl>{QUrl::fromLocalFile(out + QStringLiteral(".txt"))});
    EXPECT_EQ(config->ExportRules(), ExportRulesToText(used));
    // The folder of the chosen file is remembered, with its closing "/", apart from the rules.
    EXPECT_EQ(config->ExportDir(), at(QStringLiteral("exports/")));
    EXPECT_TRUE(GuiPrompts().Shown().isEmpty());
}

TEST_F(ExportFlowTest, CsvIsAskedForAndWrittenAsCsvWithoutOpeningOrCopying)
{
    auto config = openWorkbench();
    const QString out = folder(QStringLiteral("exports")) + QStringLiteral("sheet");
    AnswerNextDialog<TExportForm>([](TExportForm* form) {
        click(Child<QRadioButton>(*form, "rbCsv"));
        // No rules are seeded, so the defaults apply, with Notepad and Clipboard switched on. One
        // click on each turns it off, which is why nothing is opened or copied below.
        click(Child<QCheckBox>(*form, "cbxNotepad"));
        click(Child<QCheckBox>(*form, "cbxClipboard"));
        click(Child<QPushButton>(*form, "btnExport"));
    });
    // Any copying would replace this word, so finding it afterwards proves that the clipboard was
    // left alone.
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    ASSERT_TRUE(
        ExportWheelWithDialog(*config, SmallWheel(), QStringLiteral("35110.010"), nullptr, fileAsk(out)));
    EXPECT_TRUE(asked.csv);
    EXPECT_TRUE(asked.suggested.endsWith(QStringLiteral("/Export_Of_35110.010.csv")));
    // The Line and Sum columns come from the default rules, since choosing CSV keeps those two
    // options.
    EXPECT_EQ(readAll(out + QStringLiteral(".csv")).left(36),
              QByteArray("Line,B1,B2,B3,Sum\r\n1,4,8,15,27\r\n2,4,"));
    EXPECT_EQ(clipboardText(), QStringLiteral("kept"));
    EXPECT_TRUE(openedUrls().isEmpty());
    EXPECT_TRUE(ExportRulesFromText(config->ExportRules()).Has(kExportCsv));
}

TEST_F(ExportFlowTest, CancelAndUnwritableFilesLeaveTheSettingsAlone)
{
    auto config = openWorkbench();
    const QString rulesBefore = config->ExportRules();
    AnswerNextDialog<TExportForm>([](TExportForm* form) { click(Child<QPushButton>(*form, "btnExport")); });
    // The empty path stands for a cancelled save question. The command then returns false although
    // Export was clicked in the dialog.
    EXPECT_FALSE(
        ExportWheelWithDialog(*config, SmallWheel(), QStringLiteral("35110.010"), nullptr, fileAsk({})));
    EXPECT_EQ(config->ExportRules(), rulesBefore);

    GuiPrompts() = tRecordingPrompts();
    AnswerNextDialog<TExportForm>([](TExportForm* form) { click(Child<QPushButton>(*form, "btnExport")); });
    // The folders on the way do not exist, so the write fails after both questions were answered.
    // One error box has to name the path, and a file that was never written must not be opened.
    const QString bad = at(QStringLiteral("no/such/folder/x.txt"));
    EXPECT_FALSE(
        ExportWheelWithDialog(*config, SmallWheel(), QStringLiteral("35110.010"), nullptr, fileAsk(bad)));
    ASSERT_EQ(GuiPrompts().Shown().size(), 1);
    EXPECT_EQ(GuiPrompts().Shown()[0].kind, tPromptKind::Error);
    EXPECT_TRUE(
        GuiPrompts().Shown()[0].text.startsWith(QStringLiteral("Unable to write the export file ") + bad));
    EXPECT_TRUE(openedUrls().isEmpty());
}

// *** The options dialog

class OptionsFormTest : public WorkbenchTest
{
protected:
    // A folder holding count ".zvh" files.
    QString histories(const char* name, int count)
    {
        // The files hold a single character: what matters to these tests is how many files match
        // the mask, as a folder needs two of them to pass.
        const QString dir = folder(QLatin1String(name));
        for (int i = 0; i < count; ++i)
            EXPECT_TRUE(WriteTestFile(dir + QStringLiteral("h%1.zvh").arg(i), "x"));
        return dir;
    }
    // A browse that answers with folder and records the mask it was asked for.
    tHistoryFolderBrowse browseTo(const QString& folder)
    {
        // Stands in for the browse dialog. The mask is kept because it shows for which kind of
        // history the form asked.
        return [this, folder](QWidget*, const QString&, const QString& mask) {
            browsedMask = mask;
            return folder;
        };
    }
    QString browsedMask;
};

TEST_F(OptionsFormTest, SaveIsEnabledExactlyWhileSomethingDiffers)
{
    const QString zvh = histories("hist", 2);
    seedSettings(("zvhdir=" + zvh).toUtf8());
    auto config = openWorkbench();
    ASSERT_EQ(config->ZvhDir(), zvh);
    // The browse will answer with the same path in capitals, to find out whether the form treats
    // it as a change.
    TOptionsForm form(*config, nullptr, browseTo(zvh.toUpper()));
    form.show();
    auto* save = Child<QPushButton>(form, "btnSave");
    EXPECT_FALSE(save->isEnabled());
    EXPECT_EQ(Child<QLineEdit>(form, "edZvhFolder")->text(), FolderBoxText(zvh));

    click(Child<QCheckBox>(form, "cbxSplash"));
    EXPECT_TRUE(save->isEnabled());
    EXPECT_EQ(form.Changes(), kChangeSplash);
    // A click on the caption counts as a click on its box, so the setting is back where it began.
    // Save must go off again: it follows the difference from the stored settings, not the number
    // of clicks.
    click(Child<QLabel>(form, "lbSplash"));
    EXPECT_FALSE(save->isEnabled());

    click(Child<QRadioButton>(form, "rbAqd"));
    // Changes names the kind of difference, and going back to the first kind brings it to 0.
    EXPECT_EQ(form.Changes(), kChangeHistoryKind);
    click(Child<QRadioButton>(form, "rbZvh"));
    EXPECT_EQ(form.Changes(), 0);

    // The same folder with a trailing "/" is no change; another case is another folder here.
    Child<QLineEdit>(form, "edZvhFolder")->setText(zvh);
    EXPECT_FALSE(save->isEnabled());
    click(Child<QWidget>(form, "btnZvhFolder"));
    EXPECT_EQ(browsedMask, QStringLiteral("*.zvh"));
    // The box shows the folder as FolderBoxText gives it, without the closing "/", while the
    // stored setting has one. The form has to compare the two in the same form.
    EXPECT_EQ(Child<QLineEdit>(form, "edZvhFolder")->text(), FolderBoxText(zvh.toUpper()));
    EXPECT_EQ(form.Changes(), kChangeZvhFolder);
}

TEST_F(OptionsFormTest, SaveWritesTheChosenFolderAndCancelWritesNothing)
{
    const QString zvh = histories("hist", 2);
    const QString other = histories("other", 3);
    seedSettings(("zvhdir=" + zvh).toUtf8());
    auto config = openWorkbench();

    AnswerNextDialog<TOptionsForm>([](TOptionsForm* form) {
        click(Child<QCheckBox>(*form, "cbxHints"));
        // The folder box itself opens the browse when clicked, and its answer goes straight into
        // the box.
        click(Child<QLineEdit>(*form, "edZvhFolder"));
        click(Child<QPushButton>(*form, "btnCancel"));
    });
    EXPECT_FALSE(ShowProgramOptions(*config, nullptr, browseTo(other)));
    // Both changes, the folder and the hints, have to be gone after Cancel. The same clicks are
    // then repeated with Save, so the final button is the one difference between the two runs.
    EXPECT_EQ(config->ZvhDir(), zvh);
    EXPECT_TRUE(config->ShowHints());

    AnswerNextDialog<TOptionsForm>([](TOptionsForm* form) {
        click(Child<QCheckBox>(*form, "cbxHints"));
        click(Child<QLineEdit>(*form, "edZvhFolder"));
        click(Child<QPushButton>(*form, "btnSave"));
    });
    EXPECT_TRUE(ShowProgramOptions(*config, nullptr, browseTo(other)));
    EXPECT_EQ(config->ZvhDir(), other);
    EXPECT_FALSE(config->ShowHints());
}

TEST_F(OptionsFormTest, FolderProblemsAreShownAndAMissingFolderIsNotSaved)
{
    const QString thin = histories("thin", 1);
    seedSettings(("zvhdir=" + thin).toUtf8());
    auto config = openWorkbench();
    // Read back from the configuration, since this is the value the form starts with and the one
    // that must still be there after the refused save.
    const QString stored = config->ZvhDir();
    const QString gone = at(QStringLiteral("gone"));
    GuiPrompts() = tRecordingPrompts();
    TOptionsForm form(*config, nullptr, browseTo(gone));
    form.show();
    auto* problem = Child<QLabel>(form, "lbZvhProblem");
    // What is expected is worked out with the program's own check: the label shows exactly when
    // that check has something to say about the stored folder.
    EXPECT_EQ(problem->isVisible(), !HistoryFolderProblem(stored, HistoryMask(false)).isEmpty());
    click(Child<QWidget>(form, "btnZvhFolder"));
    EXPECT_TRUE(problem->isVisible());
    EXPECT_EQ(problem->text(), QStringLiteral("The folder %1 does not exist.").arg(gone));
    // Only the kind in use is checked.
    EXPECT_FALSE(Child<QLabel>(form, "lbAqdProblem")->isVisible());
    // A second, valid change goes along with the missing folder, to see what becomes of it when
    // the folder is refused.
    click(Child<QCheckBox>(form, "cbxSplash"));
    click(Child<QPushButton>(form, "btnSave"));
    // The window stays open so that the folder can be corrected, and Saved remains false.
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(form.Saved());
    ASSERT_EQ(GuiPrompts().Shown().size(), 1);
    EXPECT_EQ(GuiPrompts().Shown()[0].caption, QStringLiteral("Wheel Nova Program Options"));
    EXPECT_EQ(config->ZvhDir(), stored);
    // The splash setting was written all the same: the save holds back the missing folder, not the
    // changes beside it.
    EXPECT_FALSE(config->ShowSplash());
}

TEST_F(OptionsFormTest, TheBrowseDialogConfirmsOnlyFoldersWithTwoHistories)
{
    const QString one = histories("one", 1);
    const QString two = histories("two", 2);
    QString chosen;
    // The handler runs inside BrowseHistoryFolder, so the locals it captures by reference are
    // still alive when it uses them.
    AnswerNextModal([&](QWidget* dialog) {
        auto* tree = Child<QTreeView>(*dialog, "tvFolders");
        auto* ok = Child<QPushButton>(*dialog, "btnOK");
        auto* model = qobject_cast<QFileSystemModel*>(tree->model());
        EXPECT_EQ(model->filePath(tree->currentIndex()), FolderBoxText(one));
        // One history is below the two a folder needs, so the folder the dialog starts in cannot
        // be confirmed.
        EXPECT_FALSE(ok->isEnabled());
        EXPECT_EQ(Child<QLabel>(*dialog, "lbFolderProblem")->text(),
                  HistoryFolderProblem(one, QStringLiteral("*.zvh")));
        // Choosing another folder in the tree must bring a new check at once; OK has to be enabled
        // before the click below or the dialog would stay open.
        tree->setCurrentIndex(model->index(FolderBoxText(two)));
        EXPECT_TRUE(ok->isEnabled());
        click(ok);
    });
    chosen = BrowseHistoryFolder(nullptr, one, QStringLiteral("*.zvh"));
    // The answer is the path without a closing "/", the form FolderBoxText gives.
    EXPECT_EQ(chosen, FolderBoxText(two));
}

// *** About

tAboutFolders aboutFolders()
{
    // Program, data and history folder, in this order. They end in "/", while the clipboard and
    // the opened addresses are expected without it.
    return {QStringLiteral("/opt/wnova/bin/"), QStringLiteral("/home/p/.local/share/zentavo/wnova/"),
            QStringLiteral("/home/p/Lotto History/")};
}

TEST(AboutForm, FolderLabelsOpenTheirFoldersAndTwoCopyThem)
{
    tOpenerGuard opener;
    // The window deletes itself after closing, so it is made with new and watched through a
    // QPointer, which becomes null at that moment.
    QPointer<TAboutForm> form = new TAboutForm(aboutFolders(), QStringLiteral("https://www.zentavo.com"),
                                               QStringLiteral("dd/MM/yyyy"), false);
    form->show();
    EXPECT_EQ(Child<QLabel>(*form, "lbReleased")->text(), QStringLiteral("Released: 26/03/2024"));
    EXPECT_EQ(Child<QLabel>(*form, "lbProduct")->text(), QStringLiteral("Wheel Nova\u2122"));
    // A known text shows that the history label opens its folder without touching the clipboard,
    // unlike the next two labels.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    click(Child<QLabel>(*form, "lbHistoryFolder"));
    EXPECT_EQ(clipboardText(), QStringLiteral("before"));
    click(Child<QLabel>(*form, "lbProgramFolder"));
    EXPECT_EQ(clipboardText(), QStringLiteral("/opt/wnova/bin"));
    click(Child<QLabel>(*form, "lbDataFolder"));
    EXPECT_EQ(clipboardText(), QStringLiteral("/home/p/.local/share/zentavo/wnova"));
    click(Child<QLabel>(*form, "lbWebSite"));
    // The list follows the order of the clicks. The web address gets "?WheelNova" added, while the
    // folders are opened as local files.
    EXPECT_EQ(openedUrls(),
              (QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/home/p/Lotto History")),
                           QUrl::fromLocalFile(QStringLiteral("/opt/wnova/bin")),
                           QUrl::fromLocalFile(QStringLiteral("/home/p/.local/share/zentavo/wnova")),
                           QUrl(QStringLiteral("https://www.zentavo.com?WheelNova"))}));

    auto* label = Child<QLabel>(*form, "lbDataFolder");
    // The event is sent by hand, as no real pointer moves in a test. The label must turn bold and
    // underlined on entering and lose both on leaving.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(label, &enter);
    EXPECT_TRUE(label->font().bold() && label->font().underline());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(label, &leave);
    EXPECT_FALSE(label->font().bold() || label->font().underline());

    click(Child<QPushButton>(*form, "btnOK"));
    // A deferred delete normally waits for the event loop, and none runs here, so it has to be
    // carried out explicitly before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
}

TEST(AboutForm, TheSplashFadesOnItsTimerAndClosesItself)
{
    QPointer<TAboutForm> form = new TAboutForm(aboutFolders(), QStringLiteral("https://www.zentavo.com"),
                                               QStringLiteral("dd/MM/yyyy"), true);
    form->show();
    auto* timer = form->findChild<QTimer*>(QStringLiteral("tmFade"));
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    // The splash first stands unchanged for 5000 ms. The test calls FadeTick itself from here on,
    // so it need not wait for the timer.
    EXPECT_EQ(timer->interval(), 5000);
    form->FadeTick();
    // The first tick just ends the waiting and sets the shorter interval; the window is still
    // fully opaque.
    EXPECT_EQ(timer->interval(), 85);
    EXPECT_DOUBLE_EQ(form->windowOpacity(), 1.0);
    for (int i = 0; i < 25; ++i)
        form->FadeTick();
    EXPECT_EQ(timer->interval(), 35);
    // 25 ticks took the opacity from 255 to 130 parts of 255, which is 5 parts a tick. By now the
    // timer has also gone from 85 to 35 ms.
    EXPECT_NEAR(form->windowOpacity(), 130 / 255.0, 0.01);
    // At 5 parts a tick, 26 more ticks use up the 130 that are left. The loop stops if the window
    // is gone early, so the ASSERT below reports it instead of a null pointer being used.
    for (int i = 0; i < 26 && !form.isNull(); ++i)
        form->FadeTick();
    ASSERT_FALSE(form.isNull());
    EXPECT_TRUE(form->isVisible());
    // The closing takes a tick of its own, after the one that used up the opacity.
    form->FadeTick();
    EXPECT_FALSE(form->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());

    // Without the splash the timer never runs.
    TAboutForm plain(aboutFolders(), QString(), QStringLiteral("dd/MM/yyyy"), false);
    // The timer exists in the plain window as well, so an inactive one is expected here and not a
    // missing one.
    EXPECT_FALSE(plain.findChild<QTimer*>(QStringLiteral("tmFade"))->isActive());
}

// Adds nothing to WorkbenchTest but gives the test a suite name of its own, along with the
// settings and the log.
class AboutLogTest : public WorkbenchTest
{};

TEST_F(AboutLogTest, ShowAboutOpensAWindowThatLogsItsCloseAndEnd)
{
    auto config = openWorkbench();
    // ShowAbout returns while the window is still open, so the test can look at it and close it
    // with a key.
    QPointer<TAboutForm> form = ShowAbout(*config, QStringLiteral("https://www.zentavo.com"), false);
    ASSERT_FALSE(form.isNull());
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(form->Texts().dataFolder, FolderBoxText(config->DataDir()));
    QTest::keyClick(form.data(), Qt::Key_Escape);
    // The end of the window is logged when it is destroyed, so the pending delete must be carried
    // out before the log is read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
    const QStringList lines = logLines();
    const qsizetype opened = lines.indexOf(QStringLiteral("fmAbout.execute"));
    // indexOf gives -1 for a missing line. With opened known to be 0 or more, a missing close or
    // destroy line fails the comparisons below just as a wrong order does.
    ASSERT_GE(opened, 0);
    EXPECT_GT(lines.indexOf(QStringLiteral("fmAbout.Formclose")), opened);
    EXPECT_GT(lines.indexOf(QStringLiteral("fmAbout.Destroy")),
              lines.indexOf(QStringLiteral("fmAbout.Formclose")));
}

} // namespace
