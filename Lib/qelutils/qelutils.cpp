/*
 * Parses, formats and edits texts, numbers, dates, paths, version numbers and colours, and adds or
 * subtracts key bytes. The functions keep no state of their own, but LenientInt, LenientFloat and
 * grouped FormatInt follow the default QLocale, so their results can change with it. SplitToken
 * and NextInt consume the text they are given, so repeated calls walk through a list;
 * VersionNumber is built on NextInt in this way. Parsers tend to stop at the first character they
 * cannot use and return what they have, or a zero, empty or null value, and HexToCard alone
 * throws. Colour names and key bytes come as pairs of opposite functions that must stay in step.
 */
#include "qelutils/qelutils.h"

#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <array>

namespace {

QChar thousandsSeparator()
{
    // A locale without grouping gives a null QChar, which matchesSeparator refuses to match, so a
    // NUL character in the text is not taken for a separator.
    const QString separator = QLocale().groupSeparator();
    return separator.isEmpty() ? QChar() : separator.front();
}

QChar decimalSeparator()
{
    const QString separator = QLocale().decimalPoint();
    return separator.isEmpty() ? QChar(u'.') : separator.front();
}

// One hexadecimal digit, -1 for anything else.
int hexDigit(QChar c)
{
    const char16_t u = c.toUpper().unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

QPair<QChar, QChar> markPair(const QString& marks)
{
    // marks must not be empty, as front() needs a character; TextBetween and TextInside check this
    // before calling.
    return {marks.front(), marks.size() > 1 ? marks.at(1) : marks.front()};
}

bool matchesSeparator(QChar c, QChar separator)
{
    return !separator.isNull() && c == separator;
}

qint32 lenientInt(QStringView text)
{
    // With "," as the separator, "Total: 1,234 kg" skips to the 1, passes over the comma and stops
    // at the blank, giving 1234. A "-" also ends the skipping, so "a-b 5" stops at "b" and gives
    // 0.
    const QChar separator = thousandsSeparator();
    const QChar* at = text.begin();
    while (at != text.end() && !IsDigit(*at) && *at != u'-' && !matchesSeparator(*at, separator))
        ++at;
    const bool negative = at != text.end() && *at == u'-';
    if (negative)
        ++at;
    quint64 value = 0;
    for (; at != text.end(); ++at) {
        const QChar c = *at;
        if (IsDigit(c))
            value = value * 10 + quint64(c.unicode() - u'0');
        else if (!matchesSeparator(c, separator))
            break;
    }
    // Overflow wraps instead of clamping: the low 31 bits are kept, so 2147483649 gives 1. The
    // masked value is never negative, which makes the negation below free of overflow.
    const auto result = qint32(value & 0x7FFFFFFF);
    return negative ? -result : result;
}

} // namespace

// *** Texts and numbers

QString SplitToken(QString& text, const QString& delimiter)
{
    // An empty delimiter counts as not found; indexOf would report it at 0 and the text would
    // never get shorter.
    const qsizetype at = delimiter.isEmpty() ? -1 : text.indexOf(delimiter);
    if (at < 0) {
        QString token = text;
        text.clear();
        return token;
    }
    const QString token = text.left(at);
    text.remove(0, at + delimiter.size());
    return token;
}

int NextInt(QString& text, const QString& delimiters)
{
    const QStringView view(text);
    const qsizetype at =
        std::find_if(view.begin(), view.end(), [&](QChar c) { return delimiters.contains(c); }) -
        view.begin();
    // The view points into text, so the number must be read before text is changed. With "." as
    // delimiter, "12.5" returns 12 and leaves "5".
    const int value = lenientInt(view.first(at));
    // Taken off the front in place, without copying the rest.
    if (at < text.size())
        text.remove(0, at + 1);
    else
        text.clear();
    return value;
}

qint32 LenientInt(const QString& text)
{
    return lenientInt(text);
}

double LenientFloat(const QString& text)
{
    // A capital E anywhere selects a strict reading: apart from surrounding blanks the whole text
    // must be a number with a "." point, so "1.5E3" gives 1500 and other texts give 0.0.
    if (text.contains(u'E')) {
        bool ok = false;
        const double value = text.trimmed().toDouble(&ok);
        return ok ? value : 0.0;
    }
    const QChar thousands = thousandsSeparator();
    const QChar decimal = decimalSeparator();
    qsizetype i = 0;
    while (i < text.size() && !IsDigit(text.at(i)) && text.at(i) != u'-')
        ++i;
    // Rebuilds the number in C notation, dropping thousands separators and writing the locale's
    // decimal sign as ".". In a German locale "1.234,5 kg" collects "1234.5". A second decimal
    // sign makes the conversion fail and gives 0.0.
    QString collected;
    if (i < text.size() && text.at(i) == u'-')
        collected.append(text.at(i++));
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (IsDigit(c))
            collected.append(c);
        else if (c == decimal)
            collected.append(u'.');
        else if (!matchesSeparator(c, thousands))
            break;
    }
    bool ok = false;
    const double value = QLocale::c().toDouble(collected, &ok);
    return ok ? value : 0.0;
}

int LastPos(const QString& part, const QString& text)
{
    if (part.isEmpty() || text.isEmpty() || part.size() > text.size())
        return 0;
    // lastIndexOf returns -1 for no match, so adding 1 yields both the 1-based position and the 0:
    // "/" in "a/b/c" gives 4.
    return int(text.lastIndexOf(part) + 1);
}

int CountOf(const QString& part, const QString& text)
{
    if (part.isEmpty())
        return 0;
    int count = 0;
    // The search resumes behind each match, so overlaps are not counted: "aa" occurs once in
    // "aaa". An empty part would never advance, hence the early return.
    for (qsizetype at = text.indexOf(part); at >= 0; at = text.indexOf(part, at + part.size()))
        ++count;
    return count;
}

QString ReplaceAll(const QString& text, const QString& oldText, const QString& newText)
{
    QString result = text;
    if (oldText.isEmpty())
        return result;
    // A new text holding the old one would never finish: replace once then.
    if (newText.contains(oldText))
        return result.replace(oldText, newText);
    // Each search restarts at the front because a replacement can complete a new match with its
    // neighbours: turning two blanks into one shrinks three blanks to two, then to one.
    for (qsizetype at = result.indexOf(oldText); at >= 0; at = result.indexOf(oldText))
        result.replace(at, oldText.size(), newText);
    return result;
}

QString Quoted(const QString& text)
{
    // A text that already holds a quote is returned unchanged, so quoting twice does no harm.
    return text.contains(u'"') ? text : QLatin1Char('"') + text + QLatin1Char('"');
}

QString Unquoted(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) <= u' ')
        ++first;
    while (last > first && text.at(last - 1) <= u' ')
        --last;
    const QString trimmed = text.mid(first, last - first);
    // Only the first quoted part survives: x "a b" y gives a b. Blanks inside the quotes stay, and
    // a missing closing quote takes the rest of the text.
    const qsizetype open = trimmed.indexOf(u'"');
    if (open < 0)
        return trimmed;
    const qsizetype close = trimmed.indexOf(u'"', open + 1);
    return close < 0 ? trimmed.mid(open + 1) : trimmed.mid(open + 1, close - open - 1);
}

QString TextBetween(const QString& text, const QString& marks)
{
    if (marks.isEmpty())
        return {};
    const auto [opening, closing] = markPair(marks);
    const qsizetype open = text.indexOf(opening);
    if (open < 0)
        return {};
    // The closing mark is searched behind the opening one, so one character can serve as both. If
    // it is missing, the rest of the text is returned.
    const qsizetype close = text.indexOf(closing, open + 1);
    return close < 0 ? text.mid(open + 1) : text.mid(open + 1, close - open - 1);
}

QString TextInside(const QString& text, const QString& marks)
{
    if (text.isEmpty() || marks.isEmpty())
        return {};
    const auto [opening, closing] = markPair(marks);
    // Differs from TextBetween when a mark is missing: without the opening mark the part starts at
    // the beginning, and without the closing one the result is empty. A single mark takes all that
    // follows it, so "key=val" with "=" gives "val". The closing mark is searched from the start
    // of the text, and one lying before the opening mark also gives an empty result.
    const qsizetype open = text.indexOf(opening) + 1;
    const qsizetype close = marks.size() == 1 ? text.size() + 1 : text.indexOf(closing) + 1;
    if (close - open <= 1)
        return {};
    return text.mid(open, close - open - 1);
}

QString AfterLast(const QString& text, QChar character)
{
    return text.mid(text.lastIndexOf(character) + 1);
}

QString BeforeFirst(const QString& text, QChar character)
{
    const qsizetype at = text.indexOf(character);
    return at < 0 ? text : text.left(at);
}

QString CsvField(const QString& text, QChar separator, int n)
{
    int field = 1;
    bool quoted = false;
    QString current;
    for (const QChar c : text) {
        // Quotes are kept in current while reading, and one surrounding pair is removed at the
        // end: field 2 of a,"b,c",d is b,c. A doubled quote flips the state twice and so leaves
        // the splitting unaffected.
        if (c == u'"')
            quoted = !quoted;
        if (c == separator && !quoted) {
            if (field == n)
                break;
            ++field;
            current.clear();
            continue;
        }
        current.append(c);
    }
    // True when the text has fewer than n fields, or when n is below 1.
    if (field != n)
        return {};
    if (current.size() >= 2 && current.startsWith(u'"') && current.endsWith(u'"'))
        return current.mid(1, current.size() - 2);
    return current;
}

QString StripTags(const QString& text)
{
    QString result;
    int depth = 0;
    // The depth lets tags nest: "a<b<i>c>d" gives "ad". A ">" outside a tag is kept as text, while
    // a "<" that is never closed swallows the rest.
    for (const QChar c : text) {
        if (c == u'<')
            ++depth;
        else if (c == u'>' && depth > 0)
            --depth;
        else if (depth == 0)
            result.append(c);
    }
    return result;
}

QString TitleCase(const QString& text)
{
    QString result = text.toLower();
    QChar previous;
    bool first = true;
    for (QChar& c : result) {
        // A letter stays lower after a letter, a digit 1 to 9 or "-", but not after 0: "3d 0x-ray"
        // becomes "3d 0X-ray".
        const bool keepsLower =
            previous.isLetter() || (previous >= u'1' && previous <= u'9') || previous == u'-';
        if (first || (c.isLetter() && !keepsLower))
            c = c.toUpper();
        previous = c;
        first = false;
    }
    return result;
}

QString TwoDigits(int n)
{
    const int value = qAbs(n);
    // Keeps the last two digits and drops the sign: 7 gives "07", 123 gives "23".
    return QString(QChar(u'0' + value / 10 % 10)) + QChar(u'0' + value % 10);
}

QString NumbersText(const quint8* numbers, int count, QChar separator)
{
    QString text;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            text.append(separator);
        text.append(TwoDigits(numbers[i]));
    }
    return text;
}

QString BitNumbersText(quint32 mask)
{
    QStringList numbers;
    // Bit 0 is reported as number 1, so mask 5 gives "1,3" and mask 0 an empty text.
    for (int bit = 0; bit < 32; ++bit)
        if (mask & (1u << bit))
            numbers.append(QString::number(bit + 1));
    return numbers.join(QLatin1Char(','));
}

QString Spaces(int n)
{
    return n > 0 ? QString(n, u' ') : QString();
}

QString IntText(qint64 n)
{
    return QString::number(n);
}

QString FormatInt(qint64 n, int flags)
{
    const int width = flags & kFormatWidthMask;
    QString digits;
    if (flags & kFormatGroupDigits) {
        QLocale locale;
        // A locale may be set to omit group separators, as the C locale is by default; clearing
        // the option makes the flag work there too.
        locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
        digits = locale.toString(n < 0 ? -n : n);
    } else {
        digits = QString::number(n < 0 ? -n : n);
    }
    const QString sign = n < 0 ? QStringLiteral("-") : QString();
    // Zeros go between sign and digits, blanks before the sign: -42 in width 5 gives "-0042" or "
    // -42". A number longer than the width is not cut.
    if (flags & kFormatZeroFill)
        return sign + digits.rightJustified(width - sign.size(), u'0');
    return (sign + digits).rightJustified(width, u' ');
}

QString PluralS(qint64 n)
{
    return n == 1 ? QString() : QStringLiteral("s");
}

QString NumberWord(int n)
{
    static const std::array<const char*, 11> words = {"No",  "One",   "Two",   "Three", "Four", "Five",
                                                      "Six", "Seven", "Eight", "Nine",  "Ten"};
    return n >= 0 && n <= 10 ? QString::fromLatin1(words[std::size_t(n)]) : QString();
}

bool IsAllDigits(const QString& text)
{
    // The empty text is refused here, whereas IsUpperHex accepts it because all_of holds for an
    // empty range.
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), IsDigit);
}

bool IsLetter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool IsUpperHex(const QString& text)
{
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return IsDigit(c) || (c >= u'A' && c <= u'F'); });
}

qint32 HexToInt(const QString& text)
{
    // One leading "#" or "$" is skipped. More than eight digits keep the low 32 bits, and
    // "$FFFFFFFF" comes back as -1; ColourFromName casts the result back to unsigned.
    qsizetype i = text.startsWith(u'#') || text.startsWith(u'$') ? 1 : 0;
    quint32 value = 0;
    for (; i < text.size(); ++i) {
        const int digit = hexDigit(text.at(i));
        if (digit < 0)
            break;
        value = value * 16 + quint32(digit);
    }
    return qint32(value);
}

quint32 HexToCard(const QString& text, int count)
{
    if (count > 8)
        throw EQelUtils("HexToCard cannot use length greater than 8");
    quint32 value = 0;
    // No prefix is skipped here, so "$1F" gives 0. With count 2, "1F3" reads "1F" and gives 31; a
    // count of 0 or less reads nothing.
    for (qsizetype i = 0; i < qMin<qsizetype>(count, text.size()); ++i) {
        const int digit = hexDigit(text.at(i));
        if (digit < 0)
            break;
        value = value * 16 + quint32(digit);
    }
    return value;
}

int MatchCount(const quint8* values, int valueCount, const quint8* list, int listCount)
{
    int count = 0;
    // Repeated values count each time, repeats in list do not: 5, 5, 7 against a list of 5, 5
    // gives 2.
    for (int i = 0; i < valueCount; ++i)
        if (ByteInList(values[i], list, listCount))
            ++count;
    return count;
}

bool ByteInList(quint8 value, const quint8* list, int count)
{
    return count > 0 && std::find(list, list + count, value) != list + count;
}

quint8 InsertAscending(quint8 value, quint8* list, int n)
{
    if (n <= 0)
        return value;
    // The list needs room for n bytes, and whatever slot n - 1 held is overwritten. Inserting 4
    // into 2, 5, 9 with n = 4 moves 9 and 5 up one slot, stores 4 at index 1 and returns 9.
    int at = n - 1;
    while (at > 0 && list[at - 1] > value) {
        list[at] = list[at - 1];
        --at;
    }
    list[at] = value;
    return list[n - 1];
}

int LowerBound(const quint32* sorted, int count, quint32 value)
{
    // The result is a 0-based index, and count when every element is smaller: in 10, 20, 30 the
    // value 20 gives 1, 25 gives 2 and 40 gives 3. The elements must be in ascending order.
    return int(std::lower_bound(sorted, sorted + qMax(count, 0), value) - sorted);
}

void SortCardinals(quint32* list, int first, int last, bool ascending)
{
    if (first >= last)
        return;
    // Both first and last belong to the range, while std::sort expects an end one past it, hence
    // the + 1.
    if (ascending)
        std::sort(list + first, list + last + 1);
    else
        std::sort(list + first, list + last + 1, std::greater<quint32>());
}

bool InRange(qint64 value, qint64 low, qint64 high)
{
    return value >= low && value <= high;
}

bool PointInRect(int x, int y, int left, int top, int right, int bottom)
{
    // All four edges count as inside, so the right and bottom ones are not exclusive as in
    // half-open rectangles.
    return x >= left && x <= right && y >= top && y <= bottom;
}

qint64 ClampTo(qint64 value, qint64 low, qint64 high)
{
    return value < low ? low : value > high ? high : value;
}

quint16 LowWord(quint32 value)
{
    return quint16(value & 0xFFFF);
}

quint32 MakeLongWord(quint16 high, quint16 low)
{
    return quint32(high) * 65536u + low;
}

// *** Dates

QDate DateFromMDY(const QString& text)
{
    // The length is tested before the year is expanded: "01/02/24" gives 2 January 2024, while
    // "1/2/24" is too short and gives a null date.
    if (text.size() < 8)
        return {};
    const QStringList parts = text.split(u'/');
    if (parts.size() != 3)
        return {};
    bool okMonth = false, okDay = false, okYear = false;
    const int month = parts[0].trimmed().toInt(&okMonth);
    const int day = parts[1].trimmed().toInt(&okDay);
    int year = parts[2].trimmed().toInt(&okYear);
    if (!okMonth || !okDay || !okYear)
        return {};
    if (year >= 1 && year <= 99)
        year += 2000;
    const QDate date(year, month, day);
    // QDate accepts negative years, so the year is tested separately.
    return year >= 1 && date.isValid() ? date : QDate();
}

// *** Files and folders

QString FileTitle(const QString& path)
{
    return BeforeFirst(QFileInfo(path).fileName().toLower(), u'.');
}

QString IncludeBackslash(const QString& path)
{
    // An empty path stays empty, otherwise "no folder" would turn into the root "/". Several
    // trailing slashes become one.
    return path.isEmpty() ? path : ExcludeBackslashes(path) + QLatin1Char('/');
}

QString ExcludeBackslashes(const QString& path)
{
    qsizetype end = path.size();
    while (end > 0 && path.at(end - 1) == u'/')
        --end;
    return path.left(end);
}

QString FolderOf(const QString& path)
{
    // Trailing slashes go first, so a folder yields its parent: "/a/b/" gives "/a/". A bare name
    // gives an empty text.
    const QString trimmed = ExcludeBackslashes(path);
    return trimmed.left(trimmed.lastIndexOf(u'/') + 1);
}

QString UrlFileName(const QString& address)
{
    QString path = BeforeFirst(address, u'?');
    // One closing "/" is dropped, so "a/b/" names "b" instead of nothing.
    if (path.endsWith(u'/'))
        path.chop(1);
    return AfterLast(path, u'/');
}

QString UrlHost(const QString& address)
{
    const qsizetype scheme = address.indexOf(QStringLiteral("//"));
    // The search starts behind the "//" so that its slashes do not end the host. The scheme stays
    // in the result, and "host/a" without a scheme gives "host".
    const qsizetype slash = address.indexOf(u'/', scheme < 0 ? 0 : scheme + 2);
    return slash < 0 ? address : address.left(slash);
}

QString IncludeSlash(const QString& text)
{
    return text.isEmpty() || text.endsWith(u'/') ? text : text + QLatin1Char('/');
}

// *** Versions

int VersionNumber(const QString& text)
{
    QString rest = text;
    const int major = NextInt(rest, QStringLiteral("."));
    const int minor = NextInt(rest, QStringLiteral("."));
    // Only the first two parts are read, and a missing minor counts as 0: "5" gives 500.
    return major * 100 + minor * 10;
}

int BuildNumber(const QString& text)
{
    quint32 n = 0;
    quint32 part = 0;
    for (const QChar c : text) {
        if (IsDigit(c)) {
            part = part * 10 + quint32(c.unicode() - u'0');
        } else if (c == u'.') {
            n = n * 32 + part;
            part = 0;
        }
    }
    return int(n * 32768 + part);
}

// *** Colours

namespace {

struct tNamedColour
{
    const char* name;
    quint32 value;
};

// Searched by name and by value, so both must stay unique for ColourFromName and ColourName to
// undo each other.
constexpr std::array<tNamedColour, 20> kColours = {{
    {"Black", 0x000000},  {"Maroon", 0x000080},     {"Red", 0x0000FF},     {"Green", 0x008000},
    {"Olive", 0x008080},  {"Lime", 0x00FF00},       {"Yellow", 0x00FFFF},  {"Navy", 0x800000},
    {"Purple", 0x800080}, {"Teal", 0x808000},       {"Gray", 0x808080},    {"MedGray", 0xA4A0A0},
    {"Silver", 0xC0C0C0}, {"MoneyGreen", 0xC0DCC0}, {"SkyBlue", 0xF0CAA6}, {"Cream", 0xF0FBFF},
    {"Blue", 0xFF0000},   {"Fuchsia", 0xFF00FF},    {"Aqua", 0xFFFF00},    {"White", 0xFFFFFF},
}};

} // namespace

quint32 ColourFromName(const QString& name)
{
    if (name.startsWith(u'$'))
        return quint32(HexToInt(name));
    for (const tNamedColour& colour : kColours)
        if (QLatin1String(colour.name).compare(name, Qt::CaseInsensitive) == 0)
            return colour.value;
    // An unknown name gives the same value as "Black".
    return 0;
}

QString ColourName(quint32 colour)
{
    for (const tNamedColour& named : kColours)
        if (named.value == colour)
            return QLatin1String(named.name);
    // Eight digits after the "$" cover all 32 bits, so ColourFromName reads the same value back:
    // 0x123456 is written "$00123456".
    return QStringLiteral("$%1").arg(colour, 8, 16, QLatin1Char('0')).toUpper();
}

// *** Keyed scrambling

namespace {

// A 32-bit linear congruential generator; fixed so keys agree between runs.
class tKeyGenerator
{
public:
    explicit tKeyGenerator(quint32 seed) : state_(seed) {}
    quint32 Next(quint32 range)
    {
        // The arithmetic wraps at 32 bits. Changing either constant would give different keys for
        // the same seeds, and bytes keyed earlier could no longer be restored from their seed.
        state_ = state_ * 134775813u + 1u;
        // The high half of the 64-bit product scales the state to 0 .. range - 1 without a
        // division.
        return quint32((quint64(state_) * range) >> 32);
    }

private:
    quint32 state_;
};

// Order and length matter: KeyText indexes the 52 letters with Next(52), so a reordering changes
// the keys.
constexpr char kKeyLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

void applyKey(QByteArray& bytes, const QByteArray& key, int sign)
{
    // An empty key would also leave the block loop below without progress.
    if (key.isEmpty())
        return;
    char* data = bytes.data();
    const char* keyData = key.constData();
    const qsizetype keySize = key.size();
    const qsizetype size = bytes.size();
    // A key's length at a time: no division per byte.
    for (qsizetype start = 0; start < size; start += keySize) {
        const qsizetype length = std::min(keySize, size - start);
        // The cast keeps the low 8 bits, so subtracting undoes adding exactly: 250 + 10 gives 4,
        // and 4 - 10 gives 250 again.
        for (qsizetype i = 0; i < length; ++i)
            data[start + i] = char(quint8(data[start + i]) + sign * quint8(keyData[i]));
    }
}

} // namespace

QByteArray KeyText(quint32 seed, int length)
{
    tKeyGenerator generator(seed);
    QByteArray key;
    key.reserve(qMax(length, 0));
    // Seed 0 steps the state to 1 and then 134775814, which scale to 0 and 1, so the key starts
    // with "AB". A length of 0 or less gives an empty key.
    for (int i = 0; i < length; ++i)
        key.append(kKeyLetters[generator.Next(52)]);
    return key;
}

void AddKeyBytes(QByteArray& bytes, const QByteArray& key)
{
    applyKey(bytes, key, 1);
}

void SubtractKeyBytes(QByteArray& bytes, const QByteArray& key)
{
    applyKey(bytes, key, -1);
}
