/*
 * Prints through the real printing code into PDF files and reads them back with the command-line
 * tools pdftotext and pdfimages, so the checks see what lands on the page. The fixture holds a
 * temporary folder and base settings; a test copies the settings, changes what it needs, prints,
 * and compares text, word positions or measured widths. Where the page object is driven directly,
 * PreparePage comes first, then BeginJob, the content with NewPage between pages, and EndJob
 * before the file is read. A tool that fails yields an empty string, which then shows up as a
 * failed expectation.
 */
#include "engine/BaseWheel.h"
#include "engine/uCIndex.h"
#include "engine/uCombi.h"
#include "engine/uWinInfo.h"
#include "output/fmWinInfo.h"
#include "output/uPrintSupport.h"
#include "storage/uLog.h"

#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Waits for the tool to end and returns its standard output as UTF-8. The result is empty when the
// tool cannot start, needs more than 20 seconds or exits with a nonzero code, so a caller cannot
// tell these cases from a tool that printed nothing.
QString run(const QString& program, const QStringList& args)
{
    QProcess process;
    process.start(program, args);
    // The exit code is asked for only after the wait has succeeded, since it has no meaning while
    // the process is still running.
    if (!process.waitForFinished(20000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The -layout switch keeps text that shares a line on the page on one output line, which the
// comparison of grid rows relies on. The "-" sends the text to standard output, where run()
// collects it.
QString pdfText(const QString& pdf)
{
    return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
}

// The first word box of the text in the PDF: (xMin, yMin), and the page width.
struct tWordBox
{
    // -1 remains when nothing was found. A match cannot produce it, because the patterns accept
    // only digits and dots.
    double x = -1;
    double y = -1;
    double pageWidth = -1;
};

// With -bbox, pdftotext writes the page size and a box for each word, in points from the top left
// corner. Both searches stop at the first match, so a longer document gives the width of its first
// page and the first occurrence of the word.
tWordBox wordBox(const QString& pdf, const QString& word)
{
    const QString html =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    tWordBox box;
    const QRegularExpressionMatch page =
        QRegularExpression(QStringLiteral("<page width=\"([0-9.]+)\"")).match(html);
    if (page.hasMatch())
        box.pageWidth = page.captured(1).toDouble();
    // The word is escaped so that characters such as a dot count literally, and it has to fill the
    // whole element: "Page" does not match "Pages". The part before the closing bracket skips the
    // xMax and yMax values.
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>") +
                           QRegularExpression::escape(word) + QStringLiteral("</word>"))
            .match(html);
    if (match.hasMatch()) {
        box.x = match.captured(1).toDouble();
        box.y = match.captured(2).toDouble();
    }
    return box;
}

// Splitting at runs of white space removes the column padding that -layout puts in, so lines can
// be compared by their words alone.
QStringList words(const QString& line)
{
    return line.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

// GoogleTest builds a new fixture object for each test, so changed settings and printed files do
// not reach the next one, and the folder is removed with the object.
class Printing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        settings_.printer = kSaveAsPdf;
        // Naming both fonts here keeps measured widths and positions from depending on the default
        // fonts of the settings.
        settings_.mainFont.name = QStringLiteral("DejaVu Sans");
        settings_.headingFont.name = QStringLiteral("DejaVu Sans");
    }

    // The Win Info of a library wheel, from a copy of the pick-6 library.
    tWinInfo libraryInfo(const QString& code, int power)
    {
        const QString name = QStringLiteral("mirelw6.wln");
        // The library is opened from a copy, which leaves the one in the source tree untouched.
        // QFile::copy does not overwrite, so a second call within the same test would fail here.
        EXPECT_TRUE(QFile::copy(QStringLiteral(WNOVA_SOURCE_DIR "/resources/libraries/") + name,
                                dir_.filePath(name)));
        tCdxFile cdx(dir_.path());
        for (const tCdx& entry : cdx.Entries())
            if (FullCodeOfKey(entry.key, power) == code)
                return BuildWinInfo(entry.key, power, power, cdx.GuaranteeTable(entry.key));
        // ADD_FAILURE records the failure and carries on, as the fatal ASSERT macros cannot be
        // used in a function that returns a value. The caller then works with an empty tWinInfo.
        ADD_FAILURE() << "no wheel " << code.toStdString();
        return {};
    }

    QString printInfo(const tWinInfo& info, const QString& name, const tPrintSettings& settings)
    {
        // Copying the settings leaves the caller's pdfFile alone, so one settings object can serve
        // several prints under different names.
        tPrintSettings s = settings;
        s.pdfFile = dir_.filePath(name);
        QPrinter printer(QPrinter::HighResolution);
        EXPECT_TRUE(PrintWinInfo(printer, s, info, DefaultTitleFont(), DefaultSmallFont()));
        return s.pdfFile;
    }

    QTemporaryDir dir_;
    tPrintSettings settings_;
};

} // namespace

TEST_F(Printing, WinInfoPrintoutHoldsTitleCaptionsAndGrid)
{
    const tWinInfo info = libraryInfo(QStringLiteral("75113-1.014"), 1);
    const QString text = pdfText(printInfo(info, QStringLiteral("wininfo.pdf"), settings_));
    // Without any text every check below would fail for the same reason, so the test stops here.
    ASSERT_FALSE(text.isEmpty());
    EXPECT_TRUE(text.contains(QStringLiteral("Wheel Nova - Win Information"))) << text.toStdString();
    EXPECT_TRUE(text.contains(info.caption)) << text.toStdString();
    EXPECT_TRUE(text.contains(info.guarantee));
    EXPECT_TRUE(text.contains(QStringLiteral("(with NO power numbers wrong)")));
    EXPECT_TRUE(text.contains(QStringLiteral("Maximum Winnings")));
    EXPECT_TRUE(text.contains(QStringLiteral("Minimum Winnings")));
    EXPECT_TRUE(text.contains(QStringLiteral("mirelwn " WNOVA_VERSION)));
    EXPECT_TRUE(text.contains(QStringLiteral("Page 1")));

    // Every grid row prints as its label and the values of both blocks.
    const QStringList lines = text.split(u'\n');
    for (const tWinInfoRow& row : info.rows) {
        QStringList expected{row.label};
        // An empty cell in this block leaves no word on the page, so it must not be expected.
        for (const tWinInfoCell& cell : row.maxCells)
            if (!cell.text.isEmpty())
                expected << cell.text;
        // No cell is skipped in this block: an empty one would add an empty string, which words()
        // cannot return, and the row would not be found. The check therefore also demands a text
        // in each of these cells.
        for (const tWinInfoCell& cell : row.minCells)
            expected << cell.text;
        // The whole line has to match, label first and values in order, so a missing or extra
        // value counts as not found. This works only while labels and cell texts contain no
        // spaces.
        const bool found = std::any_of(lines.begin(), lines.end(),
                                       [&](const QString& line) { return words(line) == expected; });
        EXPECT_TRUE(found) << "row " << expected.join(' ').toStdString() << "\n" << text.toStdString();
    }
}

TEST_F(Printing, MarginsAndOrientationMoveTheText)
{
    const tWinInfo info = libraryInfo(QStringLiteral("64112.014"), 0);
    const tWordBox narrow =
        wordBox(printInfo(info, QStringLiteral("narrow.pdf"), settings_), QStringLiteral("Page"));

    tPrintSettings wide = settings_;
    // The third value is the top margin, as the centimetre case shows by moving only y. The base
    // settings have half an inch, so 1.5 - 0.5 gives the one inch expected below.
    wide.margins = {1.5, 1.5, 1.5, 0.5};
    const tWordBox moved = wordBox(printInfo(info, QStringLiteral("wide.pdf"), wide), QStringLiteral("Page"));
    // "Page 1" ends at the right margin and starts at the top one: one inch (72 pt) in from each.
    EXPECT_NEAR(narrow.x - moved.x, 72.0, 1.5);
    // The operands are swapped compared with x: a larger right margin moves the word left, while a
    // larger top margin moves it down, where y grows.
    EXPECT_NEAR(moved.y - narrow.y, 72.0, 1.5);

    tPrintSettings centimetres = settings_;
    centimetres.inches = false;
    // 1.27 cm is half an inch, so x must stay where the narrow print had it. The top margin grows
    // by 3.81 - 1.27 = 2.54 cm, which is one inch or 72 points.
    centimetres.margins = {1.27, 1.27, 3.81, 1.27};
    const tWordBox cm =
        wordBox(printInfo(info, QStringLiteral("cm.pdf"), centimetres), QStringLiteral("Page"));
    EXPECT_NEAR(cm.x, narrow.x, 1.0);
    EXPECT_NEAR(cm.y - narrow.y, 72.0, 1.5);

    tPrintSettings landscape = settings_;
    landscape.portrait = false;
    const tWordBox turned =
        wordBox(printInfo(info, QStringLiteral("landscape.pdf"), landscape), QStringLiteral("Page"));
    // The limit of 100 points leaves room for different paper: A4 gains about 247 points in width
    // when turned, Letter 180.
    EXPECT_GT(turned.pageWidth, narrow.pageWidth + 100);
    // The distance to the right edge stays the same, so the word moves by as much as the page gets
    // wider.
    EXPECT_NEAR(turned.x - narrow.x, turned.pageWidth - narrow.pageWidth, 2.0);
}

TEST_F(Printing, EveryPageCarriesTheHeading)
{
    tPrintSettings s = settings_;
    s.pdfFile = dir_.filePath(QStringLiteral("pages.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    tPrintSupport sp;
    sp.PreparePage(printer, s, QStringLiteral("Report"), DefaultTitleFont(), DefaultSmallFont(), Logo(s));
    ASSERT_TRUE(sp.BeginJob());
    for (int page = 1; page <= 3; ++page) {
        // BeginJob already provides the first page, so NewPage is needed only from the second one
        // on.
        if (page > 1) {
            ASSERT_TRUE(sp.NewPage());
        }
        sp.PageHeading(QStringLiteral("Test Report"), QStringLiteral("Version 9"),
                       QStringLiteral("Centre line\nSecond line"), QStringLiteral("small note"));
        sp.MeasureGrid({{QStringLiteral("Line"), QStringLiteral("Numbers")},
                        {QStringLiteral("1"), QStringLiteral("01-02-03")}});
        // The returned y is where the next row starts, which puts the second row directly below
        // the heading row.
        int y =
            sp.DrawGridRow(sp.Left(), sp.HeadingBottom(), {QStringLiteral("Line"), QStringLiteral("Numbers")},
                           true, {tCellAlign::Centre, tCellAlign::Centre});
        // The opening and closing tags differ in letter case and must both be taken as markup; the
        // checks below look for "x bold y" and for no "<b>".
        sp.DrawGridRow(sp.Left(), y, {QString::number(page), QStringLiteral("x <b>bold</B> y")}, false,
                       {tCellAlign::Right, tCellAlign::Left});
        sp.SectionRule(sp.Bottom() - sp.ResolutionY(), QStringLiteral("Section %1").arg(page));
    }
    ASSERT_TRUE(sp.EndJob());
    // After three pages the counter stands one past the last page printed.
    EXPECT_EQ(sp.PageNumber(), 4);

    // pdftotext ends each page with a form feed, so splitting there gives one string per page. The
    // size check below protects the access to pages[page - 1].
    const QStringList pages = pdfText(s.pdfFile).split(u'\f', Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), 3);
    for (int page = 1; page <= 3; ++page) {
        const QString& text = pages[page - 1];
        SCOPED_TRACE(text.toStdString());
        EXPECT_TRUE(text.contains(QStringLiteral("Test Report")));
        EXPECT_TRUE(text.contains(QStringLiteral("Version 9")));
        EXPECT_TRUE(text.contains(QStringLiteral("Page %1").arg(page)));
        EXPECT_TRUE(text.contains(QStringLiteral("Printed: ")));
        EXPECT_TRUE(text.contains(QStringLiteral("Centre line")));
        EXPECT_TRUE(text.contains(QStringLiteral("Second line")));
        EXPECT_TRUE(text.contains(QStringLiteral("small note")));
        EXPECT_TRUE(text.contains(QStringLiteral("x bold y")));
        EXPECT_FALSE(text.contains(QStringLiteral("<b>")));
        EXPECT_TRUE(text.contains(QStringLiteral("Section %1").arg(page)));
    }
}

TEST_F(Printing, MarkupMeasuresBoldPieces)
{
    tPrintSettings s = settings_;
    s.pdfFile = dir_.filePath(QStringLiteral("measure.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    tPrintSupport sp;
    // Measuring needs a prepared page but no started job, so this test calls neither BeginJob nor
    // EndJob.
    sp.PreparePage(printer, s, QStringLiteral("Measure"), DefaultTitleFont(), DefaultSmallFont(), QImage());
    tFontRec font = s.mainFont;
    // The same letters are measured plain, bold and half bold. The mixed width can lie strictly
    // between the other two only if each piece is measured in its own weight.
    const int plainWidth = sp.MeasureMarkup(QStringLiteral("Win 12"), font).width();
    const int boldWidth = sp.MeasureMarkup(QStringLiteral("<B>Win 12</B>"), font).width();
    const int mixed = sp.MeasureMarkup(QStringLiteral("Win <b>12</b>"), font).width();
    EXPECT_GT(boldWidth, plainWidth);
    EXPECT_GT(mixed, plainWidth);
    EXPECT_LT(mixed, boldWidth);

    sp.MeasureGrid(
        {{QStringLiteral("A"), QStringLiteral("Heading")}, {QStringLiteral("<B>wide cell</B>"), QString()}});
    // A column is as wide as its widest cell, here the bold one and not the heading "A".
    EXPECT_EQ(sp.ColumnWidth(0), sp.MeasureMarkup(QStringLiteral("<B>wide cell</B>"), font).width());
    // Each of the two columns has one pad on its left and one on its right, which makes 2 * 2 = 4.
    EXPECT_EQ(sp.TableWidth(), sp.ColumnWidth(0) + sp.ColumnWidth(1) + 4 * sp.Pad());
    EXPECT_EQ(sp.Pad(), 1200 / 16);

    // Thirty columns are too wide for the page at the full font size. The assertion below makes
    // sure of that, as the fitting would otherwise have nothing to shrink.
    const tPrintGrid wide(3, tPrintRow(30, QStringLiteral("999")));
    sp.MeasureGrid(wide);
    ASSERT_GT(sp.TableWidth(), sp.Right() - sp.Left());
    sp.MeasureGridToFit(wide);
    EXPECT_LE(sp.TableWidth(), sp.Right() - sp.Left());
    // Fitting lowers the font size in the settings held by the page object; the local copy keeps
    // the old size and serves for comparison.
    EXPECT_LT(sp.Settings().mainFont.size, s.mainFont.size);
    EXPECT_EQ(sp.Left(), 600); // half an inch at 1200 dpi
}

TEST_F(Printing, MissingLogoIsLoggedAndTheHeadingStillPrints)
{
    // The log state is shared by the whole process, so whatever an earlier test left is cleared
    // before this one sets it up.
    ResetLogging();
    SetLogShowTime(false);
    SetLogShowMemory(false);
    // The log takes its name and folder from the ini file: mirelwn.ini leads to mirelwn.log, which
    // is read below.
    StartLogging(dir_.filePath(QStringLiteral("mirelwn.ini")), true);
    tPrintSettings s = settings_;
    s.pdfFile = dir_.filePath(QStringLiteral("nologo.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    tPrintSupport sp;
    sp.PreparePage(printer, s, QStringLiteral("Plain"), DefaultTitleFont(), DefaultSmallFont(), QImage());
    ASSERT_TRUE(sp.BeginJob());
    sp.PageHeading(QStringLiteral("Plain Title"), QString(), QStringLiteral("Middle"), QString());
    ASSERT_TRUE(sp.EndJob());
    QFile log(dir_.filePath(QStringLiteral("mirelwn.log")));
    // Opened without the Text flag, which would turn the \r\n expected in the message into \n.
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString logged = QString::fromUtf8(log.readAll());
    ResetLogging();
    // With a null image the logo rectangle shrinks to a point at the left and top margins, 600
    // dots each, or half an inch at 1200 dpi. The right and bottom values depend on the paper and
    // are taken from the page object.
    EXPECT_TRUE(logged.contains(QStringLiteral("tPrintSupport.pageHdg error: arect = (600,600,600,600)\r\n"
                                               "mleft=600,mRight=%1,mtop=600,mbottom=%2")
                                    .arg(sp.Right())
                                    .arg(sp.Bottom())))
        << logged.toStdString();
    const QString text = pdfText(s.pdfFile);
    EXPECT_TRUE(text.contains(QStringLiteral("Plain Title")));
    EXPECT_TRUE(text.contains(QStringLiteral("Middle")));
}

TEST_F(Printing, PageRange)
{
    struct tCase
    {
        int first, last, page;
        bool printed;
    };
    // The range 0 to 0 sets no limit, so page 7 prints. In the range 2 to 3 both ends belong to
    // it, while pages 1 and 4 stay out.
    for (const tCase& c : {tCase{0, 0, 7, true}, tCase{2, 3, 1, false}, tCase{2, 3, 2, true},
                           tCase{2, 3, 3, true}, tCase{2, 3, 4, false}, tCase{1, 1, 1, true}}) {
        tPrintSettings s = settings_;
        s.firstPage = c.first;
        s.lastPage = c.last;
        s.pdfFile = dir_.filePath(QStringLiteral("range.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        tPrintSupport sp;
        sp.PreparePage(printer, s, QStringLiteral("Range"), DefaultTitleFont(), DefaultSmallFont(), QImage());
        EXPECT_EQ(sp.PageInRange(c.page), c.printed) << c.first << "-" << c.last << " page " << c.page;
    }
}

TEST_F(Printing, BlackAndWhitePrintsInGray)
{
    // Prints one page with the logo and returns the colour type that pdfimages reports for it, or
    // an empty string if no image is listed.
    const auto logoColour = [this](bool blackAndWhite) {
        tPrintSettings s = settings_;
        s.blackAndWhite = blackAndWhite;
        s.pdfFile = dir_.filePath(blackAndWhite ? QStringLiteral("bw.pdf") : QStringLiteral("colour.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        tPrintSupport sp;
        sp.PreparePage(printer, s, QStringLiteral("Colours"), DefaultTitleFont(), DefaultSmallFont(),
                       Logo(s));
        EXPECT_TRUE(sp.BeginJob());
        sp.PageHeading(QStringLiteral("Colours"), QString(), QStringLiteral("Logo"), QString());
        EXPECT_TRUE(sp.EndJob());
        // The one image line of "pdfimages -list": its colour column.
        const QStringList lines =
            run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), s.pdfFile}).split(u'\n');
        // The first two lines are the column titles and a rule, so the image stands at index 2.
        // Its fields are page, num, type, width, height and color, which puts the colour at index
        // 5.
        return lines.size() > 2 ? words(lines[2]).value(5) : QString();
    };
    EXPECT_EQ(logoColour(false), QStringLiteral("rgb"));
    EXPECT_EQ(logoColour(true), QStringLiteral("gray"));
}
