/*
 * Follows the program options from an editable record to the stored settings, and checks the texts
 * and the timing of the About and splash displays. Options are read into a record, compared with
 * another one to give a bit mask of changes, and written back through the configuration. Writing
 * throws when the folder for .zvh files does not exist, and then leaves the settings as they were.
 * The About tests open no window: they compare plain strings and drive the fade by calling Tick().
 */
#include "WorkbenchFixtures.h"
#include "output/uAbout.h"
#include "output/uProgramOptions.h"

#include <gtest/gtest.h>

namespace {

// *** Change tracking

tProgramOptions storedOptions()
{
    // Only the folders are set, the rest keeps its defaults. The cases below depend on them:
    // showSplash and useAqdFiles must start off and the other switches on, or an edit would change
    // nothing.
    tProgramOptions options;
    options.zvhFolder = QStringLiteral("/data/History");
    options.aqdFolder = QStringLiteral("/data/History/aqd");
    return options;
}

TEST(ProgramOptions, EachControlMarksItsOwnChange)
{
    const tProgramOptions stored = storedOptions();
    const struct
    {
        // A lambda without captures converts to this plain function pointer, so each row can carry
        // its edit next to the mask it must produce.
        void (*edit)(tProgramOptions&);
        uint8_t changes;
    } cases[] = {
        {[](tProgramOptions&) {}, 0},
        {[](tProgramOptions& o) { o.showSplash = true; }, kChangeSplash},
        {[](tProgramOptions& o) { o.checkVersion = false; }, kChangeCheckVersion},
        {[](tProgramOptions& o) { o.checkNews = false; }, kChangeCheckNews},
        {[](tProgramOptions& o) { o.showHints = false; }, kChangeHints},
        {[](tProgramOptions& o) { o.useAqdFiles = true; }, kChangeHistoryKind},
        // The trailing "/" does not count, letter case does.
        {[](tProgramOptions& o) { o.zvhFolder = QStringLiteral("/data/History//"); }, 0},
        {[](tProgramOptions& o) { o.zvhFolder = QStringLiteral("/data/history"); }, kChangeZvhFolder},
        {[](tProgramOptions& o) { o.aqdFolder = QStringLiteral("/data/aqd"); }, kChangeAqdFolder},
        {[](tProgramOptions& o) {
             // Two edits together must set both bits, and emptying a folder counts as a change.
             o.showSplash = true;
             o.aqdFolder.clear();
         },
         kChangeSplash | kChangeAqdFolder},
    };
    for (const auto& c : cases) {
        // A new copy for each case keeps the edits from adding up.
        tProgramOptions shown = stored;
        c.edit(shown);
        EXPECT_EQ(ChangedOptions(stored, shown), c.changes);
    }
}

// *** History folders

class HistoryFolderTest : public SettingsTest
{
protected:
    QString withFiles(const char* name, const QStringList& files)
    {
        // The path from folder() ends in "/", so the file names can be appended directly. A single
        // "x" is enough as content, because the folder check goes by names and their number.
        const QString dir = folder(QLatin1String(name));
        for (const QString& file : files)
            EXPECT_TRUE(WriteTestFile(dir + file, "x"));
        return dir;
    }
};

TEST_F(HistoryFolderTest, AFolderNeedsTwoHistoriesOfItsKind)
{
    const QString none = withFiles("none", {QStringLiteral("fl6.aqd"), QStringLiteral("notes.txt")});
    const QString one = withFiles("one", {QStringLiteral("fl6.zvh")});
    // The second file counts only if the mask ignores letter case, also on file systems that tell
    // the cases apart.
    const QString two = withFiles("two", {QStringLiteral("fl6.zvh"), QStringLiteral("NY6.ZVH")});
    // at() only builds the path and creates nothing, so this folder does not exist.
    const QString missing = at(QStringLiteral("missing"));
    // The message names the folder without its trailing slash. FolderBoxText() removes it here,
    // and the cases below get the same form from at().
    EXPECT_EQ(HistoryFolderProblem(none, HistoryMask(false)),
              QStringLiteral("The folder %1 holds no .zvh history files. Choose a folder with at least two.")
                  .arg(FolderBoxText(none)));
    EXPECT_EQ(
        HistoryFolderProblem(one, HistoryMask(false)),
        QStringLiteral("The folder %1 holds only one .zvh history file. Choose a folder with at least two.")
            .arg(at(QStringLiteral("one"))));
    // An empty text means that the folder can be used.
    EXPECT_EQ(HistoryFolderProblem(two, HistoryMask(false)), QString());
    // The same folder fails for the other kind, since its two .zvh files do not count as .aqd
    // files.
    EXPECT_EQ(HistoryFolderProblem(two, HistoryMask(true)),
              QStringLiteral("The folder %1 holds no .aqd history files. Choose a folder with at least two.")
                  .arg(at(QStringLiteral("two"))));
    EXPECT_EQ(HistoryFolderProblem(missing, HistoryMask(true)),
              QStringLiteral("The folder %1 does not exist.").arg(missing));
    // An empty name is treated as a missing folder and leaves nothing between the two spaces of
    // the message.
    EXPECT_EQ(HistoryFolderProblem(QString(), HistoryMask(false)),
              QStringLiteral("The folder  does not exist."));
}

// *** Reading and writing the settings

class OptionsSettingsTest : public WorkbenchTest
{};

TEST_F(OptionsSettingsTest, SavedOptionsAreWhatTheSettingsHoldAfterwards)
{
    const QString zvh = folder(QStringLiteral("hist"));
    ASSERT_TRUE(WriteTestFile(zvh + QStringLiteral("a.zvh"), "x"));
    ASSERT_TRUE(WriteTestFile(zvh + QStringLiteral("b.zvh"), "x"));
    // This folder stays without history files and is still accepted by the write below, even with
    // useAqdFiles on.
    const QString aqd = folder(QStringLiteral("hist/aqd"));
    // Seeding has to come before the workbench is opened, which then finds these values.
    // CheckVersion is left out, so its default of true is expected further down.
    seedSettings("ShowSplash=1\nCheckNews=0");
    // Declared outside the block because it is compared again after the first configuration has
    // been destroyed, when the values must come from storage and not from that object.
    tProgramOptions edited;
    {
        auto config = openWorkbench({QStringLiteral("/ns")});
        const tProgramOptions read = ReadProgramOptions(*config);
        // The stored switch, not the "/ns" of this run.
        EXPECT_TRUE(read.showSplash);
        EXPECT_FALSE(read.checkNews);
        EXPECT_TRUE(read.checkVersion);
        EXPECT_FALSE(read.zvhFolder.endsWith(u'/'));
        edited = read;
        edited.showSplash = false;
        edited.checkVersion = false;
        edited.showHints = false;
        // The record holds the folder without its trailing slash, while ZvhDir() and the stored
        // zvhdir have it, so the slash is taken off here and comes back on writing.
        edited.zvhFolder = FolderBoxText(zvh);
        edited.aqdFolder = FolderBoxText(aqd);
        edited.useAqdFiles = true;
        WriteProgramOptions(*config, edited);
        EXPECT_EQ(config->ZvhDir(), zvh);
        EXPECT_EQ(config->AqdDir(), aqd);
        EXPECT_EQ(ChangedOptions(ReadProgramOptions(*config), edited), 0);
    }
    EXPECT_EQ(storedMain(QStringLiteral("ShowSplash")), QStringLiteral("0"));
    EXPECT_EQ(storedMain(QStringLiteral("CheckVersion")), QStringLiteral("0"));
    EXPECT_EQ(storedMain(QStringLiteral("zvhdir")), zvh);
    EXPECT_EQ(storedMain(QStringLiteral("use_aqdfiles")), QStringLiteral("1"));
    EXPECT_EQ(ReadProgramOptions(*openWorkbench()), edited);
}

TEST_F(OptionsSettingsTest, AMissingZvhFolderIsRefusedBeforeAnythingIsWritten)
{
    auto config = openWorkbench();
    tProgramOptions edited = ReadProgramOptions(*config);
    const tProgramOptions before = edited;
    // A valid change goes along with the bad folder. If anything were written before the folder is
    // checked, this switch would differ in the last comparison.
    edited.checkVersion = !edited.checkVersion;
    edited.zvhFolder = at(QStringLiteral("gone"));
    EXPECT_THROW(WriteProgramOptions(*config, edited), EBaseData);
    EXPECT_EQ(ReadProgramOptions(*config), before);
}

// *** About

TEST(About, TextsNameTheFoldersWithoutTheirTrailingSlash)
{
    // The folders are those of the program, the data and the histories, in this order. The second
    // ends in two slashes, and both have to go.
    const tAboutTexts texts =
        AboutTexts({QStringLiteral("/opt/wn/bin/"), QStringLiteral("/home/p/.local/share/zentavo/wnova//"),
                    QStringLiteral("/home/p/Lotto/")},
                   QStringLiteral("1.0.0.1"), QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(texts.version, QStringLiteral("Version: 1.0.0.1"));
    // Only the date format is passed in, so this expectation must change along with the release
    // date that AboutTexts() uses.
    EXPECT_EQ(texts.released, QStringLiteral("Released: 26/03/2024"));
    EXPECT_EQ(texts.programHint,
              QStringLiteral("Program: /opt/wn/bin. Click to copy this folder name to the windows "
                             "clipboard and open the folder."));
    EXPECT_EQ(texts.dataFolder, QStringLiteral("/home/p/.local/share/zentavo/wnova"));
    EXPECT_TRUE(texts.dataHint.startsWith(QStringLiteral("Data: /home/p/.local/share/zentavo/wnova. Click")));
    EXPECT_EQ(texts.historyHint,
              QStringLiteral(
                  "Location of Zentavo History Files currently selected: /home/p/Lotto. Click to Explore."));
    EXPECT_EQ(MakerHomePage(QStringLiteral("https://www.zentavo.com/")).toString(),
              QStringLiteral("https://www.zentavo.com?WheelNova"));
}

TEST(About, SplashStaysFiveSecondsThenFadesInFiftyOneSteps)
{
    tSplashFade fade;
    EXPECT_EQ(fade.Interval(), 5000);
    EXPECT_EQ(fade.Opacity(), 255);
    // The first tick only ends the waiting time of 5000 ms: fading begins, but the opacity is
    // still full.
    ASSERT_TRUE(fade.Tick());
    EXPECT_TRUE(fade.Fading());
    EXPECT_EQ(fade.Interval(), 85);
    EXPECT_EQ(fade.Opacity(), 255);
    std::vector<int> intervals;
    int steps = 0;
    // Each step takes 5 off the opacity, and 255 / 5 = 51. The tick that reaches 0 still returns
    // true, so the loop counts it, and the next one returns false.
    while (fade.Tick()) {
        ++steps;
        EXPECT_EQ(fade.Opacity(), 255 - 5 * steps);
        intervals.push_back(fade.Interval());
    }
    EXPECT_EQ(steps, 51);
    EXPECT_EQ(fade.Opacity(), 0);
    ASSERT_EQ(intervals.size(), 51u);
    // Each step also shortens the wait by 2 ms, from 85 to 83 after the first. Index n holds the
    // wait after step n + 1, so index 37 belongs to step 38.
    EXPECT_EQ(intervals[0], 83);
    EXPECT_EQ(intervals[1], 81);
    // 85 - 2 * 38 = 9, and 9 stays.
    EXPECT_EQ(intervals[37], 9);
    EXPECT_EQ(intervals[36], 11);
    EXPECT_EQ(intervals.back(), 9);
    EXPECT_FALSE(fade.Tick());
}

} // namespace
