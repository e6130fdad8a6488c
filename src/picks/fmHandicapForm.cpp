/*
 * Shows the usage of single numbers, pairs and triples in a wheel as three read-only tables side
 * by side. The constructor builds guide_ from the wheel, then calls grid once per kind to fill a
 * table from it, with the texts and hints coming from tHandicap. The window deletes itself when
 * closed, so it must be created with new and not be used after closing.
 */
#include "picks/fmHandicapForm.h"

#include "engine/BaseWheel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

THandicapForm::THandicapForm(const tWheel& wheel, QWidget* parent)
    : QWidget(parent, Qt::Window), guide_(wheel)
{
    setObjectName(QStringLiteral("HandicapForm"));
    setWindowTitle(tHandicap::kCaption);
    setProperty("helpContext", kHelpContext);
    setAttribute(Qt::WA_DeleteOnClose);

    auto* grids = new QHBoxLayout;
    grids->addWidget(grid(tUsage::Singles, "grdSingles"));
    grids->addWidget(grid(tUsage::Pairs, "grdPairs"));
    grids->addWidget(grid(tUsage::Triples, "grdTriples"));
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("btnClose"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grids, 1);
    layout->addLayout(buttons);
    // The width comes from the finished layout, so this has to follow the adding of the grids; the
    // height is a fixed starting value.
    resize(sizeHint().width(), 460);
}

QTableWidget* THandicapForm::grid(tUsage usage, const char* name)
{
    const tDataRay& table = guide_.Table(usage);
    auto* grid = new QTableWidget(table.Count(), 2, this);
    grid->setObjectName(QLatin1String(name));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->verticalHeader()->hide();
    const QString hint = tHandicap::HeaderHint(usage);
    int c = 0;
    // Both column headers carry the same hint.
    for (const QString& title : {tHandicap::Title(usage), tHandicap::UsedTitle()}) {
        auto* header = new QTableWidgetItem(title);
        header->setToolTip(hint);
        grid->setHorizontalHeaderItem(c++, header);
    }
    for (int r = 0; r < table.Count(); ++r) {
        const tDataEntry& entry = table.Entries()[r];
        const QString rowHint = tHandicap::RowHint(entry, usage);
        auto* positions = new QTableWidgetItem(tHandicap::PositionsText(entry.key, usage));
        auto* used = new QTableWidgetItem(tHandicap::UsedText(entry));
        used->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Both cells of a row share one hint, and setItem hands each item over to the table.
        for (QTableWidgetItem* item : {positions, used}) {
            item->setToolTip(rowHint);
            grid->setItem(r, item == positions ? 0 : 1, item);
        }
    }
    // Columns can only be fitted once all the rows are in.
    grid->resizeColumnsToContents();
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    // Adds up both frame edges, the scroll bar and the two columns, so that as a minimum width the
    // table shows its columns in full even while scrolling vertically.
    int width = 2 * grid->frameWidth() + grid->verticalScrollBar()->sizeHint().width();
    for (int col = 0; col < 2; ++col)
        width += grid->columnWidth(col);
    grid->setMinimumWidth(width);
    // Switched on after the measuring, so that the width above rests on the fitted columns and not
    // on a stretched one.
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}
