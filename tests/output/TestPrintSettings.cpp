/*
 * Tests how print settings are kept in an ini section and how fonts and margins turn into text and
 * back. The fixture tests send a tPrintSettings through WritePrintSettings into a tConfig, or
 * plant raw text there, and compare what ReadPrintSettings makes of it. The plain tests call the
 * conversion helpers directly, with no file. In the reading tests, a part that can't be read takes
 * the default of that part alone.
 */
#include "output/uPrintSettings.h"
#include "storage/uConfig.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

class PrintSettings : public ::testing::Test
{
protected:
    QString path() const { return dir_.filePath(QStringLiteral("mirelwn.ini")); }
    QTemporaryDir dir_;
};

} // namespace

// Lets GoogleTest show a QString as readable text when an expectation fails. It stands outside the
// unnamed namespace because the lookup goes by the argument's type.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << text.toStdString();
}

TEST_F(PrintSettings, RoundTripStoresOnlyDifferences)
{
    tPrintSettings changed;
    changed.printer = QStringLiteral("Office Laser");
    changed.inches = false;
    changed.margins = {1.0, 1.25, 2.0, 0.75};
    changed.blackAndWhite = true;
    changed.portrait = false;
    changed.linesAround = false;
    changed.verticalLines = false;
    changed.horizontalLines = 0;
    changed.headingLines = false;
    changed.mainFont = {QStringLiteral("DejaVu Sans"), 11, false, true, true, false, 0x008000};
    changed.headingFont = {QStringLiteral("DejaVu Serif"), 8, true, false, false, true, 0x00FFFF};
    changed.headingBackground = 0x000000;
    {
        tConfig config(path());
        WritePrintSettings(config, changed);
        // Inches is off, and the margins are still stored as given, in the unit of the settings,
        // with three decimals.
        EXPECT_EQ(config.ReadString(kPrinterSection, QStringLiteral("Margins"), QString()),
                  QStringLiteral("1.000;1.250;2.000;0.750"));
        EXPECT_EQ(config.ReadString(kPrinterSection, QStringLiteral("ColHdgFont"), QString()),
                  QStringLiteral("DejaVu Serif,8,[B,S],0000ffff"));
    }
    // The tConfig that did the writing is gone by now, so the values come by way of the ini path.
    // The stored printer wins over the fallback name passed here.
    tConfig config(path());
    EXPECT_EQ(ReadPrintSettings(config, QStringLiteral("Other")), changed);

    // Back to the defaults: only Inches is left.
    WritePrintSettings(config, tPrintSettings{});
    // Keys from the earlier write have to go once their values equal the defaults. With the
    // printer key removed, the fallback name counts again.
    EXPECT_EQ(config.Keys(kPrinterSection), QStringList{QStringLiteral("Inches")});
    EXPECT_EQ(ReadPrintSettings(config, QStringLiteral("Other")).printer, QStringLiteral("Other"));
}

TEST_F(PrintSettings, MissingSectionGivesTheSystemPrinterAndDefaults)
{
    tConfig config(path());
    tPrintSettings expected;
    expected.printer = QStringLiteral("Desk");
    EXPECT_EQ(ReadPrintSettings(config, QStringLiteral("Desk")), expected);
}

TEST_F(PrintSettings, DamagedValuesFallBackToTheirDefaults)
{
    const tPrintSettings d;
    struct tCase
    {
        const char* key;
        const char* value;
        std::function<bool(const tPrintSettings&)> holds;
    };
    const std::vector<tCase> cases = {
        {"Margins", "abc;1,5;;-2;9",
         [](const tPrintSettings& s) {
             // Field by field: abc is no number and gives 0.5, 1,5 reads as 1.5, the empty field
             // and -2 give 0.5, and the fifth field is ignored.
             return s.margins == tMargins{0.5, 1.5, 0.5, 0.5};
         }},
        {"Margins", "", [&](const tPrintSettings& s) { return s.margins == d.margins; }},
        {"ForceBW", "maybe", [](const tPrintSettings& s) { return !s.blackAndWhite; }},
        {"Portrait", "yes", [](const tPrintSettings& s) { return s.portrait; }},
        {"HorzLines", "many", [](const tPrintSettings& s) { return s.horizontalLines == 5; }},
        {"ColHdgBack", "-7",
         [&](const tPrintSettings& s) { return s.headingBackground == d.headingBackground; }},
        {"ColHdgBack", "0x1000000",
         [&](const tPrintSettings& s) { return s.headingBackground == d.headingBackground; }},
        {"MainFont", ",x,[Q],zz", [&](const tPrintSettings& s) { return s.mainFont == d.mainFont; }},
        {"MainFont", "Arial,0,[B],00ff00",
         [](const tPrintSettings& s) {
             // Size 0 is refused and becomes 9, while the name, the B flag and the colour are
             // kept.
             return s.mainFont == tFontRec{QStringLiteral("Arial"), 9, true, false, false, false, 0x00FF00};
         }},
        {"ColHdgFont", "Courier",
         [&](const tPrintSettings& s) {
             tFontRec expected = d.headingFont;
             expected.name = QStringLiteral("Courier");
             return s.headingFont == expected;
         }},
    };
    for (const tCase& c : cases) {
        tConfig config(path());
        // The cases share one path, so the section is emptied first; otherwise a key from an
        // earlier case could still be there.
        config.EraseSection(kPrinterSection);
        config.WriteString(kPrinterSection, QString::fromLatin1(c.key), QString::fromLatin1(c.value));
        EXPECT_TRUE(c.holds(ReadPrintSettings(config, QString()))) << c.key << "=" << c.value;
    }
}

TEST(PrintFonts, TextFormBothWays)
{
    const tFontRec arial = TextToFont(QStringLiteral("Arial,10,[B,I],000000ff"), tFontRec{});
    EXPECT_EQ(arial, (tFontRec{QStringLiteral("Arial"), 10, true, true, false, false, 0x0000FF}));
    EXPECT_EQ(FontToText(arial), QStringLiteral("Arial,10,[B,I],000000ff"));
    EXPECT_EQ(TextToFont(QStringLiteral("Arial,10,[UxB],$80"), tFontRec{}).colour, 0x80u);
    EXPECT_EQ(TextToFont(QStringLiteral("Arial,10,[],#ff00ffq"), tFontRec{}).colour, 0xFF00FFu);
    // One name has a bracket like the one that opens the style list, the other has %1, which looks
    // like a QString::arg placeholder. Both must come back unchanged.
    for (const char* name : {"T[Printer]", "Odd %1 %00FF"}) {
        const tFontRec font{QString::fromLatin1(name), 7, false, true, false, false, 0x123};
        EXPECT_EQ(TextToFont(FontToText(font), tFontRec{}), font) << name;
    }

    // The low byte of a colour is red, so 0x0000FF is named Red. A value such as 0x123456 has no
    // name and is called Custom.
    EXPECT_EQ(FontCaption(arial), QStringLiteral("Arial 10 pt Bold Italic Red"));
    EXPECT_EQ(FontCaption({QStringLiteral("Tahoma"), 7, false, false, true, true, 0x123456}),
              QStringLiteral("Tahoma 7 pt Strikeout Underline Custom"));
    EXPECT_EQ(FontCaption(tPrintSettings{}.mainFont), QStringLiteral("Tahoma 9 pt Black"));
}

TEST(PrintMargins, UnitsAndCommas)
{
    const tMargins cm = ConvertMargins({0.5, 0.5, 0.5, 0.5}, false);
    EXPECT_EQ(MarginsToText(cm), QStringLiteral("1.270;1.270;1.270;1.270"));
    EXPECT_EQ(MarginsToText(ConvertMargins(cm, true)), QStringLiteral("0.500;0.500;0.500;0.500"));
    // Semicolons part the fields, so a comma inside one can serve as the decimal sign.
    EXPECT_EQ(TextToMargins(QStringLiteral("0,5;0,5;1,0;1"), {}), (tMargins{0.5, 0.5, 1.0, 1.0}));
    EXPECT_FALSE(MarginsEqual({0.5, 0.5, 1, 1}));
    EXPECT_TRUE(MarginsEqual({0.25, 0.25, 0.25, 0.25}));

    tPrintSettings settings;
    settings.inches = false;
    settings.margins = {2.54, 0, 0, 0};
    EXPECT_NEAR(MarginsInInches(settings)[kLeftMargin], 0.99999, 1e-4);
    settings.mainFont.size = 9;
    settings.headingFont.size = 12;
    // The heading font may not be larger than the main font, so 12 is cut to 9.
    CutHeadingFont(settings);
    EXPECT_EQ(settings.headingFont.size, 9);
}
