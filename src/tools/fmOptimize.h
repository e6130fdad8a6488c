#pragma once

#include "tools/uOptimize.h"

#include <QDialog>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QWidget;
class tWheel;

// "DISTRIBUTION OF SUMS": lines per ticket sum as red bars.
class tSumGraph : public QWidget
{
    Q_OBJECT

public:
    explicit tSumGraph(QWidget* parent = nullptr);
    void SetValues(const tSumValues& values);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    tSumValues values_;
};

// Optimize: the sums of the wheel's tickets and a random-swap search for a
// better average or spread.
class TOptimizeForm : public QDialog
{
    Q_OBJECT

public:
    // testDrive opens the test drive on the wheel; none hides the button.
    TOptimizeForm(tWheel& wheel, std::function<void()> testDrive = {}, QWidget* parent = nullptr);

    // The random generator and the clock of the searches (tests fix them).
    void SetSearchSources(tOptimizer::tRandom random, tOptimizer::tClock clock);
    bool Kept() const { return kept_; }

protected:
    void reject() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void search(tOptimizeMode mode);
    void showValues();
    void showNumbers();
    QLabel* valueLabel(const QString& name);
    QLabel* offsetLabel(const QString& name);

    tWheel& wheel_;
    tOptimizer optimizer_;
    tOptimizer::tRandom random_;
    tOptimizer::tClock clock_;
    bool kept_ = false;
    QWidget* bottomBar_;
    QLabel* numbers_;
    QLabel* modified_;
    QLabel* average_;
    QLabel* median_;
    QLabel* low_;
    QLabel* high_;
    QLabel* spread_;
    QLabel* averageOffset_;
    QLabel* medianOffset_;
    QLabel* lowOffset_;
    QLabel* highOffset_;
    tSumGraph* graph_;
};
