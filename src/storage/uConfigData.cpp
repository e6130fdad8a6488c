#include "storage/uConfigData.h"

#include "engine/uCIndex.h"
#include "history/uZvcommon.h"
#include "history/uZvh.h"
#include "platform/uAtomicFile.h"
#include "platform/uFileLookup.h"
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

const QString kPrinter = QStringLiteral("Printer");
const QString kWinCheck = QStringLiteral("WinCheck");
const QString kTitleFont = QStringLiteral("PrnTitleFont");
const QString kHeadingFont = QStringLiteral("PrnHdgFont");
const QString kLastPick = QStringLiteral("lastpicksize");
const QString kLastTab = QStringLiteral("lasttab");
const QString kLowRange = QStringLiteral("LowRange");
const QString kHighRanges = QStringLiteral("HighRanges");
const QString kLastZvhList = QStringLiteral("LastZvhList");
const QString kAutoName = QStringLiteral("SWAutoName");
const QString kPattern = QStringLiteral("SWPattern");
const QString kSWNumber = QStringLiteral("SWNumber");
const QString kPrintSums = QStringLiteral("printsums");
const QString kPrintOddEven = QStringLiteral("printoddeven");
const QString kPrintLowHigh = QStringLiteral("printlowhigh");
const QString kRandomBalance = QStringLiteral("randombalance");
const QString kByGames = QStringLiteral("bygamesrange");
const QString kByNumbers = QStringLiteral("bynumbersrange");
const QString kDeleteSavedWarn = QStringLiteral("deletesavedWarn");
const QString kExportDir = QStringLiteral("ExportDir");
const QString kExportRules = QStringLiteral("ExportRules");
const QString kGridFontHeight = QStringLiteral("gridfontheight");
const QString kSwnBackup = QStringLiteral("swnbackup");
constexpr int kDefaultPick = 6;
constexpr int kLowestPick = 3;
constexpr int kHighestPick = 10;
constexpr int kDefaultGridFont = -16;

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

QString Joined(const std::array<QString, kRangePicks>& entries)
{
    return QStringList(entries.begin(), entries.end()).join(u',');
}

// The default list with every pick size written out, so that a list equal
// to the defaults is not stored.
QString DefaultHighRangesText()
{
    return Joined(NumbersOf<kRangePicks>(kDefaultHighRanges));
}

QString EmptyHistoryList()
{
    return QString(kRangePicks - 1, u',');
}

std::pair<int, int> PairOf(QString text)
{
    const int low = NextInt(text, QStringLiteral(","));
    return {low, text.isEmpty() ? 0 : NextInt(text, QStringLiteral(","))};
}

QString PairText(int low, int high)
{
    return low * high == 0 ? QString() : QString::asprintf("%d,%d", low, high);
}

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
    UnpackLibraries(DataDir(), resourceRoot);
    catalogue_ = std::make_unique<tCdxFile>(DataDir());
    RemoveStaleTemporaries(catalogue_->FileName());
    Log("Initializing Saved Wheels");
    saved_ = std::make_unique<tSavedWheels>(DataDir(), false);
    Log("Initializing printer settings.");
    titleFont_ = ReadString(kPrinter, kTitleFont, QString());
    headingFont_ = ReadString(kPrinter, kHeadingFont, QString());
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
    writeRanges();
}

void tConfigdata::readRanges()
{
    lowRange_ = ReadInteger(MainSection(), kLowRange, 1);
    highRanges_ = NumbersOf<kRangePicks>(ReadString(MainSection(), kHighRanges, kDefaultHighRanges));
    QString list = ReadString(MainSection(), kLastZvhList, QString());
    for (QString& entry : lastHistories_)
        entry = SplitToken(list, QStringLiteral(","));
}

void tConfigdata::writeRanges()
{
    WriteIntDef(MainSection(), kLowRange, 1, lowRange_);
    WriteStrDef(MainSection(), kHighRanges, DefaultHighRangesText(), Joined(highRanges_));
    WriteIntDef(MainSection(), kLastPick, 0, CurrentPick());
    WriteStrDef(MainSection(), kLastZvhList, EmptyHistoryList(), Joined(lastHistories_));
}

bool tConfigdata::PickAvailable(int pick) const
{
    return pick >= 0 && pick < 16 && (catalogue_->PickMask() & (1u << pick)) != 0;
}

int tConfigdata::CurrentPick() const
{
    const int pick = ReadInteger(MainSection(), kLastPick, kDefaultPick);
    return pick < kLowestPick + 1 ? kLowestPick : pick > kHighestPick - 1 ? kHighestPick : pick;
}

void tConfigdata::SetCurrentPick(int pick)
{
    WriteIntDef(MainSection(), kLastPick, 0, std::clamp(pick, kLowestPick, kHighestPick));
}

int tConfigdata::LastTab() const
{
    return ReadInteger(MainSection(), kLastTab, 0);
}

void tConfigdata::SetLastTab(int tab)
{
    WriteIntDef(MainSection(), kLastTab, -1, tab);
}

int tConfigdata::LowRange() const
{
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
        const int pick = CurrentPick();
        if (pick == kLowestPick || pick == kHighestPick)
            SetLastHistoryFor(pick, QString());
        return false;
    }
    RememberHistory(path);
    if (!SelectHistory(FullHistoryPath(path)))
        return false;
    const tZvh& zvh = *CurrentHistory();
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
    QFile::remove(path);
    return true;
}

bool tConfigdata::ReloadDosPicks()
{
    return !picksFile_.isEmpty() && LoadDosPicks(picksFile_);
}

void tConfigdata::selectHandedHistory(const QString& name, int start, int end, bool useBonus)
{
    if (!IsPlainHistoryName(name)) {
        if (!name.isEmpty())
            Log("DosPicks history name refused: %s", qUtf8Printable(name));
        return;
    }
    const QString path = HistoryDir() + name + HistoryExt();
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
    return ReadBool(MainSection(), kAutoName, true);
}

void tConfigdata::SetAutoName(bool on)
{
    WriteBool(MainSection(), kAutoName, on);
}

QString tConfigdata::Pattern()
{
    if (!KeyExists(MainSection(), kPattern))
        WriteString(MainSection(), kPattern, Quoted(kDefaultPattern));
    const QString text = ReadString(MainSection(), kPattern, kDefaultPattern).trimmed();
    return text.contains(u'"') ? TextBetween(text, QStringLiteral("\"")) : text;
}

void tConfigdata::SetPattern(const QString& pattern)
{
    WriteString(MainSection(), kPattern, Quoted(pattern));
}

int tConfigdata::SWNumber() const
{
    return ReadInteger(MainSection(), kSWNumber, 0);
}

void tConfigdata::SetSWNumber(int number)
{
    WriteIntDef(MainSection(), kSWNumber, -1, number);
}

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
    return ReadInteger(MainSection(), kPrintSums, 1) != 0;
}

void tConfigdata::SetPrintSums(bool on)
{
    WriteInteger(MainSection(), kPrintSums, on ? 1 : 0);
}

bool tConfigdata::PrintOddEven() const
{
    return ReadInteger(MainSection(), kPrintOddEven, 1) != 0;
}

void tConfigdata::SetPrintOddEven(bool on)
{
    WriteInteger(MainSection(), kPrintOddEven, on ? 1 : 0);
}

bool tConfigdata::PrintLowHigh() const
{
    return ReadInteger(MainSection(), kPrintLowHigh, 1) != 0;
}

void tConfigdata::SetPrintLowHigh(bool on)
{
    WriteInteger(MainSection(), kPrintLowHigh, on ? 1 : 0);
}

int tConfigdata::RandomBalance()
{
    if (!KeyExists(MainSection(), kRandomBalance))
        WriteInteger(MainSection(), kRandomBalance, 1);
    return ReadInteger(MainSection(), kRandomBalance, 1);
}

std::pair<int, int> tConfigdata::ByGamesRange() const
{
    return PairOf(ReadString(MainSection(), kByGames, QString()));
}

void tConfigdata::SetByGamesRange(int low, int high)
{
    WriteStrDef(MainSection(), kByGames, QString(), PairText(low, high));
}

std::pair<int, int> tConfigdata::ByNumbersRange() const
{
    return PairOf(ReadString(MainSection(), kByNumbers, QString()));
}

void tConfigdata::SetByNumbersRange(int low, int high)
{
    WriteStrDef(MainSection(), kByNumbers, QString(), PairText(low, high));
}

bool tConfigdata::DeleteSavedWarn() const
{
    return ReadBool(MainSection(), kDeleteSavedWarn, true);
}

void tConfigdata::SetDeleteSavedWarn(bool on)
{
    WriteBool(MainSection(), kDeleteSavedWarn, on);
}

QString tConfigdata::DefaultExportDir() const
{
    return Places().documents + QLatin1String("Zentavo/");
}

QString tConfigdata::ExportDir() const
{
    return ReadString(MainSection(), kExportDir, DefaultExportDir());
}

void tConfigdata::SetExportDir(const QString& folder)
{
    WriteStrDef(MainSection(), kExportDir, DefaultExportDir(), IncludeBackslash(folder));
}

QString tConfigdata::ExportRules() const
{
    return ReadString(MainSection(), kExportRules, QString());
}

void tConfigdata::SetExportRules(const QString& rules)
{
    WriteStrDef(MainSection(), kExportRules, QString(), rules);
}

int tConfigdata::GridFontHeight() const
{
    return ReadInteger(MainSection(), kGridFontHeight, kDefaultGridFont);
}

void tConfigdata::SetGridFontHeight(int height)
{
    WriteIntDef(MainSection(), kGridFontHeight, 0, height);
}

QString tConfigdata::SwnBackup() const
{
    return ReadString(MainSection(), kSwnBackup, QString());
}

void tConfigdata::SetSwnBackup(const QString& path)
{
    WriteStrDef(MainSection(), kSwnBackup, QString(), path);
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

void tConfigdata::SetPrintFonts(const QString& title, const QString& heading)
{
    titleFont_ = title;
    headingFont_ = heading;
    WriteStrDef(kPrinter, kTitleFont, QString(), title);
    WriteStrDef(kPrinter, kHeadingFont, QString(), heading);
}

QString tConfigdata::PrizeText(const QString& history, const QString& fallback) const
{
    return ReadString(kWinCheck, HistoryBaseName(history), fallback);
}

void tConfigdata::SetPrizeText(const QString& history, const QString& fallback, const QString& text)
{
    WriteStrDef(kWinCheck, HistoryBaseName(history), fallback, text);
}
