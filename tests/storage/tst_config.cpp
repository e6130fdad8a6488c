/*
 * Checks the settings store by giving it files or text, changing keys and comparing what it reads
 * back with the exact bytes on disk. Changes gather in memory and reach the file through Flush,
 * SweepEmpty or the destructor of a modified store, which is why many tests close the store in an
 * inner block before they look at the file. Window placement is tested first as plain text turned
 * into geometry, then through the store. The last test walks the settings table itself, so a row
 * added there is checked without a new test.
 */
#include "HeldFile.h"
#include "storage/uConfig.h"
#include "storage/uSettingKeys.h"
#include "uTestFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Has to stay outside the unnamed namespace: GoogleTest finds it by argument-dependent lookup in
// the global namespace, where QString is declared.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// GoogleTest builds a new fixture for each test, so each gets its own temporary folder, deleted
// with the fixture. The file at path() does not exist until a test or a store writes it, and
// file() reads the disk, so it does not show changes still held in a store.
class ConfigTest : public ::testing::Test
{
protected:
    QString path() const { return dir.filePath(QStringLiteral("data/mirelwn.ini")); }
    QByteArray file() const { return ReadTestFile(path()); }

    QTemporaryDir dir;
};

TEST_F(ConfigTest, KeysAndSectionsIgnoreCaseAndRoundTrip)
{
    // Covers the normal form of the output: text before the first section is dropped, blanks
    // around the equals sign go, lines end in CR LF and a blank line closes each section. A value
    // may hold further equals signs, since the line is split at the first one.
    ASSERT_TRUE(WriteTestFile(
        path(), "top=ignored\n[Main]\nLastPickSize = 7\n; a comment\nName=a=b\n\n[Other]\r\nx=1\r\n"));
    {
        tConfig config(path());
        EXPECT_TRUE(config.SectionExists(QStringLiteral("MAIN")));
        EXPECT_EQ(config.ReadInteger(QStringLiteral("main"), QStringLiteral("lastpicksize"), 0), 7);
        EXPECT_EQ(config.ReadString(QStringLiteral("main"), QStringLiteral("NAME"), {}),
                  QStringLiteral("a=b"));
        EXPECT_FALSE(config.KeyExists(QStringLiteral("main"), QStringLiteral("top")));
        // The key is found despite its case and keeps the spelling from the file, so the output
        // still says LastPickSize.
        config.WriteString(QStringLiteral("MAIN"), QStringLiteral("lastPICKsize"), QStringLiteral("8"));
        config.WriteString(QStringLiteral("new"), QStringLiteral("k"), QStringLiteral("v"));
        EXPECT_TRUE(config.Flush());
    }
    EXPECT_EQ(file(), QByteArray("[Main]\r\nLastPickSize=8\r\n; a comment\r\nName=a=b\r\n\r\n"
                                 "[Other]\r\nx=1\r\n\r\n[new]\r\nk=v\r\n\r\n"));
    // Output read in again must give the same bytes, or a file would change with each load and
    // save.
    tConfig again(path());
    EXPECT_EQ(again.Text(), file());
}

// Short sections are searched, long ones indexed: both must find the same.
TEST(ConfigKeys, AreFoundAlikeInShortAndLongSections)
{
    for (const int filler : {0, 5, 40}) {
        SCOPED_TRACE(filler);
        // The literal is split after the escape because b, e and c are hex digits and would be
        // taken as part of it.
        QByteArray text = "[Lots]\nDup=first\n; about Dup\nDUP=second\nQu\xc3\xa9"
                          "bec=1\n";
        for (int i = 0; i < filler; ++i)
            text += "k" + QByteArray::number(i) + "=" + QByteArray::number(i) + "\n";
        const std::unique_ptr<tConfig> config = tConfig::FromText(text);
        const QString lots = QStringLiteral("LOTS");
        // Of two keys that differ just in case, the first one answers reads.
        EXPECT_EQ(config->ReadString(lots, QStringLiteral("dup"), {}), QStringLiteral("first"));
        EXPECT_EQ(config->ReadInteger(lots, QString::fromUtf8("QUÉBEC"), 0), 1);
        // Without fillers this asks for K-1, which is not there, so the fallback -1 comes back.
        EXPECT_EQ(config->ReadInteger(lots, QStringLiteral("K%1").arg(filler - 1), -1),
                  filler ? filler - 1 : -1);
        EXPECT_FALSE(config->KeyExists(lots, QStringLiteral("; about Dup")));

        // A write changes the value in place: the order and both spellings stay as they were.
        config->WriteString(lots, QStringLiteral("dUp"), QStringLiteral("third"));
        EXPECT_EQ(config->Keys(lots).mid(0, 3),
                  QStringList({QStringLiteral("Dup"), QStringLiteral("DUP"), QString::fromUtf8("Québec")}));
        EXPECT_EQ(config->ReadString(lots, QStringLiteral("DUP"), {}), QStringLiteral("third"));

        // Deleting removes both spellings. If DUP were left, it would now answer for Dup. The
        // comment line between them stays, as the final text check shows.
        config->DeleteKey(lots, QStringLiteral("dup"));
        EXPECT_FALSE(config->KeyExists(lots, QStringLiteral("Dup")));
        EXPECT_EQ(config->ReadInteger(lots, QString::fromUtf8("québec"), 0), 1);
        // A key written after its deletion goes to the end of the section, not back to its old
        // place.
        config->WriteString(lots, QStringLiteral("Dup"), QStringLiteral("back"));
        EXPECT_EQ(config->Keys(lots).last(), QStringLiteral("Dup"));
        EXPECT_EQ(config->ReadString(lots, QStringLiteral("dup"), {}), QStringLiteral("back"));
        EXPECT_TRUE(config->Text().startsWith("[Lots]\r\n; about Dup\r\nQu\xc3\xa9"
                                              "bec=1\r\n"));
    }
}

TEST_F(ConfigTest, AStoreOfTextReadsAsTheFileWouldAndWritesNothing)
{
    // The byte E9 followed by b is not valid UTF-8, so this also takes the Windows-1252 path in
    // both ways of loading.
    const QByteArray text = "top=ignored\n[Main]\nLastPickSize = 7\n; a comment\n[s]\nstate=Qu\xe9"
                            "bec\n";
    ASSERT_TRUE(WriteTestFile(path(), text));
    const tConfig fromFile(path());
    const std::unique_ptr<tConfig> fromText = tConfig::FromText(text);
    EXPECT_EQ(fromText->Text(), fromFile.Text());
    EXPECT_EQ(fromText->ReadString(QStringLiteral("s"), QStringLiteral("state"), {}),
              QString::fromUtf8("Québec"));
    fromText->WriteString(QStringLiteral("new"), QStringLiteral("k"), QStringLiteral("v"));
    // With no file name there is nowhere to write, so Flush reports failure even though a key was
    // changed.
    EXPECT_FALSE(fromText->Flush());
    EXPECT_TRUE(fromText->FileName().isEmpty());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 0);
    EXPECT_EQ(file(), text);
}

TEST_F(ConfigTest, WritingTheDefaultDeletesTheKeyUnlessDeleteDefaultsIsOff)
{
    tConfig config(path());
    const QString s = QStringLiteral("s");
    // The default comes before the value in these calls: here x is the default and y is stored.
    config.WriteStrDef(s, QStringLiteral("a"), QStringLiteral("x"), QStringLiteral("y"));
    config.WriteIntDef(s, QStringLiteral("b"), 1, 2);
    // Five billion does not fit in 32 bits, so a narrowing on the way in or out would show.
    config.WriteInt64Def(s, QStringLiteral("c"), 0, 5'000'000'000);
    config.WriteBoolDef(s, QStringLiteral("d"), true, false);
    EXPECT_EQ(config.Keys(s), QStringList({"a", "b", "c", "d"}));
    EXPECT_EQ(config.ReadInt64(s, QStringLiteral("c"), 0), 5'000'000'000);
    EXPECT_EQ(config.ReadString(s, QStringLiteral("d"), {}), QStringLiteral("0"));

    // Now value and default agree, which removes the keys stored above. Key c was not written
    // again and stays.
    config.WriteStrDef(s, QStringLiteral("a"), QStringLiteral("x"), QStringLiteral("x"));
    config.WriteIntDef(s, QStringLiteral("b"), 1, 1);
    config.WriteBoolDef(s, QStringLiteral("d"), true, true);
    EXPECT_EQ(config.Keys(s), QStringList({"c"}));
    // The comparison is exact.
    config.WriteStrDef(s, QStringLiteral("a"), QStringLiteral("x"), QStringLiteral("X"));
    EXPECT_TRUE(config.KeyExists(s, QStringLiteral("a")));

    // With the switch off, a value equal to its default is stored like any other.
    config.SetDeleteDefaults(false);
    config.WriteIntDef(s, QStringLiteral("b"), 1, 1);
    EXPECT_EQ(config.ReadString(s, QStringLiteral("b"), {}), QStringLiteral("1"));
}

TEST_F(ConfigTest, CurrentSectionWritesNeedAnOpenSection)
{
    tConfig config(path());
    try {
        // With three arguments the section is the current one and the arguments are key, default
        // and value.
        config.WriteStrDef(QStringLiteral("k"), QString(), QStringLiteral("v"));
        FAIL() << "no exception";
    } catch (const EConfig& error) {
        EXPECT_STREQ(error.what(), "Current Section is not opened.");
    }
    // Naming an empty section fails in the same way as having none open, and neither failed write
    // marks the store as modified.
    EXPECT_THROW(config.WriteIntDef(QString(), QStringLiteral("k"), 0, 1), EConfig);
    EXPECT_FALSE(config.Modified());

    // The result tells whether the section was already there. It is opened in both cases, so the
    // next write lands in main, and the second call finds it under another case.
    EXPECT_FALSE(config.OpenSection(QStringLiteral("main")));
    config.WriteIntDef(QStringLiteral("k"), 0, 3);
    EXPECT_TRUE(config.OpenSection(QStringLiteral("MAIN")));
    EXPECT_EQ(config.ReadInteger(QStringLiteral("k"), 0), 3);
    EXPECT_TRUE(config.Modified());
}

TEST_F(ConfigTest, FloatsAreRoundedWithAPointAndDefaultsDeleted)
{
    tConfig config(path());
    const QString s = QStringLiteral("s");
    // Floats are stored with at most six decimals and no trailing zeros. A small negative number
    // that rounds to zero must lose its sign too, or the text would be -0. What was rounded off is
    // gone: a third reads back as 0.333333.
    config.WriteFloatDef(s, QStringLiteral("third"), 0, 1.0 / 3);
    config.WriteFloatDef(s, QStringLiteral("whole"), 0, 2);
    config.WriteFloatDef(s, QStringLiteral("neg"), 0, -0.0000004);
    config.WriteFloatDef(s, QStringLiteral("same"), 1.5, 1.5);
    EXPECT_EQ(config.ReadString(s, QStringLiteral("third"), {}), QStringLiteral("0.333333"));
    EXPECT_EQ(config.ReadString(s, QStringLiteral("whole"), {}), QStringLiteral("2"));
    EXPECT_EQ(config.ReadString(s, QStringLiteral("neg"), {}), QStringLiteral("0"));
    EXPECT_FALSE(config.KeyExists(s, QStringLiteral("same")));
    EXPECT_DOUBLE_EQ(config.ReadFloat(s, QStringLiteral("third"), 0), 0.333333);
}

TEST_F(ConfigTest, NumbersAndSwitchesReadWithTheirFallbacks)
{
    // Hex is accepted with either prefix, so $1F is 16 + 15 = 31. A number followed by letters is
    // refused as a whole, not read as 12, and one too large for 32 bits gives the fallback instead
    // of a cut-off value, though the 64-bit read takes it. A switch with an unknown word also
    // gives the fallback.
    ASSERT_TRUE(WriteTestFile(path(), "[s]\nhex=$1F\nhex2=0x10\nbad=12abc\nhuge=99999999999\nyes=true\n"
                                      "one=1\nzero= 0 \nword=maybe\ncomma=2,5\n"));
    tConfig config(path());
    const QString s = QStringLiteral("s");
    EXPECT_EQ(config.ReadInteger(s, QStringLiteral("hex"), 0), 31);
    EXPECT_EQ(config.ReadInteger(s, QStringLiteral("hex2"), 0), 16);
    EXPECT_EQ(config.ReadInteger(s, QStringLiteral("bad"), -1), -1);
    EXPECT_EQ(config.ReadInteger(s, QStringLiteral("huge"), -1), -1);
    EXPECT_EQ(config.ReadInt64(s, QStringLiteral("huge"), -1), 99999999999);
    EXPECT_TRUE(config.ReadBool(s, QStringLiteral("yes"), false));
    EXPECT_TRUE(config.ReadBool(s, QStringLiteral("one"), false));
    EXPECT_FALSE(config.ReadBool(s, QStringLiteral("zero"), true));
    EXPECT_TRUE(config.ReadBool(s, QStringLiteral("word"), true));
    EXPECT_TRUE(config.ReadBool(s, QStringLiteral("missing"), true));
    EXPECT_DOUBLE_EQ(config.ReadFloat(s, QStringLiteral("comma"), 0), 2.5);
}

TEST_F(ConfigTest, LineBreaksInValuesCannotAddKeys)
{
    {
        tConfig config(path());
        // CR and LF each become one blank, hence the two blanks after a. Written as they are, they
        // would start a section named evil on the next load.
        config.WriteString(QStringLiteral("s"), QStringLiteral("rules"), QStringLiteral("a\r\n[evil]\nx=1"));
        config.Flush();
    }
    tConfig again(path());
    EXPECT_EQ(again.Sections(), QStringList{"s"});
    EXPECT_EQ(again.ReadString(QStringLiteral("s"), QStringLiteral("rules"), {}),
              QStringLiteral("a  [evil] x=1"));
}

TEST_F(ConfigTest, OldFilesInWindows1252AreRead)
{
    ASSERT_TRUE(WriteTestFile(path(), "[s]\nstate=Qu\xe9"
                                      "bec\n"));
    tConfig config(path());
    EXPECT_EQ(config.ReadString(QStringLiteral("s"), QStringLiteral("state"), {}),
              QString::fromUtf8("Québec"));
}

TEST_F(ConfigTest, SweepEmptyDropsEmptyKeysAndSectionsAndWrites)
{
    // A value of blanks counts as empty, so y goes along with x. Section b loses its one key and
    // is dropped with its comment, and c never had a key.
    ASSERT_TRUE(WriteTestFile(path(), "[a]\nx=\ny= \nz=1\n[b]\nw=\n; note\n[c]\n"));
    tConfig config(path());
    config.SweepEmpty();
    // The sweep saves by itself: the store is unmodified afterwards and the file already has the
    // new text, with no Flush in between.
    EXPECT_FALSE(config.Modified());
    EXPECT_EQ(file(), QByteArray("[a]\r\nz=1\r\n\r\n"));
}

TEST_F(ConfigTest, DestroyingAModifiedStoreSweepsAndWritesAtomically)
{
    // Neither folder exists yet, so the destructor has to create both. The listing at the end
    // shows that no temporary file stays beside the result.
    const QString folder = dir.filePath(QStringLiteral("new/deep"));
    {
        tConfig config(folder + QStringLiteral("/x.ini"));
        config.WriteString(QStringLiteral("s"), QStringLiteral("empty"), QString());
        config.WriteString(QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("v"));
    }
    EXPECT_EQ(ReadTestFile(folder + QStringLiteral("/x.ini")), QByteArray("[s]\r\nk=v\r\n\r\n"));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"x.ini"});
}

TEST_F(ConfigTest, OpeningRemovesTheTemporariesOfAKilledFlush)
{
    ASSERT_TRUE(WriteTestFile(path(), "[s]\nk=v\n"));
    const QString partial = path() + QStringLiteral(".k9XbQ2");
    ASSERT_TRUE(WriteTestFile(partial, "[s]\nk="));
    // The time is set back a minute so that the file looks like one left by an earlier run.
    // setFileTime needs an open file, and ReadWrite opens it without cutting its content, as
    // WriteOnly would.
    QFile aged(partial);
    ASSERT_TRUE(aged.open(QIODevice::ReadWrite) && aged.setFileTime(QDateTime::currentDateTime().addSecs(-60),
                                                                    QFileDevice::FileModificationTime));
    aged.close();
    const tConfig config(path());
    EXPECT_FALSE(QFile::exists(partial));
    EXPECT_EQ(config.ReadString(QStringLiteral("s"), QStringLiteral("k"), QString()), QStringLiteral("v"));
}

// Sections are found by name after others before them went.
TEST_F(ConfigTest, SectionsStayFoundWhenOthersAreErasedOrSwept)
{
    // A and a are one section: the list names it once, by its first spelling, and j from the
    // second block is found in it.
    ASSERT_TRUE(WriteTestFile(path(), "[A]\nk=1\n[b]\nk=\n[C]\nk=3\n[a]\nj=2\n"));
    tConfig config(path());
    EXPECT_EQ(config.Sections(), QStringList({"A", "b", "C"}));
    EXPECT_EQ(config.ReadInteger(QStringLiteral("a"), QStringLiteral("j"), 0), 2);
    // The sweep drops b, which moves C up from the third place to the second, and erasing a then
    // makes it the first. Positions remembered from before either step would lead to the wrong
    // section.
    config.SweepEmpty();
    EXPECT_EQ(config.ReadInteger(QStringLiteral("c"), QStringLiteral("k"), 0), 3);
    config.EraseSection(QStringLiteral("a"));
    EXPECT_FALSE(config.SectionExists(QStringLiteral("A")));
    EXPECT_EQ(config.ReadInteger(QStringLiteral("C"), QStringLiteral("k"), 0), 3);
    // Adding d and then writing to C checks that a new section and an old one are still told apart
    // after the erasing.
    config.WriteInteger(QStringLiteral("d"), QStringLiteral("k"), 4);
    config.WriteInteger(QStringLiteral("c"), QStringLiteral("k"), 5);
    EXPECT_EQ(config.Text(), QByteArray("[C]\r\nk=5\r\n\r\n[d]\r\nk=4\r\n\r\n"));
}

TEST_F(ConfigTest, AnUnmodifiedStoreLeavesTheFileAlone)
{
    // The empty key and the bare LF would both change in a sweep and save, so identical bytes show
    // that neither took place.
    ASSERT_TRUE(WriteTestFile(path(), "[s]\nk=\n"));
    {
        tConfig config(path());
    }
    EXPECT_EQ(file(), QByteArray("[s]\nk=\n"));
}

// Another process holding the file (an advisory lock) keeps it as it is.
TEST_F(ConfigTest, AFileHeldByAnotherProgramIsNotOverwritten)
{
    ASSERT_TRUE(WriteTestFile(path(), "[s]\nk=old\n"));
    tHeldFile holder(path());
    // Without this check the store could run before the lock is in place, and the test would
    // depend on timing.
    ASSERT_TRUE(holder.Held());
    {
        tConfig config(path());
        config.WriteString(QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("new"));
        EXPECT_FALSE(config.Flush());
        // The failed Flush still clears the modified state, so callers must go by its result and
        // cannot use Modified to decide on another try.
        EXPECT_FALSE(config.Modified());
        // This makes the store modified again, so that its destructor also tries to write and
        // meets the lock.
        config.WriteString(QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("newer"));
    }
    EXPECT_EQ(file(), QByteArray("[s]\nk=old\n"));
    // The lock has to be gone before the next store is destroyed. Release waits for the holding
    // process to end.
    holder.Release();
    {
        tConfig config(path());
        config.WriteString(QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("new"));
    }
    EXPECT_EQ(file(), QByteArray("[s]\r\nk=new\r\n\r\n"));
}

// Two stores on one file: the one that goes first leaves it to the other.
TEST_F(ConfigTest, TheLastStoreOfTwoWrites)
{
    ASSERT_TRUE(WriteTestFile(path(), "[s]\nwho=none\n"));
    auto first = std::make_unique<tConfig>(path());
    auto second = std::make_unique<tConfig>(path());
    first->WriteString(QStringLiteral("s"), QStringLiteral("who"), QStringLiteral("first"));
    second->WriteString(QStringLiteral("s"), QStringLiteral("who"), QStringLiteral("second"));
    // The first store is modified, yet it writes nothing while the second is open. Its change is
    // lost, not merged: the file ends up with the content of the second store.
    first.reset();
    EXPECT_EQ(file(), QByteArray("[s]\nwho=none\n"));
    second.reset();
    EXPECT_EQ(file(), QByteArray("[s]\r\nwho=second\r\n\r\n"));
}

TEST_F(ConfigTest, ARelativePathIsTakenFromTheCurrentFolder)
{
    const QString old = QDir::currentPath();
    // The current folder belongs to the whole process, so it is put back below for the tests that
    // follow and before the temporary folder is deleted.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    {
        tConfig config(QStringLiteral("rel/sub/r.ini"));
        // The name is made absolute on opening, so a later change of folder does not move the
        // file.
        EXPECT_EQ(config.FileName(), dir.filePath(QStringLiteral("rel/sub/r.ini")));
        config.WriteString(QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("v"));
    }
    QDir::setCurrent(old);
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("rel/sub/r.ini"))));
}

// *** Window placement

struct tPlacementCase
{
    // Holds left, top, width, height and a state, split by commas. State 1 means maximized; 2 in
    // the cases below does not.
    const char* stored;
    QRect expected;
    bool maximized;
};

class PlacementTest : public ::testing::TestWithParam<tPlacementCase>
{};

TEST_P(PlacementTest, RestoresOnTheWorkArea)
{
    tFormPlacement form;
    // The minimum width of 300 takes effect, but the minimum height of 400 does not: reading has
    // its own lowest height of 480, which is larger.
    form.minimum = QSize(300, 400);
    // The area spans x from 0 to 1919 and y from 30 to 1029. A window reaching beyond it is moved
    // back before it is shown smaller: 1920 - 800 = 1120 for the left edge, 1030 - 600 = 430 for
    // the top. Just one larger than the area is cut to its size. With the largest int in each
    // field, adding position and width in 32 bits would overflow.
    form.workArea = QRect(0, 30, 1920, 1000);
    ApplyPlacementText(QString::fromLatin1(GetParam().stored), form);
    EXPECT_EQ(form.geometry, GetParam().expected);
    EXPECT_EQ(form.maximized, GetParam().maximized);
}

// Tests are named by their index because GoogleTest names may not hold the commas and signs of the
// stored text. Inserting a row renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Stored, PlacementTest,
    ::testing::Values(
        // Each number has its own sign; the top moves down to the work area.
        tPlacementCase{"-8,-8,1000,700,0", QRect(0, 30, 1000, 700), false},
        tPlacementCase{"10,40,1000,300,0", QRect(10, 40, 1000, 480), false},
        tPlacementCase{"10,40,150,600,1", QRect(10, 40, 300, 600), true},
        tPlacementCase{"5,50", QRect(5, 50, 300, 480), false},
        // Taller than the work area, reaching below it, beyond its right edge.
        tPlacementCase{"0,40,800,5000,0", QRect(0, 30, 800, 1000), false},
        tPlacementCase{"0,900,800,600,0", QRect(0, 430, 800, 600), false},
        tPlacementCase{"1800,40,800,600,2", QRect(1120, 40, 800, 600), false},
        tPlacementCase{"2147483647,2147483647,2147483647,2147483647,0", QRect(0, 30, 1920, 1000), false},
        tPlacementCase{"junk", QRect(0, 30, 300, 480), false}),
    [](const ::testing::TestParamInfo<tPlacementCase>& info) { return std::to_string(info.index); });

TEST(Placement, WithoutAWorkAreaOnlyTheStoredRulesApply)
{
    // With no work area set, negative positions still become 0 and the size is still raised, here
    // to 200 by 480, but nothing limits the window to the right or below.
    tFormPlacement form;
    ApplyPlacementText(QStringLiteral("-8,-8,1000,700,0"), form);
    EXPECT_EQ(form.geometry, QRect(0, 0, 1000, 700));
    ApplyPlacementText(QStringLiteral("0,0,150,300,0"), form);
    EXPECT_EQ(form.geometry, QRect(0, 0, 200, 480));
}

TEST_F(ConfigTest, PlacementIsWrittenAsNumbersOrKeptWhenMaximized)
{
    tConfig config(path());
    const QString s = QStringLiteral("m");
    const QString key = QStringLiteral("MainForm");
    tFormPlacement form;
    EXPECT_FALSE(config.ReadPlacement(s, key, form));
    // Writing has lower limits than reading: 150 by 160 is stored as 200 by 200, while reading
    // raises the height to 480.
    form.geometry = QRect(12, 34, 150, 160);
    config.WritePlacement(s, key, form);
    EXPECT_EQ(config.ReadString(s, key, {}), QStringLiteral("12,34,200,200,0"));

    // A maximized window has the size of the screen, so the stored numbers are kept for a later
    // restore and just the state changes to 1.
    form.maximized = true;
    form.geometry = QRect(0, 0, 1920, 1000);
    config.WritePlacement(s, key, form);
    EXPECT_EQ(config.ReadString(s, key, {}), QStringLiteral("12,34,200,200,1"));

    // With an empty value there are no numbers to keep, so the maximized geometry itself is
    // written.
    config.WriteString(s, key, QString());
    config.WritePlacement(s, key, form);
    EXPECT_EQ(config.ReadString(s, key, {}), QStringLiteral("0,0,1920,1000,1"));
    EXPECT_TRUE(config.ReadPlacement(s, key, form));
    EXPECT_TRUE(form.maximized);
}

} // namespace

// Every row of the key table: it reads its default when missing, and a write
// keeps or deletes the key as the row says.
TEST_F(ConfigTest, EverySettingRowReadsItsDefaultAndWritesAsItSays)
{
    tConfig config(path());
    QSet<QString> seen;
    for (const tSetting* row : kSettingsTable) {
        SCOPED_TRACE(row->key);
        // A row without a section takes the one its caller passes; the test uses main for it.
        const QString section = QLatin1String(row->section ? row->section : "main");
        const QString key = QLatin1String(row->key);
        // The comparison is in lower case because the store ignores case: two rows differing just
        // in case would share one key.
        EXPECT_FALSE(seen.contains((section + u'/' + key).toLower())) << "twice in the table";
        seen.insert((section + u'/' + key).toLower());
        // A null fallback means that the default comes from the caller, so the text handed to
        // ReadSetting must come back unchanged.
        const QString fallback = row->fallback ? QLatin1String(row->fallback) : QStringLiteral("/given/");
        EXPECT_EQ(ReadSetting(config, section, *row, QStringLiteral("/given/")), fallback);
        if (row->type == tSettingType::Bool) {
            ASSERT_TRUE(fallback == QLatin1String("1") || fallback == QLatin1String("0"));
            EXPECT_EQ(ReadBoolSetting(config, section, *row), fallback == QLatin1String("1"));
        }
        if (row->type == tSettingType::Integer) {
            // The number is turned back into text, so a fallback in the table has to be plain
            // decimal; hex or leading zeros would fail here.
            EXPECT_EQ(QString::number(ReadIntSetting(config, section, *row)), fallback);
        }

        WriteSetting(config, section, *row, fallback, QStringLiteral("/given/"));
        // Writing the default leaves no key for DeletedAtDefault rows and stores it for the other
        // kinds.
        EXPECT_EQ(config.KeyExists(section, key), row->write != tSettingWrite::DeletedAtDefault);
        WriteSetting(config, section, *row, QStringLiteral("other"), QStringLiteral("/given/"));
        EXPECT_EQ(config.ReadString(section, key, {}), QStringLiteral("other"));
        if (row->write == tSettingWrite::DeletedAtValue) {
            // The key holds "other" at this point, so its absence afterwards comes from this
            // write.
            WriteSetting(config, section, *row, QLatin1String(row->deletedAt));
            EXPECT_FALSE(config.KeyExists(section, key));
        }
    }
}
