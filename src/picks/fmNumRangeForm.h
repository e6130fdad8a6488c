#pragma once

#include "picks/uNumRange.h"

#include <QDialog>

class QLabel;
class QSpinBox;

// "Set Number Range": the lowest and highest number the wheel may use.
class TNumRangeForm : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kHelpContext = 10250;

    TNumRangeForm(int low, int high, int needed, int allowedHigh, QWidget* parent = nullptr);

    // Opens at the mouse pointer. True when OK was pressed with a changed
    // range that holds the needed numbers; low and high are then replaced.
    static bool Execute(int& low, int& high, int needed, int allowedHigh, QWidget* parent);

    const tNumRange& Range() const { return range_; }

private:
    void edited();
    void showRange();

    tNumRange range_;
    QSpinBox* spLow_;
    QSpinBox* spHigh_;
    QLabel* lbLowBounds_;
    QLabel* lbHighBounds_;
    bool showing_ = false;
};
