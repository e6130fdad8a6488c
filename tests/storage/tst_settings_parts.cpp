/*
 * Checks the storage rules from plain text and bytes up to whole folder trees. The first tests
 * feed arguments, hand-over records and names to parsing functions and compare the results. Those
 * built on SettingsTest lay out files below a temporary root, describe a program's position with
 * places(), and then check the chosen folder, the files written and the log. LibraryRestoreTest
 * adds a folder of generated libraries that plays the resources, so that damage can be compared
 * with known bytes.
 */
#include "SettingsFixtures.h"
#include "engine/uCombi.h"
#include "platform/uFolders.h"
#include "storage/uBaseData.h"
#include "storage/uCommandLine.h"
#include "storage/uHandOver.h"
#include "storage/uLauncherLink.h"
#include "storage/uLibraryUnpack.h"
#include "storage/uUpdaterSearch.h"
#include "uCatalogueFixtures.h"
#include "uWl6/uWl6.h"

namespace {

// *** Command line

TEST(CommandLine, SwitchesPickSizeHistoryAndPicksFile)
{
    // Switches count in either letter case, but the path keeps its own. The .txt ending comes out
    // as .zvh, and the text right after /f is taken as the picks path, here a folder with its
    // closing slash.
    const tCommandLine line = ParseCommandLine(
        {"/NS", "/Log", "4", "/aZvh=/Data/QD/FL6.txt", "S=120", "e=300", "B-", "/f/Home/Picks/"});
    EXPECT_TRUE(line.noSplash);
    EXPECT_TRUE(line.log);
    EXPECT_EQ(line.pickSize, 4);
    EXPECT_TRUE(line.hasHistory);
    EXPECT_EQ(line.historyPath, QStringLiteral("/Data/QD/FL6.zvh"));
    EXPECT_EQ(line.rangeStart, 120);
    EXPECT_EQ(line.rangeEnd, 300);
    EXPECT_FALSE(line.useBonus);
    EXPECT_TRUE(line.hasPicksFile);
    EXPECT_EQ(line.picksFile, QStringLiteral("/Home/Picks/"));
}

TEST(CommandLine, DefaultsAndEdgeCases)
{
    // With no history argument, s=5 and b- leave the range and the bonus setting at their
    // defaults. The numbers 123, 11 and 2 are not accepted as pick sizes, and /nsx does not count
    // as /ns.
    const tCommandLine none = ParseCommandLine({"s=5", "b-", "123", "11", "2", "/nsx"});
    EXPECT_FALSE(none.noSplash);
    EXPECT_FALSE(none.log);
    EXPECT_EQ(none.pickSize, 0);
    EXPECT_FALSE(none.hasHistory);
    EXPECT_EQ(none.rangeStart, 0);
    EXPECT_TRUE(none.useBonus);

    // A bare /f takes the next argument as its value, unlike the joined form above. The number 10
    // is accepted as a pick size, and the history path without an ending receives .aqd.
    const tCommandLine aqd = ParseCommandLine({"/a*=/x/aqd/keno", "10", "/f", "/t/temp.whl"});
    EXPECT_EQ(aqd.historyPath, QStringLiteral("/x/aqd/keno.aqd"));
    EXPECT_EQ(aqd.pickSize, 10);
    EXPECT_EQ(aqd.picksFile, QStringLiteral("/t/temp.whl"));
    // The dot in the folder x.y must not be mistaken for the start of an extension, and a space in
    // the name is kept.
    EXPECT_EQ(ParseCommandLine({"/a=/x.y/fl6 name.zvh"}).historyPath, QStringLiteral("/x.y/fl6 name.zvh"));
}

// *** Picks hand-over file

TEST(HandOver, LongFormCarriesRangeAndBonusSwitch)
{
    QByteArray bytes = HandOverBytes(kHandOverBytes, "fl6", 6, {3, 17, 42, 5, 9, 44});
    // Bytes 117 to 120 hold the range as two 16-bit numbers, low byte first: 0x2c 0x01 is 0x012c,
    // or 300, and 0x90 0x01 is 0x0190, or 400.
    bytes[117] = char(0x2c);
    bytes[118] = char(0x01);
    bytes[119] = char(0x90);
    bytes[120] = char(0x01);
    // A set byte here switches the bonus numbers off, so the flag is the reverse of useBonus.
    bytes[121] = 1;
    const std::optional<tHandOver> h = ParseHandOver(bytes);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->history, QStringLiteral("fl6"));
    EXPECT_EQ(h->pickSize, 6);
    EXPECT_EQ(PicksText(h->picks), QStringLiteral("6:3,17,42,5,9,44"));
    EXPECT_EQ(h->rangeStart, 300);
    EXPECT_EQ(h->rangeEnd, 400);
    EXPECT_FALSE(h->useBonus);
}

TEST(HandOver, ShortFormHasNoRangeAndUsesBonusNumbers)
{
    QByteArray bytes = HandOverBytes(kShortHandOverBytes, "ny6", 5, {1, 2});
    bytes[100] = 1; // where the long form keeps the bonus switch, inside the picks here
    const std::optional<tHandOver> h = ParseHandOver(bytes);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->history, QStringLiteral("ny6"));
    EXPECT_EQ(h->pickSize, 5);
    EXPECT_EQ(PicksText(h->picks), QStringLiteral("2:1,2"));
    EXPECT_EQ(h->rangeStart, 0);
    EXPECT_EQ(h->rangeEnd, 0);
    EXPECT_TRUE(h->useBonus);
}

TEST(HandOver, SizesNamesAndCountsAreBounded)
{
    // A record of a refused size gives an empty optional, not a partly filled result.
    EXPECT_FALSE(ParseHandOver(QByteArray(121, '\0')));
    EXPECT_FALSE(ParseHandOver(QByteArray(112, '\0')));
    EXPECT_FALSE(ParseHandOver(QByteArray()));

    // Everything here is too large: a 17-letter name with a length byte of 200, 99 picks, and more
    // bytes than the long form needs. The record is still read, but the name is cut to 14 letters
    // and the count to 98.
    QByteArray bytes = HandOverBytes(200, "abcdefghijklmnopq", 6, std::vector<int>(99, 7));
    bytes[0] = char(200);
    bytes[17] = char(150);
    bytes[20] = char(120);
    const std::optional<tHandOver> h = ParseHandOver(bytes);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->history, QStringLiteral("abcdefghijklmn"));
    // Element 0 holds the count and the picks start at 1, which makes picks[98] the last one in
    // use.
    EXPECT_EQ(h->picks[0], 98);
    EXPECT_EQ(h->picks[98], 7);

    // The length byte claims nine letters where eight were written; the name must end at the
    // eighth.
    QByteArray shortName = HandOverBytes(kShortHandOverBytes, "abcdefgh", 6, std::vector<int>());
    shortName[0] = 9;
    EXPECT_EQ(ParseHandOver(shortName)->history, QStringLiteral("abcdefgh"));
}

TEST(HandOver, FileNamesAndHistoryNames)
{
    // A path ending in a slash is a folder and gets temp.whl added; a path with a file name stays
    // as given, including its case.
    EXPECT_EQ(HandOverFileName(QStringLiteral("/t/")), QStringLiteral("/t/temp.whl"));
    EXPECT_EQ(HandOverFileName(QStringLiteral("/t/My.WHL")), QStringLiteral("/t/My.WHL"));
    // A plain name is neither empty nor "..", and has no separator of either kind, so joining it
    // to a folder cannot lead out of that folder. A dollar sign is allowed.
    EXPECT_TRUE(IsPlainHistoryName(QStringLiteral("fl6$")));
    for (const char* name : {"", "..", "../fl6", "a/b", "a\\b"})
        EXPECT_FALSE(IsPlainHistoryName(QString::fromLatin1(name))) << name;
    // The first dollar sign has to be the last character: t$mp$ also ends in one but has another
    // before it.
    EXPECT_TRUE(IsTemporaryHistoryName(QStringLiteral("tmp$")));
    EXPECT_FALSE(IsTemporaryHistoryName(QStringLiteral("t$mp$")));
    EXPECT_FALSE(IsTemporaryHistoryName(QStringLiteral("$tmp")));
}

// *** Small rules

TEST(LauncherLink, LineNamesTheProgramAndItsPickSizes)
{
    const QString program = QStringLiteral("/Opt/Zentavo/mirelwn");
    // Bit n of the mask stands for pick size n. Bits 4, 5, 6 and 10 are written in rising order
    // without separators, giving 45610, while bit 3 is left out.
    EXPECT_EQ(LauncherLinkLine(program, 1 << 4 | 1 << 5 | 1 << 6 | 1 << 10 | 1 << 3),
              QStringLiteral("/Opt/Zentavo/mirelwn;45610"));
    EXPECT_EQ(LauncherLinkLine(program, 1 << 5), QStringLiteral("/Opt/Zentavo/mirelwn;5"));
    EXPECT_EQ(LauncherLinkLine(program, 0), QStringLiteral("/Opt/Zentavo/mirelwn;"));
}

TEST(ShortDate, MonthsAndDaysGetTwoDigits)
{
    // Single letters are doubled, and the month names MMM and MMMM shrink to the numeric MM.
    // Separators, order and year stay as they are.
    const std::pair<const char*, const char*> cases[] = {
        {"M/d/yy", "MM/dd/yy"},       {"d MMM yyyy", "dd MM yyyy"},    {"dd.MM.yyyy", "dd.MM.yyyy"},
        {"yyyy-MM-dd", "yyyy-MM-dd"}, {"MMMM d, yyyy", "MM dd, yyyy"},
    };
    for (const auto& [format, expected] : cases)
        EXPECT_EQ(NormalisedShortDate(QString::fromLatin1(format)), QString::fromLatin1(expected)) << format;
}

TEST(HistoryNames, BaseNameDropsFolderAndHistoryExtensionOnly)
{
    // The result is in lower case, and only .zvh or .aqd is removed. The ending .lotto therefore
    // stays part of the name, as does the inner dot of hu.keno.
    EXPECT_EQ(HistoryBaseName(QStringLiteral("/D/QD/FL6.ZVH")), QStringLiteral("fl6"));
    EXPECT_EQ(HistoryBaseName(QStringLiteral("hu.keno.aqd")), QStringLiteral("hu.keno"));
    EXPECT_EQ(HistoryBaseName(QStringLiteral("ny.lotto")), QStringLiteral("ny.lotto"));
    EXPECT_EQ(HistoryBaseName(QString()), QString());
}

// *** Where the settings file lives

TEST_F(SettingsTest, DataFolderFollowsWhereTheProgramLies)
{
    folder(QStringLiteral("port/qd"));
    // The menu file marks port/qd as a portable tree. The nomenu case has a qd folder without that
    // file, and there the data stays beside the program.
    ASSERT_TRUE(WriteTestFile(at(QStringLiteral("port/qd/QDMENU")), "menu"));
    // A history file beside the program sends the workbench's data to a wnova subfolder, while the
    // updater keeps its data in the folder itself.
    ASSERT_TRUE(WriteTestFile(at(QStringLiteral("histdir/fl6.ZVH")), "x"));
    const struct
    {
        const char* program;
        const char* folder;
    } cases[] = {
        {"opt/bin/mirelwn", "share/zentavo/wnova/"},
        {"opt/bin/zvhhttp", "share/zentavo/hupdater/"},
        {"apps/qdmenu", "apps/qd/qdmenu/"},
        {"port/qd/wn/mirelwn", "port/qd/wnova/"},
        {"port/qd/wn/zvhhttp", "port/qd/hupdater/"},
        {"nomenu/qd/mirelwn", "nomenu/qd/"},
        {"histdir/mirelwn", "histdir/wnova/"},
        {"histdir/zvhhttp", "histdir/"},
        {"plain/mirelwn", "plain/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DataFolderFor(places(QString::fromLatin1(c.program)), QStringLiteral("wnova")),
                  at(QString::fromLatin1(c.folder)))
            << c.program;
    // A program directly in the file system root uses the shared folder, not the root.
    tConfigPlaces root = places(QStringLiteral("x"));
    root.programFile = QStringLiteral("/mirelwn");
    EXPECT_EQ(DataFolderFor(root, QStringLiteral("wnova")), at(QStringLiteral("share/zentavo/wnova/")));
    // The ini file takes the program's name in lower case, so MirelWN and mirelwn share one file.
    EXPECT_EQ(SettingsPathFor(places(QStringLiteral("opt/bin/MirelWN")), QStringLiteral("wnova")),
              at(QStringLiteral("share/zentavo/wnova/mirelwn.ini")));
}

TEST_F(SettingsTest, AWorkbenchInstalledUnderAnotherPrefixKeepsItsDataInTheSharedFolder)
{
    // With this desktop entry in place, the prefix becomes home/.local and not the /usr/local
    // handed in below. That puts the program under programFiles, which leads to the shared data
    // folder.
    ASSERT_TRUE(WriteTestFile(at(QStringLiteral("home/.local/")) + DesktopEntryPath(), "[Desktop Entry]\n"));
    tConfigPlaces installed = places(QStringLiteral("home/.local/bin/mirelwn"));
    installed.programFiles = InstallPrefixFor(installed.ProgramFolder(), QStringLiteral("/usr/local")) + u'/';
    EXPECT_EQ(installed.programFiles, at(QStringLiteral("home/.local/")));
    EXPECT_TRUE(installed.UnderProgramFiles());
    EXPECT_EQ(DataFolderFor(installed, QStringLiteral("wnova")), at(QStringLiteral("share/zentavo/wnova/")));
}

// *** Libraries out of the resources

TEST_F(SettingsTest, MissingLibrariesAreWrittenFromTheResources)
{
    const QString data = folder(QStringLiteral("data"));
    // The user's file differs from the shipped name only in case. It has to count as present, so
    // just three of the four libraries are written and its content survives.
    ASSERT_TRUE(WriteTestFile(data + QStringLiteral("MIRELW5.wln"), "the user's own"));
    const QStringList written = UnpackLibraries(data, QStringLiteral(":/testlibs/"));
    EXPECT_EQ(written, QStringList({data + "mirelw4.wln", data + "mirelw6.wln", data + "mirelkw.wln"}));
    EXPECT_EQ(ReadTestFile(data + QStringLiteral("mirelkw.wln")),
              QByteArray("stand-in wheel library for pick 10\n"));
    EXPECT_EQ(ReadTestFile(data + QStringLiteral("MIRELW5.wln")), QByteArray("the user's own"));
    EXPECT_TRUE(logged(QStringLiteral("Unpacking library ") + data + QStringLiteral("mirelw4.wln")));
    // A second run finds all the names taken and writes nothing.
    EXPECT_TRUE(UnpackLibraries(data, QStringLiteral(":/testlibs/")).isEmpty());

    // These resources hold a single library. The others must be skipped without leaving empty
    // files behind.
    const QString partial = folder(QStringLiteral("partial"));
    EXPECT_EQ(UnpackLibraries(partial, QStringLiteral(":/partial/")), QStringList{partial + "mirelw6.wln"});
    EXPECT_EQ(QDir(partial).entryList(QDir::Files), QStringList{"mirelw6.wln"});
}

// Sound libraries under the resource names, in a folder that stands for the resources.
class LibraryRestoreTest : public SettingsTest
{
protected:
    // The order matters: the resource folder has to be filled before UnpackLibraries copies from
    // it. Each test then starts with four sound libraries in data_.
    void SetUp() override
    {
        SettingsTest::SetUp();
        resources_ = folder(QStringLiteral("res"));
        // The rising number gives each library a different wheel, so restoring the wrong one would
        // show up when bytes are compared.
        int numbers = 7;
        for (const tShippedLibrary& library : kShippedLibraries)
            WriteCatalogueLibrary(resources_ + QLatin1String(library.resource),
                                  {FirstWheel(PackKey(3, 0, 2, numbers++, 3, 2))}, 8);
        data_ = folder(QStringLiteral("data"));
        ASSERT_TRUE(UnpackLibraries(data_, resources_).size() == 4);
    }
    // Gives the bytes a restored library must match.
    QByteArray shipped(const char* resource) const { return ReadTestFile(resources_ + resource); }

    QString resources_;
    QString data_;
};

TEST_F(LibraryRestoreTest, DamagedShippedLibrariesAreKeptAsideAndWrittenAgain)
{
    const QByteArray six = shipped("ZV_W6N");
    QByteArray flipped = six;
    flipped[flipped.size() / 2] = char(flipped[flipped.size() / 2] ^ 0x5a);
    QByteArray noise(six.size(), '\0');
    // The filler is computed, not random, so a failure can be repeated; it begins with 13 and 151.
    // Its length equals the real library's, which means the size alone cannot give the damage
    // away.
    for (qsizetype i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 7919 + 13) % 251);
    struct tCase
    {
        const char* name;
        QByteArray bytes;
    };
    const std::vector<tCase> cases = {
        {"random bytes of the same size", noise},
        {"empty", {}},
        {"cut inside its record", six.left(kLibHeaderSize + 12)},
        {"header overwritten", QByteArray(200, 'x') + six.mid(200)},
    };
    // The rounds share one folder. From the second round on, mirelw6.bad.wln already exists and
    // must be replaced by the newly damaged bytes, not kept from the round before.
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteTestFile(data_ + QStringLiteral("mirelw6.wln"), c.bytes));
        EXPECT_FALSE(LibraryIsSound(data_ + QStringLiteral("mirelw6.wln")));
        EXPECT_EQ(RestoreDamagedLibraries(data_, resources_),
                  QStringList{RestoredLibraryNotice(QStringLiteral("mirelw6.wln"),
                                                    QStringLiteral("mirelw6.bad.wln"))});
        EXPECT_EQ(ReadTestFile(data_ + QStringLiteral("mirelw6.wln")), six);
        EXPECT_EQ(ReadTestFile(data_ + QStringLiteral("mirelw6.bad.wln")), c.bytes);
        // The copy set aside is still damaged, yet a second run must neither report nor restore
        // it.
        EXPECT_TRUE(RestoreDamagedLibraries(data_, resources_).isEmpty());
    }
    EXPECT_TRUE(LibraryIsSound(data_ + QStringLiteral("mirelw6.wln")));
}

TEST_F(LibraryRestoreTest, AWheelWithAWrongChecksumMakesTheLibraryDamaged)
{
    // The wheel's packed data sits at the end of its record, just before the padding.
    QByteArray four = shipped("ZV_W4N");
    const QString path = data_ + QStringLiteral("mirelw4.wln");
    bool found = false;
    // Tries the bytes after the header one at a time, flipping the lowest bit, until the library
    // still opens with its one wheel but that wheel fails its checksum. The test thus needs no
    // fixed offset into the record.
    for (qsizetype at = kLibHeaderSize; at < four.size() && !found; ++at) {
        QByteArray changed = four;
        changed[at] = char(changed[at] ^ 0x01);
        ASSERT_TRUE(WriteTestFile(path, changed));
        // Some flips can make the constructor throw; such a position is passed over and the next
        // one tried.
        try {
            twlib library(path);
            // The order of the conditions matters, because ErrorText is read only after OpenWheel
            // has failed.
            found = library.WheelCount() == 1 && !library.OpenWheel(1) &&
                    library.ErrorText() == QStringLiteral("Wheels Nova Library Crc32 Failed to match wheel");
        } catch (const EWlib&) {
        }
    }
    // The loop ends at the first hit, so the file on disk is still the one with the wrong
    // checksum. Without a hit the checks below would be testing some other damage.
    ASSERT_TRUE(found);
    EXPECT_FALSE(LibraryIsSound(path));
    EXPECT_EQ(RestoreDamagedLibraries(data_, resources_).size(), 1);
    EXPECT_EQ(ReadTestFile(path), four);
}

TEST_F(LibraryRestoreTest, SoundLibrariesOfTheUserAndFilesOfOthersStay)
{
    const QString own = data_ + QStringLiteral("MIRELW5.wln");
    // The shipped spelling is removed so that the library exists only under the user's spelling.
    QFile::remove(data_ + QStringLiteral("mirelw5.wln"));
    // The wheel differs from the shipped one. Being sound is enough for the file to stay; it need
    // not equal the resource.
    WriteCatalogueLibrary(own, {FirstWheel(PackKey(3, 0, 2, 20, 3, 2))}, 8);
    const QByteArray ownBytes = ReadTestFile(own);
    // This file is no valid library, but its name is not a shipped one, so it must be left alone.
    ASSERT_TRUE(WriteTestFile(data_ + QStringLiteral("other.wln"), "not a library"));
    EXPECT_TRUE(RestoreDamagedLibraries(data_, resources_).isEmpty());
    EXPECT_EQ(ReadTestFile(own), ownBytes);
    EXPECT_EQ(ReadTestFile(data_ + QStringLiteral("other.wln")), QByteArray("not a library"));
    EXPECT_FALSE(QFileInfo::exists(data_ + QStringLiteral("mirelw5.bad.wln")));
}

// *** The history updater

TEST_F(SettingsTest, UpdaterIsLookedForInTheFoldersInTurn)
{
    // Each updater created below lies in a folder searched before those already filled, so every
    // new one has to win over all the earlier ones. The turn is opt/zentavo/hupdater, opt/bin, the
    // history folder's hupdater, the history folder itself, then the desktop.
    const QString history = folder(QStringLiteral("hist"));
    const tConfigPlaces workbench = places(QStringLiteral("apps/mirelwn"));
    EXPECT_EQ(FindHistoryUpdater(workbench, history), QString());
    EXPECT_TRUE(logged(QStringLiteral(" .. still not found")));

    // A desktop entry naming it, then the folders in reverse order of their turn.
    const QString onDesktop =
        WriteTestScript(at(QStringLiteral("elsewhere")), QStringLiteral("zvhhttp"), "true");
    // An entry that starts another program must be passed over.
    ASSERT_TRUE(
        WriteTestFile(at(QStringLiteral("desktop/other.desktop")), "[Desktop Entry]\nExec=/bin/true\n"));
    // Exec quotes the path and adds the %f field; the search has to return the bare path.
    ASSERT_TRUE(WriteTestFile(at(QStringLiteral("desktop/updater.desktop")),
                              "[Desktop Entry]\nExec=\"" + onDesktop.toUtf8() + "\" %f\n"));
    EXPECT_EQ(FindHistoryUpdater(workbench, history), onDesktop);
    EXPECT_TRUE(logged(QStringLiteral(".. Found from Desktop icon - ") + onDesktop.toLower()));

    // The upper-case file name, and HUpdater as a folder name below, show that letter case does
    // not matter in the search.
    const QString inHistory = WriteTestScript(at(QStringLiteral("hist")), QStringLiteral("ZVHHTTP"), "true");
    EXPECT_EQ(FindHistoryUpdater(workbench, history), inHistory);
    const QString underHistory =
        WriteTestScript(at(QStringLiteral("hist/HUpdater")), QStringLiteral("zvhhttp"), "true");
    EXPECT_EQ(FindHistoryUpdater(workbench, history), underHistory);
    const QString installed =
        WriteTestScript(at(QStringLiteral("opt/bin")), QStringLiteral("zvhhttp"), "true");
    EXPECT_EQ(FindHistoryUpdater(workbench, history), installed);
    const QString maker =
        WriteTestScript(at(QStringLiteral("opt/zentavo/hupdater")), QStringLiteral("zvhhttp"), "true");
    EXPECT_EQ(FindHistoryUpdater(workbench, history), maker);
    EXPECT_TRUE(logged(QStringLiteral("..found in Program files dir")));

    // When the running program is the updater itself, its own path is the answer, although other
    // copies exist by now.
    const tConfigPlaces updater = places(QStringLiteral("apps/zvhhttp"));
    EXPECT_EQ(FindHistoryUpdater(updater, history), updater.programFile);
}

TEST_F(SettingsTest, PortableUpdaterLiesInTheQdTree)
{
    // The menu file makes usb/qd a portable tree, which is searched by rules of its own.
    ASSERT_TRUE(WriteTestFile(at(QStringLiteral("usb/qd/qdmenu")), "menu"));
    const tConfigPlaces portable = places(QStringLiteral("usb/qd/wnova/mirelwn"));
    const QString history = folder(QStringLiteral("usb/qd"));
    WriteTestScript(at(QStringLiteral("opt/bin")), QStringLiteral("zvhhttp"), "true");
    // Nothing lies in the portable tree yet. The log says so, but the search still returns a path,
    // with the installed copy in opt/bin at hand.
    EXPECT_NE(FindHistoryUpdater(portable, history), QString());
    EXPECT_TRUE(logged(QStringLiteral("Updater not found on fd in qd or qd\\hupdater folders")));

    const QString beside = WriteTestScript(at(QStringLiteral("usb/qd")), QStringLiteral("zvhhttp"), "true");
    EXPECT_EQ(FindHistoryUpdater(portable, history), beside);
    // The hupdater subfolder comes before the qd folder, so this copy replaces the one found
    // beside the menu.
    const QString sub =
        WriteTestScript(at(QStringLiteral("usb/qd/hupdater")), QStringLiteral("zvhhttp"), "true");
    EXPECT_EQ(FindHistoryUpdater(portable, history), sub);
    EXPECT_TRUE(logged(QStringLiteral("Updater found on FD in ") + sub.toLower() + u'.'));
}

} // namespace
