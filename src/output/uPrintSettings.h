#pragma once

#include <QString>

#include <array>
#include <cstdint>

class tConfig;

// Page settings of every printout and their text form in section "Printer".

inline const QString kPrinterSection = QStringLiteral("Printer");
// The printer choice that writes a PDF file instead of printing.
inline const QString kSaveAsPdf = QStringLiteral("Save as PDF");

// Centimetres to inches and back, as the dialog converts margins.
constexpr double kInchesPerCentimetre = 0.393696;
constexpr double kCentimetresPerInch = 2.54;

// A font description; the colour is 0x00BBGGRR.
struct tFontRec
{
    QString name;
    int size = 0; // points, kept positive
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    uint32_t colour = 0;

    friend bool operator==(const tFontRec&, const tFontRec&) = default;
};

enum tMarginSide
{
    kLeftMargin,
    kRightMargin,
    kTopMargin,
    kBottomMargin,
};
using tMargins = std::array<double, 4>; // left, right, top, bottom

struct tPrintSettings
{
    QString printer; // empty: the system's current printer
    bool inches = true;
    tMargins margins{0.5, 0.5, 0.5, 0.5};
    bool blackAndWhite = false;
    bool portrait = true;
    bool linesAround = true;
    int firstPage = 0;
    int lastPage = 0;
    bool verticalLines = true;
    int horizontalLines = 5; // lines between rows when above 0
    bool headingLines = true;
    tFontRec mainFont{QStringLiteral("Tahoma"), 9};
    tFontRec headingFont{QStringLiteral("Tahoma"), 7, true, false, false, false, 0xFFFFFF};
    uint32_t headingBackground = 0xFF0000;
    // The PDF file written when the printer is kSaveAsPdf; never stored.
    QString pdfFile;

    friend bool operator==(const tPrintSettings&, const tPrintSettings&) = default;
};

// The fonts of page titles and small heading texts (keys PrnTitleFont, PrnHdgFont).
tFontRec DefaultTitleFont();
tFontRec DefaultSmallFont();

// "%s,%d,[%s],%.8x": name, size, style letters B, I, S, U joined by ",", colour.
QString FontToText(const tFontRec& font);
// Reads the text form; a part that does not read (an empty name, a size
// outside 1..500, a missing or damaged colour) keeps its value from fallback.
tFontRec TextToFont(const QString& text, const tFontRec& fallback);
// "%s %d pt%s %s": name, size, the style words and the colour name ("Custom"
// for a colour without one).
QString FontCaption(const tFontRec& font);

// "%.3f;%.3f;%.3f;%.3f" with "." as decimal separator.
QString MarginsToText(const tMargins& margins);
// Commas count as decimal points; part i fills margin i; a part that does not
// read as a number of 0 or more keeps the margin of fallback.
tMargins TextToMargins(const QString& text, const tMargins& fallback);
// The margins converted to inches (toInches) or to centimetres.
tMargins ConvertMargins(const tMargins& margins, bool toInches);
// The margins in inches whatever the settings' unit.
tMargins MarginsInInches(const tPrintSettings& settings);
bool MarginsEqual(const tMargins& margins);

// The heading font's size cut to the main font's.
void CutHeadingFont(tPrintSettings& settings);

// The built-in settings with the given printer, then section "Printer" when it exists.
tPrintSettings ReadPrintSettings(const tConfig& config, const QString& systemPrinter);
// Writes every value that differs from the built-in settings (Inches always).
void WritePrintSettings(tConfig& config, const tPrintSettings& settings);
// The two fonts read at start; the built-in ones for missing or empty keys.
tFontRec ReadTitleFont(const tConfig& config);
tFontRec ReadSmallFont(const tConfig& config);
