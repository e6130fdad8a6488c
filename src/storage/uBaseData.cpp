#include "storage/uBaseData.h"

#include "history/uZvcommon.h"
#include "history/uZvh.h"
#include "platform/uFileLookup.h"
#include "qelutils/qelsystem.h"
#include "qelutils/qelutils.h"
#include "storage/uLog.h"
#include "storage/uUpdaterSearch.h"

#include <QFileInfo>
#include <QLocale>

namespace {

const QString kLastVersion = QStringLiteral("lastversion");
const QString kProgramDir = QStringLiteral("programdir");
const QString kProgWasDir = QStringLiteral("progwasdir");
const QString kProgMoved = QStringLiteral("progmoved");
const QString kMainForm = QStringLiteral("MainForm");
const QString kHintDuration = QStringLiteral("hintduration");
const QString kHintPause = QStringLiteral("hintpause");
const QString kHintFontName = QStringLiteral("hwfontname");
const QString kHintFontSize = QStringLiteral("hwfontsize");
const QString kHintFontColour = QStringLiteral("hwfontcolor");
const QString kHintColour = QStringLiteral("hwhintcolor");
const QString kShowHints = QStringLiteral("showhints");
const QString kShowSplash = QStringLiteral("ShowSplash");
const QString kCheckNews = QStringLiteral("CheckNews");
const QString kCheckVersion = QStringLiteral("CheckVersion");
const QString kLastNotice = QStringLiteral("LastNotice");
const QString kLastState = QStringLiteral("laststate");
const QString kZvhDir = QStringLiteral("zvhdir");
const QString kAqdDir = QStringLiteral("aqddir");
const QString kUseAqd = QStringLiteral("use_aqdfiles");
const QString kLastHistory = QStringLiteral("lasthistory");
const QString kZvhRange = QStringLiteral("zvhrange");
const QString kRangeStart = QStringLiteral("rangestart");
const QString kDefaultHintFont = QStringLiteral("segoui");
constexpr int kDefaultHintSize = 13;
constexpr quint32 kWhite = 0xFFFFFF;
constexpr quint32 kBlue = 0xFF0000;
constexpr int kLowestHistoryPick = 3;
constexpr int kHighestHistoryPick = 12;

TBaseData::tHelpViewer& HelpViewer()
{
    static TBaseData::tHelpViewer viewer;
    return viewer;
}

QString AnnouncedPath(const tConfigPlaces& places, const QString& product)
{
    const QString path = SettingsPathFor(places, product);
    Log("config.create");
    Log("BaseData.create(%s), cmdline=%s", qUtf8Printable(path),
        qUtf8Printable(places.CommandLine().toLower()));
    return path;
}

QString MainSectionOf(const tConfigPlaces& places)
{
    const QString name = places.ProgramName();
    return name.isEmpty() ? QStringLiteral("mirelwn") : name;
}

bool HasTwo(const QString& folder, const char* mask)
{
    return AtLeastTwoFiles(folder + QLatin1String(mask));
}

// Doubles the first single letter when the format has no pair of it.
QString WithPair(QString format, QChar letter)
{
    const QString pair(2, letter);
    if (!format.contains(pair)) {
        const qsizetype at = format.indexOf(letter);
        if (at >= 0)
            format.insert(at, letter);
    }
    return format;
}

} // namespace

QString NormalisedShortDate(const QString& format)
{
    QString normalised = WithPair(format, u'M');
    while (normalised.contains(QLatin1String("MMM")))
        normalised.replace(QLatin1String("MMM"), QLatin1String("MM"));
    return WithPair(normalised, u'd');
}

QString HistoryBaseName(const QString& name)
{
    QString base = QFileInfo(name).fileName();
    if (base.endsWith(QLatin1String(".zvh"), Qt::CaseInsensitive) ||
        base.endsWith(QLatin1String(".aqd"), Qt::CaseInsensitive))
        base.chop(4);
    return base.toLower();
}

void TBaseData::SetHelpViewer(tHelpViewer viewer)
{
    HelpViewer() = std::move(viewer);
}

TBaseData::TBaseData(const tConfigPlaces& places, const QString& product)
    : tConfig(AnnouncedPath(places, product)), places_(places), main_(MainSectionOf(places)),
      dataDir_(FolderOf(FileName())), portable_(places.IsPortable()),
      underProgramFiles_(places.UnderProgramFiles()), commandLine_(ParseCommandLine(places.arguments))
{
    if (commandLine_.log)
        SetLogEnabled(true);
    firstRun_ = !OpenSection(main_);
    if (firstRun_) {
        Log("BaseData: first run");
        for (const QString& key : {kLastVersion, kProgramDir, kMainForm})
            WriteString(main_, key, QString());
    }
    zvh_ = std::make_unique<tZvh>();
    if (portable_)
        recordProgramFolder();
    shared_ = std::make_unique<tZvcommon>(firstRun_, places_);
    initHistoryFolders();
    initHints();
    tZvh::SetDateFormat(NormalisedShortDate(QLocale().dateFormat(QLocale::ShortFormat)));
    initHelp();
    updaterPath_ = FindHistoryUpdater(places_, HistoryDir());
    checkVersion();
    Log("config.create.done");
}

TBaseData::~TBaseData()
{
    Log("Tbasedata.destroy.SaveMainWindow");
    if (Modified())
        SweepEmpty();
}

void TBaseData::recordProgramFolder()
{
    const QString was = ReadString(main_, kProgramDir, QString());
    const QString now = places_.ProgramFolder();
    if (!was.isEmpty() && was.compare(now, Qt::CaseInsensitive) != 0) {
        WriteString(main_, kProgWasDir, was);
        WriteInt64Def(main_, kProgMoved, 0, DayNumber(QDate::currentDate()));
    }
    WriteStrDef(main_, kProgramDir, QString(), now);
}

// *** History folders

QString TBaseData::DefaultZvhDir() const
{
    return shared_->DefaultZvhDir();
}

QString TBaseData::DefaultAqdDir() const
{
    return shared_->DefaultAqdDir();
}

QString TBaseData::HistoryExt() const
{
    return useAqd_ ? QStringLiteral(".aqd") : QStringLiteral(".zvh");
}

void TBaseData::initHistoryFolders()
{
    useAqd_ = ReadBool(main_, kUseAqd, false);
    zvhDir_ = startZvhDir();
    aqdDir_ = startAqdDir();
    if (portable_)
        confineToQd();
    if (!LastHistory().isEmpty())
        SelectHistory(LastHistoryPath());
    Log("Create: HistoryDir=[%s], HistoryExt=[%s]", qUtf8Printable(HistoryDir()),
        qUtf8Printable(HistoryExt()));
}

QString TBaseData::startZvhDir() const
{
    const QString stored = ReadString(main_, kZvhDir, QString()).trimmed();
    QString dir = stored.isEmpty() ? DefaultZvhDir() : IncludeBackslash(stored);
    const qsizetype aqd = dir.toLower().indexOf(QLatin1String("/aqd/"));
    if (aqd >= 0) {
        Log("basedata.getzvhdir zvh dir has \\aqd\\ in name - %s.", qUtf8Printable(dir));
        dir = IncludeBackslash(dir.left(aqd));
        if (!HasTwo(dir, "*.zvh")) {
            Log("basedata.getzvhdir truncated dir still has no zvh files. Reverting to default");
            dir = DefaultZvhDir();
        }
    }
    return HasTwo(dir, "*.zvh") ? dir : shared_->ZvhDir();
}

QString TBaseData::startAqdDir() const
{
    const QString stored = ReadString(main_, kAqdDir, QString()).trimmed();
    return stored.isEmpty() ? DefaultAqdDir() : IncludeBackslash(stored);
}

void TBaseData::confineToQd()
{
    const QString qd = places_.QdFolder();
    if (!zvhDir_.startsWith(qd, Qt::CaseInsensitive)) {
        Log("InitHistory changed zvhdir from %s to %s.", qUtf8Printable(zvhDir_), qUtf8Printable(qd));
        zvhDir_ = qd;
    }
    if (!aqdDir_.startsWith(qd, Qt::CaseInsensitive)) {
        const QString aqd = qd + QLatin1String("aqd/");
        Log("InitHistory changed aqddir from %s to %s.", qUtf8Printable(aqdDir_), qUtf8Printable(aqd));
        aqdDir_ = aqd;
    }
}

void TBaseData::SetZvhDir(const QString& folder)
{
    const QString trimmed = folder.trimmed();
    const QString dir = trimmed.isEmpty() ? DefaultZvhDir() : IncludeBackslash(trimmed);
    if (dir == zvhDir_)
        return;
    if (!QFileInfo(dir).isDir())
        throw EBaseData(("Attempt to set zvh directory to non-existent folder " + dir + u'.').toStdString());
    if (!HasTwo(dir, "*.zvh"))
        Log("BaseData.Setzvhdir - dir has no zvh files - using anyway.");
    zvhDir_ = dir;
    WriteStrDef(main_, kZvhDir, DefaultZvhDir(), dir);
    Log("Basedata: zvhdir set to %s.", qUtf8Printable(dir));
}

void TBaseData::SetAqdDir(const QString& folder)
{
    const QString trimmed = folder.trimmed();
    const QString dir = trimmed.isEmpty() ? DefaultAqdDir() : IncludeBackslash(trimmed);
    if (!HasTwo(dir, "*.aqd"))
        Log("basedata: setaqddir - dir has no aqd files - using anyway.");
    aqdDir_ = dir;
    WriteStrDef(main_, kAqdDir, DefaultAqdDir(), dir);
    Log("basedata: aqddir set to %s", qUtf8Printable(dir));
}

void TBaseData::SetUseAqdFiles(bool aqd)
{
    useAqd_ = aqd;
    WriteBool(main_, kUseAqd, aqd);
}

// *** The current history

QString TBaseData::LastHistory() const
{
    return ReadString(main_, kLastHistory, QString());
}

QString TBaseData::LastHistoryPath() const
{
    return FullHistoryPath(LastHistory());
}

QString TBaseData::FullHistoryPath(const QString& name) const
{
    const QString base = HistoryBaseName(name);
    if (base.isEmpty())
        return {};
    const QString path = HistoryDir() + base + HistoryExt();
    const QString found = ResolvePathNoCase(path);
    return found.isEmpty() ? path : found;
}

void TBaseData::RememberHistory(const QString& path)
{
    // A bare base name keeps the kind.
    const bool aqd = path.endsWith(QLatin1String(".aqd"), Qt::CaseInsensitive);
    if (aqd != useAqd_ && (aqd || path.endsWith(QLatin1String(".zvh"), Qt::CaseInsensitive)))
        SetUseAqdFiles(aqd);
    const QString folder = FolderOf(path);
    if (!folder.isEmpty() && folder != HistoryDir() && QFileInfo(folder).isDir()) {
        if (aqd)
            SetAqdDir(folder);
        else
            SetZvhDir(folder);
    }
    WriteStrDef(main_, kLastHistory, QString(), HistoryBaseName(path));
}

bool TBaseData::SelectHistory(const QString& path)
{
    QString name = path;
    const qsizetype option = name.indexOf(QLatin1String(" /"));
    if (option >= 0)
        name.truncate(option);
    name = Unquoted(name);
    if (name.isEmpty())
        return false;
    const QString found = ResolvePathNoCase(name);
    if (!QFileInfo(found).isFile())
        return false;
    zvh_->Close();
    if (!OpenWithSavedRange(found))
        return false;
    const int pick = zvh_->PickSize();
    if (pick < kLowestHistoryPick || pick > kHighestHistoryPick) {
        Log("BaseData.SelectHistory attempt to open <%s> with Drawsize %d out of range.",
            qUtf8Printable(found), pick);
        zvh_->Close();
        return false;
    }
    RememberHistory(found);
    ApplyPicksBlock();
    return true;
}

bool TBaseData::OpenWithSavedRange(const QString& path)
{
    const QString history = HistoryBaseName(path);
    const QString text = SavedRange(history);
    if (!text.isEmpty())
        Log("basedata.zvhOpen ini value = %s", qUtf8Printable(text));
    if (!zvh_->Open(path))
        return false;
    if (text.isEmpty())
        applyOldRangeStart(history);
    else
        applySavedRange(history, text);
    return true;
}

void TBaseData::applySavedRange(const QString& history, const QString& text)
{
    QString rest = text;
    const int start = NextInt(rest, QStringLiteral(","));
    const auto [first, last] = zvh_->FullRange();
    const int end = std::max(NextInt(rest, QStringLiteral(",")), first);
    const bool bonus = rest.contains(u'1');
    const bool openedBonus = zvh_->BonusInUse() > 0;
    zvh_->SetBonusInUse(bonus ? zvh_->BonusPerDrawing() : 0);
    if (end < start) {
        DeleteKey(history, kZvhRange);
        return;
    }
    if (start == first && end == last && bonus == openedBonus)
        DeleteKey(history, kZvhRange);
    if (start != 0 && start <= zvh_->DrawingCount())
        zvh_->SetRangeStart(start);
}

void TBaseData::applyOldRangeStart(const QString& history)
{
    if (!KeyExists(history, kRangeStart))
        return;
    const int start = ReadInteger(history, kRangeStart, 0);
    if (start == zvh_->DefaultRangeStart()) {
        DeleteKey(history, kRangeStart);
        Log("ZvhOpen removed duplicate start range from common ini for %s.", qUtf8Printable(history));
    } else if (start != 0) {
        zvh_->SetRangeStart(start);
    }
}

void TBaseData::ApplyPicksBlock()
{
    if (!zvh_->IsOpen())
        return;
    const std::optional<tPicksBlock> block =
        shared_->PicksBlockFor(zvh_->BaseName(), zvh_->RangeStart(), zvh_->RangeEnd());
    zvh_->SetPicksBlock(block.value_or(tPicksBlock{}));
}

QString TBaseData::SavedRange(const QString& history) const
{
    return ReadString(HistoryBaseName(history), kZvhRange, QString());
}

void TBaseData::WriteHistoryRange()
{
    if (!zvh_->IsOpen())
        return;
    const bool bonus = zvh_->BonusInUse() > 0;
    const bool opensLikeThis = zvh_->RangeStart() == zvh_->FullRange().first;
    const int start = zvh_->LastN() > 0 && !opensLikeThis ? -zvh_->LastN() : zvh_->RangeStart();
    const bool nothing =
        (start == 0 && !bonus) || (opensLikeThis && (zvh_->BonusPerDrawing() == 0 || !bonus));
    const QString text =
        nothing ? QString() : QString::asprintf("%d,%d,%d", start, zvh_->DrawingCount(), bonus ? 1 : 0);
    WriteStrDef(zvh_->BaseName(), kZvhRange, QString(), text);
}

void TBaseData::ForgetHistoryRange(const QString& history)
{
    const QString section = HistoryBaseName(history);
    DeleteKey(section, kZvhRange);
    DeleteKey(section, kRangeStart);
}

QString TBaseData::LastState() const
{
    const QString stored = ReadString(main_, kLastState, QString());
    const qsizetype bar = stored.lastIndexOf(u'|');
    return bar > 0 ? stored.mid(bar + 1) : stored;
}

void TBaseData::SetLastState(const QString& state)
{
    WriteStrDef(main_, kLastState, QString(), state.mid(state.lastIndexOf(u'|') + 1));
}

// *** Switches

void TBaseData::initHints()
{
    Log("BaseData.InitHints");
    if (KeyExists(main_, kHintFontName))
        return;
    WriteString(main_, kHintFontName, kDefaultHintFont);
    WriteInteger(main_, kHintFontSize, kDefaultHintSize);
    WriteString(main_, kHintFontColour, ColourName(kWhite));
    WriteString(main_, kHintColour, ColourName(kBlue));
}

tHintSettings TBaseData::HintSettings() const
{
    tHintSettings hints;
    hints.fontName = ReadString(main_, kHintFontName, kDefaultHintFont);
    hints.fontSize = ReadInteger(main_, kHintFontSize, kDefaultHintSize);
    hints.fontColour = ColourFromName(ReadString(main_, kHintFontColour, ColourName(kWhite)));
    hints.hintColour = ColourFromName(ReadString(main_, kHintColour, ColourName(kBlue)));
    hints.pause = ReadInteger(main_, kHintPause, hints.pause);
    hints.duration = ReadInteger(main_, kHintDuration, hints.duration);
    return hints;
}

bool TBaseData::ShowHints() const
{
    return ReadBool(main_, kShowHints, true);
}

void TBaseData::SetShowHints(bool on)
{
    WriteBoolDef(main_, kShowHints, true, on);
}

bool TBaseData::ShowSplash() const
{
    return !commandLine_.noSplash && ReadBool(main_, kShowSplash, false);
}

void TBaseData::SetShowSplash(bool on)
{
    WriteBool(main_, kShowSplash, on);
}

bool TBaseData::CheckNews() const
{
    return ReadBool(main_, kCheckNews, true);
}

void TBaseData::SetCheckNews(bool on)
{
    WriteBool(main_, kCheckNews, on);
}

bool TBaseData::CheckVersion() const
{
    return ReadBool(main_, kCheckVersion, true);
}

void TBaseData::SetCheckVersion(bool on)
{
    WriteBool(main_, kCheckVersion, on);
}

int TBaseData::LastNotice() const
{
    return ReadInteger(main_, kLastNotice, 0);
}

void TBaseData::SetLastNotice(int day)
{
    WriteIntDef(main_, kLastNotice, 0, day);
}

bool TBaseData::ReadMainPlacement(tFormPlacement& form) const
{
    return !ReadString(main_, kMainForm, QString()).isEmpty() && ReadPlacement(main_, kMainForm, form);
}

void TBaseData::WriteMainPlacement(const tFormPlacement& form)
{
    WritePlacement(main_, kMainForm, form);
}

void TBaseData::initHelp()
{
    const QString help = QStringLiteral(":/help/");
    helpAvailable_ = QFileInfo(help).isDir();
    if (helpAvailable_)
        Log("BaseData.InitHelp (%s)", qUtf8Printable(help));
    else
        Log("InitHelp: no help file found");
}

void TBaseData::Help(int topic) const
{
    if (helpAvailable_ && HelpViewer())
        HelpViewer()(topic);
}

void TBaseData::checkVersion()
{
    if (ReadString(main_, kLastVersion, kDefaultLastVersion) == places_.build)
        return;
    newVersion_ = true;
    Log("Basedata: new version detected-%s", qUtf8Printable(places_.build));
    WriteStrDef(main_, kLastVersion, kDefaultLastVersion, places_.build);
}
