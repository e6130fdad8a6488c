/*
 * Tests how tZvh reads history files, using descriptions that EncodeZvh turns into bytes. Small
 * generators build lotto, keno and digit games; the fixture writes them to a temporary folder and
 * opens them with one tZvh that is reused, so each opening must replace the state of the one
 * before. The tests cover the raw, packed and bitmap schemes, packed dates, the default range, the
 * search by date, and headers whose counts do not fit their data. Some tests change header bytes
 * after encoding to reach cases that a description cannot express.
 */
#include "history/uPackedDate.h"
#include "history/uZvh.h"
#include "history/uZvhLayout.h"
#include "platform/uPrompts.h"
#include "uZvhWriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <tuple>

namespace {

quint16 P(int year, int month, int day)
{
    return PackDate(QDate(year, month, day));
}

// A 6/49 lottery with one same-pool bonus number, one drawing every 3 or 4 days.
tZvhDescription lotto(int drawings)
{
    tZvhDescription d;
    d.lotteryName = QStringLiteral("Lotto Ç");
    d.pickSize = 6;
    d.mainCount = 6;
    d.bonusCount = 1;
    d.ranges = {{P(2000, 1, 1), 49, 49}};
    quint16 date = P(2020, 1, 1);
    for (int i = 0; i < drawings; ++i) {
        std::vector<int> main;
        // The first drawing is 1, 9, 17, 25, 33, 41. Within a drawing the six values differ by at
        // most 40 before the modulo, so no number comes up twice.
        for (int p = 0; p < 6; ++p)
            main.push_back(1 + (i * 7 + p * 8) % 49);
        d.drawings.push_back({date, main, {1 + (i * 5 + 3) % 49}, i % 3});
        // The gaps alternate, three days first and then four, so the day after any drawing has no
        // drawing. FindDrawing relies on that.
        date = AddDaysToPackedDate(date, i % 2 ? 4 : 3);
    }
    return d;
}

// Keno: 20 of 80 ascending, no bonus.
tZvhDescription keno(int drawings)
{
    tZvhDescription d;
    d.lotteryName = QStringLiteral("Keno");
    d.pickSize = 10;
    d.mainCount = 20;
    d.ranges = {{P(1990, 1, 1), 80, 0}};
    quint16 date = P(1995, 3, 1);
    for (int i = 0; i < drawings; ++i) {
        std::vector<int> main;
        // Every start and step gives 20 numbers before 80 is passed. The tightest case is i = 3,
        // with start 4 and step 4, which ends exactly at 80.
        for (int k = 1 + i % 4; k <= 80 && main.size() < 20; k += 3 + i % 2)
            main.push_back(k);
        d.drawings.push_back({date, main, {}, 0});
        date = AddDaysToPackedDate(date, 1);
    }
    return d;
}

// A pick-3 digit game: digits 0..9 with repeats.
tZvhDescription digits(int drawings)
{
    tZvhDescription d;
    d.lotteryName = QStringLiteral("Numbers");
    d.pickSize = 3;
    d.mainCount = 3;
    d.fromZero = true;
    d.ranges = {{P(1980, 1, 1), 9, 0}};
    quint16 date = P(1980, 9, 2);
    for (int i = 0; i < drawings; ++i) {
        // The first and third digits are always equal, so each drawing has a repeat; i = 1 gives
        // 1, 3, 1.
        d.drawings.push_back({date, {i % 10, (i * 3) % 10, i % 10}, {}, 0});
        date = AddDaysToPackedDate(date, 1);
    }
    return d;
}

class ZvhTest : public ::testing::Test
{
protected:
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // The QFile is destroyed on return, which flushes and closes it before the caller opens
        // the path.
        return path;
    }

    QString write(const QString& name, const tZvhDescription& d, tZvhScheme scheme = tZvhScheme::Smallest,
                  int bits = 0)
    {
        // The name decides between the two file kinds, so a test picks the kind through the
        // extension alone.
        return write(name, EncodeZvh(d, IsAqdName(name), scheme, bits));
    }

    bool open(const QString& name, const tZvhDescription& d, tZvhScheme scheme = tZvhScheme::Smallest,
              int bits = 0)
    {
        return zvh.Open(write(name, d, scheme, bits));
    }

    QTemporaryDir dir;
    tZvh zvh;
};

// Compares every record with its description, byte by byte. The count is checked first because the
// loop indexes the description by it. A failed ASSERT leaves only this helper, and the calling
// test goes on.
void expectSameDrawings(const tZvh& zvh, const tZvhDescription& d)
{
    ASSERT_EQ(zvh.DrawingCount(), int(d.drawings.size()));
    // Games from zero store each number one higher, so digit 0 is byte 1. That leaves byte 0 for a
    // missing number.
    const int offset = d.fromZero ? 1 : 0;
    for (int i = 1; i <= zvh.DrawingCount(); ++i) {
        const tZvhDrawing& expected = d.drawings[std::size_t(i - 1)];
        const quint8* record = zvh.Drawing(i);
        ASSERT_EQ(zvh.PackedDate(i), expected.date) << "drawing " << i;
        ASSERT_EQ(record[2], expected.extra) << "drawing " << i;
        for (int p = 0; p < d.mainCount; ++p)
            ASSERT_EQ(record[3 + p], expected.main[std::size_t(p)] + offset)
                << "drawing " << i << " main " << p;
        for (int p = 0; p < d.bonusCount; ++p)
            ASSERT_EQ(record[3 + d.mainCount + p], expected.bonus[std::size_t(p)] + offset)
                << "drawing " << i;
    }
}

} // namespace

TEST(PackedDate, PacksClampsAndCarries)
{
    // Seven bits hold the years since 1950, four the month and five the day. 2020 gives 70, and
    // 127 in the next check is the last possible year, 2077.
    EXPECT_EQ(P(2020, 1, 1), (70 << 9) | (1 << 5) | 1);
    EXPECT_EQ(UnpackDate(P(2077, 12, 31)), QDate(2077, 12, 31));
    // Month 0 and day 0 are raised to 1. Below, month 13 is lowered to 12 and day 31 of April to
    // 30.
    EXPECT_EQ(UnpackDate(0), QDate(1950, 1, 1));
    EXPECT_EQ(UnpackDate((70 << 9) | (13 << 5) | 5), QDate(2020, 12, 5));
    EXPECT_EQ(UnpackDate((70 << 9) | (4 << 5) | 31), QDate(2020, 4, 30));

    // The steps cross month and year ends in both directions, the leap day of 2020 and its absence
    // in 2021. The last one goes through all 366 days of 2000.
    const std::tuple<QDate, int, QDate> steps[] = {
        {QDate(2020, 1, 15), 31, QDate(2020, 2, 15)}, {QDate(2020, 12, 31), 1, QDate(2021, 1, 1)},
        {QDate(2020, 2, 28), 1, QDate(2020, 2, 29)},  {QDate(2021, 2, 28), 1, QDate(2021, 3, 1)},
        {QDate(2020, 3, 1), -1, QDate(2020, 2, 29)},  {QDate(2021, 1, 3), -5, QDate(2020, 12, 29)},
        {QDate(1999, 7, 31), 1, QDate(1999, 8, 1)},   {QDate(1999, 8, 31), 1, QDate(1999, 9, 1)},
        {QDate(2000, 1, 1), 366, QDate(2001, 1, 1)},
    };
    for (const auto& [from, days, to] : steps)
        EXPECT_EQ(UnpackDate(AddDaysToPackedDate(PackDate(from), days)), to) << from.toString().toStdString();
}

TEST_F(ZvhTest, EverySchemeAndKindReadsBackTheSameDrawings)
{
    const struct
    {
        const char* name;
        tZvhDescription description;
        tZvhScheme scheme;
    } cases[] = {
        {"raw.zvh", lotto(40), tZvhScheme::Raw},        {"raw.aqd", lotto(40), tZvhScheme::Raw},
        {"packed.zvh", lotto(40), tZvhScheme::Packed},  {"packed.aqd", lotto(40), tZvhScheme::Packed},
        {"bitmap.zvh", keno(30), tZvhScheme::Bitmap},   {"bitmap.aqd", keno(30), tZvhScheme::Bitmap},
        {"digits.zvh", digits(25), tZvhScheme::Packed}, {"digitsraw.aqd", digits(25), tZvhScheme::Raw},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(open(QString::fromLatin1(c.name), c.description, c.scheme));
        EXPECT_EQ(zvh.IsAqd(), IsAqdName(QString::fromLatin1(c.name)));
        expectSameDrawings(zvh, c.description);
        EXPECT_EQ(zvh.LotteryName(), c.description.lotteryName);
        EXPECT_EQ(zvh.MainPerDrawing(), c.description.mainCount);
        // Date and extra byte take three bytes whatever the scheme on disk, so lotto records have
        // 10 bytes, keno 23 and digits 6.
        EXPECT_EQ(zvh.RecordSize(), 3 + c.description.mainCount + c.description.bonusCount);
    }
}

TEST_F(ZvhTest, SmallestSchemeIsPackedForLottoAndBitmapForKeno)
{
    ASSERT_TRUE(open("l.zvh", lotto(20)));
    // A compression byte that is not zero but lacks the bitmap bit means packed. Seven lotto
    // numbers of 6 bits need 42 bits against 49 for a bitmap of the pool, while 20 keno numbers of
    // 7 bits need 140 against 80.
    EXPECT_EQ(zvh.Header()[ZvhLayout::kCompression] & ZvhLayout::kCompressionBitmap, 0);
    EXPECT_NE(zvh.Header()[ZvhLayout::kCompression], 0);
    ASSERT_TRUE(open("k.zvh", keno(20)));
    EXPECT_NE(zvh.Header()[ZvhLayout::kCompression] & ZvhLayout::kCompressionBitmap, 0);
    expectSameDrawings(zvh, keno(20));
}

TEST_F(ZvhTest, HeaderFields)
{
    tZvhDescription d = digits(3);
    d.bonusCount = 0;
    d.pickSize = 4;
    ASSERT_TRUE(open("ny3.zvh", d));
    EXPECT_EQ(zvh.BaseName(), "ny3");
    EXPECT_EQ(zvh.PickSize(), 4);
    EXPECT_EQ(zvh.LowestNumber(), 0);
    // The second drawing starts with digit 1, stored as 2; NumberOf() takes the offset off again.
    EXPECT_EQ(zvh.NumberOf(zvh.Drawing(2)[3]), 1);
    EXPECT_EQ(zvh.BonusName(), "Bonus");
    EXPECT_EQ(zvh.Weight(1), 1) << "all-zero weights count as 1";
    EXPECT_EQ(int(zvh.Header()[ZvhLayout::kFormatByte]), ZvhLayout::kKindZvh);

    tZvhDescription pb = lotto(3);
    pb.separatePool = true;
    pb.ranges = {{P(2000, 1, 1), 49, 42}};
    pb.weights = {3, 0, 0, 0, 0, 0, 0};
    ASSERT_TRUE(open("PB.ZVH", pb));
    EXPECT_TRUE(zvh.SeparatePool());
    EXPECT_EQ(zvh.BonusName(), "Powerball");
    EXPECT_EQ(zvh.BaseName(), "pb");
    EXPECT_EQ(zvh.LotteryName(), QStringLiteral("Lotto Ç"));
    EXPECT_EQ(zvh.Weight(1), 3);
    // As soon as one weight is set, the zeros count as zeros and no longer as 1.
    EXPECT_EQ(zvh.Weight(2), 0);
}

TEST_F(ZvhTest, FormatByteTwoKeepsLow15BitsOfTheCount)
{
    // ten drawings present; the stored count has bit 15 set above a count of 7
    QByteArray bytes = EncodeZvh(lotto(10), false, tZvhScheme::Raw);
    // 0x18007 is 98311. Its low 15 bits are 7, while the full value is far above the ten drawings
    // present and is cut to 10.
    qToLittleEndian(quint32(0x18007), bytes.data() + ZvhLayout::kDrawingCount);
    bytes[ZvhLayout::kFormatByte] = 0;
    ASSERT_TRUE(zvh.Open(write("fb0.zvh", bytes)));
    EXPECT_EQ(zvh.DrawingCount(), 10) << "with another format byte bit 15 counts: all present are read";
    bytes[ZvhLayout::kFormatByte] = 2;
    ASSERT_TRUE(zvh.Open(write("fb2.zvh", bytes)));
    EXPECT_EQ(zvh.DrawingCount(), 7);
}

TEST_F(ZvhTest, CountBeyondTheDataIsCutToTheDrawingsPresent)
{
    QByteArray bytes = EncodeZvh(lotto(5), true, tZvhScheme::Raw);
    // This count would be negative as a signed 32-bit number, so it has to be compared with the
    // data while unsigned or wider.
    qToLittleEndian(quint32(0xFFFFFFF0), bytes.data() + ZvhLayout::kDrawingCount);
    ASSERT_TRUE(zvh.Open(write("big.aqd", bytes)));
    EXPECT_EQ(zvh.DrawingCount(), 5);
}

TEST_F(ZvhTest, UpperCaseAqdNameIsReadAsTheAqdKind)
{
    const QByteArray bytes = EncodeZvh(keno(10000), true);
    ASSERT_GT(bytes.size(), 0x10000 + 256) << "the data size needs its high byte";
    ASSERT_TRUE(zvh.Open(write("KENO.AQD", bytes)));
    EXPECT_TRUE(zvh.IsAqd());
    EXPECT_EQ(zvh.DrawingCount(), 10000);
    EXPECT_EQ(int(zvh.Header()[ZvhLayout::kFormatByte]), ZvhLayout::kKindAqd);
    // The same bytes, whose format byte still names the aqd kind, now open as zvh and give fewer
    // drawings: the file name decides the kind, not the header.
    ASSERT_TRUE(zvh.Open(write("keno.zvh", bytes)));
    EXPECT_FALSE(zvh.IsAqd());
    EXPECT_LT(zvh.DrawingCount(), 10000);
}

TEST_F(ZvhTest, DefaultRangeStart)
{
    tZvhDescription d = lotto(40);
    // A negative default means the last n drawings. 52 is more than the 40 present, so the count
    // is cut to 40 and the range starts at 1.
    d.defaultStart = -52;
    ASSERT_TRUE(open("a.zvh", d));
    EXPECT_EQ(zvh.FullRange(), std::make_pair(1, 40));
    EXPECT_EQ(zvh.LastN(), 40);
    EXPECT_EQ(zvh.RangeStart(), 1);
    EXPECT_EQ(zvh.RangeEnd(), 40);

    d.defaultStart = -10;
    ASSERT_TRUE(open("b.zvh", d));
    EXPECT_EQ(zvh.FullRange(), std::make_pair(31, 40));
    EXPECT_EQ(zvh.RangeStart(), 31);
    // The count of ten is kept when the end moves, so the start follows to 30 - 10 + 1 = 21.
    zvh.SetRangeEnd(30);
    EXPECT_EQ(zvh.RangeStart(), 21);
    EXPECT_EQ(zvh.DrawingsInRange(), 10);

    // A positive default is a plain start: LastN() is 0 and moving the end leaves the start at 12.
    d.defaultStart = 12;
    ASSERT_TRUE(open("c.zvh", d));
    EXPECT_EQ(zvh.FullRange(), std::make_pair(12, 40));
    EXPECT_EQ(zvh.LastN(), 0);
    zvh.SetRangeEnd(30);
    EXPECT_EQ(zvh.RangeStart(), 12);
    // A negative start switches back to counting from the end, here 30 - 5 + 1 = 26.
    zvh.SetRangeStart(-5);
    EXPECT_EQ(zvh.RangeStart(), 26);
    EXPECT_EQ(zvh.LastN(), 5);
}

TEST_F(ZvhTest, PackedStepsCountFromTheBaseDate)
{
    tZvhDescription d = lotto(3);
    d.baseDate = P(2020, 1, 1);
    // The first step is counted from the base date and the others from the drawing before: 3, 11
    // and 31 days, all within the 63 that six bits can hold.
    d.drawings[0].date = P(2020, 1, 4);
    d.drawings[1].date = P(2020, 1, 15);
    d.drawings[2].date = P(2020, 2, 15);
    for (auto& w : d.drawings)
        w.extra = 0;
    ASSERT_TRUE(open("b6.zvh", d, tZvhScheme::Packed, 6));
    // The low four bits of the compression byte give the width of the date step.
    EXPECT_EQ(zvh.Header()[ZvhLayout::kCompression] & 0x0F, 6);
    EXPECT_EQ(zvh.Date(1), QDate(2020, 1, 4));
    EXPECT_EQ(zvh.Date(2), QDate(2020, 1, 15));
    EXPECT_EQ(zvh.Date(3), QDate(2020, 2, 15));
}

TEST_F(ZvhTest, EightBitStepsAreSigned)
{
    tZvhDescription d = lotto(3);
    // The second drawing lies 12 days before the first and the third 72 days after the second.
    // Read without a sign, the -12 would become 244 days forward.
    d.drawings[1].date = P(2019, 12, 20);
    d.drawings[2].date = P(2020, 3, 1);
    ASSERT_TRUE(open("b8.zvh", d, tZvhScheme::Packed, 8));
    EXPECT_EQ(zvh.Date(2), QDate(2019, 12, 20));
    EXPECT_EQ(zvh.Date(3), QDate(2020, 3, 1));
}

TEST_F(ZvhTest, DateZeroShowsTheBaseDateAndMonthThirteenShowsDecember)
{
    tZvhDescription d = lotto(3);
    d.baseDate = P(2019, 6, 1);
    // A stored date of 0 stands for no date, and Date() shows the base date in its place.
    d.drawings[1].date = 0;
    d.drawings[2].date = (70 << 9) | (13 << 5) | 9;
    ASSERT_TRUE(open("dates.zvh", d, tZvhScheme::Raw));
    EXPECT_EQ(zvh.Date(2), QDate(2019, 6, 1));
    EXPECT_EQ(zvh.Date(3), QDate(2020, 12, 9));
    EXPECT_EQ(zvh.Date(99), QDate(2020, 12, 9)) << "index clamped";
    // Date() moves an index that is too high to the last drawing, but PackedDate() returns 0 for
    // it.
    EXPECT_EQ(zvh.PackedDate(99), 0);
    EXPECT_EQ(zvh.DateFormat(), SystemShortDateFormat());
    zvh.SetDateFormat(QStringLiteral("yyyy-MM-dd"));
    EXPECT_EQ(zvh.DateText(2), "2019-06-01");
}

TEST_F(ZvhTest, TrailingIncompleteDrawingsAreDropped)
{
    for (tZvhScheme scheme : {tZvhScheme::Raw, tZvhScheme::Packed}) {
        tZvhDescription d = lotto(10);
        // The fifth drawing lacks one number, the ninth three and the tenth all. Only the unbroken
        // run at the end is dropped, which leaves eight; the fifth keeps its place so that later
        // drawings keep their index.
        d.drawings[4].main.resize(5);
        d.drawings[8].main.resize(3);
        d.drawings[9].main.clear();
        ASSERT_TRUE(open("inc.zvh", d, scheme));
        EXPECT_EQ(zvh.DrawingCount(), 8);
        EXPECT_EQ(zvh.RangeEnd(), 8);
        EXPECT_EQ(zvh.Drawing(5)[3 + 5], 0) << "an incomplete drawing inside stays";
    }
}

TEST_F(ZvhTest, FindDrawing)
{
    tZvhDescription d = lotto(30);
    // Drawings 5 and 6 now share a date, and so do 26 and 27. One pair lies before the last ten
    // drawings and one within them, as both parts of the history are to give the second of the
    // two.
    d.drawings[5].date = d.drawings[4].date;
    d.drawings[26].date = d.drawings[25].date;
    ASSERT_TRUE(open("find.zvh", d));
    const struct
    {
        quint16 date;
        int expected;
    } cases[] = {
        {d.drawings[4].date, 6},                           // two drawings on the date: the second
        {AddDaysToPackedDate(d.drawings[6].date, 1), 8},   // between two drawings: the later
        {d.drawings[0].date, 1},                           // the first
        {P(2000, 1, 1), 1},                                // before all
        {d.drawings[25].date, 27},                         // in the last ten
        {AddDaysToPackedDate(d.drawings[27].date, 1), 29}, // between two of the last ten
        {AddDaysToPackedDate(d.drawings[29].date, 1), 31}, // after all
    };
    for (const auto& c : cases) {
        EXPECT_EQ(zvh.FindDrawing(c.date), c.expected) << UnpackDate(c.date).toString().toStdString();
        // The result is also kept for FoundDrawing(). After all drawings it is the count plus one,
        // 31 here, so it must be checked before it is used as an index.
        EXPECT_EQ(zvh.FoundDrawing(), c.expected);
    }
}

TEST_F(ZvhTest, TruncatedDataStaysOpenWithoutDrawings)
{
    const QByteArray bytes = EncodeZvh(lotto(20), false);
    // One missing byte is enough to give up all drawings, yet Open() succeeds and the header stays
    // usable. Callers must look at the count, because Drawing(1) is then null.
    ASSERT_TRUE(zvh.Open(write("cut.zvh", bytes.left(bytes.size() - 1))));
    EXPECT_TRUE(zvh.IsOpen());
    EXPECT_EQ(zvh.DrawingCount(), 0);
    EXPECT_EQ(zvh.Drawing(1), nullptr);
    tZvh::tFrequencies counts;
    zvh.Frequencies(counts, 1, 20);
    EXPECT_EQ(counts[0], 0);
}

TEST_F(ZvhTest, WrongMagicOrMissingFileFails)
{
    // A good file is opened first so that the checks below show that a failed opening clears the
    // drawings and range of the earlier one.
    ASSERT_TRUE(open("good.zvh", lotto(3)));
    QByteArray bytes = EncodeZvh(lotto(3), false);
    bytes[0] = 'X';
    EXPECT_FALSE(zvh.Open(write("bad.zvh", bytes)));
    EXPECT_FALSE(zvh.IsOpen());
    EXPECT_EQ(zvh.DrawingCount(), 0);
    EXPECT_EQ(zvh.RangeEnd(), -1);
    // The first bytes are right, but the file is shorter than a header.
    EXPECT_FALSE(zvh.Open(write("short.zvh", QByteArray("ZVH", 3))));
    EXPECT_FALSE(zvh.Open(dir.filePath("missing.zvh")));
    EXPECT_FALSE(zvh.Open(QString()));
}

TEST_F(ZvhTest, UnreadableFileShowsTheErrorBoxAndFails)
{
    tRecordingPrompts prompts;
    // While the guard lives, prompts go to the recorder, and the test can read the caption and
    // text of the error box.
    tPromptsGuard guard(prompts);
    const QString folder = dir.filePath("folder.zvh");
    // A folder with a history's name exists but cannot be opened as a file, which leads to the
    // error box.
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_FALSE(zvh.Open(folder));
    ASSERT_EQ(prompts.Shown().size(), 1);
    EXPECT_EQ(prompts.Shown()[0].caption, "Error");
    EXPECT_TRUE(prompts.Shown()[0].text.startsWith("Unable to Open file " + folder + " (Error "))
        << prompts.Shown()[0].text.toStdString();
}

namespace {

// A history header with whatever counts a damaged or hostile file may claim,
// followed by data bytes all set.
QByteArray claimedHistory(quint32 count, int main, int bonus, int compression, int highest, int dataBytes,
                          quint32 claimedSize)
{
    QByteArray bytes(ZvhLayout::kHeaderSize, '\0');
    std::copy(ZvhLayout::kMagic, ZvhLayout::kMagic + 3, bytes.begin());
    bytes[ZvhLayout::kFormatByte] = char(ZvhLayout::kKindAqd);
    qToLittleEndian(count, bytes.data() + ZvhLayout::kDrawingCount);
    bytes[ZvhLayout::kMainCount] = char(main);
    bytes[ZvhLayout::kBonusCount] = char(bonus);
    // A highest number of 0 leaves the table of pools empty. Otherwise the one entry has date 0 in
    // its first two bytes and the highest main number in the third.
    if (highest > 0) {
        bytes[ZvhLayout::kRangeCount] = 1;
        bytes[ZvhLayout::kRangeEntries + 2] = char(highest);
    }
    // The size is split: the low 16 bits go into one field and the next 8 into another, so
    // 0xFFFFFF fills both.
    qToLittleEndian(quint16(claimedSize & 0xFFFF), bytes.data() + ZvhLayout::kDataSize);
    bytes[ZvhLayout::kDataSizeHigh] = char(claimedSize >> 16);
    bytes[ZvhLayout::kCompression] = char(compression);
    // With all bits set no number field reads as 0, so no drawing is dropped as incomplete and the
    // count depends on the sizes alone.
    return bytes + QByteArray(dataBytes, char(0xFF));
}

} // namespace

TEST_F(ZvhTest, DamagedCountsOpenWithTheDrawingsTheDataHold)
{
    using namespace ZvhLayout;
    // Every header claims 0x7FFFFFFF drawings, so the expected count must come from the 44 data
    // bytes. One bit of date step and one of number make 352 / 2 = 176 drawings; raw records of
    // three bytes make 14, with two bytes left over.
    const struct
    {
        const char* name;
        QByteArray bytes;
        int drawings;
    } cases[] = {
        {"bitmap without a range table", claimedHistory(0x7FFFFFFF, 6, 0, kCompressionBitmap | 1, 0, 44, 44),
         0},
        {"bitmap pool smaller than a drawing",
         claimedHistory(0x7FFFFFFF, 6, 0, kCompressionBitmap | 1, 5, 44, 44), 0},
        {"bitmap of one number with many bonus positions",
         claimedHistory(0x7FFFFFFF, 1, 255, kCompressionBitmap | 1, 1, 44, 44), 0},
        {"packed fields of no bits", claimedHistory(0x7FFFFFFF, 255, 255, 0, 0, 44, 44), 0},
        {"data size beyond the file", claimedHistory(0x7FFFFFFF, 6, 0, 6, 49, 44, 0xFFFFFF), 0},
        {"one-bit packed fields", claimedHistory(0x7FFFFFFF, 1, 0, 1, 1, 44, 44), 44 * 8 / 2},
        {"raw records without numbers", claimedHistory(0x7FFFFFFF, 0, 0, 0, 0, 44, 44), 44 / 3},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(zvh.OpenData(c.bytes, QStringLiteral("damaged.aqd"))) << c.name;
        EXPECT_EQ(zvh.DrawingCount(), c.drawings) << c.name;
    }
}

TEST_F(ZvhTest, BitmapOfAGameFromZeroHasOneBitPerNumber)
{
    tZvhDescription d;
    d.lotteryName = QStringLiteral("Digits");
    d.pickSize = 3;
    d.mainCount = 3;
    d.fromZero = true;
    d.ranges = {{P(2000, 1, 1), 9, 0}};
    quint16 date = P(2020, 1, 1);
    // A bitmap keeps neither repeats nor order, so these drawings must be ascending and without
    // duplicates to read back equal.
    for (const std::vector<int>& main : {std::vector<int>{0, 1, 2}, {3, 5, 9}, {0, 8, 9}, {4, 6, 7}}) {
        d.drawings.push_back({date, main, {}, 0});
        date = AddDaysToPackedDate(date, 1);
    }
    // Four drawings of 12 bits are 48 bits, or 6 bytes. An eleventh number bit would make 52 bits
    // and 7 bytes, so the size alone shows the difference.
    const QByteArray bytes = EncodeZvh(d, false, tZvhScheme::Bitmap, 2);
    // Per drawing: a 2-bit date step and the ten numbers 0..9.
    EXPECT_EQ(bytes.size() - ZvhLayout::kHeaderSize, (4 * (2 + 10) + 7) / 8);
    ASSERT_TRUE(zvh.OpenData(bytes, QStringLiteral("digits.zvh")));
    expectSameDrawings(zvh, d);
}
