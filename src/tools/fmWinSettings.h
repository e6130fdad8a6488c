#pragma once

#include "tools/uPrizeSettings.h"

#include <QDialog>

#include <optional>

class QLabel;
class QSpinBox;
class QTableWidget;

// "Prizes Settings": which match categories count, and how many bonus
// numbers take part. Works on a copy; Settings() holds the edited record
// once the dialog was confirmed with OK.
class TWinSettingsForm : public QDialog
{
    Q_OBJECT

public:
    // lottery: the selected lottery in lottery mode, else none (defaults of the pick size).
    TWinSettingsForm(const tPrizeSettings& settings, int currentPick, int historyPick,
                     std::optional<tPrizeLottery> lottery, QString lotteryName, QWidget* parent = nullptr);

    static constexpr int kHelpTopic = 10200;

    const tPrizeSettings& Settings() const { return settings_; }

private:
    void rebuildGrid();
    void takeDefaults();
    void confirm();
    tPrizeSettings fromGrid() const;

    tPrizeSettings settings_;
    int currentPick_;
    std::optional<tPrizeLottery> lottery_;
    tPrizeDialogFrame frame_;
    QSpinBox* bonus_ = nullptr;
    QTableWidget* grid_ = nullptr;
};
