/*
 * Converts page settings, fonts and margins between their structs and one-line text, and moves
 * them to and from the kPrinterSection part of the configuration. Reading starts from built-in or
 * fallback values and replaces a part when its text passes the checks, so a damaged entry costs
 * that part and not the whole setting. Writing hands the configuration each value next to the one
 * in a default-constructed tPrintSettings. The text forms written by FontToText and MarginsToText
 * are the ones TextToFont and TextToMargins parse, so each pair has to change together.
 */
#include "output/uPrintSettings.h"

#include "qelutils/qelutils.h"
#include "storage/uConfig.h"

#include <QStringList>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

namespace {

constexpr int kLargestFontSize = 500;
constexpr uint32_t kLargestColour = 0xFFFFFF;

// These strings are the stored key names; renaming one would leave values already saved under the
// old name unread.
const QString kPrinterId = QStringLiteral("PrinterID");
const QString kInches = QStringLiteral("Inches");
const QString kMargins = QStringLiteral("Margins");
const QString kForceBW = QStringLiteral("ForceBW");
const QString kPortrait = QStringLiteral("Portrait");
const QString kLinesAround = QStringLiteral("LinesAround");
const QString kVertLines = QStringLiteral("VertLines");
const QString kHorzLines = QStringLiteral("HorzLines");
const QString kHdgLines = QStringLiteral("HdgLines");
const QString kMainFont = QStringLiteral("MainFont");
const QString kColHdgFont = QStringLiteral("ColHdgFont");
const QString kColHdgBack = QStringLiteral("ColHdgBack");
const QString kTitleFont = QStringLiteral("PrnTitleFont");
const QString kSmallFont = QStringLiteral("PrnHdgFont");

// Hexadecimal digits after an optional "#" or "$", up to the first other character.
std::optional<uint32_t> readColour(QString text)
{
    text = text.trimmed();
    if (text.startsWith(u'#') || text.startsWith(u'$'))
        text.remove(0, 1);
    // At most eight digits are taken, which always fit 32 bits, so toUInt cannot overflow. A
    // character outside Latin-1 becomes 0 in toLatin1 and ends the run.
    qsizetype digits = 0;
    while (digits < text.size() && digits < 8 &&
           std::isxdigit(static_cast<unsigned char>(text[digits].toLatin1())))
        ++digits;
    if (digits == 0)
        return std::nullopt;
    const uint32_t colour = text.left(digits).toUInt(nullptr, 16);
    // The top byte must be zero: "00FFFFFF" reads as 0xFFFFFF, while "01000000" is refused and the
    // caller keeps its own colour.
    return colour <= kLargestColour ? std::optional<uint32_t>(colour) : std::nullopt;
}

// Sets all four flags, so a letter that is absent switches its style off. The letters count in
// upper case alone.
void readStyle(const QString& letters, tFontRec& font)
{
    font.bold = letters.contains(u'B');
    font.italic = letters.contains(u'I');
    font.strikeout = letters.contains(u'S');
    font.underline = letters.contains(u'U');
}

tFontRec readFont(const tConfig& config, const QString& key, const tFontRec& fallback)
{
    const QString text = config.ReadString(kPrinterSection, key, QString());
    // A missing or empty key gives the whole fallback; otherwise the fallback fills in for single
    // parts that do not read.
    return text.isEmpty() ? fallback : TextToFont(text, fallback);
}

void writeFont(tConfig& config, const QString& key, const tFontRec& fallback, const tFontRec& font)
{
    config.WriteStrDef(kPrinterSection, key, FontToText(fallback), FontToText(font));
}

} // namespace

tFontRec DefaultTitleFont()
{
    return {QStringLiteral("tahoma"), 9, true};
}

tFontRec DefaultSmallFont()
{
    return {QStringLiteral("tahoma"), 7};
}

// The style letters sit in brackets because they are joined by the same comma that separates the
// parts. Bold white Tahoma in 7 points becomes "Tahoma,7,[B],00ffffff".
QString FontToText(const tFontRec& font)
{
    QStringList style;
    if (font.bold)
        style << QStringLiteral("B");
    if (font.italic)
        style << QStringLiteral("I");
    if (font.strikeout)
        style << QStringLiteral("S");
    if (font.underline)
        style << QStringLiteral("U");
    // One pass, so that a "%" in the name stays as it is.
    return QStringLiteral("%1,%2,[%3],%4")
        .arg(font.name, QString::number(font.size), style.join(u','),
             QStringLiteral("%1").arg(font.colour, 8, 16, QLatin1Char('0')));
}

tFontRec TextToFont(const QString& text, const tFontRec& fallback)
{
    tFontRec font = fallback;
    const qsizetype firstComma = text.indexOf(u',');
    // Without a comma firstComma is -1, and left(-1) returns the whole text, so a bare name is a
    // valid form that changes just the name.
    const QString name = text.left(firstComma).trimmed();
    if (!name.isEmpty())
        font.name = name;
    if (firstComma < 0)
        return font;
    // In "Tahoma,9,[B,I],00FFFFFF" the commas found are at 6 and 8, giving size 9; the brackets at
    // 9 and 13 enclose "B,I", and the colour starts at 15.
    const qsizetype secondComma = text.indexOf(u',', firstComma + 1);
    bool ok = false;
    const int size =
        text.mid(firstComma + 1, secondComma < 0 ? -1 : secondComma - firstComma - 1).trimmed().toInt(&ok);
    if (ok && size >= 1 && size <= kLargestFontSize)
        font.size = size;
    // The style comes after the name, which may hold brackets of its own.
    const qsizetype open = text.indexOf(u'[', firstComma + 1);
    const qsizetype close = text.indexOf(u']', open + 1);
    // Without a complete pair of brackets the style and the colour both stay as in fallback, since
    // the colour is located from the closing bracket.
    if (open < 0 || close < 0)
        return font;
    // Empty brackets are a real value: "[]" clears the styles that fallback had set.
    readStyle(text.mid(open + 1, close - open - 1), font);
    if (text.mid(close + 1, 1) == QStringLiteral(","))
        font.colour = readColour(text.mid(close + 2)).value_or(fallback.colour);
    return font;
}

QString FontCaption(const tFontRec& font)
{
    QString words;
    if (font.bold)
        words += QStringLiteral(" Bold");
    if (font.italic)
        words += QStringLiteral(" Italic");
    if (font.strikeout)
        words += QStringLiteral(" Strikeout");
    if (font.underline)
        words += QStringLiteral(" Underline");
    // A name starting with "$" is the colour's number rather than a word. The style words bring
    // their own leading space, so a font without styles leaves no double blank.
    QString colour = ColourName(font.colour);
    if (colour.startsWith(u'$'))
        colour = QStringLiteral("Custom");
    return QStringLiteral("%1 %2 pt%3 %4").arg(font.name).arg(font.size).arg(words, colour);
}

QString MarginsToText(const tMargins& margins)
{
    return QString::asprintf("%.3f;%.3f;%.3f;%.3f", margins[kLeftMargin], margins[kRightMargin],
                             margins[kTopMargin], margins[kBottomMargin]);
}

tMargins TextToMargins(const QString& text, const tMargins& fallback)
{
    tMargins margins = fallback;
    // Since commas turn into points, ";" is the one separator. "1,5;;-2" sets the left margin to
    // 1.5 and keeps the other three: one part is empty, one negative and one absent.
    const QStringList parts = QString(text).replace(u',', u'.').split(u';');
    for (qsizetype i = 0; i < parts.size() && i < 4; ++i) {
        bool ok = false;
        const double value = parts[i].trimmed().toDouble(&ok);
        if (ok && std::isfinite(value) && value >= 0)
            margins[i] = value;
    }
    return margins;
}

tMargins ConvertMargins(const tMargins& margins, bool toInches)
{
    // The two factors are not exact inverses: 1 inch becomes 2.54 cm and returns as 0.99998784, so
    // repeated switching drifts a little.
    tMargins converted = margins;
    for (double& margin : converted)
        margin *= toInches ? kInchesPerCentimetre : kCentimetresPerInch;
    return converted;
}

tMargins MarginsInInches(const tPrintSettings& settings)
{
    return settings.inches ? settings.margins : ConvertMargins(settings.margins, true);
}

bool MarginsEqual(const tMargins& margins)
{
    // Compares exactly, without tolerance, so margins that differ by a rounding error count as
    // different.
    return margins[1] == margins[0] && margins[2] == margins[0] && margins[3] == margins[0];
}

void CutHeadingFont(tPrintSettings& settings)
{
    // Shrinks but does not enlarge: with a main font of 9, a heading of 11 becomes 9 and a heading
    // of 7 stays.
    settings.headingFont.size = std::min(settings.headingFont.size, settings.mainFont.size);
}

tPrintSettings ReadPrintSettings(const tConfig& config, const QString& systemPrinter)
{
    tPrintSettings s;
    s.printer = systemPrinter;
    if (!config.SectionExists(kPrinterSection))
        return s;
    const QString& section = kPrinterSection;
    s.printer = config.ReadString(section, kPrinterId, s.printer);
    // Gives the unit of the margins read next; they are stored as they stand, without conversion,
    // so the two keys belong together.
    s.inches = config.ReadBool(section, kInches, s.inches);
    s.margins = TextToMargins(config.ReadString(section, kMargins, QString()), s.margins);
    s.blackAndWhite = config.ReadBool(section, kForceBW, s.blackAndWhite);
    s.portrait = config.ReadBool(section, kPortrait, s.portrait);
    s.linesAround = config.ReadBool(section, kLinesAround, s.linesAround);
    s.verticalLines = config.ReadBool(section, kVertLines, s.verticalLines);
    s.horizontalLines = config.ReadInteger(section, kHorzLines, s.horizontalLines);
    s.headingLines = config.ReadBool(section, kHdgLines, s.headingLines);
    s.mainFont = readFont(config, kMainFont, s.mainFont);
    s.headingFont = readFont(config, kColHdgFont, s.headingFont);
    const int background = config.ReadInteger(section, kColHdgBack, static_cast<int>(s.headingBackground));
    // The value is tested as a signed number before the cast, and one outside 0..0xFFFFFF leaves
    // the built-in background. The page range and the PDF file are not read here and keep their
    // defaults.
    if (background >= 0 && static_cast<uint32_t>(background) <= kLargestColour)
        s.headingBackground = static_cast<uint32_t>(background);
    return s;
}

void WritePrintSettings(tConfig& config, const tPrintSettings& settings)
{
    const tPrintSettings d;
    const QString& section = kPrinterSection;
    // The default printer is empty, so any named printer counts as a difference, even the system's
    // own.
    config.WriteStrDef(section, kPrinterId, d.printer, settings.printer);
    config.WriteBool(section, kInches, settings.inches);
    // Compared as text, margins that agree to three decimals are equal: 0.5004 gives "0.500", the
    // same as the default 0.5.
    config.WriteStrDef(section, kMargins, MarginsToText(d.margins), MarginsToText(settings.margins));
    config.WriteBoolDef(section, kForceBW, d.blackAndWhite, settings.blackAndWhite);
    config.WriteBoolDef(section, kPortrait, d.portrait, settings.portrait);
    config.WriteBoolDef(section, kLinesAround, d.linesAround, settings.linesAround);
    config.WriteBoolDef(section, kVertLines, d.verticalLines, settings.verticalLines);
    config.WriteIntDef(section, kHorzLines, d.horizontalLines, settings.horizontalLines);
    config.WriteBoolDef(section, kHdgLines, d.headingLines, settings.headingLines);
    writeFont(config, kMainFont, d.mainFont, settings.mainFont);
    writeFont(config, kColHdgFont, d.headingFont, settings.headingFont);
    config.WriteIntDef(section, kColHdgBack, static_cast<int>(d.headingBackground),
                       static_cast<int>(settings.headingBackground));
}

tFontRec ReadTitleFont(const tConfig& config)
{
    return readFont(config, kTitleFont, DefaultTitleFont());
}

tFontRec ReadSmallFont(const tConfig& config)
{
    return readFont(config, kSmallFont, DefaultSmallFont());
}
