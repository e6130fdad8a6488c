/*
 * Reads and writes one settings file shared by several programs, and parses the picks block text
 * stored in it. Settings are not cached: reads parse the file anew through load(), and writes pass
 * a change to update(), which reloads under a lock file, applies the change and writes when the
 * text differs. The constructor's steps depend on their order, since the path has to be known
 * before the file can be created and the run recorded. If that last step finds a cleaning due, the
 * destructor performs it.
 */
#include "history/uZvcommon.h"

#include "history/uIniText.h"
#include "platform/uAtomicFile.h"
#include "qelutils/qelsystem.h"
#include "qelutils/qelutils.h"
#include "storage/uLog.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <algorithm>

namespace {

const QString kFileName = QStringLiteral("zvcommon.ini");
const QString kCreated = QStringLiteral("created");
const QString kUsedBy = QStringLiteral("usedby");
const QString kLastRun = QStringLiteral("lastrun");
const QString kShowOneNr = QStringLiteral("show_one_nr_files");
const QString kShowDead = QStringLiteral("show_dead_files");
const QString kFavorites = QStringLiteral("favorites");
const QString kLastHistory = QStringLiteral("lasthistory");
const QString kLastState = QStringLiteral("laststate");
const QString kZvhDir = QStringLiteral("zvhdir");
const QString kAqdDir = QStringLiteral("aqddir");
const QString kUseAqd = QStringLiteral("use_Aqdfiles");
const QString kScoreboard = QStringLiteral("scoreboard");
// A letter's index plus 1 is its category number, so "3" is category 1, "C" is 6 and "D" is 7.
const QString kCategoryLetters = QStringLiteral("34567CD");
constexpr int kLockWaitMs = 3000;
constexpr int kMaxScore = 255;

bool isZvcommon(const QString& section)
{
    return section.compare(tZvcommon::kSection, Qt::CaseInsensitive) == 0;
}

// The number of a list entry when it is one of 1..99.
std::optional<int> scoredNumber(QStringView text)
{
    // The whole trimmed entry must be a number: " 12 " gives 12, while "12x" and an empty entry
    // give none.
    bool ok = false;
    const int k = text.trimmed().toInt(&ok);
    if (!ok || k < 1 || k > tPicksBlock::kHighestScored)
        return std::nullopt;
    return k;
}

// Extends the set it is given instead of starting a new one, so a repeated group adds up:
// "3:1,2;3:5" leaves 1, 2 and 5 in category 1.
tNumberSet withNumbers(tNumberSet set, QStringView list)
{
    for (const QStringView entry : list.tokenize(u','))
        if (const auto k = scoredNumber(entry))
            set.Add(*k);
    return set;
}

// "number|score" or "number" (score 1).
void applyScores(tPicksBlock& block, QStringView list)
{
    for (const QStringView entry : list.tokenize(u',')) {
        const qsizetype bar = entry.indexOf(u'|');
        const auto k = scoredNumber(bar < 0 ? entry : entry.first(bar));
        // Starts as true because an entry without a bar has no score text to convert. "7|20"
        // scores 20, "7|300" is held to 255 so it fits a byte, and "7|x" or "7|" is skipped.
        bool ok = true;
        const int score = bar < 0 ? 1 : entry.sliced(bar + 1).trimmed().toInt(&ok);
        if (k && ok)
            block.SetBaseScore(*k, quint8(std::clamp(score, 0, kMaxScore)));
    }
}

void applyGroup(tPicksBlock& block, QStringView group)
{
    const QStringView trimmed = group.trimmed();
    // The length test comes first, as it keeps at(1) and sliced(2) inside the text; the empty
    // group after a closing ";" ends here.
    if (trimmed.size() < 2 || trimmed.at(1) != u':')
        return;
    const QChar letter = trimmed.at(0).toUpper();
    const QStringView list = trimmed.sliced(2);
    const qsizetype category = kCategoryLetters.indexOf(letter);
    if (category >= 0)
        block.SetCategorySet(int(category) + 1, withNumbers(block.CategorySet(int(category) + 1), list));
    else if (letter == u'U')
        applyScores(block, list);
    else if (letter == u'F')
        block.SetAlways(withNumbers(block.Always(), list));
    else if (letter == u'X')
        block.SetNever(withNumbers(block.Never(), list));
}

// The lower-case base name of a name that may be written as a path.
QString historyBaseName(const QString& name)
{
    QString base = name.trimmed();
    base.replace(u'\\', u'/');
    base = base.mid(base.lastIndexOf(u'/') + 1);
    // Searched after the folders are cut off, so a dot in a folder name does no harm.
    // "C:\qd\Foo.Old.zvh" gives "foo.old".
    const qsizetype dot = base.lastIndexOf(u'.');
    return (dot < 0 ? base : base.left(dot)).toLower();
}

} // namespace

std::optional<tScoreboard> ParseScoreboard(const QString& text)
{
    // Takes the text up to the first ";" as the range and the rest as groups.
    // "1,250;3:7,12;U:7|20" gives the range 1 to 250, puts 7 and 12 in category 1 and gives 7 a
    // base score of 20.
    const qsizetype rangeEnd = text.indexOf(u';');
    const QStringView range = QStringView(text).first(rangeEnd < 0 ? text.size() : rangeEnd);
    const qsizetype comma = range.indexOf(u',');
    // Exactly one comma is accepted, so "250" and "1,2,3" both give no scoreboard.
    if (comma < 0 || range.indexOf(u',', comma + 1) >= 0)
        return std::nullopt;
    bool startOk = false;
    bool endOk = false;
    tScoreboard scoreboard;
    scoreboard.start = range.first(comma).trimmed().toInt(&startOk);
    scoreboard.end = range.sliced(comma + 1).trimmed().toInt(&endOk);
    if (!startOk || !endOk)
        return std::nullopt;
    // The marker only tells a block is there, so a large end must not wrap to 0.
    scoreboard.block.SetMarker(quint16(std::clamp(scoreboard.end, 0, 0xFFFF)));
    if (rangeEnd >= 0)
        for (const QStringView group : QStringView(text).sliced(rangeEnd + 1).tokenize(u';'))
            applyGroup(scoreboard.block, group);
    return scoreboard;
}

// 1 January 2000 gives 36526. An invalid date gives 0, because daysTo returns 0 for it.
int DayNumber(const QDate& date)
{
    return int(QDate(1899, 12, 30).daysTo(date));
}

tZvcommon::tZvcommon(bool firstRun, const tSharedPlaces& places) : places_(places)
{
    locateFile();
    RemoveStaleTemporaries(path_);
    createWhenMissing();
    markRun(firstRun);
}

// The constructor merely sets the flag, so the sweep comes after whatever this object was used
// for.
tZvcommon::~tZvcommon()
{
    if (cleaningDue_)
        Clean();
}

// Sets path_, on which load() and update() rely, so it has to run before both.
void tZvcommon::locateFile()
{
    QString folder = places_.SharedFolder();
    ForceFolder(folder);
    path_ = IncludeBackslash(folder) + kFileName;
}

void tZvcommon::createWhenMissing()
{
    if (QFileInfo::exists(path_))
        return;
    const QString common = places_.ZentavoFolder() + kFileName;
    QByteArray bytes;
    if (places_.IsPortable() && QFileInfo(common).isFile())
        bytes = LoadString(common);
    // The bytes are still empty when the setup is not portable or there is no file to copy, so
    // this one test covers those cases and a copy that does not begin with the section header. An
    // accepted copy keeps its own creation day.
    if (!bytes.startsWith("[zvcommon]"))
        bytes =
            QStringLiteral("[zvcommon]\r\ncreated=%1\r\n").arg(DayNumber(QDate::currentDate())).toLatin1();
    const auto result = WriteFileAtomically(path_, bytes);
    // A failure is logged and not reported to the caller. Later reads then find no file and return
    // their defaults.
    if (!result.ok())
        Log("zvcommon.ini could not be created at %s (error %d)", qUtf8Printable(path_), result.error);
}

void tZvcommon::markRun(bool firstRun)
{
    if (firstRun)
        update([](tIniText& ini) {
            // Read inside the change, hence from the text loaded under the lock, so that counts
            // from two programs starting together add up. A missing or unreadable number counts as
            // 0.
            const int used = ini.Value(kSection, kUsedBy).value_or(QString()).toInt();
            ini.Set(kSection, kUsedBy, QString::number(used + 1));
        });
    const int today = DayNumber(QDate::currentDate());
    // A missing value reads as 0, so a new file is due at once. The day is stored just when more
    // than 30 days have passed, which makes it the day of the last due cleaning, not of the last
    // start.
    if (today - LastRun() > kCleanAfterDays) {
        WriteInt(kSection, kLastRun, 0, today);
        cleaningDue_ = true;
    }
}

tIniText tZvcommon::load() const
{
    QFile file(path_);
    // A file that cannot be opened reads as empty text, so the getters return their defaults.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return tIniText::FromBytes(file.readAll());
}

bool tZvcommon::update(const std::function<void(tIniText&)>& change)
{
    // Released when the function returns. The file is loaded after this point so that the change
    // applies to what other programs wrote last.
    QLockFile lock(path_ + QLatin1String(".lock"));
    if (!lock.tryLock(kLockWaitMs))
        Log("zvcommon.ini is locked by another program; writing anyway");
    tIniText ini = load();
    const QByteArray before = ini.ToBytes();
    change(ini);
    const QByteArray after = ini.ToBytes();
    // Both sides come from ToBytes(), so a mere difference between the file's layout and the
    // serialised form causes no write. Nothing to write counts as success.
    if (after == before)
        return true;
    const auto result = WriteFileAtomically(path_, after);
    if (!result.ok())
        Log("zvcommon.ini could not be written (error %d)", result.error);
    return result.ok();
}

// A missing section, a missing key and an empty value all give an empty string; callers cannot
// tell them apart.
QString tZvcommon::value(const QString& section, const QString& key) const
{
    return load().Value(section, key).value_or(QString());
}

// Text that is not a whole number gives the fallback. Unlike ReadInt this leaves the file alone,
// which lets the getters be const.
int tZvcommon::intValue(const QString& key, int fallback) const
{
    bool ok = false;
    const int v = value(kSection, key).toInt(&ok);
    return ok ? v : fallback;
}

QString tZvcommon::ReadString(const QString& section, const QString& key, const QString& fallback)
{
    const QString v = value(section, key);
    if (isZvcommon(section))
        return v.isEmpty() ? fallback : v;
    // Reading can therefore write: a section that holds nothing beyond defaults goes away. The
    // lock file is taken even when nothing ends up being removed.
    if (v.isEmpty() || v == fallback) {
        update([&](tIniText& ini) { ini.Remove(section, key, true); });
        return fallback;
    }
    return v;
}

int tZvcommon::ReadInt(const QString& section, const QString& key, int fallback)
{
    bool ok = false;
    const int v = ReadString(section, key, QString::number(fallback)).toInt(&ok);
    return ok ? v : fallback;
}

bool tZvcommon::WriteString(const QString& section, const QString& key, const QString& fallback,
                            const QString& value)
{
    const QString v = value.trimmed();
    return update([&](tIniText& ini) {
        // The last argument of Remove lets an emptied section go too, except for the main section,
        // which stays.
        if (v.isEmpty() || v == fallback)
            ini.Remove(section, key, !isZvcommon(section));
        else
            ini.Set(section, key, v);
    });
}

bool tZvcommon::WriteInt(const QString& section, const QString& key, int fallback, int value)
{
    // Compared as text with the fallback, so switching a flag off with fallback 0 deletes its key
    // instead of storing "0".
    return WriteString(section, key, QString::number(fallback), QString::number(value));
}

int tZvcommon::Created() const
{
    return intValue(kCreated, 0);
}

int tZvcommon::UsedBy() const
{
    return intValue(kUsedBy, 0);
}

int tZvcommon::LastRun() const
{
    return intValue(kLastRun, 0);
}

bool tZvcommon::ShowOneNrFiles() const
{
    return intValue(kShowOneNr, 0) != 0;
}

bool tZvcommon::SetShowOneNrFiles(bool on)
{
    return WriteInt(kSection, kShowOneNr, 0, on ? 1 : 0);
}

bool tZvcommon::ShowDeadFiles() const
{
    return intValue(kShowDead, 0) != 0;
}

bool tZvcommon::SetShowDeadFiles(bool on)
{
    return WriteInt(kSection, kShowDead, 0, on ? 1 : 0);
}

QString tZvcommon::Favorites() const
{
    return value(kSection, kFavorites);
}

bool tZvcommon::SetFavorites(const QString& text)
{
    return WriteString(kSection, kFavorites, QString(), text);
}

QString tZvcommon::LastHistory() const
{
    // Normalised on reading as well as on writing, because the stored text may be a full path.
    return historyBaseName(value(kSection, kLastHistory));
}

bool tZvcommon::SetLastHistory(const QString& name)
{
    return WriteString(kSection, kLastHistory, QString(), historyBaseName(name));
}

QString tZvcommon::LastState() const
{
    return value(kSection, kLastState);
}

bool tZvcommon::SetLastState(const QString& state)
{
    return WriteString(kSection, kLastState, QString(),
                       state.contains(u'|') ? AfterLast(state, u'|') : state);
}

// Unlike DefaultAqdDir() this does not create the folder.
QString tZvcommon::DefaultZvhDir() const
{
    return places_.IsPortable() ? places_.QdFolder() : places_.ZentavoFolder() + QLatin1String("qd/");
}

QString tZvcommon::DefaultAqdDir() const
{
    QString folder = places_.IsPortable() ? places_.QdFolder() + QLatin1String("aqd/")
                                          : places_.ZentavoFolder() + QLatin1String("aqd/");
    ForceFolder(folder);
    return IncludeBackslash(folder);
}

QString tZvcommon::ZvhDir() const
{
    const QString folder = value(kSection, kZvhDir);
    return folder.isEmpty() ? DefaultZvhDir() : IncludeBackslash(folder);
}

bool tZvcommon::SetZvhDir(const QString& folder)
{
    // The separator is added before the comparison with the default, so the default folder typed
    // without it is still recognised. Its key is then deleted and ZvhDir() works out the default
    // at each call.
    return WriteString(kSection, kZvhDir, DefaultZvhDir(), IncludeBackslash(folder.trimmed()));
}

QString tZvcommon::AqdDir()
{
    const QString folder = value(kSection, kAqdDir);
    if (folder.isEmpty())
        return DefaultAqdDir();
    // The separator is added first so that "/data/AQD" matches too; "/data/myaqd" does not.
    if (IncludeBackslash(folder).toLower().contains(QLatin1String("/aqd/")))
        return IncludeBackslash(folder);
    const QString fallback = DefaultAqdDir();
    Log("zvcommon.getaqddir invalid - %s. Changed to default %s", qUtf8Printable(folder),
        qUtf8Printable(fallback));
    // Without the removal the same folder would be rejected and logged at every call.
    update([](tIniText& ini) { ini.Remove(kSection, kAqdDir, false); });
    return fallback;
}

bool tZvcommon::SetAqdDir(const QString& folder)
{
    return WriteString(kSection, kAqdDir, DefaultAqdDir(), IncludeBackslash(folder.trimmed()));
}

bool tZvcommon::UseAqdFiles() const
{
    return intValue(kUseAqd, 0) != 0;
}

bool tZvcommon::SetUseAqdFiles(bool on)
{
    return WriteInt(kSection, kUseAqd, 0, on ? 1 : 0);
}

// The name is lowered but not stripped of folders or suffix, so the caller passes a base name.
QString tZvcommon::Scoreboard(const QString& history)
{
    return ReadString(history.toLower(), kScoreboard);
}

bool tZvcommon::DeleteScoreboard(const QString& history)
{
    return update([&](tIniText& ini) { ini.Remove(history.toLower(), kScoreboard, true); });
}

std::optional<tPicksBlock> tZvcommon::PicksBlockFor(const QString& history, int start, int end)
{
    const QString text = Scoreboard(history);
    if (text.isEmpty())
        return std::nullopt;
    const auto scoreboard = ParseScoreboard(text);
    // Both ends must match: a block computed for 1 to 200 and asked for as 1 to 201 is out of date
    // and deleted, as is text that cannot be parsed.
    if (scoreboard && scoreboard->start == start && scoreboard->end == end)
        return scoreboard->block;
    DeleteScoreboard(history);
    return std::nullopt;
}

// Sweeping inside update() works on the text loaded under the lock and rewrites the file just when
// something was removed.
int tZvcommon::Clean()
{
    int erased = 0;
    update([&](tIniText& ini) { erased = ini.SweepEmpty({kSection}); });
    Log("CleanZVcommon.ini %d sections erased.", erased);
    return erased;
}
