/*
 * Tests the list of favourite lotteries and the row of buttons built from it. A tFavorites holds
 * the entries and saves them as one text in the shared settings; a tFavMenu works on such a list,
 * checks it against the history folder and saves its changes. To prove that something was stored,
 * tests build a second tFavorites from the places and read it back. Messages to the user go to a
 * recording object, so no dialog appears and their wording can be compared.
 */
#include "HistcatFixtures.h"
#include "history/uFavorites.h"
#include "history/uZvcommon.h"
#include "platform/uPrompts.h"
#include "uTestFiles.h"

#include <QDir>
#include <QFile>

namespace {

// Gives each test fresh settings in its own tree and collects the prompts shown meanwhile.
class FavoritesTest : public tPlacesTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(folder()));
        shared = std::make_unique<tZvcommon>(false, places());
    }
    QString folder() const { return path(QStringLiteral("qd/")); }
    void touch(const QString& file) const { ASSERT_TRUE(WriteTestFile(folder() + file, "ZVH")); }
    QString shownTexts() const
    {
        QStringList texts;
        for (const auto& shown : prompts.Shown())
            texts << shown.text;
        return texts.join(u'\n');
    }

    std::unique_ptr<tZvcommon> shared;
    tRecordingPrompts prompts;
    // Declared after prompts because it refers to it: members are destroyed in reverse order, so
    // the guard goes first.
    tPromptsGuard guard{prompts};
};

} // namespace

TEST_F(FavoritesTest, EntriesAreStoredWithBarsForQuotesAndReadBack)
{
    tFavorites favorites(*shared);
    favorites.Add(QStringLiteral("NY0659"), QStringLiteral("ny lotto"), QStringLiteral("New York \"Lotto\""),
                  QStringLiteral("New York"));
    favorites.Add(QStringLiteral("fra0549"), QStringLiteral("Loto, FR"), QStringLiteral("Loto"),
                  QStringLiteral("France"));
    favorites.Add(QStringLiteral("oh0649"), QStringLiteral("OH"), QStringLiteral("Classic"),
                  QStringLiteral("ohio"));
    // Name and state are stored in lower case and the label in upper case, while the title keeps
    // its spelling.
    EXPECT_EQ(favorites.Entry(0), QStringLiteral("ny0659 [NY LOTTO]<New York \"Lotto\">{new york}"));
    ASSERT_TRUE(favorites.Save());
    EXPECT_EQ(shared->Favorites(),
              QStringLiteral("|ny0659 [NY LOTTO]<New York ||Lotto||>{new york}|,"
                             "|fra0549 [LOTO, FR]<Loto>{france}|,|oh0649 [OH]<Classic>{ohio}|"));

    // Built from the places and not from shared, so the entries must have reached the stored
    // settings.
    const tFavorites again(places());
    ASSERT_EQ(again.Count(), 3);
    EXPECT_EQ(again.Name(0), QStringLiteral("ny0659"));
    EXPECT_EQ(again.Label(0), QStringLiteral("NY LOTTO"));
    EXPECT_EQ(again.Title(0), QStringLiteral("New York \"Lotto\""));
    EXPECT_EQ(again.State(0), QStringLiteral("new york"));
    EXPECT_EQ(again.Label(1), QStringLiteral("LOTO, FR"));
    EXPECT_EQ(again.Entry(2), QStringLiteral("oh0649 [OH]<Classic>{ohio}"));
}

TEST(FavoritesText, SplitsLikeTheOtherProgramsWriteIt)
{
    // Outside bars, commas and spaces both separate entries, so "a b" gives two. In "|say ||hi|||"
    // the first bar opens, each following pair is one quote and the last bar closes, which gives
    // say "hi".
    const std::pair<const char*, QStringList> cases[] = {
        {"", {}},
        {"a,b", {"a", "b"}},
        {" |a b| , c ,|x,y|", {"a b", "c", "x,y"}},
        {"|say ||hi|||", {"say \"hi\""}},
        {"a b", {"a", "b"}},
    };
    for (const auto& [text, entries] : cases)
        EXPECT_EQ(tFavorites::FromStoredText(QString::fromLatin1(text)), entries) << text;
}

TEST_F(FavoritesTest, FindsByNameAndNeverAddsANameTwice)
{
    tFavorites favorites(*shared);
    favorites.Add(QStringLiteral("ny6"), QStringLiteral("NY"), QStringLiteral("Lotto"),
                  QStringLiteral("New York"));
    favorites.Add(QStringLiteral("ny65"), QStringLiteral("NY5"), QStringLiteral("Take 5"),
                  QStringLiteral("New York"));
    // Case is ignored but the whole name must match: NY6 finds ny6 and not ny65, and ny finds
    // nothing.
    EXPECT_EQ(favorites.Find(QStringLiteral("NY6")), 0);
    EXPECT_EQ(favorites.Find(QStringLiteral("ny65")), 1);
    EXPECT_EQ(favorites.Find(QStringLiteral("ny")), -1);
    // Adding a known name returns the index it already has and leaves the old label and title
    // alone.
    EXPECT_EQ(favorites.Add(QStringLiteral("ny6"), QStringLiteral("X"), QStringLiteral("Other"),
                            QStringLiteral("Ohio")),
              0);
    EXPECT_EQ(favorites.Count(), 2);
    EXPECT_EQ(favorites.Label(0), QStringLiteral("NY"));
    EXPECT_TRUE(favorites.Remove(QStringLiteral("ny6")));
    EXPECT_FALSE(favorites.Remove(QStringLiteral("ny6")));
    // The entries behind a removed one move up, so ny65 goes from index 1 to 0.
    EXPECT_EQ(favorites.Find(QStringLiteral("ny65")), 0);
}

TEST_F(FavoritesTest, ButtonsRunFromTheLeftWithCtrlHintsForTheFirstTen)
{
    tFavorites favorites(*shared);
    for (int i = 1; i <= 11; ++i) {
        // The files must exist, since the menu drops favourites without one.
        touch(QStringLiteral("h%1.zvh").arg(i));
        favorites.Add(QStringLiteral("h%1").arg(i), QStringLiteral("b%1").arg(i),
                      QStringLiteral("Game %1").arg(i), QStringLiteral("Ohio"));
    }
    const tFavMenu menu(folder(), favorites, QStringLiteral(".zvh"),
                        [](const QString& text) { return 6 * int(text.size()); });
    const auto& buttons = menu.Buttons();
    ASSERT_EQ(buttons.size(), 11u);
    EXPECT_EQ(buttons[0].left, 10);
    // A width is the text plus 18, so "B1" takes 12 + 18 = 30 and the next button starts at 40.
    EXPECT_EQ(buttons[0].width, 2 * 6 + 18);
    EXPECT_EQ(buttons[1].left, 10 + 30);
    EXPECT_EQ(buttons[10].width, 3 * 6 + 18);
    // Nine buttons of 30 and the wider "B10" of 36 come before it: 10 + 270 + 36 = 316.
    EXPECT_EQ(buttons[10].left, 10 + 9 * 30 + 36);
    EXPECT_EQ(buttons[0].label, QStringLiteral("B1"));
    EXPECT_EQ(
        buttons[0].hint,
        QStringLiteral(
            "Click to select Game 1 (Ctrl+1). Right click to remove this favorite or change the label."));
    // The tenth button takes the digit 0. Later ones have -1 and no Ctrl text in their hint.
    EXPECT_EQ(buttons[9].shortcut, 0);
    EXPECT_TRUE(buttons[9].hint.contains(QStringLiteral("Game 10 (Ctrl+0).")));
    EXPECT_EQ(buttons[10].shortcut, -1);
    EXPECT_EQ(
        buttons[10].hint,
        QStringLiteral("Click to select Game 11. Right click to remove this favorite or change the label."));
}

TEST_F(FavoritesTest, AddingChecksTheFileAndTheState)
{
    touch(QStringLiteral("ny0659.zvh"));
    tFavorites favorites(*shared);
    tFavMenu menu(QString(), favorites, QStringLiteral(".zvh"));
    int changes = 0;
    menu.SetOnChanged([&] { ++changes; });
    startLog();

    EXPECT_FALSE(menu.Add(folder() + QStringLiteral("oh0649.zvh"), QStringLiteral("Classic"),
                          QStringLiteral("OH"), QStringLiteral("Ohio")));
    // The menu began without a folder and takes it from the path given to Add, even though that
    // call was refused.
    EXPECT_EQ(menu.Folder(), folder());
    EXPECT_TRUE(menu.Add(folder() + QStringLiteral("ny0659.zvh"), QStringLiteral("Lotto"),
                         QStringLiteral("ny"), QStringLiteral("New York")));
    // The same name with the same state, compared without case, is refused as a duplicate.
    EXPECT_FALSE(menu.Add(folder() + QStringLiteral("ny0659.zvh"), QStringLiteral("Lotto"),
                          QStringLiteral("ny"), QStringLiteral("new york")));
    // Another state makes it an update: title and state are replaced in the existing entry and no
    // second button appears.
    EXPECT_TRUE(menu.Add(folder() + QStringLiteral("ny0659.zvh"), QStringLiteral("Powerball"),
                         QStringLiteral("ny"), QStringLiteral("Ohio")));
    EXPECT_FALSE(menu.Remove(QStringLiteral("oh0649")));

    EXPECT_EQ(shownTexts(), QStringLiteral("File %1oh0649.zvh does not exist and therefore cannot be added.\n"
                                           "File ny0659 is already a Favorite.\n"
                                           "File oh0649 is not a favorite so can't be removed.")
                                .arg(folder()));
    // One change for the new favourite and one for its new state; the three refused calls report
    // none.
    EXPECT_EQ(changes, 2);
    ASSERT_EQ(menu.Buttons().size(), 1u);
    EXPECT_EQ(menu.Buttons()[0].title, QStringLiteral("Powerball"));
    EXPECT_EQ(menu.Buttons()[0].state, QStringLiteral("ohio"));
    EXPECT_EQ(tFavorites(places()).Entry(0), QStringLiteral("ny0659 [NY]<Powerball>{ohio}"));
    EXPECT_TRUE(logged().contains(QStringLiteral("tFavMenu.favorites.add(ny0659,ny,Lotto,New York)")));
    EXPECT_TRUE(logged().contains(
        QStringLiteral("tFavMenu.favorites(ny0659,ny,Powerball,Ohio) changed state from new york.")));
    EXPECT_TRUE(logged().contains(QStringLiteral("Favorites.Save - FavoritesChanged message broadcast (#")));
}

TEST_F(FavoritesTest, ButtonsDropGoneFilesAndChooseTheFileAsFound)
{
    touch(QStringLiteral("NY0659.ZVH"));
    touch(QStringLiteral("oh0649.zvh"));
    tFavorites favorites(*shared);
    favorites.Add(QStringLiteral("gone"), QStringLiteral("G"), QStringLiteral("Gone"),
                  QStringLiteral("Utah"));
    favorites.Add(QStringLiteral("ny0659"), QStringLiteral("NY"), QStringLiteral("Lotto"),
                  QStringLiteral("New York"));
    favorites.Add(QStringLiteral("oh0649"), QStringLiteral("OH"), QStringLiteral("Classic"),
                  QStringLiteral("Ohio"));
    tFavMenu menu(folder(), favorites, QStringLiteral(".ZVH"));
    ASSERT_EQ(menu.Buttons().size(), 2u);
    // Building the menu also removes the entry without a file from the favourites themselves, not
    // just from the buttons.
    EXPECT_EQ(favorites.Find(QStringLiteral("gone")), -1);

    QString chosen;
    menu.SetOnChosen([&](const QString& text) { chosen = text; });
    // The extension and name match without regard to case, but the result carries the file name as
    // found on disk, followed by a semicolon and the state.
    EXPECT_EQ(menu.Choose(0), folder() + QStringLiteral("NY0659.ZVH;new york"));
    EXPECT_EQ(chosen, folder() + QStringLiteral("NY0659.ZVH;new york"));
    EXPECT_EQ(menu.DownButton(), 0);
    // An index beyond the buttons gives an empty text.
    EXPECT_EQ(menu.Choose(5), QString());

    // A label of blanks is refused; a valid one is put in upper case and stored at once, as the
    // reread list shows.
    EXPECT_FALSE(menu.Relabel(1, QStringLiteral("  ")));
    EXPECT_TRUE(menu.Relabel(1, QStringLiteral("classic")));
    EXPECT_EQ(menu.Buttons()[1].label, QStringLiteral("CLASSIC"));
    EXPECT_EQ(tFavorites(places()).Label(1), QStringLiteral("CLASSIC"));
    EXPECT_TRUE(menu.Remove(QStringLiteral("ny0659")));
    ASSERT_EQ(menu.Buttons().size(), 1u);
    EXPECT_EQ(tFavorites(places()).Count(), 1);
    menu.RemoveAll();
    EXPECT_TRUE(menu.Buttons().empty());
    // Removing all favourites also clears the stored text.
    EXPECT_EQ(shared->Favorites(), QString());
}
