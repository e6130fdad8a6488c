/*
 * Tests the file helpers against real files in temporary folders: lookup without regard to case,
 * folder locations, the trash, locks and atomic replacement. Each case that writes files does so
 * in a QTemporaryDir of its own, which removes them at the end. Locks and atomic writes meet in
 * the last case, where a lock on a temporary file marks it as still being written and keeps it
 * from being removed.
 */
#include "platform/uAtomicFile.h"
#include "platform/uFileLock.h"
#include "platform/uFileLookup.h"
#include "platform/uFolders.h"
#include "platform/uTrash.h"
#include "uTestFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

TEST(FileLookup, FindsNamesWithoutRegardToCaseAndPrefersTheExactOne)
{
    QTemporaryDir dir;
    ASSERT_TRUE(WriteTestFile(dir.filePath(QStringLiteral("NY.Lotto.zvh")), "a"));
    // This and the next name differ only in case, so the test needs a file system that tells them
    // apart.
    ASSERT_TRUE(WriteTestFile(dir.filePath(QStringLiteral("Pick3.ZVH")), "b"));
    ASSERT_TRUE(WriteTestFile(dir.filePath(QStringLiteral("pick3.zvh")), "c"));

    EXPECT_EQ(FindFileNoCase(dir.path(), QStringLiteral("ny.lotto.zvh")),
              dir.filePath(QStringLiteral("NY.Lotto.zvh")));
    EXPECT_EQ(FindFileNoCase(dir.path(), QStringLiteral("pick3.zvh")),
              dir.filePath(QStringLiteral("pick3.zvh")));
    EXPECT_EQ(FindFileNoCase(dir.path(), QStringLiteral("missing.zvh")), QString());
    // An empty name finds nothing, not the folder itself.
    EXPECT_EQ(FindFileNoCase(dir.path(), QString()), QString());
    EXPECT_EQ(ResolvePathNoCase(dir.filePath(QStringLiteral("ny.LOTTO.zvh"))),
              dir.filePath(QStringLiteral("NY.Lotto.zvh")));
    EXPECT_EQ(ResolvePathNoCase(dir.filePath(QStringLiteral("nowhere/x"))), QString());
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Draws/2024")));
    QFile inner(dir.filePath(QStringLiteral("Draws/2024/Temp.WHL")));
    ASSERT_TRUE(inner.open(QIODevice::WriteOnly));
    EXPECT_EQ(ResolvePathNoCase(dir.filePath(QStringLiteral("draws/2024/temp.whl"))), inner.fileName())
        << "every folder of the path is matched without regard to case";
}

TEST(Folders, FollowTheXdgVariablesAndTheRunningProgram)
{
    QTemporaryDir dir;
    tEnvGuard data("XDG_DATA_HOME", QFile::encodeName(dir.filePath(QStringLiteral("share"))));
    EXPECT_EQ(DataFolder(), dir.filePath(QStringLiteral("share")));
    EXPECT_EQ(SpecialFolder(tSpecialFolder::Data), DataFolder());
    EXPECT_EQ(ProgramFolder(), QStringLiteral(WNOVA_BINARY_DIR "/tests/platform"));
    EXPECT_TRUE(QDir::isAbsolutePath(InstallPrefixFolder()));
    // Without a slash at the end, callers can append one and a relative path.
    EXPECT_FALSE(InstallPrefixFolder().endsWith(QLatin1Char('/')));
}

TEST(Folders, AnInstallTreeElsewhereIsKnownByItsDesktopEntry)
{
    QTemporaryDir dir;
    const QString tree = dir.filePath(QStringLiteral("stage/usr"));
    ASSERT_TRUE(WriteTestFile(tree + u'/' + DesktopEntryPath(), "[Desktop Entry]\n"));
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("plain/bin"))));
    // The parent of a programFolder named bin is the prefix if it holds the desktop entry;
    // otherwise configured is used, without its final slash. So stage/usr/bin gives stage/usr even
    // when /opt/wnova is configured, while stage/usr/libexec falls back to the configured prefix.
    const struct
    {
        QString programFolder;
        QString configured;
        QString prefix;
    } cases[] = {
        {QStringLiteral("/usr/local/bin"), QStringLiteral("/usr/local/"), QStringLiteral("/usr/local")},
        {QStringLiteral("/usr/local/lib/wnova"), QStringLiteral("/usr/local"), QStringLiteral("/usr/local")},
        {tree + QStringLiteral("/bin"), QStringLiteral("/usr/local"), tree},
        {tree + QStringLiteral("/bin/"), QStringLiteral("/opt/wnova"), tree},
        // A bin folder without the entry, or the entry's tree without bin.
        {dir.filePath(QStringLiteral("plain/bin")), QStringLiteral("/usr/local"),
         QStringLiteral("/usr/local")},
        {tree + QStringLiteral("/libexec"), QStringLiteral("/usr/local"), QStringLiteral("/usr/local")},
        {QStringLiteral("/bin"), QStringLiteral("/usr/local"), QStringLiteral("/usr/local")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InstallPrefixFor(c.programFolder, c.configured), c.prefix) << c.programFolder.toStdString();
}

TEST(Trash, MovesIntoTheUserTrashEvenWhenTheDataFolderIsMissing)
{
    QTemporaryDir dir;
    tEnvGuard home("HOME", QFile::encodeName(dir.path()));
    // Neither fresh nor share exists, so the trash folders have to be created on the way.
    tEnvGuard data("XDG_DATA_HOME", QFile::encodeName(dir.filePath(QStringLiteral("fresh/share"))));
    const QString cwd = QDir::currentPath();
    // Makes the temporary folder the current one, so that a trash wrongly built from a relative
    // path would appear there as "files" and be caught below.
    QDir::setCurrent(dir.path());
    const QString file = dir.filePath(QStringLiteral("saved-wheels.bak"));
    ASSERT_TRUE(WriteTestFile(file, "wheels"));

    EXPECT_TRUE(RecycleFile(file));
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(ReadTestFile(dir.filePath(QStringLiteral("fresh/share/Trash/files/saved-wheels.bak"))),
              "wheels");
    EXPECT_FALSE(QDir(dir.filePath(QStringLiteral("files"))).exists()); // no stray trash in the cwd
    // The file is gone by now, and recycling a missing file reports failure.
    EXPECT_FALSE(RecycleFile(file));
    // Has to be restored before dir is removed, or later tests would run in a deleted folder.
    QDir::setCurrent(cwd);
}

TEST(FileLock, HeldMeansAnotherHolderLocksItOrItCannotBeOpenedReadWrite)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("mirelwn.ini"));
    EXPECT_FALSE(IsFileLocked(file)); // missing
    ASSERT_TRUE(WriteTestFile(file, "[x]"));
    EXPECT_FALSE(IsFileLocked(file));
    EXPECT_TRUE(IsFileLocked(dir.path())); // a folder cannot be opened read-write

    for (tSharing sharing : {tSharing::DenyWrite, tSharing::Exclusive}) {
        // The lock goes with this descriptor and not with the process, so IsFileLocked notices it
        // although both run in the same program. Closing the descriptor gives the lock up.
        const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY);
        ASSERT_TRUE(LockForSharing(fd, sharing));
        EXPECT_TRUE(IsFileLocked(file));
        ::close(fd);
        EXPECT_FALSE(IsFileLocked(file));
    }
    const int reader = ::open(QFile::encodeName(file).constData(), O_RDONLY);
    const int other = ::open(QFile::encodeName(file).constData(), O_RDONLY);
    ASSERT_TRUE(LockForSharing(reader, tSharing::DenyWrite));
    // DenyWrite can be held by several descriptors at once, but Exclusive is refused while reader
    // still has its share.
    EXPECT_TRUE(LockForSharing(other, tSharing::DenyWrite));
    EXPECT_FALSE(LockForSharing(other, tSharing::Exclusive));
    ::close(reader);
    ::close(other);
}

TEST(AtomicFile, ReplacesTheFileKeepingItsModeAndLeavesNoTemporaryFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("mirelwn.swn"));
    ASSERT_TRUE(WriteTestFile(file, "old contents"));
    // Owner read and write plus group read is 0640, the mode expected after the file has been
    // replaced.
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);

    const tAtomicWriteResult result = WriteFileAtomically(file, "new");
    EXPECT_TRUE(result.ok());
    EXPECT_EQ(result.written, 3);
    EXPECT_EQ(ReadTestFile(file), "new");
    struct stat status;
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
    // The file alone is left in the folder, so the temporary one is gone.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("mirelwn.swn")});

    const QString link = dir.filePath(QStringLiteral("link.swn"));
    ASSERT_TRUE(QFile::link(file, link));
    // Renaming over the link would put a plain file in its place; the write has to go to the
    // link's target and leave the link standing.
    EXPECT_TRUE(WriteFileAtomically(link, "through the link").ok());
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(ReadTestFile(file), "through the link");

    const tAtomicWriteResult missing = WriteFileAtomically(dir.filePath(QStringLiteral("no/such/file")), "x");
    // With no folder to write in, not even the temporary file comes into being, which created
    // tells apart from a write that fails later.
    EXPECT_FALSE(missing.created);
    EXPECT_EQ(missing.error, ENOENT);
}

TEST(AtomicFile, AShortWriteKeepsTheOldFileAndReportsTheError)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("mirelwn.swn"));
    ASSERT_TRUE(WriteTestFile(file, "old contents"));

    // The lambda bounds the life of the size limit, so that it is lifted before the checks run. Of
    // the 100 bytes 10 fit, and the next write fails with EFBIG.
    const tAtomicWriteResult result = [&] {
        tFileSizeLimit limit(10);
        return WriteFileAtomically(file, QByteArray(100, 'x'));
    }();

    EXPECT_TRUE(result.created);
    EXPECT_EQ(result.written, 10);
    EXPECT_EQ(result.error, EFBIG);
    EXPECT_EQ(ReadTestFile(file), "old contents");
    // The partly written temporary file must be removed after the failure too.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

TEST(AtomicFile, RemovesOnlyStaleTemporariesOfItsOwnFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("mirelwn.swn"));
    // Makes a file and, if old is set, moves its modification time back by 60 seconds, which needs
    // the file to be open.
    const auto make = [&](const char* name, bool old) {
        const QString path = dir.filePath(QLatin1String(name));
        EXPECT_TRUE(WriteTestFile(path, "partial"));
        QFile aged(path);
        if (old) {
            EXPECT_TRUE(aged.open(QIODevice::ReadWrite) &&
                        aged.setFileTime(QDateTime::currentDateTime().addSecs(-60),
                                         QFileDevice::FileModificationTime));
        }
        return path;
    };
    // The one file to go at first: old, held by nobody, and named after the file plus a dot and
    // six letters or digits. Of the others, Xy34Zw is locked below, Qr56St and backup fit the
    // pattern but are too new, bak is too short, ab-cd1 contains a hyphen, and the last belongs to
    // another file.
    make("mirelwn.swn.Ab12Cd", true);
    const QString writing = make("mirelwn.swn.Xy34Zw", true);
    make("mirelwn.swn.Qr56St", false);
    make("mirelwn.swn.backup", false);
    make("mirelwn.swn.bak", true);
    make("mirelwn.swn.ab-cd1", true);
    make("mirelwn.ini.Ab12Cd", true);
    const int writer = ::open(QFile::encodeName(writing).constData(), O_RDONLY);
    // Stands for a program still writing its temporary file; the lock protects it in spite of its
    // age.
    ASSERT_TRUE(LockForSharing(writer, tSharing::Exclusive));

    EXPECT_EQ(RemoveStaleTemporaries(file), 1);
    ::close(writer);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files, QDir::Name),
              QStringList({"mirelwn.ini.Ab12Cd", "mirelwn.swn.Qr56St", "mirelwn.swn.Xy34Zw",
                           "mirelwn.swn.ab-cd1", "mirelwn.swn.backup", "mirelwn.swn.bak"}));
    // Now Xy34Zw goes as well, since closing writer released its lock.
    EXPECT_EQ(RemoveStaleTemporaries(file), 1); // no longer held
}

} // namespace
