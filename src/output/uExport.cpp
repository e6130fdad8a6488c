/*
 * Writes a wheel's tickets as paged text or as CSV, and turns the export rules into settings text
 * and back. The paged form is built by tExportWriter, which works out widths, columns and rows in
 * its constructor and then fills one page after another in Text(). CSV takes its own path and
 * ignores margins, separator and paging. Both end as Latin-1 bytes that are written to disk
 * atomically, so a failed write gives a result with an error text.
 */
#include "output/uExport.h"

#include "engine/BaseWheel.h"
#include "engine/uCombi.h"
#include "platform/uAtomicFile.h"

#include <QDate>
#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstring>
#include <vector>

namespace {

// Ties an option bit to its name in the settings text; ExportRulesToText() and
// ExportRulesFromText() both walk this table, so a name added there is written and read alike.
struct tOptionName
{
    tExportOption option;
    const char* name;
};

// In the order of the settings text.
constexpr std::array<tOptionName, 10> kOptionNames{{
    {kExportPageHeadings, "PageHeadings"},
    {kExportYourNrs, "YourNrs"},
    {kExportPageFooters, "PageFooters"},
    {kExportMultiColumn, "MultiColumn"},
    {kExportLineNumbers, "LineNumbers"},
    {kExportSums, "Sums"},
    {kExportNotepad, "Notepad"},
    {kExportClipboard, "Clipboard"},
    {kExportColHeadings, "ColHeadings"},
    {kExportCsv, "Csv"},
}};

// Indexed by the value of tExportSeparator, both when writing and when reading the settings, so
// the order here must follow that of the enum.
constexpr std::array<const char*, 5> kSeparatorNames{"Comma", "Dash", "Space", "Tab", "Nothing"};

const QString kLineEnd = QStringLiteral("\r\n");
constexpr char kFormFeed = '\f';

// Skips what is not a digit or "-", then reads an optional "-" and digits up
// to the first other character, passing over the locale's group separator;
// saturates instead of overflowing. 0 when there are no digits.
int32_t lenientInt(const QString& text)
{
    const QChar group = QLocale().groupSeparator().isEmpty() ? QChar() : QLocale().groupSeparator().at(0);
    qsizetype i = 0;
    while (i < text.size() && !text[i].isDigit() && text[i] != QLatin1Char('-'))
        ++i;
    const bool negative = i < text.size() && text[i] == QLatin1Char('-');
    if (negative)
        ++i;
    int64_t value = 0;
    for (; i < text.size(); ++i) {
        // Limiting the value at every digit keeps the 64-bit product far from overflow, and the
        // result fits 32 bits with either sign.
        if (text[i].isDigit())
            value = std::min<int64_t>(value * 10 + text[i].digitValue(), int64_t(INT_MAX));
        else if (group.isNull() || text[i] != group)
            break;
    }
    return int32_t(negative ? -value : value);
}

// Counts decimal digits for values from 0 up: 0 gives 1 and 120 gives 3.
int digitCount(int64_t value)
{
    int digits = 1;
    while (value >= 10) {
        value /= 10;
        ++digits;
    }
    return digits;
}

// A negative count gives an empty text, which lets writeHeadingLine() pass a difference without
// checking it.
QString spaces(int count)
{
    return QString(std::max(count, 0), QLatin1Char(' '));
}

// "Line" when ticket numbers are shown, "B1".."B<pick>", "Sum" when sums are.
QStringList columnTitles(int pick, const tExportRules& rules)
{
    QStringList titles;
    if (rules.Has(kExportLineNumbers))
        titles << QStringLiteral("Line");
    for (int q = 1; q <= pick; ++q)
        titles << QStringLiteral("B%1").arg(q);
    if (rules.Has(kExportSums))
        titles << QStringLiteral("Sum");
    return titles;
}

// Lays the tickets out as text. Text() adds to text_ and page_ without resetting them, so one
// writer serves one call; Tickets() touches neither.
class tExportWriter
{
public:
    tExportWriter(const tWheel& wheel, const tExportRules& rules, const QString& printedDate)
        : wheel_(wheel), rules_(rules), printedDate_(printedDate), margin_(spaces(rules.leftMargin)),
          separator_(ExportSeparatorText(rules.separator)), combinations_(wheel.Combinations())
    {
        // Ticket numbers and sums are padded to a common width so that they line up from row to
        // row.
        numberWidth_ = digitCount(combinations_);
        sumWidth_ = digitCount(SumHigh(wheel.PickAll(), highestNumber()));
        columns_ = 1;
        if (rules.Has(kExportMultiColumn)) {
            // Counts two digits and a separator for every number. With 6 numbers, no extras, a
            // line of 80 and no margin, the width is 18 and 80 / 18 gives 4 columns. A line too
            // short for one ticket still gets one column.
            int width = wheel.PickAll() * 3;
            if (rules.Has(kExportLineNumbers))
                width += numberWidth_ + 2;
            if (rules.Has(kExportSums))
                width += sumWidth_ + 3;
            // More columns than tickets would only repeat the column headings.
            columns_ = std::clamp((int64_t(rules.maxLineLength) - rules.leftMargin) / width, int64_t(1),
                                  std::max(int64_t(combinations_), int64_t(1)));
        }
        // Page headings take four lines off the page: 60 leave 56 rows. With 4 or fewer lines
        // nothing is left, and pageRows() then treats the page as unlimited.
        rows_ = rules.Has(kExportPageHeadings) && rules.linesPerPage > 0 ? rules.linesPerPage - 4
                                                                         : rules.linesPerPage;
        // The first page also gives up rows for the player's numbers. This may bring firstRows_ to
        // zero or below, which pageRows() raises to 1.
        firstRows_ = rows_;
        if (rules.Has(kExportYourNrs) && rows_ > 0)
            firstRows_ -= int(yourNumbersLines().size());
    }

    QByteArray Text()
    {
        int written = 0;
        // pageRows() and columns_ are both at least 1 here, so each round writes a ticket and the
        // loop ends. With 100 tickets, 2 columns and 30 rows, the pages hold 60 and 40.
        while (written < combinations_) {
            const int rows = pageRows(written);
            const int count = std::min<int64_t>(int64_t(rows) * columns_, combinations_ - written);
            openPage();
            if (rules_.Has(kExportMultiColumn))
                writeColumns(written, count, rows);
            else
                for (int j = written + 1; j <= written + count; ++j)
                    text_ += margin_ + ticketText(j) + kLineEnd;
            if (rules_.Has(kExportPageFooters))
                text_ += QLatin1Char(kFormFeed);
            written += count;
        }
        // Characters outside Latin-1, for instance in a wheel name, do not survive this step.
        return text_.toLatin1();
    }

    // Plain ticket lines without margin, headings or paging, ended by a bare line feed instead of
    // the file's CR LF.
    QString Tickets() const
    {
        QString text;
        for (int j = 1; j <= combinations_; ++j)
            text += ticketText(j) + QLatin1Char('\n');
        return text;
    }

private:
    int highestNumber() const
    {
        // Element 0 of the list is the count; the numbers themselves start at index 1.
        const tNumbersList& list = wheel_.PlayerNumbers();
        return *std::max_element(list.begin() + 1, list.begin() + 1 + list[0]);
    }

    // Rows of the page that starts after `written` tickets. With no page
    // length (lines per page 0 or too few for the top lines) every ticket
    // goes on one page; a first page crowded by its top lines still takes a row.
    int pageRows(int written) const
    {
        // Rounds up so that the last, partly filled row is counted: 10 tickets in 3 columns need
        // (10 + 2) / 3 = 4 rows.
        if (rows_ <= 0)
            return int((combinations_ - written + columns_ - 1) / columns_);
        return written == 0 ? std::max(firstRows_, 1) : rows_;
    }

    void openPage()
    {
        ++page_;
        if (rules_.Has(kExportPageHeadings))
            writeHeading();
        // The player's numbers and the column headings appear on the first page alone; the page
        // heading above is repeated.
        if (page_ != 1)
            return;
        if (rules_.Has(kExportYourNrs)) {
            for (const QString& line : yourNumbersLines())
                text_ += margin_ + line + kLineEnd;
            text_ += kLineEnd;
        }
        if (rules_.Has(kExportColHeadings))
            text_ += columnHeadings() + kLineEnd;
    }

    // Tickets first..first+count fill the rows column by column; every row
    // of the page is written, also those left empty.
    void writeColumns(int first, int count, int rows)
    {
        QStringList rowTexts(rows, margin_);
        // Tickets run down before they run across. With 5 tickets and 3 rows, the rows hold 1 and
        // 4, 2 and 5, and 3.
        for (int i = 0; i < count; ++i)
            rowTexts[i % rows] += ticketText(first + i + 1) + QLatin1Char(' ');
        for (const QString& row : rowTexts)
            text_ += row + kLineEnd;
    }

    void writeHeadingLine(const QString& left, const QString& right)
    {
        // Pushes the right text to the end of the line: with a line of 80, texts of 20 and 6
        // characters get 54 spaces between them. Texts too long for the line follow each other
        // without a gap, and nothing is cut.
        text_ += margin_ + left + spaces(rules_.maxLineLength - int(left.size() + right.size())) + right +
                 kLineEnd;
    }

    void writeHeading()
    {
        writeHeadingLine(wheel_.WheelName(), QStringLiteral("Page %1").arg(page_));
        writeHeadingLine(QStringLiteral("Wheeling %1 numbers in %2 games for a %3/%4 Win")
                             .arg(wheel_.NumbersAll())
                             .arg(combinations_)
                             .arg(wheel_.MAll())
                             .arg(wheel_.NAll()),
                         wheel_.LottoName());
        writeHeadingLine(QStringLiteral("Re: ") + wheel_.Reference(),
                         QStringLiteral("Printed: ") + printedDate_);
    }

    QStringList yourNumbersLines() const
    {
        const tNumbersList& list = wheel_.PlayerNumbers();
        QStringList lines;
        QString line = QStringLiteral("Your Numbers: ");
        for (int i = 1; i <= list[0]; ++i) {
            // Allows for two digits and a dash. At a line length of 80, 22 numbers fit after the
            // 14 characters of the opening text, and further lines are indented by the same 14.
            if (line.size() + 3 > rules_.maxLineLength) {
                lines << line;
                line = spaces(14);
            }
            line += QStringLiteral("%1").arg(list[i], 2, 10, QLatin1Char('0'));
            if (i < list[0])
                line += QLatin1Char('-');
        }
        lines << line;
        return lines;
    }

    QString columnHeadings() const
    {
        const QString one = columnTitles(wheel_.PickAll(), rules_).join(QLatin1Char(','));
        // The titles are repeated for every ticket column and joined by commas whatever separator
        // the tickets use: two columns of two numbers give B1,B2,B1,B2.
        return QStringList(int(columns_), one).join(QLatin1Char(','));
    }

    // j counts from 1. With a dash as separator, widths of 3, line numbers and sums, ticket 7 with
    // 3, 11 and 24 becomes "  7-03-11-24- 38".
    QString ticketText(int j) const
    {
        uint8_t ticket[kCombinationBytes];
        wheel_.Ticket(j, ticket);
        // Keeps the loop below within the buffer, whatever pick the wheel reports.
        const int pick = std::min(wheel_.PickAll(), kCombinationBytes);
        QStringList parts;
        if (rules_.Has(kExportLineNumbers))
            parts << QStringLiteral("%1").arg(j, numberWidth_);
        int sum = 0;
        for (int q = 0; q < pick; ++q) {
            parts << QStringLiteral("%1").arg(ticket[q], 2, 10, QLatin1Char('0'));
            sum += ticket[q];
        }
        if (rules_.Has(kExportSums))
            parts << QStringLiteral("%1").arg(sum, sumWidth_);
        return parts.join(separator_);
    }

    const tWheel& wheel_;
    const tExportRules& rules_;
    const QString printedDate_;
    const QString margin_;
    const QString separator_;
    const int combinations_;
    int numberWidth_ = 1;
    int sumWidth_ = 1;
    int64_t columns_ = 1;
    int rows_ = 0;
    int firstRows_ = 0;
    int page_ = 0;
    QString text_;
};

tExportResult writeAtomically(const QString& fileName, const QByteArray& bytes)
{
    const tAtomicWriteResult result = WriteFileAtomically(fileName, bytes);
    if (result.ok())
        return {};
    // An error number of 0 would give a text that speaks of success, so a general input/output
    // error is named instead.
    return {false, QString::fromLocal8Bit(std::strerror(result.error ? result.error : EIO))};
}

} // namespace

QString ExportSeparatorText(tExportSeparator separator)
{
    switch (separator) {
    case tExportSeparator::Comma:
        return QStringLiteral(",");
    case tExportSeparator::Dash:
        return QStringLiteral("-");
    case tExportSeparator::Space:
        return QStringLiteral(" ");
    case tExportSeparator::Tab:
        return QStringLiteral("\t");
    case tExportSeparator::Nothing:
        break;
    }
    return {};
}

// Gives for example "[Sums,Csv],Comma,80,0,60": the options, separator, line length, left margin
// and lines per page.
QString ExportRulesToText(const tExportRules& rules)
{
    QStringList names;
    for (const tOptionName& entry : kOptionNames)
        if (rules.Has(entry.option))
            names << QLatin1String(entry.name);
    return QStringLiteral("[%1],%2,%3,%4,%5")
        .arg(names.join(QLatin1Char(',')), QLatin1String(kSeparatorNames[std::size_t(rules.separator)]))
        .arg(rules.maxLineLength)
        .arg(rules.leftMargin)
        .arg(rules.linesPerPage);
}

tExportRules ExportRulesFromText(const QString& text)
{
    tExportRules rules;
    const qsizetype close = text.indexOf(QLatin1Char(']'));
    // Without a "]" the position is -1 and left() returns the whole text, so the options are still
    // read while the other values fall back. A text that does not start with "[" keeps the default
    // rules entirely.
    const QString flags = text.left(close);
    if (!flags.startsWith(QLatin1Char('[')))
        return rules;
    rules.options = 0;
    // Names are matched without regard to case, and unknown ones are skipped.
    for (const QString& piece : flags.mid(1).split(QLatin1Char(',')))
        for (const tOptionName& entry : kOptionNames)
            if (piece.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0)
                rules.options |= entry.option;
    // Skips the bracket and the comma after it. Splitting an empty text still yields one empty
    // piece, so rest[0] exists in every case.
    const QStringList rest = (close < 0 ? QString() : text.mid(close + 2)).split(QLatin1Char(','));
    for (std::size_t s = 0; s < kSeparatorNames.size(); ++s)
        if (rest[0].compare(QLatin1String(kSeparatorNames[s]), Qt::CaseInsensitive) == 0)
            rules.separator = tExportSeparator(s);
    // A missing number counts as 0. That makes the line length 80, the margin 0 and the page
    // unlimited.
    const auto number = [&rest](int i) { return i < rest.size() ? lenientInt(rest[i]) : 0; };
    rules.maxLineLength = number(1) == 0 ? 80 : number(1);
    rules.leftMargin = number(2);
    rules.linesPerPage = number(3);
    return rules;
}

QByteArray ExportWheelBytes(const tWheel& wheel, const tExportRules& rules, const QString& printedDate)
{
    // The writer is not created for a wheel without tickets; the result is then empty, whereas the
    // CSV form still has its title line.
    if (!wheel.HasTickets())
        return {};
    return tExportWriter(wheel, rules, printedDate).Text();
}

QByteArray ExportWheelCsv(const tWheel& wheel, const tExportRules& rules)
{
    const int pick = std::min(wheel.PickAll(), kCombinationBytes);
    QString text = columnTitles(pick, rules).join(QLatin1Char(',')) + kLineEnd;
    for (int j = 1; wheel.HasTickets() && j <= wheel.Combinations(); ++j) {
        uint8_t ticket[kCombinationBytes];
        wheel.Ticket(j, ticket);
        QStringList row;
        if (rules.Has(kExportLineNumbers))
            row << QString::number(j);
        // Numbers are not padded here: ticket 1 with 3, 11 and 24 becomes 1,3,11,24,38 when line
        // numbers and sums are on.
        for (int q = 0; q < pick; ++q)
            row << QString::number(ticket[q]);
        if (rules.Has(kExportSums))
            row << QString::number(ByteSum(ticket, pick));
        text += row.join(QLatin1Char(',')) + kLineEnd;
    }
    return text.toLatin1();
}

tExportResult ExportWheelText(const tWheel& wheel, const tExportRules& rules, const QString& fileName)
{
    const QString today = QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
    return writeAtomically(fileName, ExportWheelBytes(wheel, rules, today));
}

tExportResult ExportWheelCsvFile(const tWheel& wheel, const tExportRules& rules, const QString& fileName)
{
    return writeAtomically(fileName, ExportWheelCsv(wheel, rules));
}

tExportResult ExportWheelFile(const tWheel& wheel, const tExportRules& rules, const QString& fileName)
{
    return rules.Has(kExportCsv) ? ExportWheelCsvFile(wheel, rules, fileName)
                                 : ExportWheelText(wheel, rules, fileName);
}

QString ExportTicketsText(const tWheel& wheel, const tExportRules& rules)
{
    if (!wheel.HasTickets())
        return {};
    // The date can stay empty because Tickets() writes no heading.
    return tExportWriter(wheel, rules, QString()).Tickets();
}

QString ExportFileName(const QString& wheelCode, bool csv)
{
    return QStringLiteral("Export_Of_") + wheelCode + (csv ? QStringLiteral(".csv") : QStringLiteral(".txt"));
}

QString WithExportExtension(const QString& path, bool csv)
{
    // Looks for a dot in the last part of the path only, so one in a folder name does not count:
    // "/a.b/list" gets the extension, "list.dat" stays as it is. Without a "/" the whole path is
    // the name.
    const QString name = path.mid(path.lastIndexOf(u'/') + 1);
    if (name.contains(u'.'))
        return path;
    return path + (csv ? QStringLiteral(".csv") : QStringLiteral(".txt"));
}
