/*
 * Keeps which combinations of main and bonus matches count as a win, with an optional value for
 * each, and moves them between memory, a one-line text and the configuration. Loading computes
 * defaults from the pick and the lottery, lets the stored text replace them and parses the result
 * leniently, so damaged text still yields settings. The functions at the end describe the dialog:
 * which lottery it is for, whether it shows bonus numbers, and how its grid is labelled.
 */
#include "tools/uPrizeSettings.h"

#include "history/uZvh.h"
#include "storage/uConfig.h"

#include <QStringList>

#include <algorithm>

bool tPrizeSettings::Counts(int m, int b) const
{
    // Each bonus level is a 32-bit set with bit m for m main matches, so a larger m would be an
    // undefined shift.
    if (b < 0 || b >= kBonusLevels || m < 0 || m > 31)
        return false;
    return (sets[b] >> m) & 1u;
}

bool tPrizeSettings::AnyCounts() const
{
    return std::any_of(sets.begin(), sets.end(), [](uint32_t set) { return set != 0; });
}

void tPrizeSettings::SetCounts(int m, int b, bool on)
{
    if (b < 0 || b >= kBonusLevels || m < 0 || m > 31)
        return;
    if (on)
        sets[b] |= 1u << m;
    else
        sets[b] &= ~(1u << m);
}

tPrizeSettings PrizeDefaults(int pick, int bonusPerDrawing)
{
    tPrizeSettings settings;
    settings.bonusToUse = std::clamp(bonusPerDrawing, 0, tPrizeSettings::kBonusLevels - 1);
    // Pick 6 with one bonus number counts 3 to 6 matches without bonus and 3 to 5 with it, so m +
    // b never exceeds the pick. A pick of 3 or less has no levels and counts nothing.
    const int levels = std::max(pick - 3, 0);
    for (int b = 0; b <= settings.bonusToUse && b < levels && b <= 3; ++b)
        for (int m = pick - 3; m <= pick - b; ++m)
            settings.SetCounts(m, b, true);
    return settings;
}

QString PrizeSettingsToText(const tPrizeSettings& settings)
{
    // The defaults for pick 6 with one bonus number read "1 (3,4,5,6) (3,4,5)". A level without
    // matches still writes its brackets, because the position of a group tells its bonus level.
    QString text = QString::number(settings.bonusToUse) + QLatin1Char(' ');
    for (int b = 0; b <= settings.bonusToUse && b < tPrizeSettings::kBonusLevels; ++b) {
        QStringList pieces;
        for (int m = 0; m <= 31; ++m) {
            if (!settings.Counts(m, b))
                continue;
            // The value table ends at kHighestValueMatch, so higher matches are written without a
            // value.
            const int value = m <= tPrizeSettings::kHighestValueMatch ? settings.values[b][m] : 0;
            pieces << (value != 0 ? QStringLiteral("%1:%2").arg(m).arg(value) : QString::number(m));
        }
        text += QLatin1Char('(') + pieces.join(QLatin1Char(',')) + QStringLiteral(") ");
    }
    return text.trimmed();
}

namespace {

void readGroup(QStringView group, int b, tPrizeSettings& settings)
{
    for (QStringView piece : group.trimmed().split(QLatin1Char(','))) {
        piece = piece.trimmed();
        const qsizetype colon = piece.indexOf(QLatin1Char(':'));
        const int m = LenientNumber(colon < 0 ? piece : piece.left(colon));
        // LenientNumber also returns 0 when there is no digit. The leading "0" tells a real zero
        // from an empty or unreadable piece, such as the one an empty group yields.
        if (!(m > 0 || piece.startsWith(QLatin1Char('0'))))
            continue;
        if (m < 0 || m > tPrizeSettings::kHighestValueMatch)
            continue;
        settings.SetCounts(m, b, true);
        // The piece "4:50" sets 50 for 4 matches; a plain "4" sets 0. If a match is repeated, the
        // last piece wins.
        settings.values[b][m] = colon < 0 ? 0 : LenientNumber(piece.mid(colon + 1));
    }
}

} // namespace

int LenientNumber(QStringView text)
{
    int at = 0;
    // Skips to the first digit, or to a minus directly before one: "ab-12x" gives -12, and text
    // without digits gives 0.
    while (at < text.size() && !text[at].isDigit() &&
           !(text[at] == QLatin1Char('-') && at + 1 < text.size() && text[at + 1].isDigit()))
        ++at;
    const bool negative = at < text.size() && text[at] == QLatin1Char('-');
    if (negative)
        ++at;
    qint64 value = 0;
    // Reading stops once the value passes the int range, so the 64-bit number cannot overflow; the
    // result is then cut to the largest int.
    while (at < text.size() && text[at].isDigit() && value <= INT32_MAX)
        value = value * 10 + text[at++].digitValue();
    value = std::min<qint64>(value, INT32_MAX);
    return int(negative ? -value : value);
}

tPrizeSettings PrizeSettingsFromText(const QString& text)
{
    tPrizeSettings settings;
    qsizetype open = text.indexOf(QLatin1Char('('));
    // The head is what precedes the first bracket: "2:7 (3,4)" gives bonusToUse 2 and second 7.
    const QStringView head = QStringView(text).left(open < 0 ? text.size() : open);
    const qsizetype colon = head.indexOf(QLatin1Char(':'));
    settings.bonusToUse =
        std::clamp(LenientNumber(colon < 0 ? head : head.left(colon)), 0, tPrizeSettings::kBonusLevels - 1);
    if (colon >= 0)
        settings.second = std::clamp(LenientNumber(head.mid(colon + 1)), 0, 255);
    for (int b = 0; open >= 0 && b < tPrizeSettings::kBonusLevels; ++b) {
        // A group without its closing bracket runs to the end of the text and is the last one
        // read.
        const qsizetype close = text.indexOf(QLatin1Char(')'), open);
        const qsizetype end = close < 0 ? text.size() : close;
        readGroup(QStringView(text).mid(open + 1, end - open - 1), b, settings);
        if (close < 0)
            break;
        open = text.indexOf(QLatin1Char('('), close);
    }
    return settings;
}

tPrizeSettings LoadPrizeSettings(const tConfig& config, int pick, const tPrizeLottery* lottery)
{
    const tPrizeSettings defaults = PrizeDefaults(pick, lottery ? lottery->bonusPerDrawing : 0);
    const QString defaultText = PrizeSettingsToText(defaults);
    // Without a lottery there is no key to read, so the defaults take the same way through the
    // parser as stored text.
    if (!lottery)
        return PrizeSettingsFromText(defaultText);
    tPrizeSettings settings =
        PrizeSettingsFromText(config.ReadString(kPrizeSection, lottery->key, defaultText));
    // The stored text may allow more bonus numbers than the history has in use. Only the limit is
    // lowered; the sets read for higher levels stay.
    settings.bonusToUse = std::min(settings.bonusToUse, lottery->bonusInUse);
    return settings;
}

void StorePrizeSettings(tConfig& config, int pick, const tPrizeLottery* lottery,
                        const tPrizeSettings& settings)
{
    if (!lottery)
        return;
    const tPrizeSettings defaults = PrizeDefaults(pick, lottery->bonusPerDrawing);
    // Default sets are stored as a missing key, for which LoadPrizeSettings works out the defaults
    // again.
    if (settings.sets == defaults.sets)
        config.DeleteKey(kPrizeSection, lottery->key);
    else
        config.WriteString(kPrizeSection, lottery->key, PrizeSettingsToText(settings));
}

std::optional<tPrizeLottery> PrizeLotteryOf(const tZvh* history)
{
    if (!history || !history->IsOpen())
        return std::nullopt;
    // The lower-case base name is the configuration key, so the spelling of the name in capitals
    // or not makes no difference.
    return tPrizeLottery{history->BaseName().toLower(), history->BonusPerDrawing(), history->BonusInUse(),
                         history->SeparatePool()};
}

tPrizeDialogFrame PrizeDialogFrame(int currentPick, int historyPick,
                                   const std::optional<tPrizeLottery>& lottery)
{
    tPrizeDialogFrame frame;
    // The pick of the history goes before the current one; 0 or less means there is none to use.
    frame.pick = historyPick > 0 ? historyPick : currentPick;
    if (lottery) {
        // Bonus numbers drawn from a separate pool are not shown, though the maximum is still
        // filled in.
        frame.bonusShown = lottery->bonusPerDrawing > 0 && !lottery->separatePool;
        frame.bonusMaximum = std::min(lottery->bonusPerDrawing, tPrizeSettings::kBonusLevels - 1);
    }
    return frame;
}

QStringList PrizeGridColumns(int bonusToUse)
{
    QStringList columns{QStringLiteral("Match"), QStringLiteral("No Bonus")};
    for (int j = 1; j <= bonusToUse; ++j)
        columns << QStringLiteral("%1 Bonus").arg(j);
    return columns;
}

QString PrizeGridCell(int m, int column)
{
    if (column <= 1)
        return QString::number(m);
    // Column 1 is "No Bonus", so column c stands for c - 1 bonus numbers: m = 4 in column 3 reads
    // "4 + 2 bonus". PrizeGridColumns must keep the same order.
    return QStringLiteral("%1 + %2 bonus").arg(m).arg(column - 1);
}
