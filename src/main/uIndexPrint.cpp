/*
 * Prints a catalogue grid as blocks of rows side by side, or only measures how many pages that
 * takes. Both entry points build a tIndexPrinter, which copies the cell texts, prepares the page
 * and fits the columns; measuring then asks for the layout alone, while printing goes page by page
 * through layoutPage. Rows in rows_ have the same numbers as in the grid, with the headings in row
 * 0, so a body row can be used to ask the grid for its separator.
 */
#include "main/uIndexPrint.h"

#include "main/uCatalogueGrid.h"
#include "output/uPrintSupport.h"

#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>

#include <algorithm>

namespace {

// Cell texts keep their bold parts; colours do not print.
QString printedText(const QString& text)
{
    static const QRegularExpression fontTags(QStringLiteral("</?font[^>]*>"),
                                             QRegularExpression::CaseInsensitiveOption);
    QString plain = text;
    plain.remove(fontTags);
    // Bold tags end up in upper case, however the grid spelt them.
    plain.replace(QStringLiteral("<b>"), QStringLiteral("<B>"), Qt::CaseInsensitive);
    plain.replace(QStringLiteral("</b>"), QStringLiteral("</B>"), Qt::CaseInsensitive);
    return plain;
}

tPrintGrid gridRows(const tCatalogueGrid& grid)
{
    tPrintGrid rows;
    for (int row = 0; row < grid.RowCount(); ++row) {
        tPrintRow cells;
        for (int column = 0; column < grid.ColumnCount(); ++column)
            cells.push_back(printedText(grid.Text(row, column)));
        rows.push_back(std::move(cells));
    }
    return rows;
}

std::vector<tCellAlign> alignments(const tCatalogueGrid& grid)
{
    std::vector<tCellAlign> align;
    for (int column = 0; column < grid.ColumnCount(); ++column) {
        const Qt::Alignment a = grid.Alignment(column);
        align.push_back((a & Qt::AlignRight)     ? tCellAlign::Right
                        : (a & Qt::AlignHCenter) ? tCellAlign::Centre
                                                 : tCellAlign::Left);
    }
    return align;
}

class tIndexPrinter
{
public:
    tIndexPrinter(QPrinter& printer, const tPrintSettings& settings, const tCatalogueGrid& grid,
                  const tIndexJob& job)
        : grid_(grid), job_(job), rows_(gridRows(grid))
    {
        sp_.PreparePage(printer, settings, job.title, job.titleFont, job.smallFont, Logo(settings));
        sp_.MeasureGridToFit(rows_);
    }

    // Before the heading is drawn: the heading counts as three quarters of a line.
    tIndexLayout Layout(int top) const
    {
        return IndexPageLayout(bodyRows(), sp_.RowHeight(), sp_.Bottom() - top, sp_.TableWidth(),
                               sp_.Right() - sp_.Left());
    }
    int Top() const { return sp_.Top(); }

    bool Print()
    {
        if (!sp_.BeginJob())
            return false;
        int next = 1;
        bool started = false;
        // The test for page 1 gives an empty index a page with its heading. Pages outside the
        // chosen range still go through layoutPage, undrawn, because that is what moves next on to
        // the rows of the following page.
        for (int page = 1; next <= bodyRows() || page == 1; ++page) {
            const bool drawn = sp_.PageInRange(page);
            // NewPage comes only between drawn pages, so skipped ones leave no blank sheet.
            if (drawn && started)
                sp_.NewPage();
            if (drawn) {
                started = true;
                sp_.PageFrame();
                sp_.PageHeading(job_.title,
                                QStringLiteral("MIRELWN Version: ") + QStringLiteral(WNOVA_VERSION),
                                job_.heading, QString());
            }
            next = layoutPage(next, drawn);
        }
        return sp_.EndJob();
    }

private:
    int bodyRows() const { return int(rows_.size()) - 1; }

    // Lays out one page from body row first; gives the first row of the next page.
    int layoutPage(int first, bool drawn)
    {
        // A page that is not drawn has no heading to measure, so it uses the last known top of the
        // rows or three line heights below the page top, whichever is lower.
        const int top = drawn ? sp_.HeadingBottom() + sp_.Gap() / 2
                              : std::max(headingBottom_, sp_.Top() + 3 * sp_.RowHeight());
        headingBottom_ = top;
        // IndexPageLayout takes off three quarters of a line for the heading, but top already lies
        // below the heading. Raising top by the same amount cancels that: with a row height of 20
        // both are 15.
        const tIndexLayout layout = Layout(top - sp_.RowHeight() * 3 / 4);
        // Takes only the blocks that the remaining rows need: with 200 rows, 48 to a block and
        // first at 145, 55 / 48 + 1 gives 2.
        const int blocks =
            std::min(layout.blocks, (bodyRows() - first) / std::max(1, layout.rowsPerBlock) + 1);
        // The free width is shared out evenly before, between and after the blocks; a width of
        // 1000 with two blocks of 300 leaves gaps of 133.
        const int gap = (sp_.Right() - sp_.Left() - blocks * sp_.TableWidth()) / (blocks + 1);
        int row = first;
        for (int block = 0; block < blocks && row <= bodyRows(); ++block) {
            const int x = sp_.Left() + gap + block * (sp_.TableWidth() + gap);
            int y = top;
            if (drawn)
                y = sp_.DrawGridRow(x, y, rows_[0], true, align_);
            for (int n = 0; n < layout.rowsPerBlock && row <= bodyRows(); ++n, ++row) {
                if (drawn)
                    y = sp_.DrawGridRow(x, y, rows_[std::size_t(row)], false, align_);
                if (drawn && grid_.LineBelow(row) && row < bodyRows())
                    sp_.Painter().drawLine(x, y, x + sp_.TableWidth(), y);
            }
        }
        return row;
    }

    tPrintSupport sp_;
    const tCatalogueGrid& grid_;
    const tIndexJob& job_;
    tPrintGrid rows_;
    // The initialiser reads grid_, so this member has to stay declared after it.
    std::vector<tCellAlign> align_ = alignments(grid_);
    int headingBottom_ = 0;
};

} // namespace

tIndexLayout MeasureIndex(QPrinter& printer, const tPrintSettings& settings, const tCatalogueGrid& grid,
                          const tIndexJob& job)
{
    const tIndexPrinter index(printer, settings, grid, job);
    return index.Layout(index.Top());
}

bool PrintIndex(QPrinter& printer, const tPrintSettings& settings, const tCatalogueGrid& grid,
                const tIndexJob& job)
{
    tIndexPrinter index(printer, settings, grid, job);
    return index.Print();
}
