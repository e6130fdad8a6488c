#pragma once

#include "main/uWheelRange.h"

#include <QDialog>

class QLabel;
class QSpinBox;
class tConfigdata;

// "Set Wheel Range": a range of numbers used (by-numbers tab) or of
// combination counts (by-cost tab); OK stores it in the settings.
class TWheelRangeForm : public QDialog
{
    Q_OBJECT

public:
    TWheelRangeForm(tConfigdata& config, int pickAll, int powerCount, bool numbersMode, int low, int high,
                    QWidget* parent = nullptr);

    // Shows the dialog; true when confirmed, low and high then replaced.
    static bool Run(tConfigdata& config, int pickAll, int powerCount, bool numbersMode, int& low, int& high,
                    QWidget* parent = nullptr);

    const tWheelRange& Range() const { return range_; }

private:
    void showRange();
    void lowChanged(int value);
    void highChanged(int value);
    void clear();
    void confirm();

    tConfigdata& config_;
    tWheelRange range_;
    QLabel* lbTitle_;
    QLabel* lbLow_;
    QLabel* lbHigh_;
    QSpinBox* spLow_;
    QSpinBox* spHigh_;
    bool setting_ = false;
};
