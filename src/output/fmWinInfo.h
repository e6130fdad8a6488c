#pragma once

#include "engine/uCoverage.h"
#include "engine/uWinInfo.h"
#include "output/uPrintSettings.h"

#include <QDialog>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QPrinter;
class QPushButton;
class QSpinBox;
class QTableWidget;
class tConfig;
class tConfigdata;
class tWheel;

inline const QString kWinInfoPrintTitle = QStringLiteral("Win Information");
constexpr int kWinInfoHelpTopic = 10190;

// Prints the Win Info table: page heading, the caption lines, the power line
// when the wheel has power numbers, and the grid with both block headings;
// then the coverage table when one is given. false when the job could not start.
bool PrintWinInfo(QPrinter& printer, const tPrintSettings& settings, const tWinInfo& info,
                  const tFontRec& titleFont, const tFontRec& smallFont, const tCoverage* coverage = nullptr);

// Shows the Win Info window of a catalogue wheel modally (the table from the
// catalogue, print settings and help from the settings object).
void ShowWinInfo(tConfigdata& config, uint32_t key, int powerCount, QWidget* parent = nullptr);

// The minimum and maximum wins of a wheel at every prize level.
class TWinInfoForm : public QDialog
{
    Q_OBJECT

public:
    // table: the key's guarantee table in record form; settings: where the
    // print settings live (section "Printer").
    TWinInfoForm(uint32_t key, int powerCount, std::vector<uint8_t> table, tConfig& settings,
                 QWidget* parent = nullptr);

    const tWinInfo& Info() const { return info_; }
    // Sets the count of correct power numbers and rebuilds the grid.
    void SetCorrectPower(int correct);
    // Asks for the print settings and prints; stores the settings afterwards.
    void Print();
    // Help shown by F1 (topic of the window).
    void SetHelp(std::function<void(int)> help) { help_ = std::move(help); }
    // Where the "Coverage" button takes the wheel's tickets from; the button
    // shows once this is set.
    void SetCoverageWheel(std::function<std::unique_ptr<tWheel>()> fetch);
    // Counts the coverage in its window; a finished count prints with the table.
    void ShowCoverage();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void build();
    void fitSize();

    uint32_t key_;
    int power_;
    std::vector<uint8_t> table_;
    tConfig& settings_;
    tWinInfo info_;
    std::function<void(int)> help_;
    QLabel* caption_ = nullptr;
    QLabel* guarantee_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QSpinBox* powerSpin_ = nullptr;
    QPushButton* coverageButton_ = nullptr;
    std::function<std::unique_ptr<tWheel>()> fetchWheel_;
    std::optional<tCoverage> coverage_;
};
