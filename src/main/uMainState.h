#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

class tZvh;
struct tHintSettings;

// The decisions and texts of the workbench's main window that need no window.

inline const QString kInstanceName = QStringLiteral("Pwgyjdv_Dwbom_Lxoc_Gberf_Vuvy");
inline const QString kApplicationTitle = QStringLiteral("Zentavo Wheel Nova");
inline const QString kNoLottoSelected = QStringLiteral("No Lotto Selected");
inline const QString kCannotProceed = QStringLiteral("Program cannot proceed");
inline const QString kNumbersAboveHistory = QStringLiteral(
    "This wheel uses numbers higher than the history.  If you really want to make a wheel this large, please "
    "select a history with a large enough number pool or select the \"No History Selected\" option");

constexpr int kLowestPickButton = 3;
constexpr int kHighestPickButton = 10;
constexpr int kMostPowerNumbers = 4;
constexpr int kTabCount = 4;
constexpr int kSavedTab = 3;
constexpr int kDefaultGridFontHeight = -16;
// The smallest grid font, in pixels (heights are negative pixel sizes).
constexpr int kSmallestFontHeight = -6;

// *** Hand-over from a second start

// The two numbers a second start sends: (1, 0) when an argument starts with
// "/f" (a folder such as "/home/fred" elsewhere on the line does not count),
// otherwise (0, the place of the first argument found in the pick-size text, or 0).
struct tSecondStart
{
    qint64 wParam = 0;
    qint64 lParam = 0;
};
tSecondStart HandOverOfArguments(const QStringList& arguments);

// What a received hand-over asks for: the numbers file, or a pick size
// (0 = none; only 4, 5, 6 and 10 are served).
struct tRequest
{
    bool numbers = false;
    int pick = 0;
};
tRequest RequestOfHandOver(qint64 wParam, qint64 lParam);
bool ServedPickRequest(int pick);

// *** Pick sizes, power numbers, tabs

bool PickHasWheels(uint16_t pickMask, int pick);
// The pick size itself when it has wheels, else the first from 3 upward
// that has some; 0 when none has.
int AvailablePick(uint16_t pickMask, int pick);
// A power count the pick size on the buttons can show.
bool PowerCountAllowed(int pickAll, int count);
// The tab to start on: 1 with numbers handed over, never the saved tab.
int StartTab(int lastTab, bool numbersHandedOver);
// A pixel larger unless the height is 6 or more; a pixel smaller down to
// kSmallestFontHeight.
int LargerFont(int height);
int SmallerFont(int height);
int RowHeightFor(int fontHeight, double ratio);

// *** Texts

QString MainCaption(int libraryCount);
// The text of "Program cannot proceed": the catalogue's load error, or
// which folder holds no library when there was none.
QString NoLibraryText(const QString& loadError, const QString& dataFolder);
QString TabCaption(int tab);
int TabHelpTopic(int tab);
QString RangeHint(int tab);
QString PickButtonText(int pick);
QString PickButtonHint(int pick, bool hasWheels);
QString LockHint(bool checked);
// "" without power numbers, else " INCLUDING the power number" and alike.
QString PowerText(int powerCount);
// The history box's text, the history command's caption and the hint.
QString HistoryName(const tZvh* history);
QString HistoryCommandCaption(const tZvh* history);
QString HistoryHint(const tZvh* history);
// The tooltip style of the hint settings, at most maxWidth pixels wide.
QString HintStyleSheet(const tHintSettings& hints, int maxWidth);
// A hint as rich text, so that it wraps within the hint's width.
QString HintRichText(const QString& hint);
