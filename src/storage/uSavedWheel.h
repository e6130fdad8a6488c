#pragma once

#include "engine/BaseWheel.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

// The saved wheels file: a header, a pool of length-prefixed strings and an
// index of 28-byte entries, all little-endian.

inline const QString kSavedWheelsFileName = QStringLiteral("mirelwn.swn");
constexpr uint32_t kSavedWheelsMagic = 0x77736E1A;
constexpr uint16_t kSavedWheelsVersion = 256;
constexpr int kSavedWheelsHeaderBytes = 16;
constexpr int kswIndexBytes = 28;
constexpr int kMaxSavedWheels = 65535;
// Longest text of the pool (one length byte).
constexpr int kMaxPoolText = 255;

inline const QString kSavedTooShort =
    QStringLiteral("SavedWheel File exists but is not large enough for the header.");
inline const QString kSavedBadSignature = QStringLiteral("SavedWheel File signature does not match.");
inline const QString kSavedWrongVersion = QStringLiteral("SavedWheel File is wrong version.");
inline const QString kSavedTruncated = QStringLiteral("SavedWheel File is shorter than its header says.");
inline const QString kSavedUnreadable = QStringLiteral("SavedWheel File exists but cannot be read.");
inline const QString kSavedEmptyCreated = QStringLiteral("An empty SavedWheel file has been created.");
inline const QString kSavedLeftAsItIs =
    QStringLiteral("The file could not be set aside; it is left as it is and no wheel is saved in it.");

// One saved wheel; the three texts are pool offsets.
struct tswIndexV1
{
    double savedAt = 0; // days since 1899-12-30, fraction = time of day
    uint32_t key = 0;
    uint8_t powerCount = 0;
    uint8_t topNumber = 0;
    uint16_t reserved = 0;
    uint32_t lottoText = 0; // history base name, ";", state name
    uint32_t numbers = 0;   // count byte, then the numbers, power numbers first
    uint32_t reference = 0;

    friend bool operator==(const tswIndexV1&, const tswIndexV1&) = default;
};

// A saved wheels file that cannot be read, written or restored from.
class ESavedWheels : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Days since 1899-12-30 of a local date-time, and back; invalid outside the
// years 100 to 9999.
double DaysOfDateTime(const QDateTime& time);
QDateTime DateTimeOfDays(double days);

// The saved wheels, held in memory and written back when changed. Entry
// numbers are positions in the filtered list when a filter is set, else in
// the index (0-based); numbers outside give zero values and empty texts.
class tSavedWheels
{
public:
    // Loads dataFolder + kSavedWheelsFileName. A missing file starts empty; a
    // damaged or foreign one starts empty too, is renamed aside and, unless
    // quiet, reported in an information box (Prompts).
    tSavedWheels(const QString& dataFolder, bool quiet);
    // The same for a file at any path.
    static std::unique_ptr<tSavedWheels> AtPath(const QString& path, bool quiet);
    // Reads a file for viewing: raises ESavedWheels when it is missing or not a
    // saved wheels file, and writes it only on an explicit Save.
    static std::unique_ptr<tSavedWheels> OpenForReading(const QString& path);
    // A store without a file (Save writes nothing) holding the file image bytes;
    // raises ESavedWheels with the load error text when they are not one.
    static std::unique_ptr<tSavedWheels> FromBytes(const QByteArray& bytes);
    // Saves when changed; a failure is logged and, unless quiet, shown in an
    // error box (Prompts). No other call shows a box.
    ~tSavedWheels();
    tSavedWheels(const tSavedWheels&) = delete;
    tSavedWheels& operator=(const tSavedWheels&) = delete;

    const QString& FileName() const { return path_; }
    // Why the last load, add or restore failed; empty when it did not.
    const QString& ErrorText() const { return error_; }
    // Where the file that failed to load was renamed to; empty when none was.
    const QString& KeptFileName() const { return kept_; }
    bool IsDirty() const { return dirty_; }

    int Count() const;
    int Filter() const { return filter_; }
    // 0 = no filter; otherwise the entries whose pick plus power count is totalPick.
    void SetFilter(int totalPick);
    // Position in the index of entry n; -1 outside.
    int IndexOf(int n) const;
    // Position in the index of the entry the wheel was added as (a save that
    // merged may have moved it); -1 when there is none.
    int IndexOfSaved(const tWheel& wheel) const;

    // Appends the wheel, which learns its saved index and date; false with
    // ErrorText when the file holds kMaxSavedWheels already.
    bool Add(tWheel& wheel);
    bool Delete(int n);

    tswIndexV1 Entry(int n) const;
    uint32_t Key(int n) const { return Entry(n).key; }
    int PowerCount(int n) const { return Entry(n).powerCount; }
    int TopNumber(int n) const { return Entry(n).topNumber; }
    double SavedAt(int n) const { return Entry(n).savedAt; }
    int TotalPick(int n) const;
    // Count byte and numbers as stored, rest zero.
    tNumbersList Numbers(int n) const;
    int HighestNumber(int n) const;
    QString LottoText(int n) const;
    QString Reference(int n) const;
    // Texts are cut to kMaxPoolText bytes.
    void SetReference(int n, const QString& text);
    void SetLottoText(int n, const QString& text);

    // Writes the file atomically (compacting first when the pool is less than
    // ten times the wasted bytes), or deletes it when the store is empty.
    // Under a lock with the other writers of the file: when another program
    // saved since this store read the file, its changes are merged first
    // (wheels added on both sides are kept; what this store deleted or
    // renamed is deleted or renamed). Raises ESavedWheels when that fails;
    // the old file then stays as it was.
    void Save();
    // Saves, then writes the same contents to path; raises ESavedWheels on failure.
    void Backup(const QString& path);
    // Replaces the store and its file with the saved wheels file at path.
    // Raises ESavedWheels with ErrorText (and changes nothing) when path is
    // missing or not a saved wheels file.
    void Restore(const QString& path);
    void Clear();
    void Compact();

    uint32_t PoolLength() const { return static_cast<uint32_t>(pool_.size()); }
    uint32_t Wasted() const;
    // The file image: header, pool and index.
    QByteArray FileBytes() const;

private:
    struct tContents
    {
        std::vector<uint8_t> pool;
        uint64_t wasted = 0;
        std::vector<tswIndexV1> index;
    };
    // An entry with its texts, as merging compares them.
    struct tRecord
    {
        tswIndexV1 entry;
        QByteArray lotto;
        QByteArray numbers;
        QByteArray reference;
    };
    // A store loads its file and saves it at exit; a view does neither.
    enum class tOpen
    {
        Store,
        View,
    };
    tSavedWheels(const QString& path, bool quiet, tOpen open);

    // The load error text, empty when bytes hold a whole saved wheels file.
    static QString parse(const QByteArray& bytes, tContents& contents);
    void load();
    // The whole file; an error text when it is missing or cannot be read.
    static QString readFile(const QString& path, QByteArray& bytes);
    void keepBadFile();
    void ensureBadFileKept();
    void reportLoadError() const;
    void createEmptyFile();
    void adopt(tContents&& contents);
    // The file as this store last read or wrote it.
    void remember(const QByteArray& bytes);
    std::vector<tRecord> records() const;
    void adoptRecords(const std::vector<tRecord>& records);
    void mergeOtherWriters();
    // Their entries with this store's deletions, renames and additions since base.
    static std::vector<tRecord> merged(const std::vector<tRecord>& base, const std::vector<tRecord>& ours,
                                       const std::vector<tRecord>& theirs);
    void applyFilter();
    void compactIfWasteful();
    void removeFile();
    void writeFile(const QString& path, const QByteArray& bytes);
    uint32_t append(const QByteArray& text);
    QByteArrayView poolText(uint32_t offset) const;
    void replaceText(uint32_t& offset, const QString& text);
    tswIndexV1* entryAt(int n);

    QString path_;
    bool quiet_ = false;
    bool savesAtExit_ = true;
    std::vector<uint8_t> pool_;
    uint64_t wasted_ = 0;
    std::vector<tswIndexV1> index_;
    int filter_ = 0;
    std::vector<int> filtered_;
    bool dirty_ = false;
    QString error_;
    QString kept_;
    bool emptyCreated_ = false;   // an empty file replaced the unreadable one
    bool badFilePending_ = false; // the file that failed to load is still in place
    QByteArray baseBytes_;        // the file as last read or written; empty for none
    std::vector<tRecord> base_;   // its entries
};
