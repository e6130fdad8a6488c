/*
 * Checks how the list of state codes is found, copied between folders and read. Each test lays out
 * list files in the temporary tree, builds a tStateAbbrev on them and asks it for names and
 * partner states. As several copies can hold the code NY, each copy gives it another name, and the
 * name that comes back tells which copy was loaded. The log text confirms the path taken. The last
 * test applies the same queries to the list in the resources folder.
 */
#include "HistcatFixtures.h"
#include "history/uStateAbbrev.h"
#include "storage/uLog.h"
#include "uTestFiles.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

// The third line has no equals sign and must be skipped, which is why the count below is 3 and not
// 4.
const QByteArray kSmallList = "PB=Multi-State Powerball;NY,OH\r\nOH=Ohio\r\nnot a line\r\nNY=New York\r\n";

class AbbrevTest : public tPlacesTest
{
protected:
    // Bytes of about the given size that still hold a valid list.
    static QByteArray listOfSize(int size, const QByteArray& name = "Test")
    {
        // Filler lines are 11 bytes long, so the result can exceed size by up to 10 bytes. Asking
        // for 200 with the name "Shared" gives 11 + 18 * 11 = 209. The sizes compared in a test
        // must therefore lie further apart than that.
        QByteArray bytes = "NY=" + name + "\r\n";
        while (bytes.size() < size)
            bytes += "ZZ=Filler\r\n";
        return bytes;
    }
};

} // namespace

TEST_F(AbbrevTest, NamesAndPartnerStatesOfCodes)
{
    ASSERT_TRUE(WriteTestFile(sharedFile(QStringLiteral("abbrev.dat")), kSmallList));
    const tStateAbbrev abbrev(places());
    EXPECT_EQ(abbrev.Count(), 3);
    EXPECT_EQ(abbrev.StateName(QStringLiteral("NY")), QStringLiteral("New York"));
    EXPECT_EQ(abbrev.PartnerStates(QStringLiteral("NY")), QString());
    // Lower-case codes are accepted, and a code without a semicolon part has no partners.
    EXPECT_TRUE(abbrev.PartnerCodes(QStringLiteral("ny")).isEmpty());
    EXPECT_EQ(abbrev.StateName(QStringLiteral("pb")), QStringLiteral("Multi-State Powerball"));
    EXPECT_EQ(abbrev.PartnerStates(QStringLiteral("PB")), QStringLiteral("NY,OH"));
    EXPECT_EQ(abbrev.PartnerCodes(QStringLiteral("PB")), (QStringList{"NY", "OH"}));
    // An unknown code gets a text with a leading dot instead of an empty name. Three letters are
    // reported as a country and two as a state, with the code in upper case.
    EXPECT_EQ(abbrev.StateName(QStringLiteral("FRA")), QStringLiteral(".No country for FRA"));
    EXPECT_EQ(abbrev.StateName(QStringLiteral("zz")), QStringLiteral(".No state for ZZ"));
}

TEST_F(AbbrevTest, InstalledCopyReplacesASmallerSharedOne)
{
    struct tCase
    {
        int installedSize;
        int sharedSize; // 0: missing
        bool copied;
    };
    // The installed list wins when the shared one is missing or smaller; a larger shared list
    // stays in place.
    const tCase cases[] = {{300, 0, true}, {300, 200, true}, {200, 300, false}};
    for (const tCase& c : cases) {
        // The trace number joins both sizes, so a failure in the second row shows 300200.
        SCOPED_TRACE(c.installedSize * 1000 + c.sharedSize);
        // Drops the previous row's shared list, so that a size of 0 really means a missing file.
        QFile::remove(sharedFile(QStringLiteral("abbrev.dat")));
        ASSERT_TRUE(
            WriteTestFile(path(QStringLiteral("bin/abbrev.dat")), listOfSize(c.installedSize, "Installed")));
        if (c.sharedSize) {
            ASSERT_TRUE(
                WriteTestFile(sharedFile(QStringLiteral("abbrev.dat")), listOfSize(c.sharedSize, "Shared")));
        }
        startLog();
        const tStateAbbrev abbrev(places());
        EXPECT_EQ(abbrev.FileName(), sharedFile(QStringLiteral("abbrev.dat")));
        EXPECT_EQ(abbrev.StateName(QStringLiteral("NY")), c.copied ? "Installed" : "Shared");
        EXPECT_EQ(logged().contains(QStringLiteral("Abbrev copied from installed folder to %1.")
                                        .arg(sharedFile(QStringLiteral("abbrev.dat")))),
                  c.copied);
        EXPECT_TRUE(logged().contains(QStringLiteral("Abbrev file successfully loaded from %1")
                                          .arg(sharedFile(QStringLiteral("abbrev.dat")))));
        // Each row needs a log of its own: a "copied" line left from the second row could break
        // the third, which expects none.
        ResetLogging();
        QFile::remove(path(QStringLiteral("histcat.log")));
    }
}

TEST_F(AbbrevTest, PortableLayoutTakesTheLargerSharedCopyAndSkipsATinyOne)
{
    // The file qdmenu lies one level above the program's folder, and the list is then expected
    // beside it in usb/qd.
    ASSERT_TRUE(WriteTestFile(path(QStringLiteral("usb/qd/qdmenu")), "menu"));
    const tSharedPlaces portable = places(QStringLiteral("usb/qd/wnova/mirelwn"));
    const QString local = path(QStringLiteral("usb/qd/abbrev.dat"));
    ASSERT_TRUE(WriteTestFile(local, listOfSize(150, "Local")));
    ASSERT_TRUE(WriteTestFile(sharedFile(QStringLiteral("abbrev.dat")), listOfSize(400, "Shared")));
    startLog();
    {
        const tStateAbbrev abbrev(portable);
        EXPECT_EQ(abbrev.FileName(), local);
        // The local copy of about 150 bytes has been overwritten by the shared one of about 400,
        // yet the file in use is still the local path.
        EXPECT_EQ(abbrev.StateName(QStringLiteral("NY")), QStringLiteral("Shared"));
        EXPECT_TRUE(logged().contains(QStringLiteral("Abbrev copied from %1 to %2")
                                          .arg(sharedFile(QStringLiteral("abbrev.dat")), local)));
    }
    QFile::remove(sharedFile(QStringLiteral("abbrev.dat")));
    // With the shared list gone, the 9 bytes of the local list are too few to count, so the
    // installed list supplies the name.
    ASSERT_TRUE(WriteTestFile(local, "NY=Tiny\r\n"));
    ASSERT_TRUE(WriteTestFile(path(QStringLiteral("usb/qd/wnova/abbrev.dat")), listOfSize(150, "Installed")));
    const tStateAbbrev tiny(portable);
    EXPECT_EQ(tiny.StateName(QStringLiteral("NY")), QStringLiteral("Installed"));
}

TEST_F(AbbrevTest, MissingListNamesNothing)
{
    startLog();
    const tStateAbbrev abbrev(places());
    // An empty file name marks that nothing was loaded; the queries still answer as they do for
    // unknown codes.
    EXPECT_EQ(abbrev.FileName(), QString());
    EXPECT_EQ(abbrev.StateName(QStringLiteral("NY")), QStringLiteral(".No state for NY"));
    EXPECT_EQ(abbrev.PartnerStates(QStringLiteral("NY")), QString());
    EXPECT_TRUE(logged().contains(
        QStringLiteral("Abbrev file not found: %1.").arg(sharedFile(QStringLiteral("abbrev.dat")))));
}

// The list the program ships: all states, provinces and the codes the catalogue makes.
TEST_F(AbbrevTest, ShippedListNamesEveryCodeItRefersTo)
{
    // Only the installed place gets the list, so the object has to pick it up from there.
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("bin"))));
    ASSERT_TRUE(QFile::copy(QStringLiteral(WNOVA_SOURCE_DIR "/resources/abbrev.dat"),
                            path(QStringLiteral("bin/abbrev.dat"))));
    const tStateAbbrev abbrev(places());
    const QStringList usStates = QStringLiteral("AL AK AZ AR CA CO CT DE DC FL GA HI ID IL IN IA KS KY LA ME "
                                                "MD MA MI MN MS MO MT NE NV NH NJ NM NY NC ND OH "
                                                "OK OR PA RI SC SD TN TX UT VT VA WA WV WI WY AS GU MP PR VI")
                                     .split(u' ');
    const QStringList canada =
        QStringLiteral("AB BC MB NB NL NS NT NU ON PE QC SK YT AT QB WE CN CAN").split(u' ');
    const QStringList multiState = QStringLiteral("PB MM AM LF C4 TS TB EUM EUJ VIK").split(u' ');
    for (const QString& code : usStates + canada + multiState)
        EXPECT_FALSE(abbrev.StateName(code).startsWith(u'.')) << code.toStdString();
    for (const QString& code : multiState) {
        EXPECT_TRUE(abbrev.StateName(code).startsWith(QLatin1String("Multi-"))) << code.toStdString();
        EXPECT_GE(abbrev.PartnerCodes(code).size(), 3) << code.toStdString();
    }
    // A line is a code of two or three capitals or digits, a name, and optionally partner codes
    // after a semicolon. "PB=Multi-State Powerball;NY,OH" passes, while a trailing comma fails.
    const QRegularExpression line(QStringLiteral("^[A-Z0-9]{2,3}=[^;=]+(;[A-Z]{2,3}(,[A-Z]{2,3})*)?$"));
    // The line break at the end of the list would otherwise yield an empty line that fails the
    // pattern.
    for (const QString& text : QString::fromLatin1(ReadTestFile(path(QStringLiteral("bin/abbrev.dat"))))
                                   .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        EXPECT_TRUE(line.match(text).hasMatch()) << text.toStdString();
        // The part before the first equals sign is the code; each partner it names must have an
        // entry of its own.
        for (const QString& partner : abbrev.PartnerCodes(text.section(u'=', 0, 0)))
            EXPECT_FALSE(abbrev.StateName(partner).startsWith(u'.')) << partner.toStdString();
    }
    // This count is tied to the PB line of the list and has to change together with it.
    EXPECT_EQ(abbrev.PartnerCodes(QStringLiteral("PB")).size(), 48);
}
