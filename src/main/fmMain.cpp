/*
 * Runs the main window: a grid of wheels on several tabs, one of them for saved wheels, steered by
 * a pick size, a power count, a range per tab and the current history file. Commands change these
 * fields and call refreshGrid, which packs them into a view record and rebuilds the model when
 * that record differs from the last one or when forced. Wheels are opened through runToolLoop,
 * which alternates the number window and the view window and holds back requests from other
 * programs meanwhile. The constructor builds the widgets and calls startState only when the
 * catalogue holds a library; pick, font height and tab go back to the settings on destruction.
 */
#include "main/fmMain.h"

#include "engine/uCIndex.h"
#include "engine/uCombi.h"
#include "history/fmRangeForm.h"
#include "history/fmZvhOpenForm.h"
#include "history/uZvh.h"
#include "main/fmWheelRange.h"
#include "main/uHintStyle.h"
#include "main/uIndexPrint.h"
#include "main/uMainCommands.h"
#include "main/uMainState.h"
#include "make/fmMakeWheel.h"
#include "online/uOnlineServices.h"
#include "online/uOnlineSettings.h"
#include "output/fmAbout.h"
#include "output/fmExport.h"
#include "output/fmOptions.h"
#include "output/fmPrintDialog.h"
#include "output/fmWinInfo.h"
#include "output/uPrintSupport.h"
#include "picks/fmPickNumbers.h"
#include "platform/uBroadcast.h"
#include "platform/uOpenUrl.h"
#include "platform/uPrompts.h"
#include "storage/uConfigData.h"
#include "storage/uLog.h"
#include "storage/uSavedWheel.h"
#include "tools/fmWinCheck.h"
#include "view/fmViewPrint.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPrinter>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <thread>

namespace {

// The selectors work by object name, so the frames must keep the names pnTop and pnBottom set in
// buildTopBar and buildBottomBar; under another name a frame loses its gradient and its white
// labels.
const QString kBarStyle = QStringLiteral(
    "QFrame#pnTop, QFrame#pnBottom { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #34467a, "
    "stop:1 #1c2748); }"
    "QFrame#pnTop QLabel, QFrame#pnBottom QLabel, QFrame#pnTop QCheckBox { color: white; }");
const QString kPowerStyle = QStringLiteral(
    "QToolButton { color: white; background: #46598f; border: 1px solid #8090c0; border-radius: 3px; "
    "padding: 0px 6px; } QToolButton:hover { background: black; }");
const QString kLightPink = QStringLiteral("rgb(239,201,201)");
constexpr int kColumnPadding = 14;
// The grid's first rows: the font's height and this many pixels.
constexpr int kRowPadding = 6;
constexpr int kStartHeight = 640;

// The marker %1 stands in both rules, and one arg call replaces both. "yellow" therefore colours
// the text in the normal and in the hovered state, where the background turns black.
QString pickStyle(const QString& colour)
{
    return QStringLiteral(
               "QToolButton { color: %1; background: transparent; border: none; padding: 0px 2px; }"
               "QToolButton:hover { color: %1; background: black; font-weight: bold; }")
        .arg(colour);
}

} // namespace

TWheelNovaMainForm::TWheelNovaMainForm(tConfigdata& config, QWidget* parent)
    : QMainWindow(parent), config_(config), grid_(config.Catalogue(), config.SavedWheels()), model_(grid_)
{
    setObjectName(QStringLiteral("WheelNovaMainForm"));
    setStyleSheet(kBarStyle);
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("pnClient"));
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setCentralWidget(central);
    // The actions come first because the two bars and the menus put the action pointers into
    // buttons and lists; built earlier, those would get pointers not yet set.
    buildActions();
    buildTopBar();
    tabs_ = new QTabBar(central);
    tabs_->setObjectName(QStringLiteral("tbTabs"));
    for (int tab = 0; tab < kTabCount; ++tab)
        tabs_->addTab(TabCaption(tab));
    tabs_->setDrawBase(false);
    buildGrid(central);
    buildBottomBar();
    layout->addWidget(pnTop_);
    layout->addWidget(tabs_);
    layout->addWidget(grdWheels_, 1);
    layout->addWidget(pnBottom_);
    buildMenus();
    statusBar()->setObjectName(QStringLiteral("sbStatus"));
    hints_ = new tHintStyle(this);
    hints_->Apply(config_.HintSettings());

    // Connected only after the tabs were added: the first addTab makes its tab the current one and
    // emits currentChanged, which would run ShowTab before the grid and the bars exist.
    connect(tabs_, &QTabBar::currentChanged, this, &TWheelNovaMainForm::ShowTab);
    connect(grdWheels_, &QTableView::doubleClicked, this, &TWheelNovaMainForm::activateCell);
    connect(grdWheels_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        menu.addActions(tab_ == kSavedTab ? savedMenu_ : gridMenu_);
        // For a scroll area such as the table, the position of the menu request counts from the
        // viewport and not from the outer widget, so the viewport has to do the mapping.
        menu.exec(grdWheels_->viewport()->mapToGlobal(at));
    });

    // Without a library there is nothing to show. startState is skipped, canProceed_ tells the
    // owner and the destructor, and the opacity of 0 keeps the window unseen should it still be
    // shown.
    if (config_.Catalogue().LibraryCount() == 0) {
        canProceed_ = false;
        Prompts().ErrorBox(NoLibraryText(config_.Catalogue().LoadError(), config_.DataDir()), kCannotProceed);
        Log("Mainform.create aborted");
        setWindowOpacity(0);
        return;
    }
    startState();
}

TWheelNovaMainForm::~TWheelNovaMainForm()
{
    // Clearing ready_ first keeps refreshGrid from rebuilding the model while the window is taken
    // down. A window that could not proceed never loaded pick, font height and tab from the
    // settings, so writing them back would replace the stored values with unused ones.
    ready_ = false;
    if (!canProceed_)
        return;
    Log("MainForm.FormDestroy.LastPickSize = %d", pick_);
    config_.SetCurrentPick(pick_);
    config_.SetGridFontHeight(fontHeight_);
    config_.SetLastTab(tab_);
    Log("Mainform.Destory.SaveConfig");
}

// *** Building

void TWheelNovaMainForm::buildGrid(QWidget* parent)
{
    grdWheels_ = new QTableView(parent);
    grdWheels_->setObjectName(QStringLiteral("grdWheels"));
    grdWheels_->setModel(&model_);
    grdWheels_->setItemDelegate(new tCatalogueDelegate(grdWheels_));
    grdWheels_->setSelectionMode(QAbstractItemView::SingleSelection);
    grdWheels_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdWheels_->verticalHeader()->hide();
    grdWheels_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grdWheels_->horizontalHeader()->setHighlightSections(false);
    grdWheels_->setContextMenuPolicy(Qt::CustomContextMenu);
    // The filter lets Return and Enter act like a double click; see eventFilter.
    grdWheels_->installEventFilter(this);
}

// Makes an action owned by the window and also adds it to the window, so that its shortcut works
// even when no menu holds it. The object name matters: commandButton derives button names from it
// and SavedDelete looks an action up by it. An unavailable action is disabled and gets a status
// tip without the mnemonic mark, so "&Export" reads "Export is not available yet."
QAction* TWheelNovaMainForm::action(const char* name, const QString& text, bool available)
{
    auto* a = new QAction(text, this);
    a->setObjectName(QLatin1String(name));
    if (!available) {
        a->setEnabled(false);
        a->setStatusTip(QStringLiteral("%1 is not available yet.").arg(QString(text).remove(u'&')));
    }
    addAction(a);
    return a;
}

void TWheelNovaMainForm::buildActions()
{
    acMakeWheel_ = action("acMakeWheel", QStringLiteral("Make Wheel"));
    acWinInfo_ = action("acWinInfo", QStringLiteral("Win Info"));
    acRange_ = action("acRange", QStringLiteral("Range"));
    acSavedOpen_ = action("acSavedOpen", QStringLiteral("Open"));
    acSavedDelete_ = action("acSavedDelete", QStringLiteral("Delete"));
    acWinCheck_ = action("acWinCheck", QStringLiteral("Win Check"));
    acChangeHistory_ = action("acChangeHistory", QStringLiteral("Change History"));
    acHistoryRange_ = action("acHistoryRange", QStringLiteral("Change Range"));
    connect(acWinInfo_, &QAction::triggered, this, &TWheelNovaMainForm::WinInfo);
    connect(acSavedOpen_, &QAction::triggered, this, &TWheelNovaMainForm::SavedOpen);
    connect(acSavedDelete_, &QAction::triggered, this, &TWheelNovaMainForm::SavedDelete);
    connect(acWinCheck_, &QAction::triggered, this, &TWheelNovaMainForm::SavedWinCheck);
    connect(acChangeHistory_, &QAction::triggered, this, &TWheelNovaMainForm::ChangeHistory);
    connect(acHistoryRange_, &QAction::triggered, this, &TWheelNovaMainForm::HistoryRange);
    acShowHints_ = action("acShowHints", QStringLiteral("Show tooltip hints"));
    acShowHints_->setCheckable(true);
    acShowHints_->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_I), QKeySequence(Qt::ALT | Qt::Key_H)});
    acShowHints_->setShortcutContext(Qt::WindowShortcut);
    acMakeWheel_->setToolTip(QStringLiteral("Make the selected wheel."));
    connect(acMakeWheel_, &QAction::triggered, this, &TWheelNovaMainForm::MakeWheel);
    connect(acRange_, &QAction::triggered, this, &TWheelNovaMainForm::EditRange);
    // Bound to toggled and not to triggered, so the setChecked in startState also runs it when it
    // changes the state. The lambda reads hints_ when it runs; the constructor has made that
    // object by then.
    connect(acShowHints_, &QAction::toggled, this, [this](bool on) {
        config_.SetShowHints(on);
        hints_->SetEnabled(on);
    });
    QAction* larger = action("acFontLarger", QStringLiteral("Make Font Larger"));
    // Three key combinations serve one command: the plus of the keypad, the plus of the main keys,
    // and Ctrl with the equals key, which on many keyboards carries the plus as its shifted sign.
    larger->setShortcuts(
        {QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Plus)),
         QKeySequence(Qt::CTRL | Qt::Key_Equal), QKeySequence(Qt::CTRL | Qt::Key_Plus)});
    connect(larger, &QAction::triggered, this, &TWheelNovaMainForm::FontLarger);
    QAction* smaller = action("acFontSmaller", QStringLiteral("Make Font Smaller"));
    smaller->setShortcuts(
        {QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Minus)),
         QKeySequence(Qt::CTRL | Qt::Key_Minus)});
    connect(smaller, &QAction::triggered, this, &TWheelNovaMainForm::FontSmaller);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
}

void TWheelNovaMainForm::buildMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnFile"));
    file->addAction(acChangeHistory_);
    QAction* preferences = action("acPreferences", QStringLiteral("Preferences"));
    connect(preferences, &QAction::triggered, this, &TWheelNovaMainForm::Preferences);
    file->addAction(preferences);
    QAction* print = action("acPrintIndex", QStringLiteral("Print Index"));
    print->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_P), QKeySequence(Qt::Key_F2)});
    connect(print, &QAction::triggered, this, &TWheelNovaMainForm::PrintIndex);
    file->addAction(print);
    file->addSeparator();
    QAction* exit = action("acExit", QStringLiteral("Exit"));
    connect(exit, &QAction::triggered, this, &QWidget::close);
    file->addAction(exit);
    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnHelp"));
    addHelpActions(help);
    QAction* report = action("acAvailableWheels", QStringLiteral("Available Wheels"));
    report->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_I));
    connect(report, &QAction::triggered, this, &TWheelNovaMainForm::AvailableWheels);
    QAction* showDeleteWarning = action("acShowDeleteWarning", QStringLiteral("Show Delete Warning"));
    showDeleteWarning->setCheckable(true);
    showDeleteWarning->setChecked(config_.DeleteSavedWarn());
    connect(showDeleteWarning, &QAction::toggled, this, [this](bool on) { config_.SetDeleteSavedWarn(on); });
    gridMenu_ = {acShowHints_, acWinInfo_, acMakeWheel_, print};
    const auto savedAction = [this](const char* name, const QString& text,
                                    void (TWheelNovaMainForm::*command)()) {
        QAction* a = action(name, text);
        connect(a, &QAction::triggered, this, command);
        return a;
    };
    QAction* assign = savedAction("acSavedAssign", QStringLiteral("Change Assigned Lotto"),
                                  &TWheelNovaMainForm::SavedAssignLotto);
    assign->setToolTip(QStringLiteral("Assign selected History to this wheel."));
    QAction* savedPrint = action("acSavedPrint", QStringLiteral("Print List of Saved Wheels"));
    connect(savedPrint, &QAction::triggered, this, &TWheelNovaMainForm::PrintIndex);
    QAction* gridPrint = action("acGridPrint", QStringLiteral("Print Wheel Index"));
    connect(gridPrint, &QAction::triggered, this, &TWheelNovaMainForm::PrintIndex);
    acWinInfo_->setText(QStringLiteral("Win Info"));
    QAction* minMaxInfo = action("acMinMaxInfo", QStringLiteral("Minimum and Maximum Prize Info"));
    connect(minMaxInfo, &QAction::triggered, this, &TWheelNovaMainForm::WinInfo);
    QAction* makeFor = action("acMakeFor", QStringLiteral("Make a wheel for..."));
    makeFor->setToolTip(QStringLiteral("Make a wheel the libraries do not hold."));
    // With true the maker's window opens even when the current cell gives no usable start; a
    // double click passes false and then does nothing without such a cell.
    connect(makeFor, &QAction::triggered, this, [this] { makeMissingWheel(true); });
    QAction* makeSelected = action("acMakeSelected", QStringLiteral("Make Selected Wheel"));
    connect(makeSelected, &QAction::triggered, this, &TWheelNovaMainForm::MakeWheel);
    gridMenu_ = {acShowHints_, minMaxInfo, makeSelected, makeFor, gridPrint};
    savedMenu_ = {
        acSavedOpen_,
        acWinCheck_,
        savedAction("acViewMinMax", QStringLiteral("View Min/Max Prizes"), &TWheelNovaMainForm::ViewMinMax),
        savedAction("acSavedEdit", QStringLiteral("Edit Description"),
                    &TWheelNovaMainForm::SavedEditDescription),
        assign,
        acShowHints_,
        savedAction("acSavedExport", QStringLiteral("Export"), &TWheelNovaMainForm::SavedExport),
        savedAction("acSavedBackup", QStringLiteral("Backup Saved Wheels"), &TWheelNovaMainForm::SavedBackup),
        savedAction("acSavedRestore", QStringLiteral("Restore Saved Wheels from Backup"),
                    &TWheelNovaMainForm::SavedRestore),
        acSavedDelete_,
        showDeleteWarning,
        savedPrint};
    acSavedDelete_->setShortcut(QKeySequence(Qt::Key_Delete));
    // With this context the Delete key works while the focus is inside this window, not in a
    // dialog opened from it. On the other tabs SavedDelete gets -1 from SelectedSaved and returns
    // at once.
    acSavedDelete_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
}

void TWheelNovaMainForm::buildTopBar()
{
    pnTop_ = new QFrame(this);
    pnTop_->setObjectName(QStringLiteral("pnTop"));
    auto* bar = new QHBoxLayout(pnTop_);
    bar->setContentsMargins(6, 4, 4, 4);
    bar->setSpacing(2);
    auto* lbPick = new QLabel(QStringLiteral("Pick Size:"), pnTop_);
    lbPick->setObjectName(QStringLiteral("lbPick"));
    bar->addWidget(lbPick);
    // The lambda takes pick by value, so each button keeps its own size. pickButtons_ is indexed
    // by the pick size itself and not from 0; stylePickButtons reads it the same way.
    for (int pick = kLowestPickButton; pick <= kHighestPickButton; ++pick) {
        auto* button = new QToolButton(pnTop_);
        button->setObjectName(QStringLiteral("btnPick%1").arg(pick));
        button->setText(PickButtonText(pick));
        button->setAutoRaise(true);
        connect(button, &QToolButton::clicked, this, [this, pick] { ClickPick(pick); });
        pickButtons_[pick] = button;
        bar->addWidget(button);
    }
    btnAll_ = new QToolButton(pnTop_);
    btnAll_->setObjectName(QStringLiteral("btnAll"));
    btnAll_->setText(QStringLiteral("All"));
    btnAll_->setToolTip(QStringLiteral("Click to see saved wheels of ALL Pick-sizes"));
    connect(btnAll_, &QToolButton::clicked, this, &TWheelNovaMainForm::ClickAll);
    bar->addWidget(btnAll_);
    bar->addSpacing(12);
    lbPower_ = new QLabel(QStringLiteral("Power Nrs:"), pnTop_);
    lbPower_->setObjectName(QStringLiteral("lbPower"));
    lbPowerCount_ = new QLabel(QStringLiteral("0"), pnTop_);
    lbPowerCount_->setObjectName(QStringLiteral("lbPowerCount"));
    btnPowerLess_ = new QToolButton(pnTop_);
    btnPowerLess_->setObjectName(QStringLiteral("btnPowerLess"));
    btnPowerLess_->setText(QStringLiteral("-"));
    btnPowerLess_->setToolTip(QStringLiteral("Click to see wheels with fewer Power Numbers"));
    btnPowerMore_ = new QToolButton(pnTop_);
    btnPowerMore_->setObjectName(QStringLiteral("btnPowerMore"));
    btnPowerMore_->setText(QStringLiteral("+"));
    btnPowerMore_->setToolTip(QStringLiteral("Click to see wheels with more power numbers."));
    btnPowerLess_->setStyleSheet(kPowerStyle);
    btnPowerMore_->setStyleSheet(kPowerStyle);
    connect(btnPowerLess_, &QToolButton::clicked, this, [this] { ChangePowerCount(-1); });
    connect(btnPowerMore_, &QToolButton::clicked, this, [this] { ChangePowerCount(+1); });
    bar->addWidget(lbPower_);
    bar->addWidget(lbPowerCount_);
    bar->addWidget(btnPowerLess_);
    bar->addWidget(btnPowerMore_);
    bar->addStretch(1);
    cbxLock_ = new QCheckBox(pnTop_);
    cbxLock_->setObjectName(QStringLiteral("cbxLock"));
    cbxLock_->setChecked(true);
    // The clicked signal comes from the user alone. Preferences and takeChosenHistory tick the box
    // with setChecked, and that must not run lockClicked, which could change the pick size.
    connect(cbxLock_, &QCheckBox::clicked, this, &TWheelNovaMainForm::lockClicked);
    edHistory_ = new QLineEdit(pnTop_);
    edHistory_->setObjectName(QStringLiteral("edHistory"));
    edHistory_->setReadOnly(true);
    edHistory_->setFixedWidth(edHistory_->fontMetrics().horizontalAdvance(QStringLiteral("W")) * 14);
    // The box only displays a name: eventFilter turns a left click on it into ChangeHistory, and
    // the custom menu replaces the text menu a line edit brings along.
    edHistory_->installEventFilter(this);
    edHistory_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(edHistory_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        menu.addActions({acHistoryRange_, acChangeHistory_});
        menu.exec(edHistory_->mapToGlobal(at));
    });
    btnHistoryRange_ = new QToolButton(pnTop_);
    btnHistoryRange_->setObjectName(QStringLiteral("btnHistoryRange"));
    btnHistoryRange_->setDefaultAction(acHistoryRange_);
    // The short text has to come after setDefaultAction, which gives the button the action's own
    // text, "Change Range".
    btnHistoryRange_->setText(QStringLiteral("Range"));
    btnHistoryRange_->setToolTip(
        QStringLiteral("Change RANGE of selected history used for Win Check and Test Drive."));
    btnHistory_ = new QToolButton(pnTop_);
    btnHistory_->setObjectName(QStringLiteral("btnHistory"));
    btnHistory_->setDefaultAction(acChangeHistory_);
    btnHistory_->setToolTip(QStringLiteral("Click to change to a different history file."));
    // From the right: history button, range 1 pixel left of it, the box and
    // the lock box 2 pixels apart.
    auto* history = new QHBoxLayout;
    history->setSpacing(0);
    history->addWidget(cbxLock_);
    history->addSpacing(2);
    history->addWidget(edHistory_);
    history->addSpacing(2);
    history->addWidget(btnHistoryRange_);
    history->addSpacing(1);
    history->addWidget(btnHistory_);
    bar->addLayout(history);
}

// The button's name is the action's name with "btn" in place of its first two characters:
// "acRange" gives "btnRange". All buttons made here get the same minimum width, that of "Make
// Wheel" plus 24 pixels, so shorter captions do not give narrower buttons.
QToolButton* TWheelNovaMainForm::commandButton(QAction* action, QHBoxLayout* layout)
{
    auto* button = new QToolButton(pnBottom_);
    button->setObjectName(QStringLiteral("btn") + action->objectName().mid(2));
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setMinimumWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("Make Wheel")) + 24);
    layout->addWidget(button);
    return button;
}

void TWheelNovaMainForm::buildBottomBar()
{
    pnBottom_ = new QFrame(this);
    pnBottom_->setObjectName(QStringLiteral("pnBottom"));
    auto* bar = new QHBoxLayout(pnBottom_);
    bar->setContentsMargins(8, 6, 5, 6);
    bar->setSpacing(8);
    // The order here is also the column order of the table in layoutForTab; a change in one place
    // needs the same change in the other, or tabs show the wrong buttons.
    QAction* const actions[] = {acMakeWheel_, acWinInfo_,     acRange_,
                                acSavedOpen_, acSavedDelete_, acWinCheck_};
    for (std::size_t i = 0; i < bottomButtons_.size(); ++i)
        bottomButtons_[i] = commandButton(actions[i], bar);
    bar->addStretch(1);
    lbVersion_ = new QLabel(QStringLiteral("Version ") + QStringLiteral(WNOVA_VERSION), pnBottom_);
    lbVersion_->setObjectName(QStringLiteral("lbVersion"));
    bar->addWidget(lbVersion_);
}

// *** Start

void TWheelNovaMainForm::startState()
{
    // Fills the window from the settings. Pick size, tab and range are settled first, then ready_
    // is set and showTab does the first build of the grid; the steps that have to wait for the
    // event loop are left to firstIdle.
    tCdxFile& catalogue = config_.Catalogue();
    // Measured before layoutForTab hides anything, so the width has room for the All button of the
    // saved tab and the history controls of the other tabs together.
    minimumWidth_ = pnTop_->sizeHint().width() + 20;
    setMinimumWidth(minimumWidth_);
    resize(minimumWidth_, kStartHeight);
    // Fixed at this height so that hiding controls on a change of tab does not make the bar jump.
    pnTop_->setFixedHeight(pnTop_->sizeHint().height());
    cbxLock_->setToolTip(LockHint(true));
    cbxLock_->setVisible(!config_.HistoryDir().isEmpty());
    setWindowTitle(MainCaption(catalogue.LibraryCount()));
    // Shown above the other windows without taking the focus, until the first idle pass.
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setAttribute(Qt::WA_ShowWithoutActivating, true);
    const int standardHeight = QFontMetrics(grdWheels_->font()).height();
    // A standard font 14 pixels high gives (14 + 6) / 14, about 1.43. styleGridFont hands this
    // ratio on with each new font height, so rows grow with the font. The max guards against
    // dividing by 0.
    rowRatio_ = double(standardHeight + kRowPadding) / std::max(1, standardHeight);
    fontHeight_ = config_.GridFontHeight();
    styleGridFont();
    showHistory();
    // Called before ready_ is set, so it settles the pick size, the power count and the buttons
    // but builds no grid.
    SelectPick(config_.CurrentPick());
    tab_ = StartTab(config_.LastTab(), false);
    const tNumbersList& handed = config_.HandedPicks();
    // Element 0 of the list is the count of numbers handed over. It is cut to what the catalogue's
    // last wheel by numbers can take: with 20 numbers handed and a last wheel of 18, the count
    // becomes 18 and the range runs from 18 to 18. The stored range is not read in this case, as
    // it would replace this one.
    if (handed[0] > 0) {
        passedNumbers_ = handed;
        const int count = catalogue.CountByNumbers(pick_, power_);
        const int largest = KeyNumbers(catalogue.WheelByNumbers(pick_, power_, count));
        const int numbers = std::min<int>(handed[0], largest);
        passedNumbers_[0] = uint8_t(numbers);
        numbersRange_ = {numbers, numbers};
        tab_ = StartTab(tab_, true);
    } else if (tab_ == 1 || tab_ == 2) {
        takeStoredRange();
    }
    acShowHints_->setChecked(config_.ShowHints());
    ready_ = true;
    {
        // The signal would run ShowTab, which takes the stored range and so would undo the range
        // made from the handed numbers. The call of showTab with false below does the work without
        // that.
        const QSignalBlocker quiet(tabs_);
        tabs_->setCurrentIndex(tab_);
    }
    showTab(tab_, false);
    QTimer::singleShot(0, this, &TWheelNovaMainForm::firstIdle);
    grdWheels_->setFocus();
}

// Runs once the event loop has control. It shows the splash window if wanted, ends the stay-on-top
// state and then does at most one of three things: the first-run help, the news of a new version,
// or the online checks. A first run therefore starts no online checks.
void TWheelNovaMainForm::firstIdle()
{
    if (config_.ShowSplash())
        about_ = ShowAbout(config_, siteAddress(), true, this);
    dropTopmost();
    config_.Catalogue().CloseLibraries();
    if (config_.FirstRun())
        config_.Help(kFirstRunTopic);
    else if (config_.NewVersion())
        config_.Help(kWhatsNewTopic);
    else if (online_ != nullptr)
        online_->StartChecks();
    // Needed for a stored "off": setChecked(false) on an action that is already unchecked emits
    // nothing, so the toggled handler has not passed that on.
    hints_->SetEnabled(config_.ShowHints());
    // A tool opened before this pass sets the flag when it closes.
    if (!toolOpen_)
        SetReadyForRequests(true);
}

// Takes the stay-on-top state away from the shown window (without making it
// anew, as setWindowFlags would) and brings it to the front.
void TWheelNovaMainForm::dropTopmost()
{
    setAttribute(Qt::WA_ShowWithoutActivating, false);
    if ((windowFlags() & Qt::WindowStaysOnTopHint) != 0) {
        // overrideWindowFlags changes the widget's own record and nothing on the screen, so the
        // platform window is told separately. windowHandle is null as long as there is no such
        // window.
        overrideWindowFlags(windowFlags() & ~Qt::WindowStaysOnTopHint);
        if (QWindow* window = windowHandle())
            window->setFlags(window->flags() & ~Qt::WindowStaysOnTopHint);
    }
    raise();
    activateWindow();
}

void TWheelNovaMainForm::leaveEvent(QEvent* event)
{
    // When the mouse leaves the window before the first idle pass, the stay-on-top state ends here
    // already; afterwards the flag is gone and this does nothing more.
    if ((windowFlags() & Qt::WindowStaysOnTopHint) != 0)
        dropTopmost();
    QMainWindow::leaveEvent(event);
}

// *** State shown

void TWheelNovaMainForm::styleGridFont()
{
    QFont font = grdWheels_->font();
    // A negative height counts pixels and a positive one points: -13 gives 13 pixels, 10 gives 10
    // points. A 0 becomes 1 point, because Qt takes no point size of 0.
    if (fontHeight_ < 0)
        font.setPixelSize(-fontHeight_);
    else
        font.setPointSize(std::max(1, fontHeight_));
    grdWheels_->setFont(font);
    grdWheels_->horizontalHeader()->setFont(font);
    // Lowered first, since a header does not make sections smaller than its minimum and small
    // fonts would otherwise get rows that are too high.
    grdWheels_->verticalHeader()->setMinimumSectionSize(1);
    grdWheels_->verticalHeader()->setDefaultSectionSize(RowHeightFor(QFontMetrics(font).height(), rowRatio_));
}

void TWheelNovaMainForm::stylePickButtons()
{
    const uint16_t mask = config_.Catalogue().PickMask();
    const QFont base = btnAll_->font();
    for (int pick = kLowestPickButton; pick <= kHighestPickButton; ++pick) {
        QToolButton* button = pickButtons_[pick];
        const bool has = PickHasWheels(mask, pick);
        QFont font = base;
        // Sizes without wheels are set 2 points smaller than the All button's font but not below
        // 4: 9 points give 7, and 5 give 4. Starting from that font each time keeps repeated calls
        // from shrinking them further.
        if (!has)
            font.setPointSizeF(std::max(4.0, base.pointSizeF() - 2));
        button->setFont(font);
        // While the saved tab shows all sizes, the All button is the yellow one and no pick button
        // counts as current.
        const bool current = pick == pick_ && !(tab_ == kSavedTab && allPicks_);
        button->setStyleSheet(pickStyle(!has      ? QStringLiteral("silver")
                                        : current ? QStringLiteral("yellow")
                                                  : kLightPink));
        button->setToolTip(PickButtonHint(pick, has));
    }
    btnAll_->setStyleSheet(pickStyle(allPicks_ ? QStringLiteral("yellow") : kLightPink));
}

void TWheelNovaMainForm::showHistory()
{
    const tZvh* history = config_.CurrentHistory();
    edHistory_->setText(HistoryName(history));
    edHistory_->setToolTip(HistoryHint(history));
    // The menu entry and the history button share this action, so both take the new caption.
    acChangeHistory_->setText(HistoryCommandCaption(history));
}

void TWheelNovaMainForm::status(const QString& text)
{
    statusBar()->showMessage(text, 8000);
}

// *** Commands of the bar

void TWheelNovaMainForm::SelectPick(int pick)
{
    // The size asked for may have no wheels; AvailablePick names the one to use, or 0 for none.
    // With 0 or the present size nothing changes, not even the power count, so callers cannot rely
    // on a reset.
    const int available = AvailablePick(config_.Catalogue().PickMask(), pick);
    if (available == 0 || available == pick_)
        return;
    pick_ = available;
    config_.SetCurrentPick(pick_);
    // A new pick size starts without power numbers. Callers that want a certain power count, such
    // as SavedOpen and SavedWinCheck, have to set it after this method.
    power_ = 0;
    lbPowerCount_->setText(QString::number(power_));
    stylePickButtons();
    if (ready_)
        refreshGrid();
}

void TWheelNovaMainForm::ClickPick(int pick)
{
    const bool wasAll = allPicks_;
    allPicks_ = false;
    if (PickHasWheels(config_.Catalogue().PickMask(), pick)) {
        const int before = pick_;
        SelectPick(pick);
        // The history follows the pick only while the lock box is ticked and only on a real
        // change; a click on the current size leaves the chosen file alone.
        if (pick_ != before && cbxLock_->isChecked()) {
            config_.ChooseHistoryForPick();
            showHistory();
        }
    }
    stylePickButtons();
    // SelectPick returns early when the size stays the same, so going from All back to that size
    // would leave the full list on the screen without this rebuild.
    if (wasAll && tab_ == kSavedTab)
        refreshGrid(true);
}

void TWheelNovaMainForm::ClickAll()
{
    allPicks_ = true;
    stylePickButtons();
    refreshGrid(true);
}

void TWheelNovaMainForm::ChangePowerCount(int delta)
{
    const int count = power_ + delta;
    // A count that is not allowed for this pick size is dropped without a message, and the label
    // keeps the old number.
    if (!PowerCountAllowed(pick_, count))
        return;
    power_ = count;
    lbPowerCount_->setText(QString::number(power_));
    refreshGrid();
}

void TWheelNovaMainForm::lockClicked(bool checked)
{
    cbxLock_->setToolTip(LockHint(checked));
    const tZvh* history = config_.CurrentHistory();
    // Unticking changes nothing but the tooltip. Ticking brings the grid to the pick size of the
    // open history, if there is one and the catalogue has wheels of that size.
    if (!checked || history == nullptr || !history->IsOpen())
        return;
    const int pick = history->PickSize();
    if (pick != pick_ && PickHasWheels(config_.Catalogue().PickMask(), pick))
        SelectPick(pick);
}

// The tab bar's slot, also used for a plain change of tab: it takes the stored range. Callers that
// have just set a range of their own use showTab with false.
void TWheelNovaMainForm::ShowTab(int tab)
{
    showTab(tab, true);
}

void TWheelNovaMainForm::showTab(int tab, bool takeRange)
{
    // Takes a tab number outside the range to the nearest tab, then sets the controls, the range
    // and the grid in this order, as the grid is built from the range.
    tab_ = std::clamp(tab, 0, kTabCount - 1);
    if (tabs_->currentIndex() != tab_) {
        // Without the blocker the tab bar would call ShowTab from inside this method and load the
        // stored range even when takeRange is false.
        const QSignalBlocker quiet(tabs_);
        tabs_->setCurrentIndex(tab_);
    }
    layoutForTab();
    if (takeRange && (tab_ == 1 || tab_ == 2))
        takeStoredRange();
    refreshGrid();
}

// To be called on tab 1 or 2 only, because each tab other than 1 is treated as tab 2. A stored
// pair counts when both ends are above 0; a pair such as 10 and 0 leaves the present range
// standing.
void TWheelNovaMainForm::takeStoredRange()
{
    const std::pair<int, int> stored = tab_ == 1 ? config_.ByNumbersRange() : config_.ByGamesRange();
    if (stored.first > 0 && stored.second > 0)
        (tab_ == 1 ? numbersRange_ : costRange_) = stored;
}

void TWheelNovaMainForm::layoutForTab()
{
    const bool saved = tab_ == kSavedTab;
    for (QWidget* w : std::initializer_list<QWidget*>{lbPower_, lbPowerCount_, btnPowerLess_, btnPowerMore_,
                                                      edHistory_, btnHistoryRange_, btnHistory_})
        w->setVisible(!saved);
    // Without a history folder there is no file to lock to, so the box stays hidden on all tabs.
    cbxLock_->setVisible(!saved && !config_.HistoryDir().isEmpty());
    btnAll_->setVisible(saved);
    // One row per tab, one column per button in the order of buildBottomBar: Make Wheel, Win Info,
    // Range, Open, Delete, Win Check. Tab 0 shows the first two, tabs 1 and 2 add Range, and the
    // saved tab shows the last three.
    const bool shown[kTabCount][6] = {{true, true, false, false, false, false},
                                      {true, true, true, false, false, false},
                                      {true, true, true, false, false, false},
                                      {false, false, false, true, true, true}};
    for (std::size_t i = 0; i < bottomButtons_.size(); ++i)
        bottomButtons_[i]->setVisible(shown[tab_][i]);
    acRange_->setToolTip(RangeHint(tab_));
    helpTopic_ = TabHelpTopic(tab_);
    // Hiding a button does not stop its action from being reached through a menu, so the actions
    // are disabled as well where they do not apply.
    acRange_->setEnabled(tab_ == 1 || tab_ == 2);
    acMakeWheel_->setEnabled(!saved);
    stylePickButtons();
}

// *** The grid

void TWheelNovaMainForm::refreshGrid(bool force)
{
    // Every rebuild of the model goes through here. Before ready_ is set nothing happens, so the
    // steps of the start can call methods that end in a refresh.
    if (!ready_)
        return;
    const tZvh* history = config_.CurrentHistory();
    tGridView view;
    view.tab = tab_;
    view.pick = pick_;
    view.power = power_;
    view.allPicks = allPicks_;
    // Without an open history the highest number is taken as 99.
    view.highestNumber = history != nullptr && history->IsOpen() ? history->CurrentHighest() : 99;
    view.numbersRange = numbersRange_;
    view.costRange = costRange_;
    view.shortDate = NormalisedShortDate(QLocale().dateFormat(QLocale::ShortFormat));
    // An equal view is not built again, which makes repeated calls cheap. The view does not hold
    // the saved list or the font, so callers that changed one of those must pass force.
    if (!force && builtOnce_ && view == built_)
        return;
    // Worked out before built_ is overwritten below. The cell is kept when the power count changed
    // while tab and pick size stayed the same; a new tab or size starts at its first cell.
    const bool keepPlace = builtOnce_ && built_.tab == tab_ && tab_ != kSavedTab && built_.power != power_ &&
                           built_.pick == pick_;
    const QModelIndex before = grdWheels_->currentIndex();
    built_ = view;
    builtOnce_ = true;
    model_.Rebuild(view);
    grdWheels_->setSelectionBehavior(grid_.SelectsRows() ? QAbstractItemView::SelectRows
                                                         : QAbstractItemView::SelectItems);
    sizeColumns();
    fitWidth();
    if (keepPlace && before.isValid()) {
        // The new table can be smaller: row 12 of the old one becomes row 7 in a table of 8 rows,
        // and the column is limited in the same way.
        const QModelIndex kept = model_.index(std::min(before.row(), model_.rowCount() - 1),
                                              std::min(before.column(), model_.columnCount() - 1));
        grdWheels_->setCurrentIndex(kept);
    } else if (tab_ == kSavedTab && grid_.SavedEntry(1) < 0) {
        // The first row of the list holds no saved wheel, so nothing is made current, and the
        // commands of this tab find no wheel to work on.
        grdWheels_->setCurrentIndex(QModelIndex());
    } else {
        grdWheels_->setCurrentIndex(
            model_.index(0, std::min(grid_.FixedColumns(), model_.columnCount() - 1)));
    }
    // Comes last because it may move the current cell that was just set.
    scrollToRange();
}

// Each column gets the wider of its sample text and its heading, plus the padding: a sample of 40
// pixels under a heading of 52 gives 66. On the saved tab the last column stretches over the rest.
void TWheelNovaMainForm::sizeColumns()
{
    const QFontMetrics metrics(grdWheels_->font());
    QHeaderView* header = grdWheels_->horizontalHeader();
    header->setStretchLastSection(tab_ == kSavedTab);
    for (int column = 0; column < model_.columnCount(); ++column) {
        const QString sample = grid_.WidthSample(column);
        const int width =
            std::max(metrics.horizontalAdvance(sample), metrics.horizontalAdvance(grid_.Text(0, column)));
        header->resizeSection(column, width + kColumnPadding);
    }
}

void TWheelNovaMainForm::fitWidth()
{
    // The description column of the saved tab takes what is left; it counts
    // with a short description.
    const int sized = tab_ == kSavedTab ? model_.columnCount() - 1 : model_.columnCount();
    int columns = 0;
    for (int column = 0; column < sized; ++column)
        columns += grdWheels_->horizontalHeader()->sectionSize(column);
    if (tab_ == kSavedTab)
        columns += grdWheels_->fontMetrics().horizontalAdvance(QStringLiteral("A description of the wheel"));
    const int frame = frameGeometry().width() - geometry().width();
    const int wanted = columns + frame / 3 + grdWheels_->verticalScrollBar()->sizeHint().width() +
                       2 * grdWheels_->frameWidth();
    int width = std::max(wanted, minimumWidth_);
    // The screen limits the width, but never below the minimum: 2500 wanted on a screen of 1920
    // gives 1920, while a screen of 600 with a minimum of 700 still gives 700.
    if (const QScreen* screen = this->screen())
        width = std::min(width, std::max(minimumWidth_, screen->availableGeometry().width()));
    resize(width, height());
}

void TWheelNovaMainForm::scrollToRange()
{
    // Grid rows count the heading as row 0, the model's rows do not, so grid row 12 is model row
    // 11. That row becomes current, and model row 10 is scrolled to the top so that the row before
    // the range stays in sight. For row 1 the max keeps the target at 0.
    const int row = grid_.RangeRow();
    if (row <= 0)
        return;
    grdWheels_->setCurrentIndex(model_.index(row - 1, 0));
    grdWheels_->scrollTo(model_.index(std::max(0, row - 2), 0), QAbstractItemView::PositionAtTop);
}

void TWheelNovaMainForm::selectRow(int row)
{
    // Row 1 is the first row under the heading and model row 0. Rows outside the grid are ignored,
    // so an empty grid keeps its state.
    if (row >= 1 && row < grid_.RowCount())
        grdWheels_->setCurrentIndex(model_.index(row - 1, grid_.FixedColumns()));
}

// The key of the current cell's wheel, or 0 when no cell is current. Callers also read a 0 from
// the grid as a cell without a wheel, so they must test for it before using the key. The 1 added
// to the row skips the heading.
uint32_t TWheelNovaMainForm::SelectedKey() const
{
    const QModelIndex index = grdWheels_->currentIndex();
    if (!index.isValid())
        return 0;
    return grid_.Key(index.row() + 1, index.column());
}

void TWheelNovaMainForm::FontLarger()
{
    setFontHeight(LargerFont(fontHeight_));
}

void TWheelNovaMainForm::FontSmaller()
{
    setFontHeight(SmallerFont(fontHeight_));
}

void TWheelNovaMainForm::setFontHeight(int height)
{
    if (height == fontHeight_)
        return;
    fontHeight_ = height;
    styleGridFont();
    // Forced, because the font is not part of the view and an equal view would otherwise keep the
    // old column widths.
    refreshGrid(true);
}

// The one way in for a double click and for Return. Column 0 does nothing except on the saved tab,
// where the whole row stands for a wheel. On tab 0 a cell without a key leads to the wheel maker;
// on tabs 1 and 2 MakeWheel itself returns for such a cell.
void TWheelNovaMainForm::activateCell(const QModelIndex& index)
{
    if (!index.isValid() || (tab_ != kSavedTab && index.column() < 1))
        return;
    if (tab_ == kSavedTab)
        SavedOpen();
    else if (tab_ == 0 && SelectedKey() == 0)
        makeMissingWheel(false);
    else
        MakeWheel();
}

bool TWheelNovaMainForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edHistory_ && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // Delayed until the mouse event is done, so that the dialog's own event loop does not run
        // inside the delivery of that event.
        QTimer::singleShot(0, this, &TWheelNovaMainForm::ChangeHistory);
        return true;
    }
    if (watched == grdWheels_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            activateCell(grdWheels_->currentIndex());
            // Consumed here, so the table does not handle the same key press a second time.
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// *** Commands

void TWheelNovaMainForm::MakeWheel()
{
    const uint32_t key = SelectedKey();
    if (key == 0)
        return;
    const tZvh* history = config_.CurrentHistory();
    // A wheel may not use more numbers than the open history's lottery has: with 49 as the highest
    // number, a wheel of 50 is refused with a message. Without an open history there is no such
    // limit.
    if (history != nullptr && history->IsOpen() && KeyNumbers(key) > history->CurrentHighest()) {
        Prompts().InfoBox(kNumbersAboveHistory, kApplicationTitle);
        return;
    }
    Log("MakeWheel Clicked: %s", qUtf8Printable(FullCodeOfKey(key, power_)));
    std::unique_ptr<tWheel> wheel = makeWheel(key, power_, passedNumbers_);
    if (wheel)
        runToolLoop(*wheel, 1);
}

void TWheelNovaMainForm::EditRange()
{
    if (tab_ != 1 && tab_ != 2)
        return;
    std::pair<int, int>& range = tab_ == 1 ? numbersRange_ : costRange_;
    // The form starts from the stored range of the tab, not from the one on display. Run changes
    // low and high in place, and they reach the member bound above only when the form is accepted.
    auto [low, high] = tab_ == 1 ? config_.ByNumbersRange() : config_.ByGamesRange();
    if (!TWheelRangeForm::Run(config_, pick_, power_, tab_ == 1, low, high, this))
        return;
    range = {low, high};
    refreshGrid(true);
}

// *** Requests from other programs

void TWheelNovaMainForm::SetReadyForRequests(bool ready)
{
    // A request that arrives while the flag is off waits in pendingNumbers_ or pendingPick_.
    // Turning the flag on serves it at once, so nobody has to ask again.
    readyForRequests_ = ready;
    if (ready)
        processRequests();
}

void TWheelNovaMainForm::HandOver(qint64 wParam, qint64 lParam)
{
    const tRequest request = RequestOfHandOver(wParam, lParam);
    // Written for both kinds of request, so a later pick request cancels a numbers request that is
    // still waiting.
    pendingNumbers_ = request.numbers;
    if (!request.numbers)
        pendingPick_ = request.pick;
    if (readyForRequests_)
        processRequests();
}

void TWheelNovaMainForm::processRequests()
{
    if (!pendingNumbers_ && pendingPick_ == 0)
        return;
    Log("Zentavo Picks processing request received (2nd copy of program started)");
    if (pendingNumbers_) {
        // Cleared before the work starts, so that the same request is not served twice, even when
        // loading the numbers fails.
        pendingNumbers_ = false;
        if (config_.ReloadDosPicks() && config_.HandedPicks()[0] > 0) {
            passedNumbers_ = config_.HandedPicks();
            SelectPick(config_.CurrentPick());
            const int count = passedNumbers_[0];
            numbersRange_ = {count, count};
            // Makes refreshGrid build again although the view may equal the last one. The false in
            // the next call protects the range just set: 12 numbers give the range 12 to 12.
            builtOnce_ = false;
            showTab(1, false);
            showHistory();
            raise();
            activateWindow();
        }
    } else {
        const int pick = pendingPick_;
        pendingPick_ = 0;
        // A size that is not served is dropped without a message; the waiting value was cleared
        // before this test.
        if (!ServedPickRequest(pick))
            return;
        SelectPick(pick);
        // The ranges of the last use do not carry over. When tab 1 or 2 is opened later, its
        // stored range is taken again if it has one.
        numbersRange_ = {0, 0};
        costRange_ = {0, 0};
        ShowTab(0);
        selectRow(1);
        raise();
        activateWindow();
    }
}

void TWheelNovaMainForm::FavouritesChanged(const QString& senderId)
{
    // This program's own broadcasts come back to it as well and are ignored by their sender. The
    // pointer is set only while the history dialog is open, and the queued call lets the dialog
    // react from its event loop and not in the middle of this one.
    if (senderId != OwnBroadcastId() && historyDialog_ != nullptr) {
        Log("ZentavoFavoritesChanged passed on to the history dialog");
        QMetaObject::invokeMethod(historyDialog_, "FavouritesChanged", Qt::QueuedConnection);
    } else {
        Log("ZentavoFavoritesChanged ignored");
    }
}

// *** Wheels of the grid and of the saved tab

std::unique_ptr<tWheel> TWheelNovaMainForm::makeWheel(uint32_t key, int powerCount,
                                                      const tNumbersList& numbers)
{
    // Fetches the wheel by its key, then adds the power count and the numbers, which the key does
    // not carry. The answer is null when the catalogue cannot deliver the wheel; the reason goes
    // to the log, and callers must test for it.
    std::unique_ptr<tWheel> wheel = config_.Catalogue().FetchWheel(key);
    if (!wheel) {
        Log("MainForm: wheel %s cannot be fetched", qUtf8Printable(FullCodeOfKey(key, powerCount)));
        return nullptr;
    }
    wheel->SetPowerCount(powerCount);
    wheel->SetNumbers(numbers);
    return wheel;
}

// The list index of the saved wheel in the current row, or -1 on another tab, without a current
// row or where the grid names no entry. The saved commands rely on this -1 to do nothing.
int TWheelNovaMainForm::SelectedSaved() const
{
    if (tab_ != kSavedTab)
        return -1;
    const QModelIndex index = grdWheels_->currentIndex();
    return index.isValid() ? grid_.SavedEntry(index.row() + 1) : -1;
}

std::unique_ptr<tWheel> TWheelNovaMainForm::savedWheel(int n)
{
    const tSavedWheels& saved = config_.SavedWheels();
    // Rebuilds the wheel from the catalogue and lays the stored facts over it. The lotto text has
    // the form "name;state", and only the name goes to the wheel: "abc;NY" gives "abc".
    std::unique_ptr<tWheel> wheel = makeWheel(saved.Key(n), saved.PowerCount(n), saved.Numbers(n));
    if (!wheel)
        return nullptr;
    wheel->SetSavedIndex(saved.IndexOf(n));
    wheel->SetReference(saved.Reference(n));
    wheel->SetLottoName(SplitSavedLotto(saved.LottoText(n)).name);
    wheel->SetLotteryTopNumber(uint32_t(saved.TopNumber(n)));
    wheel->SetSavedAt(saved.SavedAt(n));
    return wheel;
}

// Brings the history to the file a saved wheel was assigned to, and answers true only when that
// file was found. A text that stands for no lotto closes the current history. A file that is not
// there leaves the current history open and tells the user so.
bool TWheelNovaMainForm::selectSavedLotto(const QString& lottoText)
{
    const tSavedLotto lotto = SplitSavedLotto(lottoText);
    const QString file =
        SavedLottoFile(lotto.name, [this](const QString& name) { return config_.FullHistoryPath(name); });
    if (!file.isEmpty()) {
        // A text without a state keeps the last one, so an entry stored by name alone does not
        // empty the setting.
        config_.SetLastState(lotto.state.isEmpty() ? config_.LastState() : lotto.state);
        config_.SelectHistory(file);
        showHistory();
        return true;
    }
    if (IsNoLotto(lotto.name)) {
        config_.CurrentHistory()->Close();
        showHistory();
    } else {
        Prompts().InfoBox(LottoFileMissingText(lotto.name, HistoryName(config_.CurrentHistory())),
                          kApplicationTitle);
    }
    return false;
}

void TWheelNovaMainForm::rebuildSaved()
{
    if (tab_ == kSavedTab)
        refreshGrid(true);
}

void TWheelNovaMainForm::runToolLoop(tWheel& wheel, int mode)
{
    // Mode 1 is the number window, mode 2 the view and 0 the end: 1, 2, 1, 2, 0 is a player who
    // went back once to change the numbers. Both windows work on the same wheel. Requests wait
    // meanwhile, since serving one would change pick size and tab under the open window; toolOpen_
    // keeps firstIdle from switching them on too early.
    SetReadyForRequests(false);
    toolOpen_ = true;
    while (mode != 0)
        mode = runTool(mode, wheel);
    toolOpen_ = false;
    SetReadyForRequests(true);
}

int TWheelNovaMainForm::runTool(int mode, tWheel& wheel)
{
    if (mode == 1) {
        TPickNumbersForm picks(config_, wheel, this);
        return picks.exec() == QDialog::Accepted ? 2 : 0;
    }
    TViewPrintform view(wheel, config_, this);
    view.exec();
    return view.Result() == tViewResult::Modify ? 1 : 0;
}

// A wheel the catalogue lacks, made for the current "---" cell or for a cell
// the player chooses; it goes through the tool loop like a catalogue wheel.
void TWheelNovaMainForm::makeMissingWheel(bool askForCell)
{
    tMakeRequest request;
    // hardware_concurrency may answer 0 when the number is unknown, which becomes 1 thread; a
    // machine with 16 gets 4.
    request.threads = std::clamp(int(std::thread::hardware_concurrency()), 1, 4);
    const QModelIndex index = grdWheels_->currentIndex();
    std::optional<tCell> cell;
    // The power numbers are not part of the wheel's own pick. With pick size 6 and 1 power number
    // the main pick is 5, and model row 3 stands for 3 + 1 + 5 = 9 numbers. Column 0 is left out,
    // as in activateCell.
    if (tab_ == 0 && index.isValid() && index.column() >= 1)
        cell = CellOfGuarantee(pick_ - power_, grid_.guaranteeOf(index.column()),
                               index.row() + 1 + pick_ - power_);
    if (!cell && !askForCell)
        return;
    // Without a cell to start from, the form opens on a small one: pick size 6 without power
    // numbers gives the values 6, 10, 3 and 6.
    request.cell = cell.value_or(tCell{pick_ - power_, pick_ - power_ + 4, 3, pick_ - power_});
    std::unique_ptr<tWheel> wheel;
    {
        TMakeWheelForm form(request, config_.Catalogue(), config_.DataDir(), askForCell, this);
        if (form.exec() != QDialog::Accepted)
            return;
        // The wheel is taken out before the form goes at the end of this block, so the maker's
        // window is gone when the tool loop opens the next one.
        wheel = form.TakeWheel();
    }
    if (!wheel)
        return;
    Log("MakeWheel made: %s", qUtf8Printable(wheel->Name()));
    wheel->SetPowerCount(power_);
    wheel->SetNumbers(passedNumbers_);
    runToolLoop(*wheel, 1);
}

// *** Commands of the grid and the saved tab

void TWheelNovaMainForm::WinInfo()
{
    const uint32_t key = SelectedKey();
    // Does nothing on the saved tab, where ViewMinMax shows the same window with the power count
    // stored for the wheel.
    if (key != 0 && tab_ != kSavedTab)
        ShowWinInfo(config_, key, power_, this);
}

void TWheelNovaMainForm::ViewMinMax()
{
    const int n = SelectedSaved();
    if (n >= 0)
        ShowWinInfo(config_, config_.SavedWheels().Key(n), config_.SavedWheels().PowerCount(n), this);
}

void TWheelNovaMainForm::SavedOpen()
{
    const int n = SelectedSaved();
    if (n < 0)
        return;
    tSavedWheels& saved = config_.SavedWheels();
    // Count and All mode are noted before the tool loop, to tell afterwards whether the list has
    // to be built again.
    const int count = saved.Count();
    const bool all = allPicks_;
    std::unique_ptr<tWheel> wheel = savedWheel(n);
    selectSavedLotto(saved.LottoText(n));
    const int power = wheel ? wheel->PowerCount() : 0;
    // The key holds the main pick alone, so a main pick of 5 with 1 power number selects size 6.
    // SelectPick sets the power count to 0 on a change, which is why it is assigned after this
    // call.
    SelectPick(KeyPick(saved.Key(n)) + power);
    power_ = power;
    lbPowerCount_->setText(QString::number(power_));
    // Pick size and history have followed the entry even when its wheel could not be fetched; only
    // the tool loop is left out.
    if (!wheel)
        return;
    runToolLoop(*wheel, 2);
    if (saved.Count() != count || all) {
        allPicks_ = all;
        stylePickButtons();
        refreshGrid(true);
    }
}

void TWheelNovaMainForm::SavedWinCheck()
{
    const int n = SelectedSaved();
    if (n < 0)
        return;
    tSavedWheels& saved = config_.SavedWheels();
    std::unique_ptr<tWheel> wheel = savedWheel(n);
    if (!wheel)
        return;
    const QString lottoText = saved.LottoText(n);
    const bool noLotto = SplitSavedLotto(lottoText).name == kNoLottoSelected;
    const bool found = !noLotto && selectSavedLotto(lottoText);
    power_ = wheel->PowerCount();
    SelectPick(wheel->Pick() + power_);
    // SelectPick has reset the power count if the size changed, so it is set again before the
    // label and the grid use it.
    power_ = wheel->PowerCount();
    lbPowerCount_->setText(QString::number(power_));
    // A wheel saved without a lotto is checked with the history closed. If its lotto could not be
    // selected, the wheel takes the name of the history that is open now, or the text for no lotto
    // when none is.
    if (noLotto)
        config_.CurrentHistory()->Close();
    else if (!found)
        wheel->SetLottoName(config_.CurrentHistory()->IsOpen() ? config_.CurrentHistory()->BaseName()
                                                               : kNoLottoSelected);
    showHistory();
    refreshGrid();
    // The main window stays hidden while the check is open and comes back after the history has
    // been settled.
    hide();
    {
        const QString opening =
            config_.CurrentHistory()->IsOpen() ? config_.CurrentHistory()->FileName() : QString();
        tWinCheckServices services{config_, pick_, config_.CurrentHistory(),
                                   [this](int topic) { config_.Help(topic); },
                                   [this](QWidget* parent) { return changeCheckHistory(parent); }};
        TWinCheck check(*wheel, services, 0, this);
        check.exec();
        const QString closing =
            config_.CurrentHistory()->IsOpen() ? config_.CurrentHistory()->FileName() : QString();
        // The check can change the history through changeCheckHistory, and that change must not
        // outlast it. Opened on file A and closed on B, A is selected again; opened without a
        // file, or when A can no longer be selected, the history is closed.
        if (closing != opening && (opening.isEmpty() || !config_.SelectHistory(opening)))
            config_.CurrentHistory()->Close();
    }
    show();
    showHistory();
}

void TWheelNovaMainForm::SavedDelete()
{
    const int n = SelectedSaved();
    if (n < 0)
        return;
    tSavedWheels& saved = config_.SavedWheels();
    if (config_.DeleteSavedWarn()) {
        bool dontShow = false;
        const tPromptButton answer = Prompts().AskWithCheckBox(
            kSavedWheelsCaption,
            DeleteWarningText(saved, n, config_.DateFormat(), QLocale().timeFormat(QLocale::LongFormat)),
            QStringLiteral("Saved Wheel"), tPromptIcon::Question, pbNo, pbYes | pbNo, kDontShowAgain,
            dontShow);
        // The tick counts even when the answer is No: the warning is switched off while the wheel
        // stays. Unticking the menu entry too keeps the menu in step with the setting.
        if (dontShow) {
            config_.SetDeleteSavedWarn(false);
            if (auto* warning = findChild<QAction*>(QStringLiteral("acShowDeleteWarning")))
                warning->setChecked(false);
        }
        if (answer != pbYes)
            return;
    }
    // Noted before the rebuild, which moves the current cell. The entry after the deleted one
    // moves up into its row; after deleting the last of 5, row 4, the min gives row 3.
    const int row = grdWheels_->currentIndex().row();
    if (!saved.Delete(n))
        return;
    refreshGrid(true);
    if (model_.rowCount() > 0)
        grdWheels_->setCurrentIndex(model_.index(std::min(row, model_.rowCount() - 1), 0));
}

void TWheelNovaMainForm::SavedEditDescription()
{
    const int n = SelectedSaved();
    if (n < 0)
        return;
    tSavedWheels& saved = config_.SavedWheels();
    QInputDialog dialog(this);
    dialog.setObjectName(QStringLiteral("dlgDescription"));
    dialog.setWindowTitle(QStringLiteral("Change Description"));
    dialog.setLabelText(QStringLiteral("Enter Description"));
    dialog.setTextValue(SavedDescription(saved.Reference(n)));
    dialog.resize(std::max(dialog.width(), 420), dialog.height());
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The dialog shows the part SavedDescription takes from the reference, and EditedReference
    // gets the old reference as well as the new text. Storing the dialog's text directly would
    // lose whatever else the reference holds.
    saved.SetReference(n, EditedReference(saved.Reference(n), dialog.textValue()));
    // A repaint is enough because the entries and their order stay the same; a rebuild would lose
    // the current row.
    grdWheels_->viewport()->update();
}

void TWheelNovaMainForm::SavedAssignLotto()
{
    const int n = SelectedSaved();
    if (n < 0)
        return;
    const tZvh* history = config_.CurrentHistory();
    tAssignTarget target;
    // Without an open history the target keeps its default values, and AssignLottoRefusal decides
    // what that means for the user.
    if (history != nullptr && history->IsOpen())
        target = {true, history->BaseName(), history->PickSize(), history->CurrentHighest()};
    const QString refusal = AssignLottoRefusal(config_.SavedWheels(), n, target);
    if (!refusal.isEmpty()) {
        Prompts().InfoBox(refusal, kSavedWheelsCaption);
        return;
    }
    // Name and state are joined by a semicolon, the form SplitSavedLotto takes apart again when
    // the wheel is opened.
    config_.SavedWheels().SetLottoText(n, target.name + u';' + config_.LastState());
    grdWheels_->viewport()->update();
}

QString TWheelNovaMainForm::askFile(bool save, const QString& name, const QString& filter,
                                    const QString& suffix)
{
    QFileDialog dialog(this);
    dialog.setObjectName(QStringLiteral("dlgFile"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilter(filter);
    dialog.setDefaultSuffix(suffix);
    // The start name is split because the dialog takes folder and file separately. The answer is
    // the chosen path, or an empty string on cancel, which callers take as "do nothing". A name
    // typed without an extension gets the default suffix.
    const QFileInfo start(name);
    dialog.setDirectory(start.absolutePath());
    dialog.selectFile(start.fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

void TWheelNovaMainForm::SavedBackup()
{
    const QString file =
        askFile(true, config_.ExportDir() + kBackupFileName, kBackupFilter, QStringLiteral("swn"));
    if (file.isEmpty())
        return;
    try {
        config_.SavedWheels().Backup(file);
    } catch (const ESavedWheels& error) {
        Prompts().ErrorBox(QString::fromUtf8(error.what()), kSavedWheelsCaption);
        return;
    }
    // Remembered only after a backup that worked, since SavedRestore offers this file as its
    // starting point.
    config_.SetSwnBackup(file);
    Prompts().InfoBox(BackupDoneText(file), kSavedWheelsCaption);
}

void TWheelNovaMainForm::SavedRestore()
{
    const QString last = config_.SwnBackup();
    // The folder and the file name are joined without a separator, so ExportDir has to end in one.
    const QString start = !last.isEmpty() ? last : config_.ExportDir() + kBackupFileName;
    const QString file = askFile(false, start, kBackupFilter, QStringLiteral("swn"));
    if (file.isEmpty())
        return;
    try {
        config_.SavedWheels().Restore(file);
    } catch (const ESavedWheels& error) {
        Prompts().ErrorBox(QString::fromUtf8(error.what()), kSavedWheelsCaption);
        return;
    }
    // Forced, because the restored list is not part of the view and the grid would otherwise keep
    // the old entries.
    refreshGrid(true);
    Prompts().InfoBox(RestoreDoneText(file), kSavedWheelsCaption);
}

void TWheelNovaMainForm::SavedExport()
{
    const int n = SelectedSaved();
    if (n < 0)
        return;
    const std::unique_ptr<tWheel> wheel = savedWheel(n);
    if (wheel)
        ExportWheelWithDialog(config_, *wheel, CodeOfKey(wheel->Key(), wheel->PowerCount()), this);
}

void TWheelNovaMainForm::Preferences()
{
    if (!ShowProgramOptions(config_, this))
        return;
    // The pointer is used again after SelectHistory, so this method relies on the settings object
    // keeping one history object and loading it anew. It also relies on the pointer not being
    // null.
    const tZvh* history = config_.CurrentHistory();
    if (history->IsOpen())
        config_.SelectHistory(history->FileName());
    config_.Flush();
    SelectPick(config_.CurrentPick());
    // The box is ticked only for a history whose pick size has a button in the bar; otherwise it
    // keeps its state.
    if (history->IsOpen() && history->PickSize() <= kHighestPickButton)
        cbxLock_->setChecked(true);
    showHistory();
    refreshGrid();
}

// *** Print Index

void TWheelNovaMainForm::PrintIndex()
{
    const QString title = IndexTitle(tab_);
    if (tab_ == kSavedTab && config_.SavedWheels().Count() == 0) {
        Prompts().InfoBox(kNoWheelsSaved, title);
        return;
    }
    tPrintSettings settings = ReadPrintSettings(config_, DefaultPrinterName());
    const tIndexJob job{title, IndexHeading(tab_, pick_, power_), ReadTitleFont(config_),
                        ReadSmallFont(config_)};
    // The print dialog needs the number of pages before anything is printed, so the index is
    // measured on a printer of its own, which is gone when the block ends.
    int pages = 1;
    {
        // Measured on the chosen printer; a PDF file is only named, not written.
        QPrinter measure(QPrinter::HighResolution);
        // A copy, so that the stand-by PDF name below does not end up in the dialog or in the
        // stored settings.
        tPrintSettings measured = settings;
        if (measured.printer == kSaveAsPdf && measured.pdfFile.isEmpty())
            measured.pdfFile = QDir::temp().filePath(QStringLiteral("wnova-index.pdf"));
        pages = MeasureIndex(measure, measured, grid_, job).pages;
    }
    tPrintRequest request;
    request.title = title;
    request.pageCount = pages;
    request.helpTopic = kPrintIndexTopic;
    request.help = [this](int topic) { config_.Help(topic); };
    if (!ShowPrintDialog(settings, request, this))
        return;
    // Stored after the dialog was accepted and before printing, so the choice is kept even if the
    // print job fails.
    WritePrintSettings(config_, settings);
    QPrinter printer(QPrinter::HighResolution);
    // The leading colons call the free function; without them the name would find this method,
    // which takes no arguments.
    if (!::PrintIndex(printer, settings, grid_, job))
        Prompts().ErrorBox(PrintFailedText(settings), title);
}

// *** History

std::optional<QString> TWheelNovaMainForm::askHistory(QWidget* parent)
{
    // The answer is nothing at all when the updater is not there: the user gets a message, and OK
    // opens its web page. Callers then leave the history as it is.
    if (config_.UpdaterPath().isEmpty()) {
        bool unused = false;
        const tPromptButton answer =
            Prompts().AskWithCheckBox(kUpdaterMissingCaption, kUpdaterMissingText, QString(),
                                      tPromptIcon::Information, pbOK, pbOK | pbCancel, QString(), unused);
        if (answer == pbOK && !OpenUrl(QUrl(UpdaterPageAddress(siteAddress()))))
            Log("ShellExecute to Zentavo Web site failed");
        return std::nullopt;
    }
    const tZvh* history = config_.CurrentHistory();
    tHistoryChoice start;
    start.historyPath = history->IsOpen() ? history->FileName() : QString();
    start.state = config_.LastState();
    start.updaterPath = config_.UpdaterPath();
    start.extension = config_.HistoryExt();
    start.portable = config_.IsPortable();
    TZvhOpenForm dialog(config_.Shared(), start, parent);
    // FavouritesChanged uses this pointer to reach the open dialog. It has to be cleared as soon
    // as exec returns, because the dialog lives only in this method.
    historyDialog_ = &dialog;
    const bool chosen = dialog.exec() == QDialog::Accepted;
    historyDialog_ = nullptr;
    // A cancelled dialog answers with the history it started from, so the caller selects the same
    // file again. With no history open this is just ";" and the state, and the empty path makes
    // the caller close the history.
    return chosen ? dialog.Result() : start.historyPath + u';' + start.state;
}

void TWheelNovaMainForm::ChangeHistory()
{
    if (const std::optional<QString> answer = askHistory(this))
        takeChosenHistory(*answer);
}

bool TWheelNovaMainForm::changeCheckHistory(QWidget* parent)
{
    const QString before =
        config_.CurrentHistory()->IsOpen() ? config_.CurrentHistory()->FileName() : QString();
    const std::optional<QString> answer = askHistory(parent);
    if (!answer)
        return false;
    // The answer has the form "path;state". The first part is the path, and all that follows the
    // first semicolon is the state.
    const QString path = answer->section(u';', 0, 0);
    const QString state = answer->section(u';', 1);
    if (!state.isEmpty() && state != config_.LastState())
        config_.SetLastState(state);
    if (path.isEmpty() || !config_.SelectHistory(path))
        config_.CurrentHistory()->Close();
    const QString after =
        config_.CurrentHistory()->IsOpen() ? config_.CurrentHistory()->FileName() : QString();
    // Tells the check window whether it has another file now. Choosing the same file again gives
    // false, and so does going from no history to none.
    return after != before;
}

void TWheelNovaMainForm::takeChosenHistory(const QString& answer)
{
    const QString path = answer.section(u';', 0, 0);
    const QString state = answer.section(u';', 1);
    if (!state.isEmpty() && state != config_.LastState())
        config_.SetLastState(state);
    // Unlike changeCheckHistory, this lets the pick size follow the file: the settings choose it
    // and SelectPick brings the window to it. An empty path or a file that cannot be selected ends
    // with the history closed.
    if (!path.isEmpty() && config_.SelectHistoryForPick(path)) {
        config_.Flush();
        SelectPick(config_.CurrentPick());
        if (config_.CurrentHistory()->PickSize() <= kHighestPickButton)
            cbxLock_->setChecked(true);
    } else {
        config_.CurrentHistory()->Close();
    }
    showHistory();
    refreshGrid();
}

void TWheelNovaMainForm::HistoryRange()
{
    tZvh* history = config_.CurrentHistory();
    if (history != nullptr && history->IsOpen()) {
        // A start below 0 means the last drawings: a range of the last 100 is passed as -100,
        // otherwise the start is the first drawing of the range.
        int start = history->LastN() > 0 ? -history->LastN() : history->RangeStart();
        int end = history->RangeEnd();
        // The bonus numbers count as hidden only when the lottery has some and none are in use; a
        // lottery without bonus numbers starts with false.
        bool hideBonus = history->BonusPerDrawing() > 0 && history->BonusInUse() == 0;
        const int oldStart = start;
        const int oldEnd = end;
        const bool oldHide = hideBonus;
        if (TRangeForm::Run(*history, start, end, hideBonus, this) &&
            (start != oldStart || end != oldEnd || hideBonus != oldHide)) {
            // Reached only when the form was accepted and something differs, so an unchanged range
            // is not written to the settings. Hiding sets the bonus numbers in use to 0, showing
            // sets them to all that a drawing has.
            history->SetRangeEnd(end);
            history->SetRangeStart(start);
            history->SetBonusInUse(hideBonus ? 0 : history->BonusPerDrawing());
            config_.WriteHistoryRange();
        }
    }
    showHistory();
}

// *** Reports, help and the maker's site

void TWheelNovaMainForm::AvailableWheels()
{
    const QString text = AvailableWheelsReport(pick_, CountAvailableWheels(config_.Catalogue(), pick_));
    QString lines = text;
    // The pairs go first. Replacing the single carriage returns first would turn each pair into
    // two line ends and double the line spacing.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    QFile file(config_.DataDir() + AvailableWheelsFileName(pick_));
    // A report that cannot be written is only logged; the user still gets to see it in the message
    // below.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(lines.toUtf8()) < 0)
        Log("Available wheels report not written: %s", qUtf8Printable(file.errorString()));
    // Set in a fixed font so that the columns line up.
    Prompts().InfoBox(QStringLiteral("<pre>") + lines.toHtmlEscaped() + QStringLiteral("</pre>"),
                      kAvailableWheelsCaption);
}

QString TWheelNovaMainForm::siteAddress() const
{
    // Read from the settings on each call, so a changed address counts from the next use on.
    return tOnlineSettings::Read(config_).site;
}

void TWheelNovaMainForm::GoToWebSite()
{
    if (!OpenUrl(QUrl(WebSiteAddress(siteAddress()))))
        Log("ShellExecute to Zentavo Web site failed");
}

void TWheelNovaMainForm::addHelpActions(QMenu* help)
{
    const auto topic = [this](const char* name, const QString& text, int number) {
        QAction* a = action(name, text);
        connect(a, &QAction::triggered, this, [this, number] { config_.Help(number); });
        return a;
    };
    const auto online = [this](const char* name, const QString& text,
                               const std::function<void(tOnlineServices&)>& run) {
        QAction* a = action(name, text);
        // online_ is tested when the command runs and not when the menu is built, so the services
        // may be set later; as long as there are none, the entry does nothing. The function is
        // copied into the lambda, since the reference passed in does not outlive the building of
        // the menu.
        connect(a, &QAction::triggered, this, [this, run] {
            if (online_ != nullptr)
                run(*online_);
        });
        return a;
    };
    help->addAction(topic("acHelpContents", QStringLiteral("Show Help Contents"), kHelpContentsTopic));
    help->addAction(topic("acQuickSteps", QStringLiteral("Quick Steps to make a Wheel"), kQuickStepsTopic));
    help->addAction(topic("acWhatsNew", QStringLiteral("What's New"), kWhatsNewTopic));
    help->addSeparator();
    help->addAction(online("acCheckMessage", QStringLiteral("Check for Message from Zentavo"),
                           [](tOnlineServices& services) { services.CheckForMessages(true); }));
    help->addAction(online("acPastMessages", QStringLiteral("Browse Past Messages"),
                           [](tOnlineServices& services) { services.BrowseMessages(); }));
    help->addAction(online("acCheckUpdate", QStringLiteral("Check for Software Update"),
                           [this](tOnlineServices& services) {
                               // When the check answers true the main window closes, which also
                               // runs the usual end of the program's main window.
                               if (services.CheckForUpgrade(true))
                                   close();
                           }));
    QAction* site = action("acWebSite", QStringLiteral("Go to the web site"));
    connect(site, &QAction::triggered, this, &TWheelNovaMainForm::GoToWebSite);
    help->addAction(site);
    help->addAction(online("acRemoteHelp", QStringLiteral("Get Teamviewer Help"),
                           [](tOnlineServices& services) { services.StartRemoteHelp(); }));
    help->addSeparator();
    QAction* about = action("acAbout", QStringLiteral("About Wheel Nova"));
    connect(about, &QAction::triggered, this,
            [this] { about_ = ShowAbout(config_, siteAddress(), false, this); });
    help->addAction(about);
}
