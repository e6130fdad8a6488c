#pragma once

#include "picks/uNumberTest.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QTableWidget;
class TFrequencyChart;
class tConfigdata;
struct tFontRec;
struct tPrintSettings;

// "Number Test": how often the player's numbers came together in the
// drawings of the selected history, with the hits of every number as a
// chart. Modal (exec()); changing the history here changes the program's.
class TNumberTestForm : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kHelpContext = 10070;

    // positions: byte 0 = N with power numbers, bytes 1..N the numbers,
    // power numbers first.
    TNumberTestForm(tConfigdata& config, quint32 descriptor, int powerCount, const tNumbersList& positions,
                    QWidget* parent = nullptr);

    const tNumberTest& Test() const { return test_; }

    // Opens the print dialog and prints, or says why not.
    void Print();
    // Opens the history dialog and follows its answer.
    void ChangeHistory();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void count();
    void showResults();
    void fillTable();
    void layOutTable();

    tConfigdata& config_;
    tNumberTest test_;
    QLabel* lbNumbers_;
    QLineEdit* edHistory_;
    QLabel* lbDescription_;
    QTableWidget* grdResults_;
    TFrequencyChart* chart_;
};

// Prints the results on the printer; false when the job could not start.
bool PrintNumberTest(QPrinter& printer, const tPrintSettings& settings, const tNumberTest& test,
                     const tFontRec& titleFont, const tFontRec& smallFont);
