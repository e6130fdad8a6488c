/*
 * Turns a description of a lottery's drawings into the bytes of a .zvh or .aqd file. The drawings
 * are encoded first, then checked against what the file kind can hold, and the header comes last
 * because it records the size and compression that the encoding produced. The schemes take their
 * numbers from storedNumbers, where 0 means an empty position; packed and bitmap also share
 * dateSteps and chooseBits, which replace full dates by day steps in narrow fields. Data that
 * cannot be stored throws EZvhWriter before the target file is touched.
 */
#include "uZvhWriter.h"

#include "history/uPackedDate.h"
#include "history/uZvhLayout.h"
#include "platform/uAtomicFile.h"
#include "qelutils/uCodePage.h"

#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <optional>

using namespace ZvhLayout;

namespace {

// Widest field that can be forced or chosen; it also keeps 1 << bits well inside an int.
constexpr int kMaxBits = 15;
constexpr quint32 kMaxZvhData = 0xFFFF;
constexpr quint32 kMaxAqdData = 0xFFFFFF;
constexpr int kMaxZvhDrawings = 0x7FFF;

// Fills each byte from its top bit down: Write(5, 4) sends 0, 1, 0, 1, so an empty writer then
// holds the byte 0x50.
class tMsbBitWriter
{
public:
    void Write(int value, int bits)
    {
        for (int i = bits - 1; i >= 0; --i)
            writeBit(value >> i & 1);
    }
    QByteArray Bytes() const { return bytes_; }

private:
    void writeBit(int bit)
    {
        // A zero byte is added at every eighth bit, so only 1 bits need setting and the unused end
        // of the last byte stays 0.
        if (used_ % 8 == 0)
            bytes_.append('\0');
        if (bit)
            bytes_[bytes_.size() - 1] = char(quint8(bytes_.back()) | 0x80 >> used_ % 8);
        ++used_;
    }

    QByteArray bytes_;
    qint64 used_ = 0;
};

// Fills each byte from its lowest bit up, so Write(5, 4) on an empty writer gives 0x05.
class tLsbBitWriter
{
public:
    void Write(int value, int bits)
    {
        for (int i = 0; i < bits; ++i)
            WriteBit(value >> i & 1);
    }
    void WriteBit(int bit)
    {
        if (used_ % 8 == 0)
            bytes_.append('\0');
        if (bit)
            bytes_[bytes_.size() - 1] = char(quint8(bytes_.back()) | 1 << used_ % 8);
        ++used_;
    }
    QByteArray Bytes() const { return bytes_; }

private:
    QByteArray bytes_;
    qint64 used_ = 0;
};

struct tEncoded
{
    QByteArray data;
    // 0 for raw, else the field width together with any flags of the scheme.
    int compression = 0;
};

// Added to numbers before storing, so that a real 0 becomes 1 and stays distinct from the empty
// mark.
int offset(const tZvhDescription& d)
{
    return d.fromZero ? 1 : 0;
}

// By default the first step becomes 0 days; without drawings the result stays 0. dateSteps and the
// header both call this, so the steps and the base they start from agree.
quint16 baseDate(const tZvhDescription& d)
{
    if (d.baseDate != 0 || d.drawings.empty())
        return d.baseDate;
    return d.drawings.front().date;
}

quint16 referenceDate(const tZvhDescription& d)
{
    if (d.referenceDate != 0 || d.drawings.empty())
        return d.referenceDate;
    return d.drawings.back().date;
}

// The stored numbers of a drawing, main then bonus, 0 for empty positions.
std::vector<int> storedNumbers(const tZvhDescription& d, const tZvhDrawing& drawing, int index)
{
    if (int(drawing.main.size()) > d.mainCount || int(drawing.bonus.size()) > d.bonusCount)
        throw EZvhWriter(
            QStringLiteral("drawing %1 has more numbers than the lottery draws").arg(index).toStdString());
    if (drawing.extra < 0 || drawing.extra > 255)
        throw EZvhWriter(
            QStringLiteral("drawing %1 has an extra value outside 0..255").arg(index).toStdString());
    // The bonus numbers start at mainCount even when main numbers are missing: with four of six
    // given, positions 4 and 5 stay 0 and the bonus begins at 6.
    std::vector<int> stored(std::size_t(d.mainCount + d.bonusCount), 0);
    auto store = [&](const std::vector<int>& numbers, int first) {
        for (std::size_t p = 0; p < numbers.size(); ++p) {
            const int value = numbers[p] + offset(d);
            // In terms of the lottery's own numbers this allows 1..255, or 0..254 in a game from
            // zero.
            if (value < 1 || value > 255)
                throw EZvhWriter(QStringLiteral("drawing %1 has the number %2, which cannot be stored")
                                     .arg(index)
                                     .arg(numbers[p])
                                     .toStdString());
            stored[std::size_t(first) + p] = value;
        }
    };
    store(drawing.main, 0);
    store(drawing.bonus, d.mainCount);
    return stored;
}

// Day steps between consecutive drawings as the reader adds them up.
std::vector<int> dateSteps(const tZvhDescription& d)
{
    std::vector<int> steps;
    quint16 previous = baseDate(d);
    int index = 1;
    for (const tZvhDrawing& drawing : d.drawings) {
        const int step = int(UnpackDate(previous).daysTo(UnpackDate(drawing.date)));
        // Adding the step back must give the same packed date, or the reader would arrive at
        // another day. A negative step may pass here; chooseBits decides whether a width can carry
        // it.
        if (AddDaysToPackedDate(previous, step) != drawing.date)
            throw EZvhWriter(QStringLiteral("the date of drawing %1 cannot be written as a step of days")
                                 .arg(index)
                                 .toStdString());
        steps.push_back(step);
        previous = drawing.date;
        ++index;
    }
    return steps;
}

bool fitsUnsigned(int value, int bits)
{
    return value >= 0 && value < 1 << bits;
}

// Steps are unsigned, except that 8-bit steps of the packed scheme are signed.
bool stepFits(int step, int bits, bool signedBytes)
{
    if (bits == 8 && signedBytes)
        return step >= -128 && step <= 127;
    return fitsUnsigned(step, bits);
}

// The width given, or the smallest that holds every step and value.
int chooseBits(const std::vector<int>& steps, int largestValue, int forced, bool packed)
{
    auto fits = [&](int bits) {
        return fitsUnsigned(largestValue, bits) &&
               std::all_of(steps.begin(), steps.end(), [&](int s) { return stepFits(s, bits, packed); });
    };
    const QString scheme = packed ? QStringLiteral("packed") : QStringLiteral("bitmap");
    // A forced width is tested but never widened.
    if (forced != 0) {
        if (forced < 1 || forced > kMaxBits || !fits(forced))
            throw EZvhWriter(QStringLiteral("the drawings do not fit %1-bit fields of the %2 scheme")
                                 .arg(forced)
                                 .arg(scheme)
                                 .toStdString());
        return forced;
    }
    // Every width is tried because a wider field is not always enough in the packed scheme: a step
    // of 200 fails at 8 bits (-128..127) and fits at 9, while a step of -3 fits at 8 bits alone.
    // With no drawings the answer is 1.
    for (int bits = 1; bits <= kMaxBits; ++bits)
        if (fits(bits))
            return bits;
    throw EZvhWriter(QStringLiteral("the drawings do not fit the %1 scheme").arg(scheme).toStdString());
}

// One record of fixed size per drawing, 9 bytes for six main numbers. Whole dates are kept, so
// neither the order of the drawings nor the gaps between them matter here.
tEncoded encodeRaw(const tZvhDescription& d)
{
    QByteArray data;
    int index = 1;
    for (const tZvhDrawing& drawing : d.drawings) {
        data.append(char(drawing.date & 0xFF));
        data.append(char(drawing.date >> 8));
        // storedNumbers, called next, throws for an extra outside 0..255, so a value cut short by
        // this cast never leaves the function.
        data.append(char(drawing.extra));
        for (int value : storedNumbers(d, drawing, index))
            data.append(char(value));
        ++index;
    }
    return {data, 0};
}

// One width serves steps, extras and numbers, so a first pass finds the largest value before
// anything is written. A weekly game with six numbers up to 49 needs 6 bits: 7 fields take 42 bits
// per drawing, against 72 in raw.
tEncoded encodePacked(const tZvhDescription& d, int forcedBits)
{
    const std::vector<int> steps = dateSteps(d);
    // A single nonzero extra gives every drawing an extra field, as the flag covers the whole
    // file.
    const bool extra =
        std::any_of(d.drawings.begin(), d.drawings.end(), [](const tZvhDrawing& w) { return w.extra; });
    int largest = 0;
    std::vector<std::vector<int>> stored;
    int index = 1;
    for (const tZvhDrawing& drawing : d.drawings) {
        stored.push_back(storedNumbers(d, drawing, index++));
        largest = std::max(largest, drawing.extra);
        for (int value : stored.back())
            largest = std::max(largest, value);
    }
    const int bits = chooseBits(steps, largest, forcedBits, true);
    tMsbBitWriter writer;
    for (std::size_t i = 0; i < d.drawings.size(); ++i) {
        // A negative step gets here only with 8 bits, and its low bits are then the two's
        // complement: -3 is written as 0xFD.
        writer.Write(steps[i], bits);
        if (extra)
            writer.Write(d.drawings[i].extra, bits);
        for (int value : stored[i])
            writer.Write(value, bits);
    }
    return {writer.Bytes(), bits | (extra ? kCompressionExtra : 0)};
}

// Writes a day step and then one bit per possible number. Twenty numbers out of 80 with daily
// steps take 1 + 80 = 81 bits, against 21 fields of 7 bits, 147, in the packed scheme.
tEncoded encodeBitmap(const tZvhDescription& d, int forcedBits)
{
    if (d.bonusCount > 0 || d.ranges.empty())
        throw EZvhWriter("the bitmap scheme holds only main numbers and needs a range table");
    // The last range entry sets the count of bits for all drawings, older ones included.
    const int highest = d.ranges.back().highestMain + offset(d);
    int index = 1;
    for (const tZvhDrawing& drawing : d.drawings) {
        if (drawing.extra != 0)
            throw EZvhWriter("the bitmap scheme has no extra values");
        const std::vector<int> stored = storedNumbers(d, drawing, index);
        // Numbers fill from the front, so the first 0 ends them. Bits can show neither order nor
        // repeats, hence less_equal, which makes 5, 5 count as unsorted. Once they ascend, only
        // the last needs comparing with highest.
        const auto used = std::find(stored.begin(), stored.end(), 0);
        if (!std::is_sorted(stored.begin(), used, std::less_equal<int>()) ||
            (used != stored.begin() && used[-1] > highest))
            throw EZvhWriter(
                QStringLiteral("drawing %1 is not a set of ascending numbers up to the highest number")
                    .arg(index)
                    .toStdString());
        ++index;
    }
    const std::vector<int> steps = dateSteps(d);
    // Numbers do not go into fields here, so the largest value is 0. Steps are unsigned at every
    // width, so dates that go backwards are refused.
    const int width = chooseBits(steps, 0, forcedBits, false);
    tLsbBitWriter writer;
    for (std::size_t i = 0; i < d.drawings.size(); ++i) {
        writer.Write(steps[i], width);
        const std::vector<int> stored = storedNumbers(d, d.drawings[i], int(i) + 1);
        for (int k = 1; k <= highest; ++k)
            writer.WriteBit(std::find(stored.begin(), stored.end(), k) != stored.end());
    }
    return {writer.Bytes(), width | kCompressionBitmap};
}

// Turns a scheme's refusal into an empty result, so that encodeSmallest can go on to the next;
// other exceptions pass through.
std::optional<tEncoded> tryEncode(tEncoded (*encode)(const tZvhDescription&, int), const tZvhDescription& d)
{
    try {
        return encode(d, 0);
    } catch (const EZvhWriter&) {
        return std::nullopt;
    }
}

tEncoded encodeSmallest(const tZvhDescription& d)
{
    // Raw stays outside tryEncode on purpose: the other schemes make the same checks on the
    // numbers, so what raw refuses they would refuse too, and its message reaches the caller.
    tEncoded best = encodeRaw(d);
    for (auto encode : {encodePacked, encodeBitmap}) {
        const std::optional<tEncoded> candidate = tryEncode(encode, d);
        // A tie keeps the earlier scheme, so with no drawings raw stays.
        if (candidate && candidate->data.size() < best.data.size())
            best = *candidate;
    }
    return best;
}

// bits matters only to packed and bitmap; raw and smallest ignore it.
tEncoded encodeData(const tZvhDescription& d, tZvhScheme scheme, int bits)
{
    switch (scheme) {
    case tZvhScheme::Raw:
        return encodeRaw(d);
    case tZvhScheme::Packed:
        return encodePacked(d, bits);
    case tZvhScheme::Bitmap:
        return encodeBitmap(d, bits);
    case tZvhScheme::Smallest:
        break;
    }
    return encodeSmallest(d);
}

// Low byte first: 0x1234 is stored as 34 12.
void putWord(QByteArray& header, int at, quint16 value)
{
    header[at] = char(value & 0xFF);
    header[at + 1] = char(value >> 8);
}

// Stores a length byte and then the text. The limit counts code-page bytes and is tested before
// the copy, since a longer text would run into the fields behind it.
void putText(QByteArray& header, int at, const QString& text, int maxLength, const char* what)
{
    const QByteArray bytes = StringToCp1252(text);
    if (bytes.size() > maxLength)
        throw EZvhWriter(QStringLiteral("the %1 is longer than %2 characters")
                             .arg(QLatin1String(what))
                             .arg(maxLength)
                             .toStdString());
    header[at] = char(bytes.size());
    std::copy(bytes.begin(), bytes.end(), header.begin() + at + 1);
}

// Has to run before a value is cast to char, which would quietly turn 300 into 44.
void checkByte(int value, int largest, const char* what)
{
    if (value < 0 || value > largest)
        throw EZvhWriter(
            QStringLiteral("the %1 must be 0..%2").arg(QLatin1String(what)).arg(largest).toStdString());
}

void putRanges(QByteArray& header, const tZvhDescription& d)
{
    if (int(d.ranges.size()) > kMaxRanges)
        throw EZvhWriter("a history holds at most 10 range-table entries");
    header[kRangeCount] = char(d.ranges.size());
    for (std::size_t j = 0; j < d.ranges.size(); ++j) {
        const tZvhRange& range = d.ranges[j];
        // Two entries with the same date pass; only going back is refused.
        if (j > 0 && range.from < d.ranges[j - 1].from)
            throw EZvhWriter("the range-table entries are not in date order");
        checkByte(range.highestMain, 255, "highest main number");
        checkByte(range.highestBonus, 127, "highest bonus number");
        const int at = kRangeEntries + int(j) * kRangeEntrySize;
        putWord(header, at, range.from);
        header[at + 2] = char(range.highestMain);
        // The bonus limits have a table of their own, apart from the date and main limit of the
        // same entry.
        header[kRangeBonus + int(j)] = char(range.highestBonus);
    }
}

// Relies on checkCapacity having passed, because the data size is narrowed here without a test.
// Bytes that are not set stay 0.
QByteArray makeHeader(const tZvhDescription& d, bool aqd, const tEncoded& encoded)
{
    checkByte(d.pickSize, 255, "pick size");
    checkByte(d.mainCount, 255, "count of main numbers");
    checkByte(d.bonusCount, 255, "count of bonus numbers");
    if (d.defaultStart < -32768 || d.defaultStart > 32767)
        throw EZvhWriter("the default range start must fit 16 bits");
    QByteArray header(kHeaderSize, '\0');
    std::copy(kMagic, kMagic + 3, header.begin());
    header[kFormatByte] = char(aqd ? kKindAqd : kFormatLow15Bits);
    qToLittleEndian(quint32(d.drawings.size()), header.data() + kDrawingCount);
    putWord(header, kBaseDate, baseDate(d));
    putWord(header, kReferenceDate, referenceDate(d));
    putText(header, kLotteryName, d.lotteryName, kLotteryNameMax, "lottery name");
    header[kFlags] = char((d.fromZero ? kFlagFromZero : 0) | (d.separatePool ? kFlagSeparatePool : 0));
    header[kPickSize] = char(d.pickSize);
    header[kMainCount] = char(d.mainCount);
    header[kBonusCount] = char(d.bonusCount);
    putRanges(header, d);
    // A negative start keeps its two's complement: -50 is stored as 0xFFCE.
    putWord(header, kDefaultStart, quint16(qint16(d.defaultStart)));
    putText(header, kBonusName, d.bonusName, kBonusNameMax, "bonus name");
    header[kSecondFlags] = char(d.discontinued ? kSecondFlagDiscontinued : 0);
    std::copy(d.weights.begin(), d.weights.end(), header.begin() + kWeights);
    const quint32 size = quint32(encoded.data.size());
    // For an .aqd file of 70000 data bytes the low word is 0x1170 and the high byte 1.
    putWord(header, kDataSize, quint16(size & 0xFFFF));
    if (aqd)
        header[kDataSizeHigh] = char(size >> 16);
    header[kCompression] = char(encoded.compression);
    return header;
}

// Only a .zvh file limits the number of drawings itself; an .aqd file is bound by its data size
// alone.
void checkCapacity(const tZvhDescription& d, bool aqd, const tEncoded& encoded)
{
    const quint32 size = quint32(encoded.data.size());
    if (!aqd && (d.drawings.size() > std::size_t(kMaxZvhDrawings) || size > kMaxZvhData))
        throw EZvhWriter(QStringLiteral("%1 drawings in %2 bytes are more than a .zvh file holds "
                                        "(32767 drawings, 65535 bytes); write an .aqd file instead")
                             .arg(d.drawings.size())
                             .arg(size)
                             .toStdString());
    if (aqd && size > kMaxAqdData)
        throw EZvhWriter(
            QStringLiteral("%1 bytes of drawings are more than an .aqd file holds").arg(size).toStdString());
}

} // namespace

// Case is ignored and the text may stand anywhere in the file name, so draws.AQD.bak counts, but a
// folder's name does not.
bool IsAqdName(const QString& path)
{
    return QFileInfo(path).fileName().toLower().contains(QLatin1String(".aqd"));
}

QByteArray EncodeZvh(const tZvhDescription& description, bool aqd, tZvhScheme scheme, int bits)
{
    const tEncoded encoded = encodeData(description, scheme, bits);
    checkCapacity(description, aqd, encoded);
    return makeHeader(description, aqd, encoded) + encoded.data;
}

void WriteZvh(const tZvhDescription& description, const QString& path, tZvhScheme scheme, int bits)
{
    const QByteArray bytes = EncodeZvh(description, IsAqdName(path), scheme, bits);
    const tAtomicWriteResult result = WriteFileAtomically(path, bytes);
    if (!result.ok())
        throw EZvhWriter(QStringLiteral("cannot write %1: %2")
                             .arg(path, QString::fromLocal8Bit(std::strerror(result.error)))
                             .toStdString());
}
