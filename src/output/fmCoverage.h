#pragma once

#include "engine/BaseWheel.h"
#include "engine/uCoverage.h"

#include <QDialog>

#include <memory>

class QLabel;
class QPainter;
class QPlainTextEdit;
class QTableWidget;
class QTimer;

// The colour of the category "best match j" in the table and the bars.
QColor CoverageColour(int j);

// The share of every best match per count of correct numbers as stacked bars.
class TCoverageBars : public QWidget
{
    Q_OBJECT

public:
    explicit TCoverageBars(QWidget* parent = nullptr);
    void SetCoverage(const tCoverage* coverage);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void drawLegend(QPainter& painter, int x, int y, int line);

    const tCoverage* coverage_ = nullptr;
};

// How often the wheel does better than its guarantee: counted in steps on the
// UI thread, a progress line while it runs, then the table, the bars and the
// holes above the guarantee.
class TCoverageForm : public QDialog
{
    Q_OBJECT

public:
    // The progress line shows once the count has run progressAfterMs;
    // samples as for tCoverageRun.
    static constexpr qint64 kProgressAfterMs = 300;
    TCoverageForm(const tBaseWheel& wheel, QWidget* parent = nullptr, int samples = 0,
                  qint64 progressAfterMs = kProgressAfterMs);

    bool Finished() const { return run_->Done(); }
    const tCoverage& Coverage() const { return run_->Result(); }

private:
    void step();
    void showResult();

    const tBaseWheel wheel_;
    std::unique_ptr<tCoverageRun> run_;
    qint64 started_ = 0;
    qint64 progressAfterMs_ = kProgressAfterMs;
    QTimer* timer_ = nullptr;
    QLabel* mode_ = nullptr;
    QLabel* progress_ = nullptr;
    QTableWidget* grid_ = nullptr;
    TCoverageBars* bars_ = nullptr;
    QPlainTextEdit* holes_ = nullptr;
};
