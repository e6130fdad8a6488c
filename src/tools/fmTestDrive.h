#pragma once

#include "tools/uPrizeSettings.h"
#include "tools/uTestDrive.h"

#include <QDialog>
#include <QElapsedTimer>

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;
class tConfig;
class tWheel;
class tZvh;

// "Test Drive Progress": the drawing being tested, elapsed and remaining
// time, Pause/Resume and Cancel.
class TTestDriveProgressForm : public QDialog
{
    Q_OBJECT

public:
    TTestDriveProgressForm(int first, int last, const QString& lottery, QWidget* parent = nullptr);
    // True once the player cancelled; events are handled every 100 drawings.
    bool Step(int drawing);
    bool Paused() const { return paused_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void togglePause();

    int first_;
    int size_;
    bool paused_ = false;
    bool cancel_ = false;
    QElapsedTimer clock_;
    qint64 pausedMs_ = 0;
    QProgressBar* bar_;
    QLabel* testing_;
    QLabel* elapsed_;
    QLabel* remaining_;
    QPushButton* pause_;
};

// "Test Drive of ...": the wheel replayed over the history's range.
class TTestDriveForm : public QDialog
{
    Q_OBJECT

public:
    TTestDriveForm(const tWheel& wheel, tZvh* history, tConfig& settings, QWidget* parent = nullptr);

    // Runs the test drive over the history's range (the first show runs it).
    void Run();
    const tTestDriveResult& Result() const { return result_; }
    // Looks for "-%d#" from the row after the current one; false and a
    // message in the status label when it is not found.
    bool FindMatch(int match);
    bool FindNext();
    // Opens the win check on the drawing of a grid row (not while running,
    // not on a drawing without a result); runs again when the prize
    // settings changed there. False when the row shows no winners.
    bool ShowWinners(int row);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void toggleBonus();
    void fillGrid();
    void fillTotals();
    bool bonusInUse() const;

    const tWheel& wheel_;
    tZvh* history_;
    tConfig& settings_;
    tPrizeSettings prizes_;
    tTestDriveResult result_;
    bool running_ = false;
    bool shown_ = false;
    QString findText_;
    int findStart_ = 1;
    QPushButton* bonus_;
    QCheckBox* onlyWinners_;
    std::vector<int> rows_; // the grid's rows: offsets into the results
    QTableWidget* grid_;
    QTableWidget* totals_;
    QLabel* totalsHeading_;
    QLabel* status_;
};
