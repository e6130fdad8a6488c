#pragma once

#include "storage/uConfig.h"

#include <QString>

// The keys of the settings file as data: where each lives, how it reads when
// missing and when a write deletes it instead. The named getters of the
// settings object are one-liners over these rows; a window that keeps a new
// setting adds a row here and reads it with the generic operations.

enum class tSettingType
{
    Text,
    Integer, // decimal, 64 bits
    Bool,    // "1" / "0"
};

enum class tSettingWrite
{
    Always,           // written whatever the value
    DeletedAtDefault, // writing the default deletes the key
    DeletedAtValue,   // writing deletedAt deletes the key
};

struct tSetting
{
    const char* section; // nullptr: the program's main section
    const char* key;
    tSettingType type;
    const char* fallback; // read when the key is missing; nullptr: the caller's (a folder)
    tSettingWrite write;
    const char* deletedAt = nullptr;
};

namespace keys {

// *** The main section: the family's keys
inline constexpr tSetting LastVersion{nullptr, "lastversion", tSettingType::Text, "0.0.0.0",
                                      tSettingWrite::DeletedAtDefault};
inline constexpr tSetting ProgramDir{nullptr, "programdir", tSettingType::Text, "",
                                     tSettingWrite::DeletedAtDefault};
inline constexpr tSetting ProgWasDir{nullptr, "progwasdir", tSettingType::Text, "", tSettingWrite::Always};
inline constexpr tSetting ProgMoved{nullptr, "progmoved", tSettingType::Integer, "0",
                                    tSettingWrite::DeletedAtDefault};
inline constexpr tSetting MainForm{nullptr, "MainForm", tSettingType::Text, "", tSettingWrite::Always};
inline constexpr tSetting HintDuration{nullptr, "hintduration", tSettingType::Integer, "20000",
                                       tSettingWrite::Always};
inline constexpr tSetting HintPause{nullptr, "hintpause", tSettingType::Integer, "1000",
                                    tSettingWrite::Always};
inline constexpr tSetting HintFontName{nullptr, "hwfontname", tSettingType::Text, "segoui",
                                       tSettingWrite::Always};
inline constexpr tSetting HintFontSize{nullptr, "hwfontsize", tSettingType::Integer, "13",
                                       tSettingWrite::Always};
inline constexpr tSetting HintFontColour{nullptr, "hwfontcolor", tSettingType::Text, "White",
                                         tSettingWrite::Always};
inline constexpr tSetting HintColour{nullptr, "hwhintcolor", tSettingType::Text, "Blue",
                                     tSettingWrite::Always};
inline constexpr tSetting ShowHints{nullptr, "showhints", tSettingType::Bool, "1",
                                    tSettingWrite::DeletedAtDefault};
inline constexpr tSetting ShowSplash{nullptr, "ShowSplash", tSettingType::Bool, "0", tSettingWrite::Always};
inline constexpr tSetting CheckNews{nullptr, "CheckNews", tSettingType::Bool, "1", tSettingWrite::Always};
inline constexpr tSetting CheckVersion{nullptr, "CheckVersion", tSettingType::Bool, "1",
                                       tSettingWrite::Always};
inline constexpr tSetting LastNotice{nullptr, "LastNotice", tSettingType::Integer, "0",
                                     tSettingWrite::DeletedAtDefault};
inline constexpr tSetting LastState{nullptr, "laststate", tSettingType::Text, "",
                                    tSettingWrite::DeletedAtDefault};
inline constexpr tSetting ZvhDir{nullptr, "zvhdir", tSettingType::Text, nullptr,
                                 tSettingWrite::DeletedAtDefault};
inline constexpr tSetting AqdDir{nullptr, "aqddir", tSettingType::Text, nullptr,
                                 tSettingWrite::DeletedAtDefault};
inline constexpr tSetting UseAqdFiles{nullptr, "use_aqdfiles", tSettingType::Bool, "0",
                                      tSettingWrite::Always};
inline constexpr tSetting LastHistory{nullptr, "lasthistory", tSettingType::Text, "",
                                      tSettingWrite::DeletedAtDefault};

// *** The main section: the workbench's keys
inline constexpr tSetting LastPickSize{
    nullptr, "lastpicksize", tSettingType::Integer, "6", tSettingWrite::DeletedAtValue, "0"};
inline constexpr tSetting LastTab{
    nullptr, "lasttab", tSettingType::Integer, "0", tSettingWrite::DeletedAtValue, "-1"};
inline constexpr tSetting LowRange{nullptr, "LowRange", tSettingType::Integer, "1",
                                   tSettingWrite::DeletedAtDefault};
// Pick sizes 3 to 25; the older files hold only the first thirteen.
inline constexpr tSetting HighRanges{nullptr, "HighRanges", tSettingType::Text,
                                     "99,99,39,49,49,49,49,80,80,80,80,80,80,0,0,0,0,0,0,0,0,0,0",
                                     tSettingWrite::DeletedAtDefault};
inline constexpr tSetting LastZvhList{nullptr, "LastZvhList", tSettingType::Text, ",,,,,,,,,,,,,,,,,,,,,,",
                                      tSettingWrite::DeletedAtDefault};
inline constexpr tSetting SWAutoName{nullptr, "SWAutoName", tSettingType::Bool, "1", tSettingWrite::Always};
// Stored in double quotes.
inline constexpr tSetting SWPattern{nullptr, "SWPattern", tSettingType::Text, "\"SW-\"",
                                    tSettingWrite::Always};
inline constexpr tSetting SWNumber{
    nullptr, "SWNumber", tSettingType::Integer, "0", tSettingWrite::DeletedAtValue, "-1"};
inline constexpr tSetting PrintSums{nullptr, "printsums", tSettingType::Bool, "1", tSettingWrite::Always};
inline constexpr tSetting PrintOddEven{nullptr, "printoddeven", tSettingType::Bool, "1",
                                       tSettingWrite::Always};
inline constexpr tSetting PrintLowHigh{nullptr, "printlowhigh", tSettingType::Bool, "1",
                                       tSettingWrite::Always};
inline constexpr tSetting RandomBalance{nullptr, "randombalance", tSettingType::Integer, "1",
                                        tSettingWrite::Always};
inline constexpr tSetting ByGamesRange{nullptr, "bygamesrange", tSettingType::Text, "",
                                       tSettingWrite::DeletedAtDefault};
inline constexpr tSetting ByNumbersRange{nullptr, "bynumbersrange", tSettingType::Text, "",
                                         tSettingWrite::DeletedAtDefault};
inline constexpr tSetting DeleteSavedWarn{nullptr, "deletesavedWarn", tSettingType::Bool, "1",
                                          tSettingWrite::Always};
inline constexpr tSetting ExportDir{nullptr, "ExportDir", tSettingType::Text, nullptr,
                                    tSettingWrite::DeletedAtDefault};
inline constexpr tSetting ExportRules{nullptr, "ExportRules", tSettingType::Text, "",
                                      tSettingWrite::DeletedAtDefault};
inline constexpr tSetting GridFontHeight{
    nullptr, "gridfontheight", tSettingType::Integer, "-16", tSettingWrite::DeletedAtValue, "0"};
inline constexpr tSetting SwnBackup{nullptr, "swnbackup", tSettingType::Text, "",
                                    tSettingWrite::DeletedAtDefault};

// *** Other sections
// The page settings (keys of their own) and the two print fonts.
inline constexpr const char* kPrinterSection = "Printer";
// The prize table per history, keyed by its lower-case base name.
inline constexpr const char* kWinCheckSection = "WinCheck";
inline constexpr tSetting PrintTitleFont{kPrinterSection, "PrnTitleFont", tSettingType::Text, "",
                                         tSettingWrite::DeletedAtDefault};
inline constexpr tSetting PrintHeadingFont{kPrinterSection, "PrnHdgFont", tSettingType::Text, "",
                                           tSettingWrite::DeletedAtDefault};
// In the section of each history, named by its lower-case base name.
inline constexpr const char* kHistorySection = "(history)";
inline constexpr tSetting ZvhRange{kHistorySection, "zvhrange", tSettingType::Text, "",
                                   tSettingWrite::DeletedAtDefault};
// The older form of the range start, only read and removed.
inline constexpr tSetting RangeStart{kHistorySection, "rangestart", tSettingType::Integer, "0",
                                     tSettingWrite::DeletedAtDefault};

} // namespace keys

// Every row, in the order of the file's documentation.
inline constexpr const tSetting* kSettingsTable[] = {
    &keys::LastVersion,    &keys::ProgramDir,       &keys::ProgWasDir,     &keys::ProgMoved,
    &keys::MainForm,       &keys::HintDuration,     &keys::HintPause,      &keys::HintFontName,
    &keys::HintFontSize,   &keys::HintFontColour,   &keys::HintColour,     &keys::ShowHints,
    &keys::ShowSplash,     &keys::CheckNews,        &keys::CheckVersion,   &keys::LastNotice,
    &keys::LastState,      &keys::ZvhDir,           &keys::AqdDir,         &keys::UseAqdFiles,
    &keys::LastHistory,    &keys::LastPickSize,     &keys::LastTab,        &keys::LowRange,
    &keys::HighRanges,     &keys::LastZvhList,      &keys::SWAutoName,     &keys::SWPattern,
    &keys::SWNumber,       &keys::PrintSums,        &keys::PrintOddEven,   &keys::PrintLowHigh,
    &keys::RandomBalance,  &keys::ByGamesRange,     &keys::ByNumbersRange, &keys::DeleteSavedWarn,
    &keys::ExportDir,      &keys::ExportRules,      &keys::GridFontHeight, &keys::SwnBackup,
    &keys::PrintTitleFont, &keys::PrintHeadingFont, &keys::ZvhRange,       &keys::RangeStart,
};

// *** Generic reads and writes over a settings file. section is where the row
// lives: the main section for rows without one, the history's for history
// rows. fallback stands in for a row without a default of its own.

QString ReadSetting(const tConfig& config, const QString& section, const tSetting& row,
                    const QString& fallback = {});
qint64 ReadIntSetting(const tConfig& config, const QString& section, const tSetting& row);
bool ReadBoolSetting(const tConfig& config, const QString& section, const tSetting& row);
void WriteSetting(tConfig& config, const QString& section, const tSetting& row, const QString& value,
                  const QString& fallback = {});
void WriteIntSetting(tConfig& config, const QString& section, const tSetting& row, qint64 value);
void WriteBoolSetting(tConfig& config, const QString& section, const tSetting& row, bool value);
