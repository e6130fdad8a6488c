/*
 * Shows how the line sums of a wheel are spread and lets the user search for a better arrangement
 * of the numbers. The constructor builds the labels, the graph and the buttons, then calls
 * showValues, which recomputes the sums from the wheel and hands them to the labels and the graph.
 * A search button runs the optimizer, and showValues follows when it found an improvement. Keep
 * accepts the dialog and notes in kept_ whether anything changed; reject cancels through the
 * optimizer first.
 */
#include "tools/fmOptimize.h"

#include "tools/uTestDrive.h"

#include "engine/BaseWheel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRandomGenerator>
#include <QVBoxLayout>

// *** Graph

tSumGraph::tSumGraph(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("graph"));
    setMinimumSize(420, 260);
}

void tSumGraph::SetValues(const tSumValues& values)
{
    // The graph keeps its own values, since paintEvent runs later and again whenever the widget is
    // exposed; update only schedules the painting.
    values_ = values;
    update();
}

void tSumGraph::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    QFont title = font();
    title.setPointSize(13);
    title.setBold(true);
    painter.setFont(title);
    const int titleHeight = QFontMetrics(title).height();
    painter.drawText(QRect(0, 0, width(), titleHeight), Qt::AlignCenter,
                     QStringLiteral("DISTRIBUTION OF SUMS"));
    painter.setFont(font());
    const QFontMetrics metrics(font());
    const int left = metrics.horizontalAdvance(QStringLiteral("TIMES#"));
    const int top = titleHeight + logicalDpiY() / 4;
    // Rounded down to a multiple of 20, so that the 20 columns of the grid are equally wide. With
    // a width of 420, a left margin of 45 and 96 dpi, 352 pixels are free and 340 are used, 17 for
    // each column.
    const int plotWidth = (width() - left + 1 - logicalDpiY() / 4) / 20 * 20;
    const int plotHeight = (height() - top - 2 * metrics.height() - 4) / 20 * 20;
    // Without room or data only the title is drawn, and the divisions below are not reached.
    if (plotWidth <= 0 || plotHeight <= 0 || values_.histogram.empty())
        return;
    const tSumAxis axis = SumAxis(values_.low, values_.high, values_.peak);
    const int bottom = top + plotHeight;
    painter.setPen(QColor(192, 192, 192));
    for (int y = 1; y < axis.yMax; ++y)
        painter.drawLine(left, bottom - plotHeight * y / axis.yMax, left + plotWidth,
                         bottom - plotHeight * y / axis.yMax);
    for (int j = 0; j <= 20; ++j) {
        const int x = left + plotWidth * j / 20;
        painter.setPen(QColor(160, 160, 160));
        painter.drawLine(x, top, x, bottom);
        painter.setPen(Qt::black);
        const QString label = QString::number(axis.labels[std::size_t(j)]);
        // All 21 grid lines are drawn, but only the even ones get a label, which leaves 11 labels
        // with more room between them.
        if (j % 2 == 0)
            painter.drawText(x - metrics.horizontalAdvance(label) / 2, bottom + metrics.ascent() + 2, label);
    }
    painter.drawRect(left, top, plotWidth, plotHeight);
    // When the rows are lower than the text, only odd counts are labelled. A height of 200 with
    // yMax 20 gives rows of 10 pixels, so a font 15 pixels high shows 1, 3, 5 and so on.
    const bool everyLabel = metrics.height() <= plotHeight / axis.yMax;
    for (int y = 1; y < axis.yMax; ++y)
        if (everyLabel || y % 2 == 1) {
            const QString label = QString::number(y);
            painter.drawText(left - metrics.horizontalAdvance(label) - 3,
                             bottom - plotHeight * y / axis.yMax + metrics.ascent() / 2, label);
        }
    QFont small = font();
    // pointSize is -1 for a font set in pixels, and setPointSize needs a value above 0, hence the
    // lower limit.
    small.setPointSize(std::max(1, font().pointSize() - 1));
    painter.setFont(small);
    painter.drawText(2, top - 2, QStringLiteral("Times"));
    painter.setFont(font());
    painter.drawText(QRect(0, bottom + metrics.height() + 2, width(), metrics.height()), Qt::AlignCenter,
                     QStringLiteral("Sums in Wheel"));
    const int sums = axis.x1 - axis.x0 + 1;
    const int natural = plotWidth / sums - 1;
    // One pixel is left between bars, a natural width of 8 or more becomes 6, and no bar is
    // thinner than 2. On 340 pixels, 20 sums give 16 and so 6, 42 sums give 7, and 200 sums give 0
    // and so 2, where neighbouring bars may overlap.
    const int barWidth = std::max(natural < 8 ? natural : 6, 2);
    // The histogram is indexed by the sum itself, while the axis may reach past either end of it:
    // the loop stops at its size, and a negative sum counts as 0.
    for (int sum = axis.x0; sum <= axis.x1 && sum < int(values_.histogram.size()); ++sum) {
        const int count = sum >= 0 ? values_.histogram[std::size_t(sum)] : 0;
        if (count <= 0)
            continue;
        const int x = left + plotWidth * (sum - axis.x0) / sums;
        // The same formula as for the grid lines, so the top of a bar meets the line of its count.
        const int h = plotHeight * count / axis.yMax;
        painter.fillRect(x, bottom - h, barWidth, h, Qt::red);
    }
}

// *** Window

namespace {

QPushButton* button(const QString& text, const QString& name, const QString& hint, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setToolTip(hint);
    return b;
}

std::vector<int> lineSums(const tWheel& wheel)
{
    std::vector<int> sums;
    // Lines are numbered from 1, so the last one is included.
    for (int line = 1; line <= wheel.Combinations(); ++line)
        sums.push_back(wheel.TicketSum(line));
    return sums;
}

} // namespace

TOptimizeForm::TOptimizeForm(tWheel& wheel, std::function<void()> testDrive, QWidget* parent)
    : QDialog(parent), wheel_(wheel), optimizer_(wheel)
{
    setObjectName(QStringLiteral("TOptimizeForm"));
    setWindowTitle(QStringLiteral("Optimizing ") + wheel.WheelName());
    // Both ends are included: bounded leaves out its upper limit, so a draw from 1 to 6 asks for 1
    // up to 7.
    random_ = [](int low, int high) { return int(QRandomGenerator::global()->bounded(low, high + 1)); };
    clock_ = [] {
        // One timer serves every window and starts at the first call, so only the difference
        // between two readings has a meaning, in milliseconds.
        static QElapsedTimer timer;
        if (!timer.isValid())
            timer.start();
        return timer.elapsed();
    };
    const tSumFacts& facts = optimizer_.Facts();
    const int pick = wheel.PickAll();
    const int top = wheel.HighestNumber();

    auto* caption = new QLabel(QStringLiteral("Your %1 numbers:").arg(wheel.PlayerNumbers()[0]), this);
    caption->setObjectName(QStringLiteral("lbYourNumbers"));
    numbers_ = new QLabel(this);
    numbers_->setObjectName(QStringLiteral("lbNumbers"));
    auto* description = new QLabel(wheel.WheelingText(), this);
    description->setObjectName(QStringLiteral("lbSystem"));
    modified_ = new QLabel(this);
    modified_->setObjectName(QStringLiteral("lbModified"));

    auto* info = new QGroupBox(QStringLiteral("Wheel Sum Info"), this);
    info->setObjectName(QStringLiteral("gbSumInfo"));
    auto* form = new QGridLayout(info);
    // The lowest, highest and center sums are set once here and need no member; showValues
    // refreshes only the labels that are kept in members.
    auto* lowest = valueLabel(QStringLiteral("lbLowest"));
    lowest->setText(QString::number(facts.lowest));
    lowest->setToolTip(QStringLiteral("Lowest possible sum for a pick-%1 combination.").arg(pick));
    auto* highest = valueLabel(QStringLiteral("lbHighest"));
    highest->setText(QString::number(facts.highest));
    highest->setToolTip(
        QStringLiteral("Highest possible sum for a pick-%1 from %2 combination.").arg(pick).arg(top));
    auto* center = valueLabel(QStringLiteral("lbCenter"));
    center->setText(OneDecimal(facts.center));
    center->setToolTip(QStringLiteral("Center sum for a pick-%1 from %2 combination.").arg(pick).arg(top));
    average_ = valueLabel(QStringLiteral("lbAverage"));
    median_ = valueLabel(QStringLiteral("lbMedian"));
    low_ = valueLabel(QStringLiteral("lbLow"));
    high_ = valueLabel(QStringLiteral("lbHigh"));
    spread_ = valueLabel(QStringLiteral("lbSpread"));
    spread_->setToolTip(QStringLiteral("Difference between the lowest sum and the highest."));
    averageOffset_ = offsetLabel(QStringLiteral("lbAverageOffset"));
    medianOffset_ = offsetLabel(QStringLiteral("lbMedianOffset"));
    lowOffset_ = offsetLabel(QStringLiteral("lbLowOffset"));
    highOffset_ = offsetLabel(QStringLiteral("lbHighOffset"));
    // A null second label marks a row without an offset column. Adding the labels to the grid
    // makes the group box their parent.
    const std::pair<const char*, std::pair<QLabel*, QLabel*>> rows[] = {
        {"Lowest:", {lowest, nullptr}},        {"Highest:", {highest, nullptr}},
        {"Center:", {center, nullptr}},        {"Average:", {average_, averageOffset_}},
        {"Median:", {median_, medianOffset_}}, {"Low:", {low_, lowOffset_}},
        {"High:", {high_, highOffset_}},       {"Spread:", {spread_, nullptr}},
    };
    for (int r = 0; r < int(std::size(rows)); ++r) {
        form->addWidget(new QLabel(QLatin1String(rows[r].first), info), r, 0);
        form->addWidget(rows[r].second.first, r, 1);
        if (rows[r].second.second)
            form->addWidget(rows[r].second.second, r, 2);
    }
    // The empty row below the last takes the spare height, which keeps the rows together at the
    // top.
    form->setRowStretch(int(std::size(rows)), 1);
    graph_ = new tSumGraph(this);

    bottomBar_ = new QWidget(this);
    bottomBar_->setObjectName(QStringLiteral("bottomBar"));
    auto* bestAverage =
        button(QStringLiteral("Best Average"), QStringLiteral("btnBestAverage"),
               QStringLiteral("Re-arrange your numbers to find a better AVERAGE sum."), bottomBar_);
    auto* bestSpread =
        button(QStringLiteral("Best Spread"), QStringLiteral("btnBestSpread"),
               QStringLiteral("Re-arrange your numbers to find a better SPREAD (the difference "
                              "between the lowest and highest sum used)"),
               bottomBar_);
    auto* drive = button(QStringLiteral("Test Drive"), QStringLiteral("btnTestDrive"),
                         QStringLiteral("Test the wheel through any past history."), bottomBar_);
    // Without a callback the button is hidden, since calling an empty std::function throws.
    drive->setVisible(bool(testDrive));
    auto* keep = button(QStringLiteral("Keep"), QStringLiteral("btnKeep"),
                        QStringLiteral("Keep this arrangement of your numbers."), bottomBar_);
    keep->setDefault(true);
    auto* cancel = button(
        QStringLiteral("Cancel"), QStringLiteral("btnCancel"),
        QStringLiteral("Cancel any changes made and revert to the number arrangement you had."), bottomBar_);
    connect(bestAverage, &QPushButton::clicked, this, [this] { search(tOptimizeMode::Average); });
    connect(bestSpread, &QPushButton::clicked, this, [this] { search(tOptimizeMode::Spread); });
    connect(drive, &QPushButton::clicked, this, [testDrive] { testDrive(); });
    connect(keep, &QPushButton::clicked, this, [this] {
        // Keep on an unchanged arrangement still accepts the dialog but leaves kept_ false.
        kept_ = optimizer_.Modified();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &TOptimizeForm::reject);

    auto* bar = new QHBoxLayout(bottomBar_);
    bar->setContentsMargins(0, 0, 0, 0);
    for (QPushButton* b : {bestAverage, bestSpread, drive})
        bar->addWidget(b);
    bar->addStretch();
    bar->addWidget(keep);
    bar->addWidget(cancel);
    auto* head = new QGridLayout;
    head->addWidget(caption, 0, 0);
    head->addWidget(numbers_, 0, 1);
    head->addWidget(description, 1, 0, 1, 2);
    head->addWidget(modified_, 1, 2, Qt::AlignRight);
    head->setColumnStretch(1, 1);
    auto* middle = new QHBoxLayout;
    middle->addWidget(info);
    middle->addWidget(graph_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addLayout(middle, 1);
    layout->addWidget(bottomBar_);
    // Must come after the labels and the graph exist, because it writes to all of them.
    showValues();
    resize(760, 420);
}

QLabel* TOptimizeForm::valueLabel(const QString& name)
{
    auto* label = new QLabel(this);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Measured from a wide sample, so that the columns need not shift when a search changes the
    // values.
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral(" 999.9")));
    return label;
}

QLabel* TOptimizeForm::offsetLabel(const QString& name)
{
    auto* label = new QLabel(this);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral(" (+999.9)")));
    return label;
}

void TOptimizeForm::SetSearchSources(tOptimizer::tRandom random, tOptimizer::tClock clock)
{
    // Replaces the sources set in the constructor; it takes effect with the next search, which
    // reads both members when it starts.
    random_ = std::move(random);
    clock_ = std::move(clock);
}

void TOptimizeForm::showValues()
{
    const tSumValues values = SumValues(lineSums(wheel_), optimizer_.Facts().highest);
    const double center = optimizer_.Facts().center;
    showNumbers();
    modified_->setText(QStringLiteral("(%1)").arg(optimizer_.Modified() ? QStringLiteral("* Modified *")
                                                                        : QStringLiteral("Unchanged")));
    const tSumHints hints = SumHints(values, center);
    average_->setText(OneDecimal(values.average));
    average_->setToolTip(hints.average);
    averageOffset_->setText(OffsetLabel(values.average, center));
    averageOffset_->setToolTip(hints.averageOffset);
    median_->setText(OneDecimal(values.median));
    median_->setToolTip(hints.median);
    medianOffset_->setText(OffsetLabel(values.median, center));
    medianOffset_->setToolTip(hints.medianOffset);
    low_->setText(QString::number(values.low));
    low_->setToolTip(hints.low);
    lowOffset_->setText(OffsetLabel(values.low, center));
    lowOffset_->setToolTip(hints.lowOffset);
    high_->setText(QString::number(values.high));
    high_->setToolTip(hints.high);
    highOffset_->setText(OffsetLabel(values.high, center));
    highOffset_->setToolTip(hints.highOffset);
    spread_->setText(QString::number(values.spread));
    graph_->SetValues(values);
}

void TOptimizeForm::showNumbers()
{
    const tNumbersList& list = wheel_.PlayerNumbers();
    const int numberWidth = numbers_->fontMetrics().horizontalAdvance(QStringLiteral("99-"));
    // The numbers wrap at the window's right edge with half a number to spare. With a width of
    // 760, the label at 120 and 20 pixels a number, the room is 630, or 31 numbers a line. A very
    // narrow window still gets one.
    const int room = width() - numbers_->x() - numberWidth / 2;
    // Element 0 holds the count, so the numbers themselves are elements 1 to list[0].
    numbers_->setText(WrappedNumbers(std::vector<int>(list.begin() + 1, list.begin() + 1 + list[0]),
                                     std::max(1, room / numberWidth)));
}

void TOptimizeForm::resizeEvent(QResizeEvent* event)
{
    // The base class goes first; the wrapping then follows the new width.
    QDialog::resizeEvent(event);
    showNumbers();
}

void TOptimizeForm::search(tOptimizeMode mode)
{
    // The search handles events while it runs, so an enabled bar would let a click start a second
    // search inside the first, or keep the arrangement halfway.
    bottomBar_->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool improved = optimizer_.Search(mode, random_, clock_, [] { QApplication::processEvents(); });
    // Override cursors are stacked, so each one set needs exactly one restore.
    QApplication::restoreOverrideCursor();
    bottomBar_->setEnabled(true);
    if (improved)
        showValues();
}

void TOptimizeForm::reject()
{
    // Escape and closing the window arrive here as well as the Cancel button. The optimizer
    // cancels before the dialog ends, so this is done by the time the caller goes on.
    optimizer_.Cancel();
    kept_ = false;
    QDialog::reject();
}
