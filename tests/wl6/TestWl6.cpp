/*
 * Writes small wheel libraries into a temporary directory, some sound and some with bytes patched
 * afterwards, and opens them through twlib to see which wheels, index entries and error texts come
 * back. Combinations are generated in shuffled order, and the sorted form of the same bytes is the
 * expected result. Damage inside one record shows up at OpenWheel, while an index that is cut
 * short or an old header that lies makes the constructor throw EWlib. The later tests cover the
 * older .wl5, .wl3 and .wlb kinds.
 */
#include "engine/uCombi.h"
#include "platform/uFileLock.h"
#include "uLibWriter.h"
#include "uWheelFixtures.h"
#include "uWl6/uWl6.h"

#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <random>

// googletest finds this through argument-dependent lookup, so it has to stay in the global
// namespace with QString; inside the anonymous namespace below it would not be picked up for
// failure messages.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

using tBytes = std::vector<uint8_t>;

const QString kCrc32Text = QStringLiteral("Wheels Nova Library Crc32 Failed to match wheel");

// count distinct random combinations of pick positions over 1..numbers, unsorted
tBytes randomCombinations(int pick, int numbers, int count, unsigned seed)
{
    // count may not exceed C(numbers, pick), or the loop would not end. The inner set drops
    // repeats and keeps the positions ascending, and the outer one drops equal combinations.
    std::mt19937 random(seed);
    std::set<tBytes> chosen;
    while (static_cast<int>(chosen.size()) < count) {
        std::set<uint8_t> combination;
        while (static_cast<int>(combination.size()) < pick)
            combination.insert(static_cast<uint8_t>(1 + random() % numbers));
        chosen.insert(tBytes(combination.begin(), combination.end()));
    }
    std::vector<tBytes> shuffled(chosen.begin(), chosen.end());
    // The set hands the combinations out sorted, so without this shuffle a writer that failed to
    // sort would go unnoticed.
    std::shuffle(shuffled.begin(), shuffled.end(), random);
    tBytes bytes;
    for (const tBytes& combination : shuffled)
        bytes.insert(bytes.end(), combination.begin(), combination.end());
    return bytes;
}

// Expects a whole number of rows of pick bytes and orders them lexicographically; the bytes within
// a row stay as they are.
tBytes sortedCombinations(tBytes bytes, int pick)
{
    std::vector<tBytes> rows;
    for (std::size_t at = 0; at < bytes.size(); at += pick)
        rows.emplace_back(bytes.begin() + at, bytes.begin() + at + pick);
    std::sort(rows.begin(), rows.end());
    bytes.clear();
    for (const tBytes& row : rows)
        bytes.insert(bytes.end(), row.begin(), row.end());
    return bytes;
}

tBytes dataOf(const tBaseWheel& wheel)
{
    return {wheel.Data().begin(), wheel.Data().end()};
}

tLibWheel libWheel(int pick, int numbers, int m, int n, int count, int encoding, unsigned seed)
{
    tLibWheel wheel;
    // PackKey takes n before m, the reverse of this helper's own parameters.
    wheel.key = PackKey(pick, 0, count, numbers, n, m);
    wheel.combinations = randomCombinations(pick, numbers, count, seed);
    wheel.encoding = encoding;
    wheel.table.assign(TableEntries(wheel.key), 0);
    // Entries differ, so a misplaced one is noticed. For the 47 entries of pick 6 they end at 46 *
    // 3 = 138, which fits a byte.
    for (std::size_t i = 0; i < wheel.table.size(); ++i)
        wheel.table[i] = static_cast<uint16_t>(i * 3);
    return wheel;
}

// googletest makes a new fixture for each test, so every test writes into its own directory, which
// QTemporaryDir removes at the end.
class Library : public ::testing::Test
{
protected:
    QString path(const QString& name) const { return dir_.filePath(name); }

    QString write(const QString& name, const std::vector<tLibWheel>& wheels, uint16_t pickMask = 192)
    {
        WriteLibrary(path(name), wheels, pickMask);
        return path(name);
    }

    QString writeBytes(const QString& name, const QByteArray& bytes)
    {
        WriteBytes(path(name), bytes);
        return path(name);
    }

    QTemporaryDir dir_;
};

// Works at any alignment but has no bounds check, so all four bytes must lie within the array.
uint32_t le32At(const QByteArray& bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

void put32At(QByteArray& bytes, qsizetype at, uint32_t value)
{
    qToLittleEndian<quint32>(value, bytes.data() + at);
}

void put16At(QByteArray& bytes, qsizetype at, uint16_t value)
{
    qToLittleEndian<quint16>(value, bytes.data() + at);
}

} // namespace

TEST(LibKind, FromTheExtensionAlone)
{
    // The last extension decides, in either letter case. "wln" has no dot and "a.wln.bak" ends in
    // another extension, so both are unknown.
    const std::pair<const char*, int> cases[] = {
        {"mirelw6.wln", lkWln}, {"OLD.WL5", lkWl5},   {"x/y.Wlb", lkWlb},
        {"a.wl3", lkWl3},       {"a.bin", lkUnknown}, {"a.txt", lkUnknown},
        {"wln", lkUnknown},     {"a.wl", lkUnknown},  {"a.wln.bak", lkUnknown},
    };
    for (auto [name, kind] : cases)
        EXPECT_EQ(LibKindOfFile(name), kind) << name;
}

TEST_F(Library, EveryEncodingReadsBackTheSameSortedCombinations)
{
    for (auto [pick, numbers, count] :
         {std::tuple{6, 12, 30}, std::tuple{3, 9, 12}, std::tuple{10, 20, 40}}) {
        const tLibWheel source = libWheel(pick, numbers, pick - 2, pick - 1, count, 0, 11);
        const tBytes expected = sortedCombinations(source.combinations, pick);
        for (int encoding = 0; encoding <= 4; ++encoding) {
            tLibWheel wheel = source;
            wheel.encoding = encoding;
            const QString file = write(QStringLiteral("e%1.wln").arg(encoding), {wheel});
            const QByteArray bytes = ReadBytes(file);
            // The header ends at 129, the single index entry takes 8 bytes and the encoding is
            // byte 12 of the record, so this looks at offset 149.
            EXPECT_EQ(bytes[129 + 8 + 12], encoding);
            twlib lib(file);
            const std::unique_ptr<tWheel> read = lib.OpenWheel(1);
            ASSERT_TRUE(read) << lib.ErrorText().toStdString();
            EXPECT_TRUE(lib.ErrorText().isEmpty());
            EXPECT_EQ(dataOf(*read), expected) << pick << "/" << numbers << " encoding " << encoding;
            EXPECT_EQ(read->Key(), source.key);
            EXPECT_EQ(read->Table(), source.table);
            twlib held(file, bytes);
            const std::unique_ptr<tWheel> fromBytes = held.OpenWheel(1);
            ASSERT_TRUE(fromBytes) << held.ErrorText().toStdString();
            EXPECT_EQ(dataOf(*fromBytes), expected);
        }
    }
}

TEST_F(Library, HeaderIndexAndRecordLayout)
{
    const tLibWheel wheel = libWheel(6, 12, 4, 5, 30, 1, 5);
    const uint32_t fullKey = PackKey(6, 0, 1716, 13, 6, 6);
    const QString file = write("lib.wln", {wheel, tLibWheel{fullKey, {}, {}, kDensestEncoding}}, 192);
    const QByteArray bytes = ReadBytes(file);
    EXPECT_EQ(le32At(bytes, 0), kLibMagic);
    EXPECT_EQ(qFromLittleEndian<quint16>(bytes.constData() + 4), 1536);
    // Offset 6 holds the wheel count and offset 12 the index length. They agree in a sound file,
    // and later tests damage them separately.
    EXPECT_EQ(qFromLittleEndian<quint16>(bytes.constData() + 6), 2);
    EXPECT_EQ(le32At(bytes, 8), 129u);
    EXPECT_EQ(qFromLittleEndian<quint16>(bytes.constData() + 12), 2);
    EXPECT_EQ(qFromLittleEndian<quint16>(bytes.constData() + 14), 192);
    // the full wheel's key sorts first and has no record
    EXPECT_EQ(le32At(bytes, 129), fullKey);
    EXPECT_EQ(le32At(bytes, 133), 0u);
    EXPECT_EQ(le32At(bytes, 137), wheel.key);
    const uint32_t record = le32At(bytes, 141);
    // Two 8-byte entries after offset 129 end at 145, where the first record begins.
    EXPECT_EQ(record, 145u);
    EXPECT_EQ(le32At(bytes, record), wheel.key);
    // The record's 16 fixed bytes are followed by the table and then the data. The cast keeps a
    // length above 127 from turning negative where char is signed.
    const int tableLength = static_cast<uint8_t>(bytes[record + 15]);
    EXPECT_EQ(tableLength, 47); // every count fits a byte
    const uint32_t length = le32At(bytes, record + 8);
    EXPECT_EQ(bytes.size(), record + 16 + tableLength + length);
    const auto data = reinterpret_cast<const uint8_t*>(bytes.constData()) + record + 16 + tableLength;
    // The checksum covers the data alone, not the table or the record's fields.
    EXPECT_EQ(le32At(bytes, record + 4), Crc32({data, length}));

    twlib lib(file);
    EXPECT_EQ(lib.Kind(), lkWln);
    EXPECT_EQ(lib.WheelCount(), 2);
    EXPECT_EQ(lib.FormatWord(), 1536);
    EXPECT_EQ(lib.PickMask(), 192);
}

TEST_F(Library, DensestPicksTheSmallestEncodingThatDecodes)
{
    for (auto [pick, numbers, count] :
         {std::tuple{6, 49, 30}, std::tuple{6, 12, 200}, std::tuple{3, 30, 60}}) {
        tLibWheel wheel = libWheel(pick, numbers, pick - 1, pick, count, kDensestEncoding, 9);
        const tEncodedWheel densest = EncodeWheel(wheel);
        const tBytes sorted = sortedCombinations(wheel.combinations, pick);
        std::size_t smallest = SIZE_MAX;
        // An encoding that cannot hold these combinations returns nothing and drops out of the
        // comparison. Encoding 0 is left out because the densest choice must not be 0.
        for (int encoding = 1; encoding <= 4; ++encoding)
            if (const auto data = EncodeCombinations(wheel.key, sorted, encoding))
                smallest = std::min(smallest, data->size());
        EXPECT_EQ(densest.data.size(), smallest);
        EXPECT_NE(densest.encoding, 0);
        tBaseWheel decoded;
        decoded.Load(wheel.key, densest.encoding, densest.table, densest.data);
        EXPECT_EQ(dataOf(decoded), sorted);
        EXPECT_EQ(densest.RecordSize(), 16 + densest.table.size() + densest.data.size());
    }
    // 30 combinations spread over C(49, 6) leave steps too long for encoding 3
    tLibWheel spread = libWheel(6, 49, 3, 6, 30, 3, 9);
    // Asking for a particular encoding that does not fit is an error; there is no fallback to
    // another.
    EXPECT_THROW(EncodeWheel(spread), ELibWriter);
}

TEST_F(Library, WriterRefusesMalformedWheels)
{
    const tLibWheel good = libWheel(6, 12, 4, 5, 30, 1, 5);
    std::vector<tLibWheel> bad(6, good);
    bad[0].combinations.pop_back();                            // not C x k bytes
    bad[1].combinations[0] = 13;                               // position beyond N
    std::swap(bad[2].combinations[0], bad[2].combinations[1]); // not ascending
    bad[3].table.pop_back();                                   // table of the wrong size
    bad[4].encoding = 5;
    bad[5].key = PackKey(6, 0, 100, 13, 6, 6); // full key whose count is not C(13, 6)
    // The good wheel comes first, so the check after the loop shows that a bad later wheel leaves
    // no partial file.
    for (std::size_t i = 0; i < bad.size(); ++i)
        EXPECT_THROW(WriteLibrary(path("bad.wln"), {good, bad[i]}, 0), ELibWriter) << i;
    EXPECT_FALSE(QFile::exists(path("bad.wln")));

    tLibWheel wide = good;
    // One value above 255 widens the whole table to two bytes an entry: 47 entries take 94 bytes,
    // and entry 5 sits at bytes 10 and 11 as 44 and 1, since 300 = 1 * 256 + 44.
    wide.table[5] = 300;
    const tEncodedWheel encoded = EncodeWheel(wide);
    EXPECT_EQ(encoded.table.size(), 94u);
    EXPECT_EQ(encoded.table[10], 300 & 0xFF);
    EXPECT_EQ(encoded.table[11], 300 >> 8);
}

TEST_F(Library, ChangedDataByteFailsOnlyThatWheel)
{
    const tLibWheel first = libWheel(6, 12, 4, 5, 30, 0, 1);
    const tLibWheel second = libWheel(6, 12, 4, 6, 20, 2, 2);
    QByteArray bytes = ReadBytes(write("lib.wln", {first, second}));
    const uint32_t record = le32At(bytes, 133);
    // Skips the 16 fixed bytes and the 47-byte table to flip one bit of the sixth data byte, which
    // the checksum covers.
    bytes[record + 16 + 47 + 5] = static_cast<char>(bytes[record + 16 + 47 + 5] ^ 0x10);
    twlib lib(writeBytes("damaged.wln", bytes));
    EXPECT_FALSE(lib.OpenWheel(1));
    EXPECT_EQ(lib.ErrorText(), kCrc32Text);
    const std::unique_ptr<tWheel> sound = lib.OpenWheel(2);
    ASSERT_TRUE(sound);
    // A successful open clears the text left by the failed one.
    EXPECT_TRUE(lib.ErrorText().isEmpty());
    EXPECT_EQ(dataOf(*sound), sortedCombinations(second.combinations, 6));
}

TEST_F(Library, FullWheelEntryIsGeneratedFromItsKey)
{
    const uint32_t fullKey = PackKey(5, 0, 792, 12, 5, 5);
    const QString file = write("full.wln", {tLibWheel{fullKey, {}, {}, kDensestEncoding}}, 32);
    EXPECT_EQ(ReadBytes(file).size(), 129 + 8); // header and index only
    twlib lib(file);
    // A record offset of 0 marks a wheel without a record. Its content follows from the key, whose
    // count has to be C(12, 5) = 792.
    EXPECT_EQ(lib.GetIndexEntry(1), (tlibdex{fullKey, 0}));
    const std::unique_ptr<tWheel> wheel = lib.OpenWheel(1);
    ASSERT_TRUE(wheel);
    EXPECT_EQ(wheel->Combinations(), 792);
    EXPECT_EQ(wheel->Name(), "55012.792");
    EXPECT_EQ(wheel->MinCount(5, 5), 1);

    QByteArray bytes = ReadBytes(file);
    // Rewrites the indexed key with a count of 700; as that is not C(12, 5), generation is
    // refused.
    put32At(bytes, 129, PackKey(5, 0, 700, 12, 5, 5));
    twlib wrongCount(writeBytes("wrong.wln", bytes));
    EXPECT_FALSE(wrongCount.OpenWheel(1));
    EXPECT_EQ(wrongCount.ErrorText(), "Full wheel 55012.700 cannot be generated");
}

TEST_F(Library, UnknownKindOpensButServesNoWheel)
{
    // The bytes are a sound library, so the header is read and its wheel counted; the extension
    // alone keeps the wheel from opening.
    const QByteArray bytes = ReadBytes(write("lib.wln", {libWheel(6, 12, 4, 5, 30, 1, 5)}));
    for (const char* name : {"lib.bin", "lib.txt"}) {
        twlib lib(writeBytes(name, bytes));
        EXPECT_EQ(lib.Kind(), lkUnknown);
        EXPECT_EQ(lib.WheelCount(), 1);
        EXPECT_FALSE(lib.OpenWheel(1));
        EXPECT_EQ(lib.ErrorText(), "Attempt to open Wheel from Unknown Library type.");
    }
    // A text file under such a name opens as an empty library, whereas foreign bytes named .wln
    // make the constructor throw.
    twlib text(writeBytes("notes.txt", QByteArray("just some notes\n")));
    EXPECT_EQ(text.WheelCount(), 0);
    EXPECT_EQ(text.IndexLength(), 0);
}

TEST_F(Library, IndexEntriesByNumber)
{
    const tLibWheel a = libWheel(6, 12, 4, 5, 30, 1, 5);
    const tLibWheel b = libWheel(6, 13, 4, 5, 31, 1, 6);
    // Written as b, a; the index is ordered by key, so a becomes number 1.
    twlib lib(write("lib.wln", {b, a}));
    EXPECT_EQ(lib.GetIndexEntry(1).key, a.key);
    // The sign of a number is ignored, and 0 or a number past the end gives an empty entry instead
    // of throwing.
    EXPECT_EQ(lib.GetIndexEntry(-2), lib.GetIndexEntry(2));
    EXPECT_EQ(lib.GetIndexEntry(0), tlibdex{});
    EXPECT_EQ(lib.GetIndexEntry(3), tlibdex{});
    EXPECT_FALSE(lib.OpenWheel(3));
    EXPECT_FALSE(lib.ErrorText().isEmpty());
    EXPECT_TRUE(lib.OpenWheel(-1));
    EXPECT_THROW(lib.OpenLib(), EWlib); // already open
}

TEST_F(Library, IndexOutOfOrderIsServedInKeyOrder)
{
    std::vector<tLibWheel> wheels;
    for (int i = 0; i < 5; ++i)
        wheels.push_back(libWheel(6, 12 + i, 4, 5, 30 + i, 1, i));
    QByteArray bytes = ReadBytes(write("lib.wln", wheels));
    const QByteArray first = bytes.mid(129, 8);
    // Swaps entries 1 and 5, the fifth starting 4 * 8 = 32 bytes on. Key and record offset move
    // together, so each wheel can still be found once the entries are put back in key order.
    bytes.replace(129, 8, bytes.mid(129 + 32, 8));
    bytes.replace(129 + 32, 8, first);
    twlib lib(writeBytes("shuffled.wln", bytes));
    ASSERT_EQ(lib.WheelCount(), 5);
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(lib.GetIndexEntry(i).key, wheels[i - 1].key);
        const std::unique_ptr<tWheel> wheel = lib.OpenWheel(i);
        ASSERT_TRUE(wheel) << lib.ErrorText().toStdString();
        EXPECT_EQ(wheel->Numbers(), 12 + i - 1);
    }
}

TEST_F(Library, LyingHeadersAndRecords)
{
    const QByteArray sound = ReadBytes(write("lib.wln", {libWheel(6, 12, 4, 5, 30, 1, 5)}));
    // The single index entry has its key at 129 and its record offset at 133; the record itself
    // starts at 137.
    const uint32_t record = le32At(sound, 133);
    struct Case
    {
        const char* what;
        std::function<void(QByteArray&)> damage;
        const char* error; // of OpenWheel(1); nullptr: reads
    };
    // The numbers in the error are wheel number, record offset, data length, encoding and table
    // length. The length 0xFFFFFFF0 prints as the signed value -16. A wheel count of 500 does not
    // matter, because the index length is still 1.
    const Case cases[] = {
        {"count above the index length", [](QByteArray& b) { put16At(b, 6, 500); }, nullptr},
        {"record offset past the end", [](QByteArray& b) { put32At(b, 133, 1u << 30); },
         "OpenWheel error: 1,1073741824,0,0,0"},
        {"data length past the end", [&](QByteArray& b) { put32At(b, record + 8, 0xFFFFFFF0u); },
         "OpenWheel error: 1,137,-16,1,47"},
        {"cut inside the data", [](QByteArray& b) { b.chop(3); }, "OpenWheel error: 1,137,"},
        {"key copy differs from the index key",
         [&](QByteArray& b) { put32At(b, record, le32At(b, 129) + 1); },
         "Wheel record 1 holds key 6323001F, its index key is 6323001E"},
    };
    for (const Case& c : cases) {
        QByteArray bytes = sound;
        c.damage(bytes);
        twlib lib(writeBytes("lying.wln", bytes));
        EXPECT_EQ(lib.WheelCount(), 1) << c.what;
        const std::unique_ptr<tWheel> wheel = lib.OpenWheel(1);
        if (c.error == nullptr) {
            EXPECT_TRUE(wheel) << c.what;
        } else {
            EXPECT_FALSE(wheel) << c.what;
            // Compares the start of the text, which leaves the data length open in the cut case.
            EXPECT_TRUE(lib.ErrorText().startsWith(c.error))
                << c.what << ": " << lib.ErrorText().toStdString();
        }
    }
}

TEST_F(Library, CutOrForeignFilesFailToOpen)
{
    const QByteArray sound = ReadBytes(write("lib.wln", {libWheel(6, 12, 4, 5, 30, 1, 5)}));
    std::mt19937 random(11);
    QByteArray noise(4000, '\0');
    for (char& byte : noise)
        byte = static_cast<char>(random());
    struct Case
    {
        const char* what;
        QByteArray bytes;
        const char* error; // after the file's path
    };
    const Case cases[] = {
        {"index longer than the file",
         [&] {
             // 500 entries of 8 bytes would need 4000 bytes after offset 129.
             QByteArray b = sound;
             put16At(b, 12, 500);
             return b;
         }(),
         " is cut short inside its index"},
        {"index offset past the end",
         [&] {
             QByteArray b = sound;
             put32At(b, 8, 1u << 30);
             return b;
         }(),
         " is cut short inside its index"},
        {"cut inside the index", sound.left(133), " is cut short inside its index"},
        {"only half a header", sound.left(40), " is cut short inside its index"},
        {"empty", QByteArray(), " is not a wheel library"},
        {"random bytes", noise, " is not a wheel library"},
    };
    for (const Case& c : cases) {
        const QString file = writeBytes("bad.wln", c.bytes);
        // Opening from the file and from memory must refuse the same bytes with the same text.
        for (const bool inMemory : {false, true}) {
            try {
                const std::unique_ptr<twlib> lib =
                    inMemory ? std::make_unique<twlib>(file, c.bytes) : std::make_unique<twlib>(file);
                ADD_FAILURE() << c.what << ": opened with " << lib->WheelCount() << " wheels";
            } catch (const EWlib& error) {
                EXPECT_EQ(QString::fromUtf8(error.what()), QStringLiteral("Library ") + file + c.error)
                    << c.what << (inMemory ? " in memory" : "");
            }
        }
    }
}

TEST_F(Library, MissingFileRaises)
{
    EXPECT_THROW(twlib(path("absent.wln")), EWlib);
}

TEST_F(Library, OpenLibraryKeepsWritersOut)
{
    const QString file = write("lib.wln", {libWheel(6, 12, 4, 5, 30, 1, 5)});
    {
        const twlib lib(file);
        QFile writer(file);
        ASSERT_TRUE(writer.open(QIODevice::ReadWrite));
        // Opening the file works for both QFile objects; the lock is what is refused. The
        // library's own lock rules out an exclusive one but goes together with another reader's
        // DenyWrite.
        EXPECT_FALSE(LockForSharing(writer.handle(), tSharing::Exclusive));
        QFile reader(file);
        ASSERT_TRUE(reader.open(QIODevice::ReadOnly));
        EXPECT_TRUE(LockForSharing(reader.handle(), tSharing::DenyWrite));
    }
    // The library has left its scope and given up its lock, so the exclusive one is granted and
    // twlib is now the side that fails.
    QFile holder(file);
    ASSERT_TRUE(holder.open(QIODevice::ReadWrite));
    ASSERT_TRUE(LockForSharing(holder.handle(), tSharing::Exclusive));
    // The braces matter: twlib(file) as a statement would declare a new variable named file
    // instead of opening the library.
    EXPECT_THROW(twlib{file}, EWlib);
}

TEST_F(Library, Wl5WheelsWithSixteenBitTables)
{
    tOldWheel first{PackKey(6, 0, 30, 12, 5, 4), 0, randomCombinations(6, 12, 30, 3), 4, {}, {}};
    first.table.assign(47, 0);
    // 1000 does not fit a byte, so it comes back intact if entries are read as 16 bits; the value
    // in the last of the 47 entries checks the table's end.
    first.table[0] = 1000;
    first.table[46] = 7;
    const tOldWheel second{PackKey(5, 0, 12, 9, 4, 3), 0, randomCombinations(5, 9, 12, 4), 1, {}, {}};
    twlib lib(writeBytes("old.wl5", Wl5Library({second, first})));
    EXPECT_EQ(lib.Kind(), lkWl5);
    EXPECT_EQ(lib.FormatWord(), 1536);
    EXPECT_EQ(lib.PickMask(), 0);
    ASSERT_EQ(lib.WheelCount(), 2);
    const std::unique_ptr<tWheel> five = lib.OpenWheel(1);
    const std::unique_ptr<tWheel> six = lib.OpenWheel(2);
    ASSERT_TRUE(five && six) << lib.ErrorText().toStdString();
    EXPECT_EQ(dataOf(*five), sortedCombinations(second.combinations, 5));
    EXPECT_EQ(dataOf(*six), sortedCombinations(first.combinations, 6));
    EXPECT_EQ(six->Table(), first.table);
    EXPECT_TRUE(five->Table().empty());
}

namespace {

// Guarantee values v_k = base + k.
tOldWheel oldWheel(uint32_t key, int power, int encoding, unsigned seed, int base = 100)
{
    tOldWheel wheel{
        key,      power, randomCombinations(KeyPick(key), KeyNumbers(key), KeyCombinations(key), seed),
        encoding, {},    {}};
    // values[0] holds v1, so with base 100 it is 101, and v30 is 130.
    for (int i = 0; i < 30; ++i)
        wheel.values[i] = static_cast<uint16_t>(base + i + 1);
    return wheel;
}

// a and b are the arguments of MinCount and MaxCount; min and max are the k of the v_k expected
// there, so {6, 5, 2, 15} with base 100 means 102 and 115.
struct tTableCell
{
    int a, b, min, max;
};

// Values v1..v23 of a pick-6 wheel, v_k = 100 + k
const tTableCell kPickSixCells[] = {
    {6, 6, 1, 14}, {6, 5, 2, 15}, {6, 4, 3, 16}, {6, 3, 4, 17}, {5, 5, 5, 18},
    {5, 4, 6, 19}, {5, 3, 7, 20}, {4, 4, 8, 21}, {4, 3, 9, 22}, {3, 3, 10, 23},
};

// The table of a pick-6 wheel whose values were base + k.
void expectPickSixTable(const tWheel& wheel, int base)
{
    // Ten minimums, ten maximums and the three for a = 7 make 23 non-zero entries. The count
    // catches values that land in an unexpected cell, such as v24 to v30, which a pick-6 wheel
    // does not use.
    int filled = 0;
    for (const tTableCell& cell : kPickSixCells) {
        EXPECT_EQ(wheel.MinCount(cell.a, cell.b), base + cell.min) << cell.a << "," << cell.b;
        EXPECT_EQ(wheel.MaxCount(cell.a, cell.b), base + cell.max) << cell.a << "," << cell.b;
    }
    EXPECT_EQ(wheel.MaxCount(7, 5), base + 11);
    EXPECT_EQ(wheel.MaxCount(7, 4), base + 12);
    EXPECT_EQ(wheel.MaxCount(7, 3), base + 13);
    for (uint16_t entry : wheel.Table())
        filled += entry != 0;
    EXPECT_EQ(filled, 23);
    EXPECT_EQ(wheel.MinCount(2, 1), 0);
}

} // namespace

TEST_F(Library, Wl3RecordsKeysAndGuaranteeValues)
{
    // Written first but second in key order. The bases 200 and 100 show which record's values a
    // table came from.
    const tOldWheel power = oldWheel(PackKey(6, 0, 20, 12, 4, 3), 1, 1, 5, 200);
    const tOldWheel plain = oldWheel(PackKey(6, 0, 30, 12, 5, 4), 0, 0, 6);
    twlib lib(writeBytes("old.wl3", Wl3Library(6, {power, plain})));
    EXPECT_EQ(lib.Kind(), lkWl3);
    EXPECT_EQ(lib.PickMask(), 192);
    EXPECT_EQ(lib.FormatWord(), 3);
    ASSERT_EQ(lib.WheelCount(), 2);
    EXPECT_EQ(lib.GetIndexEntry(1).key, plain.key);
    EXPECT_EQ(lib.GetIndexEntry(2).key, power.key);
    const std::unique_ptr<tWheel> wheel = lib.OpenWheel(1);
    ASSERT_TRUE(wheel) << lib.ErrorText().toStdString();
    EXPECT_EQ(dataOf(*wheel), sortedCombinations(plain.combinations, 6));
    expectPickSixTable(*wheel, 100);
    const std::unique_ptr<tWheel> second = lib.OpenWheel(2);
    ASSERT_TRUE(second);
    EXPECT_EQ(dataOf(*second), sortedCombinations(power.combinations, 6));
    expectPickSixTable(*second, 200);
}

TEST_F(Library, Wl3ChecksumOnlyWhenThereIsData)
{
    QByteArray bytes = Wl3Library(5, {oldWheel(PackKey(5, 0, 10, 9, 4, 3), 0, 0, 1)});
    // In a .wl3 record the data length is 16 bits at offset 9 and the data offset 32 bits at
    // offset 11.
    const int data = le32At(bytes, kOldRecordsOffset + 11);
    bytes[data] = static_cast<char>(bytes[data] ^ 1);
    twlib damaged(writeBytes("bad.wl3", bytes));
    EXPECT_FALSE(damaged.OpenWheel(1));
    EXPECT_EQ(damaged.ErrorText(), "Wlb3 Library CRC16 does not match");

    put16At(bytes, kOldRecordsOffset + 9, 0); // no data: the checksum is not looked at
    twlib empty(writeBytes("empty.wl3", bytes));
    const std::unique_ptr<tWheel> wheel = empty.OpenWheel(1);
    ASSERT_TRUE(wheel) << empty.ErrorText().toStdString();
    // 10 combinations of 5 without data read as 50 zero bytes.
    EXPECT_EQ(dataOf(*wheel), tBytes(50, 0));
}

TEST_F(Library, WlbRecordsKeysAndPackedValues)
{
    const tOldWheel power = oldWheel(PackKey(6, 0, 20, 12, 4, 3), 2, 4, 5, 200);
    tOldWheel plain = oldWheel(PackKey(6, 0, 30, 12, 5, 4), 0, 2, 6);
    for (int i = 23; i < 30; ++i)
        plain.values[i] = 0;
    twlib lib(writeBytes("old.wlb", WlbLibrary(10, {power, plain})));
    EXPECT_EQ(lib.Kind(), lkWlb);
    EXPECT_EQ(lib.PickMask(), 1792);
    EXPECT_EQ(lib.FormatWord(), 4);
    ASSERT_EQ(lib.WheelCount(), 2);
    const std::unique_ptr<tWheel> wheel = lib.OpenWheel(1);
    ASSERT_TRUE(wheel) << lib.ErrorText().toStdString();
    EXPECT_EQ(wheel->Key(), plain.key);
    EXPECT_EQ(dataOf(*wheel), sortedCombinations(plain.combinations, 6));
    expectPickSixTable(*wheel, 100);
    const std::unique_ptr<tWheel> second = lib.OpenWheel(2);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->Key(), power.key);
    expectPickSixTable(*second, 200);
}

TEST_F(Library, WlbChecksumAlwaysTested)
{
    QByteArray bytes = WlbLibrary(6, {oldWheel(PackKey(6, 0, 10, 9, 5, 4), 0, 0, 1)});
    put16At(bytes, kOldRecordsOffset + 8, 0); // no data, but the checksum still says otherwise
    twlib lib(writeBytes("bad.wlb", bytes));
    // The same zero length opens in the .wl3 test above; here the wheel is still refused.
    EXPECT_FALSE(lib.OpenWheel(1));
    EXPECT_EQ(lib.ErrorText(), "Wlb4 Library Crc16 does not match");
}

TEST_F(Library, OldHeadersWithABadPickByteFailToOpen)
{
    // The wheel is a usable pick-6 one, so the header's pick byte, 3 or 11, is what gets refused.
    // The other tests open headers with 5, 6 and 10.
    const tOldWheel wheel = oldWheel(PackKey(6, 0, 10, 9, 5, 4), 0, 0, 1);
    EXPECT_THROW(twlib(writeBytes("bad.wl3", Wl3Library(3, {wheel}))), EWlib);
    EXPECT_THROW(twlib(writeBytes("bad.wlb", WlbLibrary(11, {wheel}))), EWlib);
}

TEST_F(Library, OldBlocksThatLieFailToOpen)
{
    const tOldWheel wheel = oldWheel(PackKey(6, 0, 10, 9, 5, 4), 0, 0, 1);
    QByteArray wl3 = Wl3Library(6, {wheel});
    put16At(wl3, 0, 900); // more records than the file holds
    EXPECT_THROW(twlib(writeBytes("lie.wl3", wl3)), EWlib);
    QByteArray wlb = WlbLibrary(6, {wheel, wheel});
    wlb[kOldRecordsOffset] = static_cast<char>(200); // first record runs past the block
    EXPECT_THROW(twlib(writeBytes("lie.wlb", wlb)), EWlib);
    // The unpatched block opens, so the failure above comes from the altered byte. Two records
    // with the same key count as two wheels.
    EXPECT_EQ(twlib(writeBytes("sound.wlb", WlbLibrary(6, {wheel, wheel}))).WheelCount(), 2);
}
