#pragma once

#include "engine/BaseWheel.h"
#include "storage/uBaseData.h"

#include <QString>

#include <array>
#include <memory>
#include <utility>

class tCdxFile;
class tSavedWheels;

inline const QString kProductTitle = QStringLiteral("Wheel Nova");
inline const QString kWorkbenchProduct = QStringLiteral("wnova");

// Pick sizes that keep a high range and a last history.
constexpr int kFirstRangePick = 3;
constexpr int kLastRangePick = 25;
constexpr int kRangePicks = kLastRangePick - kFirstRangePick + 1;

// The workbench's settings, on top of the family's: pick size, tab, number
// ranges, the last history per pick size, the catalogue and the saved wheels,
// saved-wheel naming, print, prize and export settings, and the picks handed
// over by the legacy program. The program's front end creates one and hands it
// to each window and command through their constructors.
class tConfigdata : public TBaseData
{
public:
    // Starts up: writes missing wheel libraries out of the resources under
    // resourceRoot, opens the catalogue and the saved wheels, chooses the
    // history, writes the launcher link and follows the command line.
    // May show boxes (Prompts) through the saved wheels and the history it
    // opens; so may the destructor (saving the wheels).
    explicit tConfigdata(const tConfigPlaces& places, const QString& product = kWorkbenchProduct,
                         const QString& resourceRoot = QStringLiteral(":/"));
    // Deletes a temporary history and stores ranges, pick size and last histories.
    ~tConfigdata() override;

    tCdxFile& Catalogue() const { return *catalogue_; }
    tSavedWheels& SavedWheels() const { return *saved_; }
    const QString& ProductTitle() const { return kProductTitle; }
    bool PickAvailable(int pick) const;

    // Read values below 4 give 3, above 9 give 10; written values are kept within 3..10.
    int CurrentPick() const;
    void SetCurrentPick(int pick);
    int LastTab() const;
    void SetLastTab(int tab);

    // The history's lowest number while one is open.
    int LowRange() const;
    void SetLowRange(int low);
    // For pick sizes 3..25; 0 outside.
    int HighRange(int pick) const;
    void SetHighRange(int pick, int high);
    // "base name|state" for pick sizes 3..25; empty outside.
    QString LastHistoryFor(int pick) const;
    void SetLastHistoryFor(int pick, const QString& entry);

    // Opens the current pick size's last history and takes its state.
    void ChooseHistoryForPick();
    // Remembers the history and, when it opens, makes its pick size current
    // (when the catalogue has it) with this history as its last one.
    bool SelectHistoryForPick(const QString& path);

    // *** Picks handed over by the legacy program

    // Loads and deletes the hand-over file; false (and last tab 0) when it cannot be read.
    bool LoadDosPicks(const QString& fileName);
    // Loads the hand-over file named on the command line again.
    bool ReloadDosPicks();
    const QString& PicksFile() const { return picksFile_; }
    const tNumbersList& HandedPicks() const { return handedPicks_; }
    const tNumbersList& RunPicks() const { return runPicks_; }
    void SetRunPicks(const tNumbersList& picks) { runPicks_ = picks; }
    const QString& TemporaryHistory() const { return temporaryHistory_; }

    // *** Saved-wheel names

    bool AutoName() const;
    void SetAutoName(bool on);
    // Read without its quotes; written back in quotes when missing.
    QString Pattern();
    void SetPattern(const QString& pattern);
    int SWNumber() const;
    void SetSWNumber(int number);
    // Pattern + (SWNumber + 1); SWNumber 0 first becomes the saved-wheel count.
    QString AutomaticName();

    // *** Wheel view, picks, catalogue and export settings

    bool PrintSums() const;
    void SetPrintSums(bool on);
    bool PrintOddEven() const;
    void SetPrintOddEven(bool on);
    bool PrintLowHigh() const;
    void SetPrintLowHigh(bool on);
    int RandomBalance();
    std::pair<int, int> ByGamesRange() const;
    void SetByGamesRange(int low, int high);
    std::pair<int, int> ByNumbersRange() const;
    void SetByNumbersRange(int low, int high);
    bool DeleteSavedWarn() const;
    void SetDeleteSavedWarn(bool on);
    QString DefaultExportDir() const;
    QString ExportDir() const;
    void SetExportDir(const QString& folder);
    QString ExportRules() const;
    void SetExportRules(const QString& rules);
    int GridFontHeight() const;
    void SetGridFontHeight(int height);
    QString SwnBackup() const;
    void SetSwnBackup(const QString& path);

    // *** Print and prize settings (their text forms belong to their users)

    bool HasPrinterSection() const;
    QString PrinterValue(const QString& key, const QString& fallback) const;
    void SetPrinterValue(const QString& key, const QString& fallback, const QString& value);
    // As read at start; empty means the built-in font.
    const QString& PrintTitleFont() const { return titleFont_; }
    const QString& PrintHeadingFont() const { return headingFont_; }
    void SetPrintFonts(const QString& title, const QString& heading);
    // Section WinCheck, one key per history base name.
    QString PrizeText(const QString& history, const QString& fallback) const;
    void SetPrizeText(const QString& history, const QString& fallback, const QString& text);

    // The line written to the launcher link file.
    const QString& LauncherLink() const { return launcherLink_; }

private:
    void reportDamagedLibraries(const QStringList& restored) const;
    void readRanges();
    void writeRanges();
    void writeLauncherLink();
    void followCommandLine();
    void openCommandLineHistory();
    void loadPicksParameter(const QString& file);
    void applyHandedRange(int start, int end, bool useBonus);
    void selectHandedHistory(const QString& name, int start, int end, bool useBonus);
    void deleteTemporaryHistory();

    std::unique_ptr<tCdxFile> catalogue_;
    std::unique_ptr<tSavedWheels> saved_;
    int lowRange_ = 1;
    std::array<int, kRangePicks> highRanges_{};
    std::array<QString, kRangePicks> lastHistories_;
    tNumbersList handedPicks_{};
    tNumbersList runPicks_{};
    QString picksFile_;
    QString temporaryHistory_;
    QString titleFont_;
    QString headingFont_;
    QString launcherLink_;
};
