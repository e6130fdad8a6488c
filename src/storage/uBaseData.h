#pragma once

#include "storage/uCommandLine.h"
#include "storage/uConfig.h"
#include "storage/uConfigPlaces.h"
#include "storage/uSettingKeys.h"

#include <QString>

#include <functional>
#include <memory>
#include <utility>

class tZvh;
class tZvcommon;

// A history folder that does not exist, or no history object to open into.
class EBaseData : public EConfig
{
public:
    using EConfig::EConfig;
};

struct tHintSettings
{
    QString fontName;
    int fontSize = 13;
    quint32 fontColour = 0; // 0x00BBGGRR
    quint32 hintColour = 0;
    int pause = 1000;     // ms before a hint shows
    int duration = 20000; // ms a hint stays
};

// The short date format of the system with two-digit months and days
// ("M" becomes "MM", "MMM" "MM", "d" "dd"), in Qt's format letters.
QString NormalisedShortDate(const QString& format);

// Lower-case file name without folder and without a ".zvh" / ".aqd" extension.
QString HistoryBaseName(const QString& name);

// The settings every program of the family keeps: the program's and the
// data folder, the history folders and the current history, hints, help and
// the command line. Nearly all keys live in the main section, named after
// the program.
class TBaseData : public tConfig
{
public:
    // Shows a help topic (0 = contents); the windowed owner installs one.
    using tHelpViewer = std::function<void(int topic)>;

    TBaseData(const tConfigPlaces& places, const QString& product);
    // Sweeps and writes the file when modified; frees the history and the shared settings.
    ~TBaseData() override;

    const tConfigPlaces& Places() const { return places_; }
    const QString& MainSection() const { return main_; }
    const QString& DataDir() const { return dataDir_; }
    bool IsPortable() const { return portable_; }
    bool UnderProgramFiles() const { return underProgramFiles_; }
    bool FirstRun() const { return firstRun_; }
    bool NewVersion() const { return newVersion_; }
    const tCommandLine& CommandLineSwitches() const { return commandLine_; }

    // *** The rows of uSettingKeys, in the main section or the row's own;
    // fallback stands in for a row without a default of its own.

    QString Setting(const tSetting& row, const QString& fallback = {}) const;
    qint64 IntSetting(const tSetting& row) const;
    bool BoolSetting(const tSetting& row) const;
    void SetSetting(const tSetting& row, const QString& value, const QString& fallback = {});
    void SetIntSetting(const tSetting& row, qint64 value);
    void SetBoolSetting(const tSetting& row, bool value);

    // *** History folders and the current history

    QString ZvhDir() const { return zvhDir_; }
    QString AqdDir() const { return aqdDir_; }
    // Raises EBaseData for a folder that does not exist.
    void SetZvhDir(const QString& folder);
    // An empty folder means the default.
    void SetAqdDir(const QString& folder);
    bool UseAqdFiles() const { return useAqd_; }
    void SetUseAqdFiles(bool aqd);
    QString HistoryDir() const { return useAqd_ ? aqdDir_ : zvhDir_; }
    QString HistoryExt() const;
    QString DefaultZvhDir() const;
    QString DefaultAqdDir() const;

    // Base name of the last history opened.
    QString LastHistory() const;
    QString LastHistoryPath() const;
    // History folder + base name + extension (the file as found without
    // regard to case when it exists); empty for an empty name.
    QString FullHistoryPath(const QString& name) const;
    // A ".aqd" or ".zvh" extension sets the kind, an existing folder the
    // kind's folder; the base name becomes the last history.
    void RememberHistory(const QString& path);
    // Opens the history with its saved range. False for an empty path, a
    // missing file, a file that is no history or one with a pick size
    // outside 3..12; raises EBaseData without a history object.
    bool SelectHistory(const QString& path);
    // Closes the history and forgets it as the last one.
    void DeselectHistory();
    // The one history object; closed while no history is selected.
    tZvh* CurrentHistory() const { return zvh_.get(); }
    tZvcommon& Shared() const { return *shared_; }

    QString LastState() const;
    void SetLastState(const QString& state);

    // *** Saved ranges (key zvhrange in the history's own section)

    QString SavedRange(const QString& history) const;
    // Stores the current history's range, or deletes it when nothing needs remembering.
    void WriteHistoryRange();
    void ForgetHistoryRange(const QString& history);

    // Path of the history updater program, found at start; empty when none.
    const QString& UpdaterPath() const { return updaterPath_; }

    // *** Switches of the main section

    tHintSettings HintSettings() const;
    bool ShowHints() const;
    void SetShowHints(bool on);
    // Off with "/ns".
    bool ShowSplash() const;
    void SetShowSplash(bool on);
    bool CheckNews() const;
    void SetCheckNews(bool on);
    bool CheckVersion() const;
    void SetCheckVersion(bool on);
    int LastNotice() const;
    void SetLastNotice(int day);

    // Main window placement (only for a window with a sizeable border).
    bool ReadMainPlacement(tFormPlacement& form) const;
    void WriteMainPlacement(const tFormPlacement& form);

    bool HelpAvailable() const { return helpAvailable_; }
    void SetHelpViewer(tHelpViewer viewer) { helpViewer_ = std::move(viewer); }
    void Help(int topic) const;

    // The short date format of the run (NormalisedShortDate of the locale's),
    // which the current history uses too.
    const QString& DateFormat() const { return dateFormat_; }

protected:
    // Opens a history by its path and applies its saved range.
    bool OpenWithSavedRange(const QString& path);
    // Sets the picks block of the shared settings when it was made for the current range.
    void ApplyPicksBlock();

private:
    QString sectionOf(const tSetting& row) const;
    void recordProgramFolder();
    void initHistoryFolders();
    QString startZvhDir() const;
    QString startAqdDir() const;
    void confineToQd();
    void applySavedRange(const QString& history, const QString& text);
    void applyOldRangeStart(const QString& history);
    void initHints();
    void initHelp();
    void checkVersion();

    tConfigPlaces places_;
    QString main_;
    QString dataDir_;
    bool portable_ = false;
    bool underProgramFiles_ = false;
    bool firstRun_ = false;
    bool newVersion_ = false;
    bool helpAvailable_ = false;
    tHelpViewer helpViewer_;
    QString dateFormat_;
    tCommandLine commandLine_;
    std::unique_ptr<tZvh> zvh_;
    std::unique_ptr<tZvcommon> shared_;
    QString zvhDir_;
    QString aqdDir_;
    bool useAqd_ = false;
    QString updaterPath_;
};
