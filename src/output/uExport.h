#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

class tWheel;

// Laying a wheel's tickets out as a plain text file, and the export options
// with their one-line text form (setting "ExportRules").

enum tExportOption : uint16_t
{
    kExportPageHeadings = 1,
    kExportPageFooters = 2,
    kExportMultiColumn = 4,
    kExportLineNumbers = 8,
    kExportSums = 16,
    kExportYourNrs = 32,
    kExportNotepad = 64,
    kExportClipboard = 128,
    kExportColHeadings = 256,
    kExportCsv = 512, // CSV for spreadsheets instead of the laid-out text
};

enum class tExportSeparator : uint8_t
{
    Comma,
    Dash,
    Space,
    Tab,
    Nothing,
};

struct tExportRules
{
    uint16_t options = kExportPageHeadings | kExportLineNumbers | kExportSums | kExportYourNrs |
                       kExportNotepad | kExportClipboard;
    tExportSeparator separator = tExportSeparator::Dash;
    int32_t maxLineLength = 80;
    int32_t leftMargin = 0;
    int32_t linesPerPage = 60;

    bool Has(tExportOption option) const { return (options & option) != 0; }

    friend bool operator==(const tExportRules&, const tExportRules&) = default;
};

// "[PageHeadings,YourNrs,...],Dash,80,0,60".
QString ExportRulesToText(const tExportRules& rules);
// Lenient: what cannot be read keeps its default.
tExportRules ExportRulesFromText(const QString& text);

// The separator's characters: ",", "-", " ", a tab or nothing.
QString ExportSeparatorText(tExportSeparator separator);

// The file's bytes: 8-bit text, CR LF line ends. printedDate is the text the
// page headings show after "Printed: ". The wheel must have its numbers set.
QByteArray ExportWheelBytes(const tWheel& wheel, const tExportRules& rules, const QString& printedDate);

// The tickets as CSV for spreadsheets: a header row ("Line" when LineNumbers
// is set, "B1".."B<pick'>", "Sum" when Sums is set), then one row per ticket,
// one number per column; CR LF line ends. The other options do not apply.
QByteArray ExportWheelCsv(const tWheel& wheel, const tExportRules& rules);

struct tExportResult
{
    bool ok = true;
    QString error; // the system's text of the failing step
};

// Writes ExportWheelBytes (today's date) to fileName, replacing it atomically.
tExportResult ExportWheelText(const tWheel& wheel, const tExportRules& rules, const QString& fileName);
// Writes ExportWheelCsv to fileName the same way.
tExportResult ExportWheelCsvFile(const tWheel& wheel, const tExportRules& rules, const QString& fileName);
// ExportWheelCsvFile when the rules ask for CSV, else ExportWheelText.
tExportResult ExportWheelFile(const tWheel& wheel, const tExportRules& rules, const QString& fileName);

// The tickets alone, one a line with "\n" line ends, each as the text
// export writes it (separator, ticket number, sum): for pasting elsewhere.
QString ExportTicketsText(const tWheel& wheel, const tExportRules& rules);

// "Export_Of_" + the wheel code + ".txt" (".csv" for CSV).
QString ExportFileName(const QString& wheelCode, bool csv);
// The path with ".txt" (".csv") added when its file name has no ".".
QString WithExportExtension(const QString& path, bool csv);
