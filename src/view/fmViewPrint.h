#pragma once

// The wheel view: the tickets of a made wheel, with Save, Print, Modify,
// Win Info, Test Drive, Optimize and Close.
//
// How a caller opens it (the Make Wheel loop):
//
//   TViewPrintform view(wheel, config, parent);  // borrows both, never frees them
//   view.exec();
//   if (view.Result() == tViewResult::Modify)
//       ...show the pick numbers form again...
//   else
//       ...the loop ends (closed, or the wheel was discarded)...
//
// or in one call: tViewResult result = ShowWheelView(wheel, config, parent);
// Modify is the result of the Modify command and of the Esc key; Close, the
// window's close box and every other way out give Close.

#include "view/uViewLines.h"
#include "view/uViewPrintOut.h"

#include <QDialog>
#include <QHeaderView>

#include <memory>
#include <optional>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTableView;
class QWidget;
class tConfigdata;
class tViewModel;
class tWheel;

enum class tViewResult
{
    Close,
    Modify,
};

constexpr int kViewHelpTopic = 10100;

// The grid's header: each cell a gradient, yellow at one end on the sorted column.
class tViewHeader : public QHeaderView
{
    Q_OBJECT

public:
    tViewHeader(const tViewLines& lines, QWidget* parent = nullptr);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    const tViewLines& lines_;
};

class TViewPrintform : public QDialog
{
    Q_OBJECT

public:
    TViewPrintform(tWheel& wheel, tConfigdata& config, QWidget* parent = nullptr);
    ~TViewPrintform() override;

    tViewResult Result() const { return modify_ ? tViewResult::Modify : tViewResult::Close; }
    const tViewLines& Lines() const { return lines_; }
    tViewPrintColumns PrintColumns() const;

    // *** The commands (also reached by buttons, the pop-up menu and keys)

    // The save dialog; true when the wheel was stored.
    bool Save();
    void Print();
    void Modify();
    void WinInfo();
    void TestDrive();
    void Optimize();
    // Click on a header cell.
    void SortBy(int column);
    // Click on the numbers label.
    void ToggleNumbersOrder();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* action(const char* name, const QString& caption, const QString& hint);
    QPushButton* button(QAction* action, const QString& caption, const char* name);
    void buildActions();
    QWidget* topPanel();
    QWidget* bottomBar();
    void buildGrid();
    void buildMenu();
    // After a new order: the first row selected, the header repainted.
    void selectFirstRow();
    void togglePrintColumn(QAction* toggle);
    void showNumbers();
    void showSaved();
    void printNow(tPrintSettings settings);

    tWheel& wheel_;
    tConfigdata& config_;
    tViewLines lines_;
    bool modify_ = false;
    bool numbersSorted_ = false;
    QWidget* top_ = nullptr;
    QLabel* description_ = nullptr;
    QLabel* lotto_ = nullptr;
    QLabel* saved_ = nullptr;
    QLabel* yourNumbers_ = nullptr;
    QLabel* numbers_ = nullptr;
    QTableView* grid_ = nullptr;
    tViewModel* model_ = nullptr;
    QMenu* menu_ = nullptr;
    std::optional<QPoint> menuAt_; // where the pop-up menu last opened
    QAction* acSave_ = nullptr;
    QAction* acPrint_ = nullptr;
    QAction* acModify_ = nullptr;
    QAction* acWinInfo_ = nullptr;
    QAction* acTestDrive_ = nullptr;
    QAction* acOptimize_ = nullptr;
    QAction* acCancel_ = nullptr;
    QAction* acPrintSums_ = nullptr;
    QAction* acPrintOddEven_ = nullptr;
    QAction* acPrintLowHigh_ = nullptr;
};

tViewResult ShowWheelView(tWheel& wheel, tConfigdata& config, QWidget* parent = nullptr);
