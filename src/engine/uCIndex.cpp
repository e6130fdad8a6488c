/*
 * Keeps a catalogue of the wheels found in the library files of one folder, so that a wheel can be
 * looked up by key without opening each library. Opening loads the stored catalogue, or starts an
 * empty one when it is unusable or its libraries changed, then scans the folder for further
 * libraries and writes back what changed. The central state is entries_, held in strictly
 * ascending key order; each entry names a library by its position in names_ and libraries_. The
 * sorted lists, pick ranges and limits are derived from entries_ by buildTables and must be
 * rebuilt after it changes. Wheels and tables are then fetched through libraries opened on demand.
 */
#include "engine/uCIndex.h"

#include "engine/uCombi.h"
#include "platform/uAtomicFile.h"
#include "platform/uFileLookup.h"
#include "platform/uTrash.h"
#include "qelutils/qelutils.h"
#include "qelutils/uBytes.h"
#include "storage/uLog.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Byte offsets of the little-endian header fields. The offsets and the block key take four bytes;
// the lengths, counts and pick mask take two. The signature sits at 0 and the version at 4.
constexpr int kNamesOffsetAt = 6;
constexpr int kNamesLengthAt = 10;
constexpr int kEntriesOffsetAt = 12;
constexpr int kEntriesLengthAt = 16;
constexpr int kBlockKeyAt = 18;
constexpr int kLibraryCountAt = 22;
constexpr int kEntryCountAt = 24;
constexpr int kPickMaskAt = 26;
constexpr int kReservedAt = 28;
constexpr int kLastByte = kCdxHeaderSize - 1;
// An entry stores its library number in one byte, so numbers run from 0 to 255.
constexpr int kMaxLibraries = 256;
// Both length fields are 16 bits wide, so the entry list and the name list may each take at most
// 65535 bytes. UpdateFile checks this before anything is written.
constexpr int kMaxFieldValue = 0xFFFF;
constexpr int kNumbersRows = kCdxHighestNumbers - kCdxLowestNumbers + 1;
// Wheels beyond this many numbers count toward the largest numbers only when
// the guarantee also has a wheel of exactly this many.
constexpr int kWideNumbers = 60;

QByteArray blockKeyText(uint32_t blockKey)
{
    return KeyText(blockKey, kCdxKeyTextLength);
}

// Zero marks a header that is not scrambled, so a drawn zero is thrown away and another key drawn.
uint32_t newBlockKey()
{
    uint32_t key = 0;
    while (key == 0)
        key = QRandomGenerator::global()->generate();
    return key;
}

// Names read from the catalogue are joined to the folder path, so a name must be a bare file name
// without a slash or dot entry. It must also be lower case, because addLib compares lower-case
// names to detect known libraries.
bool validLibraryName(const QString& name)
{
    return !name.isEmpty() && name != QStringLiteral(".") && name != QStringLiteral("..") &&
           !name.contains(QLatin1Char('/')) && name == name.toLower() && LibKindOfFile(name) != lkUnknown;
}

// "*.wl?" without a pattern to compile for every folder listed.
bool isLibraryFileName(const QString& lowerName)
{
    // The length test must come first, as sliced needs a range inside the string. For "abc.wln"
    // the three characters from position 3 are ".wl", and the last character may be anything.
    return lowerName.size() >= 4 && lowerName.sliced(lowerName.size() - 4, 3) == QLatin1String(".wl");
}

// AddNewLibs takes libraries whose name ends in "n" before the others, so their wheels win when
// several files hold the same key.
bool isCurrentKindName(const QString& lowerName)
{
    return lowerName.endsWith(QLatin1Char('n'));
}

// The order criteria packed above the key (rank + 1 takes 0..22 in 5 bits), so
// one integer comparison sorts by them and the key decides the rest.
uint64_t numbersOrderKey(uint32_t key)
{
    // The pick starts at bit 58, the numbers at 51, the combinations at 37 and the rank at 32,
    // leaving 7 bits for numbers and 14 for combinations. A value wider than its gap would spill
    // into the criterion above and spoil the order.
    return uint64_t(KeyPick(key)) << 58 | uint64_t(KeyNumbers(key)) << 51 |
           uint64_t(KeyCombinations(key)) << 37 | uint64_t(GuaranteeRank(key) + 1) << 32 | key;
}

// Same packing as numbersOrderKey, but combinations rank above numbers. The pick stays on top in
// both, which lets one pickStarts_ table serve both lists.
uint64_t costOrderKey(uint32_t key)
{
    return uint64_t(KeyPick(key)) << 58 | uint64_t(KeyCombinations(key)) << 44 |
           uint64_t(KeyNumbers(key)) << 37 | uint64_t(GuaranteeRank(key) + 1) << 32 | key;
}

tCardArray sortedBy(const tCardArray& keys, uint64_t (*orderKey)(uint32_t))
{
    std::vector<uint64_t> order(keys.size());
    std::transform(keys.begin(), keys.end(), order.begin(), orderKey);
    std::sort(order.begin(), order.end());
    tCardArray sorted(order.size());
    // The cast keeps the low 32 bits, which are the original key, and drops the sort criteria.
    std::transform(order.begin(), order.end(), sorted.begin(),
                   [](uint64_t k) { return static_cast<uint32_t>(k); });
    return sorted;
}

bool keyBefore(const tCdx& a, const tCdx& b)
{
    return a.key < b.key;
}

// One byte per entry when every count fits, else 16-bit little-endian entries.
std::vector<uint8_t> tableBytes(const std::vector<uint16_t>& table)
{
    // The width is chosen for the whole table, so one large count widens every entry: {3, 200}
    // becomes 03 C8, while {3, 300} becomes 03 00 2C 01.
    const bool small = std::all_of(table.begin(), table.end(), [](uint16_t v) { return v <= 0xFF; });
    std::vector<uint8_t> bytes;
    bytes.reserve(table.size() * (small ? 1 : 2));
    for (uint16_t value : table) {
        bytes.push_back(static_cast<uint8_t>(value));
        if (!small)
            bytes.push_back(static_cast<uint8_t>(value >> 8));
    }
    return bytes;
}

bool allZero(const std::vector<uint8_t>& bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b == 0; });
}

using tLabels = std::array<std::vector<uint8_t>, kCdxHighestPick + 1>;

// Per pick, the guarantee of each column as m | n << 4.
const tLabels& guaranteeLabels()
{
    static const tLabels all = [] {
        tLabels labels;
        for (int pick = kCdxLowestPick; pick <= kCdxHighestPick; ++pick)
            for (int m = pick; m >= 1; --m)
                for (int n = m; n <= pick && labels[pick].size() < kCdxGuarantees; ++n)
                    labels[pick].push_back(static_cast<uint8_t>(m | (n << 4)));
        return labels;
    }();
    return all;
}

} // namespace

// Numbers the guarantees of a pick by falling m, then rising n. The d groups with a larger m hold
// 1 + 2 + ... + d guarantees, which gives the first term. For pick 5 and 3/4, d is 2, so the index
// is 3 + 1 = 4. An impossible combination gives -1, which hasCell rejects.
int GuaranteeIndex(int pick, int m, int n)
{
    if (m < 1 || m > n || n > pick)
        return -1;
    const int d = pick - m;
    return d * (d + 1) / 2 + (n - m);
}

// Adds the distance from m up to the pick and from m up to n, so the full guarantee ranks 0. For
// pick 6 and 3/4 this is 3 + 1 = 4.
int GuaranteeRank(uint32_t key)
{
    return KeyPick(key) + KeyN(key) - 2 * KeyM(key);
}

// Returns a header of exactly kCdxHeaderSize bytes, cutting or zero-padding the input, with the
// block key stored in it. The bytes from kCdxBlockStart on have the key's text added to them; a
// zero key leaves them plain.
QByteArray ScrambledCdxHeader(const QByteArray& plain, uint32_t blockKey)
{
    QByteArray header = plain.left(kCdxHeaderSize);
    header.resize(kCdxHeaderSize, '\0');
    qToLittleEndian<quint32>(blockKey, header.data() + kBlockKeyAt);
    if (blockKey == 0)
        return header;
    QByteArray block = header.mid(kCdxBlockStart);
    AddKeyBytes(block, blockKeyText(blockKey));
    header.replace(kCdxBlockStart, block.size(), block);
    return header;
}

// Reverses ScrambledCdxHeader in place. A short header or one with a zero key is left as it is.
void UnscrambleCdxHeader(QByteArray& header)
{
    if (header.size() < kCdxHeaderSize)
        return;
    const uint32_t blockKey = qFromLittleEndian<quint32>(header.constData() + kBlockKeyAt);
    if (blockKey == 0)
        return;
    QByteArray block = header.mid(kCdxBlockStart, kCdxHeaderSize - kCdxBlockStart);
    SubtractKeyBytes(block, blockKeyText(blockKey));
    header.replace(kCdxBlockStart, block.size(), block);
    // Clearing the key marks the header as plain, so a second call does not subtract the key text
    // again.
    qToLittleEndian<quint32>(0, header.data() + kBlockKeyAt);
}

tCdxFile::tCdxFile(const QString& libraryFolder) : tCdxFile(libraryFolder, nullptr) {}

tCdxFile::tCdxFile(const QString& libraryFolder, tCdxImage& image) : tCdxFile(libraryFolder, &image) {}

// A null image means the catalogue lives in files in the folder; otherwise it is read from and
// written to the image. The pointer is kept and the destructor may still write through it, so the
// image must outlive this object.
tCdxFile::tCdxFile(const QString& libraryFolder, tCdxImage* image)
    : givenFolder_(libraryFolder), folder_(IncludeBackslash(libraryFolder)), image_(image)
{
    if (libraryFolder.isEmpty() || !QFileInfo(folder_).isDir())
        throw ECdxFile(QStringLiteral("Library folder %1 not found").arg(libraryFolder).toStdString());
    fileName_ = folder_ + QLatin1String(kCdxFileName);
    stampsFileName_ = folder_ + QLatin1String(kCdxStampsFileName);
    open();
}

// Writes changes that were not yet stored, for instance after an earlier UpdateFile failed.
tCdxFile::~tCdxFile()
{
    if (changed_)
        UpdateFile();
}

void tCdxFile::open()
{
    // Anything shorter than a header, including a missing file, starts an empty catalogue without
    // recording a load error.
    if ((image_ ? image_->catalogue.size() : QFileInfo(fileName_).size()) < kCdxHeaderSize)
        MakeEmptyFile();
    else
        LoadFile();
    // LoadFile's result is not needed here: each failing path leaves an empty catalogue, and this
    // scan fills it again from the libraries in the folder.
    AddNewLibs();
    UpdateFile();
}

uint16_t tCdxFile::PickMask() const
{
    return Le16At(&header_[kPickMaskAt]);
}

// Clears the entries and everything derived from them, and closes open libraries by dropping their
// owners. Being marked as changed, the catalogue is written at the next UpdateFile that finds at
// least one library. The load error and the lists of trashed and unopened files are kept.
void tCdxFile::MakeEmptyFile()
{
    header_.fill(0);
    qToLittleEndian<quint32>(kCdxMagic, &header_[0]);
    qToLittleEndian<quint16>(kCdxVersion, &header_[4]);
    changed_ = true;
    names_.clear();
    libraries_.clear();
    entries_.clear();
    byNumbers_.clear();
    byCost_.clear();
    pickStarts_.fill(0);
    best_.clear();
    smallest_ = {};
    largest_.fill(0);
}

void tCdxFile::Reset()
{
    Log("tCdxFile.Reset");
    MakeEmptyFile();
}

bool tCdxFile::failLoad(const QString& text)
{
    loadError_ = text;
    Log("cdxfile.LoadFile error %s", qUtf8Printable(text));
    MakeEmptyFile();
    return false;
}

// Loads in a fixed order: the names must be known before the libraries can be checked, and the
// library count before the entries can be. False always comes with an emptied catalogue, but
// loadError_ is set only for an unreadable or malformed file, not for lost or changed libraries.
bool tCdxFile::LoadFile()
{
    loadError_.clear();
    std::optional<QByteArray> read = catalogueBytes();
    if (!read)
        return failLoad(QStringLiteral("Unable to read file"));
    const QByteArray bytes = *std::move(read);
    if (bytes.size() < kCdxHeaderSize)
        return failLoad(QStringLiteral("Invalid file size"));
    QByteArray header = bytes.left(kCdxHeaderSize);
    // Signature and version are compared before the header is unscrambled, so both must stay in
    // front of the scrambled block.
    if (Le32At(header.constData()) != kCdxMagic)
        return failLoad(QStringLiteral("Header Signature is not valid"));
    if (Le16At(header.constData() + 4) != kCdxVersion)
        return failLoad(QStringLiteral("Header cdx version is not valid"));
    UnscrambleCdxHeader(header);
    std::memcpy(header_.data(), header.constData(), kCdxHeaderSize);
    // A catalogue without entries is valid but carries nothing worth keeping, so it is replaced by
    // a fresh one and the names are not read.
    if (Le16At(&header_[kEntriesLengthAt]) == 0) {
        MakeEmptyFile();
        return true;
    }
    if (!readNames(bytes))
        return failLoad(QStringLiteral("Library name list is not valid"));
    if (!VerifyLibsExist() || !VerifyLibsUnchanged())
        return false;
    if (!readEntries(bytes))
        return failLoad(QStringLiteral("Entry list is not valid"));
    buildTables();
    return true;
}

// Reads the zero-terminated names that follow each other in the list. Their order matters, as a
// name's position is the library number used in the entries. An empty list, a duplicate, an
// invalid name or a count that differs from the header refuses the whole list.
bool tCdxFile::readNames(const QByteArray& file)
{
    const qint64 offset = Le32At(&header_[kNamesOffsetAt]);
    const qint64 length = Le16At(&header_[kNamesLengthAt]);
    const int count = Le16At(&header_[kLibraryCountAt]);
    if (offset < kCdxHeaderSize || offset + length > file.size() || count > kMaxLibraries)
        return false;
    const QByteArray list = file.mid(offset, length);
    if (!list.endsWith('\0'))
        return false;
    QStringList names;
    // The last terminator is cut off first, otherwise split would yield an empty name at the end
    // and the list would be refused.
    for (const QByteArray& raw : list.chopped(1).split('\0')) {
        const QString name = QString::fromUtf8(raw);
        if (!validLibraryName(name) || names.contains(name))
            return false;
        names.append(name);
    }
    if (names.size() != count)
        return false;
    names_ = names;
    libraries_.clear();
    // One empty slot per name; library() opens the file when a wheel is first needed.
    libraries_.resize(names_.size());
    return true;
}

// Logs every missing library before deciding. A single loss drops the whole catalogue, because
// removing one name would shift the library numbers stored in the entries.
bool tCdxFile::VerifyLibsExist()
{
    int lost = 0;
    for (const QString& name : std::as_const(names_)) {
        if (!QFileInfo(FindFileNoCase(folder_, name)).isFile()) {
            LogText(QStringLiteral("tCdxFile: Library File Not found: ") + folder_ + name);
            ++lost;
        }
    }
    if (lost > 0) {
        Log("tCdxfile: Verify Libs - %d libraries lost", lost);
        Reset();
        return false;
    }
    Log("tCdxfile: VerifyLibsExist - success");
    return true;
}

// Gives one tab-separated line with name, size, modification time in milliseconds and the checksum
// of the header bytes. The checksum notices a changed header even when size and time are the same.
// A file that cannot be found gets size and time 0.
QByteArray LibraryStampLine(const QString& name, const QString& path)
{
    // Plain calls: the stamps are taken at every opening of the catalogue,
    // and a file time read as a local QDateTime costs a time-zone lookup.
    const QByteArray encoded = QFile::encodeName(path);
    struct stat info = {};
    char header[kLibHeaderSize];
    ssize_t headerSize = 0;
    const int fd = ::open(encoded.constData(), O_RDONLY | O_CLOEXEC);
    // A file that cannot be opened may still be found by stat; its checksum is then taken over no
    // bytes.
    const bool known = fd >= 0 ? ::fstat(fd, &info) == 0 : ::stat(encoded.constData(), &info) == 0;
    if (fd >= 0) {
        // A failed read returns -1 and is turned into 0. A file shorter than the header is summed
        // over just the bytes that were read, so the rest of the buffer is not used.
        headerSize = std::max<ssize_t>(0, ::read(fd, header, sizeof header));
        ::close(fd);
    }
    const qint64 size = known ? info.st_size : 0;
    const qint64 modified = known ? qint64(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1000000 : 0;
    const auto* bytes = reinterpret_cast<const uint8_t*>(header);
    return name.toUtf8() + '\t' + QByteArray::number(size) + '\t' + QByteArray::number(modified) + '\t' +
           QByteArray::number(Crc32({bytes, static_cast<std::size_t>(headerSize)}), 16) + '\n';
}

QByteArray tCdxFile::stampLines() const
{
    QByteArray lines;
    for (const QString& name : names_)
        lines += LibraryStampLine(name, FindFileNoCase(folder_, name));
    return lines;
}

std::optional<QByteArray> tCdxFile::catalogueBytes() const
{
    if (image_)
        return image_->catalogue;
    QFile file(fileName_);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

QByteArray tCdxFile::stampsBytes() const
{
    if (image_)
        return image_->stamps;
    QFile stamps(stampsFileName_);
    return stamps.open(QIODevice::ReadOnly) ? stamps.readAll() : QByteArray();
}

// Compares a fresh stamp of each library with the stored lines, in any order; extra stored lines
// do no harm. When the stamps are missing no line matches, so the catalogue is emptied and open()
// rebuilds it.
bool tCdxFile::VerifyLibsUnchanged()
{
    const QList<QByteArray> seen = stampsBytes().split('\n');
    const bool unchanged = std::all_of(names_.cbegin(), names_.cend(), [&](const QString& name) {
        // split has removed the line ends from the stored lines, so the fresh line loses its own
        // before the comparison.
        return seen.contains(LibraryStampLine(name, FindFileNoCase(folder_, name)).chopped(1));
    });
    if (unchanged)
        return true;
    Log("tCdxfile: the libraries changed since the catalogue was written");
    Reset();
    return false;
}

// Fills entries_ only when the whole list is valid. It needs readNames to have run, since library
// numbers are checked against the library count.
bool tCdxFile::readEntries(const QByteArray& file)
{
    const qint64 offset = Le32At(&header_[kEntriesOffsetAt]);
    const qint64 length = Le16At(&header_[kEntriesLengthAt]);
    if (offset < kCdxHeaderSize || offset + length > file.size() || length % kCdxEntrySize != 0 ||
        length / kCdxEntrySize != Le16At(&header_[kEntryCountAt]))
        return false;
    const auto* at = reinterpret_cast<const uint8_t*>(file.constData()) + offset;
    std::vector<tCdx> entries(length / kCdxEntrySize);
    for (std::size_t i = 0; i < entries.size(); ++i, at += kCdxEntrySize) {
        entries[i] = {Le32At(at), at[4], Le16At(at + 5)};
        // Wheel numbers start at 1. Keys must rise strictly, because findEntry searches by halving
        // and expects each key once.
        if (entries[i].library >= LibraryCount() || entries[i].wheel == 0 ||
            (i > 0 && entries[i].key <= entries[i - 1].key))
            return false;
    }
    entries_ = std::move(entries);
    return true;
}

// Adds the libraries that the catalogue does not know yet. The order decides which file owns a
// wheel found in several: names ending in "n" go first, then the user library, then the others.
// The first owner is kept, so changing the order changes which libraries end up with no wheels of
// their own.
void tCdxFile::AddNewLibs()
{
    Log("cdxFile: AddNewLibs");
    const int before = EntryCount();
    const QFileInfoList files = QDir(folder_).entryInfoList(QDir::Files, QDir::Name);
    QStringList waiting;
    QString user;
    for (const QFileInfo& info : files) {
        const QString name = info.fileName().toLower();
        if (!isLibraryFileName(name))
            continue;
        if (name == QLatin1String(kUserLibraryName))
            user = info.absoluteFilePath();
        else if (isCurrentKindName(name))
            addLib(info.absoluteFilePath());
        else
            waiting.append(info.absoluteFilePath());
    }
    if (!user.isEmpty())
        addLib(user);
    // The remaining libraries are taken only once the catalogue holds at least one library.
    if (LibraryCount() > 0)
        for (const QString& path : std::as_const(waiting))
            addLib(path);
    if (EntryCount() == before) {
        Log("cdxfile: AddNewLibs - no changes");
        return;
    }
    // The derived tables are built once after the last library; addLib itself needs only entries_,
    // which takeEntries keeps sorted.
    changed_ = true;
    Log("cdxFile: AddNewLibs - %d Libraries added", EntryCount() - before);
    buildTables();
}

// Takes one library into the catalogue if it brings at least one new wheel. A library that brings
// none is given to RecycleFile, except the user library, which stays in place. One that cannot be
// opened or is empty stays too, and is noted in unopened_ if its kind is known.
void tCdxFile::addLib(const QString& path)
{
    const QString name = QFileInfo(path).fileName().toLower();
    if (names_.contains(name))
        return;
    Log("CDXfile.Adding Wheel Library: %s", qUtf8Printable(path));
    std::unique_ptr<twlib> lib;
    if (LibKindOfFile(name) != lkUnknown && QFileInfo(path).size() >= kCdxSmallestLibrary &&
        LibraryCount() < kMaxLibraries) {
        try {
            lib = std::make_unique<twlib>(path);
        } catch (const EWlib&) {
            lib.reset();
        }
    }
    if (!lib || lib->WheelCount() == 0) {
        Log("Lib %s not opened", qUtf8Printable(name + QLatin1Char(',')));
        if (LibKindOfFile(name) != lkUnknown && !unopened_.contains(name))
            unopened_.append(name);
        return;
    }
    if (!takeEntries(*lib)) {
        // The library is closed before its file is moved away.
        lib.reset();
        if (name == QLatin1String(kUserLibraryName)) {
            Log("CdxFile Add Lib: Lib %s kept -- no unique wheels", qUtf8Printable(name));
        } else if (RecycleFile(path)) {
            trashed_.append(name);
            Log("CdxFile Add Lib: Lib %s deleted -- no unique wheels", qUtf8Printable(name));
        } else {
            Log("CdxFile Add Lib: Lib %s could not be deleted -- no unique wheels", qUtf8Printable(name));
        }
        return;
    }
    // Name and library are appended together after takeEntries, so both land at the position that
    // the new entries already carry as their library number. The counts are set last, when the
    // list has grown.
    names_.append(name);
    qToLittleEndian<quint16>(PickMask() | lib->PickMask(), &header_[kPickMaskAt]);
    libraries_.push_back(std::move(lib));
    setHeaderCounts();
    changed_ = true;
    Log("CdxFile Add Lib: libs=%d Wheels=%d", LibraryCount(), EntryCount());
}

// Adds the wheels whose keys are not in the catalogue yet, and returns false with entries_
// untouched when there are none.
bool tCdxFile::takeEntries(twlib& library)
{
    const auto number = static_cast<uint8_t>(LibraryCount());
    std::vector<tCdx> fresh;
    fresh.reserve(library.WheelCount());
    for (int i = 1; i <= library.WheelCount(); ++i)
        fresh.push_back({library.GetIndexEntry(i).key, number, static_cast<uint16_t>(i)});
    // The stable sort keeps equal keys in wheel order, so of wheels 3 and 8 with the same key,
    // unique keeps number 3.
    std::stable_sort(fresh.begin(), fresh.end(), keyBefore);
    fresh.erase(
        std::unique(fresh.begin(), fresh.end(), [](const tCdx& a, const tCdx& b) { return a.key == b.key; }),
        fresh.end());
    std::erase_if(fresh, [this](const tCdx& entry) { return findEntry(entry.key) != nullptr; });
    if (fresh.empty())
        return false;
    std::vector<tCdx> merged;
    merged.reserve(entries_.size() + fresh.size());
    // Both lists are sorted and share no key after the erase above, so the merged list again rises
    // strictly.
    std::merge(entries_.begin(), entries_.end(), fresh.begin(), fresh.end(), std::back_inserter(merged),
               keyBefore);
    entries_.swap(merged);
    return true;
}

void tCdxFile::setHeaderCounts()
{
    qToLittleEndian<quint16>(static_cast<quint16>(LibraryCount()), &header_[kLibraryCountAt]);
    qToLittleEndian<quint16>(static_cast<quint16>(EntryCount()), &header_[kEntryCountAt]);
}

bool tCdxFile::hasCell(int pick, int numbers, int guarantee)
{
    return pick >= kCdxLowestPick && pick <= kCdxHighestPick && numbers >= kCdxLowestNumbers &&
           numbers <= kCdxHighestNumbers && guarantee >= 0 && guarantee < kCdxGuarantees;
}

// Numbers the cells without gaps: guarantees run fastest, then numbers, then picks. One more
// number moves on by kCdxGuarantees cells. The arguments must have passed hasCell.
std::size_t tCdxFile::cellIndex(int pick, int numbers, int guarantee)
{
    return (static_cast<std::size_t>(pick - kCdxLowestPick) * kNumbersRows + numbers - kCdxLowestNumbers) *
               kCdxGuarantees +
           guarantee;
}

// Finds the key stored for a cell, or 0 if there is none. Each value in best_ has the cell in its
// upper half and the key in its lower half, so the search for cell << 32 stops at the first value
// of that cell or a later one.
uint32_t tCdxFile::bestCell(int pick, int numbers, int guarantee) const
{
    if (!hasCell(pick, numbers, guarantee))
        return 0;
    const uint64_t cell = cellIndex(pick, numbers, guarantee);
    const auto at = std::lower_bound(best_.begin(), best_.end(), cell << 32);
    return at != best_.end() && *at >> 32 == cell ? static_cast<uint32_t>(*at) : 0;
}

// Rebuilds every lookup structure from entries_. Wheels outside the cell ranges are left out of
// best_ but stay in the two sorted lists.
void tCdxFile::buildTables()
{
    best_.clear();
    tCardArray keys;
    keys.reserve(entries_.size());
    for (const tCdx& entry : entries_) {
        const int pick = KeyPick(entry.key);
        const int numbers = KeyNumbers(entry.key);
        const int guarantee = GuaranteeIndex(pick, KeyM(entry.key), KeyN(entry.key));
        if (hasCell(pick, numbers, guarantee))
            best_.push_back(uint64_t(cellIndex(pick, numbers, guarantee)) << 32 | entry.key);
        keys.push_back(entry.key);
    }
    // Entries run by key, so the first of each cell after sorting is its lowest key.
    std::sort(best_.begin(), best_.end());
    best_.erase(
        std::unique(best_.begin(), best_.end(), [](uint64_t a, uint64_t b) { return a >> 32 == b >> 32; }),
        best_.end());
    // Stores where each pick begins. A pick without wheels gets the start of the next one, so its
    // range is empty: for picks 5, 5, 6 the starts are 0 for pick 5, 2 for pick 6 and 3 for pick
    // 7. The search relies on keys being ordered by pick first.
    for (int pick = 0; pick < static_cast<int>(pickStarts_.size()); ++pick)
        pickStarts_[pick] =
            static_cast<int>(std::lower_bound(keys.begin(), keys.end(), pick,
                                              [](uint32_t key, int p) { return KeyPick(key) < p; }) -
                             keys.begin());
    byNumbers_ = sortedBy(keys, numbersOrderKey);
    byCost_ = sortedBy(keys, costOrderKey);
    buildNumberLimits();
}

// One pass over the entries: per pick and guarantee the fewest numbers a wheel
// uses, and the most within the wide range (up to kCdxHighestNumbers when a
// wheel uses kWideNumbers, else below it).
void tCdxFile::buildNumberLimits()
{
    struct tSpan
    {
        int low = 0; // 0: no wheel
        bool wide = false;
        int highNarrow = 0;
        int highWide = 0;
    };
    std::array<std::array<tSpan, kCdxGuarantees>, kCdxHighestPick + 1> spans{};
    for (const tCdx& entry : entries_) {
        const int pick = KeyPick(entry.key);
        const int numbers = KeyNumbers(entry.key);
        const int guarantee = GuaranteeIndex(pick, KeyM(entry.key), KeyN(entry.key));
        // Wheels that use no more numbers than the pick do not count toward either limit.
        if (!hasCell(pick, numbers, guarantee) || numbers <= pick)
            continue;
        tSpan& span = spans[std::size_t(pick)][std::size_t(guarantee)];
        span.low = span.low == 0 ? numbers : std::min(span.low, numbers);
        span.wide = span.wide || numbers == kWideNumbers;
        if (numbers < kWideNumbers)
            span.highNarrow = std::max(span.highNarrow, numbers);
        span.highWide = std::max(span.highWide, numbers);
    }
    smallest_ = {};
    largest_.fill(0);
    for (int pick = kCdxLowestPick; pick <= kCdxHighestPick; ++pick) {
        for (int g = 0; g < kCdxGuarantees; ++g) {
            const tSpan& span = spans[std::size_t(pick)][std::size_t(g)];
            if (span.low == 0)
                continue;
            smallest_[pick][g] = static_cast<uint8_t>(span.low);
            // With wheels of 10, 45 and 70 numbers, all within the cell range, the highest is 45;
            // a further wheel of exactly 60 raises it to 70.
            const int high = span.wide ? span.highWide : span.highNarrow;
            // A guarantee whose only size is its smallest does not raise the largest number for
            // the pick.
            if (high > span.low)
                largest_[pick] = std::max(largest_[pick], high);
        }
    }
}

// Lays out the file as header, entries, then names. Offsets and lengths go into a copy of the
// header, so header_ keeps its plain form. A new block key is drawn at each call, so the same
// catalogue does not give the same bytes twice in general.
QByteArray tCdxFile::fileBytes() const
{
    std::array<uint8_t, kCdxHeaderSize> header = header_;
    const int entriesLength = EntryCount() * kCdxEntrySize;
    QByteArray names;
    for (const QString& name : names_)
        names += name.toUtf8() + '\0';
    qToLittleEndian<quint32>(kCdxHeaderSize + entriesLength, &header[kNamesOffsetAt]);
    qToLittleEndian<quint16>(static_cast<quint16>(names.size()), &header[kNamesLengthAt]);
    qToLittleEndian<quint32>(kCdxHeaderSize, &header[kEntriesOffsetAt]);
    qToLittleEndian<quint16>(static_cast<quint16>(entriesLength), &header[kEntriesLengthAt]);
    // The reserved bytes are cleared first, as this range includes the last byte set next.
    std::fill(header.begin() + kReservedAt, header.end(), 0);
    header[kLastByte] = 0xFF;
    QByteArray bytes = ScrambledCdxHeader(
        QByteArray(reinterpret_cast<const char*>(header.data()), kCdxHeaderSize), newBlockKey());
    bytes.reserve(kCdxHeaderSize + entriesLength + names.size());
    for (const tCdx& entry : entries_) {
        char raw[kCdxEntrySize];
        qToLittleEndian<quint32>(entry.key, raw);
        raw[4] = static_cast<char>(entry.library);
        qToLittleEndian<quint16>(entry.wheel, raw + 5);
        bytes.append(raw, kCdxEntrySize);
    }
    return bytes + names;
}

// Stores both parts in the image or in the two files. Only the catalogue decides the result: if
// the stamps fail, the next opening compares with whatever stamps remain and rebuilds when they do
// not match.
bool tCdxFile::writeImage(const QByteArray& catalogue, const QByteArray& stamps)
{
    if (image_) {
        *image_ = {catalogue, stamps};
        return true;
    }
    const tAtomicWriteResult written = WriteFileAtomically(fileName_, catalogue);
    if (!written.ok()) {
        Log("cdxfile.UpdateFile failed: error %d", written.error);
        return false;
    }
    if (!WriteFileAtomically(stampsFileName_, stamps).ok())
        Log("cdxfile.UpdateFile could not write %s", kCdxStampsFileName);
    return true;
}

// Writes the catalogue if it changed and holds a library; having nothing to write counts as
// success. After a failure changed_ stays set, so a later call or the destructor tries again.
bool tCdxFile::UpdateFile()
{
    Log("cdxfile.UpdateFile");
    if (LibraryCount() == 0 || !changed_) {
        Log("cdxfile.Updtefile %s", " - No Changes.");
        return true;
    }
    // This test must precede fileBytes, which narrows the length to 16 bits.
    if (EntryCount() * kCdxEntrySize > kMaxFieldValue) {
        Log("cdxfile.UpdateFile: %d wheels do not fit the file", EntryCount());
        return false;
    }
    const QByteArray bytes = fileBytes();
    const int namesLength = static_cast<int>(bytes.size()) - kCdxHeaderSize - EntryCount() * kCdxEntrySize;
    if (namesLength > kMaxFieldValue) {
        Log("cdxfile.UpdateFile: the library names do not fit the file");
        return false;
    }
    if (!writeImage(bytes, stampLines()))
        return false;
    Log("cdxFile: List Len: %d new filesize=%d", namesLength, static_cast<int>(bytes.size()));
    changed_ = false;
    Log("cdxfile.Updtefile %s", "");
    return true;
}

// Only the open libraries are released. Their slots remain, so library numbers stay valid and
// library() reopens a file when needed. Pointers it returned earlier become invalid.
void tCdxFile::CloseLibraries()
{
    for (std::unique_ptr<twlib>& lib : libraries_)
        lib.reset();
}

const tCdx* tCdxFile::findEntry(uint32_t key) const
{
    const auto it = std::lower_bound(entries_.begin(), entries_.end(), tCdx{key, 0, 0}, keyBefore);
    return it != entries_.end() && it->key == key ? &*it : nullptr;
}

// Opens the library at its first use and keeps it open for later calls. The catalogue owns the
// returned object. On a failed search or opening the slot stays empty, so the next call tries
// again.
twlib* tCdxFile::library(int number)
{
    if (number < 0 || number >= LibraryCount())
        return nullptr;
    if (!libraries_[number]) {
        const QString path = FindFileNoCase(folder_, names_[number]);
        if (path.isEmpty()) {
            errorText_ = QStringLiteral("Library File Not found: ") + folder_ + names_[number];
            return nullptr;
        }
        try {
            libraries_[number] = std::make_unique<twlib>(path);
        } catch (const EWlib& error) {
            errorText_ = QString::fromStdString(error.what());
            return nullptr;
        }
    }
    return libraries_[number].get();
}

// Finds the entry, opens its library and reads the wheel. A null result after an unknown key, a
// changed library or a failed read leaves the reason in errorText_.
std::unique_ptr<tWheel> tCdxFile::FetchWheel(uint32_t key)
{
    errorText_.clear();
    const tCdx* entry = findEntry(key);
    const int place = entry ? static_cast<int>(entry - entries_.data()) : -1;
    if (LogEnabled()) {
        Log("cdx.fetchwheel key = %s, key pos %d of %d", qUtf8Printable(FullCodeOfKey(key, 0)), place,
            EntryCount() - 1);
        Log("cdx.fetchwheel index = %d", entry ? entry->wheel : 0);
    }
    if (!entry) {
        errorText_ = QStringLiteral("Wheel %1 is not in the catalogue").arg(FullCodeOfKey(key, 0));
        return nullptr;
    }
    twlib* lib = library(entry->library);
    if (!lib || !holdsKey(*lib, *entry))
        return nullptr;
    std::unique_ptr<tWheel> wheel = lib->OpenWheel(entry->wheel);
    if (!wheel)
        errorText_ = lib->ErrorText();
    return wheel;
}

// A library file may have been replaced since its entries were recorded, and the number would then
// lead to another wheel. Comparing the key in the library's own index prevents returning that one.
bool tCdxFile::holdsKey(twlib& lib, const tCdx& entry)
{
    if (lib.GetIndexEntry(entry.wheel).key == entry.key)
        return true;
    errorText_ = QStringLiteral("Library %1 no longer holds wheel %2 as number %3")
                     .arg(names_[entry.library], FullCodeOfKey(entry.key, 0))
                     .arg(entry.wheel);
    return false;
}

// Takes the cheapest way to the table: a full wheel is computed without a catalogue entry, a
// library of kind lkWln supplies the table from its record, and for other kinds the wheel is
// opened.
std::vector<uint8_t> tCdxFile::GuaranteeTable(uint32_t key)
{
    errorText_.clear();
    if (IsFullKey(key))
        return tableBytes(FullWheelTable(KeyPick(key), KeyNumbers(key)));
    const tCdx* entry = findEntry(key);
    if (!entry) {
        errorText_ = QStringLiteral("Wheel %1 is not in the catalogue").arg(FullCodeOfKey(key, 0));
        return {};
    }
    twlib* lib = library(entry->library);
    if (!lib || !holdsKey(*lib, *entry))
        return {};
    if (lib->Kind() == lkWln)
        return recordTable(*lib, *entry);
    const std::unique_ptr<tWheel> wheel = lib->OpenWheel(entry->wheel);
    if (!wheel) {
        errorText_ = lib->ErrorText();
        return {};
    }
    return tableBytes(wheel->Table());
}

// A table of zeros only is returned as empty with no error text, so an empty result is a failure
// only when errorText_ is set.
std::vector<uint8_t> tCdxFile::recordTable(twlib& lib, const tCdx& entry)
{
    std::vector<uint8_t> table;
    if (!lib.ReadRecordTable(entry.wheel, table)) {
        errorText_ = lib.ErrorText();
        return {};
    }
    if (allZero(table))
        table.clear();
    return table;
}

// Gives the stretch of the sorted lists that belongs to the pick left after taking off the power
// numbers. The next pick's start serves as the end, so the last element of pickStarts_ cannot be
// asked for itself. Outside the range the count is 0.
tCdxFile::tPickRange tCdxFile::pickRange(int pickAll, int powerCount) const
{
    const int pick = pickAll - powerCount;
    if (powerCount < 0 || pick < 0 || pick + 1 >= static_cast<int>(pickStarts_.size()))
        return {};
    return {pickStarts_[pick], pickStarts_[pick + 1] - pickStarts_[pick]};
}

// Power numbers are taken off both the pick and the numbers: pick 6 with 1 power number and 10
// numbers looks up pick 5 with 9 numbers. The result is 0 when no such wheel exists.
uint32_t tCdxFile::BestWheel(int pickAll, int powerCount, int guarantee, int numbersAll) const
{
    if (powerCount < 0 || powerCount >= numbersAll || numbersAll > kCdxHighestNumbers || guarantee < 0)
        return 0;
    return bestCell(pickAll - powerCount, numbersAll - powerCount, guarantee);
}

int tCdxFile::MaxNumbers(int pickAll, int powerCount) const
{
    const int pick = pickAll - powerCount;
    if (powerCount < 0 || pick < kCdxLowestPick || pick > kCdxHighestPick)
        return 0;
    return largest_[pick] + powerCount;
}

// Lists the guarantee indexes that have a wheel, up to kCdxMaxColumns. The loops follow the
// numbering of GuaranteeIndex, so the counter must advance for guarantees without a wheel too.
// Above pick 4 the guarantees with m = 1 are left out.
std::vector<int> tCdxFile::GuaranteeColumns(int pickAll, int powerCount) const
{
    const int pick = pickAll - powerCount;
    std::vector<int> columns;
    if (powerCount < 0 || pick < kCdxLowestPick || pick > kCdxHighestPick)
        return columns;
    const int lowestM = pick > 4 ? 2 : 1;
    int guarantee = 0;
    for (int m = pick; m >= lowestM; --m) {
        for (int n = m; n <= pick; ++n, ++guarantee) {
            if (guarantee >= kCdxGuarantees || static_cast<int>(columns.size()) == kCdxMaxColumns)
                return columns;
            if (smallest_[pick][guarantee] != 0)
                columns.push_back(guarantee);
        }
    }
    return columns;
}

QString tCdxFile::GuaranteeLabel(int pickAll, int guarantee) const
{
    if (pickAll < kCdxLowestPick || pickAll > kCdxHighestPick || guarantee < 0 ||
        guarantee >= static_cast<int>(guaranteeLabels()[pickAll].size()))
        return {};
    const uint8_t label = guaranteeLabels()[pickAll][guarantee];
    // The low half of the byte is m and the high half n, so 0x54 reads "4/5".
    return QStringLiteral("%1/%2").arg(label & 0xF).arg(label >> 4);
}

int tCdxFile::CountByNumbers(int pickAll, int powerCount) const
{
    return pickRange(pickAll, powerCount).count;
}

// Rows count from 1; a row outside the range gives 0.
uint32_t tCdxFile::WheelByNumbers(int pickAll, int powerCount, int row) const
{
    const tPickRange range = pickRange(pickAll, powerCount);
    return row >= 1 && row <= range.count ? byNumbers_[range.first + row - 1] : 0;
}

// Returns the first row whose wheel has at least the wanted numbers after taking off the power
// numbers. With wheels of 8, 9, 9 and 12 numbers, 10 numbers and 1 power number give row 2. If
// none is large enough, the result is the row count plus 1.
int tCdxFile::FirstRowByNumbers(int numbersAll, int pickAll, int powerCount) const
{
    const tPickRange range = pickRange(pickAll, powerCount);
    const auto first = byNumbers_.begin() + range.first;
    const auto found = std::partition_point(
        first, first + range.count, [&](uint32_t key) { return KeyNumbers(key) < numbersAll - powerCount; });
    return static_cast<int>(found - first) + 1;
}

int tCdxFile::CountByCost(int pickAll, int powerCount) const
{
    return pickRange(pickAll, powerCount).count;
}

// Here place counts from 0, unlike the row of WheelByNumbers.
uint32_t tCdxFile::WheelByCost(int pickAll, int powerCount, int place) const
{
    const tPickRange range = pickRange(pickAll, powerCount);
    return place >= 0 && place < range.count ? byCost_[range.first + place] : 0;
}

// Counts the wheels of the pick with fewer combinations and adds 1: for 4, 7, 7, 10 and a wanted 7
// the result is 2. The search works because byCost_ is ordered by combinations within a pick.
int tCdxFile::FirstRowByCost(int combinations, int pickAll, int powerCount) const
{
    const tPickRange range = pickRange(pickAll, powerCount);
    const auto first = byCost_.begin() + range.first;
    const auto found = std::partition_point(
        first, first + range.count, [&](uint32_t key) { return KeyCombinations(key) < combinations; });
    return static_cast<int>(found - first) + 1;
}
