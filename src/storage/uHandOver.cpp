/*
 * Decodes the hand-over file's fixed byte layout and checks the names it carries. The file's size
 * alone selects the layout, and the size check must precede every byte access, since the readers
 * below do not test their offsets.
 */
#include "storage/uHandOver.h"

#include "qelutils/uCodePage.h"

#include <QStringList>

#include <algorithm>

namespace {

struct tLayout
{
    int nameChars;
    int pickOffset;
    bool hasRange;
};

// The name's length byte is at 0, and the pick list's count follows the pick size. In the long
// form the count is at 17 and 99 numbers end at 116, just before the range; in the short form they
// run from 12 to 110, the last byte.
constexpr tLayout kLong{14, 16, true};
constexpr tLayout kShort{8, 10, false};
constexpr int kRangeStartOffset = 117;
constexpr int kRangeEndOffset = 119;
constexpr int kBonusOffset = 121;
constexpr int kMaxPicks = 99;
constexpr int kHighestPick = 99;

int Byte(const QByteArray& bytes, int at)
{
    return quint8(bytes[at]);
}

// Low byte first: 44 followed by 1 gives 300.
int Word(const QByteArray& bytes, int at)
{
    return Byte(bytes, at) | Byte(bytes, at + 1) << 8;
}

QString ShortString(const QByteArray& bytes, int maxChars)
{
    const int length = std::min(Byte(bytes, 0), maxChars);
    return Cp1252ToString(bytes.mid(1, length));
}

tNumbersList ReadPicks(const QByteArray& bytes, int at)
{
    tNumbersList picks{};
    const int count = std::min(Byte(bytes, at), kMaxPicks);
    int kept = 0;
    for (int i = 1; i <= count; ++i) {
        const int number = Byte(bytes, at + i);
        // Kept numbers close up over dropped ones: a count of 3 with 5, 120, 7 gives 2, 5, 7, the
        // 2 being the new count.
        if (number <= kHighestPick)
            picks[++kept] = uint8_t(number);
    }
    picks[0] = uint8_t(kept);
    return picks;
}

} // namespace

QString HandOverFileName(const QString& name)
{
    return name.contains(QLatin1String(".whl"), Qt::CaseInsensitive) ? name
                                                                     : name + QLatin1String("temp.whl");
}

std::optional<tHandOver> ParseHandOver(const QByteArray& bytes)
{
    const bool isShort = bytes.size() == kShortHandOverBytes;
    if (!isShort && bytes.size() < kHandOverBytes)
        return std::nullopt;
    const tLayout& layout = isShort ? kShort : kLong;
    tHandOver handOver;
    handOver.history = ShortString(bytes, layout.nameChars);
    handOver.pickSize = Byte(bytes, layout.pickOffset);
    handOver.picks = ReadPicks(bytes, layout.pickOffset + 1);
    if (layout.hasRange) {
        handOver.rangeStart = Word(bytes, kRangeStartOffset);
        handOver.rangeEnd = Word(bytes, kRangeEndOffset);
        // Only the value 1 switches the bonus off; 0 and all others leave it on.
        handOver.useBonus = Byte(bytes, kBonusOffset) != 1;
    }
    return handOver;
}

QString PicksText(const tNumbersList& picks)
{
    QStringList numbers;
    for (int i = 1; i <= picks[0]; ++i)
        numbers << QString::number(picks[i]);
    return QString::number(picks[0]) + u':' + numbers.join(u',');
}

bool IsPlainHistoryName(const QString& name)
{
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') && !name.contains(QChar(0)) &&
           name != QLatin1String(".") && name != QLatin1String("..");
}

// "abc$" qualifies; "a$b$" does not.
bool IsTemporaryHistoryName(const QString& name)
{
    return name.count(u'$') == 1 && name.endsWith(u'$');
}
