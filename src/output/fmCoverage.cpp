/*
 * Counts a wheel's coverage in slices on the UI thread and then shows the outcome as a table,
 * stacked bars and a list of holes. The dialog's constructor builds the controls, hides the result
 * widgets and starts a zero-interval timer; each tick runs one slice until the count reports that
 * it is done. Then the timer stops and the result is laid out once. The table and the bars take
 * their colours from the same function, so a category looks related in both. The bars keep just a
 * pointer to the result, which belongs to the dialog's run object.
 */
#include "output/fmCoverage.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Ticket evaluations between two looks at the event queue.
constexpr uint64_t kStepWork = 20'000'000;

// Indexed by the best match j, so the order matters: entry 0 is the grey for no match and entry 10
// the last.
const QColor kCategoryColours[] = {
    QColor(190, 190, 190), QColor(230, 120, 110), QColor(240, 170, 90), QColor(240, 215, 90),
    QColor(170, 210, 100), QColor(90, 180, 110),  QColor(60, 150, 170), QColor(80, 110, 200),
    QColor(130, 90, 190),  QColor(180, 80, 160),  QColor(120, 60, 90),
};

QTableWidgetItem* cell(const QString& text, Qt::Alignment align)
{
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(align | Qt::AlignVCenter);
    // Enabled alone, without the selectable and editable flags, leaves the cell readable but not
    // open to typing.
    item->setFlags(Qt::ItemIsEnabled);
    return item;
}

} // namespace

QColor CoverageColour(int j)
{
    // Out-of-range values take the nearest end: with 11 colours, j = 12 gets entry 10 and j = -1
    // gets entry 0.
    constexpr int count = static_cast<int>(std::size(kCategoryColours));
    return kCategoryColours[std::clamp(j, 0, count - 1)];
}

TCoverageBars::TCoverageBars(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pbCoverageBars"));
}

// Keeps the pointer, not a copy, so the coverage must outlive its use here; null empties the
// widget. The size hint depends on the row count, hence updateGeometry as well as the repaint.
void TCoverageBars::SetCoverage(const tCoverage* coverage)
{
    coverage_ = coverage;
    updateGeometry();
    update();
}

QSize TCoverageBars::sizeHint() const
{
    // Without coverage one row is assumed. With 4 rows and a font height of 14 the height is (4 +
    // 1) * 20 + 4 = 104.
    const int rows = coverage_ ? static_cast<int>(coverage_->rows.size()) : 1;
    return {480, (rows + 1) * (fontMetrics().height() + 6) + 4}; // the rows and the legend
}

void TCoverageBars::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    if (!coverage_)
        return;
    // Must stay the same line height as in sizeHint, or the rows and the legend no longer fit the
    // widget.
    const int line = fontMetrics().height() + 6;
    const int labelWidth = fontMetrics().horizontalAdvance(QStringLiteral("10 right ")) + 4;
    const int barWidth = width() - labelWidth - 8;
    int y = 2;
    for (const tCoverageRow& row : coverage_->rows) {
        painter.setPen(palette().text().color());
        painter.drawText(QRect(4, y, labelWidth, line), Qt::AlignVCenter,
                         QStringLiteral("%1 right").arg(row.b));
        double start = 0;
        // With b numbers right no ticket can match more than b, so the segments run from b down to
        // 0, left to right.
        for (int j = row.b; j >= 0; --j) {
            // A row with nothing counted gets empty segments instead of a division by zero.
            const double share = row.total == 0 ? 0
                                                : static_cast<double>(row.best[static_cast<std::size_t>(j)]) /
                                                      static_cast<double>(row.total);
            // Both edges come from the running sum, so neighbours share an edge and rounding
            // errors don't add up. Shares 0.25, 0.25 and 0.5 on 101 pixels give edges 0, 25, 50
            // and 101. A segment under a pixel may vanish, but its share still moves the next one.
            const int x0 = labelWidth + static_cast<int>(start * barWidth);
            start += share;
            const int x1 = labelWidth + static_cast<int>(start * barWidth);
            if (x1 > x0)
                painter.fillRect(QRect(x0, y + 2, x1 - x0, line - 4), CoverageColour(j));
        }
        // The frame comes after the segments so that they don't paint over it.
        painter.setPen(palette().mid().color());
        painter.drawRect(QRect(labelWidth, y + 2, barWidth, line - 4));
        y += line;
    }
    drawLegend(painter, labelWidth, y, line);
}

// One swatch and its name per best match, highest first.
void TCoverageBars::drawLegend(QPainter& painter, int x, int y, int line)
{
    // Takes the first row's b as the highest category, so the rows must start with the largest b.
    const int pick = coverage_->rows.empty() ? 0 : coverage_->rows.front().b;
    for (int j = pick; j >= 0; --j) {
        const QString name = QStringLiteral("Best %1").arg(j);
        painter.fillRect(QRect(x, y + 4, line - 8, line - 8), CoverageColour(j));
        x += line - 4;
        painter.setPen(palette().text().color());
        painter.drawText(QRect(x, y, width(), line), Qt::AlignVCenter, name);
        x += fontMetrics().horizontalAdvance(name) + 12;
    }
}

// The run is built on wheel_, the dialog's own copy, not on the parameter. wheel_ must therefore
// stay declared before run_ in the class.
TCoverageForm::TCoverageForm(const tBaseWheel& wheel, QWidget* parent, int samples, qint64 progressAfterMs)
    : QDialog(parent), wheel_(wheel), run_(std::make_unique<tCoverageRun>(wheel_, samples)),
      progressAfterMs_(progressAfterMs)
{
    setObjectName(QStringLiteral("CoverageForm"));
    setWindowTitle(QStringLiteral("Coverage"));
    auto* caption =
        new QLabel(QStringLiteral("%1: how often the best ticket matches j, for b of the %2 numbers right")
                       .arg(FullCodeOfKey(wheel_.Key(), 0))
                       .arg(wheel_.Numbers()));
    caption->setObjectName(QStringLiteral("lbCaption"));
    mode_ = new QLabel(CoverageModeText(run_->Result()));
    mode_->setObjectName(QStringLiteral("lbMode"));
    progress_ = new QLabel;
    progress_->setObjectName(QStringLiteral("lbProgress"));
    progress_->hide();
    grid_ = new QTableWidget;
    grid_->setObjectName(QStringLiteral("grdCoverage"));
    grid_->setSelectionMode(QAbstractItemView::NoSelection);
    grid_->setFocusPolicy(Qt::NoFocus);
    grid_->verticalHeader()->hide();
    bars_ = new TCoverageBars;
    holes_ = new QPlainTextEdit;
    holes_->setObjectName(QStringLiteral("memHoles"));
    holes_->setReadOnly(true);
    holes_->setMaximumHeight(120);
    auto* ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("btnOK"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* bar = new QHBoxLayout;
    bar->addWidget(progress_);
    bar->addStretch();
    bar->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption);
    layout->addWidget(mode_);
    layout->addWidget(grid_);
    layout->addWidget(bars_);
    layout->addWidget(holes_);
    layout->addLayout(bar);

    for (QWidget* result : std::initializer_list<QWidget*>{grid_, bars_, holes_})
        result->hide(); // until the count is done
    timer_ = new QTimer(this);
    // Interval 0 fires whenever the event queue has been worked off, so the window still paints
    // and reacts between slices.
    timer_->setInterval(0);
    connect(timer_, &QTimer::timeout, this, &TCoverageForm::step);
    started_ = QDateTime::currentMSecsSinceEpoch();
    timer_->start();
}

// Runs one slice per timer tick and returns to the event loop while work remains. A short count
// ends before the progress line ever appears.
void TCoverageForm::step()
{
    if (!run_->Step(kStepWork)) {
        if (QDateTime::currentMSecsSinceEpoch() - started_ >= progressAfterMs_) {
            progress_->setText(QStringLiteral("Counting: %1 % done").arg(qRound(100 * run_->Progress())));
            progress_->show();
        }
        return;
    }
    // Stopped before the result is shown, so showResult runs once.
    timer_->stop();
    progress_->hide();
    showResult();
}

void TCoverageForm::showResult()
{
    const tCoverage& coverage = run_->Result();
    mode_->setText(CoverageModeText(coverage));
    const int pick = wheel_.Pick();
    // One column for b and pick + 1 for the matches: pick 5 gives 7 columns, with j = 5 in column
    // 1 and j = 0 in column 6.
    grid_->setColumnCount(pick + 2);
    grid_->setRowCount(static_cast<int>(coverage.rows.size()));
    QStringList headings{QStringLiteral("Right")};
    for (int j = pick; j >= 0; --j)
        headings << QStringLiteral("Best %1").arg(j);
    grid_->setHorizontalHeaderLabels(headings);
    for (int r = 0; r < static_cast<int>(coverage.rows.size()); ++r) {
        const tCoverageRow& row = coverage.rows[static_cast<std::size_t>(r)];
        grid_->setItem(r, 0, cell(QString::number(row.b), Qt::AlignCenter));
        for (int j = pick; j >= 0; --j) {
            // Matches above b are impossible and get dashes, which sets them apart from a possible
            // match that never occurred.
            QTableWidgetItem* item =
                cell(j <= row.b ? CoverageCellText(coverage, row, j) : QStringLiteral("---"), Qt::AlignRight);
            // The test on b comes first, so best is not read beyond index b.
            if (j <= row.b && row.best[static_cast<std::size_t>(j)] != 0)
                item->setBackground(CoverageColour(j).lighter(150));
            grid_->setItem(r, 1 + pick - j, item);
        }
    }
    grid_->resizeColumnsToContents();
    // The table is fixed at the size of its contents, which needs the column widths settled by the
    // call above. The hidden vertical header still supplies the row height.
    int width = 2 * grid_->frameWidth();
    for (int c = 0; c < grid_->columnCount(); ++c)
        width += grid_->columnWidth(c);
    const int height = 2 * grid_->frameWidth() + grid_->horizontalHeader()->height() +
                       grid_->rowCount() * grid_->verticalHeader()->defaultSectionSize();
    grid_->setFixedSize(width, height);
    // The bars hold on to this address, so run_ must not be replaced while they can paint.
    bars_->SetCoverage(&coverage);
    const QStringList holes = CoverageHolesLines(coverage);
    for (QWidget* result : std::initializer_list<QWidget*>{grid_, bars_, holes_})
        result->show();
    holes_->setPlainText(holes.isEmpty() ? QStringLiteral("No level above the guarantee.")
                                         : holes.join('\n'));
    // The result widgets were hidden until now, so the dialog has to grow to make room for them.
    adjustSize();
}
