#pragma once

#include "output/uPrintSettings.h"

#include <QDialog>

#include <functional>

class QPrinter;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

// Paints the document on a printer with the settings (used for the preview).
using tPrintPainter = std::function<void(QPrinter& printer, const tPrintSettings& settings)>;

struct tPrintRequest
{
    QString title;         // the dialog's caption is "Print " + title
    int pageCount = 1;     // pages of the document
    int helpTopic = 0;     // topic F1 shows
    tPrintPainter preview; // enables "Preview" when set
    std::function<void(int topic)> help;
};

// The page settings dialog: printer (the system's printers and "Save as PDF"),
// margins and their unit, pages, colour, orientation, fonts, heading
// background and grid lines.
class TPrintDialogForm : public QDialog
{
    Q_OBJECT

public:
    TPrintDialogForm(const tPrintSettings& settings, const tPrintRequest& request, QWidget* parent = nullptr);

    // The settings as the dialog shows them now.
    tPrintSettings Edited();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* generalTab();
    QWidget* advancedTab();
    void showSettings();
    void showMargins();
    void storeLeftMargin();
    void applyAllEqual();
    void switchUnit(bool inches);
    void chooseFont(bool heading);
    void chooseBackground();
    void showFontCaptions();
    void showBackground();
    void setup();
    void preview();
    void accept() override;
    void readMargins();
    void showPdfFile();

    tPrintSettings settings_;
    tPrintRequest request_;
    QTabWidget* tabs_ = nullptr;
    QComboBox* printers_ = nullptr;
    QLineEdit* pdfFile_ = nullptr;
    QLabel* pdfLabel_ = nullptr;
    std::array<QLineEdit*, 4> margins_{};
    QCheckBox* allEqual_ = nullptr;
    QRadioButton* inches_ = nullptr;
    QRadioButton* centimetres_ = nullptr;
    QRadioButton* entire_ = nullptr;
    QRadioButton* pages_ = nullptr;
    QLineEdit* firstPage_ = nullptr;
    QLineEdit* lastPage_ = nullptr;
    QRadioButton* colour_ = nullptr;
    QRadioButton* blackWhite_ = nullptr;
    QRadioButton* portrait_ = nullptr;
    QRadioButton* landscape_ = nullptr;
    QPushButton* mainFont_ = nullptr;
    QPushButton* headingFont_ = nullptr;
    QPushButton* background_ = nullptr;
    QCheckBox* headingLines_ = nullptr;
    QCheckBox* verticalLines_ = nullptr;
    QCheckBox* horizontalLines_ = nullptr;
    QCheckBox* linesAround_ = nullptr;
};

// Shows the dialog; true (and the edited settings) when the player pressed Print.
bool ShowPrintDialog(tPrintSettings& settings, const tPrintRequest& request, QWidget* parent = nullptr);
