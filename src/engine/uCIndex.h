#pragma once

#include "engine/BaseWheel.h"
#include "uWl6/uWl6.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

// The catalogue of every wheel library in one folder, kept in "wnova.cdx".

inline constexpr char kCdxFileName[] = "wnova.cdx";
// Beside it, one line per library as the catalogue saw it: name, size,
// modification time and the CRC-32 of its header.
inline constexpr char kCdxStampsFileName[] = "wnova.cdx.libs";
// The library of the wheels the user made: taken in after the shipped ones
// and never moved to the trash.
inline constexpr char kUserLibraryName[] = "user.wln";
constexpr uint32_t kCdxMagic = 0x7864631A;
constexpr uint16_t kCdxVersion = 258;
constexpr int kCdxHeaderSize = 144;
constexpr int kCdxEntrySize = 7;
// Bytes 22..143 of the header are stored scrambled with a key text of 53 letters.
constexpr int kCdxBlockStart = 22;
constexpr int kCdxKeyTextLength = 53;

constexpr int kCdxLowestPick = 2;
constexpr int kCdxHighestPick = 10;
constexpr int kCdxLowestNumbers = 3;
constexpr int kCdxHighestNumbers = 99;
constexpr int kCdxGuarantees = 25;
constexpr int kCdxMaxColumns = 15;
// A library below this size is not taken in.
constexpr qint64 kCdxSmallestLibrary = 2048;

// Catalogue entry: a wheel key and where it comes from.
struct tCdx
{
    uint32_t key = 0;
    uint8_t library = 0; // 0-based place in the library name list
    uint16_t wheel = 0;  // 1-based index number in that library

    friend bool operator==(const tCdx&, const tCdx&) = default;
};

using tCardArray = std::vector<uint32_t>;

// A library folder that cannot serve as one.
class ECdxFile : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// name, size, modification time and header CRC-32 of a library file, on one line.
QByteArray LibraryStampLine(const QString& name, const QString& path);

// Guarantee index of win m if n right in pick k: d(d + 1)/2 + (n - m) with
// d = k - m; -1 for a guarantee outside 1 <= m <= n <= k.
int GuaranteeIndex(int pick, int m, int n);
// pick + n - 2m: 0 for win pick if pick right, larger for weaker guarantees.
int GuaranteeRank(uint32_t key);

// The header with bytes 22..143 scrambled under blockKey (stored at offset 18),
// and back; a block key of 0 leaves the block plain.
QByteArray ScrambledCdxHeader(const QByteArray& plain, uint32_t blockKey);
void UnscrambleCdxHeader(QByteArray& header);

// The bytes of "wnova.cdx" and of its library stamps.
struct tCdxImage
{
    QByteArray catalogue;
    QByteArray stamps;
};

class tCdxFile
{
public:
    // Opens the catalogue of the folder: reads "wnova.cdx", merges new
    // libraries, rebuilds it when damaged or when a library went missing, and
    // writes it back when it changed. Raises ECdxFile when the folder is missing.
    explicit tCdxFile(const QString& libraryFolder);
    // The same over the folder's libraries with the catalogue read from and
    // written to image, which must outlive the object, instead of the files.
    tCdxFile(const QString& libraryFolder, tCdxImage& image);
    ~tCdxFile();
    tCdxFile(const tCdxFile&) = delete;
    tCdxFile& operator=(const tCdxFile&) = delete;

    int LibraryCount() const { return static_cast<int>(names_.size()); }
    int EntryCount() const { return static_cast<int>(entries_.size()); }
    uint16_t PickMask() const;
    const std::vector<tCdx>& Entries() const { return entries_; }
    const QStringList& LibraryNames() const { return names_; }
    const QString& GivenFolder() const { return givenFolder_; }
    const QString& Folder() const { return folder_; }
    const QString& FileName() const { return fileName_; }
    bool Changed() const { return changed_; }
    // Why the saved catalogue was not taken; empty when it was.
    const QString& LoadError() const { return loadError_; }
    // Libraries moved to the trash since the catalogue was opened: none of
    // their wheels was new to it (copies of libraries it has).
    const QStringList& TrashedLibraries() const { return trashed_; }
    // Library files of the folder that could not be opened (lower-case names).
    const QStringList& UnopenedLibraries() const { return unopened_; }
    // Why the last FetchWheel or GuaranteeTable gave nothing.
    const QString& ErrorText() const { return errorText_; }

    // The wheel of a key in the catalogue, or none with ErrorText set.
    std::unique_ptr<tWheel> FetchWheel(uint32_t key);
    // The key's guarantee table in record form (one byte or two per entry);
    // empty when the library holds none or the key cannot be read.
    std::vector<uint8_t> GuaranteeTable(uint32_t key);

    // Figures with power numbers counted in (pick', numbers').
    uint32_t BestWheel(int pickAll, int powerCount, int guarantee, int numbersAll) const;
    int MaxNumbers(int pickAll, int powerCount) const;
    std::vector<int> GuaranteeColumns(int pickAll, int powerCount) const;
    QString GuaranteeLabel(int pickAll, int guarantee) const;

    int CountByNumbers(int pickAll, int powerCount) const;
    // row 1-based; 0 outside 1..CountByNumbers.
    uint32_t WheelByNumbers(int pickAll, int powerCount, int row) const;
    // 1-based row of the first wheel using at least numbersAll; count + 1 when none does.
    int FirstRowByNumbers(int numbersAll, int pickAll, int powerCount) const;
    int CountByCost(int pickAll, int powerCount) const;
    // place 0-based; 0 outside 0..CountByCost - 1.
    uint32_t WheelByCost(int pickAll, int powerCount, int place) const;
    // 1-based row of the first wheel with at least that many combinations; count + 1 when none has.
    int FirstRowByCost(int combinations, int pickAll, int powerCount) const;

    // Frees the library objects; they are reopened when needed.
    void CloseLibraries();

    void AddNewLibs();
    bool LoadFile();
    bool VerifyLibsExist();
    // False (and the catalogue reset) when a library it names changed since the catalogue was written.
    bool VerifyLibsUnchanged();
    void MakeEmptyFile();
    void Reset();
    // Writes the catalogue when it changed and a library is taken in; false when writing failed.
    bool UpdateFile();

private:
    struct tPickRange
    {
        int first = 0;
        int count = 0;
    };

    tCdxFile(const QString& libraryFolder, tCdxImage* image);
    void open();
    std::optional<QByteArray> catalogueBytes() const;
    QByteArray stampsBytes() const;
    bool writeImage(const QByteArray& catalogue, const QByteArray& stamps);
    bool failLoad(const QString& text);
    bool readNames(const QByteArray& file);
    bool readEntries(const QByteArray& file);
    void addLib(const QString& path);
    bool takeEntries(twlib& library);
    void buildTables();
    void buildNumberLimits();
    void setHeaderCounts();
    QByteArray fileBytes() const;
    QByteArray stampLines() const;
    twlib* library(int number);
    bool holdsKey(twlib& lib, const tCdx& entry);
    const tCdx* findEntry(uint32_t key) const;
    tPickRange pickRange(int pickAll, int powerCount) const;
    static bool hasCell(int pick, int numbers, int guarantee);
    static std::size_t cellIndex(int pick, int numbers, int guarantee);
    uint32_t bestCell(int pick, int numbers, int guarantee) const;
    std::vector<uint8_t> recordTable(twlib& lib, const tCdx& entry);

    QString givenFolder_;
    QString folder_;
    QString fileName_;
    QString stampsFileName_;
    tCdxImage* image_ = nullptr; // none: the folder's files
    std::vector<tCdx> entries_;
    tCardArray byNumbers_;
    tCardArray byCost_;
    std::array<int, 17> pickStarts_{}; // first place of each pick 0..15, and the end
    QStringList names_;
    std::vector<std::unique_ptr<twlib>> libraries_;
    std::array<uint8_t, kCdxHeaderSize> header_{};
    bool changed_ = false;
    QString loadError_;
    QStringList trashed_;
    QStringList unopened_;
    QString errorText_;
    // The first key of each cell that has one, as cell << 32 | key, in order.
    std::vector<uint64_t> best_;
    std::array<std::array<uint8_t, kCdxGuarantees>, kCdxHighestPick + 1> smallest_{};
    std::array<int, kCdxHighestPick + 1> largest_{};
};
