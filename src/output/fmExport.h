#pragma once

// The "Export Wheel" dialog and the Export command's whole flow. The main
// window's Export command (saved tab) builds the saved wheel with its
// numbers, description and lotto name and calls
//   ExportWheelWithDialog(config, wheel, wheelCode, this);
// which reads the rules (setting ExportRules), shows the dialog, asks for the
// file in the export folder (setting ExportDir), stores both back, writes the
// file and then opens it or copies its text as the rules ask. The main window
// selects the pick size again afterwards.

#include "output/uExport.h"

#include <QDialog>

#include <array>
#include <functional>

class QAbstractButton;
class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class tConfigdata;
class tWheel;

inline constexpr int kExportHelpTopic = 10040;

class TExportForm : public QDialog
{
    Q_OBJECT

public:
    // With a wheel the dialog also offers to copy its tickets to the clipboard.
    explicit TExportForm(const tExportRules& rules, const tWheel* wheel = nullptr, QWidget* parent = nullptr);

    void LoadRules(const tExportRules& rules);
    // The record the controls show now.
    tExportRules Rules() const;
    void SetHelp(std::function<void(int)> help) { help_ = std::move(help); }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* optionsBox();
    QWidget* separatorBox();
    QWidget* numbersBox();
    QLayout* buttonRow();
    void updateEnabling();
    void copyTickets();

    const tWheel* wheel_;
    std::function<void(int)> help_;
    std::array<QCheckBox*, 9> options_{};
    std::array<QRadioButton*, 5> separators_{};
    QRadioButton* text_ = nullptr;
    QRadioButton* csv_ = nullptr;
    QLineEdit* lineLength_ = nullptr;
    QLineEdit* margin_ = nullptr;
    QLineEdit* linesPerPage_ = nullptr;
    QLabel* lineLengthLabel_ = nullptr;
    QLabel* marginLabel_ = nullptr;
    QLabel* linesPerPageLabel_ = nullptr;
    QLabel* separatorLabel_ = nullptr;
};

// Shows the dialog modally; on Export the rules become the dialog's and true
// is returned, on Cancel or close they stay and false is returned.
bool EditExportRules(tExportRules& rules, const tWheel* wheel = nullptr, QWidget* parent = nullptr,
                     std::function<void(int)> help = {});

// Asks for the file to write, starting at suggestedPath; empty when cancelled.
using tExportFileAsk = std::function<QString(QWidget* parent, const QString& suggestedPath, bool csv)>;
// The save dialog of the desktop, filter "Text Files (*.txt)" or "CSV Files (*.csv)".
QString AskExportFile(QWidget* parent, const QString& suggestedPath, bool csv);

// The Export command's flow (see the top of this header). False when the
// player cancelled or the file could not be written (the error was shown).
bool ExportWheelWithDialog(tConfigdata& config, const tWheel& wheel, const QString& wheelCode,
                           QWidget* parent = nullptr, const tExportFileAsk& askFile = AskExportFile);
