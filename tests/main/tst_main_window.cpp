/*
 * Drives the main window through its real widgets and compares what it shows, stores and logs. The
 * fixture writes a small wheel library; a test then seeds settings, histories or saved wheels,
 * opens the settings object and builds the form on it, in that order, since the form reads its
 * start state while it is built. Input comes from clicks, key events, answers queued for modal
 * dialogs and requests passed to HandOver. Prompts are collected by GuiPrompts, so a test can
 * count and read them.
 */
#include "MainFixtures.h"
#include "SavedWheelFixtures.h"
#include "WorkbenchFixtures.h"
#include "history/uPackedDate.h"
#include "main/fmMain.h"
#include "main/fmWelcome.h"
#include "main/fmWheelRange.h"
#include "main/uMainState.h"
#include "picks/fmPickNumbers.h"
#include "platform/uBroadcast.h"
#include "platform/uSingleInstance.h"
#include "storage/uHandOver.h"
#include "storage/uSavedWheel.h"
#include "uGuiTest.h"
#include "uZvhWriter.h"

#include <QAction>
#include <QCheckBox>
#include <QEventLoop>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QWindow>

namespace {

// Stands in for the history selection dialog.
class tHistoryDialogProbe : public QWidget
{
    Q_OBJECT

public:
    // Being invokable lets this be called by name through the meta-object, so the caller needs no
    // knowledge of the class. That needs Q_OBJECT, and because the class lives in a source file,
    // the generated moc file is included at the end.
    Q_INVOKABLE void FavouritesChanged() { ++calls; }
    int calls = 0;
};

class MainWindowTest : public WorkbenchTest
{
protected:
    void SetUp() override
    {
        // The settings object is not opened here, because tests still have to write settings,
        // picks or histories that it reads when it opens.
        WorkbenchTest::SetUp();
        writeLibrary(TestWheels());
    }
    QString picksPath() const { return zvhDir() + QStringLiteral("ovplus.whl"); }
    // The launcher's picks file: pick 6 and these numbers.
    void writePicks(const std::vector<int>& numbers)
    {
        // The count of numbers matters to the tests, because the form turns it into the range it
        // selects.
        ASSERT_TRUE(WriteTestFile(picksPath(), HandOverBytes(kHandOverBytes, QByteArray(), 6, numbers)));
    }
    // A pick-6 history whose numbers go up to highest.
    QString writeHistory(int highest)
    {
        tZvhDescription d;
        d.lotteryName = QStringLiteral("Small Lotto");
        const quint16 first = PackDate(QDate(2021, 1, 1));
        d.ranges = {{first, highest, 0}};
        // The drawings are a week apart and their last number runs from 6 to 15, so the limit of
        // the pool comes from the range entry and not from the numbers drawn.
        for (int i = 0; i < 10; ++i)
            d.drawings.push_back({AddDaysToPackedDate(first, 7 * i), {1, 2, 3, 4, 5, 6 + i}, {}});
        const QString path = zvhDir() + QStringLiteral("small6.zvh");
        // The folder may not exist yet, and writing the file does not create it.
        QDir().mkpath(zvhDir());
        WriteZvh(d, path);
        return path;
    }
    static QTableView& grid(TWheelNovaMainForm& form)
    {
        return *form.findChild<QTableView*>(QStringLiteral("grdWheels"));
    }
};

// The form starts on top of other windows and gives that up once events have been processed, which
// is also when it begins to accept requests from a second start.
TEST_F(MainWindowTest, IsAMappedTopLevelWindowWithTheBuiltCaption)
{
    auto config = openWorkbench();
    TWheelNovaMainForm form(*config);
    ASSERT_TRUE(form.CanProceed());
    form.show();
    ASSERT_NE(form.windowHandle(), nullptr);
    EXPECT_TRUE(form.windowHandle()->flags() & Qt::WindowStaysOnTopHint)
        << "topmost until the first idle pass";
    QApplication::processEvents();
    EXPECT_TRUE(form.isWindow());
    EXPECT_TRUE(form.windowHandle()->isExposed());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Wheel  Nova"));
    EXPECT_FALSE(form.windowHandle()->flags() & Qt::WindowStaysOnTopHint);
    // Both places are checked, because the flag of the native window and the flag stored in the
    // widget can differ.
    EXPECT_FALSE(form.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(form.ReadyForRequests());
    EXPECT_EQ(Child<QLabel>(form, "lbVersion")->text(), QStringLiteral("Version " WNOVA_VERSION));
    EXPECT_GE(form.width(), form.MinimumClientWidth());
    EXPECT_EQ(Child<QTabBar>(form, "tbTabs")->count(), 4);
}

TEST_F(MainWindowTest, StoredPickSizeIsKeptWithinThreeToTenAndToPicksWithWheels)
{
    // The size is first brought into 3 to 10 and then checked against the library. Thus 2 becomes
    // 3 and 12 becomes 10, while 8 is in range but has no wheels and falls to 3, the first size
    // that has some. Without a stored value the form starts with 6.
    const struct
    {
        QByteArray stored;
        int pick;
    } cases[] = {{"lastpicksize=2", 3}, {"lastpicksize=12", 10}, {"lastpicksize=8", 3}, {"", 6}};
    for (const auto& c : cases) {
        seedSettings(c.stored);
        auto config = openWorkbench();
        TWheelNovaMainForm form(*config);
        EXPECT_EQ(form.Pick(), c.pick) << c.stored.toStdString();
    }
}

TEST_F(MainWindowTest, CloseAndRestartKeepPickTabAndFontHeight)
{
    {
        auto config = openWorkbench();
        TWheelNovaMainForm form(*config);
        Child<QToolButton>(form, "btnPick5")->click();
        Child<QTabBar>(form, "tbTabs")->setCurrentIndex(2);
        form.FontLarger();
        EXPECT_EQ(form.GridFontHeight(), -17);
    }
    // The form writes these values when it is destroyed, so they can be read only after the inner
    // block has ended.
    EXPECT_EQ(storedMain(QStringLiteral("lastpicksize")), QStringLiteral("5"));
    EXPECT_EQ(storedMain(QStringLiteral("lasttab")), QStringLiteral("2"));
    EXPECT_EQ(storedMain(QStringLiteral("gridfontheight")), QStringLiteral("-17"));
    EXPECT_TRUE(logged(QStringLiteral("MainForm.FormDestroy.LastPickSize = 5")));
    // A second settings object and form stand for the next start of the program and must come up
    // with what the first pair left.
    auto config = openWorkbench();
    TWheelNovaMainForm form(*config);
    EXPECT_EQ(form.Pick(), 5);
    EXPECT_EQ(form.Tab(), 2);
    EXPECT_EQ(form.GridFontHeight(), -17);
    // The stored height is negative, and the grid's font gets its absolute value in pixels.
    EXPECT_EQ(grid(form).font().pixelSize(), 17);
}

TEST_F(MainWindowTest, WindowWidensToShowEveryColumn)
{
    auto config = openWorkbench();
    TWheelNovaMainForm form(*config);
    form.ShowTab(1);
    QTableView& view = grid(form);
    int columns = 0;
    for (int column = 0; column < view.model()->columnCount(); ++column)
        columns += view.horizontalHeader()->sectionSize(column);
    // Column 4 has to hold its widest possible text in full, whichever wheels the list happens to
    // show.
    EXPECT_GE(view.horizontalHeader()->sectionSize(4),
              view.fontMetrics().horizontalAdvance(QStringLiteral("WIN 10 WITH 10 RIGHT")));
    // The window must be at least as wide as all columns together, otherwise the last ones could
    // be reached only by scrolling.
    EXPECT_GE(form.width(), columns);
    EXPECT_GE(form.width(), form.MinimumClientWidth());
}

TEST_F(MainWindowTest, LockBoxTakesThePickSizeOfTheHistoryWhenChecked)
{
    auto config = openWorkbench();
    tZvhDescription d;
    d.lotteryName = QStringLiteral("Five Lotto");
    // Both counts are set for a pick-5 lotto, and the file needs just one drawing to be
    // selectable.
    d.pickSize = 5;
    d.mainCount = 5;
    const quint16 first = PackDate(QDate(2021, 1, 1));
    d.ranges = {{first, 39, 0}};
    d.drawings.push_back({first, {1, 2, 3, 4, 5}, {}});
    WriteZvh(d, zvhDir() + QStringLiteral("five5.zvh"));
    ASSERT_TRUE(config->SelectHistory(zvhDir() + QStringLiteral("five5.zvh")));
    TWheelNovaMainForm form(*config);
    // The pick size is moved away from the history's 5 first, so that the return to 5 further down
    // has a visible cause.
    form.SelectPick(6);
    auto* lock = Child<QCheckBox>(form, "cbxLock");
    // The box starts checked, so the first click releases the connection and leaves pick 6 alone.
    // The second click restores it, and at that moment the form takes over the history's pick
    // size.
    lock->click();
    EXPECT_TRUE(lock->toolTip().contains(QStringLiteral("are NOT connected")));
    EXPECT_EQ(form.Pick(), 6);
    lock->click();
    EXPECT_TRUE(lock->toolTip().contains(QStringLiteral("are connected")));
    EXPECT_EQ(form.Pick(), 5);
}

TEST_F(MainWindowTest, HintsFollowTheHintSettingsAndCanBeSwitchedOff)
{
    // The settings must be stored before the settings object opens. Hints are off here although
    // their look is fully set, so the test can show that the style applies while the hints stay
    // hidden.
    seedSettings("hwfontname=Arial\nhwfontsize=11\nhwfontcolor=White\nhwhintcolor=Blue\nhintpause=700\n"
                 "showhints=0");
    auto config = openWorkbench();
    TWheelNovaMainForm form(*config);
    EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 700);
    EXPECT_TRUE(qApp->styleSheet().contains(QStringLiteral("background-color: #0000ff;")))
        << qApp->styleSheet().toStdString();
    form.show();
    QApplication::processEvents();
    auto* seven = Child<QToolButton>(form, "btnPick7");
    // Sending the help event directly stands in for a resting mouse and avoids waiting for the 700
    // ms delay.
    const auto hover = [seven] {
        QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), seven->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(seven, &help);
    };
    QApplication::processEvents();
    hover();
    EXPECT_FALSE(QToolTip::isVisible());
    // Checking the action has to reach both the stored setting and the running program, since the
    // next hover must already show the hint.
    Child<QAction>(form, "acShowHints")->setChecked(true);
    EXPECT_TRUE(config->ShowHints());
    hover();
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("No pick-7 wheels are installed.")));
    // The hint belongs to the whole application, so it is closed before the form goes away.
    QToolTip::hideText();
}

TEST_F(MainWindowTest, StoredSavedTabStartsOnTheGuaranteeTab)
{
    seedSettings("lasttab=3");
    auto config = openWorkbench();
    TWheelNovaMainForm form(*config);
    // The form's own tab and the tab bar are set separately from outside view, so both are checked
    // to agree on the replacement.
    EXPECT_EQ(form.Tab(), 0);
    EXPECT_EQ(Child<QTabBar>(form, "tbTabs")->currentIndex(), 0);
}

TEST_F(MainWindowTest, PowerCountStopsAtFourAndAtTwoMainNumbers)
{
    auto config = openWorkbench();
    TWheelNovaMainForm form(*config);
    auto* more = Child<QToolButton>(form, "btnPowerMore");
    // With pick 6, four power numbers leave two main numbers, and both limits are reached
    // together. The last two of the six clicks therefore change nothing.
    for (int i = 0; i < 6; ++i)
        more->click();
    EXPECT_EQ(form.PowerCount(), 4);
    EXPECT_EQ(Child<QLabel>(form, "lbPowerCount")->text(), QStringLiteral("4"));
    // Pick 3 cannot carry the 4 power numbers now set. The count goes back to 0 and is not cut to
    // the largest allowed value, which would be 1.
    Child<QToolButton>(form, "btnPick3")->click();
    EXPECT_EQ(form.PowerCount(), 0);
    more->click();
    // The second click would leave a single main number and is ignored.
    more->click();
    EXPECT_EQ(form.PowerCount(), 1);
    Child<QToolButton>(form, "btnPowerLess")->click();
    // One step down from 0 would be negative, so this click has no effect either.
    Child<QToolButton>(form, "btnPowerLess")->click();
    EXPECT_EQ(form.PowerCount(), 0);
}

TEST_F(MainWindowTest, PickWithoutWheelsCannotBeChosen)
{
    auto config = openWorkbench();
    TWheelNovaMainForm form(*config);
    auto* seven = Child<QToolButton>(form, "btnPick7");
    EXPECT_EQ(seven->toolTip(), QStringLiteral("No pick-7 wheels are installed."));
    EXPECT_TRUE(seven->styleSheet().contains(QStringLiteral("silver")));
    // A click on the silver button is ignored, and pick 6 stays marked in yellow. Pick 5 has
    // wheels but is not chosen and keeps the third colour.
    seven->click();
    EXPECT_EQ(form.Pick(), 6);
    EXPECT_TRUE(Child<QToolButton>(form, "btnPick6")->styleSheet().contains(QStringLiteral("color: yellow")));
    EXPECT_TRUE(Child<QToolButton>(form, "btnPick5")
                    ->styleSheet()
                    .contains(QStringLiteral("color: rgb(239,201,201)")));
    // Asking for the size in code behaves differently from the click: it falls to the first size
    // with wheels, 3.
    form.SelectPick(7);
    EXPECT_EQ(form.Pick(), 3);
}

TEST_F(MainWindowTest, HistoryOfThirtyNineNumbersLimitsTheByNumbersTab)
{
    auto config = openWorkbench();
    ASSERT_TRUE(config->SelectHistory(writeHistory(39)));
    TWheelNovaMainForm form(*config);
    form.ShowTab(1);
    const tCatalogueGrid& g = form.Grid();
    // The grid counts its heading as row 0, so four wheels make five rows and the loop starts at
    // 1.
    ASSERT_EQ(g.RowCount(), 1 + 4);
    for (int row = 1; row < g.RowCount(); ++row)
        EXPECT_LE(g.Text(row, 0).toInt(), 39) << row;
    // The field shows the lottery name from the file and not the file name.
    EXPECT_EQ(Child<QLineEdit>(form, "edHistory")->text(), QStringLiteral("Small Lotto"));
}

TEST_F(MainWindowTest, EnterMakesTheSelectedWheelAndRefusesOneLargerThanTheHistory)
{
    auto config = openWorkbench();
    ASSERT_TRUE(config->SelectHistory(writeHistory(39)));
    TWheelNovaMainForm form(*config);
    QTableView& view = grid(form);
    const tCatalogueGrid& g = form.Grid();
    // Looks up a column by its label in heading row 0. Column 0 is skipped, and an unknown label
    // ends at ColumnCount(), which is no valid column.
    const auto columnOf = [&g](const QString& label) {
        int column = 1;
        while (column < g.ColumnCount() && g.Text(0, column) != label)
            ++column;
        return column;
    };
    const int column = columnOf(QStringLiteral("3/3"));
    // Grid row 1 holds 7 numbers, so a wheel of n numbers stands in grid row n - 6. The view's
    // model leaves out the heading, which takes off one more: 42 numbers are in model row 35.
    view.setCurrentIndex(view.model()->index(42 - 6 - 1, column));
    // Guards the row and column arithmetic: if the selection were another wheel, the refusal below
    // would prove nothing.
    ASSERT_EQ(form.SelectedKey(), kSix3of3in42);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&view, &enter);
    // The wheel needs 42 numbers and the history has 39, so a prompt appears in place of the
    // dialog.
    ASSERT_EQ(GuiPrompts().Shown().size(), 1);
    EXPECT_EQ(
        GuiPrompts().Shown()[0].text,
        QStringLiteral("This wheel uses numbers higher than the history.  If you really want to make a wheel "
                       "this large, please select a history with a large enough number pool or select the "
                       "\"No History Selected\" option"));
    // Ten numbers fit into the history; they stand in model row 3.
    view.setCurrentIndex(view.model()->index(10 - 6 - 1, columnOf(QStringLiteral("3/6"))));
    // Starts as true so that the check fails if the dialog never opens and the answer never runs.
    bool readyWhileOpen = true;
    // The answer has to be registered before the key is sent, because the form opens the dialog
    // while it handles the key and does not return until it is closed.
    AnswerNextDialog<TPickNumbersForm>([&form, &readyWhileOpen](TPickNumbersForm* picks) {
        readyWhileOpen = form.ReadyForRequests();
        picks->reject();
    });
    QApplication::sendEvent(&view, &enter);
    // The count is still 1, so the smaller wheel raised no prompt of its own.
    EXPECT_EQ(GuiPrompts().Shown().size(), 1);
    EXPECT_FALSE(readyWhileOpen);
    EXPECT_TRUE(form.ReadyForRequests());
}

TEST_F(MainWindowTest, EmptySavedTabShowsOneRowWithItsHint)
{
    auto config = openWorkbench();
    TWheelNovaMainForm form(*config);
    Child<QTabBar>(form, "tbTabs")->setCurrentIndex(3);
    QAbstractItemModel& model = *grid(form).model();
    // The single row is a placeholder, not a saved wheel; the checks at the end make sure that it
    // cannot be opened, win-checked or selected.
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.data(model.index(0, 7), Qt::ToolTipRole).toString(),
              QStringLiteral("No wheels have been saved."));
    EXPECT_EQ(form.HelpTopic(), 10068);
    auto* warning = Child<QAction>(form, "acShowDeleteWarning");
    EXPECT_TRUE(warning->isChecked());
    // Changing the action writes through to the settings object at once.
    warning->setChecked(false);
    EXPECT_FALSE(config->DeleteSavedWarn());
    // The form is never shown here, so isVisible would be false for each button. isVisibleTo tells
    // whether the button would appear along with the form.
    EXPECT_TRUE(Child<QToolButton>(form, "btnAll")->isVisibleTo(&form));
    EXPECT_FALSE(Child<QToolButton>(form, "btnPowerMore")->isVisibleTo(&form));
    EXPECT_TRUE(Child<QToolButton>(form, "btnSavedOpen")->isVisibleTo(&form));
    Child<QToolButton>(form, "btnSavedOpen")->click();
    Child<QToolButton>(form, "btnWinCheck")->click();
    EXPECT_TRUE(GuiPrompts().Shown().isEmpty()) << "nothing to open or check";
    EXPECT_EQ(form.SelectedSaved(), -1);
}

TEST_F(MainWindowTest, RangeDialogStoresTheChosenRangeAndGraysTheRest)
{
    auto config = openWorkbench();
    TWheelNovaMainForm form(*config);
    form.ShowTab(1);
    // Queued before the button is clicked, since the click runs the modal dialog and comes back
    // only after OK.
    AnswerNextDialog<TWheelRangeForm>([](TWheelRangeForm* dialog) {
        auto* low = Child<QSpinBox>(*dialog, "spLow");
        auto* high = Child<QSpinBox>(*dialog, "spHigh");
        // The limits come from the library: the wheels listed on this tab run from 10 to 42
        // numbers.
        EXPECT_EQ(low->minimum(), 10);
        EXPECT_EQ(high->maximum(), 42);
        EXPECT_EQ(Child<QLabel>(*dialog, "lbHigh")->text(), QStringLiteral("Highest (42 numbers):"));
        high->setValue(30);
        low->setValue(12);
        // High is set to 11 while low is 12. The dialog keeps low at or below high by pulling low
        // down to 11, which leaves the range 11 to 11.
        high->setValue(11);
        EXPECT_EQ(low->value(), 11);
        Child<QPushButton>(*dialog, "btnOK")->click();
    });
    Child<QToolButton>(form, "btnRange")->click();
    EXPECT_EQ(config->ByNumbersRange(), std::make_pair(11, 11));
    EXPECT_EQ(form.NumbersRange(), std::make_pair(11, 11));
    const tCatalogueGrid& g = form.Grid();
    // Wheels outside the range stay in the list and are only grayed, here the first one.
    EXPECT_EQ(g.Background(1, 1), kOutOfRange);
    // The view's rows start below the heading, so one is added before comparing with the grid's
    // row. The selection has moved to the start of the range.
    EXPECT_EQ(grid(form).currentIndex().row() + 1, g.RangeRow());
}

TEST_F(MainWindowTest, RangeDialogOkWithoutAChangeStoresNoRange)
{
    auto config = openWorkbench();
    TWheelNovaMainForm form(*config);
    form.ShowTab(2);
    AnswerNextDialog<TWheelRangeForm>(
        [](TWheelRangeForm* dialog) { Child<QPushButton>(*dialog, "btnOK")->click(); });
    form.EditRange();
    // A pair of zeros means that no range is set. OK on untouched limits must keep it so and must
    // not store the limits themselves as a range.
    EXPECT_EQ(config->ByGamesRange(), std::make_pair(0, 0));
    EXPECT_EQ(form.CostRange(), std::make_pair(0, 0));
}

TEST_F(MainWindowTest, NumbersHandedOverWhileAToolIsOpenWaitUntilItCloses)
{
    // Eleven numbers lead to the range 11 to 11 on the by-numbers tab, already while the form is
    // built from its start arguments.
    writePicks({3, 9, 14, 20, 27, 31, 38, 40, 41, 44, 45});
    auto config = openWorkbench({QStringLiteral("/f"), picksPath()});
    TWheelNovaMainForm form(*config);
    EXPECT_EQ(form.Tab(), 1);
    EXPECT_EQ(form.NumbersRange(), std::make_pair(11, 11));
    // Leaving the tab first makes it visible when the next request is carried out.
    form.ShowTab(0);
    form.SetReadyForRequests(false);
    // Eight numbers replace the eleven, so the two requests can be told apart by their range.
    writePicks({5, 6, 7, 8, 9, 10, 11, 12});
    // The form is not ready, so the request is kept and neither tab nor range moves. Becoming
    // ready again carries it out without a further call.
    form.HandOver(1, 0);
    EXPECT_EQ(form.Tab(), 0);
    form.SetReadyForRequests(true);
    EXPECT_EQ(form.Tab(), 1);
    EXPECT_EQ(form.NumbersRange(), std::make_pair(8, 8));
    EXPECT_EQ(form.Grid().RangeRow(), grid(form).currentIndex().row() + 1);
}

TEST_F(MainWindowTest, SecondStartWithTenBringsPickTenOnTheGuaranteeTab)
{
    // Set before the claim and inherited by the second process, so both look for the running
    // instance in the same private folder.
    tEnvGuard runtime("XDG_RUNTIME_DIR", folder(QStringLiteral("run")).toUtf8());
    tSingleInstance instance(kInstanceName);
    ASSERT_TRUE(instance.Claim());
    auto config = openWorkbench();
    TWheelNovaMainForm form(*config);
    // The connection between the instance and the form is made here by hand, because the test has
    // no main function to do it.
    QObject::connect(&instance, &tSingleInstance::HandedOver, &form, &TWheelNovaMainForm::HandOver);
    form.ShowTab(2);
    // Processing events gives the form its idle pass, after which it accepts requests.
    QApplication::processEvents();
    ASSERT_TRUE(form.ReadyForRequests());
    QProcess second;
    QEventLoop loop;
    QObject::connect(&second, &QProcess::finished, &loop, &QEventLoop::quit);
    // Ends the wait after ten seconds if the second process does not finish, so the test cannot
    // hang.
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    second.start(QStringLiteral(WNOVA_BINARY_DIR "/src/main/mirelwn"), {QStringLiteral("10")});
    // The event loop has to run while waiting, because this process must receive the request and
    // act on it.
    loop.exec();
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    // The argument 10 arrives as the pick size. The form also leaves tab 2 for tab 0 and selects
    // the first row.
    EXPECT_EQ(form.Pick(), 10);
    EXPECT_EQ(form.Tab(), 0);
    EXPECT_EQ(grid(form).currentIndex().row(), 0);
}

TEST_F(MainWindowTest, PickRequestsOutsideTheLegacySizesAreIgnoredAndOneMeansTen)
{
    auto config = openWorkbench();
    TWheelNovaMainForm form(*config);
    form.ShowTab(2);
    form.SetReadyForRequests(true);
    // Pick 3 has wheels and could be chosen by its button, yet a request for it is dropped, and
    // the tab stays as it was.
    form.HandOver(0, 3);
    EXPECT_EQ(form.Pick(), 6);
    EXPECT_EQ(form.Tab(), 2);
    form.HandOver(0, 5);
    EXPECT_EQ(form.Pick(), 5);
    EXPECT_EQ(form.Tab(), 0);
    // A 1 is read as 10, so the form must not look for a pick size of 1.
    form.HandOver(0, 1);
    EXPECT_EQ(form.Pick(), 10);
    EXPECT_TRUE(
        logged(QStringLiteral("Zentavo Picks processing request received (2nd copy of program started)")));
}

TEST_F(MainWindowTest, NoLibraryCannotProceed)
{
    // The fixture has just written this library, so it is removed before the settings object
    // opens.
    QFile::remove(dataDir() + QStringLiteral("test.wln"));
    auto config = openWorkbench();
    TWheelNovaMainForm form(*config);
    // The constructor still returns a form after the failure. Callers have to ask CanProceed()
    // before they show it.
    EXPECT_FALSE(form.CanProceed());
    ASSERT_EQ(GuiPrompts().Shown().size(), 1);
    EXPECT_EQ(GuiPrompts().Shown()[0].caption, QStringLiteral("Program cannot proceed"));
    EXPECT_FALSE(GuiPrompts().Shown()[0].text.isEmpty());
    EXPECT_TRUE(logged(QStringLiteral("Mainform.create aborted")));
}

TEST_F(MainWindowTest, AllButtonListsTheSavedWheelsOfEveryPickSize)
{
    auto config = openWorkbench();
    tWheel six = FullWheel(6, 7, 0, {1, 2, 3, 4, 5, 6, 7}, QStringLiteral("six"));
    tWheel four = FullWheel(4, 5, 0, {1, 2, 3, 4, 5}, QStringLiteral("four"));
    // Both wheels are stored before the form is built; they differ in pick size so that the filter
    // has something to hide.
    ASSERT_TRUE(config->SavedWheels().Add(six));
    ASSERT_TRUE(config->SavedWheels().Add(four));
    TWheelNovaMainForm form(*config);
    form.ShowTab(3);
    QAbstractItemModel& model = *grid(form).model();
    // Only the pick-6 wheel is listed, because the saved tab follows the current pick size until
    // All is pressed.
    EXPECT_EQ(model.rowCount(), 1);
    Child<QToolButton>(form, "btnAll")->click();
    EXPECT_TRUE(form.AllPicks());
    ASSERT_EQ(model.rowCount(), 2);
    // The pick-4 wheel was added second but is listed first. Column 7 holds the description.
    EXPECT_EQ(model.data(model.index(0, 7)).toString(), QStringLiteral("four"));
    EXPECT_TRUE(Child<QToolButton>(form, "btnAll")->styleSheet().contains(QStringLiteral("color: yellow")));
    // Choosing a pick size ends the All state, and the list is filtered again.
    Child<QToolButton>(form, "btnPick6")->click();
    EXPECT_FALSE(form.AllPicks());
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.data(model.index(0, 7)).toString(), QStringLiteral("six"));
}

TEST_F(MainWindowTest, FavouritesFromAnotherProgramGoToTheOpenHistoryDialog)
{
    auto config = openWorkbench();
    TWheelNovaMainForm form(*config);
    tHistoryDialogProbe dialog;
    // No dialog is open yet, so this message is dropped. It must not be kept and delivered when
    // the dialog appears.
    form.FavouritesChanged(QStringLiteral("other-program"));
    form.SetHistoryDialog(&dialog);
    // A message with the program's own id is its own broadcast coming back and is ignored.
    form.FavouritesChanged(OwnBroadcastId());
    // Events are processed before the count is read, so a call that was merely queued would be
    // noticed as well.
    QApplication::processEvents();
    EXPECT_EQ(dialog.calls, 0);
    form.FavouritesChanged(QStringLiteral("other-program"));
    QApplication::processEvents();
    EXPECT_EQ(dialog.calls, 1);
    EXPECT_TRUE(logged(QStringLiteral("ZentavoFavoritesChanged passed on to the history dialog")));
}

TEST(WelcomeWindow, ShowsVersionReleaseAndTheProgramFolderInLowerCase)
{
    TWelcomeForm welcome(QStringLiteral("/Opt/Wheel Nova/"));
    // The folder is shown in lower case, but the spaces and the closing slash stay as they were
    // passed in.
    EXPECT_EQ(Child<QLabel>(welcome, "lbFolder")->text(), QStringLiteral("/opt/wheel nova/"));
    EXPECT_EQ(Child<QLabel>(welcome, "lbVersion")->text(), QStringLiteral("Version: " WNOVA_VERSION));
    EXPECT_EQ(Child<QLabel>(welcome, "lbReleased")->text(), QStringLiteral("Released: 03/26/2024"));
    EXPECT_EQ(Child<QLabel>(welcome, "lbTitle")->text(), QStringLiteral("Zentavo Wheel Nova"));
}

} // namespace

#include "tst_main_window.moc"
