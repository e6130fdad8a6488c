/*
 * Shows a range of drawings in several linked widgets and keeps them in step through one
 * tRangeRules object, rules_. A user's change goes through edit, which applies it to rules_ and
 * then has showRules write the whole state back to the widgets, since one change can move the
 * others. The flag showing_ keeps the signals of that writing from being taken for new edits. Run
 * wraps the dialog and hands the choice back once it is confirmed.
 */
#include "history/fmRangeForm.h"

#include "history/uZvh.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// Returns the widget it names, so that a widget can be created and named inside the initializer
// list.
template <typename T>
T* named(T* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}
} // namespace

// rules_ has to be initialized before cbHideBonus_, whose caption it supplies. The order of the
// members in the class decides this, not the order written here.
TRangeForm::TRangeForm(tZvh& zvh, int start, int end, bool hideBonus, QWidget* parent)
    : QDialog(parent), rules_(zvh, start, end, hideBonus),
      grid_(named(new QTableWidget(this), "grdStructure")), spStart_(named(new QSpinBox(this), "spStart")),
      spEnd_(named(new QSpinBox(this), "spEnd")), dtStart_(named(new QDateEdit(this), "dtStart")),
      dtEnd_(named(new QDateEdit(this), "dtEnd")),
      cbFixed_(named(new QCheckBox(QStringLiteral("Use FIXED range of "), this), "cbFixed")),
      spFixed_(named(new QSpinBox(this), "spFixed")),
      cbHideBonus_(named(new QCheckBox(rules_.HideBonusCaption(), this), "cbHideBonus"))
{
    setObjectName(QStringLiteral("RangeForm"));
    setWindowTitle(rules_.Caption());
    setProperty("helpContext", kHelpContext);

    // The text separates its lines with carriage returns; the label needs newlines. The
    // replacement works on a copy of the shared constant.
    auto* description = named(new QLabel(QString(kDescription).replace(u'\r', u'\n'), this), "lbDescription");
    fillRows();
    // With no drawings at all the range is still a valid 1 to 1.
    spStart_->setRange(1, std::max(1, rules_.Drawings()));
    spEnd_->setRange(1, std::max(1, rules_.Drawings()));
    for (QDateEdit* picker : {dtStart_, dtEnd_}) {
        picker->setCalendarPopup(true);
        picker->setDateRange(rules_.FirstDate(), rules_.LastDate());
        picker->setDisplayFormat(zvh.DateFormat());
    }
    spFixed_->setRange(tRangeRules::kMinFixed, rules_.MaxFixed());
    spFixed_->setSingleStep(tRangeRules::kFixedStep);
    spFixed_->setSuffix(QStringLiteral(" drawings"));
    cbHideBonus_->setVisible(rules_.CanHideBonus());

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Start"), this), 0, 0);
    fields->addWidget(spStart_, 0, 1);
    fields->addWidget(dtStart_, 0, 2);
    fields->addWidget(new QLabel(QStringLiteral("End"), this), 1, 0);
    fields->addWidget(spEnd_, 1, 1);
    fields->addWidget(dtEnd_, 1, 2);
    auto* fixedRow = new QHBoxLayout;
    fixedRow->addWidget(cbFixed_);
    fixedRow->addWidget(spFixed_);
    fixedRow->addStretch();
    auto* buttons =
        named(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this), "bbButtons");
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnOK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btnCancel"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(description);
    layout->addWidget(grid_);
    layout->addLayout(fields);
    layout->addLayout(fixedRow);
    layout->addWidget(cbHideBonus_);
    layout->addWidget(buttons);
    // Comes after the ranges are set, since the spin boxes and date fields hold a value to their
    // range, and before the connects, so the first filling reaches no handler.
    showRules();

    connect(spStart_, &QSpinBox::valueChanged, this, [this](int v) { edit([&] { rules_.SetStart(v); }); });
    // An end is judged when the typing is finished, not at every digit.
    connect(spEnd_, &QSpinBox::editingFinished, this,
            [this] { edit([&] { rules_.SetEnd(spEnd_->value()); }); });
    connect(dtStart_, &QDateEdit::dateChanged, this,
            [this](QDate d) { edit([&] { rules_.SetStartDate(d); }); });
    connect(dtEnd_, &QDateEdit::dateChanged, this, [this](QDate d) { edit([&] { rules_.SetEndDate(d); }); });
    connect(cbFixed_, &QCheckBox::toggled, this, [this](bool on) { edit([&] { rules_.SetFixed(on); }); });
    connect(spFixed_, &QSpinBox::valueChanged, this,
            [this](int v) { edit([&] { rules_.SetFixedCount(v); }); });
    // Goes past edit, as no other widget needs refreshing. When showRules sets the box, rules_
    // just gets its own value back.
    connect(cbHideBonus_, &QCheckBox::toggled, this, [this](bool on) { rules_.SetHideBonus(on); });
    // The grid row is passed on as an index into rules_.Rows(), so fillRows must keep that order.
    // Only a click chooses a row; moving with the arrow keys does not.
    connect(grid_, &QTableWidget::cellClicked, this,
            [this](int row) { edit([&] { rules_.ChooseRow(row); }); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// The arguments are written only after Accepted, so a cancel also leaves a negative start as it
// was.
bool TRangeForm::Run(tZvh& zvh, int& start, int& end, bool& hideBonus, QWidget* parent)
{
    TRangeForm form(zvh, start, end, hideBonus, parent);
    if (form.exec() != QDialog::Accepted)
        return false;
    const tRangeChoice choice = form.Choice();
    start = choice.start;
    end = choice.end;
    hideBonus = choice.hideBonus;
    return true;
}

void TRangeForm::fillRows()
{
    grid_->setColumnCount(3);
    grid_->setHorizontalHeaderLabels(
        {QStringLiteral("Draw Range"), QStringLiteral("Date Range"), QStringLiteral("Numbers Used")});
    grid_->setRowCount(int(rules_.Rows().size()));
    for (int r = 0; r < int(rules_.Rows().size()); ++r) {
        const tStructureRow& row = rules_.Rows()[r];
        int c = 0;
        for (const QString& text : {row.drawRange, row.dateRange, row.numbersUsed}) {
            auto* item = new QTableWidgetItem(text);
            // Without the editable flag the cells can be selected but not typed into. The table
            // takes ownership of each item.
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            grid_->setItem(r, c++, item);
        }
    }
    grid_->verticalHeader()->hide();
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->resizeColumnsToContents();
    grid_->horizontalHeader()->setStretchLastSection(true);
    // The horizontal scroll bar is switched off below, so the minimum width must hold the fitted
    // columns, the vertical scroll bar and both frame edges. The columns therefore have to be
    // resized first.
    grid_->setMinimumWidth(grid_->horizontalHeader()->length() +
                           grid_->verticalScrollBar()->sizeHint().width() + 2 * grid_->frameWidth());
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Room for the header and six rows; further rows scroll. The hidden vertical header still
    // supplies the row height.
    grid_->setMinimumHeight(grid_->verticalHeader()->defaultSectionSize() * 6 +
                            grid_->horizontalHeader()->height());
}

// Entry point for the handlers that can affect other widgets. Without the test, setting the first
// widget in showRules would send its signal back here and change rules_ while the others still
// show old values.
void TRangeForm::edit(const std::function<void()>& change)
{
    if (showing_)
        return;
    change();
    showRules();
}

// Must be the only place that writes rule values into the widgets, as only here is showing_ set.
// It is cleared at the end, so an early return added in between would leave the form deaf to
// edits.
void TRangeForm::showRules()
{
    showing_ = true;
    spStart_->setValue(rules_.Start());
    spEnd_->setValue(rules_.End());
    dtStart_->setDate(rules_.StartDate());
    dtEnd_->setDate(rules_.EndDate());
    cbFixed_->setChecked(rules_.Fixed());
    spFixed_->setValue(rules_.FixedCount());
    cbHideBonus_->setChecked(rules_.HideBonus());
    // With a fixed range the start cannot be entered; the end stays open to change.
    spStart_->setEnabled(!rules_.Fixed());
    dtStart_->setEnabled(!rules_.Fixed());
    showing_ = false;
}
