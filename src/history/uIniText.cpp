/*
 * Keeps an INI text as a list of lines without their endings and scans that list anew for each
 * lookup, so no index has to follow the edits. A lookup has two stages: the section name gives a
 * span of line numbers, then the key is sought inside that span. Edits insert or remove lines,
 * which makes spans found earlier stale, so find again after a change.
 */
#include "history/uIniText.h"

#include "qelutils/uCodePage.h"

#include <QStringDecoder>

#include <algorithm>

namespace {

// The name is trimmed inside the brackets too, so "[ Main ]" gives "Main". A line with text after
// the closing bracket is no header.
std::optional<QString> sectionName(const QString& line)
{
    const QString trimmed = line.trimmed();
    if (trimmed.size() < 2 || !trimmed.startsWith(u'[') || !trimmed.endsWith(u']'))
        return std::nullopt;
    return trimmed.mid(1, trimmed.size() - 2).trimmed();
}

// The key of a "key=value" line; none for other lines.
std::optional<QString> keyOf(const QString& line)
{
    const QString trimmed = line.trimmed();
    const qsizetype equals = trimmed.indexOf(u'=');
    // An index of -1 means no "=", and 0 means nothing stands before it, so "=5" has no key.
    if (equals <= 0 || trimmed.startsWith(u';') || trimmed.startsWith(u'['))
        return std::nullopt;
    return trimmed.left(equals).trimmed();
}

// Splits at the first "=", so "a=b=c" gives "b=c". Call it for lines that keyOf accepts: without
// an "=" the whole line would come back.
QString valueOf(const QString& line)
{
    return line.mid(line.indexOf(u'=') + 1).trimmed();
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

QString DecodeSharedText(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    // hasError is meaningful only after the conversion above has run. One bad sequence makes the
    // whole text Windows-1252; the two encodings are not mixed.
    return utf8.hasError() ? Cp1252ToString(bytes) : text;
}

tIniText::tIniText(const QString& text)
{
    lines_ = text.split(u'\n');
    for (QString& line : lines_)
        if (line.endsWith(u'\r'))
            line.chop(1);
    // A text ending in a line break splits into one empty piece too many, which would be written
    // back as an extra blank line.
    if (!lines_.isEmpty() && lines_.last().isEmpty())
        lines_.removeLast();
}

tIniText tIniText::FromBytes(const QByteArray& bytes)
{
    return tIniText(DecodeSharedText(bytes));
}

QByteArray tIniText::ToBytes() const
{
    QByteArray bytes;
    for (const QString& line : lines_)
        bytes += line.toUtf8() + "\r\n";
    return bytes;
}

std::optional<QString> tIniText::Value(const QString& section, const QString& key) const
{
    const auto span = find(section);
    if (!span)
        return std::nullopt;
    const int line = keyLine(*span, key);
    if (line < 0)
        return std::nullopt;
    return valueOf(lines_[line]);
}

void tIniText::Set(const QString& section, const QString& key, const QString& value)
{
    const QString text = key + u'=' + value;
    const auto span = find(section);
    if (!span) {
        lines_ << u'[' + section + u']' << text;
        return;
    }
    const int line = keyLine(*span, key);
    if (line >= 0) {
        // Replaces the whole line, so the key's spelling and spacing become the caller's.
        lines_[line] = text;
        return;
    }
    int after = span->end;
    while (after - 1 > span->header && lines_[after - 1].trimmed().isEmpty())
        --after;
    lines_.insert(after, text);
}

bool tIniText::Remove(const QString& section, const QString& key, bool eraseEmpty)
{
    const auto span = find(section);
    if (!span)
        return false;
    const int line = keyLine(*span, key);
    if (line < 0)
        return false;
    lines_.removeAt(line);
    // The section lost a line, so the old end would now take in the next section's header.
    const tSpan shorter{span->header, span->end - 1};
    if (eraseEmpty && !hasKeys(shorter))
        erase(shorter);
    return true;
}

int tIniText::SweepEmpty(const QStringList& keep)
{
    int erased = 0;
    int end = int(lines_.size());
    // Goes from the bottom up, so removals do not shift the headers still to be visited.
    for (int header = end - 1; header >= 0; --header) {
        const auto name = sectionName(lines_[header]);
        if (!name)
            continue;
        for (int line = end - 1; line > header; --line)
            if (keyOf(lines_[line]) && valueOf(lines_[line]).isEmpty()) {
                lines_.removeAt(line);
                --end;
            }
        const tSpan span{header, end};
        const bool kept =
            std::any_of(keep.begin(), keep.end(), [&](const QString& k) { return sameName(k, *name); });
        // Sections named in keep have lost their empty keys by now; only their header and other
        // lines are spared.
        if (!kept && !hasKeys(span)) {
            erase(span);
            ++erased;
        }
        // This header's line is where the section above ends, whether or not this section was
        // erased.
        end = header;
    }
    return erased;
}

// Takes the first section of the name; a later one with the same name is not looked at.
std::optional<tIniText::tSpan> tIniText::find(const QString& section) const
{
    for (int header = 0; header < lines_.size(); ++header) {
        const auto name = sectionName(lines_[header]);
        if (!name || !sameName(*name, section))
            continue;
        int end = header + 1;
        while (end < lines_.size() && !sectionName(lines_[end]))
            ++end;
        return tSpan{header, end};
    }
    return std::nullopt;
}

int tIniText::keyLine(const tSpan& span, const QString& key) const
{
    for (int line = span.header + 1; line < span.end; ++line) {
        const auto name = keyOf(lines_[line]);
        if (name && sameName(*name, key))
            return line;
    }
    return -1;
}

// Comments and blank lines do not count as keys, so erasing a section without keys drops its
// comments too.
bool tIniText::hasKeys(const tSpan& span) const
{
    for (int line = span.header + 1; line < span.end; ++line)
        if (keyOf(lines_[line]))
            return true;
    return false;
}

void tIniText::erase(const tSpan& span)
{
    lines_.remove(span.header, span.end - span.header);
}
