/*
 * Lets the user edit a low and a high limit in two spin boxes, with the limits themselves held in
 * a tWheelRange. Every edit goes to that object first and showRange then copies its state back to
 * both boxes, so the boxes show what the range accepted. The settings are written on OK alone; Run
 * wraps the whole exchange for callers and hands back the chosen limits.
 */
#include "main/fmWheelRange.h"

#include "qelutils/qelutils_gui.h"
#include "storage/uConfigData.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {} // namespace

// The mode decides which stored range goes into range_, by numbers or by games. The labels are
// created from texts of range_, so range_ has to stay declared ahead of them in the class.
TWheelRangeForm::TWheelRangeForm(tConfigdata& config, int pickAll, int powerCount, bool numbersMode, int low,
                                 int high, QWidget* parent)
    : QDialog(parent), config_(config),
      range_(config.Catalogue(), pickAll, powerCount, numbersMode,
             numbersMode ? config.ByNumbersRange() : config.ByGamesRange(), low, high),
      lbTitle_(new QLabel(range_.Title(), this)), lbLow_(new QLabel(range_.LowLabel(), this)),
      lbHigh_(new QLabel(range_.HighLabel(), this)), spLow_(new QSpinBox(this)), spHigh_(new QSpinBox(this))
{
    setObjectName(QStringLiteral("WheelRangeForm"));
    setWindowTitle(QStringLiteral("Set Wheel Range"));
    lbTitle_->setObjectName(QStringLiteral("lbTitle"));
    lbTitle_->setAlignment(Qt::AlignCenter);
    lbLow_->setObjectName(QStringLiteral("lbLow"));
    lbHigh_->setObjectName(QStringLiteral("lbHigh"));
    lbLow_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lbHigh_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    spLow_->setObjectName(QStringLiteral("spLow"));
    spHigh_->setObjectName(QStringLiteral("spHigh"));

    auto* boxes = new QGridLayout;
    boxes->setHorizontalSpacing(5);
    boxes->addWidget(lbLow_, 0, 0);
    boxes->addWidget(spLow_, 0, 1);
    boxes->addWidget(lbHigh_, 1, 0);
    boxes->addWidget(spHigh_, 1, 1);
    auto* buttons = new QHBoxLayout;
    QPushButton* clearButton = NamedButton(QStringLiteral("btnClear"), QStringLiteral("Clear"),
                                           QStringLiteral("Reset to the default range."), this);
    QPushButton* okButton = NamedButton(QStringLiteral("btnOK"), QStringLiteral("OK"),
                                        QStringLiteral("Keep these settings."), this);
    QPushButton* cancelButton = NamedButton(QStringLiteral("btnCancel"), QStringLiteral("Cancel"),
                                            QStringLiteral("Don't change the settings."), this);
    okButton->setDefault(true);
    buttons->addWidget(clearButton);
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbTitle_);
    layout->addLayout(boxes);
    layout->addLayout(buttons);

    // The boxes are filled before the signals are connected, so the starting values don't count as
    // edits by the user.
    showRange();
    connect(spLow_, &QSpinBox::valueChanged, this, &TWheelRangeForm::lowChanged);
    connect(spHigh_, &QSpinBox::valueChanged, this, &TWheelRangeForm::highChanged);
    connect(clearButton, &QPushButton::clicked, this, &TWheelRangeForm::clear);
    connect(okButton, &QPushButton::clicked, this, &TWheelRangeForm::confirm);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

// On Cancel the caller's low and high keep their values. After OK they are replaced, and confirm
// has already stored the same pair in the settings.
bool TWheelRangeForm::Run(tConfigdata& config, int pickAll, int powerCount, bool numbersMode, int& low,
                          int& high, QWidget* parent)
{
    TWheelRangeForm form(config, pickAll, powerCount, numbersMode, low, high, parent);
    if (form.exec() != QDialog::Accepted)
        return false;
    std::tie(low, high) = form.Range().Chosen();
    return true;
}

void TWheelRangeForm::showRange()
{
    // setRange and setValue can emit valueChanged while one box still holds an old value. The flag
    // makes lowChanged and highChanged ignore those signals; without it a half-updated pair could
    // be written back to range_.
    setting_ = true;
    spLow_->setRange(range_.Minimum(), range_.Maximum());
    spHigh_->setRange(range_.Minimum(), range_.Maximum());
    spLow_->setValue(range_.Low());
    spHigh_->setValue(range_.High());
    setting_ = false;
}

void TWheelRangeForm::lowChanged(int value)
{
    if (setting_)
        return;
    // Both boxes are refreshed after a change to one, so any adjustment range_ makes to either
    // limit becomes visible at once.
    range_.SetLow(value);
    showRange();
}

void TWheelRangeForm::highChanged(int value)
{
    if (setting_)
        return;
    range_.SetHigh(value);
    showRange();
}

void TWheelRangeForm::clear()
{
    // Resets the range being edited and not the settings, so Cancel after Clear still leaves the
    // stored range as it was.
    range_.Clear();
    showRange();
}

void TWheelRangeForm::confirm()
{
    // The mode that chose the stored range at the start also chooses where the result goes, so the
    // other tab's range is left alone. Storing comes before accept, which ends the exec call in
    // Run.
    const auto [low, high] = range_.Chosen();
    if (range_.NumbersMode())
        config_.SetByNumbersRange(low, high);
    else
        config_.SetByGamesRange(low, high);
    accept();
}
