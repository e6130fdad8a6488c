#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

class tStateAbbrev;
class tZvcommon;

// One history file of the catalogue (or a copy of it listed under a partner state).
struct tZvhListEntry
{
    enum tKind
    {
        ekPlain = 0,
        ekHasPartners = 1,
        ekPartnerCopy = 2,
    };

    static constexpr int kNameMax = 20;
    static constexpr int kStateMax = 30;
    static constexpr int kTitleMax = 29;

    bool international = false;
    int pickSize = 0; // capped at 10
    int highest = 0;  // current highest main number
    int kind = ekPlain;
    quint32 drawings = 0;
    quint32 secondSize = 0;
    int lastDate = 0;       // the header's reference date as a day number, 0 for none
    quint16 headerWord = 0; // flags byte (low) and second flags byte (high)
    QString name;           // lower-case base name
    QString code;           // upper-case state or country code
    QString state;          // "m%" for the multi-state lotteries
    QString title;
    qint64 fileTime = 0; // the file's date stamp, ms since the epoch

    bool Discontinued() const;
    bool operator==(const tZvhListEntry&) const = default;
};

struct tZvhListOptions
{
    bool showOneNrFiles = false;
    bool showDeadFiles = false;
    int minMainNumbers = 1; // per drawing, for a file to be listed

    // The switches of the shared settings and the minimum for the program they were made for.
    static tZvhListOptions FromShared(const tZvcommon& shared);
};

// 2 for this program's names ("mirelwn", "mirelfwnp", "mirelffwn"), else 1.
int MinMainNumbersFor(const QString& programName);

// The name rules: a name with "keno" at its 4th character, or of 4 or more
// characters whose 3rd is not a digit, is international.
bool IsInternationalName(const QString& name);
// The name up to "keno", else its first 2 characters when the 3rd is a
// digit, else its first 3; Canadian codes become province codes.
QString ZvhListCode(const QString& name, const QString& title);
QString CanadianProvinceCode(const QString& code, const QString& title);

// The cache file: a 257-byte header (magic, count, version) and 106 bytes per entry.
QByteArray EncodeZvhListCache(const std::vector<tZvhListEntry>& entries);
// None for a foreign file, another version, one too short for its count, or
// entries that do not fit together.
std::optional<std::vector<tZvhListEntry>> DecodeZvhListCache(const QByteArray& bytes);

// The catalogue of the history folder: every listed history file with its
// lottery facts, sorted for the history dialog, cached in zvhlist.hfl there.
class TZvhList2
{
public:
    static constexpr quint32 kCacheMagic = 1822316;
    static constexpr int kCacheVersion = 5;
    static constexpr int kCacheHeaderSize = 257;
    static constexpr int kEntrySize = 106;
    static inline const QString kCacheName = QStringLiteral("zvhlist.hfl");

    TZvhList2(const QString& folder, const tStateAbbrev& abbrev, const QString& extension,
              const tZvhListOptions& options = {});
    // The same with the cache read from and written to cache, which must
    // outlive the object, instead of the folder's zvhlist.hfl.
    TZvhList2(const QString& folder, const tStateAbbrev& abbrev, const QString& extension, QByteArray& cache,
              const tZvhListOptions& options = {});
    // Writes the cache when it changed.
    ~TZvhList2();
    TZvhList2(const TZvhList2&) = delete;
    TZvhList2& operator=(const TZvhList2&) = delete;

    int Count() const { return int(entries_.size()); }
    const tZvhListEntry& Entry(int i) const { return entries_.at(i); }
    // The first entry that is not a partner copy whose name equals name
    // without its extension (without regard to case); -1 for none.
    int Find(const QString& name) const;
    // "USA" or "INTERNATIONAL".
    QString Group(int i) const;
    // The state as the dialog shows it ("Multi-State" for "m%").
    QString StateCaption(int i) const;

    // Builds again with the cache deleted.
    void Rebuild();
    // Builds again with other switches, reusing the cache.
    void SetOptions(const tZvhListOptions& options);
    // Writes the cache now when it changed, unless the cache file is read-only.
    bool SaveCache();

    QString CachePath() const;
    // Headers read by the last build (files the cache could not serve).
    int HeadersRead() const { return headersRead_; }
    bool CacheChanged() const { return changed_; }

private:
    struct tHeader;

    void build();
    std::vector<tZvhListEntry> loadCache();
    QByteArray readCache() const;
    void dropCache();
    std::optional<tHeader> readHeader(const QString& path) const;
    void addEntries(const QString& name, const tHeader& header, qint64 fileTime);
    void sort();

    QString folder_;
    const tStateAbbrev& abbrev_;
    QString extension_;
    tZvhListOptions options_;
    QByteArray* cache_ = nullptr; // none: the cache file
    std::vector<tZvhListEntry> entries_;
    int headersRead_ = 0;
    bool changed_ = false;
};
