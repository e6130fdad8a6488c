/*
 * Checks the saved wheels store from both sides: through its accessors and through the raw bytes
 * of its file. Most tests open a store on a temporary folder, change it, let it go out of scope so
 * that its destructor saves, and then open the file again or read its bytes. The fixture records
 * prompts in place of showing them, so messages can be counted and compared. seenAll() turns a
 * store into plain values that can be compared after the store itself is gone. Later tests damage
 * the bytes, block the renaming of a bad file, or let two stores work on one file.
 */
#include "SavedWheelFixtures.h"
#include "engine/uCombi.h"
#include "platform/uPrompts.h"
#include "storage/uSavedWheel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

// Must stay in the global namespace, where QString lives, or GoogleTest's lookup would not find
// it.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// Everything the store tells about one entry.
struct tSeen
{
    uint32_t key = 0;
    int powerCount = 0;
    int topNumber = 0;
    int totalPick = 0;
    double savedAt = 0;
    tNumbersList numbers{};
    int highest = 0;
    QString lotto;
    QString reference;

    // The comparison is exact, also for the savedAt double, so a time that lost precision on its
    // way through the file would fail a test.
    friend bool operator==(const tSeen&, const tSeen&) = default;
    friend void PrintTo(const tSeen& s, std::ostream* out)
    {
        *out << "{key " << s.key << ", pw " << s.powerCount << ", top " << s.topNumber << ", pick "
             << s.totalPick << ", at " << s.savedAt << ", count " << int(s.numbers[0]) << ", highest "
             << s.highest << ", lotto \"" << s.lotto.toStdString() << "\", ref \""
             << s.reference.toStdString() << "\"}";
    }
};

// The values fill tSeen by position, so their order must follow the order of its fields.
tSeen seen(const tSavedWheels& store, int n)
{
    return {store.Key(n),           store.PowerCount(n), store.TopNumber(n),
            store.TotalPick(n),     store.SavedAt(n),    store.Numbers(n),
            store.HighestNumber(n), store.LottoText(n),  store.Reference(n)};
}

std::vector<tSeen> seenAll(const tSavedWheels& store)
{
    std::vector<tSeen> all;
    for (int n = 0; n < store.Count(); ++n)
        all.push_back(seen(store, n));
    return all;
}

// A missing file and an empty one both give an empty array; a test that must tell them apart needs
// QFileInfo::exists.
QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The ASSERT ends only this helper. The test goes on after a failed open, though it is marked as
// failed.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Reads four bytes, lowest first, by starting at the highest: F4 01 00 00 gives 0x1F4 = 500. The
// cast to uint8_t keeps a byte above 0x7F from being sign-extended into the upper bits.
uint32_t headerField(const QByteArray& file, int offset)
{
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<uint8_t>(file[offset + i]);
    return value;
}

// The inverse of headerField: writes the lowest byte first, so 500 becomes F4 01 00 00. The four
// bytes must already exist in the array.
void putField(QByteArray& file, int offset, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        file[offset + i] = static_cast<char>(value >> (8 * i));
}

// Members are destroyed in reverse order: the guard before the prompts it refers to, and the
// folder last. A store created in a test body dies before all three, so its save at exit still
// finds the folder and the recorder.
class SavedWheelsTest : public ::testing::Test
{
protected:
    QString folder() const { return dir.path() + QLatin1Char('/'); }
    QString file() const { return dir.filePath(kSavedWheelsFileName); }
    std::unique_ptr<tSavedWheels> open(bool quiet = false)
    {
        return std::make_unique<tSavedWheels>(folder(), quiet);
    }
    // Takes the wheel by value because Add writes the saved index and time into the wheel it is
    // given; the copy lets callers pass a temporary.
    void add(tSavedWheels& store, tWheel wheel) { ASSERT_TRUE(store.Add(wheel)); }

    QTemporaryDir dir;
    tRecordingPrompts prompts;
    tPromptsGuard guard{prompts};
};

TEST_F(SavedWheelsTest, EmptyStoreLeavesNoFileAndDeletingTheLastWheelRemovesIt)
{
    {
        // Each block stands for one run of a program: its end destroys the store, which saves if
        // something changed. Nothing changes in this one, so no file may appear.
        auto store = open();
        EXPECT_EQ(store->Count(), 0);
        EXPECT_TRUE(store->ErrorText().isEmpty());
    }
    EXPECT_FALSE(QFileInfo::exists(file()));
    {
        auto store = open();
        add(*store, FullWheel(3, 5, 0, {1, 2, 3, 4, 5}));
    }
    ASSERT_TRUE(QFileInfo::exists(file())) << "a changed store is saved at exit";
    {
        auto store = open();
        ASSERT_EQ(store->Count(), 1);
        EXPECT_FALSE(store->IsDirty());
        // With its last wheel gone, the changed store removes the file at the end of the block
        // instead of writing an empty one.
        EXPECT_TRUE(store->Delete(0));
    }
    EXPECT_FALSE(QFileInfo::exists(file()));
    EXPECT_TRUE(prompts.Shown().isEmpty());
}

TEST_F(SavedWheelsTest, SavedWheelsReadBackFieldByFieldBeforeAndAfterCompaction)
{
    tWheel six = FullWheel(6, 8, 0, {3, 9, 12, 20, 31, 40, 41, 44}, QStringLiteral("Office pool"),
                           QStringLiteral("fl6;FL"));
    // The first number, 7, is the power number and the other seven fill the positions, eight in
    // total. That is why totalPick below is 5 + 1 = 6 and numbers[0], the count, is 8.
    tWheel fivePower =
        FullWheel(5, 7, 1, {7, 1, 2, 3, 4, 5, 6, 8}, QStringLiteral("Caf\u00e9 group"), QStringLiteral(";"));
    tWheel fourPowers = FullWheel(4, 6, 2, {10, 11, 1, 2, 3, 4, 5, 6});
    // A lottery top number above the highest number played (11) lets the test tell topNumber and
    // highest apart.
    fourPowers.SetLotteryTopNumber(59);

    // The times before and after bracket the adding, so each savedAt can be checked without
    // knowing it exactly.
    const double before = DaysOfDateTime(QDateTime::currentDateTime());
    std::vector<tSeen> expected;
    {
        auto store = open();
        for (tWheel* wheel : {&six, &fivePower, &fourPowers}) {
            ASSERT_TRUE(store->Add(*wheel));
            EXPECT_EQ(wheel->SavedIndex(), store->Count() - 1);
            EXPECT_EQ(wheel->SavedAt(), store->SavedAt(store->Count() - 1));
        }
        expected = seenAll(*store);
    }
    const double after = DaysOfDateTime(QDateTime::currentDateTime());

    ASSERT_EQ(expected.size(), 3u);
    EXPECT_EQ(expected[0].key, six.Key());
    EXPECT_EQ(expected[0].topNumber, 44);
    EXPECT_EQ(expected[0].highest, 44);
    EXPECT_EQ(expected[0].lotto, QStringLiteral("fl6;FL"));
    EXPECT_EQ(expected[1].totalPick, 6);
    EXPECT_EQ(expected[1].numbers[0], 8);
    EXPECT_EQ(expected[1].numbers[1], 7) << "power numbers first";
    EXPECT_EQ(expected[1].reference, QStringLiteral("Caf\u00e9 group"));
    EXPECT_EQ(expected[2].powerCount, 2);
    EXPECT_EQ(expected[2].topNumber, 59) << "the lottery's top number wins over the highest number";
    EXPECT_EQ(expected[2].highest, 11);
    EXPECT_EQ(expected[2].lotto, QString()) << "no lottery is stored as an empty text";
    for (const tSeen& entry : expected) {
        EXPECT_GE(entry.savedAt, before);
        EXPECT_LE(entry.savedAt, after);
    }

    {
        auto store = open();
        EXPECT_EQ(seenAll(*store), expected);
        // Deleting entry 1 moves the third wheel up to index 1, so the SetLottoText below hits the
        // four-pick wheel. The erase on the expected list follows the same shift.
        store->Delete(1);
        store->SetReference(0, QStringLiteral("Office pool, second season"));
        store->SetLottoText(1, QStringLiteral("ga5"));
        ASSERT_LT(store->PoolLength(), 10 * store->Wasted()) << "enough waste to compact at save";
    }
    expected.erase(expected.begin() + 1);
    expected[0].reference = QStringLiteral("Office pool, second season");
    expected[1].lotto = QStringLiteral("ga5");

    auto store = open();
    EXPECT_EQ(seenAll(*store), expected);
    EXPECT_EQ(store->Wasted(), 0u);
    // Each text costs its length plus one length byte, and a numbers text holds a count byte
    // before its numbers: eight numbers take 9 + 1. In the order lottery, numbers, reference this
    // gives 7 + 10 + 27 for the first wheel and 4 + 10 + 1 for the second, 59 bytes together.
    const uint32_t live = (6 + 1) + (9 + 1) + (26 + 1) + (3 + 1) + (9 + 1) + (0 + 1);
    EXPECT_EQ(store->PoolLength(), live);
    EXPECT_EQ(readBytes(file()).size(), kSavedWheelsHeaderBytes + live + 2 * kswIndexBytes);
}

TEST_F(SavedWheelsTest, SaveCompactsOnlyWhenThePoolIsUnderTenTimesTheWaste)
{
    struct tCase
    {
        int wasted;
        uint32_t poolAfter;
        uint32_t wastedAfter;
    };
    // The two cases lie on either side of the limit. With 60 wasted, 500 < 600 holds and the pool
    // shrinks to 440; with 50 wasted, 500 < 500 does not hold, so both the pool and its waste
    // stay.
    for (const tCase& c : {tCase{60, 440, 0}, tCase{50, 500, 50}}) {
        SCOPED_TRACE(c.wasted);
        {
            auto store = open();
            // The second round finds the file of the first one and has to start from an empty
            // pool.
            store->Clear();
            // Each entry: lotto 1 + 6, numbers 1 + 7, reference 1 + 84 = 100 pool bytes.
            for (int i = 0; i < 5; ++i)
                add(*store, FullWheel(3, 6, 0, {1, 2, 3, 4, 5, 6}, QString(84, QChar('a' + i)),
                                      QStringLiteral("fl3;FL")));
            ASSERT_EQ(store->PoolLength(), 500u);
            // The shorter reference is written over the old one, so the pool stays at 500 and the
            // difference in length becomes waste: 84 - 24 = 60 in the first case.
            store->SetReference(0, QString(84 - c.wasted, QLatin1Char('z')));
            ASSERT_EQ(store->Wasted(), uint32_t(c.wasted));
        }
        const QByteArray bytes = readBytes(file());
        // Offset 8 of the header holds the pool length and offset 12 the wasted bytes.
        EXPECT_EQ(headerField(bytes, 8), c.poolAfter);
        EXPECT_EQ(headerField(bytes, 12), c.wastedAfter);
        auto store = open();
        EXPECT_EQ(store->Reference(0), QString(84 - c.wasted, QLatin1Char('z')));
        EXPECT_EQ(store->Reference(4), QString(84, QLatin1Char('e')));
    }
}

TEST_F(SavedWheelsTest, ReferenceSayingNotSavedIsStoredEmpty)
{
    // The words "not saved" count in any case and anywhere in the text, but the space is needed:
    // "Notsaved" is kept as an ordinary reference.
    const std::vector<std::pair<QString, QString>> cases = {
        {QStringLiteral("(Not Saved)"), QString()},
        {QStringLiteral("NOT SAVED"), QString()},
        {QStringLiteral("wheel not saved yet"), QString()},
        {QStringLiteral("Notsaved"), QStringLiteral("Notsaved")},
        {QStringLiteral("Saved at noon"), QStringLiteral("Saved at noon")},
    };
    auto store = open();
    for (const auto& [reference, stored] : cases) {
        add(*store, FullWheel(3, 4, 0, {1, 2, 3, 4}, reference));
        EXPECT_EQ(store->Reference(store->Count() - 1), stored) << reference.toStdString();
    }
}

TEST_F(SavedWheelsTest, ShorterTextStaysInPlaceAndLongerMovesToThePoolEnd)
{
    auto store = open();
    add(*store, FullWheel(3, 4, 0, {1, 2, 3, 4}, QStringLiteral("Twelve chars"), QStringLiteral("ny;NY")));
    // Saving clears the dirty flag, so the next check can show that setting an equal text does not
    // raise it again.
    store->Save();
    const uint32_t offset = store->Entry(0).reference;
    const uint32_t pool = store->PoolLength();

    store->SetReference(0, QStringLiteral("Twelve chars"));
    EXPECT_FALSE(store->IsDirty()) << "the same text changes nothing";

    store->SetReference(0, QStringLiteral("Short"));
    EXPECT_TRUE(store->IsDirty());
    EXPECT_EQ(store->Entry(0).reference, offset);
    EXPECT_EQ(store->PoolLength(), pool);
    // "Twelve chars" has 12 characters and "Short" has 5, which leaves 7 unused bytes behind it.
    EXPECT_EQ(store->Wasted(), 7u);

    store->SetReference(0, QStringLiteral("Wordy"));
    EXPECT_EQ(store->Entry(0).reference, offset) << "equal length overwrites";
    EXPECT_EQ(store->Wasted(), 7u);

    store->SetReference(0, QStringLiteral("Much longer than before"));
    EXPECT_EQ(store->Entry(0).reference, pool);
    EXPECT_EQ(store->PoolLength(), pool + 1 + 23);
    // The old place is given up whole: its 5 characters and its length byte join the 7 bytes
    // already wasted, 13 in all. The new text takes 1 + 23 bytes at the old pool end.
    EXPECT_EQ(store->Wasted(), 7u + 5 + 1);
    EXPECT_EQ(store->Reference(0), QStringLiteral("Much longer than before"));

    store->SetLottoText(0, QStringLiteral("nylotto;NY"));
    EXPECT_EQ(store->Entry(0).lottoText, pool + 1 + 23);
    EXPECT_EQ(store->LottoText(0), QStringLiteral("nylotto;NY"));
    EXPECT_EQ(store->Reference(0), QStringLiteral("Much longer than before"));

    // A text over the limit is cut to kMaxPoolText characters and not refused.
    store->SetReference(0, QString(300, QLatin1Char('x')));
    EXPECT_EQ(store->Reference(0), QString(kMaxPoolText, QLatin1Char('x')));
}

TEST_F(SavedWheelsTest, FilterListsEntriesByTotalPickInIndexOrder)
{
    auto store = open();
    add(*store, FullWheel(5, 6, 1, {9, 1, 2, 3, 4, 5, 6}, QStringLiteral("five plus power")));
    add(*store, FullWheel(4, 5, 0, {1, 2, 3, 4, 5}, QStringLiteral("four")));
    add(*store, FullWheel(6, 7, 0, {1, 2, 3, 4, 5, 6, 7}, QStringLiteral("six")));

    // The filter compares the total pick, power numbers included, so the 5 + 1 wheel is listed
    // beside the six-pick ones.
    store->SetFilter(6);
    ASSERT_EQ(store->Count(), 2);
    EXPECT_EQ(store->Reference(0), QStringLiteral("five plus power"));
    EXPECT_EQ(store->Reference(1), QStringLiteral("six"));
    // Under a filter the accessors take row numbers of the filtered list; IndexOf turns a row into
    // the place in the whole index. Row 1 is entry 2 here, as "four" at index 1 is hidden.
    EXPECT_EQ(store->IndexOf(1), 2);
    EXPECT_EQ(store->TotalPick(0), 6);
    EXPECT_EQ(store->TotalPick(1), 6);

    add(*store, FullWheel(6, 6, 0, {1, 2, 3, 4, 5, 6}, QStringLiteral("another six")));
    EXPECT_EQ(store->Count(), 3) << "adding re-applies the filter";
    // Row 1 is "six" and not the hidden "four", which has to show up again once the filter is
    // lifted.
    EXPECT_TRUE(store->Delete(1));
    ASSERT_EQ(store->Count(), 2);
    EXPECT_EQ(store->Reference(1), QStringLiteral("another six"));

    store->SetFilter(0);
    ASSERT_EQ(store->Count(), 3);
    EXPECT_EQ(store->Reference(1), QStringLiteral("four"));

    // With three entries, 3 is the first index past the end. Reads outside the range give zero or
    // empty values, and changes there do nothing.
    EXPECT_EQ(store->Key(3), 0u);
    EXPECT_EQ(store->Reference(-1), QString());
    EXPECT_EQ(store->Numbers(7), tNumbersList{});
    EXPECT_FALSE(store->Delete(3));
    store->SetReference(3, QStringLiteral("nothing there"));
    EXPECT_EQ(store->Count(), 3);
}

TEST_F(SavedWheelsTest, BadFileStartsEmptyIsReportedAndKeptAside)
{
    QByteArray valid;
    {
        auto store = tSavedWheels::AtPath(dir.filePath(QStringLiteral("valid.swn")), true);
        add(*store, FullWheel(3, 4, 0, {1, 2, 3, 4}, QStringLiteral("kept")));
        // FileBytes gives the file image directly, so the test needs no save to get valid bytes to
        // damage.
        valid = store->FileBytes();
    }
    QByteArray badSignature = valid;
    badSignature[1] = 'N';
    QByteArray newerVersion = valid;
    newerVersion[4] = 1;
    // The version is stored lowest byte first at offsets 4 and 5, so 01 01 reads as 1 + 256 = 257.
    newerVersion[5] = 1; // 257
    struct tCase
    {
        const char* name;
        QByteArray bytes;
        QString error;
    };
    const std::vector<tCase> cases = {
        {"too short", valid.left(10), kSavedTooShort},
        {"signature", badSignature, kSavedBadSignature},
        {"version 257", newerVersion, kSavedWrongVersion},
        {"cut index", valid.chopped(1), kSavedTruncated},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the folder removes the file kept in the round before, so each case gets the
        // first name, mirelwn.bad.swn.
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
        writeBytes(file(), c.bytes);
        const qsizetype shownBefore = prompts.Shown().size();
        const QString kept = dir.filePath(QStringLiteral("mirelwn.bad.swn"));
        {
            auto store = open();
            EXPECT_EQ(store->Count(), 0);
            EXPECT_EQ(store->ErrorText(), c.error);
            EXPECT_EQ(store->KeptFileName(), kept);
            ASSERT_EQ(prompts.Shown().size(), shownBefore + 1);
            const tRecordingPrompts::tShown& shown = prompts.Shown().last();
            EXPECT_EQ(shown.kind, tPromptKind::Info);
            EXPECT_EQ(shown.text, c.error + QStringLiteral("\n\n") + kSavedEmptyCreated +
                                      QStringLiteral("\n\nThe previous file has been kept as ") + kept +
                                      QLatin1Char('.'));
            // Adding a wheel makes the store write a new file at the end of the block, which must
            // not touch the one kept aside.
            add(*store, FullWheel(3, 3, 0, {7, 8, 9}, QStringLiteral("new")));
        }
        EXPECT_EQ(readBytes(kept), c.bytes) << "the bad file survives the next save";
        EXPECT_EQ(tSavedWheels::OpenForReading(file())->Reference(0), QStringLiteral("new"));
    }

    // the empty file the message promises is there after the program ends
    writeBytes(file(), badSignature);
    // Opens and destroys the store at once, with no change made to it. Unlike a store that found
    // no file, it must still leave an empty file behind.
    open().reset();
    EXPECT_TRUE(QFileInfo::exists(file()));
    {
        auto reopened = tSavedWheels::OpenForReading(file());
        EXPECT_EQ(reopened->ErrorText(), QString());
        EXPECT_EQ(reopened->Count(), 0);
    }
    ASSERT_EQ(prompts.Shown().size(), qsizetype(cases.size()) + 1)
        << "the empty file opens without a message";

    writeBytes(file(), newerVersion);
    auto quiet = open(true);
    EXPECT_EQ(prompts.Shown().size(), qsizetype(cases.size()) + 1) << "quiet shows nothing";
    // The last round of the loop left mirelwn.bad.swn and the open after it took mirelwn.bad2.swn,
    // so the third bad file gets number 3.
    EXPECT_EQ(quiet->KeptFileName(), dir.filePath(QStringLiteral("mirelwn.bad3.swn")));
    EXPECT_EQ(readBytes(quiet->KeptFileName()), newerVersion);
}

TEST_F(SavedWheelsTest, BadFileThatCannotBeRenamedAsideIsNeverOverwritten)
{
    const QString backup = dir.filePath(QStringLiteral("backup.swn"));
    {
        auto other = tSavedWheels::AtPath(backup, true);
        add(*other, FullWheel(3, 3, 0, {4, 5, 6}, QStringLiteral("backed up")));
    }
    writeBytes(dir.filePath(QStringLiteral("mirelwn.bad.swn")), "taken");
    // Takes the names from bad2 to bad999 as well, so that no free name is left for keeping the
    // bad file.
    for (int n = 2; n < 1000; ++n)
        writeBytes(dir.filePath(QStringLiteral("mirelwn.bad%1.swn").arg(n)), "taken");
    // The length is given because the bytes contain zeros, at which a plain C string would end.
    // The version bytes 02 01 read as 258.
    const QByteArray bad("\x1Answ\x02\x01\0\0\0\0\0\0\0\0\0\0", 16);
    writeBytes(file(), bad);

    auto store = open();
    EXPECT_EQ(store->ErrorText(), kSavedWrongVersion);
    EXPECT_TRUE(store->KeptFileName().isEmpty());
    EXPECT_EQ(prompts.Shown().last().text, kSavedWrongVersion + QStringLiteral("\n\n") + kSavedLeftAsItIs);
    add(*store, FullWheel(3, 3, 0, {1, 2, 3}, QStringLiteral("new")));
    // Save and Restore would both replace the bad file while no copy of it exists, so both must
    // throw and leave the disk and the store in memory unchanged.
    EXPECT_THROW(store->Save(), ESavedWheels);
    EXPECT_THROW(store->Restore(backup), ESavedWheels);
    EXPECT_EQ(readBytes(file()), bad);
    EXPECT_EQ(store->Reference(0), QStringLiteral("new"));

    // One free name is enough: the next Save tries the renaming again, keeps the bad file as
    // number 7 and only then writes its own.
    QFile::remove(dir.filePath(QStringLiteral("mirelwn.bad7.swn")));
    store->Save();
    EXPECT_EQ(store->KeptFileName(), dir.filePath(QStringLiteral("mirelwn.bad7.swn")));
    EXPECT_EQ(readBytes(store->KeptFileName()), bad);
    EXPECT_EQ(tSavedWheels::OpenForReading(file())->Reference(0), QStringLiteral("new"));
}

TEST_F(SavedWheelsTest, OffsetsAndLengthsOutsideThePoolGiveEmptyTexts)
{
    QByteArray bytes;
    {
        auto store = tSavedWheels::AtPath(dir.filePath(QStringLiteral("valid.swn")), true);
        add(*store, FullWheel(3, 4, 0, {1, 2, 3, 4}, QStringLiteral("xyz"), QStringLiteral("lotto")));
        bytes = store->FileBytes();
    }
    // The index follows the pool, so the single entry starts right after header and pool. Its
    // lottery, numbers and reference offsets sit at 16, 20 and 24 bytes into the entry.
    const uint32_t poolLength = headerField(bytes, 8);
    const int entry = kSavedWheelsHeaderBytes + int(poolLength);
    putField(bytes, entry + 16, poolLength);     // just past the pool
    putField(bytes, entry + 20, poolLength - 1); // the last byte, 'z', read as a length
    // The largest 32-bit offset; adding 1 to it in 32 bits wraps to 0, so a check written as
    // offset + 1 could let it pass.
    putField(bytes, entry + 24, 0xFFFFFFFF);

    auto store = tSavedWheels::FromBytes(bytes);
    ASSERT_EQ(store->Count(), 1);
    EXPECT_EQ(store->LottoText(0), QString());
    EXPECT_EQ(store->Numbers(0), tNumbersList{});
    EXPECT_EQ(store->HighestNumber(0), 0);
    EXPECT_EQ(store->Reference(0), QString());
    // An entry with broken offsets can still be given a new text. Compact then has to rebuild the
    // pool without reading through the other two bad offsets.
    store->SetReference(0, QStringLiteral("fixed"));
    store->Compact();
    auto again = tSavedWheels::FromBytes(store->FileBytes());
    EXPECT_EQ(again->Reference(0), QStringLiteral("fixed"));
    EXPECT_EQ(again->Key(0), store->Key(0));
}

TEST_F(SavedWheelsTest, BackupAndRestoreRoundTrip)
{
    const QString backup = dir.filePath(QStringLiteral("SavedWheelsBackup.swn"));
    auto store = open();
    add(*store, FullWheel(3, 4, 0, {1, 2, 3, 4}, QStringLiteral("first")));
    add(*store, FullWheel(4, 5, 1, {6, 1, 2, 3, 4, 5}, QStringLiteral("second")));
    store->Backup(backup);
    // Backup also brings the store's own file up to date, so the dirty flag is clear and both
    // files hold the same bytes.
    EXPECT_FALSE(store->IsDirty());
    EXPECT_EQ(readBytes(backup), readBytes(file()));
    const std::vector<tSeen> both = seenAll(*store);
    EXPECT_EQ(seenAll(*tSavedWheels::OpenForReading(backup)), both);

    store->Delete(0);
    // The filter is set so that the test can see Restore drop it; otherwise the restored four-pick
    // wheel alone would be listed.
    store->SetFilter(4);
    store->Restore(backup);
    EXPECT_EQ(store->Filter(), 0);
    EXPECT_EQ(seenAll(*store), both);
    EXPECT_FALSE(store->IsDirty());
    EXPECT_EQ(readBytes(file()), readBytes(backup));
}

TEST_F(SavedWheelsTest, RestoreRefusesABadOrMissingFileAndKeepsTheStore)
{
    auto store = open();
    add(*store, FullWheel(3, 4, 0, {1, 2, 3, 4}, QStringLiteral("mine")));
    store->Save();
    // This wheel exists only in memory. It would be lost if a failed Restore cleared or reloaded
    // the store before it had checked the new file.
    add(*store, FullWheel(3, 3, 0, {5, 6, 7}, QStringLiteral("unsaved")));
    const QByteArray onDisk = readBytes(file());

    const QString newer = dir.filePath(QStringLiteral("newer.swn"));
    QByteArray newerBytes = onDisk;
    newerBytes[4] = 1; // 257
    writeBytes(newer, newerBytes);
    const QString missing = dir.filePath(QStringLiteral("missing.swn"));

    for (const QString& path : {newer, missing}) {
        SCOPED_TRACE(path.toStdString());
        try {
            store->Restore(path);
            ADD_FAILURE() << "restore went ahead";
        } catch (const ESavedWheels& e) {
            EXPECT_EQ(QString::fromStdString(e.what()), store->ErrorText());
        }
        EXPECT_EQ(store->Count(), 2);
        EXPECT_EQ(store->Reference(1), QStringLiteral("unsaved"));
        EXPECT_TRUE(store->IsDirty());
        EXPECT_EQ(readBytes(file()), onDisk);
    }
    EXPECT_EQ(store->ErrorText(), QStringLiteral("No such file."));
    // ErrorText holds the latest failure: after the missing file it names that one, and another
    // try with the newer file replaces it.
    try {
        store->Restore(newer);
    } catch (const ESavedWheels&) {
    }
    EXPECT_EQ(store->ErrorText(), kSavedWrongVersion);
}

TEST_F(SavedWheelsTest, FailedSaveRaisesKeepsTheChangesAndIsShownAtExit)
{
    {
        // The folder "gone" is never created, so writing fails. The store is not quiet, so the
        // failure at exit can show a box.
        auto store = tSavedWheels::AtPath(dir.filePath(QStringLiteral("gone/mirelwn.swn")), false);
        add(*store, FullWheel(3, 4, 0, {1, 2, 3, 4}));
        EXPECT_THROW(store->Save(), ESavedWheels);
        EXPECT_TRUE(store->IsDirty());
        EXPECT_THROW(store->Backup(dir.filePath(QStringLiteral("gone/backup.swn"))), ESavedWheels);
    }
    // Save and Backup threw without a prompt. The one box comes from the destructor, which tries
    // to save the still dirty store and reports the failure instead of throwing.
    ASSERT_EQ(prompts.Shown().size(), 1);
    EXPECT_EQ(prompts.Shown()[0].kind, tPromptKind::Error);
    EXPECT_TRUE(prompts.Shown()[0].text.startsWith(QStringLiteral("Unable to write the saved wheels file ")));
}

// Two programs hold the file; each saves what it changed without losing the other's.
TEST_F(SavedWheelsTest, ASaveMergesWhatAnotherProgramSavedMeanwhile)
{
    {
        auto store = open();
        add(*store, FullWheel(3, 4, 0, {1, 2, 3, 4}, QStringLiteral("kept")));
        add(*store, FullWheel(3, 4, 0, {5, 6, 7, 8}, QStringLiteral("renamed")));
        add(*store, FullWheel(3, 4, 0, {9, 10, 11, 12}, QStringLiteral("deleted")));
    }
    // Both stores read the same three wheels before either saves, so the second one saves over a
    // file that has changed since it was read.
    auto first = open();
    auto second = open();
    add(*first, FullWheel(3, 5, 0, {1, 2, 3, 4, 5}, QStringLiteral("first")));
    first->SetReference(0, QStringLiteral("kept by first"));
    first->Save();
    ASSERT_TRUE(second->Delete(2));
    second->SetReference(1, QStringLiteral("renamed by second"));
    add(*second, FullWheel(3, 6, 0, {1, 2, 3, 4, 5, 6}, QStringLiteral("second")));
    second->Save();

    QStringList references;
    for (int n = 0; n < second->Count(); ++n)
        references << second->Reference(n);
    // The merge keeps the first program's rename and new wheel, applies the second's rename and
    // deletion, and puts the second's own new wheel last. The store in memory takes over the
    // merged list too.
    EXPECT_EQ(references, QStringList({"kept by first", "renamed by second", "first", "second"}));
    EXPECT_EQ(seenAll(*tSavedWheels::OpenForReading(file())), seenAll(*second));

    // A store that found no file and changed nothing leaves the others' wheels.
    auto empty = [&] {
        // The file is moved away while the store opens and put back afterwards. The store believes
        // there is no file, and its destructor must not remove the one that is now there.
        QFile::rename(file(), file() + QStringLiteral(".aside"));
        auto store = open();
        QFile::rename(file() + QStringLiteral(".aside"), file());
        return store;
    }();
    empty.reset();
    // A file opened for reading and saved explicitly counts as read too.
    auto view = tSavedWheels::OpenForReading(file());
    EXPECT_EQ(view->Count(), 4);
    view->SetReference(0, QStringLiteral("viewed"));
    view->Save();
    const auto after = tSavedWheels::OpenForReading(file());
    EXPECT_EQ(after->Count(), 4);
    EXPECT_EQ(after->Reference(0), QStringLiteral("viewed"));
}

TEST_F(SavedWheelsTest, ClearEmptiesTheStoreAndItsFile)
{
    auto store = open();
    add(*store, FullWheel(3, 4, 0, {1, 2, 3, 4}, QStringLiteral("one")));
    store->Save();
    store->SetFilter(3);
    // Clear drops the filter and the pool as well as the wheels, but the file goes only with the
    // next Save.
    store->Clear();
    EXPECT_EQ(store->Count(), 0);
    EXPECT_EQ(store->Filter(), 0);
    EXPECT_EQ(store->PoolLength(), 0u);
    EXPECT_TRUE(store->IsDirty());
    store->Save();
    EXPECT_FALSE(QFileInfo::exists(file()));
}

TEST(SavedWheelDates, DaysCountFromTheEndOf1899)
{
    struct tCase
    {
        QDateTime time;
        double days;
    };
    // Day 0 is midnight of 30 December 1899 and the fraction is the part of the day gone by: 18:00
    // gives 0.75. Before day 0 the count stays linear, so 06:00 on the 29th is -1 + 0.25 = -0.75.
    const std::vector<tCase> cases = {
        {QDateTime(QDate(1899, 12, 30), QTime(18, 0)), 0.75},
        {QDateTime(QDate(2023, 3, 15), QTime(12, 0)), 45000.5},
        {QDateTime(QDate(1899, 12, 29), QTime(6, 0)), -0.75},
    };
    for (const tCase& c : cases) {
        EXPECT_DOUBLE_EQ(DaysOfDateTime(c.time), c.days);
        EXPECT_EQ(DateTimeOfDays(c.days), c.time);
    }
    // A value that is not a number, or lies far outside the range of dates, gives an invalid
    // QDateTime.
    EXPECT_FALSE(DateTimeOfDays(std::nan("")).isValid());
    EXPECT_FALSE(DateTimeOfDays(1e300).isValid());
}

} // namespace
