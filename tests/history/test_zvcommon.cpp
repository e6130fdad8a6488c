/*
 * Tests the settings file zvcommon.ini that several programs share, by driving tZvcommon and then
 * comparing the raw text left on disk. Each test works in the folders of the fixture, writes a
 * starting file where it needs one, and only then constructs the object. Covered are defaults that
 * remove their keys, folder choice for the shared and the portable layout, scoreboard text turned
 * into a picks block, and the cleaning done when the object is destroyed. The last tests start
 * other processes on the same file to show that changes are seen at once and none are lost.
 */
#include "HistcatFixtures.h"
#include "history/uZvcommon.h"
#include "uTestFiles.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <functional>

namespace {

// The day number as the file stores it in created and lastrun, so tests can write and expect dates
// relative to the current day.
int today()
{
    return DayNumber(QDate::currentDate());
}

class ZvcommonTest : public tPlacesTest
{
protected:
    QString iniText() const
    {
        return QString::fromUtf8(ReadTestFile(sharedFile(QStringLiteral("zvcommon.ini"))));
    }
    void writeIni(const QString& text) const
    {
        ASSERT_TRUE(WriteTestFile(sharedFile(QStringLiteral("zvcommon.ini")), text.toUtf8()));
    }
    // A file that is not due for cleaning, so nothing but the test changes it.
    void writeFreshIni(const QString& body) const
    {
        // lastrun is today, which keeps the cleaning away. The fixed created=1 lets a test that
        // compares the whole text see that this value was left alone.
        writeIni(QStringLiteral("[zvcommon]\r\ncreated=1\r\nlastrun=%1\r\n").arg(today()) + body);
    }
};

} // namespace

TEST_F(ZvcommonTest, CreatesTheFileAndCountsFirstRuns)
{
    {
        // The inner block destroys this object before the next one opens the file. Passing true
        // counts a first run, so the counter goes from 1 to 2; passing false later leaves it at 2.
        tZvcommon shared(true, places());
        EXPECT_EQ(shared.FileName(), sharedFile(QStringLiteral("zvcommon.ini")));
        EXPECT_EQ(shared.Created(), today());
        EXPECT_EQ(shared.UsedBy(), 1);
        EXPECT_TRUE(iniText().startsWith(QStringLiteral("[zvcommon]\r\ncreated=%1\r\n").arg(today())));
    }
    tZvcommon again(true, places());
    EXPECT_EQ(again.UsedBy(), 2);
    tZvcommon notFirst(false, places());
    EXPECT_EQ(notFirst.UsedBy(), 2);
    EXPECT_EQ(notFirst.Created(), today());
}

TEST_F(ZvcommonTest, ValuesEqualToTheirDefaultDeleteTheKey)
{
    // The start is just the section line and two keys, so the comparison at the end shows any line
    // left behind.
    writeFreshIni({});
    tZvcommon shared(false, places());
    // key holds the whole line expected in the file after set(true). set(false) writes the
    // default, after which the line must be gone.
    struct tCase
    {
        const char* key;
        std::function<bool(bool)> set; // true: a value other than the default
        std::function<bool()> isSet;
    };
    const tCase cases[] = {
        {"show_one_nr_files=1", [&](bool on) { return shared.SetShowOneNrFiles(on); },
         [&] { return shared.ShowOneNrFiles(); }},
        {"show_dead_files=1", [&](bool on) { return shared.SetShowDeadFiles(on); },
         [&] { return shared.ShowDeadFiles(); }},
        {"use_Aqdfiles=1", [&](bool on) { return shared.SetUseAqdFiles(on); },
         [&] { return shared.UseAqdFiles(); }},
        {"favorites=|ny6 [NY]<Lotto>{new york}|",
         [&](bool on) {
             return shared.SetFavorites(on ? QStringLiteral("|ny6 [NY]<Lotto>{new york}|") : QString());
         },
         [&] { return !shared.Favorites().isEmpty(); }},
        {"laststate=Ohio",
         [&](bool on) { return shared.SetLastState(on ? QStringLiteral("Ohio") : QString()); },
         [&] { return shared.LastState() == QLatin1String("Ohio"); }},
        {"zvhdir=/data/histories/",
         [&](bool on) {
             // The folder is given without a final slash, but both the file and the getter have it
             // added.
             return shared.SetZvhDir(on ? QStringLiteral("/data/histories") : shared.DefaultZvhDir());
         },
         [&] { return shared.ZvhDir() == QLatin1String("/data/histories/"); }},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.key);
        ASSERT_TRUE(c.set(true));
        EXPECT_TRUE(c.isSet());
        EXPECT_TRUE(iniText().contains(QLatin1String(c.key) + QLatin1String("\r\n")));
        ASSERT_TRUE(c.set(false));
        EXPECT_FALSE(c.isSet());
        // Cutting at the first equals sign leaves the key alone: "zvhdir=/data/histories/" becomes
        // "zvhdir=". The check then fails if the key remains with some other value.
        EXPECT_FALSE(iniText().contains(QString::fromLatin1(c.key).section(u'=', 0, 0) + u'='));
    }
    EXPECT_EQ(iniText(), QStringLiteral("[zvcommon]\r\ncreated=1\r\nlastrun=%1\r\n").arg(today()));
}

TEST_F(ZvcommonTest, LastHistoryAndStateAreCutToTheirNames)
{
    // A stored Windows path is cut to its base name when read, on every platform. The setter below
    // does the same for slashes and lowercases the name before writing it.
    writeFreshIni(QStringLiteral("lasthistory=d:\\qd\\fl6.zvh\r\n"));
    tZvcommon shared(false, places());
    EXPECT_EQ(shared.LastHistory(), QStringLiteral("fl6"));
    shared.SetLastHistory(QStringLiteral("/home/me/qd/NY0659.zvh"));
    EXPECT_EQ(shared.LastHistory(), QStringLiteral("ny0659"));
    EXPECT_TRUE(iniText().contains(QStringLiteral("lasthistory=ny0659\r\n")));
    // Of a text with a bar only the part after it is kept, so "ny0659|New York" becomes "New
    // York".
    shared.SetLastState(QStringLiteral("ny0659|New York"));
    EXPECT_EQ(shared.LastState(), QStringLiteral("New York"));
}

TEST_F(ZvcommonTest, FoldersDefaultIntoTheSharedTree)
{
    // This stored folder is not accepted for aqd files. Reading it gives the default, removes the
    // key and logs the change, and the default folder must exist afterwards.
    writeFreshIni(QStringLiteral("aqddir=/data/histories\r\n"));
    startLog();
    tZvcommon shared(false, places());
    const QString aqd = path(QStringLiteral("docs/zentavo/aqd/"));
    EXPECT_EQ(shared.ZvhDir(), path(QStringLiteral("docs/zentavo/qd/")));
    EXPECT_EQ(shared.AqdDir(), aqd);
    EXPECT_TRUE(QFileInfo(aqd).isDir());
    EXPECT_FALSE(iniText().contains(QStringLiteral("aqddir")));
    EXPECT_TRUE(logged().contains(
        QStringLiteral("zvcommon.getaqddir invalid - /data/histories. Changed to default %1").arg(aqd)));
    shared.SetAqdDir(QStringLiteral("/data/aqd"));
    EXPECT_EQ(shared.AqdDir(), QStringLiteral("/data/aqd/"));
}

TEST_F(ZvcommonTest, PortableLayoutUsesTheQdFolderAndTakesOverTheSharedFile)
{
    // In both layouts qdmenu lies in the qd folder. The program is one folder further down in the
    // first and directly in qd in the second, and the qd folder has to be found either way.
    ASSERT_TRUE(WriteTestFile(path(QStringLiteral("usb/qd/qdmenu")), "menu"));
    // The shared file must be there before the object is constructed, because the portable file is
    // still missing and takes its content from it.
    ASSERT_TRUE(
        WriteTestFile(sharedFile(QStringLiteral("zvcommon.ini")), "[zvcommon]\r\nlaststate=Texas\r\n"));
    const tSharedPlaces portable = places(QStringLiteral("usb/qd/wnova/mirelwn"));
    tZvcommon shared(false, portable);
    EXPECT_EQ(shared.FileName(), path(QStringLiteral("usb/qd/zvcommon.ini")));
    EXPECT_EQ(shared.LastState(), QStringLiteral("Texas"));
    EXPECT_EQ(shared.ZvhDir(), path(QStringLiteral("usb/qd/")));
    EXPECT_EQ(shared.AqdDir(), path(QStringLiteral("usb/qd/aqd/")));

    // A shared file that is not a zvcommon.ini is not taken over.
    ASSERT_TRUE(WriteTestFile(path(QStringLiteral("usb2/qd/qdmenu")), "menu"));
    // Without the [zvcommon] line the text is not recognized, so a new file is started: no last
    // state, and created is today.
    ASSERT_TRUE(WriteTestFile(sharedFile(QStringLiteral("zvcommon.ini")), "laststate=Texas\r\n"));
    tZvcommon other(false, places(QStringLiteral("usb2/qd/mirelwn")));
    EXPECT_EQ(other.LastState(), QString());
    EXPECT_EQ(other.Created(), today());
}

TEST_F(ZvcommonTest, ReadingOutsideTheMainSectionDeletesEmptyAndDefaultValues)
{
    writeFreshIni(
        QStringLiteral("favorites=\r\n[ny0659]\r\nscoreboard=\r\n[oh0649]\r\nzvhrange=0\r\nkeep=5\r\n"));
    tZvcommon shared(false, places());
    // Reading the empty scoreboard deletes its key, and the section goes too because nothing else
    // is in it.
    EXPECT_EQ(shared.Scoreboard(QStringLiteral("NY0659")), QString());
    // The stored 0 equals the default passed in, so reading removes it; keep=5 differs from its
    // default and stays.
    EXPECT_EQ(shared.ReadInt(QStringLiteral("oh0649"), QStringLiteral("zvhrange"), 0), 0);
    EXPECT_EQ(shared.ReadInt(QStringLiteral("oh0649"), QStringLiteral("keep"), 0), 5);
    // The empty favorites key is in the main section, where reading deletes nothing, so it is
    // still in the text below.
    EXPECT_EQ(shared.Favorites(), QString());
    EXPECT_EQ(iniText(),
              QStringLiteral("[zvcommon]\r\ncreated=1\r\nlastrun=%1\r\nfavorites=\r\n[oh0649]\r\nkeep=5\r\n")
                  .arg(today()));
}

TEST_F(ZvcommonTest, ScoreboardTextBecomesThePicksBlockOfItsRange)
{
    // The text starts with the range 1 to 150. "5:3,17,99" fills category 3, "X:13" the never set,
    // and "U:7|20,8" gives 7 a base score of 20 and 8, which names no score, a score of 1.
    writeFreshIni(QStringLiteral("[fl6]\r\nscoreboard=1,150;5:3,17,99;X:13;U:7|20,8\r\n"));
    tZvcommon shared(false, places());
    const auto block = shared.PicksBlockFor(QStringLiteral("fl6"), 1, 150);
    ASSERT_TRUE(block.has_value());
    tNumberSet category3;
    for (int k : {3, 17, 99})
        category3.Add(k);
    tNumberSet never;
    never.Add(13);
    // The marker is the end of the stored range.
    EXPECT_EQ(block->Marker(), 150);
    EXPECT_EQ(block->CategorySet(3), category3);
    EXPECT_EQ(block->Never(), never);
    EXPECT_TRUE(block->Always().IsEmpty());
    EXPECT_EQ(block->BaseScore(7), 20);
    EXPECT_EQ(block->BaseScore(8), 1);
    EXPECT_EQ(block->BaseScore(9), 0);
    for (int c : {1, 2, 4, 5, 6, 7})
        EXPECT_TRUE(block->CategorySet(c).IsEmpty()) << c;

    // The end differs from the stored 150, so there is no block for this range. By now the whole
    // [fl6] section has been removed, and its scoreboard cannot be read again.
    EXPECT_FALSE(shared.PicksBlockFor(QStringLiteral("fl6"), 1, 151).has_value());
    EXPECT_FALSE(iniText().contains(QStringLiteral("[fl6]")));
}

TEST(ParseScoreboard, SkipsWhatItCannotUse)
{
    // The text must begin with exactly two numbers: an empty text, one number, a letter or three
    // values give no result at all. Errors after that only cost the item concerned.
    EXPECT_FALSE(ParseScoreboard(QString()).has_value());
    EXPECT_FALSE(ParseScoreboard(QStringLiteral("150;5:3")).has_value());
    EXPECT_FALSE(ParseScoreboard(QStringLiteral("a,150;5:3")).has_value());
    EXPECT_FALSE(ParseScoreboard(QStringLiteral("1,150,3;5:3")).has_value());
    // Spaces around the numbers are ignored, and a range without any sets is enough for a valid,
    // empty block.
    const auto bare = ParseScoreboard(QStringLiteral(" 1 , 150 "));
    ASSERT_TRUE(bare.has_value());
    EXPECT_EQ(bare->block.Marker(), 150);
    EXPECT_TRUE(bare->block.CategorySet(1).IsEmpty());

    const auto s =
        ParseScoreboard(QStringLiteral("10,70000;Z:5;5:0,100,x,7;C:4;c:5;U:9|300,10|-4,11|y;F:2;F:3"));
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->start, 10);
    EXPECT_EQ(s->end, 70000);
    // The range end stays 70000 in the result, but the marker in the block stops at 65535.
    EXPECT_EQ(s->block.Marker(), 0xFFFF);
    tNumberSet seven, fourFive, twoThree;
    seven.Add(7);
    fourFive.Add(4);
    fourFive.Add(5);
    twoThree.Add(2);
    twoThree.Add(3);
    EXPECT_EQ(s->block.CategorySet(3), seven);
    EXPECT_EQ(s->block.CategorySet(6), fourFive);
    EXPECT_EQ(s->block.Always(), twoThree);
    EXPECT_EQ(s->block.BaseScore(9), 255);
    EXPECT_EQ(s->block.BaseScore(10), 0);
    EXPECT_EQ(s->block.BaseScore(11), 0);
}

TEST_F(ZvcommonTest, CleansAtExitWhenTheLastRunIsOverThirtyDaysOld)
{
    // Cleaning should remove the three empty keys and the [ny0659] section they leave empty, and
    // keep zvhrange, which has a value.
    const QString sections =
        QStringLiteral("favorites=\r\n[ny0659]\r\nscoreboard=\r\n[oh0649]\r\nzvhrange=1,2,0\r\ncolour=\r\n");
    // Exactly 30 days is not yet due; 31 days below is the first value that is.
    writeIni(QStringLiteral("[zvcommon]\r\ncreated=1\r\nlastrun=%1\r\n").arg(today() - 30) + sections);
    {
        tZvcommon notDue(false, places());
        EXPECT_FALSE(notDue.CleaningDue());
    }
    EXPECT_TRUE(iniText().endsWith(sections));

    writeIni(QStringLiteral("[zvcommon]\r\ncreated=1\r\nlastrun=%1\r\n").arg(today() - 31) + sections);
    startLog();
    {
        // The cleaning runs when this object is destroyed, so the file is compared after the
        // block. lastrun already reads as today while the object lives, and the cleaning is still
        // due.
        tZvcommon due(false, places());
        EXPECT_TRUE(due.CleaningDue());
        EXPECT_EQ(due.LastRun(), today());
    }
    EXPECT_EQ(iniText(),
              QStringLiteral("[zvcommon]\r\ncreated=1\r\nlastrun=%1\r\n[oh0649]\r\nzvhrange=1,2,0\r\n")
                  .arg(today()));
    EXPECT_TRUE(logged().contains(QStringLiteral("CleanZVcommon.ini 1 sections erased.")));
}

namespace {

// Runs the helper program on the same ini file by passing it the same program path and documents
// folder, and returns its trimmed output. A peer that does not start, takes over 20 seconds or
// exits with an error gives a text that matches no expected value and shows its error output.
QString runPeer(const tSharedPlaces& places, const QStringList& command)
{
    QProcess peer;
    peer.start(QStringLiteral(ZVCOMMON_PEER),
               QStringList{places.programFile, places.commonDocuments} + command);
    if (!peer.waitForFinished(20000) || peer.exitCode() != 0)
        return QStringLiteral("<peer failed: %1>").arg(QString::fromUtf8(peer.readAllStandardError()));
    return QString::fromUtf8(peer.readAllStandardOutput()).trimmed();
}

} // namespace

TEST_F(ZvcommonTest, AnotherProcessSeesEveryChangeAtOnce)
{
    tZvcommon shared(false, places());
    shared.SetLastState(QStringLiteral("Ohio"));
    EXPECT_EQ(runPeer(places(), {QStringLiteral("get"), QStringLiteral("laststate")}),
              QStringLiteral("Ohio"));
    // A successful set prints nothing, so the empty string means that the peer finished without an
    // error.
    EXPECT_EQ(
        runPeer(places(), {QStringLiteral("set"), QStringLiteral("laststate"), QStringLiteral("Maine")}),
        QString());
    // The object was constructed before the peer wrote, so the value has to come from the file and
    // not from a copy kept in memory.
    EXPECT_EQ(shared.LastState(), QStringLiteral("Maine"));
}

TEST_F(ZvcommonTest, WritersInSeveralProcessesLoseNothing)
{
    tZvcommon shared(false, places());
    constexpr int kPeers = 3;
    constexpr int kKeys = 25;
    // QProcess can be neither copied nor moved, so the vector holds pointers.
    std::vector<std::unique_ptr<QProcess>> peers;
    for (int p = 0; p < kPeers; ++p) {
        peers.push_back(std::make_unique<QProcess>());
        // All peers are started before the first wait, so that their writes can overlap. Each has
        // its own key prefix, which means a missing key is a lost write and not an overwritten
        // one.
        peers.back()->start(QStringLiteral(ZVCOMMON_PEER),
                            {places().programFile, places().commonDocuments, QStringLiteral("fill"),
                             QStringLiteral("p%1-").arg(p), QString::number(kKeys)});
    }
    for (auto& peer : peers)
        ASSERT_TRUE(peer->waitForFinished(60000));
    // All 75 keys are expected, with k + 1 as the value. The default of 0 can never equal it, so a
    // lost key cannot pass.
    for (int p = 0; p < kPeers; ++p)
        for (int k = 0; k < kKeys; ++k)
            ASSERT_EQ(shared.ReadInt(QStringLiteral("peers"), QStringLiteral("p%1-%2").arg(p).arg(k), 0),
                      k + 1)
                << p << " " << k;
}
