/*
 * Lets the player give numbers to the wheel's positions by clicking, dragging, typing two digits
 * or running a fill. All of these work on picks_: the two painted widgets only read it and report
 * mouse actions through callbacks, and the form makes the change and calls refresh(). open() reads
 * the history, if there is one, into stats_, on which the history fills, the menu entries and the
 * upper range limit depend. The picked numbers reach the wheel only in ViewWheel(), which also
 * stores them so that a later dialog can start from them.
 */
#include "picks/fmPickNumbers.h"

#include "engine/BaseWheel.h"
#include "history/uZvh.h"
#include "picks/fmHandicapForm.h"
#include "picks/fmNumRangeForm.h"
#include "picks/fmNumberTestForm.h"
#include "picks/uPickWheel.h"
#include "platform/uPrompts.h"
#include "storage/uConfigData.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <chrono>
#include <functional>

namespace {

// Shared by every pick numbers dialog, cleared when one is created.
tPickTyping typing;

// Boxes and board cells share the power colours and the wheeled hover colour, so a position and
// its number light up alike.
const QColor kEmptyBox(255, 255, 255);
const QColor kFilledBox(255, 255, 193);
const QColor kWheeledHover(255, 165, 0);
const QColor kPowerBox(128, 0, 0);
const QColor kPowerHover(255, 192, 203);
const QColor kFreeCell(255, 248, 220);
const QColor kFreeHover(192, 192, 192);
const QColor kWheeledCell(255, 255, 63);
const QColor kOutsideCell(0, 128, 128);

// Painting and mouse hit tests are both worked out from these sizes, so a change here moves both
// together. Cells touch each other, while boxes stand kBoxGap apart.
constexpr int kCellWidth = 29;
constexpr int kCellHeight = 24;
constexpr int kBoxWidth = 30;
constexpr int kBoxHeight = 40;
constexpr int kBoxGap = 3;
constexpr int kBoxesPerRow = 20;

const QString kNotEnough = QStringLiteral("You haven't selected enough Numbers.");

// Pads with a zero, matching the two digits typed for each number: 7 becomes "07" and 0 becomes
// "00".
QString twoDigits(int v)
{
    return QString::asprintf("%.2d", v);
}

} // namespace

// The position boxes: letter and number of each position, drag and drop
// between positions, double click to remove.
class tPositionBoxes : public QWidget
{
public:
    explicit tPositionBoxes(const tPickNumbers& picks, QWidget* parent) : QWidget(parent), picks_(picks)
    {
        setObjectName(QStringLiteral("pnPositions"));
        // Without tracking, move events come only while a button is held, and hover_ would not
        // follow the mouse.
        setMouseTracking(true);
    }

    // Both callbacks are optional and are tested before use. The widget has only a const reference
    // to the picks, so whoever sets them must make the change and repaint.
    std::function<void(int from, int to)> moved;
    std::function<void(int v)> removed;

    QSize sizeHint() const override
    {
        // At least one box is allowed for, so the width cannot turn negative. 27 numbers take 20
        // columns and 2 rows: 20 * 33 - 3 = 657 wide and 2 * 43 - 3 = 83 high.
        const int n = std::max(1, picks_.Numbers());
        const int columns = std::min(n, kBoxesPerRow);
        const int rows = (n + kBoxesPerRow - 1) / kBoxesPerRow;
        return {columns * (kBoxWidth + kBoxGap) - kBoxGap, rows * (kBoxHeight + kBoxGap) - kBoxGap};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

    QRect Box(int pos) const
    {
        // Positions count from 1, columns and rows from 0: position 21 has index 20 and opens the
        // second row at x 0, y 43.
        const int index = pos - 1;
        return {(index % kBoxesPerRow) * (kBoxWidth + kBoxGap),
                (index / kBoxesPerRow) * (kBoxHeight + kBoxGap), kBoxWidth, kBoxHeight};
    }

    int PositionAt(const QPoint& point) const
    {
        // A point in the gap between two boxes belongs to none. 0 can stand for that because
        // positions start at 1.
        for (int pos = 1; pos <= picks_.Numbers(); ++pos)
            if (Box(pos).contains(point))
                return pos;
        return 0;
    }

    // Highlights pos, showing preview there when it is not -1.
    void Mark(int pos, int preview = -1)
    {
        // Mark(0) removes the highlight, and leaving out preview drops an earlier one. "No
        // preview" is -1 because 0 can be a number of the range.
        marked_ = pos;
        preview_ = preview;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QFont letterFont = font();
        letterFont.setPointSizeF(letterFont.pointSizeF() * 0.8);
        QFont numberFont = font();
        numberFont.setPointSizeF(numberFont.pointSizeF() * 1.2);
        numberFont.setBold(true);
        for (int pos = 1; pos <= picks_.Numbers(); ++pos) {
            // Power positions come first, so comparing with Power() is enough to tell the two
            // kinds apart.
            const bool power = pos <= picks_.Power();
            const bool lit = pos == hover_ || pos == marked_ || pos == dropTarget_;
            // The preview replaces the number on screen only; picks_ stays as it is until the
            // typed number is chosen.
            const int v = pos == marked_ && preview_ >= 0 ? preview_ : picks_.At(pos);
            QColor back = power ? kPowerBox : (v == tPickNumbers::kEmpty ? kEmptyBox : kFilledBox);
            QColor text = power ? Qt::white : Qt::black;
            if (lit) {
                back = power ? kPowerHover : kWheeledHover;
                text = Qt::black;
            }
            const QRect box = Box(pos);
            painter.fillRect(box, back);
            painter.setPen(Qt::gray);
            // A one pixel outline drawn on the full rectangle would fall a pixel outside it at the
            // right and bottom.
            painter.drawRect(box.adjusted(0, 0, -1, -1));
            painter.setPen(text);
            QFont letter = letterFont;
            letter.setBold(power);
            painter.setFont(letter);
            // The letter goes into the upper half of the box, which leaves the lower half for the
            // number.
            painter.drawText(box.adjusted(0, 2, 0, -box.height() / 2), Qt::AlignHCenter | Qt::AlignTop,
                             PositionLetter(pos));
            if (v != tPickNumbers::kEmpty) {
                painter.setFont(numberFont);
                painter.drawText(box.adjusted(0, box.height() / 2 - 4, 0, -2), Qt::AlignCenter, twoDigits(v));
            }
        }
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        const int pos = PositionAt(event->position().toPoint());
        // Only a filled box can start a drag, since an empty one has nothing to move.
        if (event->button() == Qt::LeftButton && pos != 0 && picks_.At(pos) != tPickNumbers::kEmpty)
            dragFrom_ = pos;
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        const int pos = PositionAt(event->position().toPoint());
        hover_ = pos;
        if (dragFrom_ != 0) {
            // Worked out anew on every move, so highlight and cursor show whether a release at
            // this point would be taken.
            dropTarget_ = accepts(pos) ? pos : 0;
            setCursor(dropTarget_ != 0 ? Qt::DragMoveCursor : Qt::ForbiddenCursor);
        }
        update();
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        const int from = dragFrom_;
        const int to = PositionAt(event->position().toPoint());
        dragFrom_ = dropTarget_ = 0;
        unsetCursor();
        if (from != 0 && accepts(to) && moved)
            moved(from, to);
        update();
    }

    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        const int pos = PositionAt(event->position().toPoint());
        dragFrom_ = 0;
        // Hands over the number and not the position, because the form removes by number.
        if (pos != 0 && picks_.At(pos) != tPickNumbers::kEmpty && removed)
            removed(picks_.At(pos));
    }

    void leaveEvent(QEvent*) override
    {
        hover_ = 0;
        update();
    }

private:
    bool accepts(int to) const
    {
        // A filled target is fine anywhere, an empty one only below Count(). With 6 numbers
        // chosen, an empty position 4 is accepted and an empty position 7 is not.
        return to != 0 && to != dragFrom_ && (picks_.At(to) != tPickNumbers::kEmpty || to < picks_.Count());
    }

    const tPickNumbers& picks_;
    int hover_ = 0;
    int marked_ = 0;
    int preview_ = -1;
    int dragFrom_ = 0;
    int dropTarget_ = 0;
};

// The numbers of the range in columns of ten.
class tNumberBoard : public QWidget
{
public:
    explicit tNumberBoard(const tPickNumbers& picks, QWidget* parent) : QWidget(parent), picks_(picks)
    {
        setObjectName(QStringLiteral("pnBoard"));
        setMouseTracking(true);
        setCursor(Qt::PointingHandCursor);
    }

    // hovered also gets -1, when the mouse leaves the board or reaches a spot outside the range,
    // so the listener can drop its highlight.
    std::function<void(int v)> clicked;
    std::function<void(int v)> hovered;

    // Column 0 holds 0 to 9, so a highest number of 49 needs 5 columns and 50 needs 6.
    int Columns() const { return picks_.High() / 10 + 1; }
    QSize sizeHint() const override { return {Columns() * kCellWidth, 10 * kCellHeight}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

    QRect Cell(int v) const
    {
        // The tens choose the column and the units the row: 37 lies at x 3 * 29 = 87, y 7 * 24 =
        // 168.
        return {(v / 10) * kCellWidth, (v % 10) * kCellHeight, kCellWidth, kCellHeight};
    }

    int NumberAt(const QPoint& point) const
    {
        // Integer division rounds toward zero, so a point just left of or above the board would
        // count as the first column or row. A point below the tenth row would be read as a number
        // of the next column: y 240 in column 0 would give 10.
        if (point.x() < 0 || point.y() < 0 || point.y() >= 10 * kCellHeight)
            return -1;
        // The reverse of Cell(): x 90, y 170 gives column 3 and row 7, so 37. Points to the right
        // of the last column give numbers above High() and fail the range test.
        const int v = (point.x() / kCellWidth) * 10 + point.y() / kCellHeight;
        return picks_.InRange(v) ? v : -1;
    }

    void Mark(int v)
    {
        marked_ = v;
        update();
    }

    // Needed after each change of range, because the number of columns follows High(). The fixed
    // size has to be set again, or the board would keep its old width.
    void Rebuild()
    {
        updateGeometry();
        setFixedSize(sizeHint());
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QFont cellFont = font();
        cellFont.setBold(true);
        painter.setFont(cellFont);
        // Goes through whole columns, so cells outside the range are painted too, without a
        // number: for 1 to 45 these are 0 and 46 to 49.
        for (int v = 0; v < Columns() * 10; ++v) {
            const QRect cell = Cell(v);
            if (!picks_.InRange(v)) {
                painter.fillRect(cell, kOutsideCell);
                continue;
            }
            const int pos = picks_.PositionOf(v);
            const bool chosen = picks_.IsChosen(v);
            // The test for chosen is needed: a number without a position has position 0, which
            // would pass as a power position.
            const bool power = chosen && pos <= picks_.Power();
            const bool lit = v == hover_ || v == marked_;
            QColor back = !chosen ? kFreeCell : (power ? kPowerBox : kWheeledCell);
            QColor text = power ? Qt::white : Qt::black;
            if (lit) {
                back = !chosen ? kFreeHover : (power ? kPowerHover : kWheeledHover);
                text = Qt::black;
            }
            painter.fillRect(cell, back);
            painter.setPen(QColor(160, 160, 160));
            painter.drawRect(cell.adjusted(0, 0, -1, -1));
            painter.setPen(text);
            painter.drawText(cell.adjusted(5, 3, 0, 0), Qt::AlignLeft | Qt::AlignTop, twoDigits(v));
        }
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        const int v = NumberAt(event->position().toPoint());
        // Many moves stay inside one cell; stopping here saves a repaint and a callback for each
        // of them.
        if (v == hover_)
            return;
        hover_ = v;
        if (hovered)
            hovered(v);
        update();
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        const int v = NumberAt(event->position().toPoint());
        // Tests for v >= 0 and not v > 0, as 0 is a number like the others when the range starts
        // there.
        if (event->button() == Qt::LeftButton && v >= 0 && clicked)
            clicked(v);
    }

    void leaveEvent(QEvent*) override
    {
        hover_ = -1;
        if (hovered)
            hovered(-1);
        update();
    }

private:
    const tPickNumbers& picks_;
    int hover_ = -1;
    int marked_ = -1;
};

// The range 1 to 99 is provisional. open(), called last, replaces picks_ with the real range and
// any numbers kept from before.
TPickNumbersForm::TPickNumbersForm(tConfigdata& config, tWheel& wheel, QWidget* parent)
    : QDialog(parent), config_(config), wheel_(wheel),
      picks_(wheel.NumbersAll(), wheel.PowerCount(), wheel.IsFull(), 1, 99),
      engine_(unsigned(std::chrono::steady_clock::now().time_since_epoch().count()))
{
    setObjectName(QStringLiteral("TPickNumbersForm"));
    setProperty("helpContext", kHelpContext);
    typing.Clear();
    boxes_ = new tPositionBoxes(picks_, this);
    board_ = new tNumberBoard(picks_, this);
    boxes_->moved = [this](int from, int to) {
        picks_.Move(from, to);
        refresh();
    };
    boxes_->removed = [this](int v) {
        picks_.Remove(v);
        refresh();
    };
    board_->clicked = [this](int v) {
        // A click breaks off a half typed number, so a digit typed before it does not pair with
        // one typed after it.
        typing.Clear();
        toggleOnBoard(v);
    };
    // Lights up the box that holds the number under the mouse. For a number not chosen
    // PositionOf() gives 0, which clears the highlight.
    board_->hovered = [this](int v) { boxes_->Mark(v >= 0 ? picks_.PositionOf(v) : 0); };
    // The order matters: buildLayout() attaches the finished menu to its button, and open() sets
    // texts on the labels and buttons made there.
    buildFillMenu();
    buildLayout();
    open();
}

TPickNumbersForm::~TPickNumbersForm()
{
    // Takes down a guide that is still open; deleting a null pointer does nothing.
    delete handicap_;
}

QPushButton* TPickNumbersForm::makeButton(const char* name, const QString& text, const QString& hint)
{
    auto* button = new QPushButton(text, this);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(hint);
    // Buttons take no focus, so typed digits keep arriving at the dialog after a click. With
    // autoDefault off, Enter does not press one of them.
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoDefault(false);
    return button;
}

QAction* TPickNumbersForm::makeAction(const char* name, const QString& text, const QString& hint, int tag)
{
    auto* action = new QAction(text, this);
    action->setObjectName(QLatin1String(name));
    action->setToolTip(hint);
    // open() reads the tag back, together with the object name, to decide whether the entry is
    // shown.
    action->setData(tag);
    actions_ << action;
    return action;
}

// Tags 0 and 1 mark the fills that work without a history; the others are hidden when there is
// none. An object name containing "ZentavoPicks" also ties an entry to a history that has picks,
// so renaming such an action changes when it appears.
void TPickNumbersForm::buildFillMenu()
{
    fillMenu_ = new QMenu(this);
    fillMenu_->setObjectName(QStringLiteral("mnFill"));
    fillMenu_->setToolTipsVisible(true);
    const auto fill = [this](const char* name, const QString& text, const QString& hint, int tag,
                             std::function<void()> run) {
        QAction* action = makeAction(name, text, hint, tag);
        // With the form as context object the connection ends when the form is destroyed.
        connect(action, &QAction::triggered, this, std::move(run));
        fillMenu_->addAction(action);
    };
    fill("acFillBalancedRandom", QStringLiteral("Random Balanced"), {}, 1, [this] { FillBalancedRandom(); });
    fill("acFillRandom", QStringLiteral("&Random Numbers"), QStringLiteral("Fill with random numbers."), 0,
         [this] { FillRandom(); });
    fill("acFillMostHits", QStringLiteral("&Most Hitting Numbers"), {}, 2,
         [this] { FillRanked(tRanking::MostHits); });
    fill("acFillLeastHits", QStringLiteral("&Least Hitting Numbers"), {}, 3,
         [this] { FillRanked(tRanking::LeastHits); });
    fill("acfillMostRecent", QStringLiteral("Most R&ecent Numbers"), {}, 4,
         [this] { FillRanked(tRanking::MostRecent); });
    fill("acfillOldest", QStringLiteral("&Oldest Numbers"), {}, 5, [this] { FillRanked(tRanking::Oldest); });
    fill("acFillSpecialMix", QStringLiteral("&Special Mix"),
         QStringLiteral("1/3 Most Hitting, 1/3rd Mid hitting, 1/3 Least Hitting numbers."), 6,
         [this] { FillSpecialMix(); });
    fill("acFillZentavoPicks", QStringLiteral("Zentavo &Picks (Balanced)"), {}, 7,
         [this] { FillZentavoPicks(true); });
    fill("acZentavoPicksNotBalanced", QStringLiteral("Zentavo Picks (not Balanced)"), {}, 9,
         [this] { FillZentavoPicks(false); });
}

void TPickNumbersForm::buildLayout()
{
    setStyleSheet(
        QStringLiteral("QPushButton { background-color: #24497a; color: white; border: 1px solid #10284a;"
                       " border-radius: 3px; padding: 5px 12px; min-width: 96px; }"
                       "QPushButton:hover { color: yellow; }"
                       "QPushButton:pressed { background-color: #173559; }"
                       "QPushButton::menu-indicator { subcontrol-position: right center; right: 6px; }"));
    // Labels start without text: open() fills those that depend on the wheel, the range or the
    // history, and refresh() fills the tallies.
    const auto label = [this](const char* name, const QString& hint = {}) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        l->setToolTip(hint);
        return l;
    };
    lbTitle_ = label("lbTitle");
    lbGuarantee_ = label("lbGuarantee");
    lbYourNumbers_ = label("lbYourNumbers");
    QFont bold = lbTitle_->font();
    bold.setBold(true);
    lbTitle_->setFont(bold);
    lbCount_ = label("lbCount", QStringLiteral("Numbers selected"));
    lbOddEven_ = label("lbOddEven", QStringLiteral("Selected Odd/Even Numbers"));
    lbLowHigh_ = label("lbLowHigh");
    lbClickOrType_ =
        label("lbClickOrType",
              QStringLiteral("Click a number to select or unselect it or use the keyboard entering "
                             "two digits for each number, ex: 08-27."));
    lbLottery_ = label("lbLottery");
    lbLottery_->setFont(bold);

    btnFillWith_ = makeButton("btnFillWith", QStringLiteral("Fill  With ..."), {});
    btnFillWith_->setMenu(fillMenu_);
    auto* clear = makeButton("btnClear", QStringLiteral("Clear"), QStringLiteral("Clear all numbers used."));
    auto* sort = makeButton("btnSort", QStringLiteral("Sort"), QStringLiteral("Sort Numbers Low to High"));
    btnShuffle_ = makeButton("btnShuffle", QStringLiteral("Shuffle"), {});
    btnRange_ = makeButton("btnRange", QStringLiteral("Range"),
                           QStringLiteral("Set Range of numbers valid in this wheel."));
    auto* handicap =
        makeButton("btnHandicap", QStringLiteral("Handicap"),
                   QStringLiteral("Put your best numbers in positions that appear most often or in "
                                  "position pairs or tripples that appear together most often."));
    btnTestNumbers_ = makeButton("btnTestNumbers", QStringLiteral("Test Numbers"),
                                 QStringLiteral("Test these numbers in a history file to see how they came "
                                                "together in past drawings."));
    auto* view = makeButton("btnViewWheel", QStringLiteral("View Wheel"),
                            QStringLiteral("View, print, save, optimize , testdrive this wheel."));
    auto* back = makeButton("btnBack", QStringLiteral("Back"), QStringLiteral("Cancel entry of this wheel."));
    // The tips of these two buttons depend on the current picks, so eventFilter() sets them when
    // the mouse enters.
    btnShuffle_->installEventFilter(this);
    btnTestNumbers_->installEventFilter(this);
    connect(clear, &QPushButton::clicked, this, &TPickNumbersForm::ClearNumbers);
    connect(sort, &QPushButton::clicked, this, &TPickNumbersForm::SortNumbers);
    connect(btnShuffle_, &QPushButton::clicked, this, &TPickNumbersForm::ShuffleNumbers);
    connect(btnRange_, &QPushButton::clicked, this, &TPickNumbersForm::EditRange);
    connect(handicap, &QPushButton::clicked, this, &TPickNumbersForm::ShowHandicap);
    connect(btnTestNumbers_, &QPushButton::clicked, this, &TPickNumbersForm::TestNumbers);
    connect(view, &QPushButton::clicked, this, &TPickNumbersForm::ViewWheel);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);

    auto* positions = new QFrame(this);
    positions->setObjectName(QStringLiteral("pnWheel"));
    positions->setFrameShape(QFrame::StyledPanel);
    auto* top = new QVBoxLayout(positions);
    top->addWidget(lbTitle_);
    top->addWidget(lbGuarantee_);
    top->addWidget(lbYourNumbers_);
    top->addWidget(boxes_, 0, Qt::AlignLeft);
    auto* tallies = new QHBoxLayout;
    tallies->addWidget(lbCount_);
    tallies->addSpacing(24);
    tallies->addWidget(lbOddEven_);
    tallies->addSpacing(24);
    tallies->addWidget(lbLowHigh_);
    tallies->addStretch();
    top->addLayout(tallies);

    auto* left = new QVBoxLayout;
    for (QPushButton* b : {btnFillWith_, clear, sort, btnShuffle_, btnRange_, handicap, btnTestNumbers_})
        left->addWidget(b);
    left->addStretch();
    auto* middle = new QVBoxLayout;
    middle->addWidget(board_, 0, Qt::AlignHCenter);
    middle->addWidget(lbClickOrType_, 0, Qt::AlignHCenter);
    middle->addWidget(lbLottery_, 0, Qt::AlignHCenter);
    middle->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(view);
    right->addWidget(back);
    right->addStretch();
    auto* lower = new QHBoxLayout;
    lower->addLayout(left);
    lower->addSpacing(12);
    lower->addLayout(middle, 1);
    lower->addSpacing(12);
    lower->addLayout(right);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(positions);
    layout->addLayout(lower);
    // Ties the dialog to its size hint: it follows the board when Rebuild() changes the number of
    // columns, and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TPickNumbersForm::open()
{
    descriptor_ = wheel_.Key();
    const int n = wheel_.NumbersAll();
    tZvh* history = config_.CurrentHistory();
    if (history != nullptr)
        stats_ = PickStatsOf(*history);
    // Starts from the stored range, where the highest number is kept separately for each PickAll()
    // value, and also takes the history's figures into account when there are any.
    const tPickRange range =
        OpeningRange(config_.LowRange(), config_.HighRange(wheel_.PickAll()), n, stats_ ? &*stats_ : nullptr);
    setWindowTitle(PickCaption(n));
    for (QAction* action : actions_) {
        const int tag = action->data().toInt();
        const bool picksEntry = action->objectName().contains(QLatin1String("ZentavoPicks"));
        // With a history all entries show, except the ZentavoPicks ones when it has no picks.
        // Without one only tags 0 and 1 remain.
        action->setVisible(stats_ ? !picksEntry || stats_->hasPicks : tag <= 1);
    }
    if (stats_) {
        btnFillWith_->setToolTip(
            QStringLiteral("Click here to fill unused positions with random numbers or with "
                           "numbers from the selected history, ") +
            history->LotteryName() + QLatin1Char('.'));
    } else {
        btnFillWith_->setToolTip(QStringLiteral("Click here to fill unused positions with random Numbers."));
        btnTestNumbers_->hide();
    }
    wheel_.SetLotteryTopNumber(uint32_t(range.high));
    // Assigns into the existing object, so the references held by boxes_ and board_ stay good.
    picks_ = PicksForWheel(wheel_, range, config_.RunPicks());
    lbTitle_->setText(PickTitle(wheel_));
    lbGuarantee_->setText(PickGuarantee(wheel_));
    lbYourNumbers_->setText(PickYourNumbers(n));
    lbClickOrType_->setText(PickBoardPrompt(n));
    // Stricter than the test for stats_ above: the lottery name appears only if the history is
    // also open.
    const bool loaded = history != nullptr && history->IsOpen();
    lbLottery_->setVisible(loaded);
    if (loaded)
        lbLottery_->setText(history->LotteryName());
    // Has to follow the assignment to picks_, since captions and board size are taken from its
    // range.
    refreshRangeTexts();
    refresh();
}

void TPickNumbersForm::refreshRangeTexts()
{
    // Kept apart from refresh() because only a new range needs it; Rebuild() can change the size
    // of the whole dialog.
    btnRange_->setText(picks_.RangeCaption());
    btnRange_->setToolTip(picks_.RangeHint());
    lbLowHigh_->setToolTip(picks_.LowHighHint());
    board_->Rebuild();
}

void TPickNumbersForm::refresh()
{
    // Nothing reports changes of picks_, so each action that alters it has to end with this call,
    // or tallies, boxes and board go stale.
    lbCount_->setText(picks_.CountText());
    lbOddEven_->setText(picks_.OddEvenText());
    lbLowHigh_->setText(picks_.LowHighText());
    boxes_->update();
    board_->update();
}

QRect TPickNumbersForm::BoardCell(int v) const
{
    const QRect cell = board_->Cell(v);
    // Converts from the board's own coordinates to those of the dialog.
    return {board_->mapTo(this, cell.topLeft()), cell.size()};
}

QRect TPickNumbersForm::PositionBox(int pos) const
{
    const QRect box = boxes_->Box(pos);
    return {boxes_->mapTo(this, box.topLeft()), box.size()};
}

tRandom TPickNumbersForm::random()
{
    // Returns 0 to n - 1, so n = 6 gives 0 to 5. For n of 0 or less it returns 0, as a
    // distribution whose upper end lies below its lower end is undefined. The function uses
    // engine_ through this and must not outlive the dialog.
    return [this](int n) { return n > 0 ? std::uniform_int_distribution<int>(0, n - 1)(engine_) : 0; };
}

void TPickNumbersForm::toggleOnBoard(int v)
{
    picks_.Toggle(v);
    // Asked after Toggle(): a number just added lights up its new box, and one just removed gives
    // 0 and clears the highlight.
    boxes_->Mark(picks_.PositionOf(v));
    refresh();
}

// *** Keyboard

void TPickNumbersForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    // Other keys do not reach QDialog, so Enter neither closes the dialog nor presses a button.
    typeKey(event);
}

void TPickNumbersForm::typeKey(QKeyEvent* event)
{
    board_->Mark(-1);
    const QString text = event->text();
    // Anything but a single digit breaks off the number being typed. That includes Shift or Ctrl
    // pressed alone, which bring no text.
    if (text.size() != 1 || !text[0].isDigit() || text[0].digitValue() > 9) {
        typing.Clear();
        boxes_->Mark(0);
        return;
    }
    const tPickTyping::tResult result = typing.Digit(text[0].digitValue(), picks_.Low(), picks_.High());
    if (result.step == tPickTyping::tStep::Cleared) {
        boxes_->Mark(0);
        return;
    }
    // A number already chosen is shown where it sits, a new one as a preview in a position that is
    // still empty.
    const int held = picks_.PositionOf(result.candidate);
    const int pos = held != 0 ? held : picks_.PositionOf(tPickNumbers::kEmpty);
    boxes_->Mark(pos, result.candidate);
    board_->Mark(result.candidate);
    if (result.step == tPickTyping::tStep::Chosen) {
        // Toggling means that typing a number already chosen takes it out again.
        picks_.Toggle(result.candidate);
        // Marks once more without a preview, so the box shows what picks_ now holds. After a
        // removal the preview would still display the number.
        boxes_->Mark(picks_.PositionOf(result.candidate));
        refresh();
    }
    if (result.inRange)
        moveCursorOnto(result.candidate);
}

void TPickNumbersForm::moveCursorOnto(int v)
{
    const QRect cell = board_->Cell(v);
    // Aims at the lower right of the cell, clear of the digits drawn at the upper left. For 37,
    // with its cell at 87, 168, that is 87 + 29 - 5 = 111 and 168 + 24 - 4 = 188.
    const QPoint point(cell.right() + 1 - cell.width() / 5, cell.bottom() + 1 - cell.height() / 5);
    QCursor::setPos(board_->mapToGlobal(point));
}

bool TPickNumbersForm::eventFilter(QObject* watched, QEvent* event)
{
    // Enter comes before the tip is displayed, so the text fits the picks of that moment.
    if (event->type() == QEvent::Enter) {
        if (watched == btnShuffle_)
            btnShuffle_->setToolTip(picks_.ShuffleHint());
        else if (watched == btnTestNumbers_)
            btnTestNumbers_->setToolTip(picks_.TestNumbersHint());
    }
    return QDialog::eventFilter(watched, event);
}

// *** Fills

bool TPickNumbersForm::historyRangeMatches()
{
    // This is the only way to get false. Callers rely on that: after true they may dereference
    // stats_.
    if (!stats_)
        return false;
    if (const auto message = MatchHistoryRange(picks_, *stats_)) {
        // The widgets are brought up to date first, so the player sees the new state behind the
        // message. The fill then goes on.
        refreshRangeTexts();
        refresh();
        Prompts().InfoBox(*message, windowTitle());
    }
    return true;
}

// The leading :: calls the free function; inside the class the plain name would find this method,
// which takes no arguments.
void TPickNumbersForm::FillRandom()
{
    ::FillRandom(picks_, random());
    refresh();
}

void TPickNumbersForm::FillBalancedRandom()
{
    ::FillBalancedRandom(picks_, random(), config_.RandomBalance());
    refresh();
}

void TPickNumbersForm::FillRanked(tRanking ranking)
{
    // Matches the range before ranking, and returns with the picks untouched when there is no
    // history.
    if (!historyRangeMatches())
        return;
    ::FillRanked(picks_, *stats_, ranking);
    refresh();
}

void TPickNumbersForm::FillSpecialMix()
{
    if (!historyRangeMatches())
        return;
    ::FillSpecialMix(picks_, *stats_, random());
    refresh();
}

void TPickNumbersForm::FillZentavoPicks(bool balanced)
{
    // Tested here as well, because the balanced fill does not go through historyRangeMatches() but
    // still needs stats_.
    if (!stats_)
        return;
    if (balanced) {
        FillPicksBalanced(picks_, *stats_);
    } else {
        if (!historyRangeMatches())
            return;
        FillPicksNotBalanced(picks_, *stats_);
    }
    refresh();
}

// *** Buttons

void TPickNumbersForm::ClearNumbers()
{
    picks_.Clear();
    typing.Clear();
    // Empties the stored picks too; otherwise the next dialog would bring the old numbers back
    // through open().
    config_.SetRunPicks(tNumbersList{});
    boxes_->Mark(0);
    refresh();
}

void TPickNumbersForm::SortNumbers()
{
    picks_.Sort();
    refresh();
}

void TPickNumbersForm::ShuffleNumbers()
{
    // A message does not end the action: refresh() runs with or without one.
    if (const auto message = Shuffle(picks_, random()))
        Prompts().InfoBox(*message, windowTitle());
    refresh();
}

void TPickNumbersForm::EditRange()
{
    int low = picks_.Low();
    int high = picks_.High();
    // With a history the range may go no higher than the history's highest number, otherwise up to
    // 99, the largest number two digits can give.
    const int allowed = stats_ ? stats_->high : 99;
    if (!TNumRangeForm::Execute(low, high, picks_.Numbers(), allowed, this))
        return;
    // Only 0 and 1 are remembered as lowest number. A range of 5 to 40 is used here, but just the
    // 40 is stored, under this wheel's PickAll().
    if (low == 0 || low == 1)
        config_.SetLowRange(low);
    config_.SetHighRange(wheel_.PickAll(), high);
    picks_.SetRange(low, high);
    boxes_->Mark(0);
    refreshRangeTexts();
    refresh();
}

void TPickNumbersForm::ShowHandicap()
{
    // One guide at a time: a second press brings the open one to the front.
    if (handicap_ != nullptr) {
        handicap_->raise();
        handicap_->activateWindow();
        return;
    }
    handicap_ = new THandicapForm(wheel_, this);
    handicap_->show();
    // Comes after show(), because frameGeometry() includes the title bar and borders only once the
    // window is on screen.
    placeHandicap();
}

void TPickNumbersForm::placeHandicap()
{
    if (handicap_ == nullptr)
        return;
    const QRect own = frameGeometry();
    const QRect guide = handicap_->frameGeometry();
    // Puts the guide against the left edge, centred in height: with the dialog at 700, 100 and 600
    // high, a guide of 300 by 400 goes to 400, 200.
    handicap_->move(own.left() - guide.width(), own.top() + (own.height() - guide.height()) / 2);
}

void TPickNumbersForm::moveEvent(QMoveEvent* event)
{
    QDialog::moveEvent(event);
    // Makes an open guide follow the dialog when it is moved.
    placeHandicap();
}

void TPickNumbersForm::TestNumbers()
{
    // The test works on a complete set, so every position has to be filled first.
    if (picks_.Count() < picks_.Numbers()) {
        Prompts().InfoBox(QStringLiteral("You have not picked enough numbers."), windowTitle());
        return;
    }
    hide();
    {
        TNumberTestForm test(config_, descriptor_, picks_.Power(), PositionsRecord(picks_), this);
        test.exec();
    }
    show();
}

void TPickNumbersForm::ViewWheel()
{
    // When this fails the dialog stays open, and neither the stored picks nor the top number are
    // touched.
    if (!WriteNumbers(wheel_, picks_)) {
        Prompts().InfoBox(kNotEnough, windowTitle());
        return;
    }
    // Set again although open() did so, because EditRange() may have changed the highest number
    // since.
    wheel_.SetLotteryTopNumber(uint32_t(picks_.High()));
    // Reads the numbers back from the wheel, so this has to come after WriteNumbers().
    config_.SetRunPicks(wheel_.PlayerNumbers());
    accept();
}
