/*
 * Shows the tickets of one wheel in a dialog and runs the commands a user can give on it. A table
 * model asks tViewLines for each cell, and a custom header paints the sort mark from the same
 * object, so a click on a heading changes the lines first and the grid is refreshed afterwards.
 * Each command is one QAction, shared by its button and the pop-up menu. The dialog borrows the
 * wheel and the configuration by reference, so both must outlive it. The caller learns from
 * Result() whether to go back to picking numbers.
 */
#include "view/fmViewPrint.h"

#include "engine/uCIndex.h"
#include "history/uZvh.h"
#include "output/fmPrintDialog.h"
#include "output/fmWinInfo.h"
#include "output/uPrintSupport.h"
#include "platform/uPrompts.h"
#include "qelutils/uMarkupDelegate.h"
#include "storage/uConfigData.h"
#include "storage/uSavedWheel.h"
#include "tools/fmOptimize.h"
#include "tools/fmSaveWheel.h"
#include "tools/fmTestDrive.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

// The lines of the view as a table model; cells are asked of tViewLines.
class tViewModel : public QAbstractTableModel
{
public:
    tViewModel(const tViewLines& lines, QObject* parent) : QAbstractTableModel(parent), lines_(lines) {}

    // The rows changed order or content.
    void Refresh()
    {
        beginResetModel();
        endResetModel();
    }
    // Both the row that loses the highlight and the one that gains it are announced, because text
    // colour and font depend on selected_. The range check drops -1 (no row) and also an old row
    // that no longer exists after the lines were rebuilt with fewer tickets.
    void SetSelectedRow(int row)
    {
        const int old = selected_;
        selected_ = row;
        for (const int r : {old, row})
            if (r >= 0 && r < rowCount())
                emit dataChanged(index(r, 0), index(r, kViewColumns - 1));
    }

    // A table has no child rows, so a valid parent gets 0. The count is read from the lines at
    // every call and is not cached here.
    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : lines_.Rows();
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : kViewColumns;
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        switch (role) {
        case Qt::DisplayRole:
            // The selected flag goes along because the colour of marked numbers in a ticket
            // changes on the highlighted row.
            return lines_.CellText(index.row(), index.column(), index.row() == selected_);
        case Qt::ToolTipRole:
        case Qt::AccessibleTextRole:
            // Only the ticket column carries markup, so only it needs a plain version for tooltips
            // and screen readers. The other columns return an empty value.
            return index.column() == kColCombination ? QVariant(plainTicket(index.row())) : QVariant();
        case Qt::TextAlignmentRole:
            return int(Qt::AlignVCenter | (index.column() == kColLine          ? Qt::AlignRight
                                           : index.column() == kColCombination ? Qt::AlignLeft
                                                                               : Qt::AlignHCenter));
        case Qt::FontRole:
            // Bold is the mark of the current row. The font is built from the application font at
            // each request, so a later change of that font is followed.
            if (index.row() == selected_) {
                QFont bold = QApplication::font();
                bold.setBold(true);
                return bold;
            }
            return {};
        default:
            return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        // The section indexes kViewHeadings directly, so anything outside 0..kViewColumns - 1 has
        // to be turned away first.
        if (orientation != Qt::Horizontal || section < 0 || section >= kViewColumns)
            return {};
        if (role == Qt::DisplayRole)
            return kViewHeadings[section];
        if (role == Qt::ToolTipRole)
            return lines_.HeaderHint(section);
        return {};
    }

private:
    // Asks for the unselected cell text and deletes everything between angle brackets, so
    // "<b>07</b>-12" becomes "07-12". The expression is static and is compiled once, not for each
    // cell.
    QString plainTicket(int row) const
    {
        QString text = lines_.CellText(row, kColCombination, false);
        static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
        return text.remove(tags);
    }

    // Borrowed from the dialog, which owns the lines as a member and, through the grid, this model
    // too.
    const tViewLines& lines_;
    int selected_ = -1;
};

namespace {

// The colours come with red in the lowest byte and blue in the third, the reverse of QRgb.
// 0x0000FFFF gives red 255, green 255, blue 0, which is yellow.
QColor colourOf(uint32_t bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

// Busy cursor for the lifetime of the guard.
class tBusyCursor
{
public:
    tBusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~tBusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    // Override cursors form a stack in Qt, so each set needs exactly one restore. A copied guard
    // would restore twice.
    tBusyCursor(const tBusyCursor&) = delete;
    tBusyCursor& operator=(const tBusyCursor&) = delete;
};

// Gives an empty string when there is no history or it is not open. LottoLabelText turns that into
// its "No Lotto Selected" wording.
QString historyLotteryName(const tConfigdata& config)
{
    const tZvh* history = config.CurrentHistory();
    return history && history->IsOpen() ? history->LotteryName() : QString();
}

} // namespace

tViewHeader::tViewHeader(const tViewLines& lines, QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent), lines_(lines)
{
    // A QHeaderView made by hand does not react to clicks by default. Without this, sectionClicked
    // would not be emitted and the grid could not be sorted.
    setSectionsClickable(true);
    setHighlightSections(false);
}

// Draws the whole cell itself: a left to right gradient, a line at the right and bottom edges,
// then the heading from the model. The colours are asked for at every paint, so after a new sort a
// repaint is enough to move the mark.
void tViewHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    const tHeaderColours colours = lines_.HeaderColours(logicalIndex);
    QLinearGradient gradient(rect.topLeft(), rect.topRight());
    gradient.setColorAt(0, colourOf(colours.start));
    gradient.setColorAt(1, colourOf(colours.finish));
    // Pen changes must not leak into the painting of the next section, hence the save and restore
    // pair.
    painter->save();
    painter->fillRect(rect, gradient);
    painter->setPen(palette().color(QPalette::Mid));
    painter->drawLine(rect.topRight(), rect.bottomRight());
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    painter->setPen(QColor(Qt::black));
    painter->drawText(rect, Qt::AlignCenter, model()->headerData(logicalIndex, Qt::Horizontal).toString());
    painter->restore();
}

// The order of the build steps matters. The actions come first because the buttons and the menu
// are made from them, the grid comes before the menu that hooks into its context signal, and the
// top panel must exist before showSaved() and showNumbers() fill its labels.
TViewPrintform::TViewPrintform(tWheel& wheel, tConfigdata& config, QWidget* parent)
    : QDialog(parent), wheel_(wheel), config_(config), lines_(wheel)
{
    setObjectName(QStringLiteral("ViewPrintform"));
    setProperty("helpContext", kViewHelpTopic);
    setWindowTitle(wheel_.WheelName());
    buildActions();
    buildGrid();
    buildMenu();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(topPanel());
    layout->addWidget(grid_, 1);
    layout->addWidget(bottomBar());
    showSaved();
    // A full wheel gets its own Optimize hint, and its numbers label has no tooltip. The button's
    // tooltip follows the action by itself.
    if (wheel_.IsFull()) {
        acOptimize_->setToolTip(kOptimizeFullHint);
        numbers_->setToolTip({});
    }
    // setChecked() does not emit triggered, so loading the stored choices does not write them back
    // to the configuration.
    acPrintSums_->setChecked(config_.PrintSums());
    acPrintOddEven_->setChecked(config_.PrintOddEven());
    acPrintLowHigh_->setChecked(config_.PrintLowHigh());
    resize(720, 560);
    showNumbers();
}

// Adding the action to the dialog itself is what makes its shortcuts work in the window, even
// though the buttons are not tied to them. The dialog is the parent and frees the action.
QAction* TViewPrintform::action(const char* name, const QString& caption, const QString& hint)
{
    auto* a = new QAction(caption, this);
    a->setObjectName(QLatin1String(name));
    a->setToolTip(hint);
    a->setStatusTip(hint);
    addAction(a);
    return a;
}

void TViewPrintform::buildActions()
{
    acSave_ = action("acSave", QStringLiteral("Save"), QStringLiteral("Save this wheel"));
    acPrint_ = action("acPrint", QStringLiteral("Print Wheel"), QStringLiteral("Print this wheel."));
    acPrint_->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_P), QKeySequence(Qt::Key_F2)});
    acModify_ = action("acModify", QStringLiteral("Modify"),
                       QStringLiteral("Change the numbers used in this wheel."));
    acWinInfo_ = action("acWinInfo", QStringLiteral("Win Info"),
                        QStringLiteral("Show the minimum and maximum prizes guaranteed by this wheel."));
    acTestDrive_ = action("acTestDrive", QStringLiteral("Test Drive"),
                          QStringLiteral("Test this wheel through any past history."));
    acOptimize_ = action("acOptimize", QStringLiteral("Optimize"), kOptimizeHint);
    acCancel_ = action("acCancel", QStringLiteral("Close"),
                       QStringLiteral("Discard this wheel and return to main form. "));
    acPrintSums_ = action("acPrintSums", QStringLiteral("Print Sums Column"), {});
    acPrintOddEven_ = action("acPrintOddEven", QStringLiteral("Print Odd/Even Column"), {});
    acPrintLowHigh_ = action("acPrintLowHigh", QStringLiteral("Print Low/High Column"), {});
    for (QAction* toggle : {acPrintSums_, acPrintOddEven_, acPrintLowHigh_}) {
        toggle->setCheckable(true);
        // Connected to triggered and not to toggled, so only a real choice by the user is stored
        // and not the initial setChecked().
        connect(toggle, &QAction::triggered, this, [this, toggle] { togglePrintColumn(toggle); });
    }
    connect(acSave_, &QAction::triggered, this, [this] { Save(); });
    connect(acPrint_, &QAction::triggered, this, &TViewPrintform::Print);
    connect(acModify_, &QAction::triggered, this, &TViewPrintform::Modify);
    connect(acWinInfo_, &QAction::triggered, this, &TViewPrintform::WinInfo);
    connect(acTestDrive_, &QAction::triggered, this, &TViewPrintform::TestDrive);
    connect(acOptimize_, &QAction::triggered, this, &TViewPrintform::Optimize);
    // Closing goes through reject(), which leaves modify_ untouched, so Result() gives Close.
    connect(acCancel_, &QAction::triggered, this, &QDialog::reject);
}

// Makes a button that mirrors an action: a click triggers the action, and the tooltip is copied
// again whenever the action changes. The caption is passed separately because it can differ from
// the action's text, as with "Print" for "Print Wheel".
QPushButton* TViewPrintform::button(QAction* a, const QString& caption, const char* name)
{
    auto* b = new QPushButton(caption);
    b->setObjectName(QLatin1String(name));
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter would then press
    // one of them.
    b->setAutoDefault(false);
    b->setToolTip(a->toolTip());
    connect(a, &QAction::changed, b, [a, b] { b->setToolTip(a->toolTip()); });
    connect(b, &QPushButton::clicked, a, &QAction::trigger);
    return b;
}

QWidget* TViewPrintform::topPanel()
{
    top_ = new QWidget;
    top_->setObjectName(QStringLiteral("pnTop"));
    // The filter lets eventFilter() see the panel's resizes, so the numbers can be broken into
    // lines again for the new width.
    top_->installEventFilter(this);
    description_ = new QLabel(wheel_.WheelingText());
    description_->setObjectName(QStringLiteral("lbDescription"));
    QFont bold = description_->font();
    bold.setBold(true);
    description_->setFont(bold);
    lotto_ = new QLabel(LottoLabelText(historyLotteryName(config_)));
    lotto_->setObjectName(QStringLiteral("lbLotto"));
    saved_ = new QLabel;
    saved_->setObjectName(QStringLiteral("lbSaved"));
    yourNumbers_ = new QLabel(YourNumbersText(wheel_));
    yourNumbers_->setObjectName(QStringLiteral("lbYourNumbers"));
    numbers_ = new QLabel;
    numbers_->setObjectName(QStringLiteral("lbNumbers"));
    numbers_->setFont(bold);
    numbers_->setToolTip(kNumbersFirstHint);
    numbers_->setCursor(Qt::PointingHandCursor);
    // The breaks follow the panel's width; the label never widens the window.
    numbers_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // QLabel has no clicked signal, so the mouse release is caught in eventFilter().
    numbers_->installEventFilter(this);

    auto* lottoLine = new QHBoxLayout;
    lottoLine->setSpacing(10);
    lottoLine->addWidget(lotto_);
    lottoLine->addWidget(saved_);
    lottoLine->addStretch();
    auto* numbersLine = new QHBoxLayout;
    numbersLine->addWidget(yourNumbers_, 0, Qt::AlignTop);
    numbersLine->addWidget(numbers_, 1, Qt::AlignTop);
    auto* layout = new QVBoxLayout(top_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(description_);
    layout->addLayout(lottoLine);
    layout->addLayout(numbersLine);
    return top_;
}

QWidget* TViewPrintform::bottomBar()
{
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("pnBottom"));
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(button(acSave_, QStringLiteral("Save"), "btnSave"));
    layout->addWidget(button(acPrint_, QStringLiteral("Print"), "btnPrint"));
    layout->addWidget(button(acModify_, QStringLiteral("Modify"), "btnModify"));
    layout->addWidget(button(acWinInfo_, QStringLiteral("Win Info"), "btnWinInfo"));
    layout->addWidget(button(acTestDrive_, QStringLiteral("Test Drive"), "btnTestDrive"));
    layout->addWidget(button(acOptimize_, QStringLiteral("Optimize"), "btnOptimize"));
    layout->addStretch();
    layout->addWidget(button(acCancel_, QStringLiteral("Close"), "btnClose"));
    return bar;
}

// Sets up the view parts in a fixed order: header and model first, since the later connections
// need the final header and the selection model that setModel() creates. The first row is selected
// last, so that the selection handler already exists and tells the model.
void TViewPrintform::buildGrid()
{
    grid_ = new QTableView;
    grid_->setObjectName(QStringLiteral("grdView"));
    model_ = new tViewModel(lines_, grid_);
    grid_->setHorizontalHeader(new tViewHeader(lines_, grid_));
    grid_->setModel(model_);
    // Ticket cells contain font and bold tags as text, so drawing them is left to the markup
    // delegate.
    grid_->setItemDelegate(new tMarkupDelegate(grid_));
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->verticalHeader()->hide();
    // With a fixed mode and one default size every row has the same height, so no row has to be
    // measured however many tickets there are.
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    const QFontMetrics metrics(grid_->font());
    const int extra = 2 * metrics.horizontalAdvance(QLatin1Char('0'));
    // Sample texts in column order, one for each of the kViewColumns columns. The loop indexes
    // this array by column number, so a new column needs an entry here. Each width is the sample's
    // width plus two digits of air.
    const char* widths[] = {"LINE###", "01-02-03-04-05-06-07-08-09-10-11-12-13-14-15", "(#####)", "##/###",
                            "##/###"};
    for (int c = 0; c < kViewColumns; ++c)
        grid_->setColumnWidth(c, metrics.horizontalAdvance(QLatin1String(widths[c])) + extra);
    grid_->horizontalHeader()->setStretchLastSection(true);
    connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this, &TViewPrintform::SortBy);
    grid_->verticalHeader()->setDefaultSectionSize(metrics.height() + 6);
    // Keeps the model's idea of the selected row equal to the grid's. An empty selection is passed
    // on as -1.
    connect(grid_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        const QModelIndexList rows = grid_->selectionModel()->selectedRows();
        model_->SetSelectedRow(rows.isEmpty() ? -1 : rows.front().row());
    });
    selectFirstRow();
}

void TViewPrintform::buildMenu()
{
    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("pmView"));
    menu_->addAction(acSave_);
    QMenu* print = menu_->addMenu(QStringLiteral("Print"));
    print->setObjectName(QStringLiteral("pmPrint"));
    print->addAction(acPrintSums_);
    print->addAction(acPrintOddEven_);
    print->addAction(acPrintLowHigh_);
    print->addSeparator();
    print->addAction(acPrint_);
    menu_->addAction(acModify_);
    menu_->addAction(acWinInfo_);
    menu_->addAction(acTestDrive_);
    menu_->addAction(acOptimize_);
    menu_->addSeparator();
    menu_->addAction(acCancel_);
    menu_->setToolTipsVisible(true);
    // The signal's point is relative to the viewport, while a pop-up needs screen coordinates. The
    // place is remembered so that togglePrintColumn() can open the menu there again.
    connect(grid_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        menuAt_ = grid_->viewport()->mapToGlobal(at);
        menu_->popup(*menuAt_);
    });
}

// Reads the check marks directly, so the result reflects the current choice without a separate
// copy to keep in step.
tViewPrintColumns TViewPrintform::PrintColumns() const
{
    return {acPrintSums_->isChecked(), acPrintOddEven_->isChecked(), acPrintLowHigh_->isChecked()};
}

// Stores the new state of one print column in the configuration. The low/high action is recognised
// by elimination, so a fourth toggle would need a branch of its own.
void TViewPrintform::togglePrintColumn(QAction* toggle)
{
    const bool on = toggle->isChecked();
    if (toggle == acPrintSums_)
        config_.SetPrintSums(on);
    else if (toggle == acPrintOddEven_)
        config_.SetPrintOddEven(on);
    else
        config_.SetPrintLowHigh(on);
    // The menu closed with the click; open it again where it stood.
    if (menuAt_) {
        const QPoint at = *menuAt_;
        // The zero timer waits until the click that closes the menu has been dealt with. With the
        // dialog as context object the call is dropped if the dialog is destroyed first, and the
        // visibility tests stop a pop-up over a closed view or on top of an open menu.
        QTimer::singleShot(0, this, [this, at] {
            if (isVisible() && !menu_->isVisible())
                menu_->popup(at);
        });
    }
}

void TViewPrintform::showSaved()
{
    saved_->setText(SavedLabelText(wheel_));
}

// Works out how many numbers fit between the label's left edge and the panel's right edge,
// counting "99-" as the width of one. With 420 pixels and 24 per piece, 17 numbers go on a line.
// New line breaks may change the panel's height and so call this again, but the same width gives
// the same text, so it settles.
void TViewPrintform::showNumbers()
{
    const QFontMetrics metrics(numbers_->font());
    const int width = top_->width() - numbers_->x();
    const int perLine = NumbersPerLine(width, metrics.horizontalAdvance(QStringLiteral("99-")));
    numbers_->setText(NumbersLabelText(wheel_, numbersSorted_, perLine));
}

void TViewPrintform::ToggleNumbersOrder()
{
    numbersSorted_ = !numbersSorted_;
    // The hint names the order the next click will give. A full wheel keeps the empty tooltip set
    // in the constructor.
    if (!wheel_.IsFull())
        numbers_->setToolTip(NumbersHint(numbersSorted_));
    showNumbers();
}

// The old selection is cleared in both grid and model before the reset, so no row keeps the
// highlight of a ticket that has moved. The header needs its own repaint because the sort mark is
// painted from tViewLines. With no rows nothing is selected.
void TViewPrintform::selectFirstRow()
{
    grid_->clearSelection();
    model_->SetSelectedRow(-1);
    model_->Refresh();
    grid_->horizontalHeader()->viewport()->update();
    if (model_->rowCount() > 0)
        grid_->selectRow(0);
}

void TViewPrintform::SortBy(int column)
{
    lines_.SortBy(column);
    selectFirstRow();
}

// False covers both a cancelled dialog and a store that failed, and only the second shows an
// error.
bool TViewPrintform::Save()
{
    tSaveWheelNaming naming(config_, config_.MainSection(), [this] { return config_.SavedWheels().Count(); });
    tSaveWheelForm form(wheel_, naming, {}, this);
    if (form.exec() != QDialog::Accepted)
        return false;
    const tZvh* history = config_.CurrentHistory();
    // Set after the dialog is accepted and before Add(), so the stored wheel carries it. The form
    // is the history's base name, a semicolon and the last state, or empty when no history is
    // open.
    wheel_.SetLottoName(history && history->IsOpen()
                            ? history->BaseName() + QLatin1Char(';') + config_.LastState()
                            : QString());
    if (!config_.SavedWheels().Add(wheel_)) {
        Prompts().ErrorBox(config_.SavedWheels().ErrorText(), windowTitle());
        return false;
    }
    showSaved();
    return true;
}

// Offers to save first, but goes on whatever the answer, and an unsaved wheel is printed as such.
// The settings are written back only when the print dialog is accepted, and then the job starts.
void TViewPrintform::Print()
{
    if (!wheel_.IsSaved())
        Save();
    tPrintSettings settings = ReadPrintSettings(config_, DefaultPrinterName());
    if (settings.printer.isEmpty()) {
        Prompts().InfoBox(kNoPrinters, windowTitle());
        return;
    }
    const tViewPrintColumns columns = PrintColumns();
    const tFontRec titleFont = ReadTitleFont(config_);
    const tFontRec smallFont = ReadSmallFont(config_);
    tPrintRequest request;
    // Built after the save, so a reference given there already appears in the title.
    request.title = ViewPrintTitle(wheel_);
    {
        // This printer serves only to measure the page count, and the block frees it before the
        // dialog opens.
        QPrinter printer(QPrinter::HighResolution);
        request.pageCount = ViewPrintPageCount(printer, settings, wheel_, columns, titleFont, smallFont);
    }
    request.helpTopic = kViewHelpTopic;
    request.help = [this](int topic) { config_.Help(topic); };
    // Columns and fonts are captured by value, so each preview matches the page count taken above.
    // The printer settings come from the dialog, so edits made there show up.
    request.preview = [this, columns, titleFont, smallFont](QPrinter& printer, const tPrintSettings& edited) {
        PrintWheelView(printer, edited, wheel_, lines_, columns, titleFont, smallFont);
    };
    if (!ShowPrintDialog(settings, request, this))
        return;
    WritePrintSettings(config_, settings);
    printNow(settings);
}

void TViewPrintform::printNow(tPrintSettings settings)
{
    const tBusyCursor busy;
    QPrinter printer(QPrinter::HighResolution);
    if (!PrintWheelView(printer, settings, wheel_, lines_, PrintColumns(), ReadTitleFont(config_),
                        ReadSmallFont(config_)))
        Prompts().ErrorBox(PrintFailedText(settings), windowTitle());
}

// The flag must be set before exec() returns, because Result() reads it and ignores the dialog's
// return code.
void TViewPrintform::Modify()
{
    modify_ = true;
    accept();
}

// Looks the wheel up in the catalogue by its key. An empty table means it is not listed, and the
// table is then made from the wheel itself.
void TViewPrintform::WinInfo()
{
    const uint32_t key = wheel_.Key();
    std::vector<uint8_t> table = config_.Catalogue().GuaranteeTable(key);
    // Noted before the table is replaced or moved into the form, since after that emptiness no
    // longer tells where it came from.
    const bool listed = !table.empty();
    if (!listed)
        table = WheelTableRecord(wheel_);
    TWinInfoForm form(key, wheel_.PowerCount(), std::move(table), config_, this);
    form.SetHelp([this](int topic) { config_.Help(topic); });
    // Only a listed wheel can be fetched by key, so others get no coverage source. The key is
    // captured by value and the fetch runs only when the form asks.
    if (listed)
        form.SetCoverageWheel([this, key] { return config_.Catalogue().FetchWheel(key); });
    form.exec();
}

// The services are gathered anew at each call, so the form gets the history that is current at
// that moment.
void TViewPrintform::TestDrive()
{
    tTestDriveServices services{config_, config_.CurrentHistory(), &config_, config_.LastHistoryPath(),
                                [this](int topic) { config_.Help(topic); }};
    TTestDriveForm form(wheel_, services, this);
    form.exec();
}

// A full wheel is refused with a warning. For the others the lines are read again only if the form
// reports that its result was kept.
void TViewPrintform::Optimize()
{
    if (wheel_.IsFull()) {
        Prompts().WarningBox(kOptimizeFullWarning, windowTitle());
        return;
    }
    hide();
    bool kept = false;
    {
        TOptimizeForm form(
            wheel_, [this] { TestDrive(); }, parentWidget());
        form.exec();
        kept = form.Kept();
    }
    show();
    if (!kept)
        return;
    // Sums and counts are cached per ticket, so they must be computed again from the changed
    // wheel. This also puts the view back into ascending line order.
    lines_.Rebuild();
    selectFirstRow();
    showNumbers();
}

void TViewPrintform::keyPressEvent(QKeyEvent* event)
{
    // QDialog would treat Esc as reject, which means Close. Here plain Esc means Modify, and the
    // return keeps the base class from seeing it. Esc with a modifier takes the normal path.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        Modify();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Handles two watched widgets. A mouse release on the numbers label, with any button, switches the
// order and is consumed. A resize of the top panel only triggers a new line break and is passed
// on.
bool TViewPrintform::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == numbers_ && event->type() == QEvent::MouseButtonRelease) {
        ToggleNumbersOrder();
        return true;
    }
    if (watched == top_ && event->type() == QEvent::Resize)
        showNumbers();
    return QDialog::eventFilter(watched, event);
}

// Runs the view modally and reads the result while the dialog still exists.
tViewResult ShowWheelView(tWheel& wheel, tConfigdata& config, QWidget* parent)
{
    TViewPrintform view(wheel, config, parent);
    view.exec();
    return view.Result();
}
