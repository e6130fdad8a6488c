/*
 * Works out the main window's start request, pick size, tab and font heights, and the captions and
 * hints that go with them. Start arguments leave HandOverOfArguments as two numbers, which
 * RequestOfHandOver turns back into a request; a pick size from there can still be one that
 * ServedPickRequest or the mask of installed picks turns down. Hints are written as plain text and
 * become HTML in HintRichText. The functions that take a history accept null and treat it like a
 * closed one.
 */
#include "main/uMainState.h"

#include "history/uZvh.h"
#include "storage/uBaseData.h"

#include <algorithm>
#include <cmath>

namespace {

// A pick-size argument's 1-based place in this text is its request.
const QString kPickPlaces = QStringLiteral("\x7F\x7F\x7F"
                                           "456"
                                           "\x7F\x7F\x7F"
                                           "10");

// The low byte of the value holds red, while the style sheet wants red first: 0x0000FF becomes
// #ff0000.
QString colourName(quint32 bgr)
{
    const quint32 rgb = (bgr & 0xFF) << 16 | (bgr & 0xFF00) | (bgr >> 16 & 0xFF);
    return QStringLiteral("#%1").arg(rgb, 6, 16, QLatin1Char('0'));
}

} // namespace

tSecondStart HandOverOfArguments(const QStringList& arguments)
{
    // An argument starting with "/f" wins over a pick size wherever it stands, so it is looked for
    // in a pass of its own.
    for (const QString& argument : arguments)
        if (argument.startsWith(QStringLiteral("/f"), Qt::CaseInsensitive))
            return {1, 0};
    for (const QString& argument : arguments) {
        // The place of an argument is its pick size: "4" is found at index 3 and gives 4, "10" at
        // index 9 gives 10. An empty argument would be found at index 0, so it is left out
        // beforehand.
        const qsizetype at = argument.isEmpty() ? -1 : kPickPlaces.indexOf(argument);
        if (at >= 0)
            return {0, at + 1};
    }
    return {0, 0};
}

tRequest RequestOfHandOver(qint64 wParam, qint64 lParam)
{
    if (wParam == 1)
        return {true, 0};
    // The clamp comes before the narrowing to int, so a huge value ends as 99 instead of losing
    // its upper bits.
    return {false, lParam == 1 ? 10 : int(std::clamp<qint64>(lParam, 0, 99))};
}

bool ServedPickRequest(int pick)
{
    return pick == 4 || pick == 5 || pick == 6 || pick == 10;
}

bool PickHasWheels(uint16_t pickMask, int pick)
{
    // Bit n stands for pick n, so 0x0070 has picks 4, 5 and 6. The range test keeps the shift
    // within the 16 bits of the mask.
    return pick >= 0 && pick < 16 && (pickMask >> pick & 1) != 0;
}

int AvailablePick(uint16_t pickMask, int pick)
{
    if (PickHasWheels(pickMask, pick))
        return pick;
    // When the wished size is missing, the lowest installed one in the button range steps in; 0
    // means there is none.
    for (int p = kLowestPickButton; p <= kHighestPickButton; ++p)
        if (PickHasWheels(pickMask, p))
            return p;
    return 0;
}

bool PowerCountAllowed(int pickAll, int count)
{
    // At least two numbers must remain beside the power numbers: pick 4 allows 2 of them but not
    // 3.
    return count >= 0 && count <= kMostPowerNumbers && pickAll - count >= 2;
}

int StartTab(int lastTab, bool numbersHandedOver)
{
    if (numbersHandedOver)
        return 1;
    return lastTab < 0 || lastTab >= kSavedTab ? 0 : lastTab;
}

int LargerFont(int height)
{
    // For negative heights the type grows as the value falls: -13 becomes -14 here, while
    // SmallerFont counts up until it reaches kSmallestFontHeight.
    return height < 6 ? height - 1 : height;
}

int SmallerFont(int height)
{
    return height < kSmallestFontHeight ? height + 1 : height;
}

int RowHeightFor(int fontHeight, double ratio)
{
    // The sign of the height does not matter: -13 with a ratio of 1.5 gives 19.5, rounded to 20.
    return int(std::lround(std::abs(fontHeight) * ratio));
}

QString MainCaption(int libraryCount)
{
    return QStringLiteral("Wheel%1 %2 Nova")
        .arg(libraryCount == 1 ? QString() : QStringLiteral("s"), QString());
}

QString NoLibraryText(const QString& loadError, const QString& dataFolder)
{
    if (!loadError.isEmpty())
        return loadError;
    return QStringLiteral("No wheel library (*.wln) was found in %1.").arg(dataFolder);
}

QString TabCaption(int tab)
{
    static const QString captions[kTabCount] = {
        QStringLiteral(" by Win Guarantee"), QStringLiteral(" by Numbers Used "),
        QStringLiteral(" by Cost to Play "), QStringLiteral(" Saved Wheels ")};
    return tab >= 0 && tab < kTabCount ? captions[tab] : QString();
}

int TabHelpTopic(int tab)
{
    // The tabs' topics lie two apart, so tab 2 gives 10066; a tab out of range gets the topic of
    // the nearest one.
    return 10062 + 2 * std::clamp(tab, 0, kTabCount - 1);
}

QString RangeHint(int tab)
{
    if (tab == 1)
        return QStringLiteral("Specify a NUMBER RANGE of wheels to show.");
    if (tab == 2)
        return QStringLiteral("Specify a COST RANGE of wheels to show.");
    return {};
}

QString PickButtonText(int pick)
{
    return QStringLiteral(" %1 ").arg(pick);
}

QString PickButtonHint(int pick, bool hasWheels)
{
    if (hasWheels)
        return QStringLiteral("Click to see pick-%1 wheels").arg(pick);
    return QStringLiteral("No pick-%1 wheels are installed.").arg(pick);
}

QString LockHint(bool checked)
{
    if (checked)
        return QStringLiteral(
            "The lotto file and pick size buttons are connected. Changing the pick size will automatically "
            "select the last lotto file used with it.\r\rUncheck this box to disconnect the lotto file from "
            "the pick size buttons so different pick size wheels can be used with the same lottery.");
    return QStringLiteral(
        "The lotto file and pick size buttons are NOT connected. Changing the pick size will NOT select a "
        "different lotto file.\r\rCheck this box or select a different lottery to re-connect them.");
}

QString PowerText(int powerCount)
{
    if (powerCount <= 0)
        return {};
    const QString which = powerCount == 1   ? QStringLiteral("the")
                          : powerCount == 2 ? QStringLiteral("both")
                                            : QStringLiteral("all %1").arg(powerCount);
    return QStringLiteral(" INCLUDING %1 power number%2")
        .arg(which, powerCount == 1 ? QString() : QStringLiteral("s"));
}

QString HistoryName(const tZvh* history)
{
    return history != nullptr && history->IsOpen() ? history->LotteryName() : kNoLottoSelected;
}

QString HistoryCommandCaption(const tZvh* history)
{
    return history != nullptr && history->IsOpen() ? QStringLiteral("Change History")
                                                   : QStringLiteral("Select History");
}

QString HistoryHint(const tZvh* history)
{
    if (history == nullptr || !history->IsOpen())
        return QStringLiteral("Click to pick a history file.");
    // A lottery without bonus numbers gets neither the bonus count nor the remark about switching
    // them.
    const bool switchable = history->BonusPerDrawing() > 0;
    QString bonus;
    if (switchable) {
        const int used = history->BonusInUse();
        bonus = used > 0 ? QStringLiteral(" -- %1 bonus number%2 included")
                               .arg(used)
                               .arg(used == 1 ? QString() : QStringLiteral("s"))
                         : QStringLiteral(" -- bonus numbers excluded");
    }
    return QStringLiteral("Click to pick a different history.\nRight click to change the range of drawings "
                          "used%1.\n\nSelected history: %2\nUsing: %3 drawings from %4 to %5%6.")
        .arg(switchable ? QStringLiteral(" or to turn on or off bonus numbers") : QString(),
             history->LotteryName())
        .arg(history->DrawingsInRange())
        .arg(history->RangeStart())
        .arg(history->RangeEnd())
        .arg(bonus);
}

QString HintStyleSheet(const tHintSettings& hints, int maxWidth)
{
    // Without a font name the family is left out of the style sheet and remains Qt's choice.
    QString font;
    if (!hints.fontName.isEmpty())
        font = QStringLiteral("font-family: \"%1\"; ").arg(hints.fontName);
    return QStringLiteral("QToolTip { %1font-size: %2pt; color: %3; background-color: %4; "
                          "border: 1px solid #808080; padding: 2px; max-width: %5px; }")
        .arg(font)
        .arg(hints.fontSize)
        .arg(colourName(hints.fontColour), colourName(hints.hintColour))
        .arg(maxWidth);
}

QString HintRichText(const QString& hint)
{
    // Escaping has to come first, or it would turn the line breaks added below into visible text.
    QString html = hint.toHtmlEscaped();
    // The pair is replaced before the single characters, so it gives one break and not two.
    html.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    html.replace(u'\r', QStringLiteral("<br>"));
    html.replace(u'\n', QStringLiteral("<br>"));
    // The outer tag makes Qt treat even a plain one-line hint as rich text, which it wraps.
    return QStringLiteral("<qt>%1</qt>").arg(html);
}
