/*
 * Shows a wheel's win table in a modal window and prints the same table, with a coverage table
 * below it when one has been counted. ShowWinInfo() builds the form from the catalogue's guarantee
 * table; SetCorrectPower() turns that table into info_, from which build() fills the grid and
 * fitSize() sizes the window. Print() hands info_ and coverage_ to PrintWinInfo(), which draws
 * through tPrintSupport. Both lay the columns out alike: row label, p maximum columns, a separator
 * and p minimum columns, 2 * p + 2 in all, where p is pickShown.
 */
#include "output/fmWinInfo.h"

#include "engine/uCIndex.h"
#include "output/fmCoverage.h"
#include "output/fmPrintDialog.h"
#include "output/uPrintSupport.h"
#include "platform/uPrompts.h"
#include "storage/uConfig.h"
#include "storage/uConfigData.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QColor kGray(236, 236, 236);
const QColor kGuaranteeBack(Qt::yellow);
const QColor kGuaranteeText(0, 0, 128);
// Row 0 holds the two block headings, row 1 the prize levels; body row r of info_ therefore sits
// in grid row kHeaderRows + r.
constexpr int kHeaderRows = 2;

QString versionText()
{
    return QStringLiteral(WNOVA_VERSION);
}

// Cells are enabled but neither selectable nor editable, so the grid is for reading only. The
// caller gives the horizontal alignment; vertical centring is added here.
QTableWidgetItem* item(const QString& text, Qt::Alignment align, const QString& hint = QString())
{
    auto* cell = new QTableWidgetItem(text);
    cell->setTextAlignment(align | Qt::AlignVCenter);
    cell->setFlags(Qt::ItemIsEnabled);
    cell->setToolTip(hint);
    return cell;
}

// The colour comes from the cell's kind: dashes and empty cells turn grey, a guarantee is bold
// navy on yellow, and other kinds keep the grid's own look.
QTableWidgetItem* dataItem(const tWinInfoCell& cell, const QString& hint)
{
    QTableWidgetItem* shown = item(cell.text, Qt::AlignRight, hint);
    if (cell.kind == tWinCellKind::Dash || cell.kind == tWinCellKind::Empty)
        shown->setBackground(kGray);
    if (cell.kind == tWinCellKind::Guarantee) {
        shown->setBackground(kGuaranteeBack);
        shown->setForeground(kGuaranteeText);
        QFont bold = shown->font();
        bold.setBold(true);
        shown->setFont(bold);
    }
    return shown;
}

// Paper marks a guarantee with bold tags in the text, where the window uses colours and a bold
// font.
QString printedCell(const tWinInfoCell& cell)
{
    return cell.kind == tWinCellKind::Guarantee ? QStringLiteral("<B>") + cell.text + QStringLiteral("</B>")
                                                : cell.text;
}

// The levels run downwards in both blocks with a blank between them. For pick 3 the row is blank,
// 3, 2, 1, blank, 3, 2, 1, which gives the 2 * 3 + 2 = 8 columns that PrintWinInfo() sizes its
// vectors for.
tPrintRow levelsRow(int pick)
{
    tPrintRow row{QString()};
    for (int block = 0; block < 2; ++block) {
        for (int level = pick; level >= 1; --level)
            row.push_back(QString::number(level));
        if (block == 0)
            row.push_back(QString());
    }
    return row;
}

tPrintRow bodyRow(const tWinInfoRow& row, int pick)
{
    tPrintRow cells{row.label};
    for (const tWinInfoCell& cell : row.maxCells)
        cells.push_back(printedCell(cell));
    cells.push_back(QString());
    // The minimum block is filled up to pick cells with blanks, so that a row with few or no
    // minCells still has the full column count. The maximum block gets no such filling and relies
    // on maxCells holding pick entries.
    for (int i = 0; i < pick; ++i)
        cells.push_back(i < static_cast<int>(row.minCells.size()) ? printedCell(row.minCells[i]) : QString());
    return cells;
}

// The coverage grid below the Win Info table: a heading row of best matches,
// then one row per count of correct numbers.
void printCoverage(tPrintSupport& sp, int y, const tCoverage& coverage, const tFontRec& smallFont)
{
    // The first row must hold the highest count, because it decides the columns: with b = 3 there,
    // the heading reads Right, Best 3, Best 2, Best 1, Best 0. Without rows, Right and Best 0
    // remain.
    const int pick = coverage.rows.empty() ? 0 : coverage.rows.front().b;
    tPrintGrid grid{{QStringLiteral("Right")}};
    for (int j = pick; j >= 0; --j)
        grid[0].push_back(QStringLiteral("Best %1").arg(j));
    for (const tCoverageRow& row : coverage.rows) {
        tPrintRow cells{QString::number(row.b)};
        // A ticket cannot match more numbers than are correct, so the columns above the row's own
        // count get dashes. With pick 3, the row for 2 correct numbers has dashes under Best 3 and
        // real cells from Best 2 down.
        for (int j = pick; j >= 0; --j)
            cells.push_back(j <= row.b ? CoverageCellText(coverage, row, j) : QStringLiteral("---"));
        grid.push_back(cells);
    }
    sp.DrawWithFont(sp.Left() + sp.Pad(), y, QStringLiteral("Coverage. ") + CoverageModeText(coverage),
                    smallFont);
    y += sp.LineHeight(smallFont) + sp.Pad();
    sp.MeasureGridToFit(grid);
    std::vector<tCellAlign> headingAlign(grid[0].size(), tCellAlign::Centre);
    std::vector<tCellAlign> bodyAlign(grid[0].size(), tCellAlign::Right);
    bodyAlign[0] = tCellAlign::Centre;
    // Centres the table between the margins. This has to follow MeasureGridToFit(), as it uses the
    // measured width; a table wider than the space starts at the left margin instead of left of
    // it.
    const int x = sp.Left() + std::max(0, (sp.Right() - sp.Left() - sp.TableWidth()) / 2);
    y = sp.DrawGridRow(x, y, grid[0], true, headingAlign);
    for (std::size_t r = 1; r < grid.size(); ++r)
        y = sp.DrawGridRow(x, y, grid[r], false, bodyAlign);
}

} // namespace

bool PrintWinInfo(QPrinter& printer, const tPrintSettings& settings, const tWinInfo& info,
                  const tFontRec& titleFont, const tFontRec& smallFont, const tCoverage* coverage)
{
    tPrintSupport sp;
    sp.PreparePage(printer, settings, kWinInfoPrintTitle, titleFont, smallFont, Logo(settings));
    // When the job cannot start, nothing has been drawn and there is no job to end. After this
    // point the result is that of EndJob().
    if (!sp.BeginJob())
        return false;
    sp.PageFrame();
    sp.PageHeading(
        kProductTitle + QStringLiteral(" - Win Information "), QStringLiteral("Version ") + versionText(),
        info.caption + QLatin1Char('\n') + info.guarantee, info.power > 0 ? PowerWrongLine(info) : QString());

    const int p = info.pickShown;
    // grid[0] is the level row, so body row r is found at grid[r + 1] further down. The block
    // headings are left out of the measured grid because they are drawn across merged columns and
    // should not widen a single one.
    tPrintGrid grid{levelsRow(p)};
    for (const tWinInfoRow& row : info.rows)
        grid.push_back(bodyRow(row, p));
    sp.MeasureGridToFit(grid);

    std::vector<tCellAlign> headingAlign(2 * p + 2, tCellAlign::Centre);
    std::vector<tCellAlign> bodyAlign(2 * p + 2, tCellAlign::Right);
    bodyAlign[0] = tCellAlign::Centre;
    const int x = sp.Left() + std::max(0, (sp.Right() - sp.Left() - sp.TableWidth()) / 2);
    int y = sp.HeadingBottom() + sp.Gap();
    // A span tells how many columns a cell covers. For p = 6 there are 14 columns: the maximum
    // heading starts at 1 and covers 1 to 6, column 7 separates, and the minimum heading starts at
    // 8 and covers 8 to 13.
    std::vector<int> blockSpans(2 * p + 2, 1);
    blockSpans[1] = p;
    blockSpans[p + 2] = p;
    tPrintRow blocks(2 * p + 2);
    blocks[1] = kWinInfoMaxHeading;
    blocks[p + 2] = kWinInfoMinHeading;
    y = sp.DrawGridRow(x, y, blocks, true, headingAlign, blockSpans);
    y = sp.DrawGridRow(x, y, grid[0], true, headingAlign);
    for (std::size_t r = 0; r < info.rows.size(); ++r) {
        std::vector<int> spans;
        // A row with missedTop has its minimum block drawn as one merged cell, as build() does in
        // the window. Other rows pass an empty span list.
        if (info.rows[r].missedTop) {
            spans.assign(2 * p + 2, 1);
            spans[p + 2] = p;
        }
        y = sp.DrawGridRow(x, y, grid[r + 1], false, bodyAlign, spans);
    }
    if (coverage)
        printCoverage(sp, y + sp.Gap(), *coverage, smallFont);
    // The credit line is placed from the bottom margin upwards, so its position does not depend on
    // how far down the tables reach.
    tFontRec credit = smallFont;
    credit.bold = false;
    sp.DrawCentred(sp.Bottom() - sp.LineHeight(credit) - sp.Pad(), credit,
                   QStringLiteral("mirelwn ") + versionText());
    return sp.EndJob();
}

void ShowWinInfo(tConfigdata& config, uint32_t key, int powerCount, QWidget* parent)
{
    // The form lives on the stack and exec() returns when it closes, so the callbacks may hold
    // config by reference. The wheel itself is not fetched here, but when the coverage button asks
    // for it.
    TWinInfoForm form(key, powerCount, config.Catalogue().GuaranteeTable(key), config, parent);
    form.SetHelp([&config](int topic) { config.Help(topic); });
    form.SetCoverageWheel([&config, key] { return config.Catalogue().FetchWheel(key); });
    form.exec();
}

TWinInfoForm::TWinInfoForm(uint32_t key, int powerCount, std::vector<uint8_t> table, tConfig& settings,
                           QWidget* parent)
    : QDialog(parent), key_(key), power_(powerCount), table_(std::move(table)), settings_(settings)
{
    setObjectName(QStringLiteral("WinInfoForm"));
    setWindowTitle(kWinInfoTitle);
    caption_ = new QLabel;
    caption_->setObjectName(QStringLiteral("lbCaption"));
    guarantee_ = new QLabel;
    guarantee_->setObjectName(QStringLiteral("lbGuarantee"));
    for (QLabel* label : {caption_, guarantee_}) {
        label->setAlignment(Qt::AlignCenter);
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
    }
    grid_ = new QTableWidget;
    grid_->setObjectName(QStringLiteral("grdWinInfo"));
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    // Without this the style's minimum section size could keep the separator column wider than the
    // few pixels fitSize() gives it.
    grid_->horizontalHeader()->setMinimumSectionSize(1);
    grid_->setSelectionMode(QAbstractItemView::NoSelection);
    // The grid takes no focus, so it does not catch keys meant for keyPressEvent(). It needs no
    // scroll bars either, since fitSize() makes it large enough for its rows and columns.
    grid_->setFocusPolicy(Qt::NoFocus);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto* powerLabel = new QLabel(QStringLiteral("Power Nrs:"));
    powerLabel->setObjectName(QStringLiteral("lbPower"));
    powerLabel->setToolTip(kPowerLabelHint);
    powerSpin_ = new QSpinBox;
    powerSpin_->setObjectName(QStringLiteral("spPower"));
    powerSpin_->setRange(0, power_);
    powerSpin_->setValue(power_);
    powerSpin_->setToolTip(kPowerSpinHint);
    auto* powerTotal = new QLabel(QStringLiteral("of ") + QString::number(power_));
    powerTotal->setObjectName(QStringLiteral("lbPowerTotal"));
    powerTotal->setToolTip(kPowerTotalHint);
    for (QWidget* w : std::initializer_list<QWidget*>{powerLabel, powerSpin_, powerTotal})
        w->setVisible(power_ > 0);
    // Connected after the range and value are set, so that preparing the spin box does not start a
    // rebuild. The first build is the SetCorrectPower() call that ends the constructor, when the
    // widgets and layout it works on exist.
    connect(powerSpin_, &QSpinBox::valueChanged, this, &TWinInfoForm::SetCorrectPower);

    auto* print = new QPushButton(QStringLiteral("Print"));
    print->setObjectName(QStringLiteral("btnPrint"));
    print->setToolTip(QStringLiteral("Print this table (Ctrl+P or F2)"));
    auto* ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    connect(print, &QPushButton::clicked, this, &TWinInfoForm::Print);
    coverageButton_ = new QPushButton(QStringLiteral("Coverage"));
    coverageButton_->setObjectName(QStringLiteral("btnCoverage"));
    coverageButton_->setToolTip(
        QStringLiteral("How often each best match comes up (printed with this table)"));
    // Stays hidden until SetCoverageWheel() supplies a way to get the wheel.
    coverageButton_->hide();
    connect(coverageButton_, &QPushButton::clicked, this, &TWinInfoForm::ShowCoverage);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* bar = new QHBoxLayout;
    bar->addWidget(powerLabel);
    bar->addWidget(powerSpin_);
    bar->addWidget(powerTotal);
    bar->addStretch();
    bar->addWidget(coverageButton_);
    bar->addWidget(print);
    bar->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption_);
    layout->addWidget(guarantee_);
    layout->addWidget(grid_);
    // This note is taken once, with all power numbers counted as correct, and does not follow the
    // spin box later.
    auto* notExact = new QLabel(BuildWinInfo(key_, power_, power_, table_).notExact);
    notExact->setObjectName(QStringLiteral("lbNotExact"));
    notExact->setWordWrap(true);
    notExact->setVisible(!notExact->text().isEmpty());
    layout->addWidget(notExact);
    layout->addLayout(bar);
    SetCorrectPower(power_);
}

// Runs from the constructor, from callers and from the spin box. The count is limited to
// 0..power_, so 5 with two power numbers is treated as 2.
void TWinInfoForm::SetCorrectPower(int correct)
{
    info_ = BuildWinInfo(key_, power_, std::clamp(correct, 0, power_), table_);
    // Keeps the spin box in step when the call came from elsewhere. setValue() emits valueChanged
    // and so enters this method again; the comparison ends that round once both values agree.
    if (powerSpin_->value() != info_.correctPower)
        powerSpin_->setValue(info_.correctPower);
    build();
    fitSize();
}

void TWinInfoForm::build()
{
    caption_->setText(info_.caption);
    guarantee_->setText(info_.guarantee);
    const int p = info_.pickShown;
    grid_->clear();
    // clear() drops the items but leaves the spans, and an old span would cover the wrong cells
    // once the row or column count changes.
    grid_->clearSpans();
    grid_->setColumnCount(2 * p + 2);
    grid_->setRowCount(kHeaderRows + static_cast<int>(info_.rows.size()));

    grid_->setItem(0, 0, item(QString(), Qt::AlignCenter, kWinInfoColumnHint));
    // The corner cell covers both heading rows, and below, the separator in column p + 1 covers
    // the full height. The row count must therefore be set before the spans.
    grid_->setSpan(0, 0, kHeaderRows, 1);
    grid_->setItem(0, 1, item(kWinInfoMaxHeading, Qt::AlignCenter));
    grid_->setSpan(0, 1, 1, p);
    grid_->setItem(0, p + 2, item(kWinInfoMinHeading, Qt::AlignCenter));
    grid_->setSpan(0, p + 2, 1, p);
    grid_->setSpan(0, p + 1, grid_->rowCount(), 1);
    grid_->setItem(0, p + 1, item(QString(), Qt::AlignCenter));
    for (int i = 0; i < p; ++i) {
        grid_->setItem(1, 1 + i, item(QString::number(p - i), Qt::AlignCenter));
        grid_->setItem(1, p + 2 + i, item(QString::number(p - i), Qt::AlignCenter));
    }
    for (int r = 0; r < static_cast<int>(info_.rows.size()); ++r) {
        const tWinInfoRow& row = info_.rows[r];
        const int gridRow = kHeaderRows + r;
        grid_->setItem(gridRow, 0, item(row.label, Qt::AlignCenter, row.labelHint));
        for (int i = 0; i < static_cast<int>(row.maxCells.size()); ++i)
            grid_->setItem(gridRow, 1 + i, dataItem(row.maxCells[i], row.maxHint));
        // One grey cell stands for the whole minimum block of such a row.
        if (row.missedTop) {
            grid_->setItem(gridRow, p + 2, dataItem({QString(), tWinCellKind::Empty}, QString()));
            grid_->setSpan(gridRow, p + 2, 1, p);
        }
        for (int i = 0; i < static_cast<int>(row.minCells.size()); ++i)
            grid_->setItem(gridRow, p + 2 + i, dataItem(row.minCells[i], row.minHint));
    }
    QFont bold = grid_->font();
    bold.setBold(true);
    for (int c = 0; c < grid_->columnCount(); ++c)
        for (int r = 0; r < kHeaderRows; ++r)
            if (QTableWidgetItem* cell = grid_->item(r, c))
                cell->setFont(bold);
}

void TWinInfoForm::fitSize()
{
    const QFontMetrics metrics(grid_->font());
    // A column is made wide enough for four digits plus some room. Labels and cells share this
    // width; the separator gets just that of a bar.
    const int columnWidth = metrics.horizontalAdvance(QStringLiteral("9999")) + 12;
    const int p = info_.pickShown;
    for (int c = 0; c < grid_->columnCount(); ++c)
        grid_->setColumnWidth(c,
                              c == p + 1 ? metrics.horizontalAdvance(QStringLiteral("|")) + 4 : columnWidth);
    const int lineWidth = grid_->showGrid() ? 1 : 0;
    const int frame = 2 * grid_->frameWidth();
    // Sets a lower limit for the width, as if at least five levels were shown. With p = 3 the grid
    // is made 2 * 5 + 1 = 11 columns wide although it has fewer; from p = 5 on its real width
    // decides.
    const int shownColumns = 2 * std::max(p, 5) + 1;
    int width = frame;
    for (int c = 0; c < grid_->columnCount(); ++c)
        width += grid_->columnWidth(c) + lineWidth;
    width = std::max(width, shownColumns * (columnWidth + lineWidth) + frame);
    const int rowHeight = grid_->verticalHeader()->defaultSectionSize();
    grid_->setFixedSize(width, frame + grid_->rowCount() * (rowHeight + lineWidth));
    adjustSize();
}

void TWinInfoForm::Print()
{
    tPrintSettings settings = ReadPrintSettings(settings_, DefaultPrinterName());
    tPrintRequest request;
    request.title = kWinInfoPrintTitle;
    request.helpTopic = kWinInfoHelpTopic;
    request.help = help_;
    const tFontRec titleFont = ReadTitleFont(settings_);
    const tFontRec smallFont = ReadSmallFont(settings_);
    // The preview works on copies of the table and the coverage, so the callback stays valid
    // whatever happens to the form's own members while the request exists.
    const tWinInfo info = info_;
    const std::optional<tCoverage> coverage = coverage_;
    request.preview = [info, coverage, titleFont, smallFont](QPrinter& printer, const tPrintSettings& s) {
        PrintWinInfo(printer, s, info, titleFont, smallFont, coverage ? &*coverage : nullptr);
    };
    // Leaving the dialog without Print ends here, so changed settings are not stored. After Print
    // they are stored even if printing failed and the error box was shown.
    if (!ShowPrintDialog(settings, request, this))
        return;
    QPrinter printer(QPrinter::HighResolution);
    // A null pointer leaves the coverage table off the page; that is the case until a count has
    // been finished.
    if (!PrintWinInfo(printer, settings, info_, titleFont, smallFont, coverage_ ? &*coverage_ : nullptr))
        Prompts().ErrorBox(PrintFailedText(settings), kWinInfoPrintTitle);
    WritePrintSettings(settings_, settings);
}

void TWinInfoForm::SetCoverageWheel(std::function<std::unique_ptr<tWheel>()> fetch)
{
    fetchWheel_ = std::move(fetch);
    coverageButton_->setVisible(static_cast<bool>(fetchWheel_));
}

void TWinInfoForm::ShowCoverage()
{
    // The wheel is fetched anew for each count and owned here. It is declared before the form, so
    // it outlives the form that was given a reference to it.
    const std::unique_ptr<tWheel> wheel = fetchWheel_ ? fetchWheel_() : nullptr;
    // A wheel that cannot be fetched, or has more than kCoverageMostNumbers numbers, opens no
    // window and leaves an earlier count in place.
    if (!wheel || wheel->Numbers() > kCoverageMostNumbers)
        return;
    TCoverageForm form(*wheel, this);
    form.exec();
    // A count that was broken off does not replace the last finished one, which goes on being
    // printed.
    if (form.Finished())
        coverage_ = form.Coverage();
}

void TWinInfoForm::keyPressEvent(QKeyEvent* event)
{
    // Without a help callback F1 goes on to QDialog like other keys. Handled keys return early so
    // that the base class does not act on them too.
    if (event->key() == Qt::Key_F1 && help_) {
        help_(kWinInfoHelpTopic);
        return;
    }
    // F2 and Ctrl+P are tested by themselves because the platform's print shortcut may be a
    // different one.
    if (event->key() == Qt::Key_F2 || event->matches(QKeySequence::Print) ||
        (event->key() == Qt::Key_P && event->modifiers() == Qt::ControlModifier)) {
        Print();
        return;
    }
    QDialog::keyPressEvent(event);
}
