/*
 * Loads, applies and stores the workbench's choices, turning settings, the command line and a
 * hand-over file into an opened history and a current pick size. Simple getters and setters go
 * straight to the settings, but the low range, high ranges and last histories live in memory
 * between start and destruction. The constructor's order matters: libraries are repaired and
 * unpacked before the catalogue opens them, ranges are read before a history is chosen from them,
 * and the command line comes last so that it can override the stored choice.
 */
#include "storage/uConfigData.h"

#include "engine/uCIndex.h"
#include "history/uZvcommon.h"
#include "history/uZvh.h"
#include "platform/uAtomicFile.h"
#include "platform/uFileLookup.h"
#include "qelutils/qelsystem.h"
#include "qelutils/qelutils.h"
#include "storage/uHandOver.h"
#include "storage/uLauncherLink.h"
#include "storage/uLibraryUnpack.h"
#include "storage/uLog.h"
#include "storage/uSavedWheel.h"
#include "uWheelResources.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace {

const QString kPrinter = QLatin1String(keys::kPrinterSection);
const QString kWinCheck = QLatin1String(keys::kWinCheckSection);
constexpr int kLowestPick = 3;
constexpr int kHighestPick = 10;

// Fills a fixed number of slots, NextInt taking one number off the front of text at each step.
// Missing numbers become 0 and surplus ones are ignored: "49,53" gives 49, 53, 0, 0 and so on.
template <std::size_t N>
std::array<int, N> NumbersOf(QString text)
{
    std::array<int, N> numbers{};
    for (int& number : numbers)
        number = text.isEmpty() ? 0 : NextInt(text, QStringLiteral(","));
    return numbers;
}

QString Joined(const std::array<int, kRangePicks>& numbers)
{
    QStringList texts;
    for (const int number : numbers)
        texts << QString::number(number);
    return texts.join(u',');
}

// Empty slots are written too, because position alone links an entry to its pick size: with only
// pick size 5 filled, the text starts with two commas and then the entry.
QString Joined(const std::array<QString, kRangePicks>& entries)
{
    return QStringList(entries.begin(), entries.end()).join(u',');
}

std::pair<int, int> PairOf(QString text)
{
    const int low = NextInt(text, QStringLiteral(","));
    return {low, text.isEmpty() ? 0 : NextInt(text, QStringLiteral(","))};
}

// A 0 on either side is stored as empty text: (5, 12) gives "5,12", (5, 0) gives nothing.
QString PairText(int low, int high)
{
    return low * high == 0 ? QString() : QString::asprintf("%d,%d", low, high);
}

// Pick size 3 maps to slot 0 and 25 to slot 22. Callers must test for -1 before they index the
// arrays.
int RangeIndex(int pick)
{
    return pick >= kFirstRangePick && pick <= kLastRangePick ? pick - kFirstRangePick : -1;
}

} // namespace

tConfigdata::tConfigdata(const tConfigPlaces& places, const QString& product, const QString& resourceRoot)
    : TBaseData(places, product)
{
    RegisterWheelLibraries();
    for (const tShippedLibrary& library : kShippedLibraries)
        RemoveStaleTemporaries(DataDir() + QLatin1String(library.fileName));
    RemoveStaleTemporaries(DataDir() + QLatin1String(kUserLibraryName));
    // Repair comes before unpacking: if a damaged library was set aside but its replacement could
    // not be written, unpacking finds it missing and tries again. Both must be done before the
    // catalogue opens the folder.
    const QStringList restored = RestoreDamagedLibraries(DataDir(), resourceRoot);
    UnpackLibraries(DataDir(), resourceRoot);
    catalogue_ = std::make_unique<tCdxFile>(DataDir());
    reportDamagedLibraries(restored);
    RemoveStaleTemporaries(catalogue_->FileName());
    Log("Initializing Saved Wheels");
    saved_ = std::make_unique<tSavedWheels>(DataDir(), false);
    Log("Initializing printer settings.");
    titleFont_ = Setting(keys::PrintTitleFont);
    headingFont_ = Setting(keys::PrintHeadingFont);
    readRanges();
    Pattern();
    ChooseHistoryForPick();
    writeLauncherLink();
    followCommandLine();
    Log("udata.create.done");
}

tConfigdata::~tConfigdata()
{
    deleteTemporaryHistory();
    // The ranges and last histories reach the settings only here; until then, changes made through
    // their setters exist in memory alone.
    writeRanges();
}

void tConfigdata::reportDamagedLibraries(const QStringList& restored) const
{
    // Restored libraries are listed first, then the user's own that failed to open. A copy set
    // aside by the repair carries ".bad." in its name; turning that back into "." yields the
    // shipped name, so the copy is recognised and left out.
    QStringList lines = restored;
    // shipped libraries and their kept copies were dealt with before
    for (const QString& name : catalogue_->UnopenedLibraries())
        if (!IsShippedLibrary(name) &&
            !IsShippedLibrary(QString(name).replace(QStringLiteral(".bad."), QStringLiteral("."))))
            lines << UnopenedLibraryNotice(name);
    for (const QString& line : lines) {
        Log("%s", qUtf8Printable(line));
        InfoBox(line);
    }
}

void tConfigdata::readRanges()
{
    lowRange_ = int(IntSetting(keys::LowRange));
    highRanges_ = NumbersOf<kRangePicks>(Setting(keys::HighRanges));
    QString list = Setting(keys::LastZvhList);
    for (QString& entry : lastHistories_)
        entry = SplitToken(list, QStringLiteral(","));
}

void tConfigdata::writeRanges()
{
    SetIntSetting(keys::LowRange, lowRange_);
    SetSetting(keys::HighRanges, Joined(highRanges_));
    // CurrentPick() has already limited the value, so a stray 1 in the settings is stored back as
    // 3.
    SetIntSetting(keys::LastPickSize, CurrentPick());
    SetSetting(keys::LastZvhList, Joined(lastHistories_));
}

bool tConfigdata::PickAvailable(int pick) const
{
    return pick >= 0 && pick < 16 && (catalogue_->PickMask() & (1u << pick)) != 0;
}

int tConfigdata::CurrentPick() const
{
    const int pick = int(IntSetting(keys::LastPickSize));
    return pick < kLowestPick + 1 ? kLowestPick : pick > kHighestPick - 1 ? kHighestPick : pick;
}

void tConfigdata::SetCurrentPick(int pick)
{
    SetIntSetting(keys::LastPickSize, std::clamp(pick, kLowestPick, kHighestPick));
}

int tConfigdata::LastTab() const
{
    return int(IntSetting(keys::LastTab));
}

void tConfigdata::SetLastTab(int tab)
{
    SetIntSetting(keys::LastTab, tab);
}

int tConfigdata::LowRange() const
{
    // An open history hides lowRange_, so a value given to SetLowRange shows up here only once no
    // history is open, though writeRanges still stores it.
    const tZvh* zvh = CurrentHistory();
    return zvh->IsOpen() ? zvh->LowestNumber() : lowRange_;
}

void tConfigdata::SetLowRange(int low)
{
    lowRange_ = low;
}

int tConfigdata::HighRange(int pick) const
{
    const int i = RangeIndex(pick);
    return i < 0 ? 0 : highRanges_[i];
}

void tConfigdata::SetHighRange(int pick, int high)
{
    if (const int i = RangeIndex(pick); i >= 0)
        highRanges_[i] = high;
}

QString tConfigdata::LastHistoryFor(int pick) const
{
    const int i = RangeIndex(pick);
    return i < 0 ? QString() : lastHistories_[i];
}

// Commas are dropped because the entries are stored as one comma-separated list: "a,b|x" left as
// it is would push every later entry one pick size further. Pick sizes outside 3..25 are ignored.
void tConfigdata::SetLastHistoryFor(int pick, const QString& entry)
{
    if (const int i = RangeIndex(pick); i >= 0)
        lastHistories_[i] = QString(entry).remove(u',');
}

void tConfigdata::ChooseHistoryForPick()
{
    const QString entry = LastHistoryFor(CurrentPick());
    if (entry.isEmpty())
        return;
    const QString name = entry.section(u'|', 0, 0);
    // Takes everything after the first bar, so a state may hold bars itself: "lotto|a|b" gives the
    // state "a|b".
    const QString state = entry.section(u'|', 1);
    if (!SelectHistory(FullHistoryPath(name)))
        return;
    const tZvh& zvh = *CurrentHistory();
    SetHighRange(zvh.PickSize(), zvh.CurrentHighest());
    SetLastState(state);
    Shared().SetLastHistory(name);
    Shared().SetLastState(state);
}

bool tConfigdata::SelectHistoryForPick(const QString& path)
{
    if (path.trimmed().isEmpty()) {
        // An empty path clears the last history of pick sizes 3 and 10 only; the entries of 4 to 9
        // are kept.
        const int pick = CurrentPick();
        if (pick == kLowestPick || pick == kHighestPick)
            SetLastHistoryFor(pick, QString());
        return false;
    }
    RememberHistory(path);
    if (!SelectHistory(FullHistoryPath(path)))
        return false;
    const tZvh& zvh = *CurrentHistory();
    // Larger histories count as pick size 10, so one of pick size 12 becomes the last history of
    // 10. When the catalogue lacks the size, the history stays selected, the current pick size is
    // unchanged and the result is still true.
    const int pick = std::min(zvh.PickSize(), kHighestPick);
    if (PickAvailable(pick)) {
        SetCurrentPick(pick);
        SetLastHistoryFor(pick, zvh.BaseName() + u'|' + LastState());
        SetHighRange(pick, zvh.CurrentHighest());
    }
    return true;
}

// *** Start-up

void tConfigdata::writeLauncherLink()
{
    // Needs the opened catalogue for its mask. The line is kept for LauncherLink() even when
    // writing the file fails.
    launcherLink_ = LauncherLinkLine(Places().programFile, catalogue_->PickMask());
    QDir().mkpath(HistoryDir());
    RemoveStaleTemporaries(HistoryDir() + kLauncherLinkName);
    WriteLauncherLink(HistoryDir(), launcherLink_);
    LogText(launcherLink_);
}

void tConfigdata::followCommandLine()
{
    for (qsizetype i = 0; i < Places().arguments.size(); ++i)
        Log("config.CheckCommandlIneParameters: %s", qUtf8Printable(Places().CommandLine()));
    // The picks file comes last because it brings its own pick size and history, which replace
    // those set by the earlier switches. A pick size of 0 means none was given.
    const tCommandLine& line = CommandLineSwitches();
    if (line.pickSize != 0)
        SetCurrentPick(line.pickSize);
    if (line.hasHistory)
        openCommandLineHistory();
    if (line.hasPicksFile)
        loadPicksParameter(line.picksFile);
}

void tConfigdata::openCommandLineHistory()
{
    const tCommandLine& line = CommandLineSwitches();
    if (!SelectHistory(line.historyPath))
        return;
    applyHandedRange(line.rangeStart, line.rangeEnd, line.useBonus);
    WriteHistoryRange();
}

// Callers must have selected a history first. The end is set before the start because the start is
// checked against it: with an old end of 100, a handed range of 150 to 200 would otherwise lose
// its start. A 0 leaves that bound alone, and a start past the end is ignored.
void tConfigdata::applyHandedRange(int start, int end, bool useBonus)
{
    tZvh& zvh = *CurrentHistory();
    if (end > 0)
        zvh.SetRangeEnd(end);
    if (start != 0 && start <= zvh.RangeEnd())
        zvh.SetRangeStart(start);
    zvh.SetBonusInUse(useBonus ? zvh.BonusPerDrawing() : 0);
    ApplyPicksBlock();
}

void tConfigdata::loadPicksParameter(const QString& file)
{
    Log("DosPicks Parameter = %s", qUtf8Printable(file));
    QString name = file.trimmed();
    // A bare name is taken from the history folder. A name with a folder passes that folder to
    // SetZvhDir before loading; if that throws, the error is logged and the picks are loaded all
    // the same.
    if (!name.contains(u'/')) {
        name = HistoryDir() + name;
    } else {
        // The launcher lower-cases the path; the folder is the one found on disk.
        const QString found = ResolvePathNoCase(HandOverFileName(name));
        if (!found.isEmpty())
            name = found;
        try {
            SetZvhDir(FolderOf(name));
        } catch (const EBaseData& error) {
            LogText(QString::fromStdString(error.what()));
        }
    }
    picksFile_ = name;
    LoadDosPicks(name);
}

// *** Picks hand-over

bool tConfigdata::LoadDosPicks(const QString& fileName)
{
    const QString name = HandOverFileName(fileName);
    const QString found = ResolvePathNoCase(name);
    const QString path = found.isEmpty() ? name : found;
    QFile file(path);
    // Reading stops at 122 bytes, so a longer file is parsed as the long form, while a file of
    // exactly 111 bytes is still recognised as the short one.
    const std::optional<tHandOver> handOver =
        file.open(QIODevice::ReadOnly) ? ParseHandOver(file.read(kHandOverBytes)) : std::nullopt;
    file.close();
    if (!handOver) {
        Log("Load DosPicks from file %s failed.", qUtf8Printable(path));
        SetLastTab(0);
        return false;
    }
    Log("Dospicks from file %s", qUtf8Printable(path));
    SetCurrentPick(handOver->pickSize);
    selectHandedHistory(handOver->history, handOver->rangeStart, handOver->rangeEnd, handOver->useBonus);
    handedPicks_ = handOver->picks;
    Log("DosPicks: %s", qUtf8Printable(PicksText(handedPicks_)));
    SetLastTab(1);
    // Removed only after a successful load; an unreadable file stays on disk. Once it is gone,
    // ReloadDosPicks returns false and sets the last tab to 0 until a new file appears.
    QFile::remove(path);
    return true;
}

bool tConfigdata::ReloadDosPicks()
{
    return !picksFile_.isEmpty() && LoadDosPicks(picksFile_);
}

void tConfigdata::selectHandedHistory(const QString& name, int start, int end, bool useBonus)
{
    // The name is pasted onto the history folder below, so one with folder parts is refused, and
    // its range is not applied either.
    if (!IsPlainHistoryName(name)) {
        if (!name.isEmpty())
            Log("DosPicks history name refused: %s", qUtf8Printable(name));
        return;
    }
    const QString path = HistoryDir() + name + HistoryExt();
    // Noted before the history is opened, so the destructor deletes the file even if opening
    // fails. The spelling found on disk is preferred because deleteTemporaryHistory compares and
    // removes by exact path.
    if (IsTemporaryHistoryName(name)) {
        const QString found = ResolvePathNoCase(path);
        temporaryHistory_ = found.isEmpty() ? path : found;
    }
    if (SelectHistory(path))
        applyHandedRange(start, end, useBonus);
}

void tConfigdata::deleteTemporaryHistory()
{
    if (temporaryHistory_.isEmpty())
        return;
    if (CurrentHistory()->FileName() == temporaryHistory_)
        CurrentHistory()->Close();
    QFile::remove(temporaryHistory_);
}

// *** Saved-wheel names

bool tConfigdata::AutoName() const
{
    return BoolSetting(keys::SWAutoName);
}

void tConfigdata::SetAutoName(bool on)
{
    SetBoolSetting(keys::SWAutoName, on);
}

QString tConfigdata::Pattern()
{
    if (!KeyExists(MainSection(), QLatin1String(keys::SWPattern.key)))
        SetSetting(keys::SWPattern, QLatin1String(keys::SWPattern.fallback));
    // Trimmed before the quotes come off, so the trim cannot reach blanks inside them.
    const QString text = Setting(keys::SWPattern).trimmed();
    return text.contains(u'"') ? TextBetween(text, QStringLiteral("\"")) : text;
}

void tConfigdata::SetPattern(const QString& pattern)
{
    SetSetting(keys::SWPattern, Quoted(pattern));
}

int tConfigdata::SWNumber() const
{
    return int(IntSetting(keys::SWNumber));
}

void tConfigdata::SetSWNumber(int number)
{
    SetIntSetting(keys::SWNumber, number);
}

// With SWNumber 0 and 7 saved wheels it stores 7 and returns the pattern followed by 8. The number
// is not advanced here: repeated calls give the same one until SetSWNumber changes it. Empty while
// automatic naming is off.
QString tConfigdata::AutomaticName()
{
    if (!AutoName())
        return {};
    const QString pattern = Pattern();
    int number = SWNumber();
    if (number == 0) {
        number = saved_->Count();
        SetSWNumber(number);
    }
    return pattern + QString::number(number + 1);
}

// *** Switches

bool tConfigdata::PrintSums() const
{
    return BoolSetting(keys::PrintSums);
}

void tConfigdata::SetPrintSums(bool on)
{
    SetBoolSetting(keys::PrintSums, on);
}

bool tConfigdata::PrintOddEven() const
{
    return BoolSetting(keys::PrintOddEven);
}

void tConfigdata::SetPrintOddEven(bool on)
{
    SetBoolSetting(keys::PrintOddEven, on);
}

bool tConfigdata::PrintLowHigh() const
{
    return BoolSetting(keys::PrintLowHigh);
}

void tConfigdata::SetPrintLowHigh(bool on)
{
    SetBoolSetting(keys::PrintLowHigh, on);
}

// Not const, because a missing key is first written out with its fallback, as in Pattern().
int tConfigdata::RandomBalance()
{
    if (!KeyExists(MainSection(), QLatin1String(keys::RandomBalance.key)))
        SetSetting(keys::RandomBalance, QLatin1String(keys::RandomBalance.fallback));
    return int(IntSetting(keys::RandomBalance));
}

std::pair<int, int> tConfigdata::ByGamesRange() const
{
    return PairOf(Setting(keys::ByGamesRange));
}

void tConfigdata::SetByGamesRange(int low, int high)
{
    SetSetting(keys::ByGamesRange, PairText(low, high));
}

std::pair<int, int> tConfigdata::ByNumbersRange() const
{
    return PairOf(Setting(keys::ByNumbersRange));
}

void tConfigdata::SetByNumbersRange(int low, int high)
{
    SetSetting(keys::ByNumbersRange, PairText(low, high));
}

bool tConfigdata::DeleteSavedWarn() const
{
    return BoolSetting(keys::DeleteSavedWarn);
}

void tConfigdata::SetDeleteSavedWarn(bool on)
{
    SetBoolSetting(keys::DeleteSavedWarn, on);
}

QString tConfigdata::DefaultExportDir() const
{
    return Places().documents + QLatin1String("Zentavo/");
}

QString tConfigdata::ExportDir() const
{
    return Setting(keys::ExportDir, DefaultExportDir());
}

// The default depends on the documents folder, so reading and writing both work it out and pass it
// along; the two must stay the same.
void tConfigdata::SetExportDir(const QString& folder)
{
    SetSetting(keys::ExportDir, IncludeBackslash(folder), DefaultExportDir());
}

QString tConfigdata::ExportRules() const
{
    return Setting(keys::ExportRules);
}

void tConfigdata::SetExportRules(const QString& rules)
{
    SetSetting(keys::ExportRules, rules);
}

int tConfigdata::GridFontHeight() const
{
    return int(IntSetting(keys::GridFontHeight));
}

void tConfigdata::SetGridFontHeight(int height)
{
    SetIntSetting(keys::GridFontHeight, height);
}

QString tConfigdata::SwnBackup() const
{
    return Setting(keys::SwnBackup);
}

void tConfigdata::SetSwnBackup(const QString& path)
{
    SetSetting(keys::SwnBackup, path);
}

// *** Print and prize settings

bool tConfigdata::HasPrinterSection() const
{
    return SectionExists(kPrinter);
}

QString tConfigdata::PrinterValue(const QString& key, const QString& fallback) const
{
    return ReadString(kPrinter, key, fallback);
}

void tConfigdata::SetPrinterValue(const QString& key, const QString& fallback, const QString& value)
{
    WriteStrDef(kPrinter, key, fallback, value);
}

// Updates the copies read at start along with the settings, so the font getters follow at once.
void tConfigdata::SetPrintFonts(const QString& title, const QString& heading)
{
    titleFont_ = title;
    headingFont_ = heading;
    SetSetting(keys::PrintTitleFont, title);
    SetSetting(keys::PrintHeadingFont, heading);
}

QString tConfigdata::PrizeText(const QString& history, const QString& fallback) const
{
    return ReadString(kWinCheck, HistoryBaseName(history), fallback);
}

// Must build its key the same way as PrizeText, or the stored text would not be found again.
void tConfigdata::SetPrizeText(const QString& history, const QString& fallback, const QString& text)
{
    WriteStrDef(kWinCheck, HistoryBaseName(history), fallback, text);
}
