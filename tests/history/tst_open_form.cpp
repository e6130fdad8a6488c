/*
 * Drives the TZvhOpenForm dialog through its buttons, actions and key strokes, and checks the
 * selection, the returned choice and what reaches the disk. Lottery files are written before the
 * form is made, since it lists the folder as it opens. Messages are collected by GuiPrompts, where
 * a test can read them. Favorites are read back through a new tFavorites object, so those checks
 * see what was stored and not what the form holds.
 */
#include "HistoryDialogFixtures.h"
#include "history/uFavorites.h"
#include "history/uHistoryTree.h"
#include "history/uStateAbbrev.h"
#include "history/uZvhList2.h"
#include "uGuiTest.h"
#include "uTestFiles.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {
const QStringList kLotteries = {"ny0540", "ny0659", "oh0649", "pb0569", "fra0549", "ca0547"};
} // namespace

TEST_F(HistoryDialogTest, TypingSelectsTheFirstMatchingFile)
{
    writeLotteries(kLotteries);
    auto form = open(QStringLiteral("oh0649"));
    EXPECT_EQ(CurrentName(*form), "oh0649");
    EXPECT_TRUE(form->windowTitle().startsWith("Select History File - "));
    // The 6 after the letters is padded with a zero, so "ny6" searches for "ny06" and passes over
    // ny0540.
    TypeKeys(*form, QStringLiteral("ny6"));
    EXPECT_EQ(CurrentName(*form), "ny0659");
    EXPECT_EQ(Child<QLabel>(*form, "lbSearch")->text(), "Search: ny06");
    TypeKeys(*form, QStringLiteral("f")); // "ny06f" is no file: the search starts again at "f"
    EXPECT_EQ(CurrentName(*form), "fra0549");
    EXPECT_EQ(Child<QLabel>(*form, "lbSearch")->text(), "Search: f");

    Child<QPushButton>(*form, "btnSelect")->click();
    EXPECT_TRUE(form->Result().startsWith(folder() + "fra0549.zvh;")) << form->Result().toStdString();
}

TEST_F(HistoryDialogTest, DeletingTheLastLotteryOfAStateSelectsTheNextOne)
{
    // The desktop trash lives under XDG_DATA_HOME, so this sends the deleted file to the test's
    // own folder and not to the user's trash. The guard has to be in place when the delete action
    // runs.
    tEnvGuard data("XDG_DATA_HOME", QFile::encodeName(path(QStringLiteral("share"))));
    writeLotteries(kLotteries);
    // The tree order is noted before the deletion, because the name to expect is the one that
    // followed oh0649, and that place is gone afterwards.
    QStringList before;
    {
        const tStateAbbrev abbrev(places());
        const TZvhList2 list(folder(), abbrev, QStringLiteral(".zvh"));
        before = tHistoryTree(list).Names();
    }
    auto form = open(QStringLiteral("oh0649"));
    Child<QAction>(*form, "acDelete")->trigger();
    EXPECT_FALSE(QFile::exists(folder() + "oh0649.zvh"));
    EXPECT_TRUE(QFile::exists(path("share/Trash/files/oh0649.zvh")));
    EXPECT_EQ(CurrentName(*form), before.at(before.indexOf("oh0649") + 1));
}

TEST_F(HistoryDialogTest, MissingFileKeepsTheDialogOpen)
{
    writeLotteries(kLotteries);
    auto form = open(QStringLiteral("ny0540"));
    // The dialog has already listed the file, so its name can still be chosen after the file is
    // gone.
    QFile::remove(folder() + "ny0540.zvh");
    Child<QPushButton>(*form, "btnSelect")->click();
    EXPECT_TRUE(form->Result().isEmpty());
    ASSERT_EQ(GuiPrompts().Shown().size(), 1);
    EXPECT_EQ(GuiPrompts().Shown()[0].text, TZvhOpenForm::kMissingFile);
}

TEST_F(HistoryDialogTest, FavoriteButtonsAddAndChoose)
{
    writeLotteries(kLotteries);
    auto form = open(QStringLiteral("pb0569"));
    Child<QAction>(*form, "acAddFavorite")->trigger();
    EXPECT_EQ(tFavorites(places()).Find("pb0569"), 0);
    auto* button = Child<QPushButton>(*form, "btnFavorite0");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), "PB0569");
    button->click();
    EXPECT_TRUE(form->Result().startsWith(folder() + "pb0569.zvh;"));
    Child<QAction>(*form, "acRemoveAll")->trigger();
    EXPECT_EQ(tFavorites(places()).Count(), 0);
}

TEST_F(HistoryDialogTest, OneHistoryStartsTheUpdaterWhichStaysResponsive)
{
    writeLotteries({"ny0540"});
    const QString updater = writeUpdater(QStringLiteral("ny0540,zz0101"));
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    // A tick every 50 ms allows about 20 in the second the script takes. Asking for 8 leaves room
    // on a slow machine but still fails if opening the form holds up the event loop.
    ticker.start(50);
    QElapsedTimer clock;
    clock.start();
    auto form = open(QString(), updater);
    EXPECT_GE(clock.elapsed(), 900); // waited for the script's second
    EXPECT_GE(ticks, 8);             // while events kept running
    tFavorites favorites(places());
    EXPECT_EQ(favorites.Count(), 1); // the name without a file is left out
    EXPECT_EQ(favorites.Find("ny0540"), 0);
    EXPECT_NE(form->findChild<QPushButton*>("btnFavorite0"), nullptr);
}

TEST_F(HistoryDialogTest, MissingUpdaterSaysHowToGetIt)
{
    writeLotteries({"ny0540"});
    auto form = open(QString(), path("bin/none"));
    ASSERT_EQ(GuiPrompts().Shown().size(), 1);
    EXPECT_EQ(GuiPrompts().Shown()[0].caption, "Drawsync not Installed");
    EXPECT_TRUE(GuiPrompts().Shown()[0].text.contains("zvhhttp"));
}

TEST_F(HistoryDialogTest, PortableLayoutHidesTheFolderChangeAndHintsToggle)
{
    writeLotteries(kLotteries);
    tHistoryChoice start;
    start.portable = true;
    TZvhOpenForm form(*shared, start);
    // This asks isHidden because the form is not on screen: isVisible would be false for its
    // children whether or not they were hidden.
    EXPECT_TRUE(Child<QPushButton>(form, "btnFolder")->isHidden());
    EXPECT_FALSE(Child<QAction>(form, "acChangeFolder")->isVisible());

    auto* cancel = Child<QPushButton>(form, "btnCancel");
    // Hints start switched on, so the first trigger clears the tool tips and the second brings
    // them back.
    Child<QAction>(form, "acHints")->trigger();
    EXPECT_TRUE(cancel->toolTip().isEmpty());
    Child<QAction>(form, "acHints")->trigger();
    EXPECT_EQ(cancel->toolTip(), "Click to keep the same history.");
}

TEST_F(HistoryDialogTest, ChangeFolderTakesTheKindOfFilesFoundThere)
{
    writeLotteries(kLotteries);
    const QString other = path("other");
    QDir().mkpath(other);
    WriteHistory(other + "/oh0649.aqd", Lottery("Classic Lotto", 6, 49), QDateTime::currentDateTime());
    auto form = open(QStringLiteral("ny0540"));
    // The answer has to be arranged before the action is triggered, as the trigger does not return
    // until the folder dialog is closed.
    AnswerNextDialog<QFileDialog>([&](QFileDialog* dialog) {
        dialog->setDirectory(other);
        dialog->selectFile(other);
        // accept is protected in QFileDialog but public in QDialog. The cast makes the call
        // possible, and being virtual it still runs the QFileDialog version.
        static_cast<QDialog*>(dialog)->accept();
    });
    Child<QAction>(*form, "acChangeFolder")->trigger();
    // The folder was given without a closing slash and comes back with one. The extension changes
    // because the new folder holds only an .aqd file.
    EXPECT_EQ(form->Folder(), other + "/");
    EXPECT_EQ(form->Extension(), ".aqd");
    TypeKeys(*form, QStringLiteral("oh"));
    EXPECT_EQ(CurrentName(*form), "oh0649");
}

TEST_F(HistoryDialogTest, ShowOneNumberFilesRebuildsTheTreeKeepingTheSelection)
{
    writeLotteries(kLotteries);
    WriteHistory(folder() + "ny0110.zvh", Lottery("Numbers", 3, 10), QDateTime::currentDateTime());
    auto form = open(QStringLiteral("oh0649"));
    TypeKeys(*form, QStringLiteral("ny01")); // the one-number name is not listed: "ny0" is as far as it goes
    EXPECT_EQ(CurrentName(*form), "ny0540");
    Child<QAction>(*form, "acShowOneNr")->trigger();
    // The switch is kept in the fixture's shared object, which outlives this form.
    EXPECT_TRUE(shared->ShowOneNrFiles());
    EXPECT_EQ(CurrentName(*form), "ny0540");
    TypeKeys(*form, QStringLiteral("ny01"));
    EXPECT_EQ(CurrentName(*form), "ny0110");
    Child<QAction>(*form, "acRefresh")->trigger();
    EXPECT_EQ(CurrentName(*form), "ny0110");
}
