/*
 * Reads and writes the versions file: a header, then a plain or deflated body whose lines form
 * bracketed sections. UnpackVersions gives the body for Parse, which joins each section into one
 * text; the lookup functions then find entries in that text by the ";" and "]" around them. The
 * local copy is scrambled by adding key bytes and restored by subtracting the same ones. Bad input
 * yields an error text, an empty value or −1.
 */
#include "online/uVersionsFile.h"

#include "online/uInflate.h"
#include "qelutils/qelutils.h"

#include <algorithm>

namespace {

constexpr quint32 kVersionsKeySeed = 0x2F61C5A7;
constexpr int kVersionsKeyLength = 25;

// The text cut at every run of CR and LF, without empty parts. The breaks are
// found by indexOf, which is much quicker over a long text than a loop here.
QStringList nonEmptyLines(const QString& text)
{
    QStringList lines;
    qsizetype nextCr = text.indexOf(u'\r');
    qsizetype nextLf = text.indexOf(u'\n');
    qsizetype start = 0;
    while (start <= text.size()) {
        // A break is searched for again only once start has passed it, so a text without CR is
        // scanned for CR just once.
        if (nextCr >= 0 && nextCr < start)
            nextCr = text.indexOf(u'\r', start);
        if (nextLf >= 0 && nextLf < start)
            nextLf = text.indexOf(u'\n', start);
        const qsizetype end = nextCr < 0 ? (nextLf < 0 ? text.size() : nextLf)
                                         : (nextLf < 0 ? nextCr : std::min(nextCr, nextLf));
        // Between the CR and LF of one line break the part is empty and is dropped.
        if (end > start)
            lines.append(text.sliced(start, end - start));
        start = end + 1;
    }
    return lines;
}

// Section n (1-based) joins its lines with ";" after every line but the first.
QString joinSection(const QStringList& lines, int n)
{
    QString text;
    for (int i = 0; i < lines.size(); ++i) {
        text += lines.at(i);
        // The lines "[L=f]", "a=1", "b=2" become "[L=f]a=1;b=2;". Section 2 gets no separators and
        // its lines run together.
        if (i > 0 && n != 2)
            text += u';';
    }
    return text;
}

bool isHexDigits(const QByteArray& text)
{
    for (const char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
            return false;
    return true;
}

} // namespace

tVersionsBody UnpackVersions(const QByteArray& data, const QString& name)
{
    tVersionsBody result;
    if (data.isEmpty()) {
        result.error = QStringLiteral("No file: %1.").arg(name);
        return result;
    }
    if (!data.startsWith(kVersionsMagic) || data.size() < kVersionsHeaderSize) {
        result.error = QStringLiteral("Data is not in correct format");
        return result;
    }
    const QByteArray field = data.mid(4, 8);
    // The conversion below does not ask whether toUInt succeeded, so the digits are checked first.
    if (!isHexDigits(field)) {
        result.error = QStringLiteral("Data is not in correct format");
        return result;
    }
    const QByteArray rest = data.mid(kVersionsHeaderSize);
    // Eight zeros mark a plain body. A packed one can't produce them: its length would have to
    // equal the mask, far above kVersionsBodyLimit.
    if (field == "00000000") {
        result.body = rest;
        return result;
    }
    result.compressed = true;
    // A body of 16 bytes (0x10) has the field "5A3C96F1", and the mask turns that back into 0x10.
    const quint32 expected = field.toUInt(nullptr, 16) ^ kVersionsLengthMask;
    const std::optional<QByteArray> body = InflateBounded(rest, kVersionsBodyLimit);
    if (!body || quint32(body->size()) != expected) {
        result.error = QStringLiteral("Error decompressing file %1.").arg(name);
        return result;
    }
    result.body = *body;
    return result;
}

QByteArray PackVersions(const QByteArray& body, bool compress)
{
    if (!compress)
        return kVersionsMagic + QByteArrayLiteral("00000000") + body;
    const quint32 field = quint32(body.size()) ^ kVersionsLengthMask;
    // Padded to eight digits because the body is expected right after byte 12.
    return kVersionsMagic + QByteArray::number(field, 16).rightJustified(8, '0').toUpper() + Deflate(body);
}

QByteArray VersionsKey()
{
    return KeyText(kVersionsKeySeed, kVersionsKeyLength);
}

QByteArray ScrambleLocalCopy(const QByteArray& data)
{
    QByteArray bytes = data;
    AddKeyBytes(bytes, VersionsKey());
    return bytes;
}

QByteArray DescrambleLocalCopy(const QByteArray& data)
{
    QByteArray bytes = data;
    SubtractKeyBytes(bytes, VersionsKey());
    return bytes;
}

tVersionsSections tVersionsSections::Parse(const QByteArray& body)
{
    tVersionsSections result;
    QList<QStringList> grouped;
    const QString text = QString::fromLatin1(body);
    for (const QString& line : nonEmptyLines(text)) {
        if (line.startsWith(u'['))
            grouped.append(QStringList());
        // Lines before the first "[" belong to no section and are dropped.
        if (!grouped.isEmpty())
            grouped.last().append(line);
    }
    // Makes four entries whatever the body holds: missing sections are empty and further ones are
    // ignored, so Section(1) to Section(4) stay in range.
    for (int n = 1; n <= 4; ++n)
        result.sections.append(n <= grouped.size() ? joinSection(grouped.at(n - 1), n) : QString());
    return result;
}

// Needs the four entries that Parse makes; on a default-constructed object Section has nothing to
// read.
bool tVersionsSections::Valid() const
{
    return Section(1).startsWith(u'[') && Section(3).startsWith(u'[') && Section(4).startsWith(u'[');
}

QString SectionFolder(const QString& section)
{
    const qsizetype close = section.indexOf(u']');
    const QString header = close < 0 ? section : section.left(close);
    const qsizetype equals = header.indexOf(u'=');
    return equals < 0 ? QString() : header.mid(equals + 1).trimmed();
}

int EntryPosition(const QString& section, const QString& key)
{
    // Searched in place, so that the position is one in section and a lookup
    // does not copy the whole section.
    const QString wanted = key + u'=';
    for (qsizetype at = section.indexOf(wanted, 0, Qt::CaseInsensitive); at >= 0;
         at = section.indexOf(wanted, at + 1, Qt::CaseInsensitive)) {
        // The character before must end a header or an entry, so that "ver" is not found inside
        // "xver=1".
        if (at > 0 && (section.at(at - 1) == u';' || section.at(at - 1) == u']'))
            return int(at);
    }
    return -1;
}

// For "a=1,2,3;" and n = 2 the result is "2"; an n past the last value gives an empty text. A
// position of −1 is accepted, so EntryPosition's result can be passed on unchecked.
QString EntryValue(const QString& section, int position, int n)
{
    if (position < 0 || n < 1)
        return {};
    const qsizetype equals = section.indexOf(u'=', position);
    if (equals < 0)
        return {};
    const qsizetype end = section.indexOf(u';', equals);
    const QString values = section.mid(equals + 1, end < 0 ? -1 : end - equals - 1);
    return values.section(u',', n - 1, n - 1).trimmed();
}

QList<std::pair<QString, QString>> SectionEntries(const QString& section)
{
    QList<std::pair<QString, QString>> entries;
    const qsizetype close = section.indexOf(u']');
    if (close < 0)
        return entries;
    for (const QString& item : section.mid(close + 1).split(u';', Qt::SkipEmptyParts)) {
        const qsizetype equals = item.indexOf(u'=');
        // Items without a name or "=" are left out; the value keeps its commas and spaces.
        if (equals > 0)
            entries.append({item.left(equals).trimmed(), item.mid(equals + 1)});
    }
    return entries;
}
