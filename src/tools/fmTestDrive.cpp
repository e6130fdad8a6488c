#include "tools/fmTestDrive.h"

#include "engine/BaseWheel.h"
#include "history/uZvh.h"
#include "tools/fmWinCheck.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

// *** Progress

TTestDriveProgressForm::TTestDriveProgressForm(int first, int last, const QString& lottery, QWidget* parent)
    : QDialog(parent), first_(first), size_(last - first + 1)
{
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
    clock_.start();
    Step(first);
}

bool TTestDriveProgressForm::Step(int drawing)
{
    const bool cancelled = cancel_;
    const int processed = drawing - first_;
    bar_->setValue(processed);
    testing_->setText(QStringLiteral("Testing Drawing: %1").arg(processed));
    const tDriveTimes times = DriveTimes(size_, processed, clock_.elapsed() - pausedMs_);
    elapsed_->setText(times.elapsed);
    remaining_->setText(times.remaining);
    if (drawing % 100 == 0)
        QApplication::processEvents();
    return cancelled;
}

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
    while (paused_ && !cancel_)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    pausedMs_ += pause.elapsed();
    pause_->setText(QStringLiteral("Pause"));
}

void TTestDriveProgressForm::closeEvent(QCloseEvent* event)
{
    cancel_ = true;
    event->accept();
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
    return table;
}

QTableWidgetItem* cell(const QString& text, Qt::Alignment alignment)
{
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    return item;
}

QString numbersText(const tWheel& wheel)
{
    const tNumbersList& list = wheel.PlayerNumbers();
    QStringList numbers;
    for (int i = 1; i <= list[0]; ++i)
        numbers << QString::asprintf("%.2d", list[std::size_t(i)]);
    return numbers.join(QLatin1Char('-'));
}

} // namespace

TTestDriveForm::TTestDriveForm(const tWheel& wheel, tZvh* history, tConfig& settings, QWidget* parent)
    : QDialog(parent), wheel_(wheel), history_(history), settings_(settings)
{
    setObjectName(QStringLiteral("TTestDriveForm"));
    setWindowTitle(QStringLiteral("Test Drive of ") + wheel.WheelName());
    setMinimumHeight(351);
    const std::optional<tPrizeLottery> lottery = PrizeLotteryOf(history_);
    prizes_ = LoadPrizeSettings(settings_, wheel.PickAll(), lottery ? &*lottery : nullptr);

    auto* system = new QLabel(wheel.WheelingText(), this);
    system->setObjectName(QStringLiteral("lbSystem"));
    auto* caption =
        new QLabel(QStringLiteral("Your %1 Wheeled Numbers:").arg(wheel.PlayerNumbers()[0]), this);
    caption->setObjectName(QStringLiteral("lbYourNumbers"));
    auto* numbers = new QLabel(numbersText(wheel), this);
    numbers->setObjectName(QStringLiteral("lbNumbers"));
    numbers->setWordWrap(true);
    auto* historyName = new QLabel(QStringLiteral("History: ") + (history_ && history_->IsOpen()
                                                                      ? history_->LotteryName()
                                                                      : QStringLiteral("No Lotto Selected")),
                                   this);
    historyName->setObjectName(QStringLiteral("edSelectedZvh"));
    bonus_ = new QPushButton(this);
    bonus_->setObjectName(QStringLiteral("btnBonus"));
    bonus_->setVisible(history_ && history_->BonusPerDrawing() > 0 && !history_->SeparatePool());
    connect(bonus_, &QPushButton::clicked, this, &TTestDriveForm::toggleBonus);
    onlyWinners_ = new QCheckBox(QStringLiteral("Show only winning draws"), this);
    onlyWinners_->setObjectName(QStringLiteral("ckOnlyWinners"));
    onlyWinners_->setChecked(true);
    connect(onlyWinners_, &QCheckBox::toggled, this, &TTestDriveForm::fillGrid);

    grid_ = tableOf({QStringLiteral("Draw #"), QStringLiteral("Date"), QStringLiteral("Results")},
                    QStringLiteral("grid"), this);
    grid_->horizontalHeader()->setStretchLastSection(true);
    totals_ = tableOf({QStringLiteral("Match"), QStringLiteral("Times")}, QStringLiteral("totals"), this);
    totals_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    totals_->setToolTip(
        QStringLiteral("This is a summary of the matches that would \r\nhave been made had you "
                       "played this wheel \r\nevery game."));
    totals_->setFixedWidth(200);
    totalsHeading_ = new QLabel(this);
    totalsHeading_->setObjectName(QStringLiteral("lbTotals"));
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("lbStatus"));
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("btnClose"));
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(grid_, &QTableWidget::cellClicked, this, [this](int row, int) { ShowWinners(row); });
    auto* find = new QShortcut(QKeySequence(QStringLiteral("Ctrl+F")), this);
    connect(find, &QShortcut::activated, this, [this] {
        bool ok = false;
        const int n =
            QInputDialog::getInt(this, QStringLiteral("Find Draw next draw iwth specified match"),
                                 QStringLiteral("Enter # match to find, (Ex 5):"), 5, 0, 25, 1, &ok);
        if (ok && n != 0)
            FindMatch(n);
    });
    auto* next = new QShortcut(QKeySequence(Qt::Key_F3), this);
    connect(next, &QShortcut::activated, this, &TTestDriveForm::FindNext);

    auto* top = new QGridLayout;
    top->addWidget(system, 0, 0, 1, 3);
    top->addWidget(caption, 1, 0);
    top->addWidget(numbers, 1, 1, 1, 2);
    top->addWidget(historyName, 2, 0, 1, 2);
    auto* switches = new QHBoxLayout;
    switches->addWidget(bonus_);
    switches->addWidget(onlyWinners_);
    top->addLayout(switches, 2, 2, Qt::AlignRight);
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
    bottom->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle, 1);
    layout->addLayout(bottom);
    resize(720, 480);
    bonus_->setText(BonusCaption(bonusInUse()));
    bonus_->setToolTip(BonusHint(bonusInUse()));
}

bool TTestDriveForm::bonusInUse() const
{
    return history_ && history_->BonusInUse() > 0;
}

void TTestDriveForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!shown_) {
        shown_ = true;
        QTimer::singleShot(0, this, &TTestDriveForm::Run);
    }
}

void TTestDriveForm::Run()
{
    if (running_ || !history_ || !history_->IsOpen() || history_->DrawingsInRange() <= 0) {
        if (!history_)
            status_->setText(QStringLiteral("No history file is selected."));
        return;
    }
    running_ = true;
    onlyWinners_->setEnabled(false);
    const std::optional<tPrizeLottery> lottery = PrizeLotteryOf(history_);
    prizes_ = LoadPrizeSettings(settings_, wheel_.PickAll(), lottery ? &*lottery : nullptr);
    TTestDriveProgressForm progress(history_->RangeStart(), history_->RangeEnd(), history_->LotteryName(),
                                    this);
    progress.show();
    result_ = RunTestDrive(wheel_, *history_, prizes_, [&](int d) { return progress.Step(d); });
    progress.close();
    fillTotals();
    fillGrid();
    running_ = false;
    onlyWinners_->setEnabled(true);
    grid_->setFocus();
    if (result_.cancelled)
        reject();
}

void TTestDriveForm::fillGrid()
{
    onlyWinners_->setToolTip(onlyWinners_->isChecked()
                                 ? QStringLiteral("Un-check to show all drawings")
                                 : QStringLiteral("Check to show only drawings with winners."));
    rows_ = DriveRows(result_, onlyWinners_->isChecked());
    const std::vector<int>& rows = rows_;
    grid_->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        const bool drawing = rows[std::size_t(r)] >= 0;
        const int index = result_.DrawingOf(rows[std::size_t(r)]);
        grid_->setItem(r, 0, cell(drawing ? QString::number(index) : QString(), Qt::AlignRight));
        grid_->setItem(r, 1, cell(drawing ? history_->DateText(index) : QString(), Qt::AlignHCenter));
        grid_->setItem(r, 2,
                       cell(drawing ? ResultCell(result_, rows[std::size_t(r)]) : QString(), Qt::AlignLeft));
    }
    grid_->resizeColumnToContents(0);
    grid_->resizeColumnToContents(1);
    if (grid_->rowCount() > 0) {
        grid_->setCurrentCell(grid_->rowCount() - 1, 0);
        grid_->scrollToBottom();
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

void TTestDriveForm::toggleBonus()
{
    if (!history_)
        return;
    history_->SetBonusInUse(bonusInUse() ? 0 : history_->BonusPerDrawing());
    bonus_->setText(BonusCaption(bonusInUse()));
    bonus_->setToolTip(BonusHint(bonusInUse()));
    Run();
}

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
    const int row = FindNextRow(cells, findText_, grid_->currentRow() + 1, findStart_);
    if (row == 0) {
        status_->setText(NotFoundText(findText_));
        return false;
    }
    status_->clear();
    grid_->setCurrentCell(row - 1, 2);
    grid_->scrollToItem(grid_->item(row - 1, 2));
    return true;
}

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
    const int bonusInUse = history_->BonusInUse();
    {
        TWinCheck check(wheel_, {settings_, wheel_.PickAll(), history_}, drawing, this);
        check.exec();
    }
    history_->SetBonusInUse(bonusInUse);
    const std::optional<tPrizeLottery> lottery = PrizeLotteryOf(history_);
    if (LoadPrizeSettings(settings_, wheel_.PickAll(), lottery ? &*lottery : nullptr) != prizes_)
        Run();
    return true;
}
