/*
 * Draws a clickable board of numbers and the dialog around it, in which the player picks main and
 * bonus numbers. The selection lives in one number pad object owned by the dialog; the board holds
 * a reference to it, reads it when painting and passes clicks to it. After a click the board
 * repaints itself and emits Changed, and the dialog then rewrites its text lines from the same
 * object. Callers read the picked numbers from the dialog once it has been accepted.
 */
#include "tools/fmWCNumPad.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Cell pitch in pixels, including the gap to the next cell; painting and hit testing both get it
// through CellOf.
constexpr int kColumnWidth = 29;
constexpr int kRowHeight = 24;
constexpr int kBoardHeight = 247;

struct tCellColours
{
    QColor fill;
    QColor text;
};

// paintEvent deals with psOutside before calling this, so the default case there means a number
// that is not selected.
tCellColours coloursOf(tNumberPad::tState state, bool hovered)
{
    switch (state) {
    case tNumberPad::psMain:
        return hovered ? tCellColours{QColor(255, 165, 0), Qt::black}
                       : tCellColours{QColor(255, 255, 63), Qt::black};
    case tNumberPad::psBonus:
        return hovered ? tCellColours{QColor(0, 255, 0), Qt::black}
                       : tCellColours{QColor(255, 0, 0), Qt::white};
    default:
        return hovered ? tCellColours{QColor(192, 192, 192), Qt::black}
                       : tCellColours{QColor(255, 248, 220), Qt::black};
    }
}

} // namespace

tNumPadBoard::tNumPadBoard(tNumberPad& pad, QWidget* parent) : QWidget(parent), pad_(pad)
{
    setObjectName(QStringLiteral("board"));
    // Without tracking, mouse moves arrive only while a button is held, and the hover colour would
    // not follow the pointer.
    setMouseTracking(true);
    setFixedSize(sizeHint());
}

QSize tNumPadBoard::sizeHint() const
{
    return {kColumnWidth * columns() + 3, kBoardHeight};
}

// Both corners are inclusive. Number 23 is column 2, row 3, so its cell runs from (62, 77) to (86,
// 95). The next column starts at x = 91, which leaves a gap that belongs to no number.
QRect tNumPadBoard::CellOf(int number) const
{
    const int column = number / 10;
    const int row = number % 10;
    return QRect(QPoint(kColumnWidth * column + 4, kRowHeight * row + 5),
                 QPoint(kColumnWidth * column + kColumnWidth - 1, kRowHeight * row + kRowHeight - 1));
}

// Tests the very rectangles that are painted, so a point in a gap gives -1.
int tNumPadBoard::NumberAt(const QPoint& point) const
{
    for (int number = 0; number < columns() * 10; ++number)
        if (CellOf(number).contains(point))
            return number;
    return -1;
}

void tNumPadBoard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    QFont font = painter.font();
    font.setPointSize(9);
    painter.setFont(font);
    for (int number = 0; number < columns() * 10; ++number) {
        const QRect cell = CellOf(number);
        const tNumberPad::tState state = pad_.State(number);
        if (state == tNumberPad::psOutside) {
            // Such cells get a plain fill without a number and do not react to hovering; they fill
            // up the last column when the top number does not end in 9.
            painter.fillRect(cell, QColor(0, 128, 128));
            continue;
        }
        const tCellColours colours = coloursOf(state, number == hovered_);
        painter.fillRect(cell, colours.fill);
        painter.setPen(colours.text);
        painter.drawText(cell, Qt::AlignCenter, QString::asprintf("%.2d", number));
    }
}

void tNumPadBoard::mousePressEvent(QMouseEvent* event)
{
    const int number = NumberAt(event->position().toPoint());
    if (number < 0)
        return;
    // Shift turns a click of any button into a bonus click; otherwise only the right button does.
    const bool bonusVariant =
        event->button() == Qt::RightButton || (event->modifiers() & Qt::ShiftModifier) != 0;
    pad_.Click(number, bonusVariant);
    update();
    emit Changed();
}

void tNumPadBoard::mouseMoveEvent(QMouseEvent* event)
{
    const int number = NumberAt(event->position().toPoint());
    // Repaints only when the pointer enters another cell or a gap, not on each move.
    if (number != hovered_) {
        hovered_ = number;
        update();
    }
}

void tNumPadBoard::leaveEvent(QEvent*)
{
    hovered_ = -1;
    update();
}

tWCNumPad::tWCNumPad(int low, int top, const std::vector<int>& main, const std::vector<int>& bonus,
                     QWidget* parent)
    : QDialog(parent), pad_(low, top, main, bonus)
{
    setObjectName(QStringLiteral("tWCNumPad"));
    setProperty("helpContext", kHelpTopic);
    setWindowTitle(QStringLiteral("Pick Numbers to Check"));
    auto* layout = new QVBoxLayout(this);
    auto* instruction = new QLabel(QStringLiteral("Click to select/unselect your numbers"), this);
    auto* bonusHint = new QLabel(QStringLiteral("Right Click or Shift Click for Bonus Numbers"), this);
    layout->addWidget(instruction, 0, Qt::AlignHCenter);
    layout->addWidget(bonusHint, 0, Qt::AlignHCenter);
    board_ = new tNumPadBoard(pad_, this);
    layout->addWidget(board_, 0, Qt::AlignHCenter);
    line1_ = new QLabel(this);
    line1_->setObjectName(QStringLiteral("lb1"));
    line2_ = new QLabel(this);
    line2_->setObjectName(QStringLiteral("lb2"));
    bonus_ = new QLabel(this);
    bonus_->setObjectName(QStringLiteral("lbBonus"));
    bonus_->setStyleSheet(QStringLiteral("color: red;"));
    count_ = new QLabel(this);
    count_->setObjectName(QStringLiteral("lbCount"));
    for (QLabel* label : {line1_, line2_, bonus_, count_})
        layout->addWidget(label);
    auto* buttons = new QHBoxLayout;
    auto* clear = new QPushButton(QStringLiteral("Clear"), this);
    clear->setObjectName(QStringLiteral("btnClear"));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(clear);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(board_, &tNumPadBoard::Changed, this, &tWCNumPad::showSets);
    connect(clear, &QPushButton::clicked, this, [this] {
        // Clearing bypasses the board's Changed signal, so the board and the text lines are both
        // refreshed by hand.
        pad_.Clear();
        board_->update();
        showSets();
    });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Shows the numbers handed in by the caller before the first click.
    showSets();
}

void tWCNumPad::showSets()
{
    line1_->setText(pad_.MainLine(0));
    line2_->setText(pad_.MainLine(1));
    bonus_->setText(pad_.BonusLine());
    count_->setText(pad_.CountText());
}
