#pragma once

#include "tools/uPrizeSettings.h"
#include "tools/uTestDrive.h"
#include "tools/uTestDrivePrint.h"

#include <QDialog>
#include <QElapsedTimer>

#include <functional>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QTableWidget;
class TBaseData;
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
    bool eventFilter(QObject* watched, QEvent* event) override;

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

// What the test drive needs of the program around it.
struct tTestDriveServices
{
    tConfig& settings;       // prize and print settings
    tZvh* history = nullptr; // the current history; none: no history object at all
    // The settings object owning the history: choosing another history and
    // storing the range need it; without it the history cannot be changed.
    TBaseData* data = nullptr;
    QString defaultHistory; // the dialog opens on it when no history is selected
    std::function<void(int topic)> help = {};
};

// The winnings of the last run as a chart.
class tDriveChartView : public QWidget
{
    Q_OBJECT

public:
    tDriveChartView(const tTestDriveResult& result, const tZvh* history, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const tTestDriveResult& result_;
    const tZvh* history_;
};

// "Test Drive of ...": the wheel replayed over the history's range.
class TTestDriveForm : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kHelpTopic = 10150;

    TTestDriveForm(const tWheel& wheel, tTestDriveServices services, QWidget* parent = nullptr);
    TTestDriveForm(const tWheel& wheel, tZvh* history, tConfig& settings, QWidget* parent = nullptr);

    // Runs the test drive over the history's range (the first show runs it).
    void Run();
    const tTestDriveResult& Result() const { return result_; }
    const tPrizeSettings& Prizes() const { return prizes_; }
    // Asks for the match to find, then FindMatch.
    void AskFindMatch();
    // Looks for "-%d#" from the row after the current one; false and a
    // message in the status label when it is not found.
    bool FindMatch(int match);
    bool FindNext();
    // Opens the win check on the drawing of a grid row (not while running,
    // not on a drawing without a result); runs again when the prize
    // settings changed there. False when the row shows no winners.
    bool ShowWinners(int row);
    // The range dialog; runs again when confirmed.
    void ChangeRange();
    // The history dialog; runs again unless cancelled.
    void ChangeHistory();
    // The prize settings dialog; runs again when the categories changed.
    void ChangePrizes();
    void ToggleBonus();
    // The print dialog, then the report.
    void Print();
    // The pop-up menu for a grid row (-1: the heading row); none while running.
    QMenu* PopupMenu(int row);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildActions();
    void fillGrid();
    void fillTotals();
    void showNumbers();
    void showHistory();
    void rowHints();
    bool historyValid() const;
    bool bonusInUse() const;
    bool bonusShown() const;
    void reloadPrizes();
    tTestDriveReport report() const;

    const tWheel& wheel_;
    tTestDriveServices services_;
    tZvh* history_;
    tPrizeSettings prizes_;
    tTestDriveResult result_;
    bool running_ = false;
    bool shown_ = false;
    bool sorted_ = false;
    QString findText_;
    int findStart_ = 1;
    std::vector<int> rows_; // the grid's rows: offsets into the results
    QLabel* power_;
    QLabel* numbers_;
    QLineEdit* selectedZvh_;
    QPushButton* range_;
    QPushButton* bonus_;
    QCheckBox* onlyWinners_;
    QTableWidget* grid_;
    QTableWidget* totals_;
    QLabel* totalsHeading_;
    tDriveChartView* chart_;
    QLabel* status_;
    QMenu* menu_;
    QAction* acShowWinners_;
    QAction* acBonus_;
    QAction* acSetPrizes_;
    QAction* acRange_;
    QAction* acSelectzvh_;
    QAction* acFindMatch_;
    QAction* acFindNextMatch_;
    QAction* acPrint_;
};
