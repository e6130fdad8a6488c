/*
 * Runs the dialog that checks a wheel's tickets against a drawing, taken from the lottery history
 * or typed in by the player. An engine object does the checking; the dialog selects a drawing or
 * hands over typed numbers, then showResults passes the outcome to the grid, the prize memo and
 * the coloured number lines. The grid's model reads straight from the engine, so it has to be
 * reset after a check and rebuilt when the engine is replaced. The dialog's mode must follow the
 * engine's, because history mode uses the history without testing for null.
 */
#include "tools/fmWinCheck.h"

#include "engine/BaseWheel.h"
#include "history/uPackedDate.h"
#include "history/uZvh.h"
#include "output/fmPrintDialog.h"
#include "output/uPrintSupport.h"
#include "platform/uPrompts.h"
#include "qelutils/qelutils_gui.h"
#include "qelutils/uMarkupDelegate.h"
#include "storage/uConfig.h"
#include "tools/fmWCNumPad.h"
#include "tools/fmWinSettings.h"
#include "tools/uWinCheckPrint.h"

#include <QDateEdit>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString kCaption = QStringLiteral("Win Check");
// The model's cell texts, alignments and heading rules use this order; column 3 is the
// combination, which also carries the message when nothing matched.
const QStringList kColumns{QStringLiteral("Win #"), QStringLiteral("Ticket"), QStringLiteral("Match"),
                           QStringLiteral("Combinations")};

// Wraps the number, padded to two digits (7 becomes 07), in a coloured span; a label showing it
// must accept rich text.
QString coloured(int number, bool highlighted)
{
    return QStringLiteral("<span style=\"color:%1\">%2</span>")
        .arg(highlighted ? QStringLiteral("yellow") : QStringLiteral("white"))
        .arg(QString::asprintf("%.2d", number));
}

} // namespace

// *** tWinListModel

tWinListModel::tWinListModel(const tWCdata& data, QObject* parent) : QAbstractTableModel(parent), data_(data)
{}

// Nothing happens between the two calls because the engine already holds the new result. The reset
// makes the view read the row count again and drops its selection, which is why showResults
// selects a row afterwards.
void tWinListModel::Refresh()
{
    beginResetModel();
    endResetModel();
}

// No rows until a check is done; after that at least one, so that a check with 0 wins still has a
// row for its message.
int tWinListModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !data_.Done())
        return 0;
    return std::max(data_.Wins().Count(), 1);
}

int tWinListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(kColumns.size());
}

QVariant tWinListModel::data(const QModelIndex& index, int role) const
{
    if (role == Qt::TextAlignmentRole) {
        static const Qt::Alignment alignments[] = {Qt::AlignRight, Qt::AlignRight, Qt::AlignHCenter,
                                                   Qt::AlignLeft};
        return QVariant::fromValue(alignments[index.column()] | Qt::AlignVCenter);
    }
    if (role != Qt::DisplayRole)
        return {};
    // This test has to come before WinCheckRow, since the single row shown here has no win behind
    // it.
    if (data_.Wins().Count() == 0)
        return index.column() == 3 ? QStringLiteral("No tickets matched") : QString();
    const tWinRow row = WinCheckRow(data_, index.row());
    const QString cells[] = {row.win, row.ticket, row.match, row.combination};
    return cells[index.column()];
}

QVariant tWinListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::DisplayRole)
        return kColumns[section];
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue((section == 3 ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter);
    return {};
}

// *** tCheckNumbersEdit

tCheckNumbersEdit::tCheckNumbersEdit(tCheckEntry& entry, tCheckEntry::tBox box, QWidget* parent)
    : QLineEdit(parent), entry_(entry), box_(box)
{}

// The text goes first because setText moves the cursor to the end; the caret kept by the entry is
// then put back.
void tCheckNumbersEdit::ShowEntry()
{
    setText(entry_.Text(box_));
    setCursorPosition(entry_.Caret(box_));
}

// The entry object, not the line edit, owns the text. Typed characters, Backspace and Enter are
// translated to one character and handed to it, and the box then shows whatever the entry made of
// it. Passing such keys to the base class as well would edit the text behind the entry's back.
void tCheckNumbersEdit::keyPressEvent(QKeyEvent* event)
{
    QChar key;
    if (event->key() == Qt::Key_Backspace)
        key = tCheckEntry::kBackspace;
    else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        key = tCheckEntry::kEnter;
    else if (event->text().size() == 1)
        key = event->text().at(0);
    if (key.isNull()) {
        // Caret movement and the like.
        if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right || event->key() == Qt::Key_Home ||
            event->key() == Qt::Key_End) {
            // The base class moves the caret, and the entry is told the new position so that the
            // next character goes in there.
            QLineEdit::keyPressEvent(event);
            entry_.SetCaret(box_, cursorPosition());
        } else if (event->key() == Qt::Key_Escape) {
            event->ignore();
        }
        return;
    }
    // A mouse click can move the caret without the entry knowing, so the position is handed over
    // before each edit.
    entry_.SetCaret(box_, cursorPosition());
    const tCheckEntry::tAction action = entry_.Key(box_, key);
    ShowEntry();
    // Sent after the box shows the new text and before any Enter action, so the number count is up
    // to date when a check starts from the keyboard.
    emit EntryChanged();
    if (action != tCheckEntry::acNone)
        emit EnterAction(action);
}

// *** TWinCheck

TWinCheck::TWinCheck(const tWheel& wheel, tWinCheckServices services, int drawing, QWidget* parent)
    : QDialog(parent), wheel_(wheel), services_(std::move(services))
{
    setObjectName(QStringLiteral("TWinCheck"));
    setWindowTitle(QStringLiteral("Win Check of ") + wheel.WheelName());
    // The order matters from here on: buildControls needs the engine for the grid's model, and
    // setMode needs the controls. The engine receives the prize settings through a callback, so it
    // can read them again after they have been changed and stored.
    engine_ = std::make_unique<tWCdata>(
        wheel, services_.history, [this] { return loadPrizes(); }, drawing);
    drawingIndex_ = engine_->DrawingIndex();
    prizes_ = loadPrizes();
    buildControls();
    setMode(engine_->HistoryMode());
    showYourNumbers();
    // In history mode setMode has already shown the results; this call covers the other mode.
    showResults();
}

TWinCheck::~TWinCheck() = default;

// Used by the dialog and by the engine's callback, so both read the same stored settings. Without
// a lottery for the current history a null pointer is passed.
tPrizeSettings TWinCheck::loadPrizes() const
{
    const std::optional<tPrizeLottery> lottery = PrizeLotteryOf(services_.history);
    return LoadPrizeSettings(services_.settings, services_.currentPick, lottery ? &*lottery : nullptr);
}

// Creates the widgets from top to bottom and connects the signals last. The engine must exist
// before this runs. Which controls are visible is left to setMode, apart from the mode button.
void TWinCheck::buildControls()
{
    auto* layout = new QVBoxLayout(this);

    auto* top = new QFrame(this);
    top->setObjectName(QStringLiteral("pnTop"));
    top->setAutoFillBackground(true);
    // White on navy, also under an application style sheet.
    const QString darkStyle = QStringLiteral("background-color: #000080; color: white;");
    // The selector finds the panel by its object name, so pnTop must be changed in both places or
    // the colours are lost.
    top->setStyleSheet(QStringLiteral("#pnTop, #pnTop QLabel { %1 }").arg(darkStyle));
    auto* topLayout = new QGridLayout(top);
    auto* system = new QLabel(wheel_.WheelingText(), top);
    system->setObjectName(QStringLiteral("lbSystem"));
    auto* savedRef = new QLabel(QStringLiteral("[%1]").arg(wheel_.SavedText()), top);
    savedRef->setObjectName(QStringLiteral("lbSavedRef"));
    yourNumbers_ = new QLabel(QStringLiteral("Your %1 numbers:").arg(wheel_.NumbersAll()), top);
    yourNumbers_->setObjectName(QStringLiteral("lbYourNumbers"));
    numbers_ = new QLabel(top);
    numbers_->setObjectName(QStringLiteral("lbNumbers"));
    numbers_->setWordWrap(true);
    numbers_->setTextFormat(Qt::RichText);
    QFont bold = numbers_->font();
    bold.setBold(true);
    numbers_->setFont(bold);
    topLayout->addWidget(system, 0, 0, 1, 2);
    topLayout->addWidget(savedRef, 0, 2, Qt::AlignRight);
    topLayout->addWidget(yourNumbers_, 1, 0, Qt::AlignTop);
    topLayout->addWidget(numbers_, 1, 1, 1, 2);
    topLayout->setColumnStretch(1, 1);
    layout->addWidget(top);

    auto* historyRow = new QHBoxLayout;
    lottery_ = new QLineEdit(this);
    lottery_->setObjectName(QStringLiteral("edSelectedZvh"));
    lottery_->setReadOnly(true);
    lottery_->setToolTip(QStringLiteral("Click to change to a different history file"));
    lottery_->setText(services_.history && services_.history->IsOpen() ? services_.history->LotteryName()
                                                                       : QStringLiteral("No Lotto Selected"));
    selectHistory_ = NamedButton(QStringLiteral("BtnSelectZvh"), QStringLiteral("..."),
                                 QStringLiteral("Click to change to a different history file"), this);
    selectHistory_->setEnabled(bool(services_.changeHistory));
    connect(selectHistory_, &QPushButton::clicked, this, &TWinCheck::changeHistory);
    // The read-only field acts as a second button for choosing a history, but only when the caller
    // supplied a way to change it.
    if (services_.changeHistory)
        lottery_->installEventFilter(this);
    date_ = new QDateEdit(this);
    date_->setObjectName(QStringLiteral("dpDrawDate"));
    date_->setCalendarPopup(true);
    spin_ = new QSpinBox(this);
    spin_->setObjectName(QStringLiteral("spnDrawDate"));
    spin_->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    drawn_ = new QLabel(this);
    drawn_->setObjectName(QStringLiteral("lbDrawing"));
    drawn_->setTextFormat(Qt::RichText);
    drawn_->setAutoFillBackground(true);
    drawn_->setStyleSheet(darkStyle);
    drawn_->setFont(bold);
    historyRow->addWidget(lottery_, 2);
    historyRow->addWidget(selectHistory_);
    historyRow->addWidget(date_);
    historyRow->addWidget(spin_);
    historyRow->addWidget(drawn_, 3);
    layout->addLayout(historyRow);

    auto* typedRow = new QHBoxLayout;
    // This box and the bonus box share one entry object and differ only in the part of it they
    // edit, so clearing or normalising the entry affects both and both must be shown again.
    mainBox_ = new tCheckNumbersEdit(entry_, tCheckEntry::bxMain, this);
    mainBox_->setObjectName(QStringLiteral("edCheckNrs"));
    mainBox_->setToolTip(QStringLiteral("Enter the numbers to check."));
    bonusLabel_ = new QLabel(QStringLiteral("Bonus Numbers"), this);
    bonusLabel_->setObjectName(QStringLiteral("lbBonusNrs"));
    bonusBox_ = new tCheckNumbersEdit(entry_, tCheckEntry::bxBonus, this);
    bonusBox_->setObjectName(QStringLiteral("edBonusNrs"));
    bonusBox_->setToolTip(QStringLiteral("Enter bonus numbers to check."));
    pad_ = NamedButton(QStringLiteral("btnNumPad"), QStringLiteral("Pad"),
                       QStringLiteral("Click to use Mouse Number Pad"), this);
    count_ = new QLabel(QStringLiteral("0/0"), this);
    count_->setObjectName(QStringLiteral("lbNumCount"));
    count_->setToolTip(
        QStringLiteral("How many winning numbers you have entered, and Bonus numbers after the slash."));
    checkNow_ = NamedButton(QStringLiteral("BtnCheckNow"), QStringLiteral("Check Now"),
                            QStringLiteral("Check Your numbers now"), this);
    typedRow->addWidget(mainBox_, 3);
    typedRow->addWidget(bonusLabel_);
    typedRow->addWidget(bonusBox_, 1);
    typedRow->addWidget(pad_);
    typedRow->addWidget(count_);
    typedRow->addWidget(checkNow_);
    layout->addLayout(typedRow);

    auto* middle = new QHBoxLayout;
    model_ = new tWinListModel(*engine_, this);
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("grid"));
    grid_->setModel(model_);
    grid_->setItemDelegate(new tMarkupDelegate(grid_));
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const QFontMetrics metrics(grid_->font());
    // The first three columns are sized to their headings, with one extra character and 16 pixels
    // to spare; the last one takes the remaining width.
    for (int column = 0; column < 3; ++column)
        grid_->setColumnWidth(column, metrics.horizontalAdvance(kColumns[column] + QLatin1Char('%')) + 16);
    grid_->horizontalHeader()->setStretchLastSection(true);
    memo_ = new QPlainTextEdit(this);
    memo_->setObjectName(QStringLiteral("Memo1"));
    memo_->setReadOnly(true);
    memo_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Leaves room for about 26 characters of the fixed font, so the memo's lines are not squeezed
    // when the grid grows.
    memo_->setMinimumWidth(QFontMetrics(memo_->font()).horizontalAdvance(QString(26, QLatin1Char('0'))));
    middle->addWidget(grid_, 3);
    middle->addWidget(memo_, 1);
    layout->addLayout(middle, 1);

    auto* bottom = new QHBoxLayout;
    enterNumbers_ =
        NamedButton(QStringLiteral("btnEnterNumbers"), QStringLiteral("Check Your Numbers"), {}, this);
    sort_ = NamedButton(QStringLiteral("btnSort"), QStringLiteral("Sort"),
                        QStringLiteral("Click to show your numbers in sorted order."), this);
    auto* prizes = NamedButton(QStringLiteral("btnPrizeSettings"), QStringLiteral("Prize Settings"),
                               QStringLiteral("Choose prizes to show in results."), this);
    auto* print = NamedButton(QStringLiteral("btnPrint"), QStringLiteral("Print"),
                              QStringLiteral("Print the results"), this);
    auto* close = NamedButton(QStringLiteral("BtnClose"), QStringLiteral("OK"),
                              QStringLiteral("Close form and return to Saved Wheels Form."), this);
    bottom->addWidget(enterNumbers_);
    bottom->addWidget(sort_);
    bottom->addWidget(prizes);
    bottom->addStretch();
    bottom->addWidget(print);
    bottom->addWidget(close);
    layout->addLayout(bottom);
    // Without an open history there is no other mode to switch to, so the button is hidden.
    enterNumbers_->setVisible(services_.history && services_.history->IsOpen());

    connect(spin_, &QSpinBox::valueChanged, this, &TWinCheck::stepDrawing);
    connect(date_, &QDateEdit::editingFinished, this, &TWinCheck::pickDate);
    connect(mainBox_, &tCheckNumbersEdit::EntryChanged, this, &TWinCheck::entryChanged);
    connect(bonusBox_, &tCheckNumbersEdit::EntryChanged, this, &TWinCheck::entryChanged);
    // Enter in the main box only moves on to the bonus box; Enter in the bonus box starts the
    // check.
    connect(mainBox_, &tCheckNumbersEdit::EnterAction, this, [this](tCheckEntry::tAction) {
        bonusBox_->ShowEntry();
        bonusBox_->setFocus();
    });
    connect(bonusBox_, &tCheckNumbersEdit::EnterAction, this, [this](tCheckEntry::tAction) {
        mainBox_->ShowEntry();
        // The focus returns to the main box before the check. If checkNow stops at a message the
        // player can correct the numbers there; if it succeeds it moves the focus to the grid.
        mainBox_->setFocus();
        checkNow();
    });
    connect(pad_, &QPushButton::clicked, this, &TWinCheck::openNumberPad);
    connect(checkNow_, &QPushButton::clicked, this, &TWinCheck::checkNow);
    connect(enterNumbers_, &QPushButton::clicked, this, &TWinCheck::switchMode);
    connect(sort_, &QPushButton::clicked, this, &TWinCheck::toggleSort);
    connect(prizes, &QPushButton::clicked, this, &TWinCheck::editPrizeSettings);
    connect(print, &QPushButton::clicked, this, &TWinCheck::print);
    for (const QKeySequence& keys : {QKeySequence(Qt::CTRL | Qt::Key_P), QKeySequence(Qt::Key_F2)}) {
        auto* shortcut = new QShortcut(keys, this);
        // Goes through the button's click, so the keys and the button take the same path.
        connect(shortcut, &QShortcut::activated, print, &QPushButton::click);
    }
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    resize(820, 520);
}

// Swaps the history controls for the typing controls or back, and discards typed numbers in either
// direction. The engine must already be in the same mode, and a history must be present when the
// argument is true.
void TWinCheck::setMode(bool history)
{
    historyMode_ = history;
    setProperty("helpContext", helpTopic());
    for (QWidget* w : std::initializer_list<QWidget*>{lottery_, selectHistory_, date_, spin_, drawn_})
        w->setVisible(history);
    for (QWidget* w :
         std::initializer_list<QWidget*>{mainBox_, bonusBox_, bonusLabel_, checkNow_, pad_, count_})
        w->setVisible(!history);
    entry_.Clear();
    if (history) {
        enterNumbers_->setText(QStringLiteral("Check Your Numbers"));
        enterNumbers_->setToolTip(QStringLiteral("Enter your own numbers to check for winners."));
        const int count = services_.history->DrawingCount();
        // Setting the range can change the spin box's value, which would otherwise run stepDrawing
        // and overwrite the drawing index before it is shown.
        const QSignalBlocker block(spin_);
        spin_->setRange(1, count);
        showHistoryDrawing();
        return;
    }
    memo_->clear();
    mainBox_->ShowEntry();
    bonusBox_->ShowEntry();
    count_->setText(QStringLiteral("0/0"));
    enterNumbers_->setText(QStringLiteral("Check History"));
    enterNumbers_->setToolTip(QStringLiteral("Use selected history file to check for winners."));
    mainBox_->setFocus();
}

void TWinCheck::switchMode()
{
    if (!services_.history || !services_.history->IsOpen()) {
        Prompts().InfoBox(QStringLiteral("No history is selected."),
                          QStringLiteral("Check History for Winners"));
        return;
    }
    const bool history = !historyMode_;
    // The engine is asked first because it may refuse history mode. In that case setMode is not
    // called, and the typing controls stay in step with the engine.
    engine_->SetHistoryMode(history);
    if (history && !engine_->HistoryMode()) {
        Prompts().InfoBox(QStringLiteral("The history's numbers do not reach your highest number."),
                          QStringLiteral("Check History for Winners"));
        return;
    }
    setMode(history);
}

bool TWinCheck::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lottery_ && event->type() == QEvent::MouseButtonRelease) {
        // Opening a dialog from inside the filter would run its event loop in the middle of the
        // mouse event, so the call waits until control is back in the event loop. Returning true
        // keeps the release from the line edit.
        QTimer::singleShot(0, this, &TWinCheck::changeHistory);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// A new history: a new engine on its last drawing, and its lottery shown.
void TWinCheck::changeHistory()
{
    // False from the callback leaves everything as it was. After true, the history is read again
    // from the services.
    if (!services_.changeHistory || !services_.changeHistory(this))
        return;
    auto engine = std::make_unique<tWCdata>(
        wheel_, services_.history, [this] { return loadPrizes(); }, 0);
    // The old engine has to outlive the old model. So the grid first moves to a model built on the
    // new engine, then the old model is deleted, and only then does the assignment to engine_
    // destroy the old engine. The old model is deleted by hand because the view does not own it.
    auto* model = new tWinListModel(*engine, this);
    grid_->setModel(model);
    delete model_;
    model_ = model;
    engine_ = std::move(engine);
    drawingIndex_ = engine_->DrawingIndex();
    prizes_ = loadPrizes();
    const bool open = services_.history && services_.history->IsOpen();
    lottery_->setText(open ? services_.history->LotteryName() : QStringLiteral("No Lotto Selected"));
    enterNumbers_->setVisible(open);
    setMode(engine_->HistoryMode());
    showResults();
}

// Brings the date picker, the spin box, the engine and the results to the drawing in
// drawingIndex_. Each route to another drawing sets that index and then calls this method.
void TWinCheck::showHistoryDrawing()
{
    tZvh& history = *services_.history;
    // The spin box covers the whole history, but an index before the range is replaced by the
    // range's end. With a range of 5 to 20, drawing 3 becomes 20.
    if (drawingIndex_ < history.RangeStart())
        drawingIndex_ = history.RangeEnd();
    const QDate first = history.Date(history.RangeStart());
    const QDate last = history.Date(history.RangeEnd());
    {
        const QSignalBlocker block(date_);
        // The picker allows one day more than the last drawing's date; pickDate ignores that day.
        date_->setDateRange(first, last.addDays(1));
        date_->setDate(history.Date(drawingIndex_));
    }
    // This comes before the drawing is selected. For a history with a separate pool the 0 set here
    // takes precedence over the bonusToUse that editPrizeSettings sets just before calling this
    // method.
    if (history.SeparatePool())
        history.SetBonusInUse(0);
    engine_->SelectDrawing(drawingIndex_);
    // The engine has the last word on which drawing is used, so the index is read back and the
    // spin box and the date are set from it.
    drawingIndex_ = engine_->DrawingIndex();
    {
        // Without the blocker a changed value would call stepDrawing, which would enter this
        // method again.
        const QSignalBlocker block(spin_);
        spin_->setValue(drawingIndex_);
        date_->setDate(history.Date(drawingIndex_));
    }
    showResults();
}

void TWinCheck::stepDrawing(int index)
{
    if (!historyMode_)
        return;
    drawingIndex_ = index;
    showHistoryDrawing();
}

// Runs when editing ends, which includes the field merely losing the focus. Dates outside the
// range are ignored and the current drawing stays selected.
void TWinCheck::pickDate()
{
    if (!historyMode_)
        return;
    tZvh& history = *services_.history;
    const QDate date = date_->date();
    if (date < history.Date(history.RangeStart()) || date > history.Date(history.RangeEnd()))
        return;
    drawingIndex_ = history.FindDrawing(PackDate(date));
    showHistoryDrawing();
}

void TWinCheck::entryChanged()
{
    // Key strokes reach this through the boxes' signals; code that changes the entry directly has
    // to call it afterwards.
    count_->setText(entry_.CountText());
}

// Tidies the typed numbers and shows them in that form before testing them, so the player sees
// exactly what is checked. Each test that fails returns before the engine is touched, and the
// previous results stay on screen.
void TWinCheck::checkNow()
{
    entry_.Normalise();
    mainBox_->ShowEntry();
    bonusBox_->ShowEntry();
    entryChanged();
    const std::vector<int> main = entry_.Numbers(tCheckEntry::bxMain);
    const std::vector<int> bonus = entry_.Numbers(tCheckEntry::bxBonus);
    // Bonus numbers alone are not enough for a check.
    if (main.empty()) {
        Prompts().InfoBox(QStringLiteral("You have not entered any numbers to check."), kCaption);
        return;
    }
    // The limit applies to main and bonus numbers together.
    if (main.size() + bonus.size() > std::size_t(tCheckDrawing::kMaxNumbers)) {
        Prompts().InfoBox(TooManyNumbersText(int(main.size()), int(bonus.size())), kCaption);
        return;
    }
    // Too few main numbers is a question, not an error: with a PickAll of 6, four typed numbers
    // ask for confirmation, while six or more go straight on.
    if (int(main.size()) < wheel_.PickAll() &&
        !Prompts().AskYesNo(VerifyCheckingText(int(main.size()), wheel_.PickAll()),
                            QStringLiteral("Verify Checking"), pbNo))
        return;
    engine_->CheckTyped(main, bonus);
    grid_->setFocus();
    showResults();
}

// The pad starts with the numbers typed so far and works on its own selection, so cancelling
// leaves the entry untouched. The lowest number comes from the open history, or is 1 without one;
// the highest comes from the wheel.
void TWinCheck::openNumberPad()
{
    const int top = wheel_.HighestNumber();
    tWCNumPad pad(services_.history && services_.history->IsOpen() ? services_.history->LowestNumber() : 1,
                  top, entry_.Numbers(tCheckEntry::bxMain), entry_.Numbers(tCheckEntry::bxBonus), this);
    if (pad.exec() != QDialog::Accepted)
        return;
    entry_.SetNumbers(pad.Main(), pad.Bonus());
    mainBox_->ShowEntry();
    bonusBox_->ShowEntry();
    entryChanged();
}

void TWinCheck::editPrizeSettings()
{
    // Only history mode ties the settings to a lottery; for typed numbers they are edited and
    // stored without one. The history's name is read below only if there is a lottery, which also
    // protects against a null history.
    const std::optional<tPrizeLottery> lottery =
        historyMode_ ? PrizeLotteryOf(services_.history) : std::optional<tPrizeLottery>{};
    const int historyPick =
        services_.history && services_.history->IsOpen() ? services_.history->PickSize() : 0;
    TWinSettingsForm form(prizes_, services_.currentPick, historyPick, lottery,
                          lottery ? services_.history->LotteryName() : QString(), this);
    if (form.exec() != QDialog::Accepted)
        return;
    prizes_ = form.Settings();
    // Stored before the results are worked out again, because the engine's callback reads the
    // settings from storage and not from prizes_.
    StorePrizeSettings(services_.settings, services_.currentPick, lottery ? &*lottery : nullptr, prizes_);
    // In history mode the drawing is selected again in the engine. In the other mode only the
    // display is refreshed, with the memo using the new prizes.
    if (historyMode_) {
        services_.history->SetBonusInUse(prizes_.bonusToUse);
        showHistoryDrawing();
        return;
    }
    showResults();
}

// Changes only the order in which the wheel's numbers are displayed; the check is not repeated.
// The button names what the next click will do.
void TWinCheck::toggleSort()
{
    sorted_ = !sorted_;
    sort_->setText(sorted_ ? QStringLiteral("Un-Sort") : QStringLiteral("Sort"));
    sort_->setToolTip(sorted_ ? QStringLiteral("Click to show your numbers in order entered.")
                              : QStringLiteral("Click to show your numbers in sorted order."));
    yourNumbers_->setToolTip(sorted_ ? QStringLiteral("Click to see numbers in order entered.") : QString());
    showYourNumbers();
}

// Compares both ways: the wheel's numbers turn yellow if they were drawn, and the drawn numbers
// turn yellow if the player has them. Without history mode nothing is highlighted and the line of
// drawn numbers is left alone, as it is hidden.
void TWinCheck::showYourNumbers()
{
    const tCheckDrawing& drawing = engine_->Drawing();
    QStringList parts;
    for (int number : DisplayOrder(wheel_, sorted_))
        parts << coloured(number,
                          historyMode_ && (drawing.mainSet.Has(number) || drawing.bonusSet.Has(number)));
    numbers_->setText(parts.join(QStringLiteral("<span style=\"color:white\">-</span>")));
    if (!historyMode_)
        return;
    QString text;
    const bool fromZero = services_.history->NumbersFromZero();
    // Positions count from 1, main numbers first and bonus numbers after them. A 0 is shown as
    // blank space unless the history's numbers really start at zero.
    for (int i = 1; i <= drawing.mainCount + drawing.bonusCount; ++i) {
        const int number = drawing.Number(i);
        if (number == 0 && !fromZero)
            text += QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;");
        else
            text += coloured(number, engine_->PlayerSet().Has(number));
        // With 6 main numbers and 1 bonus number, dashes follow positions 1 to 5 and spaces follow
        // 6 and 7, which sets the bonus number apart.
        const bool lastMain = i == drawing.mainCount;
        const bool last = i == drawing.mainCount + drawing.bonusCount;
        if (lastMain || last)
            text += QStringLiteral("&nbsp;&nbsp;");
        else
            text += QStringLiteral("<span style=\"color:white\">-</span>");
    }
    drawn_->setText(text);
}

// The number lines are refreshed even if no check has been done; the grid and the memo need a
// finished one. Call this after each change to the engine's result, since nothing else resets the
// grid's model.
void TWinCheck::showResults()
{
    showYourNumbers();
    if (!engine_->Done())
        return;
    model_->Refresh();
    grid_->scrollToTop();
    // With no wins the only row is the message, which is not selected.
    if (engine_->Wins().Count() > 0)
        grid_->selectRow(0);
    memo_->setPlainText(WinCheckMemo(*engine_, prizes_).join(QLatin1Char('\n')));
}

// Uses one report routine for both the preview and the paper, with the same data, source and
// fonts. Nothing is printed before a check is done.
void TWinCheck::print()
{
    if (!engine_->Done())
        return;
    const tConfig& config = services_.settings;
    tPrintSettings settings = ReadPrintSettings(config, DefaultPrinterName());
    tPrintRequest request;
    request.title = kWinCheckPrintTitle;
    request.helpTopic = helpTopic();
    request.help = services_.help;
    const tFontRec titleFont = ReadTitleFont(config);
    const tFontRec smallFont = ReadSmallFont(config);
    tWinCheckReportSource source;
    // For typed numbers there is no lottery or drawing date to name, so the source keeps its
    // initial values.
    if (historyMode_) {
        source.lottery = services_.history->LotteryName();
        source.drawingDate = services_.history->DateText(drawingIndex_);
    }
    const tWCdata& data = *engine_;
    // The engine's data is captured by reference and the rest by value. The request is local to
    // this method, and the engine must not be replaced while the print dialog is open.
    request.preview = [&data, source, titleFont, smallFont](QPrinter& printer, const tPrintSettings& s) {
        PrintWinCheck(printer, s, data, source, titleFont, smallFont);
    };
    // Cancelling leaves the stored print settings unchanged.
    if (!ShowPrintDialog(settings, request, this))
        return;
    QPrinter printer(QPrinter::HighResolution);
    if (!PrintWinCheck(printer, settings, data, source, titleFont, smallFont))
        Prompts().ErrorBox(PrintFailedText(settings), kWinCheckPrintTitle);
    // Reached after a failed print as well, so the player's choices in the dialog are kept for the
    // next attempt.
    WritePrintSettings(services_.settings, settings);
}
