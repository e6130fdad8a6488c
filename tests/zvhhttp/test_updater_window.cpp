/*
 * Drives the updater form through its methods, without showing it: CSV files become rows,
 * ImportAll writes them as histories, and the results are read from the rows and from the files.
 * Options guessed for a row can be changed between two imports. The favorites are checked against
 * the ini file in the history folder, as the form saves each change at once.
 */
#include "fmUpdater.h"
#include "history/uZvh.h"
#include "uUpdaterSettings.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The file is flushed and closed when it goes out of scope on return, so the form reads the
// complete text.
QString writeCsv(const QTemporaryDir& dir, const QString& name, const QByteArray& text)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text);
    return path;
}

// GoogleTest makes a new object for each test, so no test sees another's files. Separate folders
// keep the CSV files apart from the histories written.
class UpdaterWindowTest : public ::testing::Test
{
protected:
    QTemporaryDir csvDir;
    QTemporaryDir historyDir;
};

} // namespace

TEST_F(UpdaterWindowTest, ImportsCsvFilesIntoTheHistoryFolder)
{
    const QString good =
        writeCsv(csvDir, "Euro Lotto.csv",
                 "date,main,bonus\n2004-02-13,16 29 32 36 41,7 9\n2004-02-20,7 13 39 47 50,2 5\n"
                 "2004-02-27,14 18 19 31 37,4 5\n2004-03-05,4 7 33 37 39,4 5\n");
    const QString bad =
        writeCsv(csvDir, "bad.csv", "date,main,bonus\n2004-02-13,1 2 3 4 5,7 9\n2004-02-12,1 2 3,1 2\n");
    TUpdaterForm form(historyDir.path(), ".aqd");
    form.AddCsvFile(good);
    form.AddCsvFile(bad);
    ASSERT_EQ(form.RowCount(), 2);
    EXPECT_EQ(form.HistoryName(0), "euro_lotto");
    const tImportOptions guessed = form.RowOptions(0);
    EXPECT_EQ(guessed.mainCount, 5);
    EXPECT_EQ(guessed.bonusCount, 2);
    EXPECT_EQ(guessed.pickSize, 5);
    EXPECT_TRUE(guessed.separatePool) << "bonus 4 also drawn as a main number";
    EXPECT_FALSE(guessed.fromZero);

    // ImportAll returns how many rows succeeded; a failing row neither stops the others nor leaves
    // a history file.
    EXPECT_EQ(form.ImportAll(), 1);
    EXPECT_EQ(form.RowResult(0), "4 drawings written to euro_lotto.aqd");
    EXPECT_EQ(form.RowResult(1), "Failed: line 3: expected 5 main numbers, found 3");
    EXPECT_FALSE(QFile::exists(historyDir.filePath("bad.aqd")));
    EXPECT_EQ(form.ResultToolTip(1), form.RowResult(1));

    tZvh zvh;
    ASSERT_TRUE(zvh.Open(historyDir.filePath("euro_lotto.aqd")));
    EXPECT_EQ(zvh.DrawingCount(), 4);
    // The lottery keeps the name of the CSV file as written, while the history file name is lower
    // case with an underscore.
    EXPECT_EQ(zvh.LotteryName(), "Euro Lotto");
    EXPECT_TRUE(zvh.SeparatePool());
}

TEST_F(UpdaterWindowTest, TheResultSaysWhatTheImportNoted)
{
    TUpdaterForm form(historyDir.path(), ".zvh");
    // One column for each ball, with the counts taken from the headings: six balls and one bonus
    // ball. The month names leave no doubt about the date order, so the only note is about the row
    // order.
    form.AddCsvFile(writeCsv(csvDir, "newest.csv",
                             "Draw Date,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6,Bonus Ball\n"
                             "03-Dec-1994,21,11,17,30,29,40,31\n26-Nov-1994,16,6,44,31,12,15,37\n"));
    ASSERT_EQ(form.RowOptions(0).mainCount, 6);
    ASSERT_EQ(form.RowOptions(0).bonusCount, 1);
    EXPECT_EQ(form.ImportAll(), 1);
    EXPECT_EQ(
        form.RowResult(0),
        "2 drawings written to newest.zvh; the rows are newest first; the history keeps them oldest first");
}

TEST_F(UpdaterWindowTest, DateOrderIsGuessedOrGivenInTheGrid)
{
    TUpdaterForm form(historyDir.path(), ".zvh");
    // 19 cannot be a month, so 19/11/1994 proves day first. 04/05/1995 reads both ways, so its
    // order stays unknown and the import refuses it.
    form.AddCsvFile(writeCsv(csvDir, "proven.csv", "date,main,bonus\n19/11/1994,30 3 5 44 14 22,10\n"));
    form.AddCsvFile(writeCsv(csvDir, "open.csv", "date,main,bonus\n04/05/1995,1 2 3 4 5 6,7\n"));
    EXPECT_EQ(form.RowOptions(0).dateOrder, tDateOrder::DayFirst);
    EXPECT_EQ(form.RowOptions(1).dateOrder, tDateOrder::Unknown);
    EXPECT_EQ(form.ImportAll(), 1);
    EXPECT_TRUE(form.RowResult(1).contains("give the order with --dates mdy or --dates dmy"));
    // This is a copy, so the changed order reaches the row only through SetRow.
    tImportOptions options = form.RowOptions(1);
    options.dateOrder = tDateOrder::MonthFirst;
    form.SetRow(1, form.HistoryName(1), options);
    // The first row is imported again and counts too, hence 2. Month first makes 04/05/1995 the
    // 5th of April.
    EXPECT_EQ(form.ImportAll(), 2);
    tZvh zvh;
    ASSERT_TRUE(zvh.Open(historyDir.filePath("open.zvh")));
    EXPECT_EQ(zvh.Date(1), QDate(1995, 4, 5));
}

TEST_F(UpdaterWindowTest, KeepsTheFavoritesInZvhhttpIni)
{
    ASSERT_TRUE(WriteUpdaterFavorites(historyDir.path(), {"ny6"}));
    // An empty file is enough, as a favorite needs only a history file of that name. CA5 is
    // matched and saved in lower case, so adding ca5 afterwards is a duplicate.
    QFile history(historyDir.filePath("ca5.zvh"));
    ASSERT_TRUE(history.open(QIODevice::WriteOnly));
    history.close();
    TUpdaterForm form(historyDir.path(), ".zvh");
    EXPECT_EQ(form.Favorites(), QStringList{"ny6"});
    EXPECT_FALSE(form.AddFavorite("xx9")) << "no such history file";
    EXPECT_TRUE(form.AddFavorite("CA5"));
    EXPECT_FALSE(form.AddFavorite("ca5")) << "already a favorite";
    EXPECT_EQ(ReadUpdaterFavorites(historyDir.path()), (QStringList{"ny6", "ca5"}));
    form.RemoveFavorite("ny6");
    EXPECT_EQ(ReadUpdaterFavorites(historyDir.path()), QStringList{"ca5"});
}
