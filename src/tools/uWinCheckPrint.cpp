/*
 * Prints the result of a win check as a report: a summary with the numbers, hits and category
 * table, then the winning tickets in side-by-side blocks over as many pages as they need.
 * PrintWinCheck prepares the print support, opens the job, runs tReport and closes the job. The
 * numbers and texts come from tWCdata and its text functions, so a check must have been made
 * beforehand. Within tReport the steps share y_, the height where the next output goes, and each
 * leaves it below what it drew.
 */
#include "tools/uWinCheckPrint.h"

#include "engine/BaseWheel.h"
#include "output/uPrintSupport.h"
#include "storage/uConfigData.h"
#include "tools/uWCdata.h"

#include <QPrinter>

#include <algorithm>

namespace {

const QStringList kGridHeading{QStringLiteral("Win #"), QStringLiteral("Ticket"), QStringLiteral("Match"),
                               QStringLiteral("Combinations")};

class tReport
{
public:
    // Takes the settings and line height from the print support, so PreparePage() must have run
    // before.
    tReport(tPrintSupport& sp, const tWCdata& data, const tWinCheckReportSource& source)
        : sp_(sp), data_(data), source_(source), line_(sp.LineHeight(sp.Settings().mainFont))
    {}

    void Print()
    {
        y_ = heading();
        summary();
        // The summary is printed even without winners; a single line then replaces the ticket
        // grid.
        if (data_.Wins().Count() == 0) {
            sp_.DrawCentred(y_, sp_.Settings().mainFont, QStringLiteral("No Tickets Matched"));
            return;
        }
        tickets();
    }

private:
    int heading()
    {
        sp_.PageFrame();
        sp_.PageHeading(kProductTitle + QStringLiteral(" Wincheck Results "),
                        QStringLiteral("%1 Version: %2").arg(kProductTitle, QStringLiteral(WNOVA_VERSION)),
                        QStringLiteral("Win Checking ") + data_.Wheel().WheelName(),
                        QStringLiteral("[%1]").arg(data_.Wheel().SavedText()));
        return sp_.HeadingBottom() + sp_.Gap() / 2;
    }

    // Draws text whose "<B>" ... "</B>" parts are bold in the main font; its width.
    int drawMarked(int x, int y, const QString& text)
    {
        // Bold is switched off in the base font so that marked parts stand out even when the main
        // font is bold.
        tFontRec plain = sp_.Settings().mainFont;
        plain.bold = false;
        tFontRec bold = plain;
        bold.bold = true;
        int at = x;
        bool inBold = false;
        // Splitting at the opening marks leaves a plain first part; later parts are bold up to
        // their closing mark and plain after it. Plain A, bold B, plain C gives two parts and is
        // drawn as three runs.
        for (const QString& part : text.split(QStringLiteral("<B>"))) {
            const QStringList halves = part.split(QStringLiteral("</B>"));
            for (qsizetype i = 0; i < halves.size(); ++i) {
                const bool isBold = i == 0 ? inBold : false;
                if (!halves[i].isEmpty()) {
                    // LastWidth() belongs to the text just drawn, so it must be read before the
                    // next draw.
                    sp_.DrawWithFont(at, y, halves[i], isBold ? bold : plain);
                    at += sp_.LastWidth();
                }
            }
            inBold = true;
        }
        return at - x;
    }

    // Draws the numbers after the label, a new line once the pen passes a
    // quarter of the resolution before the right edge.
    void wrapped(const QString& label, const QStringList& pieces)
    {
        int x = sp_.Left() + sp_.Pad();
        x += drawMarked(x, y_, QStringLiteral("<B>") + label + QStringLiteral(" </B>"));
        const int wrapAt = sp_.Right() - sp_.ResolutionX() / 4;
        for (const QString& piece : pieces) {
            // Tested before a piece is drawn, so a piece is not split. With the right edge at 4000
            // and 600 dots per inch, a piece starting at 3850 stays on the line, while one at 3851
            // moves to the next, at a deeper indent.
            if (x > wrapAt) {
                y_ += line_;
                x = sp_.Left() + sp_.Pad() * 3;
            }
            x += drawMarked(x, y_, piece);
        }
        y_ += line_;
    }

    void centredMarkup(const QString& markup)
    {
        tFontRec plain = sp_.Settings().mainFont;
        plain.bold = false;
        // Measured in the plain font because drawMarked() uses it as its base; another font would
        // put the line off centre.
        const QSize size = sp_.MeasureMarkup(markup, plain);
        drawMarked(sp_.Left() + (sp_.Right() - sp_.Left() - size.width()) / 2, y_, markup);
        y_ += line_;
    }

    void summary()
    {
        const tCheckDrawing& drawing = data_.Drawing();
        // Drawn bonus numbers beyond the prize settings' bonusToUse are left out of the number
        // lists and the category table.
        const int bonus = std::min(data_.Prizes().bonusToUse, drawing.bonusCount);
        const int sectionTop = y_;
        sp_.SectionRule(y_, QStringLiteral("Summary"));
        y_ += line_ * 3 / 2;

        // A copy, because the bonus numbers in use are added to it. They follow the main numbers
        // by position, so 6 main and 1 bonus number add position 7.
        tNumberSet drawn = drawing.mainSet;
        for (int i = drawing.mainCount + 1; i <= drawing.mainCount + bonus; ++i)
            drawn.Add(drawing.Number(i));
        const std::vector<int> player = DisplayOrder(data_.Wheel(), false);
        // The player's numbers are bold when drawn; the tested numbers below are bold when the
        // player holds them.
        wrapped(QStringLiteral("Your %1 Numbers").arg(player.size()), dashed(MarkedNumbers(player, drawn)));

        if (!source_.lottery.isEmpty()) {
            sp_.DrawWithFont(sp_.Left() + sp_.Pad(), y_,
                             QStringLiteral("%1 -- Draw Nr %2 %3")
                                 .arg(source_.lottery)
                                 .arg(data_.DrawingIndex())
                                 .arg(source_.drawingDate),
                             sp_.Settings().mainFont);
            y_ += line_;
        }
        std::vector<int> main;
        std::vector<int> bonusNumbers;
        for (int i = 1; i <= drawing.mainCount + bonus; ++i)
            (i <= drawing.mainCount ? main : bonusNumbers).push_back(drawing.Number(i));
        QStringList pieces = dashed(MarkedNumbers(main, data_.PlayerSet()));
        // A piece of blanks about an eighth of an inch wide sets the bonus numbers apart: 600 / 8
        // = 75, and a space 17 wide gives 4 blanks. The inner floor prevents a division by zero,
        // the outer one keeps at least one blank.
        if (!bonusNumbers.empty())
            pieces << QString(std::max(1, sp_.ResolutionX() / 8 /
                                              std::max(1, sp_.MeasureMarkup(QStringLiteral(" "),
                                                                            sp_.Settings().mainFont)
                                                              .width())),
                              QLatin1Char(' '))
                   << dashed(MarkedNumbers(bonusNumbers, data_.PlayerSet()));
        wrapped(QStringLiteral("Numbers tested:"), pieces);
        y_ += line_ / 2;

        QString matched = QStringLiteral("Main Numbers Matched: <B>%1 of %2</B>")
                              .arg(data_.MainHits())
                              .arg(drawing.mainCount);
        if (bonus > 0)
            matched += QStringLiteral("     Bonus Numbers Matched: <B>%1 of %2</B>")
                           .arg(data_.BonusHits())
                           .arg(bonus);
        if (data_.Wheel().PowerCount() > 0)
            matched += QStringLiteral("     Power Numbers Matched: <B>%1 of %2</B>")
                           .arg(data_.PowerHits())
                           .arg(data_.Wheel().PowerCount());
        centredMarkup(matched);
        centredMarkup(QStringLiteral("Winning Tickets: %1 of %2")
                          .arg(QLocale().toString(data_.Wins().Count()),
                               QLocale().toString(data_.Wheel().Combinations())));
        y_ += line_ / 2;
        // Moves y_ below the table, which is the lower end of the frame sides, so they have to be
        // drawn afterwards.
        categories();
        sp_.FrameSides(sectionTop + line_ / 2, y_);
        y_ += sp_.Gap();
    }

    static QStringList dashed(const QString& joined)
    {
        // 05-12-20 becomes 05-, 12- and 20, so a wrapped line ends in its dash. MarkedNumbers()
        // puts dashes outside the bold marks, so the split does not cut a pair apart.
        QStringList pieces = joined.split(QLatin1Char('-'));
        for (int i = 0; i + 1 < pieces.size(); ++i)
            pieces[i] += QLatin1Char('-');
        return pieces;
    }

    void categories()
    {
        tPrintGrid grid;
        for (const QStringList& row : WinCheckCategoryTable(data_, data_.Prizes()))
            grid.emplace_back(row.begin(), row.end());
        sp_.MeasureGrid(grid);
        // The table holds at least its heading row, so front() exists, and its other rows have as
        // many cells.
        const std::vector<tCellAlign> align(grid.front().size(), tCellAlign::Centre);
        // A table wider than the page starts at the left edge instead of before it.
        const int x = sp_.Left() + std::max(0, (sp_.Right() - sp_.Left() - sp_.TableWidth()) / 2);
        for (std::size_t r = 0; r < grid.size(); ++r)
            y_ = sp_.DrawGridRow(x, y_, grid[r], r == 0, align);
    }

    void tickets()
    {
        // Row 0 is the heading, drawn again on top of each block, so the tickets start at index 1.
        tPrintGrid grid{tPrintRow(kGridHeading.begin(), kGridHeading.end())};
        for (int i = 0; i < data_.Wins().Count(); ++i) {
            const tWinRow row = WinCheckRow(data_, i);
            grid.push_back(
                {row.win.trimmed(), row.ticket.trimmed(), row.match, PrintedCombination(row.combination)});
        }
        // The print support holds one set of column widths; measuring here replaces those of the
        // category table.
        sp_.MeasureGrid(grid);
        const int width = sp_.Right() - sp_.Left();
        const int blockWidth = sp_.TableWidth();
        // Width 1900, pad 20 and block width 460 give 1920 / 480 = 4 blocks and a gap of 60 / 5 =
        // 12.
        const int blocks = std::max(1, (width + sp_.Pad()) / (blockWidth + sp_.Pad()));
        const int gap = std::max(0, (width - blocks * blockWidth) / (blocks + 1));
        const std::vector<tCellAlign> headingAlign{tCellAlign::Centre, tCellAlign::Centre, tCellAlign::Centre,
                                                   tCellAlign::Left};
        const std::vector<tCellAlign> bodyAlign{tCellAlign::Right, tCellAlign::Right, tCellAlign::Centre,
                                                tCellAlign::Left};
        std::size_t next = 1;
        while (next < grid.size()) {
            // One row is kept for the heading, and at least one ticket is placed per pass so that
            // the loop ends. The first page takes fewer rows because y_ is already below the
            // summary.
            const int rowsFit = std::max(1, (sp_.Bottom() - y_) / std::max(1, sp_.RowHeight()) - 1);
            const std::size_t remaining = grid.size() - next;
            int perBlock = rowsFit;
            // The tickets left do not fill the page, so they are shared out: 10 tickets over 4
            // blocks give 13 / 4 = 3 per block, drawn as 3, 3, 3 and 1.
            if (std::size_t(rowsFit) * blocks > remaining)
                perBlock = std::max<int>(1, int((remaining + blocks - 1) / blocks));
            for (int b = 0; b < blocks && next < grid.size(); ++b) {
                const int x = sp_.Left() + gap + b * (blockWidth + gap);
                int y = sp_.DrawGridRow(x, y_, grid[0], true, headingAlign);
                for (int r = 0; r < perBlock && next < grid.size(); ++r)
                    y = sp_.DrawGridRow(x, y, grid[next++], false, bodyAlign);
            }
            // A page is added just when tickets are left, and y_ must return to its top for the
            // row count above.
            if (next < grid.size()) {
                sp_.NewPage();
                y_ = heading();
            }
        }
    }

    tPrintSupport& sp_;
    const tWCdata& data_;
    const tWinCheckReportSource& source_;
    const int line_;
    int y_ = 0;
};

} // namespace

bool PrintWinCheck(QPrinter& printer, const tPrintSettings& settings, const tWCdata& data,
                   const tWinCheckReportSource& source, const tFontRec& titleFont, const tFontRec& smallFont)
{
    tPrintSupport sp;
    sp.PreparePage(printer, settings, kWinCheckPrintTitle, titleFont, smallFont, Logo(settings));
    if (!sp.BeginJob())
        return false;
    tReport(sp, data, source).Print();
    return sp.EndJob();
}
