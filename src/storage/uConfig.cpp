/*
 * Keeps an INI-style settings file in memory as ordered sections of ordered lines and writes it
 * back whole. Loading and writing clean names the same way and meet in sectionNamed and
 * appendLine, while readers go through findLine; lookups compare case-folded names, with hash
 * indexes that hold positions in the vectors. Code that removes lines or sections must therefore
 * rebuild the index concerned. Writes change only memory and set modified_, until Flush gives up
 * the store's own lock, tests for another holder, writes, and takes the lock again.
 */
#include "storage/uConfig.h"

#include "platform/uAtomicFile.h"
#include "platform/uFileLock.h"
#include "qelutils/uCodePage.h"
#include "storage/uLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringTokenizer>
#include <QVarLengthArray>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <unistd.h>

namespace {

bool SameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Line breaks would split a line of the file; "=" would move a key's end.
QString CleanValue(QString text)
{
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    return text;
}

// Loading, lookup and writing all pass keys through here, so a key written as "a=b" is stored as
// "a_b" and still found when asked for as "a=b".
QString CleanKey(const QString& key)
{
    QString clean = CleanValue(key).trimmed();
    clean.replace(u'=', u'_');
    return clean;
}

// Sections of this many lines or more find their keys through an index.
constexpr std::size_t kIndexedLines = 16;

// A name case-folded code point by code point, on the stack when short, so
// that looking a name up allocates nothing.
class tFolded
{
public:
    explicit tFolded(QStringView text)
    {
        // One unit may fold to two (outside the first plane), never more.
        chars_.resize(text.size() * 2);
        const char16_t* in = text.utf16();
        char16_t* out = chars_.data();
        for (qsizetype i = 0; i < text.size(); ++i) {
            char32_t c = in[i];
            // ASCII needs no Unicode tables: only A to Z change, by adding 32.
            if (c < 0x80) {
                *out++ = char16_t(c >= 'A' && c <= 'Z' ? c + 32 : c);
                continue;
            }
            // A surrogate pair is joined so that it folds as one character; a lone half goes on as
            // it is.
            if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(in[i + 1]))
                c = QChar::surrogateToUcs4(char16_t(c), in[++i]);
            const char32_t folded = QChar::toCaseFolded(c);
            if (QChar::requiresSurrogates(folded)) {
                *out++ = QChar::highSurrogate(folded);
                *out++ = QChar::lowSurrogate(folded);
            } else {
                *out++ = char16_t(folded);
            }
        }
        size_ = out - chars_.data();
    }
    // The view points into this object's buffer. Taken from a temporary, it is good only until the
    // end of the full expression, which is enough for a lookup call but not for keeping it in a
    // variable.
    QStringView View() const { return {chars_.constData(), size_}; }
    // The form to keep beside text: text itself when folding leaves it as it is.
    QString Beside(const QString& text) const { return View() == text ? text : View().toString(); }

private:
    // Room is taken for two units per input unit, so names of up to 32 units stay on the stack.
    QVarLengthArray<char16_t, 64> chars_;
    qsizetype size_ = 0;
};

// Unlike in a key, "=" may stay: loadText recognises a header by its brackets before it looks for
// "=".
QString CleanSection(const QString& name)
{
    return CleanValue(name).trimmed();
}

QString DecodeText(const QByteArray& bytes)
{
    // The decoder does its work when its result is turned into a QString, so hasError may be asked
    // only after that. A single bad sequence makes the whole file be read as code page 1252;
    // writing is in UTF-8 in both cases.
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    return utf8.hasError() ? Cp1252ToString(bytes) : text;
}

// Decimal is tried first, then the hexadecimal prefixes: "31", "$1F" and "0x1F" all give 31.
// Trailing letters, an empty text or a number beyond 64 bits give no value.
std::optional<qint64> ParseInteger(const QString& text)
{
    const QString t = text.trimmed();
    bool ok = false;
    qint64 value = t.toLongLong(&ok, 10);
    if (!ok && t.startsWith(u'$'))
        value = t.mid(1).toLongLong(&ok, 16);
    else if (!ok && t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        value = t.mid(2).toLongLong(&ok, 16);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

QString FloatText(double value)
{
    // Rounds to a millionth: 0.1234567 becomes 123456.7, then 123457, and is written as
    // "0.123457".
    const double rounded = std::round(value * 1e6) / 1e6;
    QString text = QString::number(rounded, 'f', 6);
    // Six decimals are always printed, so the loop stops at the point at the latest and cannot eat
    // zeros of the whole part: "100.000000" becomes "100." and then "100".
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    // A tiny negative number may round to a signed zero; it is written without the sign.
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

} // namespace

// The path is made absolute once, so a later change of the current folder does not move the file.
// The lock is taken last and kept until a flush or the end.
tConfig::tConfig(const QString& path) : path_(QFileInfo(path).absoluteFilePath())
{
    QDir().mkpath(QFileInfo(path_).absolutePath());
    RemoveStaleTemporaries(path_);
    load();
    holdFile();
}

tConfig::~tConfig()
{
    // SweepEmpty ends in a flush, which takes the lock again, so the release has to come after it.
    if (modified_)
        SweepEmpty();
    releaseFile();
}

std::unique_ptr<tConfig> tConfig::FromText(const QByteArray& text)
{
    // The default constructor is private, which rules out std::make_unique. It leaves path_ empty,
    // and that is how Flush knows there is no file.
    std::unique_ptr<tConfig> config(new tConfig());
    config->loadText(text);
    return config;
}

void tConfig::load()
{
    QFile file(path_);
    // A file that is missing or cannot be opened leaves the store empty and raises nothing.
    if (file.open(QIODevice::ReadOnly))
        loadText(file.readAll());
}

void tConfig::loadText(const QByteArray& bytes)
{
    const QString text = DecodeText(bytes);
    // Points into sections_, which may move its elements when it grows. That happens here only at
    // a header line, where the pointer is set anew.
    tSection* section = nullptr;
    for (QStringView line : QStringTokenizer(text, u'\n')) {
        // Accepts both LF and CR LF line ends.
        if (line.endsWith(u'\r'))
            line.chop(1);
        const QStringView trimmed = line.trimmed();
        // Blank lines are not kept; Text puts one after each section itself.
        if (trimmed.isEmpty())
            continue;
        // One character cannot be both brackets, so a match has at least two and the slice below
        // is never negative.
        if (trimmed.startsWith(u'[') && trimmed.endsWith(u']')) {
            // A header that repeats an earlier name, in whatever case, continues that section
            // under its first spelling, so section names stay unique.
            section = &sectionNamed(trimmed.sliced(1, trimmed.size() - 2).toString());
            continue;
        }
        // Lines before the first header belong to no section and are dropped.
        if (!section)
            continue;
        // Only the first "=" separates: "a=b=c" is key "a" with value "b=c". The key is trimmed
        // but the value is not, so "a = 1" gives the value " 1".
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            appendLine(*section, CleanValue(line.toString()), {}, false);
        else
            appendLine(*section, CleanKey(line.first(equals).toString()),
                       CleanValue(line.sliced(equals + 1).toString()), true);
    }
}

void tConfig::holdFile()
{
    // Without O_CREAT a missing file is not created, and there is then nothing to lock. O_CLOEXEC
    // keeps programs started from here from inheriting the descriptor and, with it, the hold.
    const int fd = ::open(QFile::encodeName(path_).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    if (!LockForSharing(fd, tSharing::DenyWrite)) {
        ::close(fd);
        // The store goes on working without a hold; heldFd_ stays -1.
        return;
    }
    heldFd_ = fd;
}

void tConfig::releaseFile()
{
    if (heldFd_ >= 0)
        ::close(heldFd_);
    // Resetting the descriptor lets this be called again without closing a number that may since
    // belong to something else.
    heldFd_ = -1;
}

// Different names can share a hash, so each candidate's folded name is compared as well.
// sections_.size() stands for "not found".
std::size_t tConfig::placeOfSection(QStringView folded) const
{
    const auto [first, last] = sectionAt_.equal_range(qHash(folded));
    for (auto at = first; at != last; ++at)
        if (sections_[at->second].folded == folded)
            return at->second;
    return sections_.size();
}

const tConfig::tSection* tConfig::findSection(const QString& name) const
{
    const std::size_t place = placeOfSection(tFolded(CleanSection(name)).View());
    return place < sections_.size() ? &sections_[place] : nullptr;
}

tConfig::tSection* tConfig::findSection(const QString& name)
{
    // Casting const away is allowed because this overload is called on a non-const object.
    return const_cast<tSection*>(std::as_const(*this).findSection(name));
}

// The reference holds only until sections_ next grows or loses an element.
tConfig::tSection& tConfig::sectionNamed(const QString& name)
{
    const QString clean = CleanSection(name);
    const tFolded folded(clean);
    const std::size_t place = placeOfSection(folded.View());
    if (place < sections_.size())
        return sections_[place];
    // The size before the append is the new section's position, so this must come before
    // emplace_back.
    sectionAt_.emplace(qHash(folded.View()), sections_.size());
    return sections_.emplace_back(tSection{clean, folded.Beside(clean), {}, {}});
}

// Needed after sections are erased, since those behind them move to lower positions.
void tConfig::indexSections()
{
    sectionAt_.clear();
    for (std::size_t i = 0; i < sections_.size(); ++i)
        sectionAt_.emplace(qHash(QStringView(sections_[i].folded)), i);
}

void tConfig::indexKeys(tSection& section)
{
    // Must be emptied first: indexKey asks placeOfKey, which in a long section trusts these
    // entries. A section that has become short keeps the index empty and is searched instead.
    section.keyAt.clear();
    if (section.lines.size() < kIndexedLines)
        return;
    for (std::size_t i = 0; i < section.lines.size(); ++i)
        indexKey(section, i);
}

// Has to be called in rising order of place, because the first value line of a key to arrive is
// the one lookups will find.
void tConfig::indexKey(tSection& section, std::size_t place)
{
    const tLine& line = section.lines[place];
    // A later line of the same key does not move its first place.
    if (line.isValue && placeOfKey(section, line.folded) == section.lines.size())
        section.keyAt.emplace(qHash(QStringView(line.folded)), place);
}

void tConfig::appendLine(tSection& section, const QString& key, const QString& value, bool isValue)
{
    section.lines.push_back({key, value, isValue, isValue ? tFolded(key).Beside(key) : QString()});
    const std::size_t count = section.lines.size();
    // Up to 15 lines there is no index. The 16th line builds it for all 16, and from the 17th on
    // each new line adds only itself.
    if (count == kIndexedLines)
        indexKeys(section);
    else if (count > kIndexedLines)
        indexKey(section, count - 1);
}

// Gives the same answer on both paths: the first value line of the key, or lines.size(), which the
// search reaches by ending at end().
std::size_t tConfig::placeOfKey(const tSection& section, QStringView folded)
{
    if (section.lines.size() < kIndexedLines) {
        const auto line = std::find_if(section.lines.begin(), section.lines.end(),
                                       [&](const tLine& l) { return l.isValue && l.folded == folded; });
        return std::size_t(line - section.lines.begin());
    }
    // Only value lines are ever indexed, so isValue needs no test here.
    const auto [first, last] = section.keyAt.equal_range(qHash(folded));
    for (auto at = first; at != last; ++at)
        if (section.lines[at->second].folded == folded)
            return at->second;
    return section.lines.size();
}

// The pointer stays good only until lines are added to or removed from the section, or sections to
// or from the store.
const tConfig::tLine* tConfig::findLine(const QString& section, const QString& key) const
{
    const tSection* s = findSection(section);
    if (!s)
        return nullptr;
    const std::size_t place = placeOfKey(*s, tFolded(CleanKey(key)).View());
    return place < s->lines.size() ? &s->lines[place] : nullptr;
}

const QString* tConfig::valueOf(const QString& section, const QString& key) const
{
    const tLine* line = findLine(section, key);
    return line ? &line->value : nullptr;
}

bool tConfig::OpenSection(const QString& name)
{
    // The name becomes current even when no such section exists; the first value written through
    // it then creates the section.
    current_ = CleanSection(name);
    return SectionExists(current_);
}

bool tConfig::SectionExists(const QString& section) const
{
    return findSection(section) != nullptr;
}

QStringList tConfig::Sections() const
{
    QStringList names;
    for (const tSection& section : sections_)
        names << section.name;
    return names;
}

// A key that stands twice in the section is listed twice, in file order; a missing section gives
// an empty list.
QStringList tConfig::Keys(const QString& section) const
{
    QStringList keys;
    if (const tSection* s = findSection(section))
        for (const tLine& line : s->lines)
            if (line.isValue)
                keys << line.key;
    return keys;
}

bool tConfig::KeyExists(const QString& section, const QString& key) const
{
    return findLine(section, key) != nullptr;
}

QString tConfig::ReadString(const QString& section, const QString& key, const QString& fallback) const
{
    const QString* value = valueOf(section, key);
    // A key that is there with an empty value gives that empty text, not the fallback.
    return value ? *value : fallback;
}

int tConfig::ReadInteger(const QString& section, const QString& key, int fallback) const
{
    // Read at 64 bits so that a number too large for int gives the fallback instead of being cut:
    // "$FFFFFFFF" is 4294967295 here, not -1.
    const qint64 value = ReadInt64(section, key, fallback);
    return value >= INT_MIN && value <= INT_MAX ? int(value) : fallback;
}

qint64 tConfig::ReadInt64(const QString& section, const QString& key, qint64 fallback) const
{
    const QString* value = valueOf(section, key);
    if (!value)
        return fallback;
    return ParseInteger(*value).value_or(fallback);
}

// The words are tried before the number: "TRUE" and "2" are true, "$0" is false, and "yes" gives
// the fallback.
bool tConfig::ReadBool(const QString& section, const QString& key, bool fallback) const
{
    const QString* value = valueOf(section, key);
    if (!value)
        return fallback;
    const QString text = value->trimmed();
    if (SameName(text, QStringLiteral("true")))
        return true;
    if (SameName(text, QStringLiteral("false")))
        return false;
    const std::optional<qint64> number = ParseInteger(text);
    return number ? *number != 0 : fallback;
}

double tConfig::ReadFloat(const QString& section, const QString& key, double fallback) const
{
    const QString* value = valueOf(section, key);
    if (!value)
        return fallback;
    QString text = value->trimmed();
    // A comma counts as the decimal separator only when there is no point: "2,5" reads as 2.5,
    // while "1.234,5" keeps its comma, fails to convert and gives the fallback.
    if (!text.contains(u'.'))
        text.replace(u',', u'.');
    bool ok = false;
    const double number = text.toDouble(&ok);
    return ok ? number : fallback;
}

QString tConfig::ReadString(const QString& key, const QString& fallback) const
{
    return ReadString(current_, key, fallback);
}

int tConfig::ReadInteger(const QString& key, int fallback) const
{
    return ReadInteger(current_, key, fallback);
}

qint64 tConfig::ReadInt64(const QString& key, qint64 fallback) const
{
    return ReadInt64(current_, key, fallback);
}

bool tConfig::ReadBool(const QString& key, bool fallback) const
{
    return ReadBool(current_, key, fallback);
}

// current_ is empty until OpenSection names a section, so an empty result here means there is
// nowhere to write.
QString tConfig::targetSection(const QString& section) const
{
    const QString target = section.isEmpty() ? current_ : section;
    if (target.isEmpty())
        throw EConfig(kNoCurrentSection.toStdString());
    return target;
}

// Marks the store modified even when the value stays the same. An existing key keeps its place and
// spelling, and of several equal keys only the first, the one that reads find, is changed.
void tConfig::put(const QString& section, const QString& key, const QString& value)
{
    modified_ = true;
    tSection& s = sectionNamed(section);
    const QString clean = CleanKey(key);
    const std::size_t place = placeOfKey(s, tFolded(clean).View());
    if (place < s.lines.size())
        s.lines[place].value = CleanValue(value);
    else
        appendLine(s, clean, CleanValue(value), true);
}

void tConfig::WriteStrDef(const QString& section, const QString& key, const QString& fallback,
                          const QString& value)
{
    // Resolved before the comparison, so writing a default with no section open raises too.
    const QString target = targetSection(section);
    if (deleteDefaults_ && value == fallback) {
        DeleteKey(target, key);
        // DeleteKey leaves the flag alone when the key was not there, but a write counts as a
        // change in any case.
        modified_ = true;
    } else {
        put(target, key, value);
    }
}

void tConfig::WriteIntDef(const QString& section, const QString& key, int fallback, int value)
{
    // Two integers are equal exactly when their decimal texts are, so comparing texts in
    // WriteStrDef is enough.
    WriteStrDef(section, key, QString::number(fallback), QString::number(value));
}

void tConfig::WriteInt64Def(const QString& section, const QString& key, qint64 fallback, qint64 value)
{
    WriteStrDef(section, key, QString::number(fallback), QString::number(value));
}

void tConfig::WriteBoolDef(const QString& section, const QString& key, bool fallback, bool value)
{
    WriteStrDef(section, key, fallback ? QStringLiteral("1") : QStringLiteral("0"),
                value ? QStringLiteral("1") : QStringLiteral("0"));
}

void tConfig::WriteStrDef(const QString& key, const QString& fallback, const QString& value)
{
    // The empty section name is what targetSection replaces with the current one.
    WriteStrDef(QString(), key, fallback, value);
}

void tConfig::WriteIntDef(const QString& key, int fallback, int value)
{
    WriteIntDef(QString(), key, fallback, value);
}

void tConfig::WriteInt64Def(const QString& key, qint64 fallback, qint64 value)
{
    WriteInt64Def(QString(), key, fallback, value);
}

void tConfig::WriteBoolDef(const QString& key, bool fallback, bool value)
{
    WriteBoolDef(QString(), key, fallback, value);
}

void tConfig::WriteFloatDef(const QString& section, const QString& key, double fallback, double value)
{
    // Does not go through targetSection, so nothing is raised: with no section open the value goes
    // to a section with an empty name, written as "[]".
    const QString target = section.isEmpty() ? current_ : section;
    // Compares the unrounded numbers and does not look at deleteDefaults_. With a default of 0.5,
    // the value 0.5000001 is different and is stored, as "0.5".
    if (value == fallback) {
        DeleteKey(target, key);
        modified_ = true;
    } else {
        put(target, key, FloatText(value));
    }
}

void tConfig::WriteString(const QString& section, const QString& key, const QString& value)
{
    put(targetSection(section), key, value);
}

void tConfig::WriteInteger(const QString& section, const QString& key, int value)
{
    WriteString(section, key, QString::number(value));
}

void tConfig::WriteBool(const QString& section, const QString& key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void tConfig::DeleteKey(const QString& section, const QString& key)
{
    tSection* s = findSection(section);
    if (!s)
        return;
    const tFolded folded(CleanKey(key));
    // Leaving here keeps modified_ unchanged when there is nothing to delete.
    if (placeOfKey(*s, folded.View()) == s->lines.size())
        return;
    // Removes all lines of the key, since a later duplicate left behind would become the value
    // that reads find.
    std::erase_if(s->lines, [&](const tLine& line) { return line.isValue && line.folded == folded.View(); });
    modified_ = true;
    // The lines behind a removed one have moved up, so the stored places no longer fit.
    indexKeys(*s);
}

// current_ is not touched: if the erased section was the current one, the next write through it
// creates it again at the end.
void tConfig::EraseSection(const QString& section)
{
    const tFolded folded(CleanSection(section));
    const auto before = sections_.size();
    std::erase_if(sections_, [&](const tSection& s) { return s.folded == folded.View(); });
    if (sections_.size() != before)
        modified_ = true;
    indexSections();
}

bool tConfig::ReadPlacement(const QString& section, const QString& key, tFormPlacement& form) const
{
    const QString* text = valueOf(section, key);
    if (!text)
        return false;
    // Reached only when the key exists, so without it the caller's form is left as it was.
    ApplyPlacementText(*text, form);
    return true;
}

void tConfig::WritePlacement(const QString& section, const QString& key, const tFormPlacement& form)
{
    WriteString(section, key, PlacementText(form, ReadString(section, key, QString())));
}

void tConfig::SweepEmpty()
{
    for (tSection& s : sections_) {
        // Lines that are not values stay, and a value of nothing but spaces counts as empty.
        std::erase_if(s.lines,
                      [](const tLine& line) { return line.isValue && line.value.trimmed().isEmpty(); });
        indexKeys(s);
    }
    // Runs after the lines are gone, since that can leave a section without values. Kept lines
    // such as comments do not save a section: with no value left it goes, and they go with it.
    std::erase_if(sections_, [](const tSection& s) {
        return std::none_of(s.lines.begin(), s.lines.end(), [](const tLine& line) { return line.isValue; });
    });
    indexSections();
    Flush();
}

bool tConfig::Flush()
{
    modified_ = false;
    if (path_.isEmpty())
        return false;
    // The store's own shared lock would make the test below find the file held, so it is given up
    // first.
    releaseFile();
    const bool held = IsFileLocked(path_);
    const tAtomicWriteResult result = held ? tAtomicWriteResult() : WriteFileAtomically(path_, Text());
    // Taken again whatever the outcome, on the file the path names now, which may be a new one
    // after the write.
    holdFile();
    if (held)
        Log("Settings not written: %s is held by another program.", qUtf8Printable(path_));
    else if (!result.ok())
        Log("Settings could not be written to %s (%s).", qUtf8Printable(path_), std::strerror(result.error));
    return result.ok();
}

// A section A holding x=1 comes out as "[A]", "x=1" and a blank line. Lines that are not values
// get no "=", so loading the text again recognises them as such.
QByteArray tConfig::Text() const
{
    qsizetype length = 0;
    for (const tSection& section : sections_) {
        length += section.name.size() + 5;
        for (const tLine& line : section.lines)
            length += line.key.size() + line.value.size() + 3;
    }
    QString text;
    text.reserve(length);
    for (const tSection& section : sections_) {
        text += u'[';
        text += section.name;
        text += QLatin1String("]\r\n");
        for (const tLine& line : section.lines) {
            text += line.key;
            if (line.isValue) {
                text += u'=';
                text += line.value;
            }
            text += QLatin1String("\r\n");
        }
        text += QLatin1String("\r\n");
    }
    return text.toUtf8();
}
