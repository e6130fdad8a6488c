#pragma once

#include "output/uPrintSettings.h"

#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QString>

#include <array>
#include <memory>
#include <vector>

class QPainter;
class QPrinter;

// The drawing every printout shares. A report prints like this:
//
//   tPrintSettings settings = ReadPrintSettings(config, DefaultPrinterName());
//   if (!ShowPrintDialog(settings, pageCount, helpTopic, title, parent))   // fmPrintDialog.h
//       return;
//   QPrinter printer(QPrinter::HighResolution);
//   tPrintSupport sp;
//   sp.PreparePage(printer, settings, title, ReadTitleFont(config), ReadSmallFont(config), Logo(settings));
//   if (!sp.BeginJob())
//       return;
//   for each page in range (sp.PageInRange(n); sp.NewPage() before every one but the first)
//       sp.PageHeading(title, version, heading, note);       // y continues at sp.HeadingBottom()
//       sp.MeasureGrid(cells) once, then sp.DrawGridRow(...) per row, or the Draw* calls
//   sp.EndJob();
//   WritePrintSettings(config, settings);
//
// Every coordinate is in printer pixels of the whole sheet (the printer runs
// full page); left/top/right/bottom bound the area inside the margins. A y
// passed to a Draw* call is the top of the text line. Texts with markup may
// hold "<B>" and "</B>" (any case) to switch bold on and off.

inline const QString kLogoResource = QStringLiteral(":/ZV_Logo");
inline const QString kLogoBWResource = QStringLiteral(":/ZV_LogoBW");

// "Unable to print to %s." with the printer or the PDF file, for a job that
// could not start.
QString PrintFailedText(const tPrintSettings& settings);
// The logo for the settings' colour choice.
QImage Logo(const tPrintSettings& settings);
// The system's current printer, else its first one, else kSaveAsPdf.
QString DefaultPrinterName();
// The printers to choose from: the system's, then kSaveAsPdf.
QStringList PrinterChoices();

// A tFontRec as a QFont (no colour) and its colour as a QColor.
QFont FontOf(const tFontRec& font);
QColor ColourOf(uint32_t colour);
// The font and colour taken back from a QFont (size made positive).
tFontRec FontRecOf(const QFont& font, uint32_t colour);

// One line of a grid: its cells, and whether it is a heading line.
using tPrintRow = std::vector<QString>;
using tPrintGrid = std::vector<tPrintRow>;

enum class tCellAlign
{
    Left,
    Centre,
    Right,
};

class tPrintSupport
{
public:
    tPrintSupport();
    ~tPrintSupport();
    tPrintSupport(const tPrintSupport&) = delete;
    tPrintSupport& operator=(const tPrintSupport&) = delete;

    // Copies the settings, records the print time, takes the fonts and the
    // logo, and sets the printer up: printer (or a PDF file for kSaveAsPdf,
    // its folder made when missing),
    // colour mode, orientation, job title, full page. Then works out the area
    // inside the margins, pad (resolution / 16) and gap (resolution / 6).
    void PreparePage(QPrinter& printer, const tPrintSettings& settings, const QString& title,
                     const tFontRec& titleFont, const tFontRec& smallFont, const QImage& logo);
    // Starts the job (opens the painter on the printer); false when it cannot.
    bool BeginJob();
    // Starts the next sheet.
    bool NewPage();
    // Ends the job; the printout is complete once this returns true.
    bool EndJob();
    QPainter& Painter() { return *painter_; }

    // The page heading: logo, title and version at the top left, page number
    // and print date at the top right, the centre text (one or two lines
    // parted by a line feed or carriage return) and the small note centred.
    // Advances the page number.
    void PageHeading(const QString& title, const QString& version, const QString& centre,
                     const QString& small);
    // Whether the page (1-based) lies in the settings' page range (an unset
    // range prints every page). A report still lays out every page but draws
    // and starts sheets only for these.
    bool PageInRange(int page) const;
    // Draws the image scaled into the rectangle of width x height at (x, y).
    void StretchBitmap(int x, int y, const QImage& image, int height, int width);
    // The first y below the last page heading.
    int HeadingBottom() const { return headingBottom_; }
    // A rule across the area at y with the text centred on it (bold, one point smaller).
    void SectionRule(int y, const QString& text);
    // Lines down the left side from y1 to y2, across at y2 and up the right side.
    void FrameSides(int y1, int y2);
    // The frame around the area inside the margins (one pad outside it), when
    // the settings ask for it.
    void PageFrame();

    // Column widths (widest cell of each column), row height and table width
    // of a grid whose first row is the heading (heading font) and the others
    // body rows (main font). Empty cells count as nothing.
    void MeasureGrid(const tPrintGrid& grid);
    // MeasureGrid, then while the table is wider than the area: the main and
    // heading fonts shrink a point at a time down to 6 points, then the pad
    // down to a third, then the fonts down to 4 points, measuring again after
    // each step. Fonts and pad stay so for the rest of the job.
    void MeasureGridToFit(const tPrintGrid& grid);
    // Draws one grid row at y, starting at x, in the measured columns: heading
    // rows on the heading background in the heading font, body rows in the
    // main font; grid lines as the settings say. spans[i] > 1 joins columns
    // i..i + spans[i] - 1 into one cell (their texts after the first are
    // ignored). Gives the y of the next row.
    int DrawGridRow(int x, int y, const tPrintRow& cells, bool heading, const std::vector<tCellAlign>& align,
                    const std::vector<int>& spans = {});

    // Text drawing; each records LastWidth and LastHeight and moves the pen
    // to the end of the text.
    void DrawWithFont(int x, int y, const QString& text, const tFontRec& font);
    void DrawCentred(int y, const tFontRec& font, const QString& text);
    void DrawRight(int x, int y, const QString& text, const tFontRec& font);
    void DrawStyled(int x, int y, bool bold, bool italic, const QString& text);
    void DrawStyledAtPen(const QString& text, bool bold, bool italic);
    void DrawMarkup(int x, int y, const QString& text);
    // Width and height of a text with markup in the given font.
    QSize MeasureMarkup(const QString& text, const tFontRec& font);
    // Line height of a font on the printer.
    int LineHeight(const tFontRec& font);

    const tPrintSettings& Settings() const { return settings_; }
    const QDateTime& PrintTime() const { return printTime_; }
    int PageNumber() const { return pageNumber_; }
    int Left() const { return left_; }
    int Top() const { return top_; }
    int Right() const { return right_; }
    int Bottom() const { return bottom_; }
    int ResolutionX() const { return resX_; }
    int ResolutionY() const { return resY_; }
    int LastWidth() const { return lastWidth_; }
    int LastHeight() const { return lastHeight_; }
    int Pad() const { return pad_; }
    int Gap() const { return gap_; }
    int TableWidth() const { return tableWidth_; }
    int ColumnWidth(int column) const;
    int RowHeight() const { return rowHeight_; }
    // A thin line width on this printer.
    int LineWidth() const;

private:
    void applyFont(const tFontRec& font);
    void drawAt(int x, int y, const QString& text);
    void gridLines(int x, int y, int width, const std::vector<int>& edges, bool heading);

    QPrinter* printer_ = nullptr;
    std::unique_ptr<QPainter> painter_;
    tPrintSettings settings_;
    QDateTime printTime_;
    int pageNumber_ = 1;
    QImage logo_;
    tFontRec titleFont_;
    tFontRec smallFont_;
    tFontRec currentFont_;
    int left_ = 0;
    int top_ = 0;
    int right_ = 0;
    int bottom_ = 0;
    int resX_ = 0;
    int resY_ = 0;
    int lastHeight_ = 0;
    int lastWidth_ = 0;
    int penX_ = 0;
    int penY_ = 0;
    int pad_ = 0;
    int gap_ = 0;
    int tableWidth_ = 0;
    std::array<int, 256> columnWidths_{};
    int columns_ = 0;
    int rowHeight_ = 0;
    int headingBottom_ = 0;
};
