/*
 * Builds the dialog that edits a prize record as a grid of tick boxes, and moves that record
 * between settings_ and the grid. rebuildGrid writes settings_ into the cells, and fromGrid reads
 * the ticks back. A tick alone changes only the grid, so its state must be read before the grid is
 * rebuilt or the dialog accepted. settings_ also changes while the dialog is open, so it is the
 * result only after OK.
 */
#include "tools/fmWinSettings.h"

#include "platform/uPrompts.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

// frame_ must be built from lottery_, since the parameter has been moved from by then; this relies
// on lottery_ being declared before frame_.
TWinSettingsForm::TWinSettingsForm(const tPrizeSettings& settings, int currentPick, int historyPick,
                                   std::optional<tPrizeLottery> lottery, QString lotteryName, QWidget* parent)
    : QDialog(parent), settings_(settings), currentPick_(currentPick), lottery_(std::move(lottery)),
      frame_(PrizeDialogFrame(currentPick, historyPick, lottery_))
{
    setObjectName(QStringLiteral("TWinSettingsForm"));
    setProperty("helpContext", kHelpTopic);
    setWindowTitle(QStringLiteral("Prizes Settings"));
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("Check Matches to be shown in results for:"), this);
    heading->setObjectName(QStringLiteral("lbHeading"));
    auto* lotteryLabel = new QLabel(
        lottery_ ? lotteryName : QStringLiteral("Default for Pick-%1 Wheels").arg(currentPick), this);
    lotteryLabel->setObjectName(QStringLiteral("lbLottery"));
    QFont bold = lotteryLabel->font();
    bold.setBold(true);
    lotteryLabel->setFont(bold);
    layout->addWidget(heading);
    layout->addWidget(lotteryLabel);

    auto* bonusRow = new QHBoxLayout;
    auto* bonusLabel = new QLabel(QStringLiteral("Bonus Nrs to use:"), this);
    bonus_ = new QSpinBox(this);
    bonus_->setObjectName(QStringLiteral("spnBonus"));
    bonus_->setToolTip(QStringLiteral(
        "This lottery has extra numbers in each drawing. Choose how many to use in win checking."));
    bonus_->setRange(0, frame_.bonusMaximum);
    // The spin box clamps its own value, so the stored count is cut too and rebuildGrid makes
    // matching columns. With 3 stored and a maximum of 2, both become 2.
    if (lottery_)
        settings_.bonusToUse = std::min(settings_.bonusToUse, frame_.bonusMaximum);
    bonus_->setValue(settings_.bonusToUse);
    bonusLabel->setVisible(frame_.bonusShown);
    bonus_->setVisible(frame_.bonusShown);
    bonusRow->addWidget(bonusLabel);
    bonusRow->addWidget(bonus_);
    bonusRow->addStretch();
    layout->addLayout(bonusRow);

    grid_ = new QTableWidget(this);
    grid_->setObjectName(QStringLiteral("grid"));
    grid_->verticalHeader()->hide();
    grid_->setSelectionMode(QAbstractItemView::NoSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(grid_);

    auto* buttons = new QHBoxLayout;
    auto* defaults = new QPushButton(QStringLiteral("Defaults"), this);
    defaults->setObjectName(QStringLiteral("btnDefaults"));
    defaults->setToolTip(QStringLiteral("Reset to the default settings for lotteries with this pick-size"));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setToolTip(QStringLiteral("Keep these settings."));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    cancel->setToolTip(QStringLiteral("Cancel changed and keep the settings as they were."));
    buttons->addWidget(defaults);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    // Connected after the first setValue, because the handler reads grid_, which did not exist
    // then. The ticks are read before rebuildGrid deletes the items. Ticks in a column that
    // disappears are not kept when the count is raised again.
    connect(bonus_, &QSpinBox::valueChanged, this, [this](int value) {
        settings_ = fromGrid();
        settings_.bonusToUse = value;
        rebuildGrid();
    });
    connect(defaults, &QPushButton::clicked, this, &TWinSettingsForm::takeDefaults);
    connect(ok, &QPushButton::clicked, this, &TWinSettingsForm::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    rebuildGrid();
}

void TWinSettingsForm::rebuildGrid()
{
    const QStringList columns = PrizeGridColumns(settings_.bonusToUse);
    grid_->clear();
    grid_->setColumnCount(int(columns.size()));
    grid_->setRowCount(frame_.pick + 1);
    grid_->setHorizontalHeaderLabels(columns);
    for (int row = 0; row <= frame_.pick; ++row) {
        // Rows run from all numbers matched down to none: a pick of 6 gives 7 rows, and row 2
        // stands for 4. Column 0 is the label, and column c stands for index c - 1.
        const int m = frame_.pick - row;
        for (int column = 0; column < columns.size(); ++column) {
            auto* item = new QTableWidgetItem(PrizeGridCell(m, column));
            item->setTextAlignment(Qt::AlignCenter);
            if (column > 0) {
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
                item->setCheckState(settings_.Counts(m, column - 1) ? Qt::Checked : Qt::Unchecked);
            } else {
                item->setFlags(Qt::ItemIsEnabled);
            }
            grid_->setItem(row, column, item);
        }
    }
    grid_->resizeColumnsToContents();
    grid_->resizeRowsToContents();
    int width = grid_->frameWidth() * 2;
    for (int column = 0; column < grid_->columnCount(); ++column)
        width += grid_->columnWidth(column);
    int height = grid_->horizontalHeader()->sizeHint().height() + grid_->frameWidth() * 2;
    for (int row = 0; row < grid_->rowCount(); ++row)
        height += grid_->rowHeight(row);
    grid_->setFixedSize(width, height);
    adjustSize();
}

// Starts from a fresh record and sets only the ticked cells, undoing the row and column offsets of
// rebuildGrid. It needs an item in each cell, which rebuildGrid provides.
tPrizeSettings TWinSettingsForm::fromGrid() const
{
    tPrizeSettings settings;
    settings.bonusToUse = bonus_->value();
    for (int row = 0; row < grid_->rowCount(); ++row)
        for (int column = 1; column < grid_->columnCount(); ++column)
            if (grid_->item(row, column)->checkState() == Qt::Checked)
                settings.SetCounts(frame_.pick - row, column - 1, true);
    return settings;
}

void TWinSettingsForm::takeDefaults()
{
    settings_ = PrizeDefaults(currentPick_, lottery_ ? lottery_->bonusPerDrawing : 0);
    settings_.bonusToUse = std::min(settings_.bonusToUse, frame_.bonusMaximum);
    // Without the blocker, setValue could run the handler, which would replace the defaults just
    // fetched with the old ticks.
    const QSignalBlocker block(bonus_);
    bonus_->setValue(settings_.bonusToUse);
    rebuildGrid();
}

void TWinSettingsForm::confirm()
{
    // Reads the grid afresh, as ticks made since the last rebuild are not in settings_ yet. With
    // nothing ticked the dialog stays open and settings_ is left alone.
    const tPrizeSettings settings = fromGrid();
    if (!settings.AnyCounts()) {
        Prompts().InfoBox(kNoCategoryChecked, windowTitle());
        return;
    }
    settings_ = settings;
    accept();
}
