/*
 * Sets up a QPrinter from the print settings and draws headings, frames, marked-up text and tables
 * on it in device pixels. PreparePage comes first, since it stores the printer and turns margins
 * into page edges; BeginJob then opens the painter that the drawing methods use, NewPage moves on
 * and EndJob closes it. Measuring needs the printer but no open painter, and DrawGridRow relies on
 * the column widths and row height left by MeasureGrid. Text drawing leaves its size and end point
 * in lastWidth_, lastHeight_, penX_ and penY_, from which later steps position themselves.
 */
#include "output/uPrintSupport.h"

#include "storage/uBaseData.h"
#include "storage/uLog.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLocale>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <cmath>

namespace {

// Font sizes MeasureGridToFit shrinks to: first to the readable one, then, with
// the pad shrunk too, to the smallest.
constexpr int kReadableFitSize = 6;
constexpr int kSmallestFitSize = 4;

// Pieces of a text with markup, each with its bold flag.
struct tPiece
{
    QString text;
    bool bold = false;
};

// Cuts the text at each tag and carries the bold state on to the next piece: "a<B>b</B>c" in a
// plain font gives a plain, b bold, c plain. Tags match in either case and do not nest, so "</B>"
// ends bold even when the font itself was bold. Empty text, or text of tags alone, gives no
// pieces.
std::vector<tPiece> markupPieces(const QString& text, bool bold)
{
    std::vector<tPiece> pieces;
    QString rest = text;
    while (!rest.isEmpty()) {
        const qsizetype on = rest.indexOf(QStringLiteral("<B>"), 0, Qt::CaseInsensitive);
        const qsizetype off = rest.indexOf(QStringLiteral("</B>"), 0, Qt::CaseInsensitive);
        qsizetype tag = -1;
        qsizetype tagLength = 0;
        // The nearer of the two tags is handled first; the other is found again in a later round.
        if (on >= 0 && (off < 0 || on < off)) {
            tag = on;
            tagLength = 3;
        } else if (off >= 0) {
            tag = off;
            tagLength = 4;
        }
        const QString piece = tag < 0 ? rest : rest.left(tag);
        if (!piece.isEmpty())
            pieces.push_back({piece, bold});
        if (tag < 0)
            break;
        // The length tells the tags apart: 3 is the opening one, 4 the closing one.
        bold = tagLength == 3;
        rest = rest.mid(tag + tagLength);
    }
    return pieces;
}

tFontRec withSize(tFontRec font, int size)
{
    font.size = size;
    return font;
}

// Drops all styles but keeps the name and colour.
tFontRec plain(tFontRec font, int size)
{
    font = withSize(font, size);
    font.bold = font.italic = font.underline = font.strikeout = false;
    return font;
}

QString shortDate(const QDateTime& time)
{
    const QLocale locale;
    return locale.toString(time.date(), NormalisedShortDate(locale.dateFormat(QLocale::ShortFormat)));
}

} // namespace

QString PrintFailedText(const tPrintSettings& settings)
{
    return QStringLiteral("Unable to print to %1.")
        .arg(settings.printer == kSaveAsPdf ? settings.pdfFile : settings.printer);
}

QImage Logo(const tPrintSettings& settings)
{
    // Resources linked in from a static library have to be registered before they can be loaded;
    // repeating the call does no harm.
    Q_INIT_RESOURCE(logos);
    return QImage(settings.blackAndWhite ? kLogoBWResource : kLogoResource);
}

// Falls back from the system's default printer to the first one listed, and to the PDF choice when
// there are none.
QString DefaultPrinterName()
{
    const QString current = QPrinterInfo::defaultPrinterName();
    if (!current.isEmpty())
        return current;
    const QStringList names = QPrinterInfo::availablePrinterNames();
    return names.isEmpty() ? kSaveAsPdf : names.first();
}

QStringList PrinterChoices()
{
    return QPrinterInfo::availablePrinterNames() << kSaveAsPdf;
}

QFont FontOf(const tFontRec& font)
{
    QFont f(font.name);
    // Qt rejects point sizes of 0 or less, so a record without a size is drawn in 1 point.
    f.setPointSize(std::max(1, font.size));
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setStrikeOut(font.strikeout);
    return f;
}

QColor ColourOf(uint32_t colour)
{
    // Red is in the lowest byte, the reverse of the usual RRGGBB order: 0xFF0000 is blue here.
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

tFontRec FontRecOf(const QFont& font, uint32_t colour)
{
    // pointSize is -1 for a font sized in pixels; the absolute value keeps the record's size
    // positive, here 1.
    return {font.family(),    std::abs(font.pointSize()), font.bold(), font.italic(),
            font.underline(), font.strikeOut(),           colour};
}

tPrintSupport::tPrintSupport() = default;
// Destroying the owned painter needs the complete QPainter type, which this file includes.
tPrintSupport::~tPrintSupport() = default;

// Prepares the printer and resets the measurements for a new printout. The printer is kept by
// address and must outlive the job. Resolution and sheet size are read after the printer,
// orientation and margins are set, because they depend on them.
void tPrintSupport::PreparePage(QPrinter& printer, const tPrintSettings& settings, const QString& title,
                                const tFontRec& titleFont, const tFontRec& smallFont, const QImage& logo)
{
    printer_ = &printer;
    settings_ = settings;
    printTime_ = QDateTime::currentDateTime();
    logo_ = logo;
    titleFont_ = titleFont;
    smallFont_ = smallFont;

    if (settings.printer == kSaveAsPdf) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(settings.pdfFile);
        // Creates the target folder beforehand, since the PDF writer does not make missing
        // folders.
        if (!settings.pdfFile.isEmpty())
            QDir().mkpath(QFileInfo(settings.pdfFile).absolutePath());
    } else if (QPrinterInfo::availablePrinterNames().contains(settings.printer)) {
        // A printer name the system does not list is not applied, so the QPrinter stays on the
        // printer it came with.
        printer.setPrinterName(settings.printer);
    }
    printer.setColorMode(settings.blackAndWhite ? QPrinter::GrayScale : QPrinter::Color);
    printer.setPageOrientation(settings.portrait ? QPageLayout::Portrait : QPageLayout::Landscape);
    printer.setDocName(title);
    // With the full page and zero margins the origin is the corner of the sheet, so the margins
    // below are applied exactly once.
    printer.setFullPage(true);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);

    resX_ = printer.logicalDpiX();
    resY_ = printer.logicalDpiY();
    const QRect sheet = printer.pageLayout().fullRectPixels(printer.resolution());
    const tMargins inches = MarginsInInches(settings);
    // At 600 dots per inch, margins of 0.5 are 300 pixels; on a sheet 5100 pixels wide left_ is
    // 300 and right_ 4800.
    left_ = std::max(0, static_cast<int>(std::lround(resX_ * inches[kLeftMargin])));
    top_ = static_cast<int>(std::lround(resY_ * inches[kTopMargin]));
    right_ = sheet.width() - static_cast<int>(std::lround(resX_ * inches[kRightMargin]));
    bottom_ = sheet.height() - static_cast<int>(std::lround(resY_ * inches[kBottomMargin]));

    // Spacing scales with the resolution in whole pixels: at 600 dots the pad is 37 and the gap
    // 100.
    pad_ = resX_ / 16;
    gap_ = resX_ / 6;
    tableWidth_ = 0;
    // Widths of an earlier grid are dropped, so a grid has to be measured after this call before
    // its rows are drawn.
    columnWidths_.fill(0);
    columns_ = 0;
    pageNumber_ = 1;
    headingBottom_ = top_;
}

bool tPrintSupport::BeginJob()
{
    painter_ = std::make_unique<QPainter>();
    // On failure the painter is released again, so a following EndJob reports false instead of
    // ending a job that did not start.
    if (!printer_ || !painter_->begin(printer_)) {
        painter_.reset();
        return false;
    }
    painter_->setBrush(Qt::white);
    return true;
}

bool tPrintSupport::NewPage()
{
    return printer_ && printer_->newPage();
}

bool tPrintSupport::EndJob()
{
    // Also covers a second call, as the painter is released below whether or not ending it
    // succeeded.
    if (!painter_)
        return false;
    const bool ended = painter_->end();
    painter_.reset();
    return ended;
}

// A bound of 0 or less is open: 0 and 0 accept every page, 0 and 3 accept pages 1 to 3, 2 and 0
// accept page 2 onwards.
bool tPrintSupport::PageInRange(int page) const
{
    if (settings_.firstPage <= 0 && settings_.lastPage <= 0)
        return true;
    return page >= std::max(1, settings_.firstPage) &&
           (settings_.lastPage <= 0 || page <= settings_.lastPage);
}

// The height comes before the width in the parameters, the reverse of QRect. The image fills the
// rectangle whatever its proportions, so the caller has to keep them.
void tPrintSupport::StretchBitmap(int x, int y, const QImage& image, int height, int width)
{
    if (image.isNull() || height <= 0 || width <= 0)
        return;
    // This format has no alpha channel, so transparent areas are not blended with the page.
    painter_->drawImage(QRect(x, y, width, height), image.convertToFormat(QImage::Format_RGB888));
}

int tPrintSupport::LineWidth() const
{
    // A two-hundredth of an inch, 3 pixels at 600 dots, and at least 1 at low resolutions.
    return std::max(1, resX_ / 200);
}

int tPrintSupport::ColumnWidth(int column) const
{
    // The width of the widest text without padding, and 0 for a column outside the array.
    return column >= 0 && column < static_cast<int>(columnWidths_.size()) ? columnWidths_[column] : 0;
}

// Record and painter change together; setting the painter's font alone would make DrawWithFont
// restore the wrong one afterwards.
void tPrintSupport::applyFont(const tFontRec& font)
{
    currentFont_ = font;
    painter_->setFont(FontOf(font));
    painter_->setPen(ColourOf(font.colour));
}

// Here y is the top of the line, while drawText expects the baseline, hence the added ascent. The
// pen ends right of the text at the same y, so more text can follow on the line.
void tPrintSupport::drawAt(int x, int y, const QString& text)
{
    const QFontMetrics metrics = painter_->fontMetrics();
    painter_->drawText(QPoint(x, y + metrics.ascent()), text);
    lastWidth_ = metrics.horizontalAdvance(text);
    lastHeight_ = metrics.height();
    penX_ = x + lastWidth_;
    penY_ = y;
}

int tPrintSupport::LineHeight(const tFontRec& font)
{
    // Measured for the printer, not the screen, so the result is in the same pixels as the page
    // edges.
    return QFontMetrics(FontOf(font), printer_).height();
}

void tPrintSupport::DrawWithFont(int x, int y, const QString& text, const tFontRec& font)
{
    const tFontRec saved = currentFont_;
    applyFont(font);
    drawAt(x, y, text);
    // Before any font was applied there is nothing to restore, and the font just used stays
    // current.
    if (!saved.name.isEmpty())
        applyFont(saved);
}

void tPrintSupport::DrawCentred(int y, const tFontRec& font, const QString& text)
{
    const int width = QFontMetrics(FontOf(font), printer_).horizontalAdvance(text);
    // Centres between the margins, not on the sheet: with edges 300 and 4800, a text 500 wide
    // starts at 2300. Text wider than that space sticks out equally on both sides.
    DrawWithFont(left_ + (right_ - left_ - width) / 2, y, text, font);
}

void tPrintSupport::DrawRight(int x, int y, const QString& text, const tFontRec& font)
{
    const int width = QFontMetrics(FontOf(font), printer_).horizontalAdvance(text);
    DrawWithFont(x - width, y, text, font);
}

void tPrintSupport::DrawStyled(int x, int y, bool bold, bool italic, const QString& text)
{
    // Keeps the size, colour and underline of the current font, or of the main font when none was
    // applied yet.
    tFontRec styled = currentFont_.name.isEmpty() ? settings_.mainFont : currentFont_;
    styled.bold = bold;
    styled.italic = italic;
    DrawWithFont(x, y, text, styled);
}

void tPrintSupport::DrawStyledAtPen(const QString& text, bool bold, bool italic)
{
    DrawStyled(penX_, penY_, bold, italic, text);
}

// Adds up the pieces with each in its own weight, as DrawMarkup draws them; the two must stay in
// step or aligned cells shift. Text without pieces measures 0 by 0.
QSize tPrintSupport::MeasureMarkup(const QString& text, const tFontRec& font)
{
    int width = 0;
    int height = 0;
    for (const tPiece& piece : markupPieces(text, font.bold)) {
        tFontRec f = font;
        f.bold = piece.bold;
        const QFontMetrics metrics(FontOf(f), printer_);
        width += metrics.horizontalAdvance(piece.text);
        height = std::max(height, metrics.height());
    }
    return {width, height};
}

void tPrintSupport::DrawMarkup(int x, int y, const QString& text)
{
    const tFontRec base = currentFont_.name.isEmpty() ? settings_.mainFont : currentFont_;
    int width = 0;
    int height = 0;
    int at = x;
    for (const tPiece& piece : markupPieces(text, base.bold)) {
        tFontRec f = base;
        f.bold = piece.bold;
        DrawWithFont(at, y, piece.text, f);
        // DrawWithFont has just set lastWidth_ to this piece's width, which is where the next one
        // begins.
        at += lastWidth_;
        width += lastWidth_;
        height = std::max(height, lastHeight_);
    }
    applyFont(base);
    // Replaces the last piece's values with those of the whole text, so callers see one drawn
    // string.
    lastWidth_ = width;
    lastHeight_ = height;
    penX_ = x + width;
    penY_ = y;
}

// Places the logo, title and version on the left, page number and date on the right and the centre
// lines between them. It leaves the start of the page body in headingBottom_. Call it once per
// page, as it also advances the page number.
void tPrintSupport::PageHeading(const QString& title, const QString& version, const QString& centre,
                                const QString& small)
{
    QRect box(left_, top_, 0, 0);
    if (!logo_.isNull() && logo_.height() > 0) {
        // Scales the logo with the resolution: 127 pixels high at 600 dots gives 300, half an
        // inch. The width follows from the rounded height and keeps the proportions.
        const int height = static_cast<int>(std::lround(logo_.height() * double(resX_) / 254.0));
        box.setSize({static_cast<int>(std::lround(height * double(logo_.width()) / logo_.height())), height});
    }
    if (box.isEmpty())
        Log("tPrintSupport.pageHdg error: arect = (%d,%d,%d,%d)\r\nmleft=%d,mRight=%d,mtop=%d,mbottom=%d",
            box.left(), box.top(), box.right() + 1, box.bottom() + 1, left_, right_, top_, bottom_);
    else
        StretchBitmap(box.left(), box.top(), logo_, box.height(), box.width());

    const int m = resX_ / 18;
    // QRect::right() is one less than the real edge, hence the 1. Without a logo this sum is
    // left_, and the title moves to the margin.
    DrawWithFont(box.right() + 1 + m, top_, title, titleFont_);
    // Kept now because drawing the version overwrites both the last height and the pen.
    const int titleHeight = lastHeight_;
    int titleRight = penX_;
    DrawWithFont(box.right() + 1 + m, top_ + titleHeight, version, plain(titleFont_, 6));
    titleRight = std::max(titleRight, penX_);
    const int titleBottom = top_ + titleHeight + lastHeight_;

    const tFontRec pageFont = withSize(titleFont_, smallFont_.size - 1);
    DrawRight(right_, top_, QStringLiteral("Page %1").arg(pageNumber_), pageFont);
    // Both right-hand lines end at right_, so the longer of the two marks where the centre text
    // has to stop.
    int dateLeft = right_ - lastWidth_;
    DrawRight(right_, top_ + lastHeight_, QStringLiteral("Printed: %1").arg(shortDate(printTime_)), pageFont);
    dateLeft = std::min(dateLeft, right_ - lastWidth_);
    int lowest = top_ + 2 * lastHeight_;

    const qsizetype lineFeed = centre.indexOf(u'\n');
    // The first line feed splits the text; a carriage return counts when there is no line feed.
    const qsizetype split = lineFeed >= 0 ? lineFeed : centre.indexOf(u'\r');
    const QString first = split < 0 ? centre : centre.left(split);
    const QString second = split < 0 ? QString() : centre.mid(split + 1).trimmed();
    tFontRec centreFont = settings_.mainFont;
    centreFont.bold = true;
    // Starts at half the logo's height, and one line higher when there are two lines to fit.
    int y = box.top() + box.height() / 2;
    if (!second.isEmpty())
        y -= LineHeight(withSize(centreFont, 11));
    // A centre line as wide as the title block starts below it instead of over it.
    const int widest = std::max(MeasureMarkup(first, withSize(centreFont, 11)).width(),
                                MeasureMarkup(second, withSize(centreFont, 10)).width());
    const int centreLeft = left_ + (right_ - left_ - widest) / 2;
    // Needs a clearance of m on both sides; otherwise the centre text moves below the title block
    // and the date, whichever ends lower.
    if (centreLeft < titleRight + m || centreLeft + widest > dateLeft - m)
        y = std::max(y, std::max(titleBottom, lowest) + m / 2);
    DrawCentred(y, withSize(centreFont, 11), first);
    if (!second.isEmpty()) {
        y += lastHeight_;
        DrawCentred(y, withSize(centreFont, 10), second);
    }
    y += lastHeight_;
    if (!small.isEmpty()) {
        DrawCentred(y, plain(centreFont, 7), small);
        y += lastHeight_;
    }
    // The body must clear the lowest of the page and date lines, the centre text, the logo and two
    // title lines.
    lowest = std::max({lowest, y, box.bottom() + 1, top_ + 2 * titleHeight});
    headingBottom_ = lowest + gap_ / 2;
    ++pageNumber_;
}

// Draws the text centred on height y, bold and one point smaller than the current font, with a
// line from each margin towards it.
void tPrintSupport::SectionRule(int y, const QString& text)
{
    tFontRec font = currentFont_.name.isEmpty() ? settings_.mainFont : currentFont_;
    const tFontRec saved = font;
    font.bold = true;
    font.size = std::max(1, font.size - 1);
    applyFont(font);
    const QFontMetrics metrics = painter_->fontMetrics();
    const int width = metrics.horizontalAdvance(text);
    const int start = left_ + (right_ - left_ - width) / 2;
    drawAt(start, y - metrics.height() / 2, text);
    const int space = resX_ / 8;
    // Set after the text is drawn, as the ruled lines need their own thickness. The closing
    // applyFont puts the text pen back.
    painter_->setPen(QPen(ColourOf(font.colour), LineWidth()));
    // A side is left without a line when the text and its clearance of an eighth of an inch reach
    // that margin.
    if (start - space > left_)
        painter_->drawLine(left_, y, start - space, y);
    if (start + width + space < right_)
        painter_->drawLine(start + width + space, y, right_, y);
    applyFont(saved);
}

// Draws left, bottom and right and leaves the top at y1 open. The black pen stays set until the
// next applyFont.
void tPrintSupport::FrameSides(int y1, int y2)
{
    painter_->setPen(QPen(Qt::black, LineWidth()));
    painter_->drawLine(left_, y1, left_, y2);
    painter_->drawLine(left_, y2, right_, y2);
    painter_->drawLine(right_, y2, right_, y1);
}

void tPrintSupport::PageFrame()
{
    if (!settings_.linesAround)
        return;
    painter_->setPen(QPen(Qt::black, LineWidth()));
    // A filled rectangle would paint over what is already on the page; afterwards the white brush
    // from BeginJob is restored.
    painter_->setBrush(Qt::NoBrush);
    // The frame lies one pad outside the margins, so text at a margin does not touch it. A pad
    // reduced by MeasureGridToFit brings it closer.
    painter_->drawRect(QRect(QPoint(left_ - pad_, top_ - pad_), QPoint(right_ + pad_, bottom_ + pad_)));
    painter_->setBrush(Qt::white);
}

void tPrintSupport::MeasureGrid(const tPrintGrid& grid)
{
    columnWidths_.fill(0);
    columns_ = 0;
    // All rows share one height, starting from the taller font, so heading and body rows can be
    // placed alike.
    rowHeight_ = std::max(LineHeight(settings_.headingFont), LineHeight(settings_.mainFont));
    for (std::size_t r = 0; r < grid.size(); ++r) {
        const tFontRec& font = r == 0 ? settings_.headingFont : settings_.mainFont;
        const QFontMetrics metrics(FontOf(font), printer_);
        // Cells beyond the fixed number of column widths are left out of the measurement, and so
        // are not drawn either.
        for (std::size_t c = 0; c < grid[r].size() && c < columnWidths_.size(); ++c) {
            const QString& text = grid[r][c];
            int width = 0;
            if (text.contains(u'<')) {
                const QSize size = MeasureMarkup(text, font);
                width = size.width();
                rowHeight_ = std::max(rowHeight_, size.height());
            } else {
                width = metrics.horizontalAdvance(text);
            }
            columnWidths_[c] = std::max(columnWidths_[c], width);
            columns_ = std::max(columns_, static_cast<int>(c) + 1);
        }
    }
    tableWidth_ = 0;
    // Each column is padded on both sides: texts 100 and 200 wide with a pad of 37 give 448.
    for (int c = 0; c < columns_; ++c)
        tableWidth_ += columnWidths_[c] + 2 * pad_;
}

// Shrinks the fonts and the pad in this object's own copy of the settings, so later grids and rows
// stay small until the next PreparePage.
void tPrintSupport::MeasureGridToFit(const tPrintGrid& grid)
{
    const auto shrinkFonts = [this] {
        --settings_.mainFont.size;
        settings_.headingFont.size = std::max(kSmallestFitSize, settings_.headingFont.size - 1);
    };
    MeasureGrid(grid);
    // At 600 dots with a main font of 9, the fonts drop to 6 first, then the pad goes from 37 in
    // steps of 6 down to 12, then the fonts drop to 4. A grid that is still too wide stays so.
    while (tableWidth_ > right_ - left_) {
        if (settings_.mainFont.size > kReadableFitSize)
            shrinkFonts();
        else if (pad_ > resX_ / 48)
            pad_ = std::max(resX_ / 48, pad_ - resX_ / 96);
        else if (settings_.mainFont.size > kSmallestFitSize)
            shrinkFonts();
        else
            break;
        // Each step changes the widths, so the loop condition needs a fresh measurement.
        MeasureGrid(grid);
    }
}

void tPrintSupport::gridLines(int x, int y, int width, const std::vector<int>& edges, bool heading)
{
    painter_->setPen(QPen(Qt::black, LineWidth()));
    const bool vertical = heading ? settings_.headingLines : settings_.verticalLines;
    const bool horizontal = heading ? settings_.headingLines : settings_.horizontalLines > 0;
    if (vertical)
        for (int edge : edges)
            painter_->drawLine(edge, y, edge, y + rowHeight_);
    // A row draws the line below itself; the heading adds the one above, so neighbouring rows do
    // not draw a shared line twice.
    if (horizontal) {
        painter_->drawLine(x, y + rowHeight_, x + width, y + rowHeight_);
        if (heading)
            painter_->drawLine(x, y, x + width, y);
    }
}

// Draws one row with the measured columns and returns the top of the next. Cells, alignments and
// spans are all indexed by column: with spans {2, 1, 1}, cells[0] covers columns 0 and 1, cells[1]
// is skipped and cells[2] follows.
int tPrintSupport::DrawGridRow(int x, int y, const tPrintRow& cells, bool heading,
                               const std::vector<tCellAlign>& align, const std::vector<int>& spans)
{
    const tFontRec font = heading ? settings_.headingFont : settings_.mainFont;
    std::vector<int> edges{x};
    int at = x;
    for (int c = 0; c < columns_;) {
        // At least 1, since a span of 0 would keep the loop on the same column; one reaching past
        // the last column is cut off there.
        const int span = c < static_cast<int>(spans.size()) ? std::max(1, spans[c]) : 1;
        int width = 0;
        for (int s = c; s < c + span && s < columns_; ++s)
            width += columnWidths_[s] + 2 * pad_;
        // Filled before the text, which it would otherwise cover.
        if (heading)
            painter_->fillRect(QRect(at, y, width, rowHeight_), ColourOf(settings_.headingBackground));
        // A row shorter than the grid still gets background and lines for its missing cells.
        const QString text = c < static_cast<int>(cells.size()) ? cells[c] : QString();
        if (!text.isEmpty()) {
            const QSize size = MeasureMarkup(text, font);
            const tCellAlign a = c < static_cast<int>(align.size()) ? align[c] : tCellAlign::Left;
            // In a cell 174 wide with a pad of 37, text 60 wide starts at 37 on the left, 77 on
            // the right and 57 when centred.
            const int tx = a == tCellAlign::Left    ? at + pad_
                           : a == tCellAlign::Right ? at + width - pad_ - size.width()
                                                    : at + (width - size.width()) / 2;
            // DrawMarkup takes the current font as its base, so it has to match the font just
            // measured.
            applyFont(font);
            DrawMarkup(tx, y + (rowHeight_ - size.height()) / 2, text);
        }
        at += width;
        edges.push_back(at);
        c += span;
    }
    // Drawn last, so that the heading's background does not hide the lines.
    gridLines(x, y, at - x, edges, heading);
    return y + rowHeight_;
}
