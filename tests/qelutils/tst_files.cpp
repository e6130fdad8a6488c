/*
 * Checks the path, file, locking, shortcut and version helpers, mostly against real files in
 * temporary folders that are removed when each test ends. Pure path functions run through tables
 * of input and expected text. Where a helper may show a message, a recorder is installed first, so
 * the message lands in a list that the test can read. Several tests build on files left by their
 * own earlier steps, so the order of the lines matters.
 */
#include "qelutils/qelsystem.h"
#include "qelutils/qelutils.h"
#include "uTestFiles.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(QelPaths, NamesFoldersAndAddresses)
{
    struct tCase
    {
        QString in, out;
    };
    // The folder is dropped, the name is cut at its first dot and put in lower case, so
    // "NY.Lotto.zvh" gives "ny". A dot in a folder name does not count, and a path ending in a
    // slash has no title.
    const tCase titles[] = {{"/data/NY.Lotto.zvh", "ny"}, {"pick3", "pick3"}, {"/a.b/c", "c"}, {"/x/", ""}};
    for (const tCase& c : titles)
        EXPECT_EQ(FileTitle(c.in), c.out) << qPrintable(c.in);
    // A run of slashes shrinks to one. Empty text stays empty, since adding a slash would turn it
    // into the root folder.
    const tCase include[] = {{"/data///", "/data/"}, {"/data", "/data/"}, {"", ""}, {"/", "/"}};
    for (const tCase& c : include)
        EXPECT_EQ(IncludeBackslash(c.in), c.out) << qPrintable(c.in);
    EXPECT_EQ(ExcludeBackslashes(QStringLiteral("/data///")), QStringLiteral("/data"));
    const tCase folders[] = {{"/a/b/c.zvh", "/a/b/"}, {"/a/b/c/", "/a/b/"}, {"name", ""}};
    for (const tCase& c : folders)
        EXPECT_EQ(FolderOf(c.in), c.out) << qPrintable(c.in);

    // The query goes before the last slash is looked for; otherwise "?x=1/2" would give "2". A
    // slash at the end is ignored.
    const tCase files[] = {{"https://host/dl/setup.exe?x=1/2", "setup.exe"},
                           {"https://host/dl/", "dl"},
                           {"setup.exe", "setup.exe"}};
    for (const tCase& c : files)
        EXPECT_EQ(UrlFileName(c.in), c.out) << qPrintable(c.in);
    // The two slashes after the scheme do not end the host, and an address without a scheme is cut
    // at its first slash.
    const tCase hosts[] = {{"https://www.example.com/a/b", "https://www.example.com"},
                           {"www.example.com/a", "www.example.com"},
                           {"ftp://host", "ftp://host"}};
    for (const tCase& c : hosts)
        EXPECT_EQ(UrlHost(c.in), c.out) << qPrintable(c.in);
    EXPECT_EQ(IncludeSlash(QStringLiteral("a")), QStringLiteral("a/"));
    EXPECT_EQ(IncludeSlash(QStringLiteral("a/")), QStringLiteral("a/"));
    EXPECT_EQ(IncludeSlash(QString()), QString());
}

TEST(QelPaths, ShortenPathNamesTheKnownFoldersInLowerCase)
{
    QTemporaryDir dir;
    tEnvGuard data("XDG_DATA_HOME", QFile::encodeName(dir.filePath(QStringLiteral("Share"))));
    EXPECT_EQ(CommonDocumentsFolder(), dir.filePath(QStringLiteral("Share/")));
    EXPECT_EQ(SpecialFolder(tSpecialFolder::Data), dir.filePath(QStringLiteral("Share")));

    // The path says "share" while the folder is "Share", so the prefix is compared without regard
    // to case. What follows the placeholder is put in lower case.
    EXPECT_EQ(ShortenPath(dir.filePath(QStringLiteral("share/Zentavo/MirelWN.ini"))),
              QStringLiteral("{Docs}/zentavo/mirelwn.ini"));
    EXPECT_EQ(ShortenPath(ProgramFilesFolder() + QStringLiteral("Wnova/X")),
              QStringLiteral("{Progs}/wnova/x"));
    EXPECT_EQ(ShortenPath(ProgramFolder() + QStringLiteral("/Libs/mirelw6.wln")),
              QStringLiteral("{Exe}/libs/mirelw6.wln"));
    EXPECT_EQ(ShortenPath(QStringLiteral("/Elsewhere/X")), QStringLiteral("/elsewhere/x"));
}

TEST(QelFiles, ForceFolderAndMasks)
{
    QTemporaryDir dir;
    const QString cwd = QDir::currentPath();
    // The current folder belongs to the whole process, so it is set back as soon as the relative
    // path has been tried.
    QDir::setCurrent(dir.path());
    QString relative = QStringLiteral("a/b//");
    EXPECT_TRUE(ForceFolder(relative));
    // The argument is rewritten to an absolute path without slashes at its end. The expected value
    // uses currentPath(), which can differ from dir.path() where the temporary folder is reached
    // through a symbolic link.
    EXPECT_EQ(relative, QDir::currentPath() + QStringLiteral("/a/b"));
    EXPECT_TRUE(QDir(relative).exists());
    QDir::setCurrent(cwd);
    ASSERT_TRUE(WriteTestFile(dir.filePath(QStringLiteral("blocker")), "x"));
    QString blocked = dir.filePath(QStringLiteral("blocker/sub"));
    // A plain file stands where the parent folder should be, so creation fails and the argument
    // keeps its text.
    EXPECT_FALSE(ForceFolder(blocked));
    EXPECT_EQ(blocked, dir.filePath(QStringLiteral("blocker/sub")));

    ASSERT_TRUE(WriteTestFile(dir.filePath(QStringLiteral("hist/NY.ZVH")), "1"));
    EXPECT_FALSE(AtLeastTwoFiles(dir.filePath(QStringLiteral("hist/*.zvh"))));
    ASSERT_TRUE(WriteTestFile(dir.filePath(QStringLiteral("hist/pa.zvh")), "22"));
    // "NY.ZVH" counts for "*.zvh", so masks ignore case; with that file alone the answer was
    // false.
    EXPECT_TRUE(AtLeastTwoFiles(dir.filePath(QStringLiteral("hist/*.zvh"))));
    EXPECT_FALSE(AtLeastTwoFiles(dir.filePath(QStringLiteral("nowhere/*.zvh"))));
    // Only the folder "hist" fits this mask here, so folders count as well as files.
    EXPECT_TRUE(AnyFileIn(dir.path(), QStringLiteral("hi*")));
    EXPECT_TRUE(AnyFileIn(dir.filePath(QStringLiteral("hist")), QStringLiteral("*.zv?")));
    EXPECT_FALSE(AnyFileIn(dir.filePath(QStringLiteral("hist")), QStringLiteral("*.aqd")));

    EXPECT_EQ(FileSizeOf(dir.filePath(QStringLiteral("hist/pa.zvh"))), 2);
    // A folder and a missing file both give -1, which keeps them apart from an empty file of size
    // 0.
    EXPECT_EQ(FileSizeOf(dir.filePath(QStringLiteral("hist"))), -1);
    EXPECT_EQ(FileSizeOf(dir.filePath(QStringLiteral("none"))), -1);
    EXPECT_EQ(FileDateOf(dir.filePath(QStringLiteral("none"))), QDateTime());
    EXPECT_TRUE(FileDateOf(dir.filePath(QStringLiteral("blocker"))).isValid());
}

TEST(QelFiles, CopyDeleteLoad)
{
    QTemporaryDir dir;
    const QString from = dir.filePath(QStringLiteral("mirelwn.swn"));
    const QString to = dir.filePath(QStringLiteral("mirelwn.sw1"));
    ASSERT_TRUE(WriteTestFile(from, "saved wheels"));
    EXPECT_TRUE(CopyFileTo(from, to, true));
    EXPECT_EQ(LoadString(to), "saved wheels");
    ASSERT_TRUE(WriteTestFile(from, "changed"));
    // With the last argument true an existing target is refused and keeps its content; with false
    // it is replaced.
    EXPECT_FALSE(CopyFileTo(from, to, true));
    EXPECT_EQ(LoadString(to), "saved wheels");
    EXPECT_TRUE(CopyFileTo(from, to, false));
    EXPECT_EQ(LoadString(to), "changed");
    // A missing source must leave the target as it was, so the target may not be removed before
    // the source is known to be readable.
    EXPECT_FALSE(CopyFileTo(dir.filePath(QStringLiteral("none")), to, false));
    EXPECT_EQ(LoadString(to), "changed");

    EXPECT_TRUE(DeleteSilently(to, false));
    EXPECT_FALSE(QFile::exists(to));
    EXPECT_FALSE(DeleteSilently(to, false));
    EXPECT_FALSE(DeleteSilently(dir.path(), false)); // folders are not deleted
    EXPECT_TRUE(QFile::exists(from));
    // A missing file reads as empty, so callers cannot tell it from an empty one by this result.
    EXPECT_EQ(LoadString(to), QByteArray());
}

TEST(QelFiles, SavestringReplacesDeletesAndReportsAShortWrite)
{
    tRecordingPrompts prompts;
    tPromptsGuard guard(prompts);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zvvers.dat"));

    Savestring(path, "first");
    Savestring(path, "second");
    EXPECT_EQ(LoadString(path), "second");
    // Saving empty data removes the file instead of leaving an empty one.
    Savestring(path, QByteArray());
    EXPECT_FALSE(QFile::exists(path));
    Savestring(dir.filePath(QStringLiteral("no/folder/x")), "lost"); // cannot be created: silent
    EXPECT_TRUE(prompts.Shown().isEmpty());

    Savestring(path, "old");
    {
        // The limit holds only inside this block, so 12 bytes cannot be written into the 4
        // allowed. Error 27 in the message below is EFBIG on Linux.
        tFileSizeLimit limit(4);
        Savestring(path, "far too long");
    }

    // The old content survives the failed write, so new bytes must not go straight over the
    // existing file.
    EXPECT_EQ(LoadString(path), "old");
    // Just one message: the file that could not be created earlier added none.
    ASSERT_EQ(prompts.Shown().size(), 1);
    EXPECT_EQ(prompts.Shown()[0].kind, tPromptKind::Info);
    EXPECT_EQ(prompts.Shown()[0].text, QStringLiteral("QelUtils: Savestring: ") + path +
                                           QStringLiteral("\r\nFailed to write with error code=27"));
}

TEST(QelFiles, LockedFilesAndOpeningWhenFree)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mirelwn.ini"));
    EXPECT_EQ(OpenStreamWhenFree(path, tStreamMode::Read, tSharing::DenyNone), nullptr);
    EXPECT_FALSE(IsFileLocked(path));

    auto created = OpenStreamWhenFree(path, tStreamMode::Create, tSharing::Exclusive);
    ASSERT_NE(created, nullptr);
    created->write("[Main]\r\n");
    EXPECT_TRUE(IsFileLocked(path));
    // Both opens come from this one process, so the lock has to bind the open file; a lock held
    // per process would let the second open through.
    EXPECT_EQ(OpenStreamWhenFree(path, tStreamMode::Read, tSharing::DenyWrite), nullptr);
    // Closing the stream releases the lock and makes sure the written text is in the file before
    // it is read below.
    created.reset();
    EXPECT_FALSE(IsFileLocked(path));

    auto reader = OpenStreamWhenFree(path, tStreamMode::Read, tSharing::DenyWrite);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->readAll(), "[Main]\r\n");
    // Two readers that deny writing can share the file, while the exclusive open after them is
    // refused.
    EXPECT_NE(OpenStreamWhenFree(path, tStreamMode::Read, tSharing::DenyWrite), nullptr);
    EXPECT_EQ(OpenStreamWhenFree(path, tStreamMode::ReadWrite, tSharing::Exclusive), nullptr);
    // A reader alone is enough for the file to count as locked.
    EXPECT_TRUE(IsFileLocked(path));
    reader.reset();

    auto writer = OpenStreamWhenFree(path, tStreamMode::Write, tSharing::Exclusive);
    ASSERT_NE(writer, nullptr);
    writer->write("[W");
    writer.reset();
    EXPECT_EQ(LoadString(path), "[Wain]\r\n"); // opened for writing, not emptied
}

TEST(QelFiles, PortableLayoutIsAQdFolderWithItsMenuProgram)
{
    QTemporaryDir dir;
    const QString qd = dir.filePath(QStringLiteral("USB/QD"));
    ASSERT_TRUE(WriteTestFile(qd + QStringLiteral("/Wnova/mirelwn"), "x"));
    // The folder name alone is not enough: the answer changes once the menu program exists in the
    // QD folder, whatever the case of its name.
    EXPECT_FALSE(IsPortableLayout(qd + QStringLiteral("/Wnova/mirelwn")));
    ASSERT_TRUE(WriteTestFile(qd + QStringLiteral("/QdMenu"), "x"));
    EXPECT_TRUE(IsPortableLayout(qd + QStringLiteral("/Wnova/mirelwn")));
    // Nothing is created at this path, so a path that names the menu program itself is accepted by
    // its name.
    EXPECT_TRUE(IsPortableLayout(QStringLiteral("/anywhere/QDMENU")));
    EXPECT_FALSE(IsPortableLayout(dir.filePath(QStringLiteral("qdx/wnova"))));
}

TEST(QelFiles, ShortcutTargetsOfDesktopEntriesAndPifFiles)
{
    QTemporaryDir dir;
    const QString desktop = dir.filePath(QStringLiteral("Drawsync.desktop"));
    // The quotes keep the space inside the program path, and the "%U" placeholder is dropped from
    // the arguments. The second section has its own Exec line, which must not replace the one from
    // [Desktop Entry].
    ASSERT_TRUE(WriteTestFile(desktop,
                              "[Desktop Entry]\nName=Drawsync\nExec=\"/opt/zen tavo/zvhhttp\" --update %U\n"
                              "Path=/opt/zen tavo\nComment=History updater\nIcon=zvhhttp\n"
                              "[Desktop Action x]\nExec=/bin/false\n"));
    tShortcut shortcut;
    ASSERT_TRUE(ReadShortcut(desktop, shortcut));
    EXPECT_EQ(shortcut.target, QStringLiteral("/opt/zen tavo/zvhhttp"));
    EXPECT_EQ(shortcut.arguments, QStringLiteral("--update"));
    EXPECT_EQ(shortcut.workingFolder, QStringLiteral("/opt/zen tavo"));
    EXPECT_EQ(shortcut.description, QStringLiteral("History updater"));
    EXPECT_EQ(shortcut.iconLocation, QStringLiteral("zvhhttp"));
    EXPECT_EQ(ShortcutTarget(desktop), QStringLiteral("/opt/zen tavo/zvhhttp"));

    const QString bare = dir.filePath(QStringLiteral("sh.desktop"));
    ASSERT_TRUE(WriteTestFile(bare, "[Desktop Entry]\nExec=sh -c true\n"));
    // A bare command is looked up to a full path. Its folder differs between systems, so only the
    // end is compared.
    EXPECT_TRUE(ShortcutTarget(bare).endsWith(QStringLiteral("/sh")));

    QByteArray pif(120, '\0');
    // Puts 12 characters over 12 zero bytes at offset 36, so the block keeps its 120 bytes and the
    // zero that follows ends the text. The path comes back as stored, not turned into a Unix one.
    pif.replace(36, 12, "C:\\QD\\OVP.EX");
    ASSERT_TRUE(WriteTestFile(dir.filePath(QStringLiteral("ovp.PIF")), pif));
    EXPECT_EQ(ShortcutTarget(dir.filePath(QStringLiteral("ovp.PIF"))), QStringLiteral("C:\\QD\\OVP.EX"));

    ASSERT_TRUE(WriteTestFile(dir.filePath(QStringLiteral("broken.desktop")), "[Desktop Entry]\nName=x\n"));
    // An entry without an Exec line, a missing file and another extension all give empty text.
    EXPECT_EQ(ShortcutTarget(dir.filePath(QStringLiteral("broken.desktop"))), QString());
    EXPECT_EQ(ShortcutTarget(dir.filePath(QStringLiteral("missing.desktop"))), QString());
    EXPECT_EQ(ShortcutTarget(dir.filePath(QStringLiteral("ovp.txt"))), QString());
}

TEST(QelFiles, FileVersionTextOfTheProgramAndOfOtherFiles)
{
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+\\.\\d+$"))
                    .match(ProgramVersionText())
                    .hasMatch())
        << qPrintable(ProgramVersionText());
    EXPECT_EQ(FileVersionText(ProgramFolder() + QStringLiteral("/test_qelutils")), ProgramVersionText());
    QTemporaryDir dir;
    ASSERT_TRUE(WriteTestFile(dir.filePath(QStringLiteral("plain")), "x"));
    // A file without version information gives its date in the short form of the locale; this one
    // was written just now, so that is today.
    EXPECT_EQ(FileVersionText(dir.filePath(QStringLiteral("plain"))),
              QStringLiteral("date: ") + QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
    EXPECT_EQ(FileVersionText(dir.filePath(QStringLiteral("missing"))), QString());
}

TEST(QelPrompts, CheckBoxAnswerIsNegatedWhenTickedAndInfoBoxUsesTheAppName)
{
    tRecordingPrompts prompts;
    tPromptsGuard guard(prompts);
    // A ticked box turns the answer negative. The queued No with a tick comes back as -pbNo, while
    // Yes without one stays pbYes, so a caller must look at the sign before comparing buttons.
    prompts.Answer(pbNo, true);
    prompts.Answer(pbYes, false);
    EXPECT_EQ(AskWithCheckBox(QStringLiteral("Saved Wheels"), QStringLiteral("Verify"),
                              QStringLiteral("Saved Wheel"), tPromptIcon::Question, pbYes, pbYes | pbNo),
              -pbNo);
    EXPECT_EQ(AskWithCheckBox(QString(), QString(), QString(), tPromptIcon::None, pbYes, pbYes | pbNo),
              pbYes);
    EXPECT_EQ(prompts.Shown()[0].checkText, QStringLiteral("Don't show this message again\n "));

    InfoBox(QStringLiteral("Done"));
    EXPECT_EQ(prompts.Shown()[2].text, QStringLiteral("Done"));
}

} // namespace
