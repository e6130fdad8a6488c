/*
 * Counts how often the player's numbers came together in the current history and shows the outcome
 * as text, table and chart, on screen and on paper. count() runs at construction and after a
 * change of history: it hands the history to test_, and showResults() rebuilds the widgets from
 * test_. The print preview and the real job both go through PrintNumberTest(), which lays out the
 * page from the same test_.
 */
#include "picks/fmNumberTestForm.h"

#include "history/fmZvhOpenForm.h"
#include "history/uZvh.h"
#include "output/fmPrintDialog.h"
#include "output/uPrintSupport.h"
#include "picks/fmFrequencyChart.h"
#include "platform/uPrompts.h"
#include "storage/uConfigData.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
template <typename T>
T* named(T* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QString versionLine()
{
    return QStringLiteral("MirelWN Version: " WNOVA_VERSION);
}

// Draws the numbers token by token, wrapping at the right margin; the y below them.
int printNumbers(tPrintSupport& sp, int y, const tNumberTest& test, const tFontRec& font)
{
    // Tokens keep their order and share one line height. The returned y lies one line below the
    // last line begun, so the caller can go on from there.
    const int lineHeight = sp.LineHeight(font);
    int x = sp.Left();
    for (const QString& token : test.PrintNumberTokens()) {
        const int width = sp.MeasureMarkup(token, font).width();
        // The first token of a line is drawn there even if it is wider than the page. Without the
        // x > Left() test such a token would leave an empty line above it.
        if (x > sp.Left() && x + width > sp.Right()) {
            x = sp.Left();
            y += lineHeight;
        }
        sp.DrawMarkup(x, y, token);
        x += width;
    }
    return y + lineHeight;
}
} // namespace

// Works down the page with y: each block starts where the one above ended, and the chart gets what
// is left.
bool PrintNumberTest(QPrinter& printer, const tPrintSettings& settings, const tNumberTest& test,
                     const tFontRec& titleFont, const tFontRec& smallFont)
{
    tPrintSupport sp;
    sp.PreparePage(printer, settings, test.PrintTitle(), titleFont, smallFont, Logo(settings));
    if (!sp.BeginJob())
        return false;
    sp.PageFrame();
    sp.PageHeading(test.PrintTitle(), versionLine(), QStringLiteral("(No Wheel)"), test.TitleLine());

    const tFontRec body = settings.mainFont;
    int y = sp.HeadingBottom() + sp.Gap();
    sp.DrawWithFont(sp.Left(), y, test.PrintNumbersCaption(), body);
    y = printNumbers(sp, y + sp.LineHeight(body), test, body) + sp.Gap();

    QPainter& painter = sp.Painter();
    // Keeps a tenth of the width free on both sides: of 5000 units, 500 left and right, with 4000
    // for the text.
    const int inset = (sp.Right() - sp.Left()) / 10;
    const QRect textArea(sp.Left() + inset, y, sp.Right() - sp.Left() - 2 * inset, sp.Bottom() - y);
    painter.setFont(FontOf(body));
    painter.setPen(ColourOf(body.colour));
    // Measured with the font just set and the same flags as drawText(), so used.bottom() is where
    // the wrapped text really ends.
    const QRect used = painter.boundingRect(textArea, Qt::TextWordWrap | Qt::AlignLeft, test.Description());
    painter.drawText(textArea, Qt::TextWordWrap | Qt::AlignLeft, test.Description());
    y = used.bottom() + sp.Gap();

    // Row 0 holds the titles, followed by one row for each m from 0 to Drawn(): with 6 drawn that
    // makes 8 rows.
    tPrintGrid grid{tPrintRow(tNumberTest::kColumnTitles.begin(), tNumberTest::kColumnTitles.end())};
    for (int m = 0; m <= test.Drawn(); ++m) {
        QStringList row = test.Row(m);
        row[2] = test.PrintPercent(m);
        grid.emplace_back(row.begin(), row.end());
    }
    sp.MeasureGridToFit(grid);
    // Centres the table: 600 wide in a space of 1000 starts 200 in. A table wider than the space
    // starts at the left margin instead of to the left of it.
    const int x = sp.Left() + std::max(0, (sp.Right() - sp.Left() - sp.TableWidth()) / 2);
    const std::vector<tCellAlign> centred(3, tCellAlign::Centre);
    for (std::size_t r = 0; r < grid.size(); ++r)
        y = sp.DrawGridRow(x, y, grid[r], r == 0, centred);

    const int chartTop = y + 2 * sp.Gap();
    // The chart takes at most a third of the page height. On a page 900 high, 500 left gives a
    // chart of 300, 200 left gives 200, and zero or less means no chart.
    const int chartHeight = std::min(sp.Bottom() - chartTop, (sp.Bottom() - sp.Top()) / 3);
    if (chartHeight > 0) {
        QFont chartFont = FontOf(body);
        chartFont.setPointSize(std::max(5, body.size - 1));
        PaintFrequencyChart(painter, QRect(sp.Left(), chartTop, sp.Right() - sp.Left(), chartHeight), test,
                            chartFont);
    }
    return sp.EndJob();
}

// test_ has to stay declared ahead of chart_ in the class, because members are built in that order
// and chart_ is constructed from test_.
TNumberTestForm::TNumberTestForm(tConfigdata& config, quint32 descriptor, int powerCount,
                                 const tNumbersList& positions, QWidget* parent)
    : QDialog(parent), config_(config), test_(descriptor, powerCount, positions),
      lbNumbers_(named(new QLabel(this), "lbNumbers")), edHistory_(named(new QLineEdit(this), "edHistory")),
      lbDescription_(named(new QLabel(this), "lbDescription")),
      grdResults_(named(new QTableWidget(this), "grdResults")),
      chart_(named(new TFrequencyChart(test_, this), "pbChart"))
{
    setObjectName(QStringLiteral("NumberTestForm"));
    setWindowTitle(tNumberTest::kCaption);
    setProperty("helpContext", kHelpContext);

    auto* title = named(new QLabel(test_.TitleLine(), this), "lbTitle");
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    auto* guarantee = named(new QLabel(test_.GuaranteeLine(), this), "lbGuarantee");
    for (QLabel* label : {title, guarantee})
        label->setAlignment(Qt::AlignCenter);
    auto* yourNumbers = named(new QLabel(test_.YourNumbersCaption(), this), "lbYourNumbers");
    yourNumbers->setFont(bold);
    // Has to be set before count(), as layOutTable() uses the width of this font to break the
    // numbers into lines.
    lbNumbers_->setFont(bold);

    edHistory_->setReadOnly(true);
    edHistory_->setToolTip(tNumberTest::kHistoryHint);
    // QLineEdit has no clicked signal, so eventFilter() watches for the mouse. The table and the
    // number label are watched for changes of size.
    edHistory_->installEventFilter(this);
    grdResults_->installEventFilter(this);
    lbNumbers_->installEventFilter(this);
    auto* historyButton = named(new QPushButton(QStringLiteral("..."), this), "btnHistory");
    historyButton->setToolTip(tNumberTest::kHistoryHint);
    historyButton->setFixedWidth(historyButton->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 16);
    lbDescription_->setWordWrap(true);

    grdResults_->setColumnCount(3);
    grdResults_->horizontalHeader()->hide();
    grdResults_->verticalHeader()->hide();
    grdResults_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdResults_->setSelectionMode(QAbstractItemView::NoSelection);
    grdResults_->setFocusPolicy(Qt::NoFocus);
    // layOutTable() makes the table as high as its rows and shares out its whole width, so there
    // is nothing to scroll and a bar would only cover cells.
    grdResults_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grdResults_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto* buttons = named(new QDialogButtonBox(this), "bbButtons");
    // A button with ActionRole does not make the box emit accepted or rejected, so printing leaves
    // the dialog open.
    QPushButton* print = buttons->addButton(QStringLiteral("Print"), QDialogButtonBox::ActionRole);
    print->setObjectName(QStringLiteral("btnPrint"));
    QPushButton* ok = buttons->addButton(QDialogButtonBox::Ok);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);

    auto* numbersRow = new QHBoxLayout;
    numbersRow->addWidget(yourNumbers, 0, Qt::AlignTop);
    numbersRow->addWidget(lbNumbers_, 1);
    auto* historyRow = new QHBoxLayout;
    historyRow->addWidget(new QLabel(QStringLiteral("History:"), this));
    historyRow->addWidget(edHistory_, 1);
    historyRow->addWidget(historyButton);
    auto* tableRow = new QHBoxLayout;
    tableRow->addStretch(1);
    tableRow->addWidget(grdResults_, 8);
    tableRow->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(guarantee);
    layout->addSpacing(6);
    layout->addLayout(numbersRow);
    layout->addLayout(historyRow);
    layout->addWidget(lbDescription_);
    layout->addLayout(tableRow);
    layout->addWidget(chart_, 1);
    layout->addWidget(buttons);

    connect(historyButton, &QPushButton::clicked, this, &TNumberTestForm::ChangeHistory);
    connect(print, &QPushButton::clicked, this, &TNumberTestForm::Print);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    resize(620, 700);
    // The layout has not placed the widgets yet, so the widths read now are provisional. The
    // Resize events that follow bring layOutTable() back with the real ones.
    count();
}

void TNumberTestForm::count()
{
    // Asks config_ for the history each time and keeps no pointer to it, because ChangeHistory()
    // can close it or select another.
    test_.Count(config_.CurrentHistory());
    showResults();
}

void TNumberTestForm::showResults()
{
    edHistory_->setText(test_.HistoryText());
    lbDescription_->setText(test_.Description());
    for (QWidget* w : std::initializer_list<QWidget*>{lbDescription_, grdResults_, chart_})
        w->setVisible(test_.HasResults());
    // layOutTable() adds up the row heights that fillTable() has just set, so the order matters.
    fillTable();
    layOutTable();
    chart_->update();
}

void TNumberTestForm::fillTable()
{
    // Row 0 shows the titles and row r the result for m = r - 1. With 6 drawn there are 8 rows,
    // the last one for m = 6. Without results two rows are still filled, but the table is hidden.
    const int k = test_.HasResults() ? test_.Drawn() : 0;
    grdResults_->clearContents();
    grdResults_->setRowCount(k + 2);
    QFont font = grdResults_->font();
    font.setPointSize(test_.TableFontSize());
    grdResults_->setFont(font);
    for (int r = 0; r < k + 2; ++r) {
        const int m = r - 1;
        const QStringList texts = m < 0 ? tNumberTest::kColumnTitles : test_.Row(m);
        for (int c = 0; c < 3; ++c) {
            // value() gives an empty text if a row has fewer than three entries. The table owns
            // the item once setItem() has it.
            auto* item = new QTableWidgetItem(texts.value(c));
            item->setTextAlignment(Qt::AlignCenter);
            item->setToolTip(test_.Hint(m, c));
            if (m < 0) {
                item->setBackground(Qt::black);
                item->setForeground(Qt::white);
            }
            grdResults_->setItem(r, c, item);
        }
    }
    // Comes after the font and the texts are set, since both decide how high a row must be.
    grdResults_->resizeRowsToContents();
}

void TNumberTestForm::layOutTable()
{
    int height = 2 * grdResults_->frameWidth();
    for (int r = 0; r < grdResults_->rowCount(); ++r)
        height += grdResults_->rowHeight(r);
    // A new height sends a Resize through eventFilter() back into this method. The second pass
    // finds the same height, so it stops there.
    grdResults_->setFixedHeight(height);
    const int width = grdResults_->width() - 2 * grdResults_->frameWidth();
    grdResults_->setColumnWidth(0, width / 2);
    grdResults_->setColumnWidth(1, width / 4);
    // The last column takes what rounding leaves over: a width of 403 splits into 201, 100 and
    // 102.
    grdResults_->setColumnWidth(2, width - width / 2 - width / 4);

    // The width of "00-" stands for one number and its separator: 200 pixels at 24 each give 8 to
    // a line. Both limits of 1 matter, the inner one against dividing by zero, the outer one
    // against a line of no numbers.
    const int perLine = lbNumbers_->width() / std::max(1, lbNumbers_->fontMetrics().horizontalAdvance("00-"));
    lbNumbers_->setText(test_.NumbersText(std::max(1, perLine)));
}

bool TNumberTestForm::eventFilter(QObject* watched, QEvent* event)
{
    // Makes the read-only field act like the button beside it. The release is used up here and
    // does not reach the field.
    if (watched == edHistory_ && event->type() == QEvent::MouseButtonRelease) {
        ChangeHistory();
        return true;
    }
    // The event still goes on to the base class below, so the widget handles its own resize as
    // well.
    if ((watched == grdResults_ || watched == lbNumbers_) && event->type() == QEvent::Resize)
        layOutTable();
    return QDialog::eventFilter(watched, event);
}

void TNumberTestForm::ChangeHistory()
{
    tZvh* zvh = config_.CurrentHistory();
    tHistoryChoice start;
    start.historyPath = zvh != nullptr && zvh->IsOpen() ? zvh->FileName() : QString();
    start.state = config_.LastState();
    start.updaterPath = config_.UpdaterPath();
    start.portable = config_.IsPortable();
    // The answer is split at its first semicolon: "a.zvh;Ohio" gives the path a.zvh and the state
    // Ohio, and without a semicolon the state is empty.
    const QString answer = TZvhOpenForm::Run(config_.Shared(), start, this);
    const QString path = answer.section(u';', 0, 0);
    const QString state = answer.section(u';', 1);
    // An empty path closes the history and makes config_ forget it, another path is selected, and
    // the same path returns without a new count.
    if (path.isEmpty()) {
        if (zvh != nullptr)
            zvh->Close();
        config_.RememberHistory(QString());
    } else if (path != start.historyPath) {
        if (!state.isEmpty() && state != start.state)
            config_.SetLastState(state);
        config_.SelectHistory(path);
    } else {
        return;
    }
    count();
}

void TNumberTestForm::Print()
{
    if (!test_.HasResults()) {
        Prompts().InfoBox(tNumberTest::kNoResults, tNumberTest::kCaption);
        return;
    }
    tPrintSettings settings = ReadPrintSettings(config_, DefaultPrinterName());
    const tFontRec titleFont = ReadTitleFont(config_);
    const tFontRec smallFont = ReadSmallFont(config_);
    tPrintRequest request;
    request.title = test_.PrintTitle();
    request.helpTopic = kHelpContext;
    request.help = [this](int topic) { config_.Help(topic); };
    // The dialog passes the settings to preview with, so the preview follows those and not the
    // local copy. The fonts are captured by value.
    request.preview = [this, titleFont, smallFont](QPrinter& printer, const tPrintSettings& s) {
        PrintNumberTest(printer, s, test_, titleFont, smallFont);
    };
    if (!ShowPrintDialog(settings, request, this))
        return;
    QPrinter printer(QPrinter::HighResolution);
    if (!PrintNumberTest(printer, settings, test_, titleFont, smallFont))
        Prompts().ErrorBox(PrintFailedText(settings), tNumberTest::kCaption);
    // A failed job gets here too, so the chosen settings are kept either way; leaving the print
    // dialog without printing returns above and writes nothing.
    WritePrintSettings(config_, settings);
}

void TNumberTestForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        config_.Help(kHelpContext);
        return;
    }
    if (event->key() == Qt::Key_F2 ||
        (event->key() == Qt::Key_P && event->modifiers() == Qt::ControlModifier)) {
        Print();
        return;
    }
    // QDialog closes on Escape and presses the default button on Enter, so other keys have to
    // reach it.
    QDialog::keyPressEvent(event);
}
