/*
 * Runs TZvhList2 over a folder of small lottery files and checks which files it lists, in what
 * order and with which header values, and how its cache file spares later reads. SetUp writes the
 * abbreviations and then the files, all with one fixed time stamp. A list saves its cache when it
 * is destroyed, so the cache tests hold lists in blocks: the next list starts from what the last
 * one left on disk, and the number of headers read shows how much of it was used.
 */
#include "HistcatFixtures.h"
#include "history/uStateAbbrev.h"
#include "history/uZvcommon.h"
#include "history/uZvhList2.h"
#include "uTestFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QtEndian>

#include <tuple>

namespace {

// The states after the semicolon are partners. They put pb0569 under New York and Ohio in addition
// to its own row.
const QByteArray kAbbrev = "NY=New York\r\nOH=Ohio\r\nWA=Washington\r\nCT=Connecticut\r\nFRA=France\r\n"
                           "ON=Ontario\r\nPB=Multi-State Powerball;NY,OH\r\n";

class ZvhListTest : public tPlacesTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(WriteTestFile(sharedFile(QStringLiteral("abbrev.dat")), kAbbrev));
        abbrev = std::make_unique<tStateAbbrev>(places());
        ASSERT_TRUE(QDir().mkpath(folder()));
        const auto lottery = [&](const char* name, tZvhDescription d) {
            WriteHistory(folder() + QLatin1String(name), d, stamp);
        };
        lottery("ny0659.zvh", Lottery(QStringLiteral("NY Lotto"), 6, 59, 12));
        lottery("ny0540.zvh", Lottery(QStringLiteral("Take 5"), 5, 39));
        lottery("oh0649.zvh", Lottery(QStringLiteral("Classic Lotto"), 6, 49));
        lottery("pb0569.zvh", Lottery(QStringLiteral("Powerball"), 5, 69));
        lottery("fra0549.zvh", Lottery(QStringLiteral("Loto"), 5, 49));
        lottery("cankenoa.zvh", Lottery(QStringLiteral("Ontario Keno"), 10, 70, 10, 20));
        lottery("ny0140.zvh", Lottery(QStringLiteral("Numbers"), 3, 40, 10, 1));
        // ct0544 is discontinued and stays out of the default list. wa0649, made from the same
        // description further down, is discontinued too but is listed under all the options tried
        // here.
        tZvhDescription dead = Lottery(QStringLiteral("Old Lotto"), 5, 44);
        dead.discontinued = true;
        lottery("ct0544.zvh", dead);
        dead.lotteryName = QStringLiteral("Lotto");
        dead.pickSize = 6;
        dead.mainCount = 6;
        // The description now picks six numbers, so the five-number drawings made for ct0544 would
        // no longer fit it.
        dead.drawings = Lottery(QString(), 6, 49).drawings;
        lottery("wa0649.zvh", dead);
        lottery("oh0649.aqd", Lottery(QStringLiteral("Classic Lotto"), 6, 49));
        ASSERT_TRUE(WriteTestFile(folder() + QStringLiteral("junk.zvh"), QByteArray(300, 'x')));
    }

    QString folder() const { return path(QStringLiteral("qd/")); }

    // state / name / kind of every entry, in order.
    static QStringList listing(const TZvhList2& list)
    {
        QStringList rows;
        // The strings go in with one arg call and the number with a second. The state "m%" brings
        // in a percent sign of its own, but a space follows it, so the second call does not take
        // it for a place marker.
        for (int i = 0; i < list.Count(); ++i)
            rows << QStringLiteral("%1 %2 %3 %4")
                        .arg(list.Group(i), list.Entry(i).state, list.Entry(i).name)
                        .arg(list.Entry(i).kind);
        return rows;
    }

    // Made in SetUp and not along with the fixture, because abbrev.dat has to be written first.
    std::unique_ptr<tStateAbbrev> abbrev;
    const QDateTime stamp = QDateTime(QDate(2024, 5, 1), QTime(12, 0), Qt::UTC);
};

// Nine rows stand for seven files, as pb0569 has its own row of kind 1 and two partner copies of
// kind 2. A copy is sorted in among the files of its state, here between ny0540 and ny0659.
// International rows follow those of the USA.
const QStringList kListing = {
    "USA m% pb0569 1",
    "USA New York ny0540 0",
    "USA New York pb0569 2",
    "USA New York ny0659 0",
    "USA Ohio pb0569 2",
    "USA Ohio oh0649 0",
    "USA Washington wa0649 0",
    "INTERNATIONAL France fra0549 0",
    "INTERNATIONAL Ontario cankenoa 0",
};

} // namespace

TEST(ZvhListNames, CodesAndInternationalFlags)
{
    // The columns are file name, title, international flag and code. Names starting with "can" do
    // not give CAN but the code of a province or region, and CN for plain can0649. The letters of
    // "keno" are no part of a code: "nykeno" gives NY, not NYK.
    const std::tuple<const char*, const char*, bool, const char*> cases[] = {
        {"ny0659", "NY Lotto", false, "NY"},
        {"fra0549", "Loto", true, "FRA"},
        {"nykeno", "Keno", false, "NY"},
        {"frakeno", "Keno", true, "FRA"},
        {"ab", "", false, "AB"},
        {"abc", "", false, "ABC"},
        {"cankenoa", "Ontario Keno", true, "ON"},
        {"canakeno", "Atlantic Keno", false, "AT"},
        {"can0bkeno", "Keno", false, "BC"},
        {"can0649", "Lotto 6/49", true, "CN"},
        {"can0649q", "Loto-Québec Québec 49", true, "QB"},
        {"can0649o", "OLG Lottario", true, "ON"},
        {"can0649l", "Lottario", true, "ON"},
        {"can0649w", "Western 649", true, "WE"},
        {"can0649b", "Colombie-Britannique 49", true, "BC"},
        {"can0649n", "Terre-Neuve Lotto", true, "AT"},
    };
    for (const auto& [name, title, international, code] : cases) {
        EXPECT_EQ(IsInternationalName(QLatin1String(name)), international) << name;
        EXPECT_EQ(ZvhListCode(QLatin1String(name), QString::fromUtf8(title)), QLatin1String(code)) << name;
    }
    EXPECT_EQ(MinMainNumbersFor(QStringLiteral("mirelwn")), 2);
    EXPECT_EQ(MinMainNumbersFor(QStringLiteral("zvhhttp")), 1);
}

TEST_F(ZvhListTest, ListsTheFolderInCatalogueOrder)
{
    const TZvhList2 list(folder(), *abbrev, QStringLiteral(".zvh"));
    EXPECT_EQ(listing(list), kListing);

    const tZvhListEntry& ny = list.Entry(list.Find(QStringLiteral("NY0659.zvh")));
    EXPECT_EQ(ny.code, QStringLiteral("NY"));
    EXPECT_EQ(ny.title, QStringLiteral("NY Lotto"));
    EXPECT_EQ(ny.pickSize, 6);
    EXPECT_EQ(ny.highest, 59);
    EXPECT_EQ(ny.drawings, 12u);
    // Twelve weekly drawings from 2 January 2023 put the last one 11 weeks later, on 20 March.
    EXPECT_EQ(ny.lastDate, DayNumber(QDate(2023, 1, 2).addDays(7 * 11)));
    EXPECT_EQ(ny.fileTime, stamp.toMSecsSinceEpoch());
    EXPECT_FALSE(ny.international);

    const int powerball = list.Find(QStringLiteral("pb0569"));
    EXPECT_EQ(list.Entry(powerball).kind, tZvhListEntry::ekHasPartners);
    EXPECT_EQ(list.StateCaption(powerball), QStringLiteral("Multi-State"));
    // The row after ny0540 is the New York copy of pb0569, which keeps the code PB and does not
    // take NY.
    EXPECT_EQ(list.Entry(1 + list.Find(QStringLiteral("ny0540"))).code, QStringLiteral("PB"));
    const tZvhListEntry& keno = list.Entry(list.Find(QStringLiteral("cankenoa")));
    EXPECT_EQ(keno.pickSize, 10);
    EXPECT_EQ(keno.code, QStringLiteral("ON"));
    EXPECT_EQ(list.Find(QStringLiteral("ny0140")), -1);
    EXPECT_EQ(list.Find(QStringLiteral("junk")), -1);
}

TEST_F(ZvhListTest, SwitchesListOneNumberAndDiscontinuedFiles)
{
    struct tCase
    {
        tZvhListOptions options;
        bool oneNumber;
        bool dead;
    };
    // In the last case the third option is 2, which keeps the one-number file out even though its
    // switch is on.
    const tCase cases[] = {
        {{true, false, 1}, true, false},
        {{false, true, 1}, false, true},
        {{true, true, 2}, false, true},
    };
    TZvhList2 list(folder(), *abbrev, QStringLiteral(".zvh"));
    for (const tCase& c : cases) {
        list.SetOptions(c.options);
        EXPECT_EQ(list.Find(QStringLiteral("ny0140")) >= 0, c.oneNumber);
        EXPECT_EQ(list.Find(QStringLiteral("ct0544")) >= 0, c.dead);
        EXPECT_GE(list.Find(QStringLiteral("wa0649")), 0);
    }
}

TEST_F(ZvhListTest, CacheServesUnchangedFilesAndRereadsChangedOnes)
{
    {
        const TZvhList2 first(folder(), *abbrev, QStringLiteral(".zvh"));
        // The folder has ten .zvh files. ny0140 is passed over without its header being read,
        // which leaves 9.
        EXPECT_EQ(first.HeadersRead(), 9);
        EXPECT_TRUE(first.CacheChanged());
    }
    const QByteArray cache = ReadTestFile(folder() + TZvhList2::kCacheName);
    // Partner copies are stored as entries of their own, so seven files fill nine entries.
    ASSERT_EQ(cache.size(), TZvhList2::kCacheHeaderSize + int(kListing.size()) * TZvhList2::kEntrySize);
    EXPECT_EQ(qFromLittleEndian<quint32>(cache.constData()), TZvhList2::kCacheMagic);
    EXPECT_EQ(qFromLittleEndian<quint32>(cache.constData() + 4), quint32(kListing.size()));
    EXPECT_EQ(cache[8], 5);
    {
        const TZvhList2 second(folder(), *abbrev, QStringLiteral(".zvh"));
        // The files no entry stands for (junk, the discontinued one) are read again.
        EXPECT_EQ(second.HeadersRead(), 2);
        EXPECT_FALSE(second.CacheChanged());
        EXPECT_EQ(listing(second), kListing);
    }
    EXPECT_EQ(ReadTestFile(folder() + TZvhList2::kCacheName), cache);

    WriteHistory(folder() + QStringLiteral("oh0649.zvh"), Lottery(QStringLiteral("Classic Lotto"), 6, 49, 30),
                 stamp.addSecs(60));
    ASSERT_TRUE(QFile::remove(folder() + QStringLiteral("fra0549.zvh")));
    {
        const TZvhList2 third(folder(), *abbrev, QStringLiteral(".zvh"));
        // The two files without an entry and the rewritten oh0649 make 3. The removed fra0549
        // costs no read.
        EXPECT_EQ(third.HeadersRead(), 3);
        EXPECT_EQ(third.Entry(third.Find(QStringLiteral("oh0649"))).drawings, 30u);
        EXPECT_EQ(third.Find(QStringLiteral("fra0549")), -1);
        EXPECT_EQ(third.Count(), int(kListing.size()) - 1);
    }
    const TZvhList2 fourth(folder(), *abbrev, QStringLiteral(".zvh"));
    EXPECT_EQ(fourth.HeadersRead(), 2);
    EXPECT_EQ(fourth.Entry(fourth.Find(QStringLiteral("oh0649"))).drawings, 30u);
}

TEST_F(ZvhListTest, UnusableCachesAreRebuilt)
{
    {
        const TZvhList2 first(folder(), *abbrev, QStringLiteral(".zvh"));
    }
    const QByteArray good = ReadTestFile(folder() + TZvhList2::kCacheName);
    QByteArray foreign = good;
    foreign[0] = 'X';
    QByteArray otherVersion = good;
    otherVersion[8] = 4;
    QByteArray oldNameRule = good;
    // Cache entries lie in listing order, so the index of a row in kListing leads to its offset in
    // the file.
    const int keno = int(kListing.indexOf(QStringLiteral("INTERNATIONAL Ontario cankenoa 0")));
    oldNameRule[TZvhList2::kCacheHeaderSize + keno * TZvhList2::kEntrySize] = 0;
    QByteArray twoOwnEntries = good;
    const int copy = int(kListing.indexOf(QStringLiteral("USA New York pb0569 2")));
    // With this byte at 0 the New York copy passes for a second own entry of pb0569.
    twoOwnEntries[TZvhList2::kCacheHeaderSize + copy * TZvhList2::kEntrySize + 3] = 0;
    const std::pair<const char*, QByteArray> cases[] = {
        {"foreign", foreign},
        {"other version", otherVersion},
        {"short", good.left(good.size() - 1)},
        {"old name rule", oldNameRule},
        {"two entries of one name", twoOwnEntries},
        {"empty", QByteArray()},
    };
    // One wrong or missing byte discards the whole cache: all 9 headers are read again, not just
    // the one behind the damaged entry. The files themselves stay the same, so the rebuilt cache
    // must equal the good one byte for byte.
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        ASSERT_TRUE(WriteTestFile(folder() + TZvhList2::kCacheName, bytes));
        QByteArray held = bytes;
        {
            // Given held, the list takes its cache from there and puts the new one back there. The
            // file on disk keeps the bad bytes, which the second list below then has to deal with.
            const TZvhList2 list(folder(), *abbrev, QStringLiteral(".zvh"), held);
            EXPECT_EQ(list.HeadersRead(), 9);
            EXPECT_EQ(listing(list), kListing);
        }
        EXPECT_EQ(held, good);
        EXPECT_EQ(ReadTestFile(folder() + TZvhList2::kCacheName), bytes);
        {
            const TZvhList2 list(folder(), *abbrev, QStringLiteral(".zvh"));
            EXPECT_EQ(list.HeadersRead(), 9);
            EXPECT_EQ(listing(list), kListing);
        }
        EXPECT_EQ(ReadTestFile(folder() + TZvhList2::kCacheName), good);
    }
}

TEST_F(ZvhListTest, ReadOnlyCacheIsLeftAlone)
{
    {
        TZvhList2 list(folder(), *abbrev, QStringLiteral(".zvh"));
        list.Rebuild();
        // Rebuild reads the headers a second time, but the count starts afresh and does not reach
        // 18. Neither the constructor nor Rebuild writes the cache file; it appears once the block
        // ends.
        EXPECT_EQ(list.HeadersRead(), 9);
        EXPECT_FALSE(QFile::exists(folder() + TZvhList2::kCacheName));
    }
    const QString cachePath = folder() + TZvhList2::kCacheName;
    const QByteArray cache = ReadTestFile(cachePath);
    ASSERT_FALSE(cache.isEmpty());
    ASSERT_TRUE(QFile::setPermissions(cachePath, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    // Without this removal the list would match the cache and have nothing to save. The old bytes
    // must then survive both SaveCache and the end of the list.
    ASSERT_TRUE(QFile::remove(folder() + QStringLiteral("ny0540.zvh")));
    {
        TZvhList2 list(folder(), *abbrev, QStringLiteral(".zvh"));
        EXPECT_TRUE(list.CacheChanged());
        EXPECT_FALSE(list.SaveCache());
    }
    EXPECT_EQ(ReadTestFile(cachePath), cache);
}
