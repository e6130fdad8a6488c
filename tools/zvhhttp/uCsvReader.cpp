/*
 * Splits CSV text into records in one pass. The bytes are decoded first and the separator is
 * settled from the first line before any field is read. A splitter then walks the text with a
 * position and a line counter that its methods share: a record is read field by field, and each
 * field leaves the character that ended it for the record to judge.
 */
#include "uCsvReader.h"

#include "uImportError.h"

#include <QString>

#include <algorithm>

namespace {

// Counts the candidates up to the first line break outside quotes. On a tie the earlier candidate
// stays, so a line with none of them gives a comma; "date;1,5;2" has two semicolons against one
// comma and gives a semicolon.
QChar separatorOf(const QString& text)
{
    const QChar candidates[] = {QLatin1Char(','), QLatin1Char(';'), QLatin1Char('\t')};
    int counts[3] = {0, 0, 0};
    bool quoted = false;
    for (const QChar c : text) {
        if (c == QLatin1Char('\n') && !quoted)
            break;
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        for (int k = 0; k < 3; ++k)
            counts[k] += !quoted && c == candidates[k] ? 1 : 0;
    }
    int best = 0;
    for (int k = 1; k < 3; ++k)
        if (counts[k] > counts[best])
            best = k;
    return candidates[best];
}

class tRecordSplitter
{
public:
    explicit tRecordSplitter(const QString& text) : text_(text), separator_(separatorOf(text)) {}

    std::vector<tCsvRecord> Records()
    {
        std::vector<tCsvRecord> records;
        while (position_ < text_.size()) {
            // Braces evaluate left to right, so line_ is taken before readRecord moves it on.
            tCsvRecord record{line_, readRecord()};
            // A row of separators alone, such as ",,", is dropped too; its line still counts for
            // the rows after it.
            if (std::any_of(record.fields.begin(), record.fields.end(),
                            [](const QString& field) { return !field.isEmpty(); }))
                records.push_back(std::move(record));
        }
        return records;
    }

private:
    QStringList readRecord()
    {
        QStringList fields;
        for (;;) {
            fields << readField().trimmed();
            // The end of the text closes a record without a line break. After a trailing separator
            // the loop runs once more, so "5," gives two fields, the second empty.
            if (position_ >= text_.size())
                return fields;
            const QChar c = text_[position_++];
            if (c == QLatin1Char('\n')) {
                ++line_;
                return fields;
            }
        }
    }

    // Reads up to the next separator or line end, which stays unread. A quote
    // opens a quoted field only at its start; elsewhere it is a character.
    QString readField()
    {
        QString field;
        const int start = line_;
        bool quoted = false;
        while (position_ < text_.size()) {
            const QChar c = text_[position_];
            if (quoted) {
                ++position_;
                if (c == QLatin1Char('"') && position_ < text_.size() &&
                    text_[position_] == QLatin1Char('"')) {
                    field += c;
                    ++position_;
                } else if (c == QLatin1Char('"')) {
                    quoted = false;
                } else {
                    // Line breaks inside quotes count as well, or the line numbers of later
                    // records and errors would fall behind.
                    line_ += c == QLatin1Char('\n') ? 1 : 0;
                    field += c;
                }
            } else if (c == separator_ || c == QLatin1Char('\n')) {
                return field;
            } else if (c == QLatin1Char('"') || c == QLatin1Char('\r')) {
                ++position_;
                // Blanks before the quote do not keep it from opening the field; readRecord trims
                // them off.
                if (c == QLatin1Char('"') && field.trimmed().isEmpty())
                    quoted = true;
                else if (c == QLatin1Char('"'))
                    field += c;
            } else {
                // Takes at least one character, since the branches above caught all four that stop
                // plainRun; without that this loop would not end.
                field += plainRun();
            }
        }
        if (quoted)
            throw EImport(start, QStringLiteral("a quoted field does not end"));
        return field;
    }

    // The characters from here up to the next separator, line end, quote or
    // CR, taken in one piece rather than a character at a time.
    QStringView plainRun()
    {
        const qsizetype start = position_;
        while (position_ < text_.size()) {
            const QChar c = text_[position_];
            if (c == separator_ || c == QLatin1Char('\n') || c == QLatin1Char('"') || c == QLatin1Char('\r'))
                break;
            ++position_;
        }
        return QStringView(text_).sliced(start, position_ - start);
    }

    const QString text_;
    const QChar separator_;
    qsizetype position_ = 0;
    int line_ = 1;
};

} // namespace

std::vector<tCsvRecord> ReadCsvRecords(const QByteArray& csv)
{
    QString text = QString::fromUtf8(csv);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return tRecordSplitter(text).Records();
}
