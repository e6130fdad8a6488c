/*
 * Plays a wheel against the drawings of a history file and shows the tickets won in a grid, a
 * totals table and a chart. Run does the work: it reloads the prize settings, steps through the
 * range under a progress dialog, stores result_ and refills the views. Changes of range, history,
 * bonus use or prizes end in another Run. The progress dialog processes events during the run, so
 * running_ keeps the other commands from touching the data meanwhile. rows_ links the grid to the
 * result: entry r is the offset in result_ shown in row r, and a negative entry is a row without a
 * drawing.
 */
#include "tools/fmTestDrive.h"

#include "engine/BaseWheel.h"
#include "history/fmRangeForm.h"
#include "history/fmZvhOpenForm.h"
#include "history/uZvh.h"
#include "output/fmPrintDialog.h"
#include "output/uPrintSupport.h"
#include "platform/uPrompts.h"
#include "storage/uBaseData.h"
#include "tools/fmWinCheck.h"
#include "tools/fmWinSettings.h"
#include "tools/uDriveChart.h"
#include "tools/uDriveChartPaint.h"
#include "tools/uWCdata.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

// *** Progress

TTestDriveProgressForm::TTestDriveProgressForm(int first, int last, const QString& lottery, QWidget* parent)
    : QDialog(parent), first_(first), size_(last - first + 1)
{
    // size_ counts both ends of the range: drawings 101 to 200 give 200 - 101 + 1 = 100 steps for
    // the bar.
    setObjectName(QStringLiteral("TTestDriveProgressForm"));
    setWindowTitle(QStringLiteral("Test Drive Progress"));
    bar_ = new QProgressBar(this);
    bar_->setObjectName(QStringLiteral("bar"));
    bar_->setRange(0, size_);
    testing_ = new QLabel(this);
    testing_->setObjectName(QStringLiteral("lbTesting"));
    elapsed_ = new QLabel(this);
    elapsed_->setObjectName(QStringLiteral("lbElapsed"));
    remaining_ = new QLabel(this);
    remaining_->setObjectName(QStringLiteral("lbRemaining"));
    remaining_->setAlignment(Qt::AlignRight);
    auto* ofLabel = new QLabel(QStringLiteral("of %1").arg(size_), this);
    ofLabel->setObjectName(QStringLiteral("lbOf"));
    auto* rangeLabel = new QLabel(QStringLiteral("(Drawings %1 to %2)").arg(first).arg(last), this);
    rangeLabel->setObjectName(QStringLiteral("lbRange"));
    auto* lotteryLabel = new QLabel(lottery, this);
    lotteryLabel->setObjectName(QStringLiteral("lbLottery"));
    pause_ = new QPushButton(QStringLiteral("Pause"), this);
    pause_->setObjectName(QStringLiteral("btnPause"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    connect(pause_, &QPushButton::clicked, this, &TTestDriveProgressForm::togglePause);
    connect(cancel, &QPushButton::clicked, this, [this] { cancel_ = true; });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lotteryLabel);
    auto* counting = new QHBoxLayout;
    counting->addWidget(testing_);
    counting->addWidget(ofLabel);
    counting->addWidget(rangeLabel);
    counting->addStretch();
    layout->addLayout(counting);
    layout->addWidget(bar_);
    layout->addWidget(remaining_);
    layout->addWidget(elapsed_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(pause_);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    resize(420, sizeHint().height());
    // No hints anywhere while the run goes on.
    qApp->installEventFilter(this);
    // The clock has to run before the first Step, which reads the elapsed time. That call shows 0
    // processed drawings.
    clock_.start();
    Step(first);
}

// Installed on the application, so it sees the events of every widget, not just this dialog's.
// Returning true swallows the tool tip; the filter goes away when the dialog is destroyed.
bool TTestDriveProgressForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ToolTip)
        return true;
    return QDialog::eventFilter(watched, event);
}

// Called with each drawing number during the run; true asks the run to stop. With first_ at 101,
// drawing 151 shows as 50 processed.
bool TTestDriveProgressForm::Step(int drawing)
{
    // Read before events are processed, so a Cancel clicked during this call is reported by the
    // next one.
    const bool cancelled = cancel_;
    const int processed = drawing - first_;
    bar_->setValue(processed);
    testing_->setText(QStringLiteral("Testing Drawing: %1").arg(processed));
    // Time spent in pauses is taken off, so that waiting does not inflate the elapsed and
    // remaining times.
    const tDriveTimes times = DriveTimes(size_, processed, clock_.elapsed() - pausedMs_);
    elapsed_->setText(times.elapsed);
    remaining_->setText(times.remaining);
    // Clicks and repaints get through here, at drawing numbers divisible by 100. Doing it for each
    // drawing would slow the run.
    if (drawing % 100 == 0)
        QApplication::processEvents();
    return cancelled;
}

// The first click stays inside this function until the pause ends. The run stands still because
// the event processing in Step has not returned. The second click arrives through the loop below,
// enters this function again and merely clears paused_, which lets the first call finish.
void TTestDriveProgressForm::togglePause()
{
    if (paused_) {
        paused_ = false;
        return;
    }
    paused_ = true;
    pause_->setText(QStringLiteral("Resume"));
    QElapsedTimer pause;
    pause.start();
    // Events must go on being processed, or neither Resume nor Cancel could be clicked. Cancel
    // ends the wait as well, so the run can go on to its stop.
    while (paused_ && !cancel_)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    pausedMs_ += pause.elapsed();
    pause_->setText(QStringLiteral("Pause"));
}

void TTestDriveProgressForm::closeEvent(QCloseEvent* event)
{
    // Closing the window by hand counts as Cancel. Run also closes the dialog, but only after
    // RunTestDrive has returned, when the flag no longer matters.
    cancel_ = true;
    event->accept();
}

// *** Chart

tDriveChartView::tDriveChartView(const tTestDriveResult& result, const tZvh* history, QWidget* parent)
    : QWidget(parent), result_(result), history_(history)
{
    setObjectName(QStringLiteral("pnChart"));
    setMinimumHeight(150);
    setToolTip(QStringLiteral("Tickets won per drawing over the range, each prize category in its colour."));
}

void tDriveChartView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const auto dateOf = [this](int drawing) { return history_->DateText(drawing); };
    // The chart data is rebuilt at each paint from the current width: 600 pixels pass 200 to
    // DriveChart. The lower bound of 1 covers a view narrower than 3 pixels.
    PaintDriveChart(painter, rect(), DriveChart(result_, std::max(1, width() / 3), dateOf), font(), 1);
}

// *** Test drive

namespace {

QTableWidget* tableOf(const QStringList& headings, const QString& name, QWidget* parent)
{
    auto* table = new QTableWidget(0, int(headings.size()), parent);
    table->setObjectName(name);
    table->setHorizontalHeaderLabels(headings);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    // Rows follow the font: a font 16 pixels high gives rows of 22.
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    return table;
}

QTableWidgetItem* cell(const QString& text, Qt::Alignment alignment)
{
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    return item;
}

QLabel* namedLabel(const QString& name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

QAction* namedAction(const QString& name, const QString& caption, QWidget* parent)
{
    auto* action = new QAction(caption, parent);
    action->setObjectName(name);
    // Adding the action to the widget itself makes its shortcut work while the popup menu is
    // closed.
    parent->addAction(action);
    return action;
}

} // namespace

TTestDriveForm::TTestDriveForm(const tWheel& wheel, tZvh* history, tConfig& settings, QWidget* parent)
    : TTestDriveForm(wheel, tTestDriveServices{settings, history, nullptr, QString()}, parent)
{}

TTestDriveForm::TTestDriveForm(const tWheel& wheel, tTestDriveServices services, QWidget* parent)
    : QDialog(parent), wheel_(wheel), services_(std::move(services)),
      history_(services_.history ? services_.history
               : services_.data  ? services_.data->CurrentHistory()
                                 : nullptr)
{
    // history_ is already chosen here: an explicitly passed history wins, then the current one of
    // the data, else it is null. Null is a normal state that the methods below have to allow for.
    setObjectName(QStringLiteral("TTestDriveForm"));
    setWindowTitle(QStringLiteral("Test Drive of ") + wheel.WheelName());
    setMinimumHeight(351);
    reloadPrizes();

    auto* system = namedLabel(QStringLiteral("lbSystem"), wheel.WheelingText(), this);
    // Element 0 of PlayerNumbers() is used as the count of the numbers.
    auto* caption =
        namedLabel(QStringLiteral("lbYourNumbers"),
                   QStringLiteral("Your %1 Wheeled Numbers:").arg(wheel.PlayerNumbers()[0]), this);
    auto* saved = namedLabel(QStringLiteral("lbSavedRef"), SavedRefText(wheel), this);
    power_ = namedLabel(QStringLiteral("lbPower"), QString(), this);
    numbers_ = namedLabel(QStringLiteral("lbNumbers"), QString(), this);
    numbers_->setCursor(Qt::PointingHandCursor);
    // A label has no clicked signal, so mouse releases on it are caught in eventFilter. The same
    // goes for the history field below.
    numbers_->installEventFilter(this);
    auto* historyCaption = namedLabel(QStringLiteral("lbHistory"), QStringLiteral("History:"), this);
    selectedZvh_ = new QLineEdit(this);
    selectedZvh_->setObjectName(QStringLiteral("edSelectedZvh"));
    selectedZvh_->setReadOnly(true);
    selectedZvh_->setToolTip(QStringLiteral("Click to change to a different history file"));
    selectedZvh_->installEventFilter(this);
    auto* selectZvh = new QPushButton(QStringLiteral("..."), this);
    selectZvh->setObjectName(QStringLiteral("BtnSelectZvh"));
    selectZvh->setToolTip(QStringLiteral("Click to change to a different history file"));
    selectZvh->setEnabled(services_.data != nullptr);
    // Buttons in a dialog are auto-default, which would let Enter press whichever has the focus.
    // Switching that off here and on the others leaves Enter to Close.
    selectZvh->setAutoDefault(false);
    selectZvh->setFixedWidth(selectZvh->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 16);
    range_ = new QPushButton(QStringLiteral("Range"), this);
    range_->setObjectName(QStringLiteral("btnRange"));
    range_->setAutoDefault(false);
    bonus_ = new QPushButton(this);
    bonus_->setObjectName(QStringLiteral("btnBonus"));
    bonus_->setAutoDefault(false);
    bonus_->setFixedWidth(bonus_->fontMetrics().horizontalAdvance(QStringLiteral("B+B")) + 16);
    onlyWinners_ = new QCheckBox(QStringLiteral("Show only winning draws"), this);
    onlyWinners_->setObjectName(QStringLiteral("ckOnlyWinners"));
    onlyWinners_->setChecked(true);
    // Connected after setChecked, because toggled calls fillGrid and grid_ does not exist yet at
    // this point.
    connect(onlyWinners_, &QCheckBox::toggled, this, &TTestDriveForm::fillGrid);

    grid_ = tableOf({QStringLiteral("Draw #"), QStringLiteral("Date"), QStringLiteral("Results")},
                    QStringLiteral("grid"), this);
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    totals_ = tableOf({QStringLiteral("Match"), QStringLiteral("Times")}, QStringLiteral("totals"), this);
    totals_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    totals_->setToolTip(
        QStringLiteral("This is a summary of the matches that would \r\nhave been made had you "
                       "played this wheel \r\nevery game."));
    totals_->setFixedWidth(200);
    totals_->setFocusPolicy(Qt::NoFocus);
    totalsHeading_ = namedLabel(QStringLiteral("lbTotals"), QString(), this);
    chart_ = new tDriveChartView(result_, history_, this);
    status_ = namedLabel(QStringLiteral("lbStatus"), QString(), this);
    auto* prizes = new QPushButton(QStringLiteral("Prize Settings"), this);
    prizes->setObjectName(QStringLiteral("btnPrizes"));
    prizes->setAutoDefault(false);
    auto* print = new QPushButton(QStringLiteral("Print"), this);
    print->setObjectName(QStringLiteral("btnPrint"));
    print->setAutoDefault(false);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("btnClose"));
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // The actions must exist before the buttons are connected to them. Buttons and menu entries
    // thus share the same handlers.
    buildActions();
    connect(selectZvh, &QPushButton::clicked, acSelectzvh_, &QAction::trigger);
    connect(range_, &QPushButton::clicked, acRange_, &QAction::trigger);
    connect(bonus_, &QPushButton::clicked, acBonus_, &QAction::trigger);
    connect(prizes, &QPushButton::clicked, acSetPrizes_, &QAction::trigger);
    connect(print, &QPushButton::clicked, acPrint_, &QAction::trigger);
    connect(grid_, &QTableWidget::cellClicked, this, [this](int row, int) { ShowWinners(row); });
    // The position is in viewport coordinates, which is what rowAt expects. Below the last row it
    // yields -1, and during a run PopupMenu returns null and nothing opens.
    connect(grid_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (QMenu* menu = PopupMenu(grid_->rowAt(at.y())))
            menu->popup(grid_->viewport()->mapToGlobal(at));
    });
    grid_->horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid_->horizontalHeader(), &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (QMenu* menu = PopupMenu(-1))
            menu->popup(grid_->horizontalHeader()->mapToGlobal(at));
    });

    auto* top = new QGridLayout;
    top->addWidget(system, 0, 0, 1, 4);
    top->addWidget(caption, 1, 0);
    auto* numberRow = new QHBoxLayout;
    numberRow->setSpacing(0);
    numberRow->addWidget(power_);
    numberRow->addWidget(numbers_, 1);
    top->addLayout(numberRow, 1, 1, 1, 2);
    top->addWidget(saved, 1, 3, Qt::AlignRight);
    top->addWidget(historyCaption, 2, 0);
    auto* historyRow = new QHBoxLayout;
    historyRow->addWidget(selectedZvh_, 1);
    historyRow->addWidget(selectZvh);
    historyRow->addWidget(range_);
    top->addLayout(historyRow, 2, 1, 1, 2);
    auto* switches = new QHBoxLayout;
    switches->addWidget(bonus_);
    switches->addWidget(onlyWinners_);
    top->addLayout(switches, 2, 3, Qt::AlignRight);
    top->setColumnStretch(1, 1);
    auto* totalsColumn = new QVBoxLayout;
    totalsColumn->addWidget(totalsHeading_);
    totalsColumn->addWidget(totals_);
    auto* middle = new QHBoxLayout;
    middle->addWidget(grid_, 1);
    middle->addSpacing(10);
    middle->addLayout(totalsColumn);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(status_, 1);
    bottom->addWidget(prizes);
    bottom->addWidget(print);
    bottom->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle, 3);
    layout->addWidget(chart_, 2);
    layout->addLayout(bottom);
    resize(780, 600);
    // Both need the widgets created above. The number label has no final width yet, so showEvent
    // wraps the numbers again.
    showNumbers();
    showHistory();
}

void TTestDriveForm::buildActions()
{
    acShowWinners_ = namedAction(QStringLiteral("acShowWinners"), QStringLiteral("Show Winners"), this);
    connect(acShowWinners_, &QAction::triggered, this, [this] { ShowWinners(grid_->currentRow()); });
    acBonus_ = namedAction(QStringLiteral("acBonus"), QStringLiteral("B+"), this);
    connect(acBonus_, &QAction::triggered, this, &TTestDriveForm::ToggleBonus);
    acSetPrizes_ = namedAction(QStringLiteral("acSetPrizes"), QStringLiteral("Change Prize Settings"), this);
    connect(acSetPrizes_, &QAction::triggered, this, &TTestDriveForm::ChangePrizes);
    acRange_ = namedAction(QStringLiteral("acRange"), QStringLiteral("Change Range Settings"), this);
    connect(acRange_, &QAction::triggered, this, &TTestDriveForm::ChangeRange);
    acSelectzvh_ =
        namedAction(QStringLiteral("acSelectzvh"), QStringLiteral("Change Selected History file"), this);
    // Besides greying the menu entry, this state tells eventFilter whether a click on the history
    // field may open the dialog.
    acSelectzvh_->setEnabled(services_.data != nullptr);
    connect(acSelectzvh_, &QAction::triggered, this, &TTestDriveForm::ChangeHistory);
    acFindMatch_ = namedAction(QStringLiteral("acFindMatch"), QStringLiteral("Find Match"), this);
    acFindMatch_->setShortcut(QKeySequence(QStringLiteral("Ctrl+F")));
    connect(acFindMatch_, &QAction::triggered, this, &TTestDriveForm::AskFindMatch);
    acFindNextMatch_ =
        namedAction(QStringLiteral("acFindNextMatch"), QStringLiteral("Find Next Match"), this);
    acFindNextMatch_->setShortcut(QKeySequence(Qt::Key_F3));
    connect(acFindNextMatch_, &QAction::triggered, this, &TTestDriveForm::FindNext);
    acPrint_ = namedAction(QStringLiteral("acPrint"), QStringLiteral("Print"), this);
    acPrint_->setShortcuts({QKeySequence(QStringLiteral("Ctrl+P")), QKeySequence(Qt::Key_F2)});
    connect(acPrint_, &QAction::triggered, this, &TTestDriveForm::Print);

    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("pmGrid"));
    menu_->addActions({acShowWinners_, acBonus_, acSetPrizes_, acRange_, acSelectzvh_});
    menu_->addSeparator();
    menu_->addActions({acFindMatch_, acFindNextMatch_});
    menu_->addSeparator();
    menu_->addAction(acPrint_);
}

// Prepares the one shared menu for the given row and returns it, or null during a run. A row of -1
// stands for no row, as for the heading, and disables Show Winners.
QMenu* TTestDriveForm::PopupMenu(int row)
{
    if (running_)
        return nullptr;
    acShowWinners_->setText(ShowWinnersCaption(result_, rows_, row));
    // The tests run from left to right, so the row is known to be in range before rows_ is read,
    // and the offset is known not to be negative before the result is.
    acShowWinners_->setEnabled(row >= 0 && row < int(rows_.size()) && rows_[std::size_t(row)] >= 0 &&
                               !result_.results.value(rows_[std::size_t(row)]).isEmpty());
    // Show Winners acts on the current row, so the row under the mouse has to become current
    // first. The column is kept, or set to 0 if there was none.
    if (row >= 0)
        grid_->setCurrentCell(row, grid_->currentColumn() < 0 ? 0 : grid_->currentColumn());
    if (!bonusShown())
        acBonus_->setText(QStringLiteral("-"));
    else
        acBonus_->setText(bonusInUse() ? QStringLiteral("Click to EXCLUDE bonus numbers")
                                       : QStringLiteral("Click to INCLUDE bonus numbers."));
    acBonus_->setEnabled(bonusShown());
    acRange_->setEnabled(historyValid());
    acFindNextMatch_->setEnabled(!findText_.isEmpty());
    return menu_;
}

// Null, closed and empty histories all count as invalid. Code that dereferences history_ relies on
// this check or on a result that came from a valid history.
bool TTestDriveForm::historyValid() const
{
    return history_ && history_->IsOpen() && history_->DrawingCount() > 0;
}

bool TTestDriveForm::bonusInUse() const
{
    return history_ && history_->BonusInUse() > 0;
}

// The bonus switch applies only where drawings have bonus numbers that come from the same pool as
// the main ones.
bool TTestDriveForm::bonusShown() const
{
    return historyValid() && history_->BonusPerDrawing() > 0 && !history_->SeparatePool();
}

void TTestDriveForm::reloadPrizes()
{
    // The optional must stay alive during the load, which gets a pointer to its content. Without a
    // lottery the pointer is null.
    const std::optional<tPrizeLottery> lottery = PrizeLotteryOf(history_);
    prizes_ = LoadPrizeSettings(services_.settings, wheel_.PickAll(), lottery ? &*lottery : nullptr);
}

// Shows the first PowerCount() numbers of the display order in their own label and wraps the rest.
// With a power count of 2, the order 7, 12, 3, 20 gives "07-12-" there and leaves 3 and 20 for the
// other label.
void TTestDriveForm::showNumbers()
{
    const std::vector<int> order = DisplayOrder(wheel_, sorted_);
    const int power = wheel_.PowerCount();
    QString powerText;
    for (int i = 0; i < power && i < int(order.size()); ++i)
        powerText += QString::asprintf("%.2d-", order[std::size_t(i)]);
    power_->setText(powerText);
    power_->setVisible(power > 0);
    // How many numbers fit on a line, measured by the width of "99-". At 20 pixels each, a label
    // 300 wide takes 15; one narrower than 200 is treated as 200, which gives 10.
    const int perLine = std::max(1, (std::max(numbers_->width(), 200)) /
                                        numbers_->fontMetrics().horizontalAdvance(QStringLiteral("99-")));
    // Capping the start at the size keeps the iterator inside the vector when there are fewer
    // numbers than the power count.
    numbers_->setText(WrappedNumbers(
        std::vector<int>(order.begin() + std::min<std::ptrdiff_t>(power, order.size()), order.end()),
        perLine));
    numbers_->setToolTip(NumbersOrderHint(sorted_));
}

void TTestDriveForm::showHistory()
{
    selectedZvh_->setText(history_ && history_->IsOpen() ? history_->LotteryName()
                                                         : QStringLiteral("No Lotto Selected"));
    range_->setVisible(historyValid());
    // RangeHint takes the history by reference, so it must not be reached with a null pointer.
    if (historyValid())
        range_->setToolTip(RangeHint(*history_));
    bonus_->setVisible(bonusShown());
    bonus_->setText(BonusCaption(bonusInUse()));
    bonus_->setToolTip(BonusHint(bonusInUse()));
}

void TTestDriveForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    showNumbers();
    // The run starts by itself, once, at the first showing. The zero timer puts it off until the
    // event loop is back in control, so showEvent is not held up by the whole run.
    if (!shown_) {
        shown_ = true;
        QTimer::singleShot(0, this, &TTestDriveForm::Run);
    }
}

void TTestDriveForm::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // Before the first showing the width is not settled, and showEvent wraps the numbers anyway.
    if (isVisible())
        showNumbers();
}

void TTestDriveForm::keyPressEvent(QKeyEvent* event)
{
    // Without a help function F1 goes to the base class like any other key.
    if (event->key() == Qt::Key_F1 && services_.help) {
        services_.help(kHelpTopic);
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TTestDriveForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == numbers_) {
            // A click switches between the two display orders. Printing uses the same flag, so the
            // report lists the numbers as the screen does.
            sorted_ = !sorted_;
            showNumbers();
            return true;
        }
        if (watched == selectedZvh_ && acSelectzvh_->isEnabled()) {
            acSelectzvh_->trigger();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Tests the whole range again and refills every view. A call during a run returns at once. Without
// a valid history or drawings in range it empties result_, rows_ and the tables together, so that
// no row refers to a result that is gone.
void TTestDriveForm::Run()
{
    if (running_)
        return;
    if (!historyValid() || history_->DrawingsInRange() <= 0) {
        if (!history_)
            status_->setText(QStringLiteral("No history file is selected."));
        result_ = {};
        rows_.clear();
        grid_->setRowCount(0);
        totals_->setRowCount(0);
        totalsHeading_->clear();
        chart_->update();
        return;
    }
    running_ = true;
    // Toggling this box calls fillGrid directly, without a check of running_, so it has to be
    // disabled while result_ is being made.
    onlyWinners_->setEnabled(false);
    // Picks up settings stored since the last run, also those from the prize and win check
    // dialogs.
    reloadPrizes();
    {
        TTestDriveProgressForm progress(history_->RangeStart(), history_->RangeEnd(), history_->LotteryName(),
                                        this);
        progress.show();
        // Step gets each drawing number, and its answer tells RunTestDrive whether to stop. The
        // block around this destroys the progress dialog, and its filter on tool tips, before the
        // views are filled.
        result_ = RunTestDrive(wheel_, *history_, prizes_, [&](int d) { return progress.Step(d); });
        progress.close();
    }
    fillTotals();
    fillGrid();
    running_ = false;
    onlyWinners_->setEnabled(true);
    // fillGrid ran with running_ still set and so left the hints empty. This second call fills
    // them in.
    rowHints();
    chart_->update();
    grid_->setFocus();
    // A cancelled run closes the whole test drive, not just the progress dialog.
    if (result_.cancelled)
        reject();
}

void TTestDriveForm::fillGrid()
{
    onlyWinners_->setToolTip(onlyWinners_->isChecked()
                                 ? QStringLiteral("Un-check to show all drawings")
                                 : QStringLiteral("Check to show only drawings with winners."));
    // rows_ and the grid must be rebuilt together, since the row number is the index into rows_.
    // Switching the check box needs no new run, as result_ holds what both views need.
    rows_ = DriveRows(result_, onlyWinners_->isChecked());
    grid_->setRowCount(int(rows_.size()));
    for (int r = 0; r < int(rows_.size()); ++r) {
        const int offset = rows_[std::size_t(r)];
        // A negative offset makes a row of three empty cells. The cells are still created, because
        // FindNext reads column 2 of every row without a null check.
        const bool drawing = offset >= 0;
        const int index = result_.DrawingOf(offset);
        grid_->setItem(r, 0, cell(drawing ? QString::number(index) : QString(), Qt::AlignRight));
        grid_->setItem(r, 1, cell(drawing ? history_->DateText(index) : QString(), Qt::AlignHCenter));
        grid_->setItem(r, 2, cell(drawing ? ResultCell(result_, offset) : QString(), Qt::AlignLeft));
    }
    grid_->resizeColumnToContents(0);
    grid_->resizeColumnToContents(1);
    rowHints();
    // The last row becomes current and visible, which matters to the search, as it starts from the
    // current row.
    if (grid_->rowCount() > 0) {
        grid_->setCurrentCell(grid_->rowCount() - 1, 0);
        grid_->scrollToBottom();
    }
}

void TTestDriveForm::rowHints()
{
    // Hints are on when there is no data object to ask. When they are off, the empty text below
    // also clears hints set earlier.
    const bool hints = !running_ && (!services_.data || services_.data->ShowHints());
    const std::vector<int> player = DisplayOrder(wheel_, false);
    for (int r = 0; r < grid_->rowCount() && r < int(rows_.size()); ++r) {
        const int offset = rows_[std::size_t(r)];
        const QString hint =
            hints && offset >= 0 ? DrawingHint(*history_, result_.DrawingOf(offset), player) : QString();
        for (int c = 1; c <= 2; ++c)
            if (QTableWidgetItem* item = grid_->item(r, c))
                item->setToolTip(hint);
    }
}

void TTestDriveForm::fillTotals()
{
    totalsHeading_->setText(TotalsHeading(history_->DrawingsInRange()));
    const std::vector<tTotalsRow> rows = TotalsRows(result_, prizes_, result_.bonusLevels);
    totals_->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        totals_->setItem(r, 0, cell(rows[std::size_t(r)].match, Qt::AlignHCenter));
        totals_->setItem(r, 1, cell(rows[std::size_t(r)].times, Qt::AlignRight));
    }
}

void TTestDriveForm::ToggleBonus()
{
    if (!bonusShown() || running_)
        return;
    // Switches between none and all of the bonus numbers: with 2 per drawing the value goes from 0
    // to 2 and back. The matches depend on it, hence the new run.
    history_->SetBonusInUse(bonusInUse() ? 0 : history_->BonusPerDrawing());
    showHistory();
    Run();
}

void TTestDriveForm::ChangeRange()
{
    if (!historyValid() || running_)
        return;
    // A "last N" range is handed to the dialog as a negative start: the last 50 drawings become
    // -50. Otherwise the start is a drawing number.
    int start = history_->LastN() > 0 ? -history_->LastN() : history_->RangeStart();
    int end = history_->RangeEnd();
    bool hideBonus = history_->BonusPerDrawing() > 0 && !bonusInUse();
    // Cancelling, or a start or end of 0, leaves the history as it was and saves a run.
    if (!TRangeForm::Run(*history_, start, end, hideBonus, this) || start == 0 || end == 0)
        return;
    history_->SetRangeEnd(end);
    history_->SetRangeStart(start);
    if (history_->BonusPerDrawing() > 0)
        history_->SetBonusInUse(hideBonus ? 0 : history_->BonusPerDrawing());
    // The range is written through the data object, which works on its own current history. A
    // history passed in from elsewhere must not trigger that.
    if (services_.data && services_.data->CurrentHistory() == history_)
        services_.data->WriteHistoryRange();
    showHistory();
    Run();
}

void TTestDriveForm::ChangeHistory()
{
    if (!services_.data || running_)
        return;
    TBaseData& data = *services_.data;
    const QString current = history_ && history_->IsOpen() ? history_->FileName() : services_.defaultHistory;
    tHistoryChoice start;
    start.historyPath = current;
    start.state = data.LastState();
    start.updaterPath = data.UpdaterPath();
    start.portable = data.IsPortable();
    // The answer is the path and the state joined by a semicolon. If it equals what went in,
    // nothing was changed and no run is needed.
    const QString answer = TZvhOpenForm::Run(data.Shared(), start, this);
    if (answer == current + u';' + start.state)
        return;
    const qsizetype split = answer.indexOf(u';');
    // Without a semicolon split is -1, and left(-1) returns the whole string, so the answer is
    // then all path and the state stays empty.
    const QString path = answer.left(split);
    const QString state = split >= 0 ? answer.mid(split + 1) : QString();
    // An empty path means no history. Otherwise the file is selected only if it differs from the
    // open one; QFileInfo compares the files rather than the spelling of the paths.
    if (path.isEmpty()) {
        data.DeselectHistory();
    } else if (!history_ || !history_->IsOpen() || QFileInfo(path) != QFileInfo(history_->FileName())) {
        if (!state.isEmpty() && state != data.LastState())
            data.SetLastState(state);
        data.SelectHistory(path);
    }
    // The selection may have changed the current history, so the pointer is fetched again before
    // anything uses it.
    history_ = data.CurrentHistory();
    reloadPrizes();
    showHistory();
    Run();
}

void TTestDriveForm::ChangePrizes()
{
    if (running_)
        return;
    // The dialog starts from the stored settings, not from those of the last run.
    reloadPrizes();
    const std::optional<tPrizeLottery> lottery = PrizeLotteryOf(history_);
    TWinSettingsForm form(prizes_, wheel_.PickAll(), historyValid() ? history_->PickSize() : 0, lottery,
                          lottery ? history_->LotteryName() : QString(), this);
    if (form.exec() != QDialog::Accepted)
        return;
    // Compared before prizes_ is overwritten. The settings are stored after each OK, but only a
    // difference in the sets is worth a new run.
    const bool changed = form.Settings().sets != prizes_.sets;
    prizes_ = form.Settings();
    // Has to come before Run, which loads the settings again and would otherwise bring back the
    // old ones.
    StorePrizeSettings(services_.settings, wheel_.PickAll(), lottery ? &*lottery : nullptr, prizes_);
    if (changed)
        Run();
}

void TTestDriveForm::AskFindMatch()
{
    bool ok = false;
    const QString answer = QInputDialog::getText(
        this, QStringLiteral("Find Draw next draw iwth specified match"),
        QStringLiteral("Enter # match to find, (Ex 5):"), QLineEdit::Normal, QString(), &ok);
    // Cancel and an answer that yields 0 both end without a search.
    if (const int n = LenientNumber(answer); ok && n != 0)
        FindMatch(n);
}

// Starts a new search and remembers where it began. F3 calls FindNext alone, which keeps this
// start and the text while the current row moves on.
bool TTestDriveForm::FindMatch(int match)
{
    findText_ = FindMatchText(match);
    findStart_ = grid_->currentRow() + 1;
    return FindNext();
}

bool TTestDriveForm::FindNext()
{
    if (findText_.isEmpty())
        return false;
    QStringList cells;
    for (int r = 0; r < grid_->rowCount(); ++r)
        cells << grid_->item(r, 2)->text();
    // Rows are counted from 1 here, so that 0 can mean not found: with row 4 current, 5 is passed,
    // and a hit of 8 selects grid row 7.
    const int row = FindNextRow(cells, findText_, grid_->currentRow() + 1, findStart_);
    if (row == 0) {
        status_->setText(NotFoundText(findText_));
        Prompts().InfoBox(NotFoundText(findText_), windowTitle());
        return false;
    }
    status_->clear();
    grid_->setCurrentCell(row - 1, 2);
    grid_->scrollToItem(grid_->item(row - 1, 2));
    return true;
}

// Opens the win check for the drawing in a row and returns whether it did. Rows without a drawing
// or winnings are refused, as are drawings outside the history's present range.
bool TTestDriveForm::ShowWinners(int row)
{
    if (running_ || row < 0 || row >= int(rows_.size()) || rows_[std::size_t(row)] < 0)
        return false;
    const int result = rows_[std::size_t(row)];
    if (result_.results.value(result).trimmed().isEmpty())
        return false;
    const int drawing = result_.DrawingOf(result);
    if (drawing < history_->RangeStart() || drawing > history_->RangeEnd())
        return false;
    // The win check works on the same history object, so the bonus setting is kept here and put
    // back after the dialog closes.
    const int bonusInUse = history_->BonusInUse();
    {
        TWinCheck check(wheel_, {services_.settings, wheel_.PickAll(), history_, services_.help}, drawing,
                        this);
        check.exec();
    }
    history_->SetBonusInUse(bonusInUse);
    const std::optional<tPrizeLottery> lottery = PrizeLotteryOf(history_);
    // The prize settings can be changed in the win check. If the stored ones no longer equal those
    // of the last run, the grid is out of date and the drive runs again.
    if (LoadPrizeSettings(services_.settings, wheel_.PickAll(), lottery ? &*lottery : nullptr) != prizes_)
        Run();
    return true;
}

tTestDriveReport TTestDriveForm::report() const
{
    // The pointer is copied so that the date function does not depend on the form. It is
    // dereferenced only when a date is asked for; Print makes sure of a valid history first.
    const tZvh* history = history_;
    return {wheel_,
            result_,
            prizes_,
            rows_,
            DisplayOrder(wheel_, sorted_),
            history_ ? history_->LotteryName() : QString(),
            [history](int drawing) { return history->DateText(drawing); }};
}

void TTestDriveForm::Print()
{
    if (running_ || !historyValid() || result_.results.isEmpty())
        return;
    // With the box checked the report would have no drawings to list, so the user is told before
    // any print dialog opens.
    if (onlyWinners_->isChecked() && result_.winners.empty()) {
        Prompts().InfoBox(kNoWinningDrawings, windowTitle());
        return;
    }
    const tConfig& config = services_.settings;
    tPrintSettings settings = ReadPrintSettings(config, DefaultPrinterName());
    const tFontRec titleFont = ReadTitleFont(config);
    const tFontRec smallFont = ReadSmallFont(config);
    // Page count, preview and printout all use this one report, so they agree with each other. The
    // preview holds it by reference, which works because the dialog is run before this function
    // returns.
    const tTestDriveReport data = report();
    tPrintRequest request;
    request.title = TestDrivePrintTitle(data.lottery);
    request.pageCount = TestDrivePageCount(settings, data, titleFont, smallFont);
    request.helpTopic = kHelpTopic;
    request.help = services_.help;
    request.preview = [&data, titleFont, smallFont](QPrinter& printer, const tPrintSettings& s) {
        PrintTestDrive(printer, s, data, titleFont, smallFont);
    };
    // The dialog works on settings, which the printing below then uses. Cancel ends here, before
    // anything is printed or stored.
    if (!ShowPrintDialog(settings, request, this))
        return;
    QPrinter printer(QPrinter::HighResolution);
    // A return of 0 is taken as failure and reported. The chosen settings are stored in either
    // case.
    if (PrintTestDrive(printer, settings, data, titleFont, smallFont) == 0)
        Prompts().ErrorBox(PrintFailedText(settings), request.title);
    WritePrintSettings(services_.settings, settings);
}
