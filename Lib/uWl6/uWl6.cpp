/*
 * Opens a wheel library in one of several file formats and loads single wheels from it on demand.
 * OpenLib, run by both constructors, opens the source, reads the header and picks an opener by
 * magic number and kind; the opener fills index_ and sorts it. openWl3 and openWlb store offsets
 * into records_, a block kept in memory, whereas openCurrent stores file positions. OpenWheel
 * generates full wheels from the key alone and passes other entries to the reader of their kind.
 * Failures while opening throw EWlib; a record that cannot be read sets errorText_.
 */
#include "uWl6/uWl6.h"

#include "engine/uCombi.h"
#include "engine/uRadixSort.h"
#include "platform/uFileLock.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

constexpr int kWl3RecordSize = 76;
constexpr int kWlbRecordHead = 14;

// Each accepted pick byte p sets bit p, and 4, 6 and 10 set further bits: 4 gives 24 (bits 3 and
// 4), 10 gives 1792 (bits 8 to 10). Zero marks a byte out of range, which oldPickMask turns into
// an exception.
uint16_t pickMaskOfPickByte(int pick)
{
    switch (pick) {
    case 4:
        return 24;
    case 5:
        return 32;
    case 6:
        return 192;
    case 7:
        return 128;
    case 8:
        return 256;
    case 9:
        return 512;
    case 10:
        return 1792;
    default:
        return 0;
    }
}

uint16_t oldPickMask(int pick)
{
    const uint16_t mask = pickMaskOfPickByte(pick);
    if (mask == 0)
        throw EWlib(QStringLiteral("Library pick byte %1 is out of range 4..10").arg(pick).toStdString());
    return mask;
}

// Builds the packed key from a WL3 record, whose pick, number count and both halves of byte 6 are
// stored raised by twice the power. A byte 3 of 0x81 means power 1 and pick 8 - 2 = 6.
uint32_t wl3Key(const uint8_t* record)
{
    const int power = record[3] & 0xF;
    const int pick = (record[3] >> 4) - 2 * power;
    const int m = (record[6] >> 4) - 2 * power;
    const int n = (record[6] & 0xF) - 2 * power;
    return PackKey(pick, 0, Le16At(record + 4), record[1] - 2 * power, n, m);
}

// Unpacks the bit fields of a WLB key and packs them anew. m is stored as a distance from pick and
// n as a distance above m: with power 0, a pick field of 3 gives pick 6, and an m field of 3 then
// gives m = 6 - 3 + 1 = 4.
uint32_t wlbKey(uint32_t oldKey)
{
    const int power = (oldKey >> 27) & 0x3;
    const int pick = static_cast<int>((oldKey >> 29) & 0x7) + 3 - power;
    const int numbers = static_cast<int>((oldKey >> 14) & 0x7F) + 3 - power;
    const int m = pick - static_cast<int>((oldKey >> 24) & 0x7) + 1;
    const int n = m + static_cast<int>((oldKey >> 21) & 0x7);
    return PackKey(pick, 0, static_cast<int>(oldKey & 0x3FFF), numbers, n, m);
}

// Values 1..30 of an old record into the top four prize levels of the table.
void fillOldTable(tWheel& wheel, const uint16_t* values)
{
    wheel.ClearTable();
    const int pick = wheel.PickAll();
    // For pick 6 the pairs run (6,6), (6,5), (6,4), (6,3), (5,5) and so on to (3,3), ten in all.
    // Minimums come from values[0..9], maximums from values[13..22].
    int pair = 0;
    for (int a = pick; a >= pick - 3; --a) {
        for (int b = a; b >= pick - 3; --b) {
            // Counted before the test, so a pair with b below 1 still uses up its slot and the
            // later pairs keep theirs.
            ++pair;
            if (b < 1)
                continue;
            wheel.SetMin(a, b, values[pair - 1]);
            wheel.SetMax(a, b, values[13 + pair - 1]);
        }
    }
    if (pick >= 7)
        return;
    // values[10..12] hold maximums for the row above the pick: for pick 6 these are (7,5), (7,4)
    // and (7,3).
    for (int i = 0; i < 3; ++i)
        if (pick - 1 - i >= 1)
            wheel.SetMax(pick + 1, pick - 1 - i, values[10 + i]);
}

// One read at offset, without moving the file position, until length bytes are in.
bool readFileAt(int handle, uint8_t* into, qint64 length, qint64 offset)
{
    // pread may deliver less than asked: if 60 of 100 bytes arrive, the next turn asks for 40 at
    // offset + 60. An interrupted call is repeated, and the end of the file counts as failure.
    while (length > 0) {
        const ssize_t got =
            ::pread(handle, into, static_cast<std::size_t>(length), static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        into += got;
        length -= got;
        offset += got;
    }
    return true;
}

} // namespace

int LibKindOfFile(const QString& fileName)
{
    // Each entry is five characters long, so position / 5 is the tLibKind value: .WLB at 10 gives
    // 2, and .BIN at 0 gives lkUnknown. The closing bar keeps a shorter extension such as WL from
    // matching.
    static const QString kinds = QStringLiteral(".BIN|.WL3|.WLB|.WL5|.WLN|");
    const QString extension = QLatin1Char('.') + QFileInfo(fileName).suffix().toUpper() + QLatin1Char('|');
    const qsizetype position = kinds.indexOf(extension);
    return position < 0 ? lkUnknown : static_cast<int>(position / 5);
}

twlib::twlib(const QString& fileName, int initialCapacity)
    : kind_(LibKindOfFile(fileName)), fileName_(fileName)
{
    if (initialCapacity > 0)
        index_.reserve(initialCapacity);
    OpenLib();
}

twlib::twlib(const QString& fileName, const QByteArray& bytes)
    : kind_(LibKindOfFile(fileName)), fileName_(fileName), bytes_(bytes), inMemory_(true)
{
    OpenLib();
}

bool twlib::readAt(qint64 offset, qint64 length, tBytes& out)
{
    out.clear();
    // The range is checked before out is resized, so a corrupt length cannot request more memory
    // than the library has bytes.
    if (offset < 0 || length < 0 || offset + length > size_)
        return false;
    out.resize(static_cast<std::size_t>(length));
    if (length == 0)
        return true;
    if (inMemory_) {
        std::memcpy(out.data(), bytes_.constData() + offset, static_cast<std::size_t>(length));
        return true;
    }
    return readFileAt(handle_, out.data(), length, offset);
}

void twlib::OpenLib()
{
    if (file_ && file_->isOpen())
        throw EWlib("OpenLib called when stream is assigned");
    if (inMemory_) {
        // The buffer refers to bytes_, which is declared before file_ and therefore outlives it.
        file_ = std::make_unique<QBuffer>(&bytes_);
    } else {
        file_ = std::make_unique<QFile>(fileName_);
    }
    // Reads are whole blocks at known offsets: a read-ahead buffer would only be dropped at each seek.
    if (!file_->open(inMemory_ ? QIODevice::ReadOnly : QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw EWlib(QStringLiteral("Unable to open library %1: %2")
                        .arg(fileName_, file_->errorString())
                        .toStdString());
    auto* file = qobject_cast<QFile*>(file_.get());
    // The lock is taken before the size, since readAt checks every later offset against size_.
    if (file && !LockForSharing(file->handle(), tSharing::DenyWrite)) {
        file_->close();
        throw EWlib(QStringLiteral("Library %1 is held by another program").arg(fileName_).toStdString());
    }
    size_ = file_->size();
    handle_ = file ? file->handle() : -1;
    const tBytes header = readHeader();
    // The magic number outranks the extension: a file that has it is read in the current layout
    // whatever its name. Without it, an unknown kind is left with an empty index and the error
    // comes only from OpenWheel.
    if (Le32At(header.data()) != kLibMagic) {
        if (kind_ == lkWl3)
            openWl3(header);
        else if (kind_ == lkWlb)
            openWlb(header);
        else if (kind_ != lkUnknown)
            throw EWlib(QStringLiteral("Library %1 is not a wheel library").arg(fileName_).toStdString());
        return;
    }
    openCurrent(header);
}

twlib::tBytes twlib::readHeader()
{
    // Zero filled, so a file shorter than the header yields zeros for the fields it lacks.
    tBytes header(kLibHeaderSize, 0);
    const qint64 got = file_->read(reinterpret_cast<char*>(header.data()), kLibHeaderSize);
    if (got < 0)
        throw EWlib(QStringLiteral("Unable to read library %1: %2")
                        .arg(fileName_, file_->errorString())
                        .toStdString());
    if (kind_ != lkWl5)
        return header;
    // A WL5 header is rewritten into the current layout, magic number included, so that OpenLib
    // passes it to openCurrent. Its one count serves as both wheel count and index length, and the
    // pick mask at byte 14 stays 0.
    const uint16_t count = Le16At(&header[0]);
    const uint32_t indexOffset = Le32At(&header[2]);
    tBytes current(kLibHeaderSize, 0);
    qToLittleEndian<quint32>(kLibMagic, &current[0]);
    qToLittleEndian<quint16>(kLibFormat, &current[4]);
    qToLittleEndian<quint16>(count, &current[6]);
    qToLittleEndian<quint32>(indexOffset, &current[8]);
    qToLittleEndian<quint16>(count, &current[12]);
    return current;
}

void twlib::openCurrent(const tBytes& header)
{
    formatWord_ = Le16At(&header[4]);
    pickMask_ = Le16At(&header[14]);
    // Index entries take 8 bytes, key then offset, so a length of 500 means 4000 bytes.
    const uint16_t length = Le16At(&header[12]);
    tBytes bytes;
    if (!readAt(Le32At(&header[8]), static_cast<qint64>(length) * 8, bytes))
        throwCutShort(QStringLiteral("index"));
    index_.reserve(length);
    for (std::size_t at = 0; at < bytes.size(); at += 8)
        index_.push_back({Le32At(&bytes[at]), Le32At(&bytes[at + 4])});
    sortIndex(std::min<int>(Le16At(&header[6]), length));
}

void twlib::openWl3(const tBytes& header)
{
    const uint16_t count = Le16At(&header[0]);
    formatWord_ = Le16At(&header[6]);
    pickMask_ = oldPickMask(header[10]);
    if (!readAt(Le32At(&header[2]), static_cast<qint64>(count) * kWl3RecordSize, records_))
        throwCutShort(QStringLiteral("record block"));
    // The offset kept here is a position in records_, a multiple of 76, not a place in the file.
    for (uint32_t at = 0; at < records_.size(); at += kWl3RecordSize)
        index_.push_back({wl3Key(&records_[at]), at});
    sortIndex(count);
}

void twlib::openWlb(const tBytes& header)
{
    const uint16_t count = Le16At(&header[0]);
    formatWord_ = Le16At(&header[8]);
    pickMask_ = oldPickMask(header[90]);
    if (!readAt(Le32At(&header[2]), Le16At(&header[6]), records_))
        throwCutShort(QStringLiteral("record block"));
    std::vector<tlibdex> entries;
    std::size_t at = 0;
    for (int i = 0; i < count; ++i) {
        // The first byte of a record gives the length of what follows it, so 20 at offset 0 puts
        // the next record at 21. Once the block is used up, next is set past its end to make the
        // check fail.
        const std::size_t next = at < records_.size() ? at + 1 + records_[at] : records_.size() + 1;
        // Requiring the whole head matters to readWlb, which copies the bytes from the head's end
        // to the record's end and needs that range not to be negative.
        if (next - at < kWlbRecordHead || next > records_.size())
            throw EWlib(QStringLiteral("Library %1: record %2 does not fit its record block")
                            .arg(fileName_)
                            .arg(i + 1)
                            .toStdString());
        entries.push_back({wlbKey(Le32At(&records_[at + 1])), static_cast<uint32_t>(at)});
        at = next;
    }
    index_ = std::move(entries);
    sortIndex(count);
}

void twlib::throwCutShort(const QString& part) const
{
    throw EWlib(QStringLiteral("Library %1 is cut short inside its %2").arg(fileName_, part).toStdString());
}

void twlib::sortIndex(int count)
{
    // Entries beyond the wheel count stay reachable by number but keep their stored order.
    wheelCount_ = std::min(count, IndexLength());
    const auto byKey = [](const tlibdex& a, const tlibdex& b) { return a.key < b.key; };
    // Libraries are written in key order: only a foreign one needs sorting.
    if (!std::is_sorted(index_.begin(), index_.begin() + wheelCount_, byKey))
        RadixSortByKey(index_.data(), static_cast<std::size_t>(wheelCount_), 0, 3,
                       [](const tlibdex& entry) { return entry.key; });
}

tlibdex twlib::GetIndexEntry(int number) const
{
    // Widened first, because the absolute value of the smallest int does not fit in an int.
    const int64_t place = std::llabs(static_cast<int64_t>(number));
    if (place < 1 || place > IndexLength())
        return {};
    return index_[place - 1];
}

bool twlib::fail(const QString& text)
{
    errorText_ = text;
    return false;
}

bool twlib::failRead(int number, uint32_t offset, uint32_t length, int code, int tableLength)
{
    return fail(QString::asprintf("OpenWheel error: %d,%d,%d,%d,%d", number, static_cast<int>(offset),
                                  static_cast<int>(length), code, tableLength));
}

std::unique_ptr<tWheel> twlib::OpenWheel(int number)
{
    errorText_.clear();
    // A number outside the index yields a zero entry here; the number itself is tested below to
    // give its own message.
    const tlibdex entry = GetIndexEntry(number);
    if (kind_ == lkUnknown) {
        fail(QStringLiteral("Attempt to open Wheel from Unknown Library type."));
        return nullptr;
    }
    if (std::llabs(static_cast<int64_t>(number)) > IndexLength() || number == 0) {
        fail(QStringLiteral("Wheel %1 is not in the library").arg(number));
        return nullptr;
    }
    auto wheel = std::make_unique<tWheel>();
    bool loaded = false;
    // A full wheel is generated from its key and has no record to read, so this test must come
    // before the readers use entry.offset.
    if (IsFullKey(entry.key)) {
        loaded = wheel->Load(entry.key, 0, {}, {}) ||
                 fail(QStringLiteral("Full wheel %1 cannot be generated").arg(FullCodeOfKey(entry.key, 0)));
    } else if (kind_ == lkWln) {
        loaded = readWln(number, entry, *wheel);
    } else if (kind_ == lkWl5) {
        loaded = readWl5(number, entry, *wheel);
    } else if (kind_ == lkWl3) {
        loaded = readWl3(number, entry, *wheel);
    } else {
        loaded = readWlb(number, entry, *wheel);
    }
    return loaded ? std::move(wheel) : nullptr;
}

// Reads head, table and data, which lie one after another; the head comes first because it holds
// the other two lengths. With a 16-byte head at 1000 and a 20-byte table, the table starts at 1016
// and the data at 1036.
bool twlib::readRecord(int number, const tlibdex& entry, const tRecordLayout& layout, tRecord& record,
                       bool withData)
{
    if (!readAt(entry.offset, layout.headSize, record.head))
        return failRead(number, entry.offset, 0, 0, 0);
    const uint8_t* head = record.head.data();
    if (layout.keyCopy && Le32At(head) != entry.key)
        return fail(QString::asprintf("Wheel record %d holds key %08X, its index key is %08X", number,
                                      Le32At(head), entry.key));
    const uint32_t length =
        layout.wideLength ? Le32At(head + layout.lengthAt) : Le16At(head + layout.lengthAt);
    record.code = head[layout.codeAt];
    const int tableLength = head[layout.tableLengthAt];
    const qint64 tableAt = static_cast<qint64>(entry.offset) + layout.headSize;
    if (!readAt(tableAt, tableLength, record.table) ||
        (withData && !readAt(tableAt + tableLength, length, record.data)))
        return failRead(number, entry.offset, length, record.code, tableLength);
    return true;
}

bool twlib::ReadRecordTable(int number, std::vector<uint8_t>& table)
{
    errorText_.clear();
    table.clear();
    const tlibdex entry = GetIndexEntry(number);
    // Key 0 is what GetIndexEntry returns for a number outside the index.
    if (kind_ != lkWln || IsFullKey(entry.key) || entry.key == 0)
        return fail(QStringLiteral("Wheel %1 has no stored table").arg(number));
    tRecord record;
    if (!readRecord(number, entry, kWlnLayout, record, false))
        return false;
    table = std::move(record.table);
    return true;
}

bool twlib::readWln(int number, const tlibdex& entry, tWheel& wheel)
{
    tRecord record;
    if (!readRecord(number, entry, kWlnLayout, record, true))
        return false;
    // The checksum at byte 4 of the head covers the data, not the table.
    if (Crc32(record.data) != Le32At(&record.head[4]))
        return fail(QStringLiteral("Wheels Nova Library Crc32 Failed to match wheel"));
    return wheel.Load(entry.key, record.code, record.table, record.data);
}

bool twlib::readWl5(int number, const tlibdex& entry, tWheel& wheel)
{
    // Unlike the current layout, the head is 12 bytes long, the data length is 16 bits wide and
    // there is no key copy to compare.
    static constexpr tRecordLayout layout{12, 6, false, 8, 11, false};
    tRecord record;
    return readRecord(number, entry, layout, record, true) &&
           wheel.Load(entry.key, record.code, record.table, record.data);
}

// The data lies apart from its record: offset says where to read in the file, while place is the
// record's position and serves only the error text.
bool twlib::readOldData(int number, uint32_t place, uint32_t length, uint32_t offset, int code, tBytes& data)
{
    return readAt(offset, length, data) || failRead(number, place, length, code, 0);
}

bool twlib::readWl3(int number, const tlibdex& entry, tWheel& wheel)
{
    if (static_cast<std::size_t>(entry.offset) + kWl3RecordSize > records_.size())
        return failRead(number, entry.offset, 0, 0, 0);
    const uint8_t* record = &records_[entry.offset];
    const uint16_t length = Le16At(record + 9);
    const int code = record[75];
    tBytes data;
    if (!readOldData(number, entry.offset, length, Le32At(record + 11), code, data))
        return false;
    if (length > 0 && Crc16(data) != Le16At(record + 7))
        return fail(QStringLiteral("Wlb3 Library CRC16 does not match"));
    wheel.Load(entry.key, code, {}, data);
    uint16_t values[30];
    // The thirty 16-bit values fill bytes 15 to 74, just before the code at 75.
    for (int i = 0; i < 30; ++i)
        values[i] = Le16At(record + 15 + 2 * i);
    // Must follow Load, because fillOldTable takes the pick from the wheel and replaces its table
    // with the stored values.
    fillOldTable(wheel, values);
    return true;
}

bool twlib::readWlb(int number, const tlibdex& entry, tWheel& wheel)
{
    if (static_cast<std::size_t>(entry.offset) + kWlbRecordHead > records_.size())
        return failRead(number, entry.offset, 0, 0, 0);
    const uint8_t* record = &records_[entry.offset];
    const std::size_t recordEnd = std::min<std::size_t>(entry.offset + 1 + record[0], records_.size());
    const int code = record[5];
    const uint16_t length = Le16At(record + 8);
    tBytes data;
    if (!readOldData(number, entry.offset, length, Le32At(record + 10), code, data))
        return false;
    if (Crc16(data) != Le16At(record + 6))
        return fail(QStringLiteral("Wlb4 Library Crc16 does not match"));
    wheel.Load(entry.key, code, {}, data);
    // The bit-packed table takes up the rest of the record and is padded with a zero to an even
    // number of bytes, so 7 become 8.
    tBytes packed(records_.begin() + entry.offset + kWlbRecordHead, records_.begin() + recordEnd);
    packed.resize(packed.size() + packed.size() % 2, 0);
    tMsbBitReader reader(packed, 2);
    uint16_t values[30] = {};
    // Each value is a 4-bit width followed by that many bits: width 3 allows values up to 7, and
    // the largest width, 15, still fits in 16 bits. When the bits run out, the remaining values
    // stay 0. fillOldTable uses nothing beyond index 22, hence 23 turns.
    for (int i = 0; i < 23; ++i) {
        uint32_t width = 0;
        uint32_t value = 0;
        if (!reader.Read(4, width) || !reader.Read(static_cast<int>(width), value))
            break;
        values[i] = static_cast<uint16_t>(value);
    }
    fillOldTable(wheel, values);
    return true;
}
