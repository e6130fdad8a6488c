#pragma once

#include "tools/uCheckEntry.h"

#include <QDialog>
#include <QWidget>

class QLabel;

// The board of the number pad: number n in column n / 10, row n % 10.
class tNumPadBoard : public QWidget
{
    Q_OBJECT

public:
    tNumPadBoard(tNumberPad& pad, QWidget* parent);
    QSize sizeHint() const override;
    // The number under a point of the board; -1 outside every cell.
    int NumberAt(const QPoint& point) const;
    QRect CellOf(int number) const;

signals:
    void Changed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    int columns() const { return pad_.Top() / 10 + 1; }

    tNumberPad& pad_;
    int hovered_ = -1;
};

// "Pick Numbers to Check": click the winning numbers, right click or Shift
// click the bonus numbers.
class tWCNumPad : public QDialog
{
    Q_OBJECT

public:
    tWCNumPad(int low, int top, const std::vector<int>& main, const std::vector<int>& bonus,
              QWidget* parent = nullptr);

    static constexpr int kHelpTopic = 10020;

    std::vector<int> Main() const { return pad_.Main(); }
    std::vector<int> Bonus() const { return pad_.Bonus(); }
    tNumPadBoard& Board() const { return *board_; }

private:
    void showSets();

    tNumberPad pad_;
    tNumPadBoard* board_ = nullptr;
    QLabel* line1_ = nullptr;
    QLabel* line2_ = nullptr;
    QLabel* bonus_ = nullptr;
    QLabel* count_ = nullptr;
};
