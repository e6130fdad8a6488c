/*
 * Checks how tConfigdata starts, keeps its settings and exits, working on files laid out in a test
 * folder tree. A test typically prepares the ini file, history files or a hand-over file, builds
 * the object with open(), and questions it through its getters, the log and the files. Much of the
 * work happens in the constructor and destructor: starting reads the settings, finds the folders
 * and opens a history, and exit writes the settings. The inner braces therefore matter, since they
 * decide when the file is complete enough to be read back or opened by a second object.
 */
#include "HeldFile.h"
#include "SavedWheelFixtures.h"
#include "SettingsFixtures.h"
#include "engine/uCIndex.h"
#include "engine/uCombi.h"
#include "history/uZvcommon.h"
#include "history/uZvh.h"
#include "platform/uPrompts.h"
#include "storage/uConfigData.h"
#include "storage/uHandOver.h"
#include "storage/uLibraryUnpack.h"
#include "storage/uSavedWheel.h"
#include "uCatalogueFixtures.h"

namespace {

const QString kProgram = QStringLiteral("opt/bin/mirelwn");

// Adds the paths and file builders that the tests share to SettingsTest. The three path helpers
// only compute names; what exists on disk is what a test, or an object it opened, has put there.
class ConfigDataTest : public SettingsTest
{
protected:
    // Each call builds a new object, so calling it twice stands for two runs of the program. The
    // result owns the object: written as a bare statement, open() starts and exits at once, while
    // a variable delays the exit to the end of its block. The program path is relative to the test
    // tree and selects the layout, as the portable test does with usb/qd/wn/mirelwn.
    std::unique_ptr<tConfigdata> open(const QStringList& arguments = {}, const QString& program = kProgram)
    {
        return std::make_unique<tConfigdata>(places(program, arguments), kWorkbenchProduct,
                                             QStringLiteral(":/testlibs/"));
    }
    QString dataDir() const { return at(QStringLiteral("share/zentavo/wnova/")); }
    QString iniPath() const { return dataDir() + QStringLiteral("mirelwn.ini"); }
    QString zvhDir() const { return at(QStringLiteral("share/zentavo/qd/")); }
    // Starts the settings file with these lines in the main section.
    void seed(const QByteArray& mainLines, const QByteArray& more = {})
    {
        // The assertion leaves only this helper when it fails, so the calling test would carry on.
        // Text in more follows the main section and therefore has to bring its own section header,
        // as in "[fl6]\nzvhrange=10,40,1\n".
        ASSERT_TRUE(WriteTestFile(iniPath(), "[mirelwn]\n" + mainLines + "\n" + more));
    }
    // The settings file as written at exit.
    tConfig stored() const { return tConfig(iniPath()); }
    QString storedMain(const QString& key) const
    {
        return stored().ReadString(QStringLiteral("mirelwn"), key, QStringLiteral("<none>"));
    }
    // Two histories in the default history folder, so that it counts as one.
    void historyFolder(int count = 50, int bonus = 1)
    {
        // Both parameters shape fl6 alone; ny6 keeps its 20 drawings. Tests on ranges rely on fl6
        // running from drawing 1 to drawing 50 by default.
        WriteHistory(zvhDir() + QStringLiteral("fl6.zvh"), count, bonus);
        WriteHistory(zvhDir() + QStringLiteral("ny6.zvh"), 20);
    }
    // A catalogue library serving pick sizes 4, 5, 6 and 10.
    void fullLibrary()
    {
        QDir().mkpath(dataDir());
        std::vector<tLibWheel> wheels;
        for (const int pick : {4, 5, 6, 10})
            wheels.push_back(FirstWheel(PackKey(pick, 0, 3, pick + 2, pick, pick - 1)));
        // The mask has one bit for each pick size, at the position of that size, and has to agree
        // with the list in the loop above.
        WriteCatalogueLibrary(dataDir() + QStringLiteral("library.wln"), wheels,
                              1 << 4 | 1 << 5 | 1 << 6 | 1 << 10);
    }
};

// *** Start and exit

TEST_F(ConfigDataTest, ADamagedLibraryOfSomeoneElseIsNamedAndLeft)
{
    QByteArray noise(4096, '\0');
    // A fixed formula gives the same bytes in each run, so the file can be compared byte for byte
    // afterwards. The first values are 7, 38 and 69; at index 8 the sum 255 wraps to 2.
    for (qsizetype i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 31 + 7) % 253);
    ASSERT_TRUE(WriteTestFile(dataDir() + QStringLiteral("Other.wln"), noise));
    ASSERT_TRUE(WriteTestFile(dataDir() + QStringLiteral("mirelw6.bad.wln"), noise));
    tRecordingPrompts prompts;
    // The guard has to be in place before open(), because the notice is raised while the object
    // starts. Being declared after prompts, it is also destroyed before the object it refers to.
    tPromptsGuard guard{prompts};
    open();
    // Two damaged files lie in the folder but one notice is expected: mirelw6.bad.wln passes
    // without a prompt. The notice gives the other name in lower case, although the file is
    // Other.wln on disk.
    ASSERT_EQ(prompts.Shown().size(), 1);
    EXPECT_EQ(prompts.Shown().first().kind, tPromptKind::Info);
    EXPECT_EQ(prompts.Shown().first().text, UnopenedLibraryNotice(QStringLiteral("other.wln")));
    EXPECT_EQ(ReadTestFile(dataDir() + QStringLiteral("Other.wln")), noise);
    EXPECT_TRUE(logged(UnopenedLibraryNotice(QStringLiteral("other.wln"))));
}

TEST_F(ConfigDataTest, FreshInstallUnderThePrefixKeepsItsFilesInTheSharedFolder)
{
    {
        auto config = open();
        EXPECT_EQ(config->FileName(), iniPath());
        EXPECT_EQ(config->DataDir(), dataDir());
        EXPECT_TRUE(config->UnderProgramFiles());
        EXPECT_TRUE(config->FirstRun());
        EXPECT_TRUE(config->NewVersion());
        EXPECT_EQ(config->HistoryDir(), zvhDir());
        EXPECT_EQ(config->HistoryExt(), QStringLiteral(".zvh"));
    }
    for (const char* name : {"mirelw4.wln", "mirelw5.wln", "mirelw6.wln", "mirelkw.wln"})
        EXPECT_TRUE(ReadTestFile(dataDir() + QLatin1String(name)).startsWith("stand-in wheel library"))
            << name;
    // The link line is the program path, a semicolon and the served pick sizes. Here no size
    // follows the semicolon; the test with a full library shows the line with its digits.
    EXPECT_EQ(ReadTestFile(zvhDir() + QStringLiteral("wnova.ini")), at(kProgram).toUtf8() + ";\r\n");
    for (const char* line :
         {"config.create", "BaseData: first run", "config.create.done", "Initializing Saved Wheels",
          "Initializing printer settings.", "udata.create.done", "Basedata: new version detected-1.0.0.1",
          "Tbasedata.destroy.SaveMainWindow"})
        EXPECT_TRUE(logged(QString::fromLatin1(line))) << line;

    // The first object has been destroyed by now, so this start finds the settings file and the
    // version it recorded. Kept in the same block, the two runs would overlap.
    auto again = open();
    EXPECT_FALSE(again->FirstRun());
    EXPECT_FALSE(again->NewVersion());
}

TEST_F(ConfigDataTest, TheFileHoldsOnlyDifferencesAndRoundTrips)
{
    {
        // An empty run: start and exit with nothing changed, which leaves just the keys that are
        // written whatever their value.
        auto config = open();
    }
    EXPECT_EQ(stored().Sections(), QStringList{"mirelwn"});
    // Written whatever their value: the build, the hint font, the pattern and the pick size.
    EXPECT_EQ(stored().Keys(QStringLiteral("mirelwn")),
              QStringList({"lastversion", "hwfontname", "hwfontsize", "hwfontcolor", "hwhintcolor",
                           "SWPattern", "lastpicksize"}));
    EXPECT_EQ(storedMain(QStringLiteral("hwfontcolor")), QStringLiteral("White"));
    EXPECT_EQ(storedMain(QStringLiteral("hwhintcolor")), QStringLiteral("Blue"));
    // The bytes of an untouched file are the yardstick for the end of the test, after all the
    // changes below have been made and undone.
    const QByteArray plain = ReadTestFile(iniPath());

    {
        auto config = open();
        config->SetShowHints(false);
        config->SetCurrentPick(5);
        config->SetHighRange(7, 60);
        config->SetLastHistoryFor(5, QStringLiteral("fl6|Florida"));
        // Given without a trailing slash, and read back with one in the next block.
        config->SetExportDir(at(QStringLiteral("exports")));
        config->SetGridFontHeight(-20);
        config->SetByNumbersRange(10, 20);
        // The second argument is the default text and the third the wanted one; a key is needed
        // only when they differ. The name is reduced to its lower-case base, so what is set under
        // FL6.zvh is found under fl6.
        config->SetPrizeText(QStringLiteral("FL6.zvh"), QStringLiteral("1 (3,4,5,6)"),
                             QStringLiteral("0 (4,5,6)"));
    }
    {
        auto config = open();
        EXPECT_FALSE(config->ShowHints());
        EXPECT_EQ(config->CurrentPick(), 5);
        EXPECT_EQ(config->HighRange(7), 60);
        EXPECT_EQ(config->LastHistoryFor(5), QStringLiteral("fl6|Florida"));
        EXPECT_EQ(config->ExportDir(), at(QStringLiteral("exports/")));
        EXPECT_EQ(config->GridFontHeight(), -20);
        EXPECT_EQ(config->ByNumbersRange(), std::make_pair(10, 20));
        EXPECT_EQ(config->PrizeText(QStringLiteral("fl6"), {}), QStringLiteral("0 (4,5,6)"));
        // Back to the defaults: the keys go again.
        config->SetShowHints(true);
        config->SetCurrentPick(6);
        // 49 is the built-in high range for pick size 7, so the list equals its defaults again and
        // its key can go.
        config->SetHighRange(7, 49);
        config->SetLastHistoryFor(5, QString());
        config->SetExportDir(config->DefaultExportDir());
        config->SetGridFontHeight(0);
        // A zero as the second number is enough to drop the stored range, even with 10 as the
        // first.
        config->SetByNumbersRange(10, 0);
        config->SetPrizeText(QStringLiteral("fl6"), QStringLiteral("1 (3,4,5,6)"),
                             QStringLiteral("1 (3,4,5,6)"));
    }
    // Comparing whole files is stricter than asking for single keys: a leftover empty section or a
    // changed key order would fail here too.
    EXPECT_EQ(ReadTestFile(iniPath()), plain);
}

TEST_F(ConfigDataTest, AFileHeldByAnotherProgramIsLeftAsItWasAtExit)
{
    seed("lastpicksize=4");
    // Declared outside the inner block, so the hold is still in force when the object is destroyed
    // and tries to write. The changes to the pick size and the hints are then dropped, and the log
    // says why.
    tHeldFile holder(iniPath());
    ASSERT_TRUE(holder.Held());
    {
        auto config = open();
        config->SetCurrentPick(9);
        config->SetShowHints(false);
    }
    holder.Release();
    EXPECT_EQ(ReadTestFile(iniPath()), QByteArray("[mirelwn]\nlastpicksize=4\n"));
    EXPECT_TRUE(logged(QStringLiteral("Settings not written: ") + iniPath() +
                       QStringLiteral(" is held by another program.")));
}

// *** Keys with their own rules

TEST_F(ConfigDataTest, PickSizeIsKeptWithinThreeToTen)
{
    // Numbers outside the range go to the nearer end, so 0 and -5 become 3 and 11 becomes 10. Text
    // that is no number is a different case: x gives the default 6, not the lower limit.
    const std::pair<const char*, int> cases[] = {{"2", 3}, {"11", 10}, {"7", 7},
                                                 {"0", 3}, {"-5", 3},  {"x", 6}};
    for (const auto& [value, pick] : cases) {
        seed(QByteArray("lastpicksize=") + value);
        // The temporary object lives to the end of this statement, so its exit has already written
        // the file before the next pass seeds it again.
        EXPECT_EQ(open()->CurrentPick(), pick) << value;
    }
    {
        auto config = open();
        // The setter applies the same limits as reading: 12 is held as 10, and the 1 set
        // afterwards reaches the file as 3.
        config->SetCurrentPick(12);
        EXPECT_EQ(config->CurrentPick(), 10);
        config->SetCurrentPick(1);
    }
    EXPECT_EQ(storedMain(QStringLiteral("lastpicksize")), QStringLiteral("3"));
}

TEST_F(ConfigDataTest, HighRangesDefaultForAllPickSizesAndAreWrittenInFull)
{
    {
        auto config = open();
        // One entry for each pick size from 3 to 25, indexed by the size less 3. Pick size 5 takes
        // entry 2, which is 39, and pick size 10 takes entry 7, which is 80. From size 16 on there
        // is no default and the value is 0.
        const int expected[kRangePicks] = {99, 99, 39, 49, 49, 49, 49, 80, 80, 80, 80, 80,
                                           80, 0,  0,  0,  0,  0,  0,  0,  0,  0,  0};
        for (int pick = kFirstRangePick; pick <= kLastRangePick; ++pick)
            EXPECT_EQ(config->HighRange(pick), expected[pick - kFirstRangePick]) << pick;
        // Sizes just outside the table, 2 and 26, give 0 instead of reading past its ends.
        EXPECT_EQ(config->HighRange(2), 0);
        EXPECT_EQ(config->HighRange(26), 0);
        // Changing the last entry alone is enough to have the whole list written, because an entry
        // is known only by its position.
        config->SetHighRange(25, 7);
    }
    EXPECT_EQ(storedMain(QStringLiteral("HighRanges")),
              QStringLiteral("99,99,39,49,49,49,49,80,80,80,80,80,80,0,0,0,0,0,0,0,0,0,7"));
    // A stored list replaces the defaults as a whole. With two entries, pick size 5 gets 0 and not
    // its usual 39. The blank after the comma does no harm to the 60.
    seed("HighRanges=50, 60");
    auto config = open();
    EXPECT_EQ(config->HighRange(3), 50);
    EXPECT_EQ(config->HighRange(4), 60);
    EXPECT_EQ(config->HighRange(5), 0);
}

TEST_F(ConfigDataTest, PatternIsStoredInQuotesAndReadWithout)
{
    // With an opening quote, the text runs to the next quote: leading blanks are skipped, the
    // blank inside the quotes stays, and a doubled quote ends the text instead of standing for
    // one. A value without quotes is taken as it is.
    const std::pair<const char*, const char*> cases[] = {
        {"\"Lotto-\"", "Lotto-"}, {"  \"My \"\"x", "My "}, {"Plain", "Plain"}};
    for (const auto& [value, pattern] : cases) {
        seed(QByteArray("SWPattern=") + value);
        EXPECT_EQ(open()->Pattern(), QString::fromLatin1(pattern)) << value;
    }
    seed("");
    {
        auto config = open();
        // The default pattern is already in the settings, quotes included, before anything has
        // been set.
        EXPECT_EQ(config->ReadString(QStringLiteral("mirelwn"), QStringLiteral("SWPattern"), {}),
                  QStringLiteral("\"SW-\""));
        config->SetPattern(QStringLiteral("Pick-"));
    }
    EXPECT_EQ(storedMain(QStringLiteral("SWPattern")), QStringLiteral("\"Pick-\""));
    {
        auto config = open();
        EXPECT_EQ(config->Pattern(), QStringLiteral("Pick-"));
        // A pattern with a quote inside is stored bare, because reading stops at the next quote
        // and added ones would cut it short.
        config->SetPattern(QStringLiteral("a\"b"));
    }
    EXPECT_EQ(storedMain(QStringLiteral("SWPattern")), QStringLiteral("a\"b"));
}

TEST_F(ConfigDataTest, AutomaticNameStartsAfterTheSavedWheels)
{
    auto config = open();
    for (int i = 0; i < 5; ++i) {
        tWheel wheel = FullWheel(3, 5, 0, {1, 2, 3, 4, 5});
        ASSERT_TRUE(config->SavedWheels().Add(wheel));
    }
    // The number offered is one above SWNumber, which stands at 5 for the five saved wheels.
    // Raising it by one moves the name on to SW-7 without a sixth wheel being added.
    EXPECT_EQ(config->AutomaticName(), QStringLiteral("SW-6"));
    EXPECT_EQ(config->SWNumber(), 5);
    config->SetSWNumber(config->SWNumber() + 1);
    EXPECT_EQ(config->AutomaticName(), QStringLiteral("SW-7"));
    config->SetAutoName(false);
    // With automatic names off the result is an empty string, so a caller has to be ready for
    // having no proposal.
    EXPECT_EQ(config->AutomaticName(), QString());
    EXPECT_EQ(config->ReadString(QStringLiteral("mirelwn"), QStringLiteral("SWAutoName"), {}),
              QStringLiteral("0"));
}

TEST_F(ConfigDataTest, SwitchesWithTheirDefaults)
{
    {
        auto config = open();
        EXPECT_TRUE(config->ShowHints());
        // Setting a switch to its default leaves no key for showhints, whereas CheckNews and
        // printsums below are written as 1 although that is their default too.
        config->SetShowHints(true);
        EXPECT_FALSE(config->KeyExists(QStringLiteral("mirelwn"), QStringLiteral("showhints")));
        config->SetShowHints(false);
        EXPECT_EQ(config->ReadString(QStringLiteral("mirelwn"), QStringLiteral("showhints"), {}),
                  QStringLiteral("0"));
        EXPECT_TRUE(config->CheckNews());
        config->SetCheckNews(true);
        config->SetShowSplash(true);
        EXPECT_TRUE(config->ShowSplash());
        EXPECT_EQ(config->RandomBalance(), 1);
        EXPECT_TRUE(config->PrintSums());
        config->SetPrintSums(true);
        EXPECT_EQ(config->LastTab(), 0);
        // A tab of -1 is not stored, so the key is missing after exit.
        config->SetLastTab(-1);
    }
    // Always written: the Options switches, random balance and the view's columns.
    EXPECT_EQ(storedMain(QStringLiteral("CheckNews")), QStringLiteral("1"));
    EXPECT_EQ(storedMain(QStringLiteral("randombalance")), QStringLiteral("1"));
    EXPECT_EQ(storedMain(QStringLiteral("printsums")), QStringLiteral("1"));
    EXPECT_EQ(storedMain(QStringLiteral("lasttab")), QStringLiteral("<none>"));
    // The splash switch was set to true in the run before; the /NS argument overrides that for
    // this run.
    EXPECT_FALSE(open({QStringLiteral("/NS")})->ShowSplash());
}

TEST_F(ConfigDataTest, TheRunsDateFormatHasTwoDigitMonthsAndDaysAndTheHistoryUsesIt)
{
    // A default-built QLocale copies the current default, which is put back below. The default
    // locale belongs to the whole process, so it is restored before the first assertion that could
    // leave the test early.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    historyFolder();
    seed("lasthistory=fl6");
    auto config = open();
    QLocale::setDefault(before);
    // The locale has already been changed back, so the format must have been taken while the
    // object was starting. The short American form M/d/yy has its single letters doubled.
    EXPECT_EQ(config->DateFormat(), QStringLiteral("MM/dd/yy"));
    ASSERT_TRUE(config->CurrentHistory()->IsOpen());
    EXPECT_EQ(config->CurrentHistory()->DateText(1), QStringLiteral("01/01/20"));
}

TEST_F(ConfigDataTest, LastStateKeepsTheTextAfterTheLastBar)
{
    // The cut is at the last bar: both fl6 and x are dropped and Florida remains.
    seed("laststate=fl6|x|Florida");
    auto config = open();
    EXPECT_EQ(config->LastState(), QStringLiteral("Florida"));
    config->SetLastState(QStringLiteral("ny6|New York"));
    EXPECT_EQ(config->ReadString(QStringLiteral("mirelwn"), QStringLiteral("laststate"), {}),
              QStringLiteral("New York"));
    // Written past the setter, to show the reading rule on its own: a bar in first position cuts
    // nothing, so |Ohio comes back whole.
    config->WriteString(QStringLiteral("mirelwn"), QStringLiteral("laststate"), QStringLiteral("|Ohio"));
    EXPECT_EQ(config->LastState(), QStringLiteral("|Ohio"));
    // An empty state removes the key and does not leave an empty value behind.
    config->SetLastState(QString());
    EXPECT_FALSE(config->KeyExists(QStringLiteral("mirelwn"), QStringLiteral("laststate")));
}

TEST_F(ConfigDataTest, MainWindowPlacementNeedsAStoredValue)
{
    tFormPlacement form;
    form.workArea = QRect(0, 0, 1600, 900);
    {
        auto config = open();
        // Without a stored value the call returns false, so the caller has to place the window
        // itself.
        EXPECT_FALSE(config->ReadMainPlacement(form));
        form.geometry = QRect(20, 30, 1000, 700);
        config->WriteMainPlacement(form);
    }
    EXPECT_EQ(storedMain(QStringLiteral("MainForm")), QStringLiteral("20,30,1000,700,0"));
    auto config = open();
    form = {};
    // The stored window of 1000 by 700 at 20,30 is larger than this work area. It is shrunk and
    // moved to fit, which here makes it the whole area of 800 by 600.
    form.workArea = QRect(0, 0, 800, 600);
    EXPECT_TRUE(config->ReadMainPlacement(form));
    EXPECT_EQ(form.geometry, QRect(0, 0, 800, 600));
}

// *** History folders

TEST_F(ConfigDataTest, AZvhFolderWithAqdInItIsCutAndRevertsToTheDefault)
{
    historyFolder();
    folder(QStringLiteral("d/data/aqd"));
    // The path is cut before its aqd part, giving d/data/. That folder has no histories yet, so
    // the default folder is used in its place.
    seed("zvhdir=" + at(QStringLiteral("d/data/aqd/")).toUtf8());
    {
        auto config = open();
        EXPECT_EQ(config->ZvhDir(), zvhDir());
    }
    EXPECT_TRUE(logged(QStringLiteral("basedata.getzvhdir zvh dir has \\aqd\\ in name - ") +
                       at("d/data/aqd/") + u'.'));
    EXPECT_TRUE(logged(
        QStringLiteral("basedata.getzvhdir truncated dir still has no zvh files. Reverting to default")));

    WriteHistory(at(QStringLiteral("d/data/a.zvh")), 3);
    WriteHistory(at(QStringLiteral("d/data/b.zvh")), 3);
    // The file is not seeded again: the earlier run fell back to the default without losing the
    // configured folder, so two histories placed there since are enough to make it count.
    EXPECT_EQ(open()->ZvhDir(), at(QStringLiteral("d/data/")));
}

TEST_F(ConfigDataTest, AZvhFolderWithoutHistoriesFallsBackToTheSharedOne)
{
    const QString shared = folder(QStringLiteral("sharedqd"));
    WriteHistory(shared + QStringLiteral("a.zvh"), 3);
    WriteHistory(shared + QStringLiteral("b.zvh"), 3);
    ASSERT_TRUE(WriteTestFile(at(QStringLiteral("share/zentavo/zvcommon.ini")),
                              "[zvcommon]\r\nzvhdir=" + shared.toUtf8() + "\r\n"));
    folder(QStringLiteral("lonely"));
    // One history is too few for a folder to count, which is why the start goes on to the folder
    // named in zvcommon.ini.
    WriteHistory(at(QStringLiteral("lonely/one.zvh")), 3);
    seed("zvhdir=" + at(QStringLiteral("lonely")).toUtf8());
    EXPECT_EQ(open()->ZvhDir(), shared);
}

TEST_F(ConfigDataTest, SettingFoldersChecksThemAndStoresThem)
{
    auto config = open();
    // A missing folder is refused with an exception. The message shows the path with the trailing
    // slash that the setter has added.
    try {
        config->SetZvhDir(at(QStringLiteral("missing")));
        FAIL() << "no exception";
    } catch (const EBaseData& error) {
        EXPECT_EQ(QString::fromStdString(error.what()),
                  QStringLiteral("Attempt to set zvh directory to non-existent folder ") + at("missing/") +
                      u'.');
    }
    const QString other = folder(QStringLiteral("Other"));
    // An existing folder without histories is accepted here with a line in the log, while a start
    // would replace such a folder by a fallback.
    config->SetZvhDir(at(QStringLiteral("Other")));
    EXPECT_EQ(config->ZvhDir(), other);
    EXPECT_EQ(config->ReadString(QStringLiteral("mirelwn"), QStringLiteral("zvhdir"), {}), other);
    EXPECT_TRUE(logged(QStringLiteral("BaseData.Setzvhdir - dir has no zvh files - using anyway.")));
    EXPECT_TRUE(logged(QStringLiteral("Basedata: zvhdir set to ") + other + u'.'));

    config->SetAqdDir(QString());
    EXPECT_EQ(config->AqdDir(), at(QStringLiteral("share/zentavo/aqd/")));
    // This one switch decides the history folder and the extension together.
    config->SetUseAqdFiles(true);
    EXPECT_EQ(config->HistoryDir(), config->AqdDir());
    EXPECT_EQ(config->HistoryExt(), QStringLiteral(".aqd"));
    // The given folder /x/ is dropped and the name lower-cased before the folder in use is put in
    // front. An empty name stays empty and does not become the bare folder.
    EXPECT_EQ(config->FullHistoryPath(QStringLiteral("/x/HU-Keno.AQD")),
              config->AqdDir() + QStringLiteral("hu-keno.aqd"));
    EXPECT_EQ(config->FullHistoryPath(QString()), QString());
    // A bare name leaves the kind of history as it is. With an extension, as below, the kind
    // follows it, but the folder /gone/ is not taken over.
    config->RememberHistory(QStringLiteral("fl6"));
    EXPECT_TRUE(config->UseAqdFiles());
    EXPECT_EQ(config->LastHistory(), QStringLiteral("fl6"));
    config->RememberHistory(QStringLiteral("/gone/NY6.Zvh"));
    EXPECT_FALSE(config->UseAqdFiles());
    EXPECT_EQ(config->ZvhDir(), other);
    EXPECT_EQ(config->LastHistory(), QStringLiteral("ny6"));
}

TEST_F(ConfigDataTest, PortableLayoutConfinesFoldersToItsQdTree)
{
    ASSERT_TRUE(WriteTestFile(at(QStringLiteral("usb/qd/qdmenu")), "menu"));
    const QString qd = at(QStringLiteral("usb/qd/"));
    const QString ini = qd + QStringLiteral("wnova/mirelwn.ini");
    // Two histories make this folder good enough elsewhere; it is turned down in the portable
    // layout because it lies outside the qd tree.
    const QString elsewhere = folder(QStringLiteral("elsewhere"));
    WriteHistory(elsewhere + QStringLiteral("a.zvh"), 3);
    WriteHistory(elsewhere + QStringLiteral("b.zvh"), 3);
    ASSERT_TRUE(WriteTestFile(ini, "[mirelwn]\nprogramdir=/old/place/\nzvhdir=" + elsewhere.toUtf8() + "\n"));
    {
        auto config = open({}, QStringLiteral("usb/qd/wn/mirelwn"));
        EXPECT_TRUE(config->IsPortable());
        EXPECT_EQ(config->FileName(), ini);
        EXPECT_EQ(config->ZvhDir(), qd);
        EXPECT_EQ(config->AqdDir(), qd + QStringLiteral("aqd/"));
    }
    // Read after exit. The program folder on file differed from the real one, so the old one moves
    // to progwasdir and the day of the move is noted as a day number.
    tConfig written(ini);
    const QString main = QStringLiteral("mirelwn");
    EXPECT_EQ(written.ReadString(main, QStringLiteral("programdir"), {}), at(QStringLiteral("usb/qd/wn/")));
    EXPECT_EQ(written.ReadString(main, QStringLiteral("progwasdir"), {}), QStringLiteral("/old/place/"));
    EXPECT_EQ(written.ReadInt64(main, QStringLiteral("progmoved"), 0), DayNumber(QDate::currentDate()));
    EXPECT_TRUE(logged(QStringLiteral("InitHistory changed zvhdir from ") + elsewhere +
                       QStringLiteral(" to ") + qd + u'.'));
}

// *** Histories

TEST_F(ConfigDataTest, SelectingAHistoryAppliesAndTidiesItsSavedRange)
{
    historyFolder(50, 1);
    const QString fl6 = zvhDir() + QStringLiteral("fl6.zvh");
    // A range reads start, end, bonus, against 50 drawings. A negative start counts from the end:
    // -5 gives 50 - 5 + 1 = 46, the last five. Two ranges lose their key: 1,50,1, which covers
    // everything, and 30,20,1, which runs backwards. The range 99,99,1 lies beyond the history, so
    // it opens at 1, yet its key is kept.
    const struct
    {
        const char* range;
        int start;
        int bonusInUse;
        bool kept;
    } cases[] = {
        {"10,40,1", 10, 1, true}, {"10,40,0", 10, 0, true}, {"1,50,1", 1, 1, false}, {"1,20,1", 1, 1, true},
        {"30,20,1", 1, 1, false}, {"-5,50,0", 46, 0, true}, {"99,99,1", 1, 1, true},
    };
    for (const auto& c : cases) {
        seed("", QByteArray("[fl6]\nzvhrange=") + c.range + "\n");
        auto config = open();
        ASSERT_TRUE(config->SelectHistory(fl6)) << c.range;
        const tZvh& zvh = *config->CurrentHistory();
        EXPECT_EQ(zvh.RangeStart(), c.start) << c.range;
        EXPECT_EQ(zvh.BonusInUse(), c.bonusInUse) << c.range;
        EXPECT_EQ(config->KeyExists(QStringLiteral("fl6"), QStringLiteral("zvhrange")), c.kept) << c.range;
        EXPECT_TRUE(logged(QStringLiteral("basedata.zvhOpen ini value = ") + QLatin1String(c.range)));
    }
}

TEST_F(ConfigDataTest, TheOlderRangeStartIsAppliedOrRemovedWhenItIsTheDefault)
{
    historyFolder(50, 0);
    const QString fl6 = zvhDir() + QStringLiteral("fl6.zvh");
    // The older key holds a start alone, with no end or bonus, and is used here in the absence of
    // a zvhrange.
    seed("", "[fl6]\nrangestart=12\n");
    {
        auto config = open();
        ASSERT_TRUE(config->SelectHistory(fl6));
        EXPECT_EQ(config->CurrentHistory()->RangeStart(), 12);
    }
    // A start of 0 says nothing beyond the default, so selecting the history deletes the key. The
    // second key keeps the section from being empty.
    seed("", "[fl6]\nrangestart=0\nother=1\n");
    auto config = open();
    ASSERT_TRUE(config->SelectHistory(fl6));
    EXPECT_FALSE(config->KeyExists(QStringLiteral("fl6"), QStringLiteral("rangestart")));
    EXPECT_TRUE(logged(QStringLiteral("ZvhOpen removed duplicate start range from common ini for fl6.")));
}

TEST_F(ConfigDataTest, WritingARangeStoresOnlyWhatDiffersFromOpening)
{
    historyFolder(50, 1);
    auto config = open();
    ASSERT_TRUE(config->SelectHistory(zvhDir() + QStringLiteral("fl6.zvh")));
    tZvh& zvh = *config->CurrentHistory();
    // Asks for the saved text anew at each check, so it shows the effect of the latest write.
    const auto range = [&] { return config->SavedRange(QStringLiteral("fl6")); };
    zvh.SetRangeStart(10);
    config->WriteHistoryRange();
    EXPECT_EQ(range(), QStringLiteral("10,50,1"));
    zvh.SetBonusInUse(0);
    config->WriteHistoryRange();
    EXPECT_EQ(range(), QStringLiteral("10,50,0"));
    // Start 1, end 50 and no bonus in use needs no entry, so the write removes the stored one.
    // With the bonus in use, the same range is stored.
    zvh.SetRangeStart(1);
    config->WriteHistoryRange();
    EXPECT_EQ(range(), QString());
    zvh.SetBonusInUse(1);
    config->WriteHistoryRange();
    EXPECT_EQ(range(), QStringLiteral("1,50,1"));
    // The negative start is stored as given and not as 46, so it goes on meaning the last five
    // when drawings are added.
    zvh.SetRangeStart(-5);
    config->WriteHistoryRange();
    EXPECT_EQ(range(), QStringLiteral("-5,50,1"));
    config->ForgetHistoryRange(QStringLiteral("FL6"));
    EXPECT_EQ(range(), QString());

    ASSERT_TRUE(config->SelectHistory(zvhDir() + QStringLiteral("ny6.zvh")));
    // The history is fetched again after the new selection instead of going through zvh. Start 1
    // is where ny6 opens anyway, so nothing is saved for it.
    config->CurrentHistory()->SetRangeStart(1);
    config->WriteHistoryRange();
    EXPECT_EQ(config->SavedRange(QStringLiteral("ny6")), QString());
}

TEST_F(ConfigDataTest, SelectHistoryRefusesWhatItCannotOpen)
{
    historyFolder();
    // Five drawings of two numbers each: a readable history whose draw size is too small to be
    // accepted.
    WriteHistory(zvhDir() + QStringLiteral("two.zvh"), 5, 0, 2);
    ASSERT_TRUE(WriteTestFile(zvhDir() + QStringLiteral("junk.zvh"), "not a history"));
    auto config = open();
    // The argument is tidied first: the leading blank, the quotes and the trailing /x go, and FL6
    // still finds fl6.zvh.
    ASSERT_TRUE(config->SelectHistory(QStringLiteral(" \"") + zvhDir() + QStringLiteral("FL6.zvh\" /x")));
    EXPECT_EQ(config->CurrentHistory()->BaseName(), QStringLiteral("fl6"));
    EXPECT_EQ(config->LastHistory(), QStringLiteral("fl6"));
    EXPECT_FALSE(config->SelectHistory(QString()));
    EXPECT_FALSE(config->SelectHistory(zvhDir() + QStringLiteral("missing.zvh")));
    // An empty name and a missing file are refused without touching the history that is open.
    EXPECT_TRUE(config->CurrentHistory()->IsOpen());
    EXPECT_FALSE(config->SelectHistory(zvhDir() + QStringLiteral("two.zvh")));
    EXPECT_TRUE(logged(QStringLiteral("BaseData.SelectHistory attempt to open <") + zvhDir() +
                       QStringLiteral("two.zvh> with Drawsize 2 out of range.")));
    EXPECT_FALSE(config->SelectHistory(zvhDir() + QStringLiteral("junk.zvh")));
    // This file exists, so the open history has been given up by the time reading fails. The
    // remembered name stays fl6, since only a success replaces it.
    EXPECT_FALSE(config->CurrentHistory()->IsOpen());
    EXPECT_EQ(config->LastHistory(), QStringLiteral("fl6"));
}

TEST_F(ConfigDataTest, AHistoryElsewhereMovesTheFolderOfItsKind)
{
    historyFolder();
    const QString aqd = folder(QStringLiteral("keno"));
    WriteHistory(aqd + QStringLiteral("HU-Keno.aqd"), 10);
    {
        auto config = open();
        // The extension tells the kind, so the aqd folder moves and the zvh folder stays. The path
        // is given in lower case, and the name found on disk, HU-Keno.aqd, is the one kept.
        ASSERT_TRUE(config->SelectHistory(aqd + QStringLiteral("hu-keno.aqd")));
        EXPECT_TRUE(config->UseAqdFiles());
        EXPECT_EQ(config->AqdDir(), aqd);
        EXPECT_EQ(config->ZvhDir(), zvhDir());
        EXPECT_EQ(config->LastHistoryPath(), aqd + QStringLiteral("HU-Keno.aqd"));
    }
    EXPECT_EQ(storedMain(QStringLiteral("use_aqdfiles")), QStringLiteral("1"));
    EXPECT_EQ(storedMain(QStringLiteral("lasthistory")), QStringLiteral("hu-keno"));
    // The next start opens it again.
    auto config = open();
    EXPECT_EQ(config->CurrentHistory()->FileName(), aqd + QStringLiteral("HU-Keno.aqd"));
    EXPECT_EQ(config->LowRange(), 1);
}

TEST_F(ConfigDataTest, LastHistoryPerPickSize)
{
    historyFolder();
    fullLibrary();
    // Entries are placed by pick size from 3 on, so the fourth one belongs to size 6. Being the
    // current size, it decides which history and state the start uses.
    seed("lastpicksize=6\nLastZvhList=,,,fl6|Florida,,,,,,,,,,,,,,,,,,,");
    {
        auto config = open();
        EXPECT_EQ(config->CurrentHistory()->BaseName(), QStringLiteral("fl6"));
        EXPECT_EQ(config->LastState(), QStringLiteral("Florida"));
        EXPECT_EQ(config->Shared().LastHistory(), QStringLiteral("fl6"));
        EXPECT_EQ(config->Shared().LastState(), QStringLiteral("Florida"));
        EXPECT_EQ(config->HighRange(6), 49);

        WriteHistory(zvhDir() + QStringLiteral("oh5.zvh"), 12, 0, 5);
        // Has to come before the selection, which joins the history name and this state into the
        // entry for size 5.
        config->SetLastState(QStringLiteral("Ohio"));
        EXPECT_TRUE(config->SelectHistoryForPick(QStringLiteral("oh5")));
        EXPECT_EQ(config->CurrentPick(), 5);
        EXPECT_EQ(config->LastHistoryFor(5), QStringLiteral("oh5|Ohio"));
        EXPECT_FALSE(config->SelectHistoryForPick(QStringLiteral("missing")));
        // A history that cannot be opened is still remembered as the last one.
        EXPECT_EQ(config->LastHistory(), QStringLiteral("missing"));
        config->SetCurrentPick(10);
        config->SetLastHistoryFor(10, QStringLiteral("keno|x"));
        // An empty name selects nothing and clears the entry of the current pick size, here 10.
        EXPECT_FALSE(config->SelectHistoryForPick(QString()));
        EXPECT_EQ(config->LastHistoryFor(10), QString());
    }
    EXPECT_EQ(storedMain(QStringLiteral("LastZvhList")),
              QStringLiteral(",,oh5|Ohio,fl6|Florida,,,,,,,,,,,,,,,,,,,"));
}

TEST_F(ConfigDataTest, TheLauncherLinkNamesTheServedPickSizes)
{
    historyFolder();
    fullLibrary();
    auto config = open();
    // The served sizes 4, 5, 6 and 10 are run together without separators, giving 45610.
    const QString line = at(kProgram) + QStringLiteral(";45610");
    EXPECT_EQ(config->LauncherLink(), line);
    EXPECT_EQ(ReadTestFile(zvhDir() + QStringLiteral("wnova.ini")), line.toUtf8() + "\r\n");
    EXPECT_TRUE(logged(line));
}

// *** Command line and the picks hand-over

TEST_F(ConfigDataTest, AShortHandOverGivesTheWholeRangeWithBonusNumbers)
{
    historyFolder(50, 1);
    ASSERT_TRUE(WriteTestFile(zvhDir() + QStringLiteral("temp.whl"),
                              HandOverBytes(kShortHandOverBytes, "fl6", 5, {3, 9})));
    // Without a path, /f means temp.whl in the history folder. The file is deleted once it has
    // been read.
    auto config = open({QStringLiteral("/f")});
    EXPECT_EQ(config->CurrentPick(), 5);
    EXPECT_EQ(config->LastTab(), 1);
    // The text gives the count of picks, a colon and then the picks.
    EXPECT_EQ(PicksText(config->HandedPicks()), QStringLiteral("2:3,9"));
    const tZvh& zvh = *config->CurrentHistory();
    EXPECT_EQ(zvh.BaseName(), QStringLiteral("fl6"));
    EXPECT_EQ(zvh.RangeStart(), 1);
    EXPECT_EQ(zvh.RangeEnd(), 50);
    EXPECT_EQ(zvh.BonusInUse(), 1);
    EXPECT_FALSE(QFile::exists(zvhDir() + QStringLiteral("temp.whl")));
    EXPECT_TRUE(logged(QStringLiteral("DosPicks Parameter = ")));
    EXPECT_TRUE(logged(QStringLiteral("Dospicks from file ") + zvhDir() + QStringLiteral("temp.whl")));
    EXPECT_TRUE(logged(QStringLiteral("DosPicks: 2:3,9")));
}

TEST_F(ConfigDataTest, ALongHandOverSetsRangeAndBonusAndItsFolderBecomesTheZvhFolder)
{
    const QString orvanta = folder(QStringLiteral("Orvanta"));
    WriteHistory(orvanta + QStringLiteral("FL6.zvh"), 50, 1);
    WriteHistory(orvanta + QStringLiteral("tmp$.zvh"), 50, 1);
    QByteArray bytes = HandOverBytes(kHandOverBytes, "tmp$", 6, {1, 2, 3});
    // These bytes come back as range start 10 and range end 30; with the third one set to 1, the
    // bonus numbers are out of use. The short form lacks these settings, which is why it opens the
    // whole range.
    bytes[117] = 10;
    bytes[119] = 30;
    bytes[121] = 1;
    ASSERT_TRUE(WriteTestFile(orvanta + QStringLiteral("TEMP.WHL"), bytes));
    {
        auto config = open({QStringLiteral("/f") + orvanta + QStringLiteral("temp.whl")});
        EXPECT_EQ(config->ZvhDir(), orvanta);
        const tZvh& zvh = *config->CurrentHistory();
        EXPECT_EQ(zvh.BaseName(), QStringLiteral("tmp$"));
        EXPECT_EQ(zvh.RangeStart(), 10);
        EXPECT_EQ(zvh.RangeEnd(), 30);
        EXPECT_EQ(zvh.BonusInUse(), 0);
        EXPECT_EQ(config->TemporaryHistory(), orvanta + QStringLiteral("tmp$.zvh"));
        EXPECT_FALSE(QFile::exists(orvanta + QStringLiteral("TEMP.WHL")));
        // The hand-over file is gone after the first reading, so a second attempt fails and the
        // first tab is set.
        EXPECT_FALSE(config->ReloadDosPicks());
        EXPECT_EQ(config->LastTab(), 0);
    }
    // A temporary history is removed when the object is destroyed, so this check has to follow the
    // block. Its neighbour FL6.zvh is left alone.
    EXPECT_FALSE(QFile::exists(orvanta + QStringLiteral("tmp$.zvh")));
    EXPECT_TRUE(QFile::exists(orvanta + QStringLiteral("FL6.zvh")));
}

TEST_F(ConfigDataTest, AHandOverPathLowerCasedByTheLauncherTakesTheFolderAsFound)
{
    const QString orvanta = folder(QStringLiteral("Orvanta/Data"));
    WriteHistory(orvanta + QStringLiteral("FL6.zvh"), 50, 1);
    WriteHistory(orvanta + QStringLiteral("NY6.zvh"), 20);
    ASSERT_TRUE(WriteTestFile(orvanta + QStringLiteral("Temp.whl"),
                              HandOverBytes(kShortHandOverBytes, "fl6", 6, {5, 7})));
    // The lower-cased path matches no folder by exact name on a case-sensitive file system. The
    // search ignores case, and the spelling on disk is what the settings then use.
    auto config = open({QStringLiteral("/f") + orvanta.toLower() + QStringLiteral("temp.whl")});
    EXPECT_EQ(config->ZvhDir(), orvanta);
    EXPECT_EQ(config->CurrentHistory()->FileName(), orvanta + QStringLiteral("FL6.zvh"));
    EXPECT_EQ(PicksText(config->HandedPicks()), QStringLiteral("2:5,7"));
    EXPECT_FALSE(QFile::exists(orvanta + QStringLiteral("Temp.whl")));
}

TEST_F(ConfigDataTest, AHandOverCannotNameAHistoryOutsideTheFolder)
{
    historyFolder();
    // Lies one level above the history folder, exactly where the name in the hand-over would lead.
    // The picks are taken over, but the history is neither opened nor marked as temporary, so the
    // exit does not delete it.
    WriteHistory(at(QStringLiteral("share/zentavo/victim$.zvh")), 5);
    ASSERT_TRUE(WriteTestFile(zvhDir() + QStringLiteral("temp.whl"),
                              HandOverBytes(kHandOverBytes, "../victim$", 6, {4})));
    {
        auto config = open({QStringLiteral("/ftemp.whl")});
        EXPECT_EQ(PicksText(config->HandedPicks()), QStringLiteral("1:4"));
        EXPECT_FALSE(config->CurrentHistory()->IsOpen());
        EXPECT_EQ(config->TemporaryHistory(), QString());
    }
    EXPECT_TRUE(QFile::exists(at(QStringLiteral("share/zentavo/victim$.zvh"))));
}

TEST_F(ConfigDataTest, AnUnreadableHandOverSetsTheFirstTab)
{
    historyFolder();
    ASSERT_TRUE(WriteTestFile(zvhDir() + QStringLiteral("cut.whl"), QByteArray(60, '\x01')));
    // Starting from tab 2 makes the 0 below a result of the failed load and not just the default.
    seed("lasttab=2");
    auto config = open({QStringLiteral("/fcut.whl")});
    EXPECT_EQ(config->LastTab(), 0);
    EXPECT_EQ(config->HandedPicks()[0], 0);
    EXPECT_TRUE(
        logged(QStringLiteral("Load DosPicks from file ") + zvhDir() + QStringLiteral("cut.whl failed.")));
    // Unlike a hand-over that was read, one that could not be read stays on disk.
    EXPECT_TRUE(QFile::exists(zvhDir() + QStringLiteral("cut.whl")));
}

TEST_F(ConfigDataTest, TheCommandLineOpensAHistoryWithItsRange)
{
    historyFolder(50, 1);
    const QString keno = folder(QStringLiteral("x/aqd"));
    WriteHistory(keno + QStringLiteral("keno.aqd"), 40);
    {
        // The extension of fl6.txt is disregarded: the base name is looked up as a zvh history.
        // The arguments s, e and b- then narrow what was opened.
        auto config =
            open({QStringLiteral("8"), QStringLiteral("/a*=") + zvhDir() + QStringLiteral("fl6.txt"),
                  QStringLiteral("s=5"), QStringLiteral("e=25"), QStringLiteral("b-")});
        EXPECT_EQ(config->CurrentPick(), 8);
        const tZvh& zvh = *config->CurrentHistory();
        EXPECT_EQ(zvh.BaseName(), QStringLiteral("fl6"));
        EXPECT_EQ(zvh.RangeStart(), 5);
        EXPECT_EQ(zvh.RangeEnd(), 25);
        EXPECT_EQ(zvh.BonusInUse(), 0);
        // The start and the bonus setting are saved, but the end is saved as 50, the last drawing;
        // the 25 holds for this run alone.
        EXPECT_EQ(config->SavedRange(QStringLiteral("fl6")), QStringLiteral("5,50,0"));
        // One log line for each of the five arguments, and each line repeats the complete command
        // line.
        EXPECT_EQ(logLines().count(QStringLiteral("config.CheckCommandlIneParameters: ") +
                                   config->Places().CommandLine()),
                  5);
    }
    auto config = open({QStringLiteral("/aqd=") + keno + QStringLiteral("keno")});
    EXPECT_EQ(config->CurrentHistory()->FileName(), keno + QStringLiteral("keno.aqd"));
    EXPECT_TRUE(config->UseAqdFiles());
}

} // namespace
