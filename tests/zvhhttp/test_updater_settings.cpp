/*
 * Checks how the updater's settings are read from and written to ini text, and how the history
 * folder is chosen from them or from the command line. Files are real ones in temporary folders,
 * compared byte for byte after a write. The steps inside a test share one ini file, and each
 * writeText replaces what the step before left.
 */
#include "uUpdaterSettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Creates the folder first, because the zentavo folder does not exist yet in a new temporary
// directory. A failed ASSERT leaves only this helper, and the calling test goes on.
void writeText(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

QByteArray readText(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

} // namespace

TEST(UpdaterFavorites, ReadAndReplaceTheFavoritesLine)
{
    QTemporaryDir dir;
    EXPECT_TRUE(ReadUpdaterFavorites(dir.path()).isEmpty());
    ASSERT_TRUE(WriteUpdaterFavorites(dir.path(), {"ny6", "fl6"}));
    EXPECT_EQ(readText(UpdaterIniPath(dir.path())), "[zvhhttp]\r\nfavorites=ny6,fl6\r\n");

    // Reading ignores the case of key and values, the blanks and the empty item after the last
    // comma. Writing then replaces the line where it stands, keeps the other lines and ends each
    // with CRLF.
    writeText(UpdaterIniPath(dir.path()), "[zvhhttp]\nproxy=none\nFavorites = NY6, ca5 ,\n[other]\nx=1\n");
    EXPECT_EQ(ReadUpdaterFavorites(dir.path()), (QStringList{"ny6", "ca5"}));
    ASSERT_TRUE(WriteUpdaterFavorites(dir.path(), {"ca5"}));
    EXPECT_EQ(readText(UpdaterIniPath(dir.path())),
              "[zvhhttp]\r\nproxy=none\r\nfavorites=ca5\r\n[other]\r\nx=1\r\n");

    // With no section to hold the line, the section is added at the end, after the text already
    // there.
    writeText(UpdaterIniPath(dir.path()), "[other]\r\nx=1\r\n");
    ASSERT_TRUE(WriteUpdaterFavorites(dir.path(), {"uk6"}));
    EXPECT_EQ(readText(UpdaterIniPath(dir.path())), "[other]\r\nx=1\r\n[zvhhttp]\r\nfavorites=uk6\r\n");
}

TEST(UpdaterFavorites, WritingToAMissingFolderFails)
{
    QTemporaryDir dir;
    EXPECT_FALSE(WriteUpdaterFavorites(dir.filePath("missing"), {"ny6"}));
}

TEST(SharedHistoryPlace, FollowsTheSharedSettings)
{
    QTemporaryDir data;
    // The variable belongs to the whole process, so it is put back at the end. The test body uses
    // EXPECT and no ASSERT, so a failed check cannot skip that last line.
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    const QString zentavo = data.path() + "/zentavo/";

    // No zvcommon.ini exists yet, so this is the default place.
    tHistoryPlace place = SharedHistoryPlace(QStringLiteral("/usr/bin/zvhhttp"));
    EXPECT_EQ(place.folder, zentavo + "qd/");
    EXPECT_EQ(place.extension, ".zvh");

    writeText(zentavo + "zvcommon.ini", "[zvcommon]\r\nUSE_AQDFILES=1\r\n");
    place = SharedHistoryPlace(QStringLiteral("/usr/bin/zvhhttp"));
    EXPECT_EQ(place.folder, zentavo + "aqd/");
    EXPECT_EQ(place.extension, ".aqd");

    // The key is spelled in another case than above and still counts. The folder is given without
    // a closing slash and comes back with one, which is why it passes as an aqd folder.
    writeText(zentavo + "zvcommon.ini", "[zvcommon]\r\nuse_Aqdfiles=1\r\naqddir=/srv/lotto/aqd\r\n");
    EXPECT_EQ(SharedHistoryPlace(QStringLiteral("/usr/bin/zvhhttp")).folder, "/srv/lotto/aqd/");
    writeText(zentavo + "zvcommon.ini", "[zvcommon]\r\nuse_Aqdfiles=1\r\naqddir=/srv/lotto\r\n");
    EXPECT_EQ(SharedHistoryPlace(QStringLiteral("/usr/bin/zvhhttp")).folder, zentavo + "aqd/")
        << "an aqd folder without /aqd/ is not taken";
    writeText(zentavo + "zvcommon.ini", "[zvcommon]\r\nzvhdir=/srv/lotto/\r\n");
    EXPECT_EQ(SharedHistoryPlace(QStringLiteral("/usr/bin/zvhhttp")).folder, "/srv/lotto/");

    qputenv("XDG_DATA_HOME", saved);
}

TEST(UpdaterWindowFolder, TakesTheGivenFolder)
{
    const QString shared = QStringLiteral("/srv/shared/");
    // Without a folder, or with the option but no value after it, the shared folder is used; a
    // given folder gets its closing slash if it lacks one.
    EXPECT_EQ(UpdaterWindowFolder({}, shared), shared);
    EXPECT_EQ(UpdaterWindowFolder({"/home/me/qd"}, shared), "/home/me/qd/");
    EXPECT_EQ(UpdaterWindowFolder({"--history-dir", "/tmp/h/"}, shared), "/tmp/h/");
    EXPECT_EQ(UpdaterWindowFolder({"--history-dir"}, shared), shared);
}
