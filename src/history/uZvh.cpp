/*
 * Loads a lottery's drawings from a file or from bytes and answers questions about them: dates,
 * highest numbers, frequencies and a ranking of the numbers. Both ways of opening meet in
 * openDevice(), which checks the header, unpacks one of three encodings into fixed-size records
 * counted from 1, and sets the default range. Header fields are read from the raw header by offset
 * whenever they are asked for. The statistics depend on the current range and bonus mode, so set
 * those before SetPicksBlock(), which ranks with the values of that moment. Changes are found by
 * comparing a checksum and a header copy taken after loading.
 */
#include "history/uZvh.h"

#include "history/uPackedDate.h"
#include "history/uZvhLayout.h"
#include "platform/uPrompts.h"
#include "qelutils/uBytes.h"
#include "qelutils/uCodePage.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <tuple>

using namespace ZvhLayout;

namespace {

// Bytes of drawings in memory per byte of drawing data on disk. A lottery of
// one number in one-bit fields gives 16, or 32 in the bitmap scheme without
// date steps; a count beyond this cannot be the file's own.
constexpr qint64 kMaxExpansion = 32;

// Bits of the drawing data, most significant bit of each byte first.
class tMsbBitReader
{
public:
    // Keeps a reference, so the data must outlive the reader.
    explicit tMsbBitReader(const QByteArray& data) : data_(data) {}

    // The first bit read becomes the highest of the result: from the byte 10110000, Read(3) gives
    // 101, which is 5. Past the end of the data the bits are 0.
    int Read(int bits)
    {
        int value = 0;
        for (int i = 0; i < bits; ++i, ++position_)
            value = value << 1 | bitAt(position_);
        return value;
    }

private:
    int bitAt(qint64 position) const
    {
        if (position / 8 >= data_.size())
            return 0;
        return quint8(data_[position / 8]) >> (7 - position % 8) & 1;
    }

    const QByteArray& data_;
    qint64 position_ = 0;
};

// Bits of the drawing data, least significant bit of each byte first.
class tLsbBitReader
{
public:
    explicit tLsbBitReader(const QByteArray& data) : data_(data) {}

    // The first bit read becomes the lowest of the result: from the byte 00000110, Read(3) takes
    // 0, 1, 1 and gives 6, where the reader above would give 0.
    int Read(int bits)
    {
        int value = 0;
        for (int i = 0; i < bits; ++i)
            value |= ReadBit() << i;
        return value;
    }

    int ReadBit()
    {
        const qint64 position = position_++;
        if (position / 8 >= data_.size())
            return 0;
        return quint8(data_[position / 8]) >> (position % 8) & 1;
    }

private:
    const QByteArray& data_;
    qint64 position_ = 0;
};

QString pascalString(const QByteArray& header, int offset, int maxLength)
{
    // The first byte holds the length. It is capped so that a damaged length cannot pull in the
    // fields behind the text, and read as unsigned so that 128 and more do not turn negative.
    const int length = std::min<int>(quint8(header[offset]), maxLength);
    return Cp1252ToString(header.mid(offset + 1, length));
}

} // namespace

QString SystemShortDateFormat()
{
    return QLocale::system().dateFormat(QLocale::ShortFormat);
}

bool tZvh::Open(const QString& path)
{
    Close();
    if (path.isEmpty() || !QFileInfo::exists(path))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // Saved at once, because building the text or showing the box may change errno.
        const int error = errno;
        const QString text = QStringLiteral("Unable to Open file %1 (Error %2).").arg(path).arg(error);
        Prompts().ErrorBox(text, QStringLiteral("Error"));
    }
    // Also reached after a failed open: readHeader() then finds the device closed and tests a
    // header of zeros.
    if (!openDevice(file, path))
        return false;
    const QFileInfo info(path);
    // Set after loading, since openDevice() knows nothing of the file system. With OpenData() the
    // date stays null and the read-only flag off.
    fileDate_ = info.lastModified();
    readOnly_ = !(info.permissions() & QFileDevice::WriteOwner);
    return true;
}

bool tZvh::OpenData(const QByteArray& bytes, const QString& name)
{
    Close();
    // QBuffer needs an array it may modify, so it works on a copy.
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return openDevice(buffer, name);
}

bool tZvh::openDevice(QIODevice& device, const QString& name)
{
    fileName_ = name;
    // Matches anywhere in the file name, so "x.aqd.bak" counts as well. It has to be known before
    // dataSize() and storedCount(), which read wider fields for this kind.
    aqd_ = QFileInfo(name).fileName().toLower().contains(QLatin1String(".aqd"));
    if (!readHeader(device)) {
        Close();
        return false;
    }
    // Must come before the next line: storedCount() looks at the format byte, which is overwritten
    // there.
    const int count = storedCount();
    header_[kFormatByte] = char(aqd_ ? kKindAqd : kKindZvh);
    open_ = true;
    // loadDrawings() and record() need this size. Five main numbers and one bonus number add 6
    // bytes to the fixed part.
    recordSize_ = kRecordNumbers + MainPerDrawing() + BonusPerDrawing();
    SetBonusMode(BonusPerDrawing() == 0 ? bmNone : SeparatePool() ? bmSeparatePool : bmSamePool);
    // A header without a single weight gets 1 for each, so that every category counts in the
    // ranking.
    const bool noWeights = std::all_of(header_.begin() + kWeights, header_.begin() + kWeights + kWeightCount,
                                       [](char b) { return b == 0; });
    if (noWeights)
        std::fill(header_.begin() + kWeights, header_.begin() + kWeights + kWeightCount, char(1));
    loadDrawings(device, count);
    rangeEnd_ = count_;
    applyDefaultRange();
    recomputeRangeHighest();
    // Copied last, so the format byte and weights filled in above do not make IsChanged() report a
    // change.
    savedHeader_ = header_;
    checksum_ = computeChecksum();
    savedChecksum_ = checksum_;
    return true;
}

bool tZvh::readHeader(QIODevice& device)
{
    header_ = device.isOpen() ? device.read(kHeaderSize) : QByteArray();
    // A short header is replaced by zeros of full size, which keeps all reads by offset inside the
    // array.
    if (header_.size() < kHeaderSize)
        header_ = QByteArray(kHeaderSize, '\0');
    return std::memcmp(header_.constData(), kMagic, 3) == 0;
}

void tZvh::loadDrawings(QIODevice& device, int count)
{
    const quint32 size = dataSize();
    if (size == 0)
        return;
    // Compared before reading, so that a huge size in a damaged header does not ask for that much
    // memory. A sequential device cannot tell its size and is simply read.
    const bool shortFile = !device.isSequential() && device.size() - device.pos() < qint64(size);
    const QByteArray data = shortFile ? QByteArray() : device.read(size);
    if (quint32(data.size()) < size) {
        // Data shorter than promised leaves a zeroed header and no drawings, yet opening carries
        // on.
        header_.fill('\0');
        return;
    }
    const int compression = headerByte(kCompression);
    // The smaller of the header's count and what the bytes can hold, so the decoders need no
    // bounds checks of their own.
    const int fitting = int(std::min<qint64>(count, drawingsThatFit(data.size())));
    if (qint64(fitting) * recordSize_ > kMaxExpansion * qint64(data.size()))
        return; // a count no scheme could hold in these bytes: a damaged file, read without drawings
    if (compression == 0)
        decodeRaw(data, fitting);
    else if (compression & kCompressionBitmap)
        decodeBitmap(data, fitting);
    else
        decodePacked(data, fitting);
    dropIncompleteDrawings();
}

// Rounds down to whole drawings. For 100 bytes: raw records of 9 bytes give 11; a bitmap with 3
// date bits and highest number 49 takes 52 bits each and gives 15; packed fields of 6 bits with
// the extra field and 6 numbers take 48 bits each and give 16.
qint64 tZvh::drawingsThatFit(qint64 bytes) const
{
    const int compression = headerByte(kCompression);
    const int bits = compression & kCompressionBits;
    const int numbers = recordSize_ - kRecordNumbers;
    if (compression == 0)
        return bytes / recordSize_;
    if (compression & kCompressionBitmap) {
        const int highest = topStored(CurrentHighest(), 255);
        // Fewer numbers in the pool than a drawing holds: no drawing can be complete.
        if (highest < MainPerDrawing() || bits + highest == 0)
            return 0;
        return bytes * 8 / (bits + highest);
    }
    const qint64 bitsPerDrawing = qint64(bits) * (1 + (compression & kCompressionExtra ? 1 : 0) + numbers);
    // Fields of no width would otherwise divide by zero.
    return bitsPerDrawing == 0 ? 0 : bytes * 8 / bitsPerDrawing;
}

quint32 tZvh::dataSize() const
{
    quint32 size = quint32(headerWord(kDataSize));
    // The larger kind has a third size byte: low word 0x0010 and high byte 2 give 0x20010.
    if (aqd_)
        size |= quint32(headerByte(kDataSizeHigh)) << 16;
    return size;
}

int tZvh::storedCount() const
{
    quint32 count;
    std::memcpy(&count, header_.constData() + kDrawingCount, 4);
    count = qFromLittleEndian(count);
    if (!aqd_)
        count &= 0xFFFF;
    // In this format the top bit is not part of the count, so 0x8005 means 5 drawings.
    if (headerByte(kFormatByte) == kFormatLow15Bits)
        count &= 0x7FFF;
    // Held to the largest int, as the conversion could otherwise give a negative count.
    return int(std::min<quint32>(count, 0x7FFFFFFF));
}

void tZvh::decodeRaw(const QByteArray& data, int count)
{
    count_ = count;
    drawings_.assign(data.begin(), data.begin() + qint64(count_) * recordSize_);
}

// Every field has the same width and the order is fixed: date step, optional extra byte, numbers.
// Dates are running sums starting from the base date, so one wrong step shifts all later dates.
void tZvh::decodePacked(const QByteArray& data, int count)
{
    const int bits = headerByte(kCompression) & kCompressionBits;
    const bool extra = headerByte(kCompression) & kCompressionExtra;
    const int numbers = recordSize_ - kRecordNumbers;
    count_ = count;
    drawings_.assign(std::size_t(count_) * recordSize_, 0);
    tMsbBitReader reader(data);
    quint16 date = BaseDate();
    for (int i = 1; i <= count_; ++i) {
        int step = reader.Read(bits);
        // A step of full byte width is signed, so 0xFF goes back one day; narrower steps only go
        // forward.
        if (bits == 8)
            step = qint8(step);
        date = AddDaysToPackedDate(date, step);
        quint8* r = record(i);
        qToLittleEndian(date, r);
        r[2] = extra ? quint8(reader.Read(bits)) : 0;
        for (int p = 0; p < numbers; ++p)
            r[kRecordNumbers + p] = quint8(reader.Read(bits));
    }
}

// Each drawing is a date step followed by one bit per possible number. The numbers therefore come
// out in ascending order, and the record's third byte stays 0.
void tZvh::decodeBitmap(const QByteArray& data, int count)
{
    const int bits = headerByte(kCompression) & kCompressionBits;
    const int highest = topStored(CurrentHighest(), 255);
    const int numbers = recordSize_ - kRecordNumbers;
    count_ = count;
    drawings_.assign(std::size_t(count_) * recordSize_, 0);
    tLsbBitReader reader(data);
    quint16 date = BaseDate();
    for (int i = 1; i <= count_; ++i) {
        date = AddDaysToPackedDate(date, reader.Read(bits));
        quint8* r = record(i);
        qToLittleEndian(date, r);
        int position = 0;
        // The bit must be read before the position is tested. With the operands swapped, a full
        // record would stop consuming bits and every later drawing would be read from the wrong
        // place.
        for (int k = 1; k <= highest; ++k)
            if (reader.ReadBit() && position < numbers)
                r[kRecordNumbers + position++] = quint8(k);
    }
}

// A zero among the main numbers marks a drawing as incomplete; bonus numbers are not looked at.
// The walk stops at the first complete drawing from the end, so incomplete ones before it stay.
void tZvh::dropIncompleteDrawings()
{
    const int main = MainPerDrawing();
    while (count_ > 0) {
        const quint8* numbers = record(count_) + kRecordNumbers;
        if (std::find(numbers, numbers + main, 0) == numbers + main)
            break;
        --count_;
    }
    drawings_.resize(std::size_t(count_) * recordSize_);
}

void tZvh::applyDefaultRange()
{
    const int start = DefaultRangeStart();
    // A negative start means the last drawings: -100 with 250 drawings starts at 151, and with 60
    // drawings at 1.
    if (start < 0) {
        lastN_ = std::min(-start, count_);
        rangeStart_ = std::max(1, count_ - lastN_ + 1);
    } else {
        lastN_ = 0;
        rangeStart_ = std::max(1, start);
    }
}

void tZvh::Close()
{
    // Kept at full size, so the header getters still work on a closed object and return zeros.
    header_ = QByteArray(kHeaderSize, '\0');
    savedHeader_.clear();
    fileName_.clear();
    fileDate_ = QDateTime();
    open_ = false;
    readOnly_ = false;
    aqd_ = false;
    drawings_.clear();
    count_ = 0;
    recordSize_ = kRecordNumbers;
    rangeStart_ = 1;
    // An end below the start makes the range empty.
    rangeEnd_ = -1;
    lastN_ = 0;
    bonusMode_ = bmNone;
    bonusInUse_ = 0;
    firstPosition_ = 1;
    lastPosition_ = 0;
    highestMainInRange_ = 0;
    highestBonusInRange_ = 0;
    found_ = 0;
    picks_ = tPicksBlock{};
    ranked_.clear();
    rankedCount_ = 0;
    checksum_ = 0;
    savedChecksum_ = 0;
}

QString tZvh::BaseName() const
{
    // Cuts just the last suffix, the same rule that historyBaseName() applies to the settings
    // file.
    return QFileInfo(fileName_).completeBaseName().toLower();
}

QString tZvh::LotteryName() const
{
    return pascalString(header_, kLotteryName, kLotteryNameMax);
}

QString tZvh::BonusName() const
{
    const QString name = pascalString(header_, kBonusName, kBonusNameMax);
    if (!name.isEmpty())
        return name;
    // Tests the flag itself, not SeparatePool(), so the name does not depend on the number of
    // bonus numbers.
    return headerByte(kFlags) & kFlagSeparatePool ? QStringLiteral("Powerball") : QStringLiteral("Bonus");
}

int tZvh::PickSize() const
{
    return headerByte(kPickSize);
}

int tZvh::MainPerDrawing() const
{
    return headerByte(kMainCount);
}

int tZvh::BonusPerDrawing() const
{
    return headerByte(kBonusCount);
}

bool tZvh::SeparatePool() const
{
    // Without bonus numbers the flag has no effect.
    return BonusPerDrawing() > 0 && (headerByte(kFlags) & kFlagSeparatePool);
}

bool tZvh::NumbersFromZero() const
{
    return headerByte(kFlags) & kFlagFromZero;
}

quint16 tZvh::BaseDate() const
{
    return quint16(headerWord(kBaseDate));
}

quint16 tZvh::ReferenceDate() const
{
    return quint16(headerWord(kReferenceDate));
}

int tZvh::DefaultRangeStart() const
{
    // The word is signed: 0xFF9C means -100, the last 100 drawings.
    return qint16(headerWord(kDefaultStart));
}

int tZvh::SecondFlags() const
{
    return headerByte(kSecondFlags);
}

quint32 tZvh::SecondSize() const
{
    quint32 size = quint32(headerWord(kSecondSize));
    if (aqd_)
        size |= quint32(headerWord(kSecondSizeHigh)) << 16;
    return size;
}

int tZvh::Weight(int c) const
{
    // Categories count from 1; any other value weighs 0.
    return c >= 1 && c <= tPicksBlock::kCategories ? headerByte(kWeights + c - 1) : 0;
}

int tZvh::headerWord(int offset) const
{
    // The low byte comes first: 0x34, 0x12 gives 0x1234.
    return headerByte(offset) | headerByte(offset + 1) << 8;
}

int tZvh::rangeCount() const
{
    // Capped, so a damaged count cannot lead reads beyond the table.
    return std::min(headerByte(kRangeCount), kMaxRanges);
}

std::vector<tZvh::tRangeEntry> tZvh::RangeTable() const
{
    std::vector<tRangeEntry> table;
    for (int j = 0; j < rangeCount(); ++j) {
        const int offset = kRangeEntries + j * kRangeEntrySize;
        table.push_back(
            {quint16(headerWord(offset)), headerByte(offset + 2), headerByte(kRangeBonus + j) & 0x7F});
    }
    return table;
}

const quint8* tZvh::Drawing(int i) const
{
    // Out-of-range indexes give the first or last drawing; the pointer is null only when there are
    // none.
    return count_ == 0 ? nullptr : record(std::clamp(i, 1, count_));
}

QDate tZvh::Date(int i) const
{
    const quint8* r = Drawing(i);
    const quint16 packed = r ? qFromLittleEndian<quint16>(r) : 0;
    // A drawing without a date, and an object without drawings, show the base date.
    return UnpackDate(packed == 0 ? BaseDate() : packed);
}

quint16 tZvh::PackedDate(int i) const
{
    // Does not clamp as Drawing() does: 0 stands for no such drawing.
    if (!open_ || i < 1 || i > count_)
        return 0;
    return qFromLittleEndian<quint16>(record(i));
}

QString tZvh::DateText(int i) const
{
    // The C locale keeps day and month names independent of the system language.
    return QLocale::c().toString(Date(i), dateFormat_);
}

// Binary search, so dates must ascend. With the dates 10, 20, 20, 30 a search for 20 gives 3, the
// last of the equal ones; 25 gives 4, the first later drawing; 40 gives 5, one past the end.
int tZvh::FindDrawing(quint16 packed)
{
    int low = 1;
    int high = count_ + 1;
    // Shortcut for recent dates: of 500 drawings, if number 490 is earlier than the date, the
    // search starts at 491.
    if (count_ > 10 && PackedDate(count_ - 10) < packed)
        low = count_ - 9;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (PackedDate(middle) < packed)
            low = middle + 1;
        else
            high = middle;
    }
    if (low <= count_ && PackedDate(low) == packed)
        while (low < count_ && PackedDate(low + 1) == packed)
            ++low;
    found_ = low;
    return low;
}

int tZvh::entryFor(quint16 packed) const
{
    // Entry 0 also covers dates before its own, so there is an answer for every date.
    int entry = 0;
    for (int j = 1; j < rangeCount(); ++j)
        if (headerWord(kRangeEntries + j * kRangeEntrySize) <= packed)
            entry = j;
    return entry;
}

int tZvh::HighestMainNumber(quint16 packed) const
{
    if (rangeCount() == 0)
        return 0;
    // Date 0, as PackedDate() gives for a missing drawing, is looked up as the reference date.
    const int entry = entryFor(packed == 0 ? ReferenceDate() : packed);
    return headerByte(kRangeEntries + entry * kRangeEntrySize + 2);
}

int tZvh::CurrentHighest() const
{
    const int n = rangeCount();
    return n == 0 ? 0 : headerByte(kRangeEntries + (n - 1) * kRangeEntrySize + 2);
}

int tZvh::HighestBonusNumber(int i) const
{
    // An index outside the drawings gets the highest main number of the last table entry.
    if (rangeCount() == 0 || i < 1 || i > count_)
        return CurrentHighest();
    return headerByte(kRangeBonus + entryFor(PackedDate(i))) & 0x7F;
}

int tZvh::HighestNumberAtDrawing(int i) const
{
    // 0, or an index past the range end, means the drawing at the range end.
    if (i == 0 || i > rangeEnd_)
        i = rangeEnd_;
    const int main = HighestMainNumber(PackedDate(i));
    if (!SeparatePool())
        return main;
    if (bonusMode_ == bmBonusOnly)
        return HighestBonusNumber(i);
    if (bonusMode_ == bmSamePool)
        return std::max(main, HighestBonusNumber(i));
    return main;
}

void tZvh::recomputeRangeHighest()
{
    highestMainInRange_ = 0;
    highestBonusInRange_ = 0;
    if (rangeCount() == 0)
        return;
    int first = entryFor(PackedDate(rangeStart_));
    int last = entryFor(PackedDate(rangeEnd_));
    // Entries are found by date, so the start may fall in a later entry than the end; the loop
    // needs them in order.
    if (first > last)
        std::swap(first, last);
    for (int j = first; j <= last; ++j) {
        highestMainInRange_ =
            std::max(highestMainInRange_, headerByte(kRangeEntries + j * kRangeEntrySize + 2));
        highestBonusInRange_ = std::max(highestBonusInRange_, headerByte(kRangeBonus + j) & 0x7F);
    }
    // Bonus numbers drawn from the main pool share its highest number.
    if (!SeparatePool())
        highestBonusInRange_ = BonusPerDrawing() > 0 ? highestMainInRange_ : 0;
}

std::pair<int, int> tZvh::FullRange() const
{
    const int start = DefaultRangeStart();
    const int first = start < 0 ? std::max(1, count_ + start + 1) : std::max(1, start);
    return {first, count_};
}

void tZvh::SetRangeStart(int start)
{
    if (start < 0) {
        // Remembered so that SetRangeEnd() moves the start along: -50 with end 200 starts at 151,
        // and a new end of 210 moves it to 161.
        lastN_ = -start;
        rangeStart_ = std::max(1, rangeEnd_ - lastN_ + 1);
    } else {
        lastN_ = 0;
        rangeStart_ = std::max(1, start);
    }
    recomputeRangeHighest();
}

void tZvh::SetRangeEnd(int end)
{
    rangeEnd_ = count_ == 0 ? 0 : std::clamp(end, 1, count_);
    if (lastN_ > 0)
        rangeStart_ = std::max(1, rangeEnd_ - lastN_ + 1);
    recomputeRangeHighest();
}

void tZvh::SetBonusMode(int mode)
{
    const int main = MainPerDrawing();
    const int bonus = BonusPerDrawing();
    bonusMode_ = std::clamp(mode, int(bmNone), int(bmBonusOnly));
    // Positions count from 1 within a drawing. With 5 main numbers and 1 bonus number, bonus only
    // means 6 to 6, the same pool 1 to 6, and the other modes 1 to 5.
    firstPosition_ = bonusMode_ == bmBonusOnly ? main + 1 : 1;
    lastPosition_ = bonusMode_ == bmSamePool || bonusMode_ == bmBonusOnly ? main + bonus : main;
    bonusInUse_ = bonusMode_ == bmSamePool || bonusMode_ == bmBonusOnly ? bonus : 0;
}

void tZvh::SetBonusInUse(int k)
{
    // Does not move the positions that are counted, and the next SetBonusMode() sets it anew.
    bonusInUse_ = std::clamp(k, 0, BonusPerDrawing());
}

void tZvh::Frequencies(tFrequencies& counts, int from, int to) const
{
    counts.fill(0);
    if (!open_)
        return;
    from = std::max(from, 1);
    to = std::min(to, count_);
    const int last = std::min(lastPosition_, recordSize_ - kRecordNumbers);
    for (int i = from; i <= to; ++i) {
        // Set back by one so that numbers[p] fits positions counted from 1.
        const quint8* numbers = record(i) + kRecordNumbers - 1;
        for (int p = firstPosition_; p <= last; ++p) {
            const int k = numbers[p];
            // 0 is an empty place and not counted. counts[0] collects the total of all hits
            // instead.
            if (k != 0 && k < int(counts.size())) {
                ++counts[k];
                ++counts[0];
            }
        }
    }
}

void tZvh::FrequenciesOfLast(tFrequencies& counts, int n) const
{
    // n = 10 with range end 200 counts 191 to 200. It may reach back before the range start.
    Frequencies(counts, rangeEnd_ - n + 1, rangeEnd_);
}

int tZvh::topStored(int highest, int cap) const
{
    // Stored values count from 1, so a lottery that includes zero needs one more: highest number 9
    // gives 10.
    return std::min(highest + (NumbersFromZero() ? 1 : 0), cap);
}

void tZvh::DrawingsSinceLastSeen(int end, tSinceSeen& counts) const
{
    counts.fill(0);
    if (!open_ || end < rangeStart_ || end > rangeEnd_ || end < 1)
        return;
    // One flag for every possible byte, so any stored number is a valid index.
    std::array<bool, 256> seen{};
    const int last = std::min(lastPosition_, recordSize_ - kRecordNumbers);
    const int cap = int(counts.size()) - 1;
    // Walks backwards and adds 1 for each drawing before which a number has not turned up. A
    // number drawn at the end has 0, one last drawn three drawings earlier has 3.
    for (int i = end; i >= rangeStart_; --i) {
        const quint8* numbers = record(i) + kRecordNumbers - 1;
        for (int p = firstPosition_; p <= last; ++p)
            seen[numbers[p]] = true;
        // Taken for each drawing, so a number that joined the pool later is not charged for
        // drawings in which it could not appear.
        const int highest = topStored(HighestNumberAtDrawing(i), cap);
        bool allSeen = true;
        for (int k = 1; k <= highest; ++k) {
            if (!seen[k]) {
                ++counts[k];
                allSeen = false;
            }
        }
        if (allSeen)
            break;
    }
}

void tZvh::SetPicksBlock(const tPicksBlock& block)
{
    picks_ = block;
    rankNumbers();
}

void tZvh::rankNumbers()
{
    ranked_.clear();
    rankedCount_ = 0;
    if (!HasPicksBlock() || !open_)
        return;
    tFrequencies frequencies;
    Frequencies(frequencies, rangeStart_, rangeEnd_);
    tSinceSeen since;
    DrawingsSinceLastSeen(rangeEnd_, since);
    const int highest = topStored(CurrentHighest(), tPicksBlock::kHighestScored);
    // Without numbers there would be no smallest or largest frequency to dereference below.
    if (highest < 1)
        return;
    // Starts at 1 because entry 0 holds the total.
    const auto [fewest, most] =
        std::minmax_element(frequencies.begin() + 1, frequencies.begin() + highest + 1);
    // Keeps the spread of hits at 100 at most. With frequencies from 20 to 180 this is 80, so 180
    // counts as 100 and anything up to 80 as 0.
    const int fmin = std::max(*fewest, *most - 100);
    const tNumberSet always = picks_.Always();
    const tNumberSet never = picks_.Never();
    // Score first, then fewer drawings since last seen, then more hits, then the smaller number.
    std::vector<std::tuple<int, int, int, int>> keys;
    for (int k = 1; k <= highest; ++k) {
        int score = picks_.BaseScore(k);
        for (int c = 1; c <= tPicksBlock::kCategories; ++c)
            if (picks_.CategorySet(c).Has(k))
                score += Weight(c);
        if (always.Has(k))
            score = 100;
        // Tested last, so a number in both sets is ranked as excluded.
        if (never.Has(k))
            score = -1;
        const int unseen = std::min(since[k], 100);
        const int hits = std::max(0, frequencies[k] - fmin);
        // Score and hits are negated so that an ascending sort puts high values first.
        keys.emplace_back(-score, unseen, -hits, k);
    }
    std::sort(keys.begin(), keys.end());
    for (const auto& key : keys)
        ranked_.push_back(std::get<3>(key));
    // All numbers stay in ranked_, while the count follows the pool at the range end: with 50
    // numbers now and 45 then, it is 45.
    rankedCount_ =
        std::min(topStored(HighestNumberAtDrawing(rangeEnd_), tPicksBlock::kHighestScored), highest);
}

quint32 tZvh::computeChecksum() const
{
    // Covers the drawings alone; IsChanged() compares the header separately.
    return aqd_ ? Crc32(drawings_) : Crc16(drawings_);
}

void tZvh::MarkSaved()
{
    checksum_ = computeChecksum();
    savedChecksum_ = checksum_;
    savedHeader_ = header_;
}

void tZvh::MarkChanged()
{
    // A value never equals its own complement, so IsChanged() reports a change even while drawings
    // and header are the same, and MarkSaved() ends that.
    savedChecksum_ = ~computeChecksum();
}

bool tZvh::IsChanged() const
{
    // Recomputes the checksum over all drawings at each call, so edits need not announce
    // themselves.
    return computeChecksum() != savedChecksum_ || header_ != savedHeader_;
}
