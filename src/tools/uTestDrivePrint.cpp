/*
 * Lays out and prints a test drive report: page heading, player numbers, totals, winnings chart,
 * then the result rows in side-by-side blocks. PrintTestDrive prepares the print support, opens
 * the job and runs tReport, whose steps pass the paper position on through y_ and so depend on
 * their order. A page opens with startPage, which decides whether its output is drawn or clipped
 * away. TestDrivePageCount runs the same path into a temporary PDF, so its count comes from the
 * same layout code.
 */
#include "tools/uTestDrivePrint.h"

#include "engine/BaseWheel.h"
#include "output/uPrintSupport.h"
#include "storage/uConfigData.h"
#include "tools/uDriveChart.h"
#include "tools/uDriveChartPaint.h"
#include "tools/uTestDrive.h"

#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include <algorithm>

namespace {

const tPrintRow kGridHeading{QStringLiteral("Draw #"), QStringLiteral("Date"), QStringLiteral("Results")};

class tReport
{
public:
    tReport(tPrintSupport& sp, const tTestDriveReport& report)
        : sp_(sp), report_(report), line_(sp.LineHeight(sp.Settings().mainFont))
    {}

    int Print()
    {
        startPage();
        yourNumbers();
        totals();
        chart();
        rows();
        // A last page outside the range leaves its clip saved on the painter; undo it here, before
        // EndJob, because no further startPage will.
        if (!drawing_)
            sp_.Painter().restore();
        return page_;
    }

private:
    // Pages outside the range are laid out with everything clipped away.
    void startPage()
    {
        // With range 2 to 3 of four pages, page 1 is clipped, page 2 lifts the clip and needs no
        // NewPage as the first one printed, page 3 calls NewPage, and page 4 is clipped again.
        ++page_;
        if (!drawing_)
            sp_.Painter().restore();
        drawing_ = sp_.PageInRange(page_);
        if (drawing_) {
            if (printed_++ > 0)
                sp_.NewPage();
        } else {
            sp_.Painter().save();
            sp_.Painter().setClipRect(QRect(0, 0, 1, 1));
        }
        sp_.PageFrame();
        sp_.PageHeading(TestDrivePrintTitle(report_.lottery),
                        QStringLiteral("%1 Version: %2").arg(kProductTitle, QStringLiteral(WNOVA_VERSION)),
                        QStringLiteral("Test Drive of ") + report_.wheel.WheelName() + QLatin1Char('\r') +
                            report_.wheel.WheelingText(),
                        report_.wheel.Reference());
        y_ = sp_.HeadingBottom();
    }

    void centredMarkup(const QString& markup)
    {
        const QSize size = sp_.MeasureMarkup(markup, sp_.Settings().mainFont);
        sp_.DrawMarkup(sp_.Left() + (sp_.Right() - sp_.Left() - size.width()) / 2, y_, markup);
        y_ += line_;
    }

    void yourNumbers()
    {
        sp_.SectionRule(y_ + line_ / 2, QStringLiteral("Your %1 Numbers").arg(report_.numbers.size()));
        y_ += line_ * 3 / 2;
        const int power = report_.wheel.PowerCount();
        QString markup;
        for (std::size_t i = 0; i < report_.numbers.size(); ++i) {
            // The dash of a power number is bold too: 7, 3, 12 with one power number gives a bold
            // 07- followed by a plain 03-12.
            const QString number =
                QString::asprintf("%.2d", report_.numbers[i]) + (i + 1 < report_.numbers.size() ? "-" : "");
            markup += int(i) < power ? QStringLiteral("<B>") + number + QStringLiteral("</B>") : number;
        }
        centredMarkup(markup);
        y_ += line_ / 2;
    }

    void totals()
    {
        sp_.SectionRule(y_ + line_ / 2,
                        QStringLiteral("Totals (%1 Drawings)").arg(report_.result.Drawings()));
        y_ += line_ * 3 / 2;
        centredMarkup(PrintedTotalsLine(report_.result, report_.prizes));
        y_ += line_ / 2;
    }

    void chart()
    {
        // At 600 dots per inch a width of 4200 is 504 points, which gives 252 buckets.
        const int width = sp_.Right() - sp_.Left();
        const int height = std::min((sp_.Bottom() - y_) / 3, width / 3);
        // Too little room for a chart: y_ stays put, so the rows start right below the totals.
        if (height < line_ * 6)
            return;
        // About one bar per two points of paper.
        const int buckets = std::max(1, width * 72 / std::max(1, sp_.ResolutionX()) / 2);
        tFontRec font = sp_.Settings().mainFont;
        font.size = std::max(5, font.size - 1);
        PaintDriveChart(sp_.Painter(), QRect(sp_.Left(), y_, width, height),
                        DriveChart(report_.result, buckets, report_.dateOf), FontOf(font), sp_.LineWidth());
        y_ += height + sp_.Gap() / 2;
    }

    // Sets the column widths from the heading and one sample row holding the longest result text,
    // so rows() must call it before reading TableWidth(). Negative offsets have no result to
    // measure.
    void measure()
    {
        const tTestDriveResult& result = report_.result;
        QString longest = kGridHeading[2];
        for (int r : report_.rows)
            if (r >= 0 && result.results[r].size() > longest.size())
                longest = result.results[r];
        const int last = result.DrawingOf(result.Drawings() - 1);
        sp_.MeasureGrid({kGridHeading,
                         {QString::number(std::max(result.Drawings(), last)),
                          report_.dateOf ? report_.dateOf(last) : QString(), longest.trimmed()}});
    }

    tPrintRow row(int offset) const
    {
        if (offset < 0)
            return {QString(), QString(), QStringLiteral("---")};
        const int drawing = report_.result.DrawingOf(offset);
        return {QString::number(drawing), report_.dateOf ? report_.dateOf(drawing) : QString(),
                ResultCell(report_.result, offset).trimmed()};
    }

    void rows()
    {
        measure();
        const int width = sp_.Right() - sp_.Left();
        const int blockWidth = sp_.TableWidth();
        // Width 1000, pad 20 and block width 300 give 1020 / 320 = 3 blocks and a gap of 100 / 4 =
        // 25, so the blocks start 25, 350 and 675 from the left edge.
        const int blocks = std::max(1, (width + sp_.Pad()) / (blockWidth + sp_.Pad()));
        const int gap = std::max(0, (width - blocks * blockWidth) / (blocks + 1));
        const std::vector<tCellAlign> align{tCellAlign::Centre, tCellAlign::Centre, tCellAlign::Left};
        const std::vector<int>& rows = report_.rows;
        std::size_t next = 0;
        while (next < rows.size()) {
            // One row is held back for the block's heading. The floor of 1 makes each pass use up
            // at least one row, so the loop ends even when the page has no room left.
            const int fit = std::max(1, (sp_.Bottom() - y_) / std::max(1, sp_.RowHeight()) - 1);
            const std::size_t remaining = rows.size() - next;
            int perBlock = fit;
            // The rest fits on this page, so spread it evenly: 50 rows over 3 blocks give 52 / 3 =
            // 17 per block, drawn as 17, 17 and 16.
            if (std::size_t(fit) * std::size_t(blocks) > remaining)
                perBlock = std::max(1, int((remaining + std::size_t(blocks) - 1) / std::size_t(blocks)));
            for (int b = 0; b < blocks && next < rows.size(); ++b) {
                const int x = sp_.Left() + gap + b * (blockWidth + gap);
                int y = sp_.DrawGridRow(x, y_, kGridHeading, true,
                                        {tCellAlign::Centre, tCellAlign::Centre, tCellAlign::Centre});
                for (int r = 0; r < perBlock && next < rows.size(); ++r)
                    y = sp_.DrawGridRow(x, y, row(rows[next++]), false, align);
            }
            if (next < rows.size())
                startPage();
        }
    }

    tPrintSupport& sp_;
    const tTestDriveReport& report_;
    const int line_;
    int y_ = 0;
    int page_ = 0;
    int printed_ = 0;
    // False while the painter holds the state saved for a clipped page.
    bool drawing_ = true;
};

} // namespace

QString TestDrivePrintTitle(const QString& lottery)
{
    return QStringLiteral("Test Drive Results - ") + lottery;
}

int PrintTestDrive(QPrinter& printer, const tPrintSettings& settings, const tTestDriveReport& report,
                   const tFontRec& titleFont, const tFontRec& smallFont)
{
    tPrintSupport sp;
    sp.PreparePage(printer, settings, TestDrivePrintTitle(report.lottery), titleFont, smallFont,
                   Logo(settings));
    if (!sp.BeginJob())
        return 0;
    const int pages = tReport(sp, report).Print();
    return sp.EndJob() ? pages : 0;
}

int TestDrivePageCount(const tPrintSettings& settings, const tTestDriveReport& report,
                       const tFontRec& titleFont, const tFontRec& smallFont)
{
    // Declared before the printer, so the folder outlives it.
    QTemporaryDir scratch;
    tPrintSettings layout = settings;
    layout.printer = kSaveAsPdf;
    layout.pdfFile = scratch.filePath(QStringLiteral("layout.pdf"));
    layout.firstPage = 0;
    layout.lastPage = 0;
    QPrinter printer(QPrinter::HighResolution);
    // A failed job returns 0 and is reported as one page.
    return std::max(1, PrintTestDrive(printer, layout, report, titleFont, smallFont));
}
