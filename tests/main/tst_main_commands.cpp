/*
 * Checks the text and layout helpers behind the main window's commands, without opening a window.
 * The saved-wheel tests fill a store in a temporary folder, take the index of each added wheel and
 * pass store and index to the helper under test. The remaining tests pass plain values, a
 * temporary folder or a small wheel library and compare the result with exact strings or counts.
 * Expected texts are compared letter by letter, so a change of wording in a helper has to be made
 * here too.
 */
#include "MainFixtures.h"
#include "SavedWheelFixtures.h"
#include "WorkbenchFixtures.h"
#include "main/uMainCommands.h"
#include "storage/uSavedWheel.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class SavedCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The store works inside this folder, so a folder that could not be created stops the test
        // here.
        ASSERT_TRUE(dir.isValid());
        saved = std::make_unique<tSavedWheels>(dir.path() + u'/', true);
    }
    int add(tWheel wheel)
    {
        // Add has to succeed before the index means anything. The new wheel is taken to be the
        // last one in the store, hence Count() - 1.
        EXPECT_TRUE(saved->Add(wheel));
        return saved->Count() - 1;
    }
    // Declared before the store so that it is destroyed after it: the store is closed while its
    // folder still exists.
    QTemporaryDir dir;
    std::unique_ptr<tSavedWheels> saved;
};

TEST_F(SavedCommandsTest, DeleteQuestionNamesTheWheelWithPowerNumbersCountedAndItsDescription)
{
    // The text leaves out the {auto} part of the description and keeps My six. A full 6 out of 6
    // wheel of 8 numbers has C(8,6) = 28 combinations.
    const int plain = add(FullWheel(6, 8, 0, {1, 2, 3, 4, 5, 6, 7, 8}, QStringLiteral("{auto} My six")));
    // The wheel itself is pick 5 over 7 numbers plus one power number, here 40. The question
    // counts the power number in both figures, so it reads Pick-6 and 8 Number, while the
    // combinations stay C(7,5) = 21.
    const int power = add(FullWheel(5, 7, 1, {40, 2, 3, 4, 5, 6, 7, 8}));
    saved->SetLottoText(plain, QStringLiteral("fl6;FL"));
    const QString text =
        DeleteWarningText(*saved, plain, QStringLiteral("MM/dd/yyyy"), QStringLiteral("HH:mm:ss"));
    // The date and time of saving change from run to run, so the text is checked by its start,
    // middle and end and never as a whole.
    EXPECT_TRUE(text.startsWith(QStringLiteral("Verify that you want to delete wheel ")));
    EXPECT_TRUE(
        text.contains(QStringLiteral(", Pick-6, no-Power, 8 Number, 6 out of 6 wheel in 28 combiations, "
                                     "saved ")))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral(" with description - My six."))) << text.toStdString();
    const QString withPower =
        DeleteWarningText(*saved, power, QStringLiteral("MM/dd/yyyy"), QStringLiteral("HH:mm:ss"));
    EXPECT_TRUE(
        withPower.contains(QStringLiteral(", Pick-6, 1-Power, 8 Number, 6 out of 6 wheel in 21 combiations")))
        << withPower.toStdString();
    EXPECT_TRUE(withPower.endsWith(QStringLiteral(" with no description specified.")));
}

TEST_F(SavedCommandsTest, AssignLottoChecksInOrderAndNamesBothPickSizes)
{
    // The highest number, 44, decides the range check: a history up to 40 is too small and one up
    // to 49 is large enough.
    const int six = add(FullWheel(6, 8, 0, {1, 2, 3, 4, 5, 6, 7, 44}));
    saved->SetLottoText(six, QStringLiteral("big6;NY"));
    // The first failing check gives the refusal. The unselected case would also match the stored
    // big6, yet it reports the missing selection. The fant5 case fails on both pick size and range
    // (39 is below 44), and the pick size is named. BIG6 against the stored big6 shows that names
    // are compared without regard to case. An empty refusal means the history may be assigned.
    const struct
    {
        tAssignTarget history;
        QString refusal;
    } cases[] = {
        {{false, QStringLiteral("big6"), 6, 49}, QStringLiteral("No history is selected.")},
        {{true, QStringLiteral("fant5"), 5, 39},
         QStringLiteral(
             "This wheel has a pick size of 6. The history selected, fant5, has a pick size of 5.")},
        {{true, QStringLiteral("small6"), 6, 40},
         QStringLiteral("This wheel uses numbers up to 44. The history selected, small6, only goes to 40.")},
        {{true, QStringLiteral("BIG6"), 6, 49},
         QStringLiteral("The history for this wheel is the same as the current selected history, BIG6.")},
        {{true, QStringLiteral("lotto6"), 6, 49}, QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AssignLottoRefusal(*saved, six, c.history), c.refusal) << c.history.name.toStdString();
}

TEST(MainCommands, EditedDescriptionKeepsTheBracedPart)
{
    // The new text is trimmed and joined to the braced part by one space; the old free text is
    // dropped.
    EXPECT_EQ(EditedReference(QStringLiteral("{NY6 3/6} old"), QStringLiteral(" new text ")),
              QStringLiteral("{NY6 3/6} new text"));
    EXPECT_EQ(EditedReference(QStringLiteral("old"), QStringLiteral("new")), QStringLiteral("new"));
    // QString compares a null and an empty string as equal, so this accepts either for a wheel
    // without a description.
    EXPECT_EQ(EditedReference(QString(), QString()), QString());
}

TEST(MainCommands, SavedLottoFileFallsBackToTheNameWithoutItsDollarSign)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The helper receives the mapping from name to path as a function, which lets the test point
    // it at a temporary folder.
    const auto pathOf = [&dir](const QString& name) { return dir.filePath(name + QStringLiteral(".zvh")); };
    QFile file(pathOf(QStringLiteral("ny6")));
    // Opening for writing creates the file. It stays empty, because its existence is enough for
    // the lookup.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_EQ(SavedLottoFile(QStringLiteral("ny6"), pathOf), pathOf(QStringLiteral("ny6")));
    // No ny6$.zvh exists, so the name is tried again without the dollar sign and ny6.zvh is found.
    EXPECT_EQ(SavedLottoFile(QStringLiteral("ny6$"), pathOf), pathOf(QStringLiteral("ny6")));
    // Neither ny7$ nor ny7 has a file, and the result is an empty path.
    EXPECT_EQ(SavedLottoFile(QStringLiteral("ny7$"), pathOf), QString());
    // Only a dollar sign is dropped for the second try; another trailing letter makes a different
    // name.
    EXPECT_EQ(SavedLottoFile(QStringLiteral("ny6x"), pathOf), QString());
    // The stored text is the lotto name, a semicolon and the state. Without a semicolon the state
    // is empty.
    EXPECT_EQ(SplitSavedLotto(QStringLiteral("ny6;NY")).state, QStringLiteral("NY"));
    EXPECT_EQ(SplitSavedLotto(QStringLiteral("ny6")).state, QString());
    EXPECT_TRUE(IsNoLotto(QStringLiteral("No Lotto Selected")));
    EXPECT_FALSE(IsNoLotto(QStringLiteral("ny6")));
}

TEST(MainCommands, IndexPagesFitOnePageOrSpreadBlocksAcross)
{
    // Blocks stand side by side as long as the page width holds them: 1000 / 500 gives 2. With 10
    // rows per block, 21 rows need 3 blocks and so 2 pages, and 40 rows fill 4 blocks on the same
    // 2 pages. In the last case (150 - 75) / 100 - 1 falls below one row and is raised to 1, so 3
    // rows take 3 blocks on 2 pages.
    const struct
    {
        int rows, line, height, blockWidth, width;
        tIndexLayout layout;
    } cases[] = {
        // 10 body rows + header + 3/4 heading = 11.75 lines fit 12 lines.
        {10, 100, 1200, 500, 1000, {1, 1, 10}},
        // One more line does not fit: 2 blocks of (1200 - 75) / 100 - 1 = 10 rows.
        {11, 100, 1200, 500, 1000, {1, 2, 10}},
        {21, 100, 1200, 500, 1000, {2, 2, 10}},
        {40, 100, 1200, 500, 1000, {2, 2, 10}},
        // A block wider than the page still prints one per page.
        {25, 100, 1200, 1500, 1000, {3, 1, 10}},
        // A page that holds only the header still takes one row per block.
        {3, 100, 150, 500, 1000, {2, 2, 1}},
    };
    for (const auto& c : cases) {
        const tIndexLayout got = IndexPageLayout(c.rows, c.line, c.height, c.blockWidth, c.width);
        EXPECT_EQ(got.pages, c.layout.pages) << c.rows << " rows in " << c.height;
        EXPECT_EQ(got.blocks, c.layout.blocks) << c.rows << " rows in " << c.height;
        EXPECT_EQ(got.rowsPerBlock, c.layout.rowsPerBlock) << c.rows << " rows in " << c.height;
    }
}

TEST(MainCommands, IndexTitlesAndHeadings)
{
    // The argument is the tab index, the same numbering IndexHeading takes first.
    EXPECT_EQ(IndexTitle(3), QStringLiteral("Saved Wheel Index"));
    EXPECT_EQ(IndexTitle(1), QStringLiteral("Wheel Index by Numbers Used"));
    EXPECT_EQ(IndexHeading(0, 6, 0), QStringLiteral("Index of Pick-6 No-Power Wheels by Win Guarantee"));
    EXPECT_EQ(IndexHeading(2, 7, 1), QStringLiteral("Index of Pick-7 1-Power Wheels By Cost to Play"));
    // The heading of the saved tab leaves out pick size and power count, although both are passed.
    EXPECT_EQ(IndexHeading(3, 6, 0), QStringLiteral("Wheel Nova Saved Wheels"));
}

class AvailableWheelsTest : public WorkbenchTest
{};

TEST_F(AvailableWheelsTest, ReportCountsEachPowerColumnFromThePickBelow)
{
    writeLibrary(TestWheels());
    auto config = openWorkbench();
    // A column for p power numbers counts the wheels of pick 6 - p, because the power numbers fill
    // up the remaining places.
    const tAvailableCounts counts = CountAvailableWheels(config->Catalogue(), 6);
    // Pick 6 under NO-P: 10, 14, 22, 25, 30, 50 combinations; pick 5 (12)
    // under 1-P; pick 3 (10) under 3-P.
    const int expected[4][5] = {{0, 0, 0, 0, 0}, {1, 0, 0, 1, 0}, {2, 1, 0, 1, 0}, {6, 1, 0, 1, 0}};
    for (int row = 0; row < 4; ++row)
        for (int power = 0; power < 5; ++power)
            EXPECT_EQ(counts.counts[row][power], expected[row][power]) << row << " " << power;
    const QString text = AvailableWheelsReport(6, counts);
    // The two-character break comes first in the pattern so that it counts as one line end and
    // does not leave an empty line behind.
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r")));
    // The size is asserted because the lines are then read by index.
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(lines[0], QStringLiteral("Pick-6 Wheels"));
    EXPECT_EQ(lines[2], QStringLiteral("NO-P    1-P     2-P      3-P    4-P    Total"));
    EXPECT_EQ(lines[3], QStringLiteral("      0       0       0       0       0      0 <=  5 comb"));
    EXPECT_EQ(lines[4], QStringLiteral("      1       0       0       1       0      2 <= 10 comb"));
    EXPECT_EQ(lines[5], QStringLiteral("      2       1       0       1       0      4 <= 20 comb"));
    EXPECT_EQ(lines[6], QStringLiteral("     6      1      0      1      0      8 == All Sizes"));
    EXPECT_TRUE(
        text.endsWith(QStringLiteral("\r\rText was saved as file: Pick-6.txt in program's data folder")));
}

} // namespace
