/*
 * Holds saved wheels as an index of fixed-size entries plus a byte pool of length-prefixed strings
 * that the entries point into by offset. Loading parses a file into both, and a file that cannot
 * be read is renamed aside before anything is written in its place. Edits change memory and mark
 * the store dirty; Save takes the file lock, merges what other programs wrote since the last load
 * or save, and then writes or deletes the file. The merge relies on base_ and baseBytes_, the copy
 * of the file as this store last knew it.
 */
#include "storage/uSavedWheel.h"

#include "engine/uCombi.h"
#include "platform/uAtomicFile.h"
#include "platform/uFileLock.h"
#include "platform/uPrompts.h"
#include "qelutils/qelsystem.h"
#include "qelutils/qelutils.h"
#include "qelutils/uBytes.h"
#include "qelutils/uCodePage.h"
#include "storage/uLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <tuple>

namespace {

constexpr int kPoolReserve = 4096;
constexpr int kIndexReserve = 20;
constexpr uint32_t kMaxPoolLength = std::numeric_limits<uint32_t>::max();
const QDate kDayZero(1899, 12, 30);
constexpr qint64 kMsPerDay = 86'400'000;
// Days of 0100-01-01 and of 10000-01-01.
constexpr double kFirstDay = -657434;
constexpr double kEndDay = 2958466;
// How long a save waits for another program's save of the same file.
constexpr int kWriteLockWaitMs = 10000;

// The low word comes first. Copying the bits with memcpy avoids reading the bytes through a double
// pointer, which could be misaligned.
double readDouble(const char* bytes)
{
    const uint64_t bits = Le32At(bytes) | uint64_t(Le32At(bytes + 4)) << 32;
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Writes the lowest byte first whatever the machine's own order: 0x01020304 goes out as 04 03 02
// 01.
void putU32(QByteArray& out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.append(static_cast<char>(value >> (8 * i)));
}

void putU16(QByteArray& out, uint16_t value)
{
    out.append(static_cast<char>(value & 0xFF));
    out.append(static_cast<char>(value >> 8));
}

void putDouble(QByteArray& out, double value)
{
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    putU32(out, static_cast<uint32_t>(bits));
    putU32(out, static_cast<uint32_t>(bits >> 32));
}

// Reads 28 bytes at fixed positions, so the caller must have checked that they exist, as parse
// does. putEntry writes the same fields in the same order; the two must change together.
tswIndexV1 readEntry(const char* bytes)
{
    tswIndexV1 entry;
    entry.savedAt = readDouble(bytes);
    entry.key = Le32At(bytes + 8);
    entry.powerCount = static_cast<uint8_t>(bytes[12]);
    entry.topNumber = static_cast<uint8_t>(bytes[13]);
    entry.reserved = Le16At(bytes + 14);
    entry.lottoText = Le32At(bytes + 16);
    entry.numbers = Le32At(bytes + 20);
    entry.reference = Le32At(bytes + 24);
    return entry;
}

void putEntry(QByteArray& out, const tswIndexV1& entry)
{
    putDouble(out, entry.savedAt);
    putU32(out, entry.key);
    out.append(static_cast<char>(entry.powerCount));
    out.append(static_cast<char>(entry.topNumber));
    putU16(out, entry.reserved);
    putU32(out, entry.lottoText);
    putU32(out, entry.numbers);
    putU32(out, entry.reference);
}

// The text is cut because appendTo has a single byte for its length.
QByteArray poolBytes(const QString& text)
{
    return StringToCp1252(text).left(kMaxPoolText);
}

// Byte 0 of the list is the count, and it is stored too: a list of 6 numbers gives 7 bytes. The
// limit keeps a larger count from reading past the array.
QByteArray numbersBytes(const tNumbersList& list)
{
    const int count = std::min<int>(list[0], kNumbersListBytes - 1);
    return QByteArray(reinterpret_cast<const char*>(list.data()), count + 1);
}

// The returned offset points at the length byte, not at the text. The text must not be a view into
// the same pool, since growing the vector may move its bytes.
uint32_t appendTo(std::vector<uint8_t>& pool, QByteArrayView text)
{
    const auto offset = static_cast<uint32_t>(pool.size());
    pool.push_back(static_cast<uint8_t>(text.size()));
    pool.insert(pool.end(), text.begin(), text.end());
    return offset;
}

// The file beside path that a bad file is renamed to: name.bad.ext, name.bad2.ext, ...
QString freeKeptName(const QString& path)
{
    const QFileInfo info(path);
    const QString stem = info.dir().filePath(info.completeBaseName()) + QStringLiteral(".bad");
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    // After 999 taken names the result is empty, which keepBadFile treats as a failed rename.
    for (int n = 1; n < 1000; ++n) {
        const QString candidate = stem + (n > 1 ? QString::number(n) : QString()) + suffix;
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
    return {};
}

[[noreturn]] void fail(const QString& text)
{
    LogText(text);
    throw ESavedWheels(text.toStdString());
}

// Without the folder there is nothing to lock; the write reports why.
void failWhenBusy(const tWriteLock& lock, const QString& path)
{
    if (lock.TimedOut())
        fail(QStringLiteral(
                 "The saved wheels file %1 is being saved by another program; it was left as it is.")
                 .arg(path));
}

} // namespace

// The whole part counts days from 1899-12-30 and the fraction is the time of day: 1900-01-01 06:00
// is 2.25.
double DaysOfDateTime(const QDateTime& time)
{
    return static_cast<double>(kDayZero.daysTo(time.date())) +
           static_cast<double>(time.time().msecsSinceStartOfDay()) / kMsPerDay;
}

QDateTime DateTimeOfDays(double days)
{
    if (!std::isfinite(days) || days < kFirstDay || days >= kEndDay)
        return {};
    // Rounding down, not toward zero, keeps the time of day positive before day zero: -1.25 splits
    // into day -2 and 0.75, which is 1899-12-28 18:00. A fraction that rounds up to a full day
    // carries into the next midnight through addMSecs.
    const double whole = std::floor(days);
    const auto ms = static_cast<qint64>(std::llround((days - whole) * kMsPerDay));
    const QDateTime midnight(kDayZero.addDays(static_cast<qint64>(whole)), QTime(0, 0));
    return midnight.addMSecs(ms);
}

tSavedWheels::tSavedWheels(const QString& dataFolder, bool quiet)
    : tSavedWheels(IncludeBackslash(dataFolder) + kSavedWheelsFileName, quiet, tOpen::Store)
{}

// Only a Store touches the disk here and saves itself at destruction; a View starts empty and is
// filled by its creator.
tSavedWheels::tSavedWheels(const QString& path, bool quiet, tOpen open)
    : path_(path), quiet_(quiet), savesAtExit_(open == tOpen::Store)
{
    if (open != tOpen::Store)
        return;
    RemoveStaleTemporaries(path_);
    load();
}

std::unique_ptr<tSavedWheels> tSavedWheels::AtPath(const QString& path, bool quiet)
{
    return std::unique_ptr<tSavedWheels>(new tSavedWheels(path, quiet, tOpen::Store));
}

// Unlike load, this throws on a bad file and leaves it where it is. The path and the bytes are
// remembered, so an explicit Save still merges and writes, but destruction does not save.
std::unique_ptr<tSavedWheels> tSavedWheels::OpenForReading(const QString& path)
{
    QByteArray bytes;
    const QString error = readFile(path, bytes);
    if (!error.isEmpty())
        throw ESavedWheels(error.toStdString());
    std::unique_ptr<tSavedWheels> store = FromBytes(bytes);
    store->path_ = path;
    store->remember(bytes);
    return store;
}

// The store has no path, which makes Save return at once.
std::unique_ptr<tSavedWheels> tSavedWheels::FromBytes(const QByteArray& bytes)
{
    tContents contents;
    const QString error = parse(bytes, contents);
    if (!error.isEmpty())
        throw ESavedWheels(error.toStdString());
    std::unique_ptr<tSavedWheels> store(new tSavedWheels(QString(), true, tOpen::View));
    store->adopt(std::move(contents));
    return store;
}

tSavedWheels::~tSavedWheels()
{
    if (!dirty_ || !savesAtExit_)
        return;
    // An exception leaving a destructor would end the program, so a failed save is at most shown
    // in a box; a quiet store shows nothing.
    try {
        Save();
    } catch (const ESavedWheels& e) {
        if (!quiet_)
            Prompts().ErrorBox(QString::fromStdString(e.what()), QCoreApplication::applicationName());
    }
}

// Checks the header, then reads the pool and the index behind it. Returns the error text, empty on
// success; contents is filled only after the checks pass. Offsets inside entries are not checked
// here but by poolText whenever a string is read.
QString tSavedWheels::parse(const QByteArray& bytes, tContents& contents)
{
    if (bytes.size() < kSavedWheelsHeaderBytes)
        return kSavedTooShort;
    const char* data = bytes.constData();
    if (Le32At(data) != kSavedWheelsMagic)
        return kSavedBadSignature;
    if (Le16At(data + 4) != kSavedWheelsVersion)
        return kSavedWrongVersion;
    const int count = Le16At(data + 6);
    const qint64 poolLength = Le32At(data + 8);
    // The sum is 64-bit, so a huge pool length cannot wrap around and pass. Extra bytes after the
    // index are accepted.
    if (bytes.size() - kSavedWheelsHeaderBytes < poolLength + qint64(count) * kswIndexBytes)
        return kSavedTruncated;
    contents.wasted = Le32At(data + 12);
    const char* pool = data + kSavedWheelsHeaderBytes;
    contents.pool.assign(pool, pool + poolLength);
    contents.index.resize(count);
    for (int i = 0; i < count; ++i)
        contents.index[i] = readEntry(pool + poolLength + qint64(i) * kswIndexBytes);
    return {};
}

QString tSavedWheels::readFile(const QString& path, QByteArray& bytes)
{
    if (!QFileInfo::exists(path))
        return QStringLiteral("No such file.");
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        bytes = file.readAll();
        // readAll returns whatever it got before an error, so the error state is what tells a
        // short read from a complete one.
        if (file.error() == QFileDevice::NoError)
            return {};
    }
    return kSavedUnreadable;
}

// A missing file is no error and gives an empty store. After an error the order matters: the bad
// file is moved first, the empty contents are adopted before createEmptyFile writes them out, and
// the report comes last because it names the outcome of both steps.
void tSavedWheels::load()
{
    error_.clear();
    kept_.clear();
    tContents contents;
    QByteArray bytes;
    if (QFileInfo::exists(path_)) {
        error_ = readFile(path_, bytes);
        if (error_.isEmpty())
            error_ = parse(bytes, contents);
    }
    if (!error_.isEmpty()) {
        contents = {};
        bytes.clear();
        Log("SavedWheels load of %s: %s", path_.toUtf8().constData(), error_.toUtf8().constData());
        keepBadFile();
        adopt(std::move(contents));
        createEmptyFile();
        reportLoadError();
        return;
    }
    adopt(std::move(contents));
    remember(bytes);
}

// Once the unreadable file is aside, an empty one takes its place and stays,
// even empty, until wheels are saved in it.
void tSavedWheels::createEmptyFile()
{
    if (badFilePending_ || kept_.isEmpty())
        return;
    const QByteArray bytes = FileBytes();
    if (!WriteFileAtomically(path_, bytes).ok()) {
        Log("SavedWheels could not create an empty %s", path_.toUtf8().constData());
        return;
    }
    // From now on Save writes an empty store as a file without wheels instead of deleting the
    // file.
    emptyCreated_ = true;
    remember(bytes);
}

// Records the state the file and this store have in common; mergeOtherWriters measures both sides'
// changes against it. It must follow every successful load or write.
void tSavedWheels::remember(const QByteArray& bytes)
{
    baseBytes_ = bytes;
    base_ = records();
}

// The strings are copied out of the pool, so the records stay valid when the pool is rebuilt or
// compacted.
std::vector<tSavedWheels::tRecord> tSavedWheels::records() const
{
    std::vector<tRecord> all;
    all.reserve(index_.size());
    for (const tswIndexV1& entry : index_)
        all.push_back({entry, poolText(entry.lottoText).toByteArray(), poolText(entry.numbers).toByteArray(),
                       poolText(entry.reference).toByteArray()});
    return all;
}

// Builds a gapless pool, hence no waste. The offsets inside record.entry belong to the pool the
// record came from and are replaced here. The filter stays on and is recomputed.
void tSavedWheels::adoptRecords(const std::vector<tRecord>& records)
{
    pool_.clear();
    index_.clear();
    for (const tRecord& record : records) {
        tswIndexV1 entry = record.entry;
        entry.lottoText = appendTo(pool_, record.lotto);
        entry.numbers = appendTo(pool_, record.numbers);
        entry.reference = appendTo(pool_, record.reference);
        index_.push_back(entry);
    }
    wasted_ = 0;
    applyFilter();
}

// The bad file would be overwritten by the next save or deleted at exit; until
// it is renamed aside, saving refuses to touch it.
void tSavedWheels::keepBadFile()
{
    // Only a regular file can be pending; if nothing is at the path any more, there is nothing to
    // keep and saving may go on.
    badFilePending_ = QFileInfo(path_).isFile();
    if (!badFilePending_)
        return;
    const QString target = freeKeptName(path_);
    if (!target.isEmpty() && QFile::rename(path_, target)) {
        kept_ = target;
        badFilePending_ = false;
        Log("SavedWheels kept the unreadable file as %s", target.toUtf8().constData());
    } else {
        Log("SavedWheels could not rename %s aside", path_.toUtf8().constData());
    }
}

void tSavedWheels::reportLoadError() const
{
    if (quiet_)
        return;
    QString text = error_ + QStringLiteral("\n\n") + (emptyCreated_ ? kSavedEmptyCreated : kSavedLeftAsItIs);
    if (!kept_.isEmpty())
        text += QStringLiteral("\n\nThe previous file has been kept as ") + kept_ + QLatin1Char('.');
    InfoBox(text);
}

void tSavedWheels::adopt(tContents&& contents)
{
    index_ = std::move(contents.index);
    if (index_.empty()) {
        pool_.clear();
        wasted_ = 0;
    } else {
        pool_ = std::move(contents.pool);
        wasted_ = contents.wasted;
    }
    pool_.reserve(pool_.size() + kPoolReserve);
    index_.reserve(index_.size() + kIndexReserve);
    filter_ = 0;
    filtered_.clear();
    // An empty store counts as changed, so the save at exit runs and can delete a file that holds
    // no wheels.
    dirty_ = index_.empty();
}

int tSavedWheels::Count() const
{
    return static_cast<int>(filter_ != 0 ? filtered_.size() : index_.size());
}

void tSavedWheels::SetFilter(int totalPick)
{
    filter_ = totalPick;
    applyFilter();
}

// filtered_ holds positions in index_, so it has to be rebuilt after entries are added, removed or
// replaced. With filter 6, an entry whose key pick is 5 and power count 1 is shown.
void tSavedWheels::applyFilter()
{
    filtered_.clear();
    if (filter_ == 0)
        return;
    for (int i = 0; i < static_cast<int>(index_.size()); ++i)
        if (KeyPick(index_[i].key) + index_[i].powerCount == filter_)
            filtered_.push_back(i);
}

// Maps a position in the filtered view to one in index_, or -1 when out of range. With filtered_
// holding 1 and 4, n = 1 gives 4 and n = 2 gives -1.
int tSavedWheels::IndexOf(int n) const
{
    if (n < 0 || n >= Count())
        return -1;
    return filter_ != 0 ? filtered_[n] : n;
}

// Searches the newest entries first and ignores the filter; the result is a position in index_,
// not one for the methods that take n. Comparing the times exactly works because Add gives the
// wheel the very value it stores.
int tSavedWheels::IndexOfSaved(const tWheel& wheel) const
{
    const QByteArray numbers = numbersBytes(wheel.PlayerNumbers());
    for (int i = static_cast<int>(index_.size()) - 1; i >= 0; --i) {
        const tswIndexV1& entry = index_[i];
        if (entry.savedAt == wheel.SavedAt() && entry.key == wheel.Key() &&
            poolText(entry.numbers) == numbers)
            return i;
    }
    return -1;
}

bool tSavedWheels::Add(tWheel& wheel)
{
    error_.clear();
    // The limit also matters to the file, whose header holds the count in 16 bits.
    if (index_.size() >= kMaxSavedWheels) {
        error_ = QStringLiteral("The saved wheels file is full: it holds %1 wheels.").arg(kMaxSavedWheels);
        return false;
    }
    tswIndexV1 entry;
    entry.savedAt = DaysOfDateTime(QDateTime::currentDateTime());
    entry.key = wheel.Key();
    entry.powerCount = static_cast<uint8_t>(std::clamp(wheel.PowerCount(), 0, 255));
    entry.topNumber = static_cast<uint8_t>(std::clamp(wheel.HighestNumber(), 0, 255));
    entry.lottoText = append(poolBytes(wheel.LottoText()));
    entry.numbers = append(numbersBytes(wheel.PlayerNumbers()));
    const QString reference = wheel.Reference();
    // A reference containing "not saved" in any letter case is stored as empty, since the wheel is
    // being saved now.
    const bool notSaved = reference.toLower().contains(QLatin1String("not saved"));
    entry.reference = append(notSaved ? QByteArray() : poolBytes(reference));
    // The index position before the push is the one the new entry gets. It does not take the
    // filter into account.
    wheel.SetSavedIndex(static_cast<int>(index_.size()));
    wheel.SetSavedAt(entry.savedAt);
    index_.push_back(entry);
    dirty_ = true;
    applyFilter();
    return true;
}

bool tSavedWheels::Delete(int n)
{
    const int i = IndexOf(n);
    if (i < 0)
        return false;
    const tswIndexV1& entry = index_[i];
    // The strings stay in the pool as waste; the 3 stands for their length bytes, so texts of 10,
    // 7 and 0 bytes add 20. This must come before the erase, after which the reference no longer
    // names this entry.
    wasted_ += poolText(entry.lottoText).size() + poolText(entry.numbers).size() +
               poolText(entry.reference).size() + 3;
    index_.erase(index_.begin() + i);
    applyFilter();
    dirty_ = true;
    return true;
}

tswIndexV1 tSavedWheels::Entry(int n) const
{
    const int i = IndexOf(n);
    return i < 0 ? tswIndexV1() : index_[i];
}

tswIndexV1* tSavedWheels::entryAt(int n)
{
    const int i = IndexOf(n);
    return i < 0 ? nullptr : &index_[i];
}

int tSavedWheels::TotalPick(int n) const
{
    const tswIndexV1 entry = Entry(n);
    return KeyPick(entry.key) + entry.powerCount;
}

// An unknown n gives a list of zeros, and so a count of 0. A shorter stored string leaves the rest
// of the list zero.
tNumbersList tSavedWheels::Numbers(int n) const
{
    tNumbersList list{};
    if (IndexOf(n) < 0)
        return list;
    const QByteArrayView stored = poolText(Entry(n).numbers);
    std::copy_n(stored.begin(), std::min<qsizetype>(stored.size(), kNumbersListBytes), list.begin());
    return list;
}

// Scans the stored numbers rather than using topNumber: a list of 3, 5, 12, 9 has count 3 and
// gives 12.
int tSavedWheels::HighestNumber(int n) const
{
    const tNumbersList list = Numbers(n);
    const int count = std::min<int>(list[0], kNumbersListBytes - 1);
    if (count == 0)
        return 0;
    return *std::max_element(list.begin() + 1, list.begin() + 1 + count);
}

QString tSavedWheels::LottoText(int n) const
{
    return IndexOf(n) < 0 ? QString() : Cp1252ToString(poolText(Entry(n).lottoText));
}

QString tSavedWheels::Reference(int n) const
{
    return IndexOf(n) < 0 ? QString() : Cp1252ToString(poolText(Entry(n).reference));
}

void tSavedWheels::SetReference(int n, const QString& text)
{
    if (tswIndexV1* entry = entryAt(n))
        replaceText(entry->reference, text);
}

void tSavedWheels::SetLottoText(int n, const QString& text)
{
    if (tswIndexV1* entry = entryAt(n))
        replaceText(entry->lottoText, text);
}

// A longer text moves to the pool end; a shorter or equal one overwrites the old.
void tSavedWheels::replaceText(uint32_t& offset, const QString& text)
{
    const QByteArray fresh = poolBytes(text);
    const QByteArrayView old = poolText(offset);
    if (fresh == old)
        return;
    dirty_ = true;
    // From 4 bytes to 10, the old 4 and their length byte become waste. From 10 to 4, the text
    // stays in place and 6 bytes become waste.
    if (fresh.size() > old.size()) {
        wasted_ += old.size() + 1;
        offset = append(fresh);
        return;
    }
    // The old text is not empty here, because a different text no longer than it was given, so
    // poolText has already found the offset to lie inside the pool.
    pool_[offset] = static_cast<uint8_t>(fresh.size());
    std::copy(fresh.begin(), fresh.end(), pool_.begin() + offset + 1);
    wasted_ += old.size() - fresh.size();
}

// The string at offset; empty when its length byte or text lies outside the pool.
QByteArrayView tSavedWheels::poolText(uint32_t offset) const
{
    if (offset >= pool_.size())
        return {};
    const int length = pool_[offset];
    // Subtracting from the pool size, after the check above, cannot wrap, whereas adding to a
    // large offset could. The returned view is valid only until the pool changes.
    if (pool_.size() - offset - 1 < static_cast<std::size_t>(length))
        return {};
    return QByteArrayView(reinterpret_cast<const char*>(pool_.data()) + offset + 1, length);
}

// Offsets and the pool length are 32-bit in the file, so a pool about to outgrow them is compacted
// first. That moves the strings of the entries in index_ and updates their offsets.
uint32_t tSavedWheels::append(const QByteArray& text)
{
    if (pool_.size() + text.size() + 1 > kMaxPoolLength)
        Compact();
    return appendTo(pool_, text);
}

// The counter is 64-bit in memory but has 32 bits in the file, so it is capped rather than cut
// off.
uint32_t tSavedWheels::Wasted() const
{
    return static_cast<uint32_t>(std::min<uint64_t>(wasted_, kMaxPoolLength));
}

void tSavedWheels::Compact()
{
    if (wasted_ == 0)
        return;
    std::vector<uint8_t> fresh;
    // The waste figure comes from the file and may exceed the pool size; without the limit the
    // subtraction would wrap to a huge reservation.
    fresh.reserve(pool_.size() - std::min<uint64_t>(wasted_, pool_.size()) + kPoolReserve);
    for (tswIndexV1& entry : index_) {
        entry.lottoText = appendTo(fresh, poolText(entry.lottoText));
        entry.numbers = appendTo(fresh, poolText(entry.numbers));
        entry.reference = appendTo(fresh, poolText(entry.reference));
    }
    pool_ = std::move(fresh);
    wasted_ = 0;
    dirty_ = true;
}

void tSavedWheels::compactIfWasteful()
{
    // Compacts once more than a tenth is waste: with a pool of 1000 bytes, 101 wasted bytes
    // trigger it and 100 do not.
    if (pool_.size() < 10 * wasted_)
        Compact();
}

// The layout is header, pool, index, which is what parse expects.
QByteArray tSavedWheels::FileBytes() const
{
    QByteArray out;
    out.reserve(kSavedWheelsHeaderBytes + qsizetype(pool_.size()) + qsizetype(index_.size()) * kswIndexBytes);
    putU32(out, kSavedWheelsMagic);
    putU16(out, kSavedWheelsVersion);
    putU16(out, static_cast<uint16_t>(index_.size()));
    putU32(out, PoolLength());
    putU32(out, Wasted());
    out.append(reinterpret_cast<const char*>(pool_.data()), qsizetype(pool_.size()));
    for (const tswIndexV1& entry : index_)
        putEntry(out, entry);
    return out;
}

// The lock is held from before the file is read back until the new one is in place, so another
// program using the same lock cannot save between the merge and the write. Failures throw, which
// leaves dirty_ set for another try.
void tSavedWheels::Save()
{
    if (path_.isEmpty())
        return;
    ensureBadFileKept();
    const tWriteLock lock(path_, kWriteLockWaitMs);
    failWhenBusy(lock, path_);
    mergeOtherWriters();
    QByteArray bytes;
    if (index_.empty() && emptyCreated_) {
        bytes = FileBytes();
        writeFile(path_, bytes);
    } else if (index_.empty()) {
        removeFile();
    } else {
        compactIfWasteful();
        bytes = FileBytes();
        writeFile(path_, bytes);
    }
    // After a removal bytes is empty, which matches what mergeOtherWriters sees for a missing
    // file.
    remember(bytes);
    dirty_ = false;
}

void tSavedWheels::mergeOtherWriters()
{
    QByteArray disk;
    if (QFileInfo::exists(path_) && !readFile(path_, disk).isEmpty())
        fail(
            QStringLiteral("The saved wheels file %1 cannot be read back; it was left as it is.").arg(path_));
    // Equal bytes mean nobody else wrote, the usual case. A missing file reads as empty, so one
    // deleted by another program goes on to the merge as a file without wheels.
    if (disk == baseBytes_)
        return;
    tContents contents;
    if (!disk.isEmpty() && !parse(disk, contents).isEmpty())
        fail(
            QStringLiteral("The saved wheels file %1 was replaced by another program with a file that is not "
                           "a saved wheels file; it was left as it is.")
                .arg(path_));
    // A pathless View gives the other file's entries a pool to be read from, and it saves nothing
    // when destroyed.
    tSavedWheels theirs(QString(), true, tOpen::View);
    theirs.adopt(std::move(contents));
    const std::vector<tRecord> all = merged(base_, records(), theirs.records());
    // Checked before adoptRecords, so a refused merge leaves this store's wheels as they were.
    if (all.size() > std::size_t(kMaxSavedWheels))
        fail(
            QStringLiteral("The saved wheels file %1 and the wheels saved by another program together exceed "
                           "%2 wheels; it was left as it is.")
                .arg(path_)
                .arg(kMaxSavedWheels));
    // The file's wheels come first in the merged order, so positions taken before a save may name
    // other wheels afterwards.
    adoptRecords(all);
    Log("SavedWheels merged the wheels another program saved to %s", path_.toUtf8().constData());
}

// A three-way merge: starts from theirs, drops what we deleted since base, applies our text
// changes and appends what we added. With base A, B, ours A, C and theirs A, B, D, the result is
// A, D, C.
std::vector<tSavedWheels::tRecord> tSavedWheels::merged(const std::vector<tRecord>& base,
                                                        const std::vector<tRecord>& ours,
                                                        const std::vector<tRecord>& theirs)
{
    // Entries are told apart by when they were saved, the wheel and the numbers.
    using tIdentity = std::tuple<double, uint32_t, uint8_t, QByteArray>;
    const auto identity = [](const tRecord& r) {
        return tIdentity{r.entry.savedAt, r.entry.key, r.entry.powerCount, r.numbers};
    };
    std::map<tIdentity, int> inBase;
    std::map<tIdentity, int> inOurs;
    for (const tRecord& record : base)
        ++inBase[identity(record)];
    for (const tRecord& record : ours)
        ++inOurs[identity(record)];
    // Texts this store changed on an entry it holds once, as the file did.
    std::map<tIdentity, const tRecord*> renamed;
    for (const tRecord& record : ours) {
        const tIdentity id = identity(record);
        // With several identical entries there is no telling which copy was changed, so changes
        // are carried over only for single ones.
        if (inBase[id] != 1 || inOurs[id] != 1)
            continue;
        // The count of 1 in base guarantees a match, so the result needs no check against end.
        const auto was =
            std::find_if(base.begin(), base.end(), [&](const tRecord& b) { return identity(b) == id; });
        if (was->lotto != record.lotto || was->reference != record.reference)
            renamed[id] = &record;
    }
    std::vector<tRecord> result;
    // Counts rather than flags handle duplicates: two copies in base and one in ours drop one of
    // theirs. Negative counts stand for additions and are ignored here.
    std::map<tIdentity, int> deleted;
    for (const auto& [id, count] : inBase)
        deleted[id] = count - inOurs[id];
    for (const tRecord& record : theirs) {
        const tIdentity id = identity(record);
        if (deleted[id] > 0) {
            --deleted[id];
            continue;
        }
        const auto change = renamed.find(id);
        // Where both sides changed the texts of an entry, ours win. An entry we changed but the
        // file no longer has stays deleted.
        result.push_back(change == renamed.end() ? record : *change->second);
    }
    std::map<tIdentity, int> added;
    for (const auto& [id, count] : inOurs)
        added[id] = count - inBase[id];
    for (const tRecord& record : ours)
        if (added[identity(record)]-- > 0)
            result.push_back(record);
    return result;
}

// Tries the rename once more, as its obstacle may be gone since the load, and throws if the bad
// file is still in the way.
void tSavedWheels::ensureBadFileKept()
{
    if (badFilePending_)
        keepBadFile();
    if (badFilePending_)
        fail(QStringLiteral(
                 "The unreadable saved wheels file %1 could not be renamed aside; it is left as it is.")
                 .arg(path_));
}

void tSavedWheels::removeFile()
{
    if (QFileInfo::exists(path_) && !QFile::remove(path_))
        fail(QStringLiteral("Unable to delete the saved wheels file %1.").arg(path_));
}

void tSavedWheels::writeFile(const QString& path, const QByteArray& bytes)
{
    const tAtomicWriteResult result = WriteFileAtomically(path, bytes);
    if (!result.ok())
        fail(QStringLiteral("Unable to write the saved wheels file %1 (%2).")
                 .arg(path, QString::fromLocal8Bit(std::strerror(result.error))));
}

// Saving first brings in other programs' wheels, so the backup holds them too; if that save fails,
// no backup is written. An empty store still gives a valid file without wheels.
void tSavedWheels::Backup(const QString& path)
{
    Save();
    compactIfWasteful();
    writeFile(path, FileBytes());
}

// The backup is fully parsed before anything changes, and the store adopts it only after the write
// succeeded, so a failure leaves the wheels in memory as they were. There is no merge: the file's
// bytes replace whatever is at path_, including other programs' wheels.
void tSavedWheels::Restore(const QString& path)
{
    QByteArray bytes;
    const QString readError = readFile(path, bytes);
    tContents contents;
    const QString error = readError.isEmpty() ? parse(bytes, contents) : readError;
    if (!error.isEmpty()) {
        error_ = error;
        LogText(QStringLiteral("SavedWheels restore from %1 refused: %2").arg(path, error));
        throw ESavedWheels(error.toStdString());
    }
    if (!path_.isEmpty()) {
        ensureBadFileKept();
        const tWriteLock lock(path_, kWriteLockWaitMs);
        failWhenBusy(lock, path_);
        writeFile(path_, bytes);
    }
    error_.clear();
    adopt(std::move(contents));
    remember(path_.isEmpty() ? QByteArray() : bytes);
}

// The file is untouched until the next save. base_ is kept on purpose: against it the merge sees
// the old wheels as deleted and keeps just those another program has added.
void tSavedWheels::Clear()
{
    index_.clear();
    pool_.clear();
    wasted_ = 0;
    filter_ = 0;
    filtered_.clear();
    dirty_ = true;
}
