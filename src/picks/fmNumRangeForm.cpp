/*
 * Asks for the lowest and highest number in two spin boxes and hands the pair back only if it was
 * confirmed, fits and differs from the old one. Each usable edit goes into range_, and showRange()
 * then copies range_ back into the boxes, their limits and the bound labels, so the range object
 * decides what is shown and not the widgets.
 */
#include "picks/fmNumRangeForm.h"

#include <algorithm>

#include <QCursor>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
template <typename T>
T* named(T* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// A box being retyped can be empty for a moment; edited() then leaves range_ alone until both
// boxes hold a number again.
bool holdsDigitsOnly(const QSpinBox* box)
{
    const QString text = box->cleanText();
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}
} // namespace

TNumRangeForm::TNumRangeForm(int low, int high, int needed, int allowedHigh, QWidget* parent)
    : QDialog(parent), range_(low, high, needed, allowedHigh), spLow_(named(new QSpinBox(this), "spLow")),
      spHigh_(named(new QSpinBox(this), "spHigh")), lbLowBounds_(named(new QLabel(this), "lbLowBounds")),
      lbHighBounds_(named(new QLabel(this), "lbHighBounds"))
{
    setObjectName(QStringLiteral("NumRangeForm"));
    setWindowTitle(QStringLiteral("Set Number Range"));
    setProperty("helpContext", kHelpContext);

    spLow_->setToolTip(tNumRange::kLowHint);
    spHigh_->setToolTip(tNumRange::kHighHint);
    auto* buttons =
        named(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this), "bbButtons");
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setToolTip(tNumRange::kOkHint);
    ok->setDefault(true);
    QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    cancel->setToolTip(tNumRange::kCancelHint);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Lowest Number"), this), 0, 0);
    fields->addWidget(new QLabel(QStringLiteral("Highest Number"), this), 0, 1);
    fields->addWidget(spLow_, 1, 0);
    fields->addWidget(spHigh_, 1, 1);
    fields->addWidget(lbLowBounds_, 2, 0);
    fields->addWidget(lbHighBounds_, 2, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(buttons);
    // Runs before valueChanged is connected, so the opening values do not pass through edited().
    showRange();

    // Enter in a field reaches the default button, OK.
    for (QSpinBox* box : {spLow_, spHigh_})
        connect(box, &QSpinBox::valueChanged, this, &TNumRangeForm::edited);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

bool TNumRangeForm::Execute(int& low, int& high, int needed, int allowedHigh, QWidget* parent)
{
    TNumRangeForm form(low, high, needed, allowedHigh, parent);
    form.move(QCursor::pos());
    if (form.exec() != QDialog::Accepted)
        return false;
    const tNumRange& range = form.Range();
    // low and high still hold the caller's values here, so this test has to stay ahead of the
    // assignments.
    if (!range.Fits() || (range.Low() == low && range.High() == high))
        return false;
    low = range.Low();
    high = range.High();
    return true;
}

void TNumRangeForm::edited()
{
    if (showing_ || !holdsDigitsOnly(spLow_) || !holdsDigitsOnly(spHigh_))
        return;
    range_.Set(spLow_->value(), spHigh_->value());
    showRange();
}

void TNumRangeForm::showRange()
{
    // setRange() and setValue() can emit valueChanged. Without the flag edited() would run halfway
    // through, with one box new and the other still old.
    showing_ = true;
    // Limits go in before values, since setValue() clamps to the limits in force: 45 put into a
    // box still limited to 40 would become 40.
    spLow_->setRange(range_.LowMin(), range_.LowMax());
    spHigh_->setRange(range_.HighMin(), range_.HighMax());
    spLow_->setValue(range_.Low());
    spHigh_->setValue(range_.High());
    lbLowBounds_->setText(range_.LowBoundsText());
    lbHighBounds_->setText(range_.HighBoundsText());
    showing_ = false;
}
