/*
 * Builds the sorted list of the history files in one folder from their 256-byte headers, and
 * caches it so that an unchanged file need not be opened again. The constructors, Rebuild and
 * SetOptions all go through build, which matches files to cached entries by lower-case name and
 * modification time and turns the header of an unmatched file into one entry plus a copy for each
 * partner code. The cache lives in a file in the folder or in a byte array the caller passes. It
 * is accepted or refused as a whole, and SaveCache, also run by the destructor, writes it back
 * when the list differs from it.
 */
#include "history/uZvhList2.h"

#include "history/uPackedDate.h"
#include "history/uStateAbbrev.h"
#include "history/uZvcommon.h"
#include "history/uZvhLayout.h"
#include "platform/uAtomicFile.h"
#include "qelutils/uBytes.h"
#include "qelutils/uCodePage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <iterator>
#include <map>
#include <set>

#include <sys/stat.h>

using namespace ZvhLayout;

namespace {

// Entry caps the header's pick size at this value and decodeEntry refuses anything larger, so both
// must use the same limit: a header saying 12 is listed and cached as 10.
constexpr int kMaxPickSize = 10;
constexpr int kVersionOffset = 8;
const QString kMultiState = QStringLiteral("m%");
const QString kDeadBefore = QStringLiteral("pa0640");
// Runs parallel to kProvinceCodes: the index of a letter here picks the code there, so O at index
// 2 gives ON. Keep both in the same order and length.
const QString kProvinceLetters = QStringLiteral("ABOQW");
const std::array<const char*, 5> kProvinceCodes = {"AT", "BC", "ON", "QB", "WE"};
const QString kCanada = QStringLiteral("CN");

struct tProvinceWord
{
    const char* word; // upper case, without accents, blanks for hyphens
    const char* code;
};

// The provinces and territories in English and French, and the lottery regions.
constexpr std::array<tProvinceWord, 24> kProvinceWords = {{
    {"NEWFOUNDLAND", "AT"},
    {"TERRE NEUVE", "AT"},
    {"LABRADOR", "AT"},
    {"NOVA SCOTIA", "AT"},
    {"NOUVELLE ECOSSE", "AT"},
    {"NEW BRUNSWICK", "AT"},
    {"NOUVEAU BRUNSWICK", "AT"},
    {"PRINCE EDWARD ISLAND", "AT"},
    {"ILE DU PRINCE EDOUARD", "AT"},
    {"ATLANTIC", "AT"},
    {"ATLANTIQUE", "AT"},
    {"BRITISH COLUMBIA", "BC"},
    {"COLOMBIE BRITANNIQUE", "BC"},
    {"ONTARIO", "ON"},
    {"QUEBEC", "QB"},
    {"MANITOBA", "WE"},
    {"SASKATCHEWAN", "WE"},
    {"ALBERTA", "WE"},
    {"YUKON", "WE"},
    {"NORTHWEST TERRITORIES", "WE"},
    {"TERRITOIRES DU NORD OUEST", "WE"},
    {"NUNAVUT", "WE"},
    {"WESTERN", "WE"},
    {"OUEST", "WE"},
}};

// Upper case without accents, hyphens as blanks.
QString foldedTitle(const QString& title)
{
    // Form D splits an accented letter into its base letter and a non-spacing mark, and the loop
    // drops the mark: "Québec" becomes "QUEBEC" and "Terre-Neuve" becomes "TERRE NEUVE", the
    // spelling used in kProvinceWords.
    QString folded;
    for (const QChar c : title.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            folded += c == u'-' ? QChar(u' ') : c.toUpper();
    return folded;
}

// Accepts "01" after a two- or a three-character prefix, so both "ny01" and "can01" match.
bool isOneNumberName(const QString& name)
{
    return name.mid(2, 2) == QLatin1String("01") || name.mid(3, 2) == QLatin1String("01");
}

// Relies on the buffer being zero-filled: a shorter text is then followed by a zero byte. A text
// that fills the field has no terminator, which textAt allows for.
void putText(QByteArray& bytes, int offset, const QString& text, int max)
{
    const QByteArray encoded = StringToCp1252(text.left(max));
    std::copy(encoded.begin(), encoded.end(), bytes.begin() + offset);
}

QString textAt(QByteArrayView bytes, int offset, int max)
{
    if (offset >= bytes.size())
        return {};
    // The field is cut at the end of the bytes and then at its first zero byte; without a zero
    // byte the whole field is the text.
    const QByteArrayView field = bytes.sliced(offset, std::min<qsizetype>(max, bytes.size() - offset));
    const qsizetype end = field.indexOf('\0');
    return Cp1252ToString(end < 0 ? field : field.first(end));
}

// Entry layout in the cache file.
constexpr int kInternational = 0;
constexpr int kPick = 1;
constexpr int kHighest = 2;
constexpr int kKind = 3;
constexpr int kDrawings = 4;
constexpr int kSecond = 8;
constexpr int kLastDate = 12;
constexpr int kHeaderWord = 16;
constexpr int kFileTime = 18;
constexpr int kName = 26;
constexpr int kState = kName + tZvhListEntry::kNameMax;
constexpr int kTitle = kState + tZvhListEntry::kStateMax;
constexpr int kReserved = kTitle + tZvhListEntry::kTitleMax;
// Ties the last offset to the entry size, so a changed field cannot silently shift the entries.
// The decoder can't recognise another layout from the bytes, so a layout change needs a new
// kCacheVersion too.
static_assert(kReserved + 1 == TZvhList2::kEntrySize);

QByteArray encodeEntry(const tZvhListEntry& e)
{
    QByteArray bytes(TZvhList2::kEntrySize, '\0');
    bytes[kInternational] = char(e.international ? 1 : 0);
    bytes[kPick] = char(e.pickSize);
    bytes[kHighest] = char(e.highest);
    bytes[kKind] = char(e.kind);
    qToLittleEndian<quint32>(e.drawings, bytes.data() + kDrawings);
    qToLittleEndian<quint32>(e.secondSize, bytes.data() + kSecond);
    qToLittleEndian<qint32>(e.lastDate, bytes.data() + kLastDate);
    qToLittleEndian<quint16>(e.headerWord, bytes.data() + kHeaderWord);
    qToLittleEndian<qint64>(e.fileTime, bytes.data() + kFileTime);
    putText(bytes, kName, e.name, tZvhListEntry::kNameMax);
    putText(bytes, kState, e.state, tZvhListEntry::kStateMax);
    putText(bytes, kTitle, e.title, tZvhListEntry::kTitleMax);
    return bytes;
}

// Expects kEntrySize bytes, which DecodeZvhListCache makes sure of before slicing. The checks
// refuse values that a saved list does not hold, such as an upper-case name, since listedFiles
// lowers names before they become entries.
std::optional<tZvhListEntry> decodeEntry(QByteArrayView bytes)
{
    tZvhListEntry e;
    const int international = quint8(bytes[kInternational]);
    e.pickSize = quint8(bytes[kPick]);
    e.highest = quint8(bytes[kHighest]);
    e.kind = quint8(bytes[kKind]);
    e.name = textAt(bytes, kName, tZvhListEntry::kNameMax);
    if (international > 1 || e.pickSize > kMaxPickSize || e.kind > tZvhListEntry::ekPartnerCopy ||
        bytes[kReserved] != 0 || e.name.isEmpty() || e.name != e.name.toLower() || e.name.contains(u'/'))
        return std::nullopt;
    e.international = international == 1;
    e.drawings = Le32At(bytes.constData() + kDrawings);
    e.secondSize = Le32At(bytes.constData() + kSecond);
    e.lastDate = qFromLittleEndian<qint32>(bytes.constData() + kLastDate);
    e.headerWord = Le16At(bytes.constData() + kHeaderWord);
    e.fileTime = qFromLittleEndian<qint64>(bytes.constData() + kFileTime);
    e.state = textAt(bytes, kState, tZvhListEntry::kStateMax);
    e.title = textAt(bytes, kTitle, tZvhListEntry::kTitleMax);
    // The code is not stored; it follows from name and title, just as addEntries derives it. A
    // partner copy therefore gets the same code as its own entry.
    e.code = ZvhListCode(e.name, e.title);
    return e;
}

bool sortsBefore(const tZvhListEntry& a, const tZvhListEntry& b)
{
    // Entries that are not international come first: when the two differ, a goes ahead exactly if
    // b is the international one.
    if (a.international != b.international)
        return b.international;
    if (const int c = a.state.compare(b.state, Qt::CaseInsensitive))
        return c < 0;
    if (a.pickSize != b.pickSize)
        return a.pickSize < b.pickSize;
    if (a.highest != b.highest)
        return a.highest < b.highest;
    if (const int c = a.title.compare(b.title, Qt::CaseInsensitive))
        return c < 0;
    // Name and kind break the remaining ties, so files with equal state, pick size, highest number
    // and title still get a fixed order.
    if (a.name != b.name)
        return a.name < b.name;
    return a.kind < b.kind;
}

// Each name has one entry of its own, and partner copies exactly when that entry says so.
bool consistentNames(const std::vector<tZvhListEntry>& entries)
{
    std::map<QString, std::pair<int, int>> kinds; // name -> (own entry's kind or -1, copies)
    for (const tZvhListEntry& e : entries) {
        // try_emplace starts a new name at (-1, 0) and leaves a known one alone. The order of
        // entries does not matter, so a copy may come before its own entry, as it can after
        // sorting by state.
        auto& [own, copies] = kinds.try_emplace(e.name, -1, 0).first->second;
        if (e.kind == tZvhListEntry::ekPartnerCopy)
            ++copies;
        else if (own >= 0)
            return false;
        else
            own = e.kind;
    }
    return std::all_of(kinds.begin(), kinds.end(), [](const auto& name) {
        const auto [own, copies] = name.second;
        // Refuses copies without an own entry, an entry with partners but no copies, and copies
        // beside an entry of another kind. Since build takes over all entries of a name together,
        // a partial set would otherwise stay in the list.
        return own >= 0 && (own == tZvhListEntry::ekHasPartners) == (copies > 0);
    });
}

// Read straight from the file system: a file time through QDateTime costs a
// time-zone lookup per file.
qint64 modifiedMSecs(const QString& path)
{
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    // Whole milliseconds, the rest cut off: 5 s and 250,000,000 ns give 5250. The value is
    // compared for equality with the cached time, so its unit and rounding must stay the same.
    return qint64(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1'000'000;
}

struct tListedFile
{
    QString name;
    QString path;
    qint64 time;
};

// The folder's files with the extension, one per lower-case name, by name.
std::vector<tListedFile> listedFiles(const QString& folder, const QString& extension, bool withOneNumber)
{
    std::vector<tListedFile> files;
    std::set<QString> seen;
    for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files, QDir::Name)) {
        const QString name = info.completeBaseName().toLower();
        // The extension is tested first, so a file of another type does not claim the name. Of two
        // files that differ only in case, the first in directory order stays. The extension must
        // already be in lower case, as the constructors make it.
        if (!info.fileName().toLower().endsWith(extension) || !seen.insert(name).second)
            continue;
        if (withOneNumber || !isOneNumberName(name))
            files.push_back({name, info.filePath(), modifiedMSecs(info.filePath())});
    }
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return files;
}

} // namespace

struct TZvhList2::tHeader
{
    QByteArray bytes;
    bool aqd = false;

    // Goes through quint8 so that a byte of 0xFF reads as 255, not as -1 where char is signed.
    int byte(int offset) const { return quint8(bytes[offset]); }
    bool Discontinued() const { return byte(kSecondFlags) & kSecondFlagDiscontinued; }
    // The facts the header holds.
    tZvhListEntry Entry(const QString& name, qint64 fileTime) const;
};

tZvhListEntry TZvhList2::tHeader::Entry(const QString& name, qint64 fileTime) const
{
    tZvhListEntry entry;
    entry.name = name;
    entry.fileTime = fileTime;
    entry.pickSize = std::min(byte(kPickSize), kMaxPickSize);
    const int ranges = std::min(byte(kRangeCount), kMaxRanges);
    // The highest number is the third byte of the last range entry: with 3 ranges that is offset
    // 47 + 2 * 3 + 2 = 55. Capping the count at 10 keeps the offset within the table.
    entry.highest = ranges > 0 ? byte(kRangeEntries + (ranges - 1) * kRangeEntrySize + 2) : 0;
    const quint32 count = Le32At(bytes.constData() + kDrawingCount);
    // An .aqd file uses the full 32-bit count. Others use the low 16 bits, or 15 when the format
    // byte is 2, so 0x8123 then counts as 0x0123.
    entry.drawings = aqd ? count : count & (byte(kFormatByte) == kFormatLow15Bits ? 0x7FFF : 0xFFFF);
    entry.secondSize = Le16At(bytes.constData() + kSecondSize) |
                       (aqd ? quint32(Le16At(bytes.constData() + kSecondSizeHigh)) << 16 : 0);
    const quint16 reference = Le16At(bytes.constData() + kReferenceDate);
    entry.lastDate = reference ? DayNumber(UnpackDate(reference)) : 0;
    // The second flags go into the high byte, where tZvhListEntry::Discontinued looks for them:
    // 0x02 there is 0x0200 in the word. This lets a cached entry answer without its header.
    entry.headerWord = quint16(byte(kFlags) | byte(kSecondFlags) << 8);
    // The name is stored as a length byte followed by its characters. The cap of 29 ends the field
    // at offset 41, just before the flags at 42, even if the length byte is larger.
    entry.title = textAt(bytes, kLotteryName + 1, std::min(byte(kLotteryName), kLotteryNameMax));
    return entry;
}

bool tZvhListEntry::Discontinued() const
{
    return (headerWord >> 8) & kSecondFlagDiscontinued;
}

tZvhListOptions tZvhListOptions::FromShared(const tZvcommon& shared)
{
    return {shared.ShowOneNrFiles(), shared.ShowDeadFiles(),
            MinMainNumbersFor(shared.Places().ProgramName())};
}

int MinMainNumbersFor(const QString& programName)
{
    // The bars around the name make it match as a whole: "mirelwn" gives 2, while "mirel" is found
    // merely as part of a name and gives 1.
    return QStringLiteral("|mirelwn|mirelfwnp|mirelffwn|").contains(u'|' + programName.toLower() + u'|') ? 2
                                                                                                         : 1;
}

bool IsInternationalName(const QString& name)
{
    const qsizetype keno = name.toLower().indexOf(QLatin1String("keno"));
    // With "keno" in the name, a prefix of exactly three characters decides: "cankeno" is
    // international, "nykeno" is not. Other names need at least four characters and no digit in
    // third place, so "can0649" is and "ny0540" is not.
    if (keno >= 0)
        return keno == 3;
    return name.size() >= 4 && !name.at(2).isDigit();
}

QString ZvhListCode(const QString& name, const QString& title)
{
    const QString lower = name.toLower();
    const qsizetype keno = lower.indexOf(QLatin1String("keno"));
    QString code;
    if (keno >= 0)
        code = lower.left(keno);
    else
        code = lower.left(lower.size() >= 3 && lower.at(2).isDigit() ? 2 : 3);
    code = code.toUpper();
    return code.contains(QLatin1String("CAN")) ? CanadianProvinceCode(code, title) : code;
}

QString CanadianProvinceCode(const QString& code, const QString& title)
{
    // Zeros are removed so that a province letter behind them moves to index 3: "CAN0A" becomes
    // "CANA" and gives AT. A plain "CAN" has no fourth character and falls through to the title.
    const QString bare = QString(code).remove(u'0');
    const qsizetype letter = bare.size() >= 4 ? kProvinceLetters.indexOf(bare.at(3)) : -1;
    if (letter >= 0)
        return QLatin1String(kProvinceCodes[letter]);
    // A blank in front lets a title that starts with the word match too.
    const QString folded = u' ' + foldedTitle(title);
    // The first matching row wins, so a title naming both Ontario and Quebec gives ON. The words
    // are matched as plain substrings, also inside longer words.
    for (const auto& [provinceWord, provinceCode] : kProvinceWords)
        if (folded.contains(QLatin1String(provinceWord)))
            return QLatin1String(provinceCode);
    if (folded.contains(QLatin1String(" LOTARIO")) || folded.contains(QLatin1String(" LOTTARIO")))
        return QStringLiteral("ON");
    // Reached when neither letter nor title names a province, which includes an empty title.
    return kCanada;
}

QByteArray EncodeZvhListCache(const std::vector<tZvhListEntry>& entries)
{
    QByteArray bytes(TZvhList2::kCacheHeaderSize, '\0');
    qToLittleEndian<quint32>(TZvhList2::kCacheMagic, bytes.data());
    qToLittleEndian<quint32>(quint32(entries.size()), bytes.data() + 4);
    bytes[kVersionOffset] = char(TZvhList2::kCacheVersion);
    for (const tZvhListEntry& entry : entries)
        bytes += encodeEntry(entry);
    return bytes;
}

std::optional<std::vector<tZvhListEntry>> DecodeZvhListCache(const QByteArray& bytes)
{
    if (bytes.size() < TZvhList2::kCacheHeaderSize ||
        Le32At(bytes.constData() + 0) != TZvhList2::kCacheMagic ||
        bytes[kVersionOffset] != TZvhList2::kCacheVersion)
        return std::nullopt;
    // The header bytes after the version must be zero, as EncodeZvhListCache leaves them.
    const QByteArrayView rest =
        QByteArrayView(bytes).sliced(kVersionOffset + 1, TZvhList2::kCacheHeaderSize - kVersionOffset - 1);
    if (std::any_of(rest.begin(), rest.end(), [](char c) { return c != '\0'; }))
        return std::nullopt;
    const quint32 count = Le32At(bytes.constData() + 4);
    // Checked before reserve, so a damaged count can neither request a huge block nor make the
    // loop slice past the end. Surplus bytes after the last counted entry are accepted.
    if ((bytes.size() - TZvhList2::kCacheHeaderSize) / TZvhList2::kEntrySize < count)
        return std::nullopt;
    std::vector<tZvhListEntry> entries;
    entries.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        const auto entry = decodeEntry(QByteArrayView(bytes).sliced(
            TZvhList2::kCacheHeaderSize + qsizetype(i) * TZvhList2::kEntrySize, TZvhList2::kEntrySize));
        if (!entry)
            return std::nullopt;
        entries.push_back(*entry);
    }
    if (!consistentNames(entries))
        return std::nullopt;
    return entries;
}

TZvhList2::TZvhList2(const QString& folder, const tStateAbbrev& abbrev, const QString& extension,
                     const tZvhListOptions& options)
    : folder_(folder.endsWith(u'/') ? folder : folder + u'/'), abbrev_(abbrev),
      extension_(extension.toLower()), options_(options)
{
    build();
}

// Keeps a pointer to cache, which the destructor may still write through, so the byte array must
// outlive this object.
TZvhList2::TZvhList2(const QString& folder, const tStateAbbrev& abbrev, const QString& extension,
                     QByteArray& cache, const tZvhListOptions& options)
    : folder_(folder.endsWith(u'/') ? folder : folder + u'/'), abbrev_(abbrev),
      extension_(extension.toLower()), options_(options), cache_(&cache)
{
    build();
}

TZvhList2::~TZvhList2()
{
    SaveCache();
}

QString TZvhList2::CachePath() const
{
    return folder_ + kCacheName;
}

int TZvhList2::Find(const QString& name) const
{
    // Takes a path or file name as well as a base name, but cuts at the last dot, so a base name
    // that itself contains a dot needs its extension. Partner copies are skipped because they
    // share the name of the own entry.
    const QString base = QFileInfo(name).completeBaseName();
    for (int i = 0; i < Count(); ++i)
        if (entries_[i].kind != tZvhListEntry::ekPartnerCopy &&
            entries_[i].name.compare(base, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString TZvhList2::Group(int i) const
{
    return Entry(i).international ? QStringLiteral("INTERNATIONAL") : QStringLiteral("USA");
}

QString TZvhList2::StateCaption(int i) const
{
    if (Entry(i).state != kMultiState)
        return Entry(i).state;
    // The short form stored for "multi-" states is turned back into words here, and the entry's
    // group decides which; a partner copy can thus differ from its own entry.
    return Entry(i).international ? QStringLiteral("Multi-National") : QStringLiteral("Multi-State");
}

void TZvhList2::Rebuild()
{
    // Must come before build, which would otherwise serve unchanged files from the cache again.
    dropCache();
    build();
}

// Starts again from the stored cache, not from the current entries, so headers read since the last
// save are read once more.
void TZvhList2::SetOptions(const tZvhListOptions& options)
{
    options_ = options;
    build();
}

bool TZvhList2::SaveCache()
{
    if (!changed_)
        return true;
    if (cache_) {
        *cache_ = EncodeZvhListCache(entries_);
        changed_ = false;
        return true;
    }
    const QFileInfo cache(CachePath());
    // A cache file its owner may not write is left alone. As changed_ stays set on this and on a
    // failed write, a later call tries again.
    if (cache.exists() && !(cache.permissions() & QFileDevice::WriteOwner))
        return false;
    if (!WriteFileAtomically(CachePath(), EncodeZvhListCache(entries_)).ok())
        return false;
    changed_ = false;
    return true;
}

QByteArray TZvhList2::readCache() const
{
    if (cache_)
        return *cache_;
    QFile file(CachePath());
    // A missing or unreadable file gives empty bytes, which DecodeZvhListCache refuses for their
    // size, so it has the same effect as a damaged cache.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TZvhList2::dropCache()
{
    if (cache_)
        cache_->clear();
    else
        QFile::remove(CachePath());
}

std::vector<tZvhListEntry> TZvhList2::loadCache()
{
    const auto entries = DecodeZvhListCache(readCache());
    if (!entries)
        return {};
    // IsInternationalName is true for "cankenoa", as "keno" stands at index 3. An entry saying
    // otherwise would be served unchanged while the file time matches, so the whole cache is
    // dropped and the headers are read afresh.
    const bool oldNameRule = std::any_of(entries->begin(), entries->end(), [](const tZvhListEntry& e) {
        return e.name == QLatin1String("cankenoa") && !e.international;
    });
    if (oldNameRule) {
        dropCache();
        return {};
    }
    return *entries;
}

std::optional<TZvhList2::tHeader> TZvhList2::readHeader(const QString& path) const
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    tHeader header{file.read(kHeaderSize),
                   QFileInfo(path).fileName().toLower().contains(QLatin1String(".aqd"))};
    // The size test comes first, since the later byte reads need all 256 bytes. A file with fewer
    // main numbers than the options ask for is treated like one that is not a history file.
    if (header.bytes.size() < kHeaderSize || !header.bytes.startsWith(kMagic) ||
        header.byte(kMainCount) < options_.minMainNumbers)
        return std::nullopt;
    return header;
}

void TZvhList2::addEntries(const QString& name, const tHeader& header, qint64 fileTime)
{
    tZvhListEntry entry = header.Entry(name, fileTime);
    entry.code = ZvhListCode(name, entry.title);
    entry.international = IsInternationalName(name);
    // Cut to the length of the cache field, so the state reads the same whether built here or
    // decoded.
    const QString stateName = abbrev_.StateName(entry.code).left(tZvhListEntry::kStateMax);
    entry.state =
        stateName.startsWith(QLatin1String("multi-"), Qt::CaseInsensitive) ? kMultiState : stateName;
    const QStringList partners = abbrev_.PartnerCodes(entry.code);
    entry.kind = partners.isEmpty() ? tZvhListEntry::ekPlain : tZvhListEntry::ekHasPartners;
    entries_.push_back(entry);
    for (const QString& partner : partners) {
        tZvhListEntry copy = entry;
        copy.kind = tZvhListEntry::ekPartnerCopy;
        copy.state = abbrev_.StateName(partner).left(tZvhListEntry::kStateMax);
        // The copy's group follows the length of the partner code, not the file name: three
        // characters mean international, two do not.
        copy.international = partner.size() == 3;
        entries_.push_back(copy);
    }
}

void TZvhList2::sort()
{
    std::sort(entries_.begin(), entries_.end(), sortsBefore);
}

void TZvhList2::build()
{
    headersRead_ = 0;
    const std::vector<tZvhListEntry> cached = loadCache();
    std::map<QString, std::optional<tHeader>> headers;
    const auto headerOf = [&](const tListedFile& file) -> const std::optional<tHeader>& {
        // Remembers a refused header as well, so each file is opened at most once per build
        // although the code below may ask for its header several times.
        const auto [at, added] = headers.try_emplace(file.name);
        if (added) {
            at->second = readHeader(file.path);
            ++headersRead_;
        }
        return at->second;
    };
    entries_.clear();
    for (const tListedFile& file : listedFiles(folder_, extension_, options_.showOneNrFiles)) {
        const auto hit = std::find_if(cached.begin(), cached.end(), [&](const tZvhListEntry& e) {
            return e.name == file.name && e.fileTime == file.time;
        });
        const bool served = hit != cached.end();
        // Names from "pa0640" on are listed even when discontinued: "ny0540" can be left out here,
        // "tx0650" cannot. The cached flags are used on a hit, so that the file stays closed.
        if (!options_.showDeadFiles && file.name < kDeadBefore &&
            (served ? hit->Discontinued() : headerOf(file) && headerOf(file)->Discontinued()))
            continue;
        if (served)
            std::copy_if(cached.begin(), cached.end(), std::back_inserter(entries_),
                         [&](const tZvhListEntry& e) { return e.name == file.name; });
        else if (const auto& header = headerOf(file))
            addEntries(file.name, *header, file.time);
    }
    sort();
    // The cached list was saved in sorted order, so this comparison has to follow the sort;
    // otherwise an unchanged folder could count as changed. With a refused cache, any entry at all
    // makes the list changed.
    changed_ = entries_ != cached;
}
