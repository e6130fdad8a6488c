#pragma once

#include "engine/BaseWheel.h"
#include "qelutils/uBytes.h" // the checksums of the records

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <vector>

// Library kinds, from the file name's extension.
enum tLibKind
{
    lkUnknown = 0,
    lkWl3 = 1,
    lkWlb = 2,
    lkWl5 = 3,
    lkWln = 4,
};

constexpr uint32_t kLibMagic = 0x626C771A;
constexpr uint16_t kLibFormat = 1536;
constexpr int kLibHeaderSize = 129;
constexpr int kLibRecordHeadSize = 16;

// Library index entry: wheel key and record offset (0 for a full wheel).
struct tlibdex
{
    uint32_t key = 0;
    uint32_t offset = 0;

    friend bool operator==(const tlibdex&, const tlibdex&) = default;
};

// A library file that cannot be opened or read.
class EWlib : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

int LibKindOfFile(const QString& fileName);

// Read-only access to one wheel library; the file stays open until destruction.
class twlib
{
public:
    // Opens the library; raises EWlib when the file cannot be opened or read.
    explicit twlib(const QString& fileName, int initialCapacity = 0);
    // The library held in bytes; the name gives its kind and the error texts.
    twlib(const QString& fileName, const QByteArray& bytes);
    twlib(const twlib&) = delete;
    twlib& operator=(const twlib&) = delete;

    void OpenLib();

    int Kind() const { return kind_; }
    int FormatWord() const { return formatWord_; }
    int WheelCount() const { return wheelCount_; }
    int IndexLength() const { return static_cast<int>(index_.size()); }
    uint16_t PickMask() const { return pickMask_; }
    const QString& FileName() const { return fileName_; }
    // Why the last OpenWheel failed; empty after a successful one.
    const QString& ErrorText() const { return errorText_; }

    // Entry number (1-based, sign ignored); all zero outside 1..index length.
    tlibdex GetIndexEntry(int number) const;

    // The wheel with that index number, or none with ErrorText set.
    std::unique_ptr<tWheel> OpenWheel(int number);
    // The guarantee table bytes of a stored record of the current kind, read
    // without its data; false with ErrorText set as OpenWheel would have it.
    bool ReadRecordTable(int number, std::vector<uint8_t>& table);

private:
    using tBytes = std::vector<uint8_t>;

    bool readAt(qint64 offset, qint64 length, tBytes& out);
    tBytes readHeader();
    void openCurrent(const tBytes& header);
    void openWl3(const tBytes& header);
    void openWlb(const tBytes& header);
    void sortIndex(int count);
    [[noreturn]] void throwCutShort(const QString& part) const;

    // Where a record head of the current kind or WL5 keeps its fields.
    struct tRecordLayout
    {
        int headSize;
        int lengthAt;
        bool wideLength; // 32-bit data length, else 16-bit
        int codeAt;
        int tableLengthAt;
        bool keyCopy; // the head starts with a copy of the wheel key
    };
    static constexpr tRecordLayout kWlnLayout{kLibRecordHeadSize, 8, true, 12, 15, true};
    struct tRecord
    {
        tBytes head;
        tBytes table;
        tBytes data;
        int code = 0;
    };

    bool readRecord(int number, const tlibdex& entry, const tRecordLayout& layout, tRecord& record,
                    bool withData);
    bool readWln(int number, const tlibdex& entry, tWheel& wheel);
    bool readWl5(int number, const tlibdex& entry, tWheel& wheel);
    bool readWl3(int number, const tlibdex& entry, tWheel& wheel);
    bool readWlb(int number, const tlibdex& entry, tWheel& wheel);
    bool readOldData(int number, uint32_t place, uint32_t length, uint32_t offset, int code, tBytes& data);
    bool fail(const QString& text);
    bool failRead(int number, uint32_t offset, uint32_t length, int code, int tableLength);

    int kind_ = lkUnknown;
    int formatWord_ = 0;
    QString fileName_;
    QByteArray bytes_; // an in-memory library
    bool inMemory_ = false;
    std::unique_ptr<QIODevice> file_;
    qint64 size_ = 0; // held open and locked, the file keeps its size
    int handle_ = -1; // of the file; -1 in memory
    int wheelCount_ = 0;
    std::vector<tlibdex> index_;
    tBytes records_; // WL3 and WLB: the record block
    uint16_t pickMask_ = 0;
    QString errorText_;
};
