/*
 * Keeps a program's settings together with its current history. The constructor sets up the
 * configuration file, the shared settings and the history folders, and then reopens the last
 * history. The getters and setters go through the setting rows, most of them in the main section,
 * while saved ranges live in a section named after each history. Opening a history applies its
 * saved range, records it as the last one and sets the matching picks block. The history folder
 * and extension both follow one switch between the two file kinds, so that switch has to be right
 * before a path is built.
 */
#include "storage/uBaseData.h"

#include "history/uZvcommon.h"
#include "history/uZvh.h"
#include "platform/uFileLookup.h"
#include "qelutils/qelsystem.h"
#include "qelutils/qelutils.h"
#include "storage/uLog.h"
#include "storage/uUpdaterSearch.h"
#include "uHelpResources.h"

#include <QFileInfo>
#include <QLocale>

namespace {

constexpr int kLowestHistoryPick = 3;
constexpr int kHighestHistoryPick = 12;

// Runs while the base class is being initialised, so it may use only its arguments and no member
// of TBaseData.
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

// The mask is appended directly, so folder must end in a separator.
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

// "M/d/yy" becomes "MM/dd/yy" and "d MMM yyyy" becomes "dd MM yyyy". The loop repeats because one
// pass turns "MMMM" only into "MMM".
QString NormalisedShortDate(const QString& format)
{
    QString normalised = WithPair(format, u'M');
    while (normalised.contains(QLatin1String("MMM")))
        normalised.replace(QLatin1String("MMM"), QLatin1String("MM"));
    return WithPair(normalised, u'd');
}

// "/data/Pick3.ZVH" gives "pick3". The result also names the history's section, so every lookup
// must go through the same lower-casing.
QString HistoryBaseName(const QString& name)
{
    QString base = QFileInfo(name).fileName();
    if (base.endsWith(QLatin1String(".zvh"), Qt::CaseInsensitive) ||
        base.endsWith(QLatin1String(".aqd"), Qt::CaseInsensitive))
        base.chop(4);
    return base.toLower();
}

// A row without a section of its own belongs to the main section.
QString TBaseData::sectionOf(const tSetting& row) const
{
    return row.section ? QString::fromLatin1(row.section) : main_;
}

QString TBaseData::Setting(const tSetting& row, const QString& fallback) const
{
    return ReadSetting(*this, sectionOf(row), row, fallback);
}

qint64 TBaseData::IntSetting(const tSetting& row) const
{
    return ReadIntSetting(*this, sectionOf(row), row);
}

bool TBaseData::BoolSetting(const tSetting& row) const
{
    return ReadBoolSetting(*this, sectionOf(row), row);
}

void TBaseData::SetSetting(const tSetting& row, const QString& value, const QString& fallback)
{
    WriteSetting(*this, sectionOf(row), row, value, fallback);
}

void TBaseData::SetIntSetting(const tSetting& row, qint64 value)
{
    WriteIntSetting(*this, sectionOf(row), row, value);
}

void TBaseData::SetBoolSetting(const tSetting& row, bool value)
{
    WriteBoolSetting(*this, sectionOf(row), row, value);
}

TBaseData::TBaseData(const tConfigPlaces& places, const QString& product)
    : tConfig(AnnouncedPath(places, product)), places_(places), main_(MainSectionOf(places)),
      dataDir_(FolderOf(FileName())), portable_(places.IsPortable()),
      underProgramFiles_(places.UnderProgramFiles()), commandLine_(ParseCommandLine(places.arguments))
{
    if (commandLine_.log)
        SetLogEnabled(true);
    // A missing main section marks the first run; the three keys are then entered empty.
    firstRun_ = !OpenSection(main_);
    if (firstRun_) {
        Log("BaseData: first run");
        for (const tSetting* row : {&keys::LastVersion, &keys::ProgramDir, &keys::MainForm})
            WriteString(main_, QLatin1String(row->key), QString());
    }
    // The order matters from here on: initHistoryFolders() needs both the history object and the
    // shared settings, and the search for the updater needs the folder it settles on.
    zvh_ = std::make_unique<tZvh>();
    if (portable_)
        recordProgramFolder();
    shared_ = std::make_unique<tZvcommon>(firstRun_, places_);
    initHistoryFolders();
    initHints();
    dateFormat_ = NormalisedShortDate(QLocale().dateFormat(QLocale::ShortFormat));
    zvh_->SetDateFormat(dateFormat_);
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

// Called for portable copies only. The old folder is read before it is overwritten; a change
// beyond letter case records where the program was and the day the move was noticed. With no
// folder stored yet, no move is recorded.
void TBaseData::recordProgramFolder()
{
    const QString was = Setting(keys::ProgramDir);
    const QString now = places_.ProgramFolder();
    if (!was.isEmpty() && was.compare(now, Qt::CaseInsensitive) != 0) {
        SetSetting(keys::ProgWasDir, was);
        SetIntSetting(keys::ProgMoved, DayNumber(QDate::currentDate()));
    }
    SetSetting(keys::ProgramDir, now);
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

// The folders are confined before LastHistoryPath() builds a path from them. The result of
// SelectHistory() is not needed: when the last history cannot be opened, the start goes on with
// none.
void TBaseData::initHistoryFolders()
{
    useAqd_ = BoolSetting(keys::UseAqdFiles);
    zvhDir_ = startZvhDir();
    aqdDir_ = startAqdDir();
    if (portable_)
        confineToQd();
    if (!LastHistory().isEmpty())
        SelectHistory(LastHistoryPath());
    Log("Create: HistoryDir=[%s], HistoryExt=[%s]", qUtf8Printable(HistoryDir()),
        qUtf8Printable(HistoryExt()));
}

// Settles the folder in steps: the stored one or the default, then a correction if it lies in an
// "aqd" folder, and last the shared settings' folder if fewer than two .zvh files are found.
QString TBaseData::startZvhDir() const
{
    const QString stored = Setting(keys::ZvhDir).trimmed();
    QString dir = stored.isEmpty() ? DefaultZvhDir() : IncludeBackslash(stored);
    const qsizetype aqd = dir.toLower().indexOf(QLatin1String("/aqd/"));
    // "/data/aqd/old/" is cut at index 5 to "/data" and gets its ending back from
    // IncludeBackslash().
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
    const QString stored = Setting(keys::AqdDir).trimmed();
    return stored.isEmpty() ? DefaultAqdDir() : IncludeBackslash(stored);
}

// Changes the folders in memory only; the stored settings keep their values. The comparison is by
// prefix: with "/usb/qd/" as the base, "/home/hist/" is replaced and "/usb/qd/old/" stays.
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

// The existence check comes before any change, so after an exception the folder and the setting
// are as before. An unchanged folder returns early and writes nothing.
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
    SetSetting(keys::ZvhDir, dir, DefaultZvhDir());
    Log("Basedata: zvhdir set to %s.", qUtf8Printable(dir));
}

// Unlike SetZvhDir(), this accepts a folder that does not exist, with only a log line.
void TBaseData::SetAqdDir(const QString& folder)
{
    const QString trimmed = folder.trimmed();
    const QString dir = trimmed.isEmpty() ? DefaultAqdDir() : IncludeBackslash(trimmed);
    if (!HasTwo(dir, "*.aqd"))
        Log("basedata: setaqddir - dir has no aqd files - using anyway.");
    aqdDir_ = dir;
    SetSetting(keys::AqdDir, dir, DefaultAqdDir());
    Log("basedata: aqddir set to %s", qUtf8Printable(dir));
}

// HistoryDir() and HistoryExt() change with this at once; a history already open is not touched.
void TBaseData::SetUseAqdFiles(bool aqd)
{
    useAqd_ = aqd;
    SetBoolSetting(keys::UseAqdFiles, aqd);
}

// *** The current history

QString TBaseData::LastHistory() const
{
    return Setting(keys::LastHistory);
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
    // The kind is switched first because HistoryDir() below depends on it: for "/data/x.aqd" the
    // folder must be compared with the aqd folder.
    if (aqd != useAqd_ && (aqd || path.endsWith(QLatin1String(".zvh"), Qt::CaseInsensitive)))
        SetUseAqdFiles(aqd);
    const QString folder = FolderOf(path);
    if (!folder.isEmpty() && folder != HistoryDir() && QFileInfo(folder).isDir()) {
        if (aqd)
            SetAqdDir(folder);
        else
            SetZvhDir(folder);
    }
    SetSetting(keys::LastHistory, HistoryBaseName(path));
}

// Until a file has been found, a failure leaves the open history alone; after that, the old one is
// closed and a failure leaves none open.
bool TBaseData::SelectHistory(const QString& path)
{
    QString name = path;
    // Cuts off options that follow the name: "pick3.zvh /x" becomes "pick3.zvh".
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
    // The pick size is known only once the file is open, so a rejected history has to be closed
    // again.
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

// With the name emptied, the next start does not reopen this history.
void TBaseData::DeselectHistory()
{
    zvh_->Close();
    SetSetting(keys::LastHistory, QString());
}

bool TBaseData::OpenWithSavedRange(const QString& path)
{
    const QString history = HistoryBaseName(path);
    const QString text = SavedRange(history);
    if (!text.isEmpty())
        Log("basedata.zvhOpen ini value = %s", qUtf8Printable(text));
    if (!zvh_->Open(path))
        return false;
    // The older start-only key counts only when no full range is saved.
    if (text.isEmpty())
        applyOldRangeStart(history);
    else
        applySavedRange(history, text);
    return true;
}

// The text is "start,end,bonus"; a negative start means the last N drawings. In "-50,1200,1" the
// start is -50 and the bonus numbers are on. The end serves only for the checks below and is not
// set as the range's end.
void TBaseData::applySavedRange(const QString& history, const QString& text)
{
    QString rest = text;
    const int start = NextInt(rest, QStringLiteral(","));
    const auto [first, last] = zvh_->FullRange();
    const int end = std::max(NextInt(rest, QStringLiteral(",")), first);
    const bool bonus = rest.contains(u'1');
    // Must be read before SetBonusInUse() changes it, as the comparison below needs the state the
    // history opened with.
    const bool openedBonus = zvh_->BonusInUse() > 0;
    zvh_->SetBonusInUse(bonus ? zvh_->BonusPerDrawing() : 0);
    if (end < start) {
        DeleteKey(history, QLatin1String(keys::ZvhRange.key));
        return;
    }
    // The saved values equal what opening gives anyway, so the key is redundant.
    if (start == first && end == last && bonus == openedBonus)
        DeleteKey(history, QLatin1String(keys::ZvhRange.key));
    // A start of 0 or one beyond the last drawing leaves the range as opened.
    if (start != 0 && start <= zvh_->DrawingCount())
        zvh_->SetRangeStart(start);
}

void TBaseData::applyOldRangeStart(const QString& history)
{
    if (!KeyExists(history, QLatin1String(keys::RangeStart.key)))
        return;
    const int start = int(ReadIntSetting(*this, history, keys::RangeStart));
    // A start equal to the history's own default says nothing new, so its key is dropped.
    if (start == zvh_->DefaultRangeStart()) {
        DeleteKey(history, QLatin1String(keys::RangeStart.key));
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
    // Without a matching block an empty one is set, so a block from an earlier range does not
    // linger.
    zvh_->SetPicksBlock(block.value_or(tPicksBlock{}));
}

QString TBaseData::SavedRange(const QString& history) const
{
    return ReadSetting(*this, HistoryBaseName(history), keys::ZvhRange);
}

void TBaseData::WriteHistoryRange()
{
    if (!zvh_->IsOpen())
        return;
    const bool bonus = zvh_->BonusInUse() > 0;
    // Tells whether the range starts where a freshly opened history's would; then the plain start
    // is kept instead of a last-N count.
    const bool opensLikeThis = zvh_->RangeStart() == zvh_->FullRange().first;
    const int start = zvh_->LastN() > 0 && !opensLikeThis ? -zvh_->LastN() : zvh_->RangeStart();
    // Nothing is worth saving when the start is 0 or the opening one and no bonus numbers are in
    // use. Otherwise, with 1200 drawings and no bonus, a start of 101 gives "101,1200,0" and the
    // last 50 give "-50,1200,0".
    const bool nothing =
        (start == 0 && !bonus) || (opensLikeThis && (zvh_->BonusPerDrawing() == 0 || !bonus));
    const QString text =
        nothing ? QString() : QString::asprintf("%d,%d,%d", start, zvh_->DrawingCount(), bonus ? 1 : 0);
    WriteSetting(*this, zvh_->BaseName(), keys::ZvhRange, text);
}

// Both keys must go: with only the new one deleted, applyOldRangeStart() would bring the old start
// back at the next opening.
void TBaseData::ForgetHistoryRange(const QString& history)
{
    const QString section = HistoryBaseName(history);
    DeleteKey(section, QLatin1String(keys::ZvhRange.key));
    DeleteKey(section, QLatin1String(keys::RangeStart.key));
}

// Returns the part after the last bar, "b" for "a|b". SetLastState() stores only that part, so
// this matters for values that were stored with a prefix.
QString TBaseData::LastState() const
{
    const QString stored = Setting(keys::LastState);
    const qsizetype bar = stored.lastIndexOf(u'|');
    return bar > 0 ? stored.mid(bar + 1) : stored;
}

void TBaseData::SetLastState(const QString& state)
{
    SetSetting(keys::LastState, state.mid(state.lastIndexOf(u'|') + 1));
}

// *** Switches

void TBaseData::initHints()
{
    Log("BaseData.InitHints");
    // The font name stands for all four keys: once it exists, none of them is written again.
    if (KeyExists(main_, QLatin1String(keys::HintFontName.key)))
        return;
    for (const tSetting* row :
         {&keys::HintFontName, &keys::HintFontSize, &keys::HintFontColour, &keys::HintColour})
        SetSetting(*row, QLatin1String(row->fallback));
}

tHintSettings TBaseData::HintSettings() const
{
    tHintSettings hints;
    hints.fontName = Setting(keys::HintFontName);
    hints.fontSize = int(IntSetting(keys::HintFontSize));
    hints.fontColour = ColourFromName(Setting(keys::HintFontColour));
    hints.hintColour = ColourFromName(Setting(keys::HintColour));
    hints.pause = int(IntSetting(keys::HintPause));
    hints.duration = int(IntSetting(keys::HintDuration));
    return hints;
}

bool TBaseData::ShowHints() const
{
    return BoolSetting(keys::ShowHints);
}

void TBaseData::SetShowHints(bool on)
{
    SetBoolSetting(keys::ShowHints, on);
}

// The command line switch wins for this run and leaves the stored setting alone.
bool TBaseData::ShowSplash() const
{
    return !commandLine_.noSplash && BoolSetting(keys::ShowSplash);
}

void TBaseData::SetShowSplash(bool on)
{
    SetBoolSetting(keys::ShowSplash, on);
}

bool TBaseData::CheckNews() const
{
    return BoolSetting(keys::CheckNews);
}

void TBaseData::SetCheckNews(bool on)
{
    SetBoolSetting(keys::CheckNews, on);
}

bool TBaseData::CheckVersion() const
{
    return BoolSetting(keys::CheckVersion);
}

void TBaseData::SetCheckVersion(bool on)
{
    SetBoolSetting(keys::CheckVersion, on);
}

int TBaseData::LastNotice() const
{
    return int(IntSetting(keys::LastNotice));
}

void TBaseData::SetLastNotice(int day)
{
    SetIntSetting(keys::LastNotice, day);
}

// The constructor enters this key empty on a first run; an empty value returns false and leaves
// form untouched.
bool TBaseData::ReadMainPlacement(tFormPlacement& form) const
{
    return !Setting(keys::MainForm).isEmpty() &&
           ReadPlacement(main_, QLatin1String(keys::MainForm.key), form);
}

void TBaseData::WriteMainPlacement(const tFormPlacement& form)
{
    WritePlacement(main_, QLatin1String(keys::MainForm.key), form);
}

// The pages are Qt resources under ":/help/", so they must be registered before the folder is
// looked for.
void TBaseData::initHelp()
{
    RegisterHelpPages();
    const QString help = QStringLiteral(":/help/");
    helpAvailable_ = QFileInfo(help).isDir();
    if (helpAvailable_)
        Log("BaseData.InitHelp (%s)", qUtf8Printable(help));
    else
        Log("InitHelp: no help file found");
}

// Does nothing until an owner has installed a viewer with SetHelpViewer().
void TBaseData::Help(int topic) const
{
    if (helpAvailable_ && helpViewer_)
        helpViewer_(topic);
}

void TBaseData::checkVersion()
{
    // Only equality counts, so going back to an older build is also reported as new. The build is
    // stored at once, and newVersion_ stays set for this run.
    if (Setting(keys::LastVersion) == places_.build)
        return;
    newVersion_ = true;
    Log("Basedata: new version detected-%s", qUtf8Printable(places_.build));
    SetSetting(keys::LastVersion, places_.build);
}
