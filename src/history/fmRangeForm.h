#pragma once

#include "history/uRangeRules.h"

#include <QDialog>

class QCheckBox;
class QDateEdit;
class QSpinBox;
class QTableWidget;
class tZvh;

// "Change Range of Drawings": the first and last drawing used, by number, by
// date, as the latest N drawings or as one structure period.
class TRangeForm : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kHelpContext = 10125;
    static inline const QString kDescription =
        QStringLiteral("RANGE affects Win Checking, and Test Drive.\r\rChanges affect only Wheel Nova.");

    // start negative: the latest -start drawings.
    TRangeForm(tZvh& zvh, int start, int end, bool hideBonus, QWidget* parent = nullptr);

    // Shows the dialog; true when confirmed, the arguments then replaced.
    static bool Run(tZvh& zvh, int& start, int& end, bool& hideBonus, QWidget* parent = nullptr);

    tRangeChoice Choice() const { return rules_.Choice(); }

private:
    void fillRows();
    void showRules();
    void edit(const std::function<void()>& change);

    tRangeRules rules_;
    QTableWidget* grid_;
    QSpinBox* spStart_;
    QSpinBox* spEnd_;
    QDateEdit* dtStart_;
    QDateEdit* dtEnd_;
    QCheckBox* cbFixed_;
    QSpinBox* spFixed_;
    QCheckBox* cbHideBonus_;
    bool showing_ = false;
};
