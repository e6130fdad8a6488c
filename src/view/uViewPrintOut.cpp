/*
 * Prints a wheel's lines as blocks of grid rows. MeasureViewPrint measures the columns and the
 * numbers section with the print support and turns them into a layout; the report class asks that
 * layout for its sheets and draws each from the top down: frame, heading, numbers on the first
 * sheet, then blocks. Measuring and drawing share one print support object, which must be prepared
 * for the page before either starts. The page count goes through the same measuring without
 * starting a job.
 */
#include "view/uViewPrintOut.h"

#include "engine/BaseWheel.h"
#include "output/uPrintSupport.h"
#include "view/uViewLines.h"

#include <QPrinter>

#include <algorithm>

namespace {

// Line and Combination come first whatever is chosen, so their enum values are valid indexes into
// a printed row. The optional columns move left when one before them is off, so theirs are not.
tPrintRow headingRow(const tViewPrintColumns& columns)
{
    tPrintRow row{kViewHeadings[kColLine], kViewHeadings[kColCombination]};
    if (columns.sums)
        row.push_back(kViewHeadings[kColSum]);
    if (columns.oddEven)
        row.push_back(kViewHeadings[kColOddEven]);
    if (columns.lowHigh)
        row.push_back(kViewHeadings[kColLowHigh]);
    return row;
}

// The widest body texts; the ticket with its power numbers bold.
tPrintRow widestRow(const tWheel& wheel, const tViewPrintColumns& columns)
{
    QStringList ticket = WidestTicketText(wheel).split(QLatin1Char('-'));
    // The first PowerCount() numbers are made bold to match the printed tickets: with two power
    // numbers the ticket reads <B>01</B>-<B>02</B>-03 and so on.
    for (int p = 0; p < wheel.PowerCount() && p < ticket.size(); ++p)
        ticket[p] = QStringLiteral("<B>") + ticket[p] + QStringLiteral("</B>");
    tPrintRow row{WidestLineText(wheel), ticket.join(QLatin1Char('-'))};
    if (columns.sums) {
        const QString sum = LargestSumText(wheel);
        // A sum of one or two digits is shorter than the heading "Sum", so the cell stays empty
        // here. Odd/even and low/high get no cell at all, which leaves this row shorter than the
        // heading row.
        row.push_back(sum.size() < 3 ? QString() : sum);
    }
    return row;
}

std::vector<int> pieceWidths(tPrintSupport& sp, const QStringList& pieces)
{
    std::vector<int> widths;
    for (const QString& piece : pieces)
        widths.push_back(sp.MeasureMarkup(piece, sp.Settings().mainFont).width());
    return widths;
}

class tViewReport
{
public:
    // Building the layout also measures the grid columns in sp, which the grid rows drawn later
    // rely on. The references are kept, so wheel, lines and sp must outlive the report.
    tViewReport(tPrintSupport& sp, const tWheel& wheel, const tViewLines& lines,
                const tViewPrintColumns& columns)
        : sp_(sp), wheel_(wheel), lines_(lines), columns_(columns),
          layout_(MeasureViewPrint(sp, wheel, columns)),
          line_(std::max(1, sp.LineHeight(sp.Settings().mainFont)))
    {}

    void Print()
    {
        const std::vector<tViewPrintPage> sheets =
            layout_.Sheets(lines_.Rows(), sp_.Settings().firstPage, sp_.Settings().lastPage);
        for (std::size_t s = 0; s < sheets.size(); ++s) {
            if (s > 0)
                sp_.NewPage();
            sheet(sheets[s]);
        }
    }

private:
    void sheet(const tViewPrintPage& page)
    {
        sp_.PageFrame();
        sp_.PageHeading(ViewPrintTitle(wheel_), kViewPrintVersion + QStringLiteral(WNOVA_VERSION),
                        ViewPrintCentre(wheel_), ViewPrintNote(wheel_));
        int y = sp_.Top() + layout_.HeadingHeight();
        if (page.numbers) {
            numbers(y);
            // The step down is the height the layout reserved, not the height numbers() drew,
            // because the rows per block were computed from the reserved one.
            y += layout_.NumbersHeight();
        }
        blocks(page, y);
    }

    void numbers(int top)
    {
        const QStringList pieces = PrintedNumberPieces(wheel_);
        // Two pads stay free on each side. MeasureViewPrint wraps the same pieces to count the
        // lines it reserves height for, so a change to this width has to be made there too.
        const std::vector<int> counts =
            WrapPieces(pieceWidths(sp_, pieces), sp_.Right() - sp_.Left() - 4 * sp_.Pad());
        sp_.SectionRule(top + line_ / 2, QStringLiteral("Your %1 Numbers").arg(pieces.size()));
        int y = top + line_;
        int next = 0;
        for (const int count : counts) {
            int x = sp_.Left() + 2 * sp_.Pad();
            for (int i = 0; i < count; ++i, ++next)
                x += drawPiece(x, y, pieces[next]);
            y += line_;
        }
        // With two lines of numbers and a line height of 100, the rule lies at 50, the texts at
        // 100 and 200, and the sides run from 50 to 350, inside the (2 + 2) * 100 that the layout
        // reserves before its extra space.
        sp_.FrameSides(top + line_ / 2, y + line_ / 2);
    }

    // Draws "<B>07</B>-" or "07-" in the main font; its width.
    int drawPiece(int x, int y, const QString& piece)
    {
        tFontRec font = sp_.Settings().mainFont;
        font.bold = false;
        const QString closing = QStringLiteral("</B>");
        const qsizetype close = piece.indexOf(closing);
        int width = 0;
        QString plain = piece;
        if (close >= 0) {
            tFontRec bold = font;
            bold.bold = true;
            // In "<B>07</B>-" the closing tag starts at 5, so mid(3, 2) is "07" and the rest from
            // 9 is "-". LastWidth() has to be read before the next draw, as it places the plain
            // part behind the bold one.
            sp_.DrawWithFont(x, y, piece.mid(3, close - 3), bold);
            width = sp_.LastWidth();
            plain = piece.mid(close + closing.size());
        }
        if (!plain.isEmpty()) {
            sp_.DrawWithFont(x + width, y, plain, font);
            width += sp_.LastWidth();
        }
        return width;
    }

    void blocks(const tViewPrintPage& page, int top)
    {
        const tPrintRow heading = headingRow(columns_);
        std::vector<tCellAlign> headingAlign(heading.size(), tCellAlign::Centre);
        headingAlign[kColCombination] = tCellAlign::Left;
        std::vector<tCellAlign> bodyAlign(heading.size(), tCellAlign::Centre);
        bodyAlign[kColLine] = tCellAlign::Right;
        bodyAlign[kColCombination] = tCellAlign::Left;
        int row = page.firstLine;
        const int end = page.firstLine + page.lines;
        // Lines run down one block before the next begins, and row carries on across blocks. A
        // block that would get no line is left out together with its heading: 5 lines over 4
        // blocks at 2 rows each fill 2, 2 and 1.
        for (int b = 0; b < layout_.Blocks() && row < end; ++b) {
            const int x = sp_.Left() + layout_.BlockLeft(b);
            int y = sp_.DrawGridRow(x, top, heading, true, headingAlign);
            for (int r = 0; r < page.rowsPerBlock && row < end; ++r, ++row) {
                const QStringList cells =
                    lines_.PrintCells(row, columns_.sums, columns_.oddEven, columns_.lowHigh);
                y = sp_.DrawGridRow(x, y, tPrintRow(cells.begin(), cells.end()), false, bodyAlign);
            }
        }
    }

    tPrintSupport& sp_;
    const tWheel& wheel_;
    const tViewLines& lines_;
    const tViewPrintColumns columns_;
    const tViewPrintLayout layout_;
    const int line_;
};

} // namespace

tViewPrintLayout MeasureViewPrint(tPrintSupport& sp, const tWheel& wheel, const tViewPrintColumns& columns)
{
    const tPrintRow heading = headingRow(columns);
    // This has to come before the row height and column widths are read below.
    sp.MeasureGrid({heading, widestRow(wheel, columns)});
    tViewPrintMeasures m;
    m.resolutionX = sp.ResolutionX();
    m.resolutionY = sp.ResolutionY();
    m.width = sp.Right() - sp.Left();
    m.height = sp.Bottom() - sp.Top();
    m.lineHeight = sp.LineHeight(sp.Settings().mainFont);
    m.rowHeight = sp.RowHeight();
    for (std::size_t c = 0; c < heading.size(); ++c)
        m.columnWidths.push_back(sp.ColumnWidth(int(c)));
    m.numberLines = int(
        WrapPieces(pieceWidths(sp, PrintedNumberPieces(wheel)), m.width - 4 * (m.resolutionX / 16)).size());
    return tViewPrintLayout(m);
}

int ViewPrintPageCount(QPrinter& printer, const tPrintSettings& settings, const tWheel& wheel,
                       const tViewPrintColumns& columns, const tFontRec& titleFont, const tFontRec& smallFont)
{
    tPrintSupport sp;
    sp.PreparePage(printer, settings, ViewPrintTitle(wheel), titleFont, smallFont, Logo(settings));
    // A wheel without tickets counts as 0 lines, which PageCount() turns into one page.
    return MeasureViewPrint(sp, wheel, columns).PageCount(wheel.HasTickets() ? wheel.Combinations() : 0);
}

bool PrintWheelView(QPrinter& printer, const tPrintSettings& settings, const tWheel& wheel,
                    const tViewLines& lines, const tViewPrintColumns& columns, const tFontRec& titleFont,
                    const tFontRec& smallFont)
{
    tPrintSupport sp;
    sp.PreparePage(printer, settings, ViewPrintTitle(wheel), titleFont, smallFont, Logo(settings));
    // The page is prepared before the job begins, and the report is built only once the job is
    // running. Print() returns nothing, so a failure after this point can reach the caller only
    // through EndJob().
    if (!sp.BeginJob())
        return false;
    tViewReport(sp, wheel, lines, columns).Print();
    return sp.EndJob();
}
