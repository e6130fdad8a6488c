/*
 * Pins down small value helpers with literal inputs and results: byte lists, sorting, ranges,
 * dates, versions, little-endian reads, checksums, colours and key texts. The tests share no
 * state, so their order does not matter. Where inputs vary in form, a local table of cases is
 * walked and the failing text is printed. The last two tests also feed a helper's output into its
 * inverse and expect the starting value back.
 */
#include "qelutils/qelutils.h"
#include "qelutils/uBytes.h"

#include <gtest/gtest.h>

namespace {

TEST(QelValues, ByteListsAndSorting)
{
    const quint8 values[] = {1, 5, 9, 12};
    const quint8 list[] = {5, 12, 30, 1};
    // The last argument limits how much of the list counts: 1, 5 and 12 occur in its four entries,
    // but just 5 and 12 in the first two.
    EXPECT_EQ(MatchCount(values, 4, list, 4), 3);
    EXPECT_EQ(MatchCount(values, 4, list, 2), 2);
    EXPECT_EQ(MatchCount(values, 4, list, 0), 0);
    EXPECT_TRUE(ByteInList(30, list, 3));
    EXPECT_FALSE(ByteInList(1, list, 3));

    quint8 ascending[5] = {2, 8, 20, 31, 0};
    // The last slot is spare and gets overwritten. 9 belongs after 8, so 20 and 31 move up one
    // place, and the result equals the value now in the last slot.
    EXPECT_EQ(InsertAscending(9, ascending, 5), 31);
    EXPECT_EQ(QByteArray(reinterpret_cast<char*>(ascending), 5), QByteArray("\x02\x08\x09\x14\x1f"));
    quint8 tail[3] = {1, 2, 0};
    EXPECT_EQ(InsertAscending(40, tail, 3), 40);
    quint8 single[1] = {0};
    EXPECT_EQ(InsertAscending(7, single, 1), 7);

    const quint32 sorted[] = {3, 5, 5, 9};
    // The result is the index of the first entry not below the key: the first of two equal 5s, 3
    // for the absent 6, and the count itself when every entry is smaller.
    EXPECT_EQ(LowerBound(sorted, 4, 5), 1);
    EXPECT_EQ(LowerBound(sorted, 4, 6), 3);
    EXPECT_EQ(LowerBound(sorted, 4, 10), 4);
    EXPECT_EQ(LowerBound(sorted, 0, 1), 0);

    quint32 keys[] = {0xFFFFFFFF, 7, 3, 0x80000000, 5, 1};
    // Both bounds are inclusive indexes. A signed comparison would put 0x80000000 before 3.
    SortCardinals(keys, 1, 4, true); // unsigned order, ends untouched
    EXPECT_EQ(std::vector<quint32>(keys, keys + 6),
              (std::vector<quint32>{0xFFFFFFFF, 3, 5, 7, 0x80000000, 1}));
    SortCardinals(keys, 0, 5, false);
    EXPECT_EQ(std::vector<quint32>(keys, keys + 6),
              (std::vector<quint32>{0xFFFFFFFF, 0x80000000, 7, 5, 3, 1}));
}

TEST(QelValues, RangesAndWords)
{
    EXPECT_TRUE(InRange(3, 3, 5));
    EXPECT_TRUE(InRange(5, 3, 5));
    EXPECT_FALSE(InRange(6, 3, 5));
    // The rectangle is given as left, top, right, bottom with its edges inside: x = 10 lies on the
    // left edge and y = 20 on the bottom one.
    EXPECT_TRUE(PointInRect(10, 20, 10, 5, 30, 20));
    EXPECT_FALSE(PointInRect(31, 20, 10, 5, 30, 20));
    EXPECT_EQ(ClampTo(-1, 0, 9), 0);
    EXPECT_EQ(ClampTo(12, 0, 9), 9);
    EXPECT_EQ(ClampTo(4, 0, 9), 4);
    EXPECT_EQ(LowWord(0x12345678u), 0x5678);
    EXPECT_EQ(MakeLongWord(0x1234, 0x5678), 0x12345678u);
}

TEST(QelValues, MonthDayYearDates)
{
    // A two-digit year counts from 2000, so 99 gives 2099, yet year 00 and the unpadded 1/2/24
    // give no date. Text that is no date yields a null QDate.
    struct tCase
    {
        QString text;
        QDate date;
    } cases[] = {
        {"12/31/2023", QDate(2023, 12, 31)},
        {"01/02/99", QDate(2099, 1, 2)},
        {"1/2/2024", QDate(2024, 1, 2)},
        {"02/30/2024", QDate()},
        {"1/2/24", QDate()},
        {"13/01/2024", QDate()},
        {"01/02/00", QDate()},
        {"ab/cd/efgh", QDate()},
        {"01-02-2024", QDate()},
    };
    for (const tCase& c : cases)
        EXPECT_EQ(DateFromMDY(c.text), c.date) << qPrintable(c.text);
}

TEST(QelValues, VersionsAndBuildNumbers)
{
    struct tCase
    {
        QString text;
        int version; // major × 100 + minor × 10
        int build;
    } cases[] = {
        {"4.0.0.79", 400, 134217807}, {"1.2.3.4", 120, 35749892}, {"2.15", 350, 65551}, {"v2.1", 210, 65537},
        {"10.3.7", 1030, 10584071},   {"12", 1200, 12},           {"", 0, 0},
    };
    for (const tCase& c : cases) {
        EXPECT_EQ(VersionNumber(c.text), c.version) << qPrintable(c.text);
        EXPECT_EQ(BuildNumber(c.text), c.build) << qPrintable(c.text);
    }
}

TEST(QelBytes, LittleEndianReadsAndChecksums)
{
    // The lowest address holds the lowest byte, so 1A 77 reads as 0x771A. The reads at offsets 1
    // and 3 show that values may start at odd places in a buffer.
    const uint8_t stored[] = {0x1A, 0x77, 0x6C, 0x62, 0xFE};
    EXPECT_EQ(Le16At(stored), 0x771Au);
    EXPECT_EQ(Le16At(stored + 3), 0xFE62u);
    EXPECT_EQ(Le32At(stored), 0x626C771Au);
    EXPECT_EQ(Le32At(stored + 1), 0xFE626C77u);

    const QByteArray check("123456789");
    const auto bytes = reinterpret_cast<const uint8_t*>(check.constData());
    EXPECT_EQ(Crc32({bytes, 9}), 0xCBF43926u);
    EXPECT_EQ(Crc32({}), 0u);
    const std::vector<uint8_t> zeros(32, 0);
    // Zeros change this checksum, while Crc16 below stays 0 for them.
    EXPECT_EQ(Crc32(zeros), 0x190A55ADu);
    // Data bits enter least significant first: the XMODEM CRC of the bit-reversed bytes.
    std::vector<uint8_t> reversed;
    // Bit i moves to bit 7 - i, so '1' (0x31) becomes 0x8C.
    for (uint8_t byte : std::vector<uint8_t>(bytes, bytes + 9)) {
        uint8_t mirror = 0;
        for (int i = 0; i < 8; ++i)
            mirror |= static_cast<uint8_t>(((byte >> i) & 1) << (7 - i));
        reversed.push_back(mirror);
    }
    EXPECT_EQ(Crc16(reversed), 0x31C3);
    EXPECT_EQ(Crc16(std::vector<uint8_t>(7, 0)), 0);
    EXPECT_EQ(Crc16({}), 0);
}

TEST(QelValues, ColourNamesBothWays)
{
    // Red is in the lowest byte and blue in the third, hence navy is 0x800000. Unknown and empty
    // names both give 0, so the result alone does not tell a caller that the name was bad.
    struct tCase
    {
        QString name;
        quint32 colour;
    } fromName[] = {
        {"navy", 0x800000},
        {"NAVY", 0x800000},
        {"Navy", 0x800000},
        {"$00FF00", 0x00FF00},
        {"", 0},
        {"nonsense", 0},
        {"moneygreen", 0xC0DCC0},
        {"$FFFFFFFF", 0xFFFFFFFF},
    };
    for (const tCase& c : fromName)
        EXPECT_EQ(ColourFromName(c.name), c.colour) << qPrintable(c.name);

    EXPECT_EQ(ColourName(0x123456), QStringLiteral("$00123456"));
    EXPECT_EQ(ColourName(0xABCDEF01), QStringLiteral("$ABCDEF01"));
    EXPECT_EQ(ColourName(0x0000FF), QStringLiteral("Red"));
    EXPECT_EQ(ColourName(0xA4A0A0), QStringLiteral("MedGray"));
    for (const char* name : {"Black", "Maroon", "SkyBlue", "Cream", "Fuchsia", "Aqua", "White"})
        EXPECT_EQ(ColourName(ColourFromName(QLatin1String(name))), QLatin1String(name));
}

TEST(QelValues, KeyTextsAreRepeatableLettersAndScramblingRoundTrips)
{
    const QByteArray key = KeyText(20240601, 53);
    EXPECT_EQ(key.size(), 53);
    EXPECT_EQ(KeyText(20240601, 53), key);
    EXPECT_NE(KeyText(20240602, 53), key);
    for (char c : key)
        EXPECT_TRUE(IsLetter(QChar(c))) << c;
    // A shorter text is the start of a longer one from the same number, so the length must not
    // influence the letters.
    EXPECT_EQ(KeyText(20240601, 25), key.left(25));

    // Adding to zeros leaves the key bytes themselves in the buffer, which shows the key byte used
    // at each position: 53 letters, then the first 7 again.
    QByteArray zeros(60, '\0');
    AddKeyBytes(zeros, key);
    EXPECT_EQ(zeros, key + key.left(7)); // the key cycles

    // With all 256 byte values, some sums pass 255 and must wrap for the subtraction to restore
    // them.
    QByteArray bytes;
    for (int i = 0; i < 256; ++i)
        bytes.append(char(i));
    QByteArray scrambled = bytes;
    AddKeyBytes(scrambled, KeyText(7, 25));
    EXPECT_NE(scrambled, bytes);
    SubtractKeyBytes(scrambled, KeyText(7, 25));
    EXPECT_EQ(scrambled, bytes);
}

} // namespace
