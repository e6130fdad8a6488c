#pragma once

#include <QString>

#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>

class tConfig;
class tZvh;

// Which (main matches m, bonus matches b) categories count as a win, and how
// many of the lottery's bonus numbers take part in checking.
struct tPrizeSettings
{
    static constexpr int kBonusLevels = 5;
    static constexpr int kHighestValueMatch = 25;

    int bonusToUse = 0; // 0..4
    int second = 0;     // read from the stored text, used by nothing
    std::array<uint32_t, kBonusLevels> sets{};
    std::array<std::array<int32_t, kHighestValueMatch + 1>, kBonusLevels> values{};

    bool Counts(int m, int b) const;
    bool AnyCounts() const;
    void SetCounts(int m, int b, bool on);

    bool operator==(const tPrizeSettings&) const = default;
};

inline const QString kPrizeSection = QStringLiteral("WinCheck");

// The defaults for a pick size; bonusPerDrawing is 0 without a valid history.
tPrizeSettings PrizeDefaults(int pick, int bonusPerDrawing);

// "1 (3,4,5,6) (3,4,5)": the bonus numbers to use, then one group per bonus
// level 0..bonusToUse; a prize value that is not 0 follows its m after ":".
QString PrizeSettingsToText(const tPrizeSettings& settings);
// Skips leading characters other than digits and "-"; a "-" right before the
// digits makes the number negative. 0 without digits.
int LenientNumber(QStringView text);
// Lenient reading of the stored text. Groups past the fifth and pieces whose
// m is above 25 cannot be held and are dropped.
tPrizeSettings PrizeSettingsFromText(const QString& text);

// The lottery the settings are kept for (the current history).
struct tPrizeLottery
{
    QString key;             // the history's base name in lower case
    int bonusPerDrawing = 0; // the lottery's bonus numbers per drawing
    int bonusInUse = 0;      // the history's bonus in use
    bool separatePool = false;
};

// The current lottery's record; the defaults without a valid history (nullptr).
tPrizeSettings LoadPrizeSettings(const tConfig& config, int pick, const tPrizeLottery* lottery);
// Writes the record's text, or deletes the key when its categories equal the
// defaults'. Nothing is stored without a valid history.
void StorePrizeSettings(tConfig& config, int pick, const tPrizeLottery* lottery,
                        const tPrizeSettings& settings);

// The lottery of an open history; none without one.
std::optional<tPrizeLottery> PrizeLotteryOf(const tZvh* history);

// *** The prize settings dialog

// What the dialog offers: the pick size of its grid, whether the bonus spin
// box shows, and its maximum.
struct tPrizeDialogFrame
{
    int pick = 6;
    bool bonusShown = true;
    int bonusMaximum = 4;
};
// lottery is the selected lottery in lottery mode, else none.
tPrizeDialogFrame PrizeDialogFrame(int currentPick, int historyPick,
                                   const std::optional<tPrizeLottery>& lottery);
// "Match", "No Bonus", then "%d Bonus" for 1..bonusToUse.
QStringList PrizeGridColumns(int bonusToUse);
// Column 0 and the No Bonus column show m, bonus column j "%d + %d bonus".
QString PrizeGridCell(int m, int column);
inline const QString kNoCategoryChecked = QStringLiteral(
    "If all prize categories are unchecked, no prizes can be shown.\r\nPlease check at least one category.");
