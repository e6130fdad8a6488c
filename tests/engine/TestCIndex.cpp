#include "engine/uCIndex.h"
#include "engine/uCombi.h"
#include "qelutils/qelutils.h"
#include "storage/uLog.h"
#include "uCatalogueFixtures.h"
#include "uLibWriter.h"
#include "uTestFiles.h"
#include "uWheelFixtures.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

using tBytes = std::vector<uint8_t>;

// pick, m, n, numbers, combinations
uint32_t key(int pick, int m, int n, int numbers, int count)
{
    return PackKey(pick, 0, count, numbers, n, m);
}

tBytes combinationsOf(uint32_t wheelKey, int skip = 0)
{
    return FirstWheel(wheelKey, skip).combinations;
}

QString logPath(const QTemporaryDir& dir)
{
    return dir.filePath(QStringLiteral("mirelwn.log"));
}

uint16_t le16At(const QByteArray& bytes, int at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

uint32_t le32At(const QByteArray& bytes, int at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

class Catalogue : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(folder()));
        ResetLogging();
        SetLogShowMemory(false);
        SetLogShowTime(false);
        StartLogging(logPath(dir_), true);
    }
    void TearDown() override { ResetLogging(); }

    QString folder() const { return dir_.filePath(QStringLiteral("libs")) + QLatin1Char('/'); }
    QString path(const QString& name) const { return folder() + name; }
    QString cdxPath() const { return path(QStringLiteral("wnova.cdx")); }

    // A library of the current kind, padded to the size the catalogue takes in.
    void writeLib(const QString& name, const std::vector<tLibWheel>& wheels, uint16_t pickMask = 192)
    {
        WriteCatalogueLibrary(path(name), wheels, pickMask);
    }

    QStringList logLines() const
    {
        QFile file(logPath(dir_));
        return file.open(QIODevice::ReadOnly)
                   ? QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"))
                   : QStringList();
    }
    bool logged(const QString& line) const { return logLines().contains(line); }
    void clearLog() const { QFile::remove(logPath(dir_)); }

    QTemporaryDir dir_;
    tEnvGuard data_{"XDG_DATA_HOME", dir_.filePath(QStringLiteral("data")).toUtf8()};
};

std::vector<uint32_t> keysOf(const tCdxFile& cdx)
{
    std::vector<uint32_t> keys;
    for (const tCdx& entry : cdx.Entries())
        keys.push_back(entry.key);
    return keys;
}

// Both orders of every pick size, as the grid reads them.
std::vector<uint32_t> ordersOf(const tCdxFile& cdx)
{
    std::vector<uint32_t> keys;
    for (int pick = kCdxLowestPick; pick <= kCdxHighestPick; ++pick) {
        for (int row = 1; row <= cdx.CountByNumbers(pick, 0); ++row)
            keys.push_back(cdx.WheelByNumbers(pick, 0, row));
        for (int place = 0; place < cdx.CountByCost(pick, 0); ++place)
            keys.push_back(cdx.WheelByCost(pick, 0, place));
    }
    return keys;
}

const uint32_t k6of12in30 = key(6, 4, 5, 12, 30);
const uint32_t k6of12in40 = key(6, 4, 5, 12, 40);
const uint32_t k5of10 = key(5, 3, 4, 10, 12);
const uint32_t k5of14 = key(5, 3, 5, 14, 20);
const uint32_t k6of9 = key(6, 3, 6, 9, 8);

// Two libraries: "a.wln" with pick-5 and pick-6 wheels, "b.wln" with a cheaper
// 4/5 wheel of 12 numbers and a key "a.wln" holds too. Their pick masks (5 and 6;
// 6 and 7) overlap and neither holds the other: the catalogue's is their union.
class TwoLibraries : public Catalogue
{
protected:
    void SetUp() override
    {
        Catalogue::SetUp();
        writeLib(QStringLiteral("a.wln"),
                 {FirstWheel(k6of12in40), FirstWheel(k5of10), FirstWheel(k5of14), FirstWheel(k6of9)}, 96);
        writeLib(QStringLiteral("b.wln"), {FirstWheel(k6of12in30), FirstWheel(k6of9, 3)}, 192);
    }
};

TEST_F(Catalogue, EmptyFolderGivesAnEmptyCatalogueAndWritesNothing)
{
    {
        tCdxFile cdx(folder());
        EXPECT_EQ(cdx.LibraryCount(), 0);
        EXPECT_EQ(cdx.EntryCount(), 0);
        EXPECT_EQ(cdx.PickMask(), 0);
        for (int pick = 3; pick <= 10; ++pick) {
            EXPECT_EQ(cdx.CountByNumbers(pick, 0), 0);
            EXPECT_EQ(cdx.CountByCost(pick, 0), 0);
            EXPECT_EQ(cdx.MaxNumbers(pick, 0), 0);
            EXPECT_TRUE(cdx.GuaranteeColumns(pick, 0).empty());
        }
        EXPECT_EQ(cdx.WheelByNumbers(6, 0, 1), 0u);
        EXPECT_EQ(cdx.BestWheel(6, 0, 0, 12), 0u);
        EXPECT_EQ(cdx.FetchWheel(k6of9), nullptr);
    }
    EXPECT_FALSE(QFile::exists(cdxPath()));

    // a foreign file, and an older-kind library with no current one beside it
    const QByteArray foreign(300, 'x');
    ASSERT_TRUE(WriteTestFile(cdxPath(), foreign));
    tOldWheel old{k5of10, 0, combinationsOf(k5of10), 0, {}, {}};
    WriteBytes(path("old.wl5"), Wl5Library({old}) + QByteArray(2048, '\0'));
    {
        tCdxFile cdx(folder());
        EXPECT_EQ(cdx.EntryCount(), 0);
        EXPECT_EQ(cdx.LoadError(), QStringLiteral("Header Signature is not valid"));
    }
    EXPECT_EQ(ReadTestFile(cdxPath()), foreign);
    EXPECT_TRUE(QFile::exists(path("old.wl5")));
}

TEST_F(TwoLibraries, ALibraryChangedSinceTheCatalogueWasWrittenRebuildsIt)
{
    const QString b = path(QStringLiteral("b.wln"));
    const QByteArray original = ReadTestFile(b);
    QByteArray noise(original.size(), '\0');
    for (qsizetype i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 131 + 5) % 247);
    struct tCase
    {
        const char* name;
        QByteArray bytes;
        int shiftSeconds;
        QStringList names;
    };
    const std::vector<tCase> cases = {
        {"random bytes of the same size and time", noise, 0, {"a.wln"}},
        {"one byte more", original + '\0', 0, {"a.wln", "b.wln"}},
        {"the same bytes at another time", original, 60, {"a.wln", "b.wln"}},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteTestFile(b, original));
        {
            tCdxFile cdx(folder());
        }
        ASSERT_TRUE(QFile::exists(path(QLatin1String(kCdxStampsFileName))));
        const QDateTime seen = QFileInfo(b).lastModified();
        ASSERT_TRUE(WriteTestFile(b, c.bytes));
        QFile file(b);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(seen.addSecs(c.shiftSeconds), QFileDevice::FileModificationTime));
        file.close();
        clearLog();
        tCdxFile cdx(folder());
        EXPECT_TRUE(logged("tCdxfile: the libraries changed since the catalogue was written"));
        EXPECT_EQ(cdx.LibraryNames(), c.names);
        EXPECT_EQ(cdx.FetchWheel(k6of12in30) != nullptr, c.names.contains("b.wln"));
    }
    // a catalogue without the stamps beside it is rebuilt once
    ASSERT_TRUE(QFile::remove(path(QLatin1String(kCdxStampsFileName))));
    {
        tCdxFile cdx(folder());
    }
    EXPECT_TRUE(logged("tCdxfile: the libraries changed since the catalogue was written"));
    clearLog();
    tCdxFile again(folder());
    EXPECT_FALSE(logged("tCdxfile: the libraries changed since the catalogue was written"));
    EXPECT_TRUE(logged("tCdxfile: VerifyLibsExist - success"));
}

TEST_F(Catalogue, MissingFolderRaises)
{
    EXPECT_THROW(tCdxFile(dir_.filePath(QStringLiteral("nowhere"))), ECdxFile);
}

TEST_F(TwoLibraries, ReadsBackWhatItWroteWithoutRewriting)
{
    std::vector<uint32_t> keys;
    std::vector<uint32_t> orders;
    {
        tCdxFile cdx(folder());
        EXPECT_EQ(cdx.LibraryNames(), QStringList({"a.wln", "b.wln"}));
        EXPECT_EQ(cdx.PickMask(), 224);
        keys = keysOf(cdx);
        orders = ordersOf(cdx);
        EXPECT_FALSE(cdx.Changed());
    }
    EXPECT_EQ(keys, std::vector<uint32_t>({k5of10, k5of14, k6of12in30, k6of12in40, k6of9}));
    const QByteArray written = ReadTestFile(cdxPath());
    ASSERT_FALSE(written.isEmpty());

    clearLog();
    tCdxFile again(folder());
    EXPECT_EQ(again.LoadError(), QString());
    EXPECT_EQ(again.LibraryNames(), QStringList({"a.wln", "b.wln"}));
    EXPECT_EQ(keysOf(again), keys);
    EXPECT_EQ(ordersOf(again), orders);
    EXPECT_EQ(again.PickMask(), 224);
    EXPECT_TRUE(logged("tCdxfile: VerifyLibsExist - success"));
    EXPECT_TRUE(logged("cdxfile: AddNewLibs - no changes"));
    EXPECT_TRUE(logged("cdxfile.Updtefile  - No Changes."));
    EXPECT_EQ(ReadTestFile(cdxPath()), written);
}

TEST_F(TwoLibraries, ACatalogueHeldInBytesLeavesTheFolderAlone)
{
    tCdxImage image;
    std::vector<uint32_t> keys;
    {
        tCdxFile built(folder(), image);
        keys = keysOf(built);
    }
    EXPECT_EQ(keys, std::vector<uint32_t>({k5of10, k5of14, k6of12in30, k6of12in40, k6of9}));
    EXPECT_FALSE(QFile::exists(cdxPath()));
    EXPECT_FALSE(QFile::exists(path(QLatin1String(kCdxStampsFileName))));
    ASSERT_FALSE(image.catalogue.isEmpty());
    EXPECT_TRUE(image.stamps.startsWith("a.wln\t"));

    const tCdxImage kept = image;
    tCdxFile again(folder(), image);
    EXPECT_EQ(again.LoadError(), QString());
    EXPECT_EQ(keysOf(again), keys);
    EXPECT_EQ(image.catalogue, kept.catalogue);
}

TEST_F(TwoLibraries, HeaderBlockIsStoredScrambledUnderAFreshKey)
{
    {
        tCdxFile cdx(folder());
    }
    const QByteArray file = ReadTestFile(cdxPath());
    ASSERT_GE(file.size(), kCdxHeaderSize);
    EXPECT_EQ(le32At(file, 0), kCdxMagic);
    EXPECT_EQ(le16At(file, 4), kCdxVersion);
    EXPECT_EQ(le32At(file, 12), 144u);
    EXPECT_EQ(le16At(file, 16), 5 * kCdxEntrySize);
    EXPECT_EQ(le32At(file, 6), 144u + 5 * kCdxEntrySize);
    const QByteArray names("a.wln\0b.wln\0", 12);
    EXPECT_EQ(le16At(file, 10), names.size());
    EXPECT_EQ(file.mid(le32At(file, 6)), names);

    const uint32_t blockKey = le32At(file, 18);
    ASSERT_NE(blockKey, 0u);
    QByteArray block = file.mid(kCdxBlockStart, kCdxHeaderSize - kCdxBlockStart);
    SubtractKeyBytes(block, KeyText(blockKey, kCdxKeyTextLength));
    EXPECT_NE(block, file.mid(kCdxBlockStart, kCdxHeaderSize - kCdxBlockStart));
    EXPECT_EQ(le16At(block, 0), 2);   // libraries
    EXPECT_EQ(le16At(block, 2), 5);   // entries
    EXPECT_EQ(le16At(block, 4), 224); // pick mask
    EXPECT_EQ(block.mid(6, 115), QByteArray(115, '\0'));
    EXPECT_EQ(static_cast<uint8_t>(block.back()), 255);

    // entries: key, library number, wheel number
    const QByteArray firstEntry = file.mid(144, kCdxEntrySize);
    EXPECT_EQ(le32At(firstEntry, 0), k5of10);
    EXPECT_EQ(firstEntry[4], 0);
    EXPECT_EQ(le16At(firstEntry, 5), 1);

    QByteArray header = file.left(kCdxHeaderSize);
    UnscrambleCdxHeader(header);
    EXPECT_EQ(header.mid(kCdxBlockStart), block);
    EXPECT_EQ(ScrambledCdxHeader(header, blockKey), file.left(kCdxHeaderSize));

    writeLib(QStringLiteral("c.wln"), {FirstWheel(key(4, 3, 4, 8, 9))}, 24);
    {
        tCdxFile cdx(folder());
    }
    EXPECT_NE(le32At(ReadTestFile(cdxPath()), 18), blockKey);
}

TEST_F(TwoLibraries, SameKeyComesFromTheFirstLibraryOnly)
{
    tCdxFile cdx(folder());
    EXPECT_EQ(cdx.EntryCount(), 5);
    const auto shared = std::find_if(cdx.Entries().begin(), cdx.Entries().end(),
                                     [](const tCdx& entry) { return entry.key == k6of9; });
    ASSERT_NE(shared, cdx.Entries().end());
    EXPECT_EQ(shared->library, 0);
    const std::unique_ptr<tWheel> fetched = cdx.FetchWheel(k6of9);
    ASSERT_NE(fetched, nullptr) << cdx.ErrorText().toStdString();
    EXPECT_EQ(tBytes(fetched->Data().begin(), fetched->Data().end()), combinationsOf(k6of9));
    EXPECT_TRUE(logged(QStringLiteral("cdx.fetchwheel key = 63309.008, key pos 4 of 4")));
}

TEST_F(TwoLibraries, BestWheelIsTheCheapestOfAllLibraries)
{
    tCdxFile cdx(folder());
    const int fourOfFive = GuaranteeIndex(6, 4, 5);
    EXPECT_EQ(cdx.GuaranteeLabel(6, fourOfFive), QStringLiteral("4/5"));
    EXPECT_EQ(cdx.BestWheel(6, 0, fourOfFive, 12), k6of12in30);
    EXPECT_EQ(cdx.BestWheel(7, 1, fourOfFive, 13), k6of12in30);
    EXPECT_EQ(cdx.BestWheel(6, 0, fourOfFive, 11), 0u);
    EXPECT_EQ(cdx.BestWheel(6, 0, GuaranteeIndex(6, 3, 6), 9), k6of9);

    const struct
    {
        int pick, power, guarantee, numbers;
    } outside[] = {{6, 12, fourOfFive, 12}, {6, 0, fourOfFive, 100}, {6, 0, -1, 12},
                   {6, 0, 25, 12},          {16, 0, 0, 12},          {6, 0, fourOfFive, 2}};
    for (const auto& c : outside)
        EXPECT_EQ(cdx.BestWheel(c.pick, c.power, c.guarantee, c.numbers), 0u)
            << c.pick << " " << c.power << " " << c.guarantee << " " << c.numbers;
}

TEST_F(Catalogue, DeletedLibraryRebuildsAndAddedLibraryMerges)
{
    const uint32_t shared = key(5, 4, 5, 9, 20);
    writeLib(QStringLiteral("m.wln"), {FirstWheel(shared), FirstWheel(k5of10)});
    writeLib(QStringLiteral("z.wln"), {FirstWheel(k5of14)});
    {
        tCdxFile cdx(folder());
    }

    // "a.wln" sorts first but is appended after the libraries already taken in
    writeLib(QStringLiteral("a.wln"), {FirstWheel(shared, 5), FirstWheel(k6of9)});
    clearLog();
    {
        tCdxFile cdx(folder());
        EXPECT_EQ(cdx.LibraryNames(), QStringList({"m.wln", "z.wln", "a.wln"}));
        EXPECT_EQ(cdx.Entries().front(), (tCdx{shared, 0, 1}));
        EXPECT_EQ(cdx.EntryCount(), 4);
        EXPECT_FALSE(logged("tCdxFile.Reset"));
        EXPECT_TRUE(logged("cdxFile: AddNewLibs - 1 Libraries added"));
    }

    ASSERT_TRUE(QFile::remove(path("m.wln")));
    clearLog();
    tCdxFile cdx(folder());
    EXPECT_EQ(cdx.LibraryNames(), QStringList({"a.wln", "z.wln"}));
    EXPECT_EQ(cdx.Entries().front(), (tCdx{shared, 0, 1}));
    EXPECT_EQ(keysOf(cdx), std::vector<uint32_t>({shared, k5of14, k6of9}));
    EXPECT_TRUE(logged("tCdxFile: Library File Not found: " + folder() + "m.wln"));
    EXPECT_TRUE(logged("tCdxfile: Verify Libs - 1 libraries lost"));
    EXPECT_TRUE(logged("tCdxFile.Reset"));
}

// Edits the plain header of a written catalogue and stores it unscrambled (block key 0).
QByteArray withHeader(QByteArray file, const std::function<void(QByteArray&)>& edit)
{
    QByteArray header = file.left(kCdxHeaderSize);
    UnscrambleCdxHeader(header);
    edit(header);
    return file.replace(0, kCdxHeaderSize, header);
}

void put16(QByteArray& bytes, int at, uint16_t value)
{
    qToLittleEndian<quint16>(value, bytes.data() + at);
}

void put32(QByteArray& bytes, int at, uint32_t value)
{
    qToLittleEndian<quint32>(value, bytes.data() + at);
}

TEST_F(TwoLibraries, DamagedCatalogueIsRebuiltSilently)
{
    std::vector<uint32_t> keys;
    {
        tCdxFile cdx(folder());
        keys = keysOf(cdx);
    }
    const QByteArray good = ReadTestFile(cdxPath());
    const int namesAt = static_cast<int>(le32At(good, 6));

    const struct
    {
        const char* what;
        QByteArray file;
        QString error;
    } cases[] = {
        {"short", good.left(143), QString()},
        {"signature", QByteArray(good).replace(0, 1, "X"), "Header Signature is not valid"},
        {"version", withHeader(good, [](QByteArray& h) { put16(h, 4, 257); }),
         "Header cdx version is not valid"},
        {"entries past the end", withHeader(good, [](QByteArray& h) { put32(h, 12, 200); }),
         "Entry list is not valid"},
        {"entry count lies", withHeader(good, [](QByteArray& h) { put16(h, 24, 4); }),
         "Entry list is not valid"},
        {"entry length not whole", withHeader(good, [](QByteArray& h) { put16(h, 16, 34); }),
         "Entry list is not valid"},
        {"names past the end", withHeader(good, [](QByteArray& h) { put16(h, 10, 200); }),
         "Library name list is not valid"},
        {"library count lies", withHeader(good, [](QByteArray& h) { put16(h, 22, 3); }),
         "Library name list is not valid"},
        {"name leaves the folder", QByteArray(good).replace(namesAt, 5, "../aa"),
         "Library name list is not valid"},
        {"library number out of range", QByteArray(good).replace(144 + 4, 1, "\x07"),
         "Entry list is not valid"},
        {"keys out of order", QByteArray(good).replace(144, 4, "\xff\xff\xff\x7f"),
         "Entry list is not valid"},
        {"unknown library", QByteArray(good).replace(namesAt, 1, "q"), QString()},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(WriteTestFile(cdxPath(), c.file));
        {
            tCdxFile cdx(folder());
            EXPECT_EQ(cdx.LoadError(), c.error) << c.what;
            EXPECT_EQ(keysOf(cdx), keys) << c.what;
            EXPECT_EQ(cdx.LibraryNames(), QStringList({"a.wln", "b.wln"})) << c.what;
        }
        tCdxFile reread(folder());
        EXPECT_EQ(reread.LoadError(), QString()) << c.what;
        EXPECT_EQ(keysOf(reread), keys) << c.what;
    }

    tCdxFile cdx(folder());
    ASSERT_TRUE(WriteTestFile(cdxPath(), good.left(100)));
    EXPECT_FALSE(cdx.LoadFile());
    EXPECT_EQ(cdx.LoadError(), QStringLiteral("Invalid file size"));
    EXPECT_TRUE(logged("cdxfile.LoadFile error Invalid file size"));
}

TEST_F(Catalogue, LibraryWithoutNewKeysGoesToTheTrash)
{
    writeLib(QStringLiteral("a.wln"), {FirstWheel(k5of10), FirstWheel(k5of14)});
    writeLib(QStringLiteral("b.wln"), {FirstWheel(k5of14, 2)});
    // neither a library nor a readable one: left where they are
    WriteLibrary(path("small.wln"), {FirstWheel(k6of9)}, 192);
    ASSERT_TRUE(WriteTestFile(path("notes.wlx"), QByteArray(4096, 'n')));
    ASSERT_TRUE(WriteTestFile(path("broken.wln"), QByteArray(4096, '\0')));

    tCdxFile cdx(folder());
    EXPECT_EQ(cdx.LibraryNames(), QStringList({"a.wln"}));
    EXPECT_EQ(cdx.TrashedLibraries(), QStringList({"b.wln"}));
    EXPECT_FALSE(QFile::exists(path("b.wln")));
    EXPECT_TRUE(QFile::exists(dir_.filePath(QStringLiteral("data/Trash/files/b.wln"))));
    EXPECT_TRUE(logged("CdxFile Add Lib: Lib b.wln deleted -- no unique wheels"));
    for (const char* name : {"small.wln", "notes.wlx", "broken.wln"}) {
        EXPECT_TRUE(QFile::exists(path(name))) << name;
        EXPECT_TRUE(logged(QStringLiteral("Lib %1, not opened").arg(name))) << name;
    }
}

TEST_F(Catalogue, OlderKindsJoinAfterTheCurrentLibraries)
{
    const uint32_t oldKey = key(5, 4, 5, 11, 40);
    std::vector<uint16_t> table(TableEntriesOfPick(5));
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i] = static_cast<uint16_t>(i + 1);
    tOldWheel old{oldKey, 0, combinationsOf(oldKey), 0, table, {}};
    WriteBytes(path("a.wl5"), Wl5Library({old}) + QByteArray(2048, '\0'));
    writeLib(QStringLiteral("b.wln"), {FirstWheel(k5of10)}, 32);

    tCdxFile cdx(folder());
    EXPECT_EQ(cdx.LibraryNames(), QStringList({"b.wln", "a.wl5"}));
    EXPECT_EQ(cdx.PickMask(), 32);
    const std::unique_ptr<tWheel> fetched = cdx.FetchWheel(oldKey);
    ASSERT_NE(fetched, nullptr) << cdx.ErrorText().toStdString();
    EXPECT_EQ(fetched->Key(), oldKey);
    EXPECT_EQ(cdx.GuaranteeTable(oldKey), tBytes(table.begin(), table.end()));
}

TEST_F(Catalogue, GuaranteeLabelsAndColumns)
{
    writeLib(QStringLiteral("a.wln"),
             {FirstWheel(key(6, 5, 6, 10, 30)), FirstWheel(key(6, 2, 2, 20, 15)),
              FirstWheel(key(6, 1, 1, 20, 4)), FirstWheel(key(3, 1, 1, 5, 2)),
              FirstWheel(key(3, 2, 3, 9, 12))},
             200);
    tCdxFile cdx(folder());

    const QStringList pick6 = {"6/6", "5/5", "5/6", "4/4", "4/5", "4/6", "3/3"};
    for (int g = 0; g < pick6.size(); ++g)
        EXPECT_EQ(cdx.GuaranteeLabel(6, g), pick6[g]);
    EXPECT_EQ(cdx.GuaranteeLabel(10, 0), QStringLiteral("10/10"));
    EXPECT_EQ(cdx.GuaranteeLabel(10, 21), QStringLiteral("4/4"));
    EXPECT_EQ(cdx.GuaranteeLabel(10, 24), QStringLiteral("4/7"));
    EXPECT_EQ(cdx.GuaranteeLabel(10, 25), QString());
    EXPECT_EQ(cdx.GuaranteeLabel(3, 5), QStringLiteral("1/3"));
    EXPECT_EQ(cdx.GuaranteeLabel(3, 6), QString());

    // pick 6 stops at m = 2, so its 1/1 wheel has no column; pick 3 goes down to m = 1
    EXPECT_EQ(cdx.GuaranteeColumns(6, 0), std::vector<int>({2, 10}));
    EXPECT_EQ(cdx.GuaranteeColumns(7, 1), std::vector<int>({2, 10}));
    EXPECT_EQ(cdx.GuaranteeColumns(3, 0), std::vector<int>({2, 3}));
    EXPECT_EQ(cdx.BestWheel(6, 0, GuaranteeIndex(6, 1, 1), 20), key(6, 1, 1, 20, 4));
}

TEST_F(Catalogue, NumbersAndCostOrdersListEveryWheelOnce)
{
    // pick 5 wheels over a spread of numbers, combinations and guarantees
    const std::vector<uint32_t> fives = {key(5, 3, 5, 12, 10), key(5, 3, 4, 12, 10), key(5, 4, 5, 12, 30),
                                         key(5, 3, 3, 8, 30),  key(5, 2, 5, 20, 6),  key(5, 4, 4, 9, 40),
                                         key(5, 3, 4, 15, 18)};
    std::vector<tLibWheel> wheels;
    for (uint32_t k : fives)
        wheels.push_back(FirstWheel(k));
    wheels.push_back(FirstWheel(k6of9));
    writeLib(QStringLiteral("a.wln"), wheels, 96);
    tCdxFile cdx(folder());

    ASSERT_EQ(cdx.CountByNumbers(5, 0), 7);
    ASSERT_EQ(cdx.CountByCost(5, 0), 7);
    EXPECT_EQ(cdx.CountByNumbers(6, 1), 7);
    EXPECT_EQ(cdx.CountByNumbers(6, 0), 1);
    std::vector<uint32_t> byNumbers;
    std::vector<uint32_t> byCost;
    for (int row = 1; row <= 7; ++row)
        byNumbers.push_back(cdx.WheelByNumbers(5, 0, row));
    for (int place = 0; place < 7; ++place)
        byCost.push_back(cdx.WheelByCost(5, 0, place));
    EXPECT_EQ(byNumbers,
              std::vector<uint32_t>({fives[3], fives[5], fives[1], fives[0], fives[2], fives[6], fives[4]}));
    EXPECT_EQ(byCost,
              std::vector<uint32_t>({fives[4], fives[1], fives[0], fives[6], fives[3], fives[2], fives[5]}));
    EXPECT_EQ(cdx.WheelByNumbers(6, 1, 2), fives[5]);
    EXPECT_EQ(cdx.WheelByNumbers(5, 0, 0), 0u);
    EXPECT_EQ(cdx.WheelByNumbers(5, 0, 8), 0u);
    EXPECT_EQ(cdx.WheelByCost(5, 0, -1), 0u);
    EXPECT_EQ(cdx.WheelByCost(5, 0, 7), 0u);

    const struct
    {
        int value, power, numbersRow, costRow;
    } firsts[] = {{1, 0, 1, 1},  {9, 0, 2, 2},  {10, 0, 3, 2}, {12, 0, 3, 4}, {13, 1, 3, 4},
                  {13, 0, 6, 4}, {30, 0, 8, 5}, {31, 0, 8, 7}, {41, 0, 8, 8}};
    for (const auto& f : firsts) {
        EXPECT_EQ(cdx.FirstRowByNumbers(f.value, 5 + f.power, f.power), f.numbersRow) << f.value;
        EXPECT_EQ(cdx.FirstRowByCost(f.value, 5 + f.power, f.power), f.costRow) << f.value;
    }
}

TEST_F(Catalogue, LargestNumbersReachPastSixtyOnlyThroughSixty)
{
    const int g = GuaranteeIndex(3, 2, 3);
    writeLib(QStringLiteral("a.wln"),
             {FirstWheel(key(3, 2, 3, 10, 20)), FirstWheel(key(3, 2, 3, 30, 100)),
              FirstWheel(key(3, 2, 3, 70, 400)), FirstWheel(key(3, 1, 2, 80, 40))},
             8);
    {
        tCdxFile cdx(folder());
        EXPECT_EQ(cdx.MaxNumbers(3, 0), 30); // the lone 1/2 wheel is no range
        EXPECT_EQ(cdx.MaxNumbers(4, 1), 31);
        EXPECT_EQ(cdx.BestWheel(3, 0, g, 70), key(3, 2, 3, 70, 400));
    }
    writeLib(QStringLiteral("b.wln"), {FirstWheel(key(3, 2, 3, 60, 300))}, 8);
    tCdxFile cdx(folder());
    EXPECT_EQ(cdx.MaxNumbers(3, 0), 70);
}

TEST_F(Catalogue, FetchWheelAndGuaranteeTables)
{
    std::vector<uint16_t> table(TableEntriesOfPick(6));
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i] = static_cast<uint16_t>(2 * i + 1);
    const uint32_t zeroTable = key(6, 4, 4, 10, 20);
    const uint32_t full = key(6, 6, 6, 13, 1716);
    writeLib(QStringLiteral("a.wln"), {FirstWheel(k6of12in30, 0, table),
                                       FirstWheel(zeroTable, 0, std::vector<uint16_t>(table.size(), 0)),
                                       FirstWheel(k6of9),
                                       {full, {}, {}}});
    tCdxFile cdx(folder());

    EXPECT_EQ(cdx.GuaranteeTable(k6of12in30), tBytes(table.begin(), table.end()));
    EXPECT_TRUE(cdx.GuaranteeTable(zeroTable).empty());
    EXPECT_TRUE(cdx.GuaranteeTable(k6of9).empty());
    const std::vector<uint16_t> fullTable = FullWheelTable(6, 13);
    const tBytes fullBytes = cdx.GuaranteeTable(full);
    ASSERT_EQ(fullBytes.size(), 2 * fullTable.size());
    EXPECT_EQ(fullBytes[0] | fullBytes[1] << 8, fullTable[0]);
    EXPECT_EQ(cdx.GuaranteeTable(key(6, 6, 6, 14, 3003)).size(),
              2 * fullTable.size()); // not in the catalogue

    cdx.CloseLibraries();
    const std::unique_ptr<tWheel> fetched = cdx.FetchWheel(k6of12in30);
    ASSERT_NE(fetched, nullptr) << cdx.ErrorText().toStdString();
    EXPECT_EQ(tBytes(fetched->Data().begin(), fetched->Data().end()), combinationsOf(k6of12in30));
    EXPECT_EQ(fetched->Table(), table);
    EXPECT_TRUE(logged("cdx.fetchwheel index = 3"));

    EXPECT_EQ(cdx.FetchWheel(k6of12in40), nullptr);
    EXPECT_EQ(cdx.ErrorText(), QStringLiteral("Wheel 64112.040 is not in the catalogue"));

    // a record whose key copy is not its index key is refused by both
    cdx.CloseLibraries();
    QByteArray bytes = ReadTestFile(path("a.wln"));
    int entryAt = kLibHeaderSize;
    while (le32At(bytes, entryAt) != k6of12in30)
        entryAt += 8;
    qToLittleEndian<quint32>(k6of12in40, bytes.data() + le32At(bytes, entryAt + 4));
    ASSERT_TRUE(WriteTestFile(path("a.wln"), bytes));
    const QString refused =
        QString::asprintf("Wheel record 3 holds key %08X, its index key is %08X", k6of12in40, k6of12in30);
    EXPECT_EQ(cdx.FetchWheel(k6of12in30), nullptr);
    EXPECT_EQ(cdx.ErrorText(), refused);
    EXPECT_TRUE(cdx.GuaranteeTable(k6of12in30).empty());
    EXPECT_EQ(cdx.ErrorText(), refused);

    // the library replaced by another under the same name: no wrong wheel comes back
    cdx.CloseLibraries();
    writeLib(QStringLiteral("a.wln"), {FirstWheel(k5of10), FirstWheel(k6of12in30)});
    EXPECT_EQ(cdx.FetchWheel(k6of9), nullptr);
    EXPECT_EQ(cdx.ErrorText(), QStringLiteral("Library a.wln no longer holds wheel 63309.008 as number 4"));
    EXPECT_TRUE(cdx.GuaranteeTable(k6of9).empty());
}

} // namespace
