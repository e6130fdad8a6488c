/*
 * Follows the versions file from packed bytes to single entry fields: unpacking, the scrambled
 * local copy, the split into sections and the lookup of entries. It also checks the helpers around
 * it, namely the size limit when inflating, the names allowed for files and folders, and the
 * pacing of progress updates. Most of the file tests work on kBody, whose exact text their
 * expected positions and strings depend on.
 */
#include "online/uDownloadView.h"
#include "online/uInflate.h"
#include "online/uVersionsFile.h"
#include "online/uZvVers.h"

#include <gtest/gtest.h>

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// Mixes both line endings, has a blank line among the alerts, and holds xwnova next to wnova so
// that a match inside a longer name would show.
const QByteArray kBody = QByteArrayLiteral("[upgrades=exes]\r\n"
                                           "wnova=4.0.0.1,4.0.0.80,x,setup-wnova\n"
                                           "xwnova=1,2,3,other\r\n"
                                           "[second]\r\nab\r\ncd\r\n"
                                           "[alerts=msgs]\r\n\r\nnews=1/2/2026,5,Hello\r\n"
                                           "[last]\r\nend\r\n");

TEST(VersionsFile, UnpacksPlainAndPackedBodiesAndRefusesBadOnes)
{
    const QByteArray packed = PackVersions(kBody, true);
    QByteArray wrongLength = packed;
    // Byte 11 is the last of the eight hex digits after "#ZVV". Switching between 0 and 1 changes
    // the value whatever it was, and keeps it valid hex.
    wrongLength[11] = wrongLength[11] == '0' ? '1' : '0';
    struct tCase
    {
        const char* what;
        QByteArray data;
        // Empty means that unpacking must succeed and give back kBody.
        QString error;
    } cases[] = {
        {"plain", PackVersions(kBody, false), {}},
        {"packed", packed, {}},
        {"empty", {}, QStringLiteral("No file: v.dat.")},
        {"wrong magic", QByteArray("#ZVX00000000") + kBody, QStringLiteral("Data is not in correct format")},
        {"no hex field", QByteArray("#ZVVzz000000") + kBody, QStringLiteral("Data is not in correct format")},
        {"wrong length", wrongLength, QStringLiteral("Error decompressing file v.dat.")},
        {"cut stream", packed.left(packed.size() - 5), QStringLiteral("Error decompressing file v.dat.")},
    };
    for (const tCase& c : cases) {
        const tVersionsBody body = UnpackVersions(c.data, QStringLiteral("v.dat"));
        EXPECT_EQ(body.error, c.error) << c.what;
        if (c.error.isEmpty()) {
            EXPECT_EQ(body.body, kBody) << c.what;
        }
    }
    EXPECT_TRUE(PackVersions(kBody, false).startsWith("#ZVV00000000"));
    // A packed file does not carry its body size as plain hex, so the field cannot be read
    // directly as a length.
    EXPECT_FALSE(packed.mid(4, 8) == QByteArray::number(kBody.size(), 16).rightJustified(8, '0'));
}

TEST(VersionsFile, TheLocalCopyIsScrambledWithTheKey)
{
    const QByteArray file = PackVersions(kBody, false);
    const QByteArray scrambled = ScrambleLocalCopy(file);
    EXPECT_EQ(VersionsKey().size(), 25);
    EXPECT_NE(scrambled, file);
    // Each sum is cut to one byte: '#' is 35, so a key byte of 225 would give 260 - 256 = 4. Only
    // the first byte is checked this way; the round trip below covers the rest.
    EXPECT_EQ(quint8(scrambled[0]), quint8(quint8(file[0]) + quint8(VersionsKey()[0])));
    EXPECT_EQ(DescrambleLocalCopy(scrambled), file);
}

TEST(VersionsFile, SectionsJoinTheirLinesAndFindEntriesAfterSeparators)
{
    const tVersionsSections s = tVersionsSections::Parse(kBody);
    // Sections count from 1. Entry lines each end in ";", while the lines of [second] run
    // together, and the blank line among the alerts leaves no trace.
    EXPECT_EQ(s.Section(1),
              QStringLiteral("[upgrades=exes]wnova=4.0.0.1,4.0.0.80,x,setup-wnova;xwnova=1,2,3,other;"));
    EXPECT_EQ(s.Section(2), QStringLiteral("[second]abcd"));
    EXPECT_EQ(s.Section(3), QStringLiteral("[alerts=msgs]news=1/2/2026,5,Hello;"));
    EXPECT_TRUE(s.Valid());
    EXPECT_EQ(SectionFolder(s.Section(1)), QStringLiteral("exes"));

    const int wnova = EntryPosition(s.Section(1), QStringLiteral("WNova"));
    // The header "[upgrades=exes]" is 15 characters long, so the first entry starts at index 15.
    // Case does not matter in the lookup.
    EXPECT_EQ(wnova, 15);
    // Fields count from 1 after the "=", and asking past the last one gives an empty string.
    EXPECT_EQ(EntryValue(s.Section(1), wnova, 2), QStringLiteral("4.0.0.80"));
    EXPECT_EQ(EntryValue(s.Section(1), wnova, 4), QStringLiteral("setup-wnova"));
    EXPECT_EQ(EntryValue(s.Section(1), wnova, 5), QString());
    const int other = EntryPosition(s.Section(1), QStringLiteral("xwnova"));
    EXPECT_EQ(EntryValue(s.Section(1), other, 4), QStringLiteral("other"));
    // "nova=" lies inside "wnova=", right after neither ";" nor "]".
    EXPECT_EQ(EntryPosition(s.Section(1), QStringLiteral("nova")), -1);
    // The xwnova entry begins with x, but a name must be followed directly by "=" to match.
    EXPECT_EQ(EntryPosition(s.Section(1), QStringLiteral("x")), -1);
}

TEST(VersionsFile, IsValidOnlyWhenSectionsOneThreeAndFourBeginWithABracket)
{
    // Only three sections here, so the fourth has no bracket to begin with.
    EXPECT_FALSE(tVersionsSections::Parse("[a]\r\nx\r\n[b]\r\n[c]\r\n").Valid());
    EXPECT_FALSE(tVersionsSections::Parse("no sections at all").Valid());
    EXPECT_TRUE(tVersionsSections::Parse("[a]\n[b]\n[c]\n[d]\n").Valid());
}

TEST(VersionsFile, InflateStopsAtItsLimit)
{
    const QByteArray big(100000, 'z');
    EXPECT_EQ(InflateBounded(Deflate(big), 100000).value_or(QByteArray()), big);
    // The limit is inclusive, and one byte too many gives no value at all rather than a shortened
    // result.
    EXPECT_FALSE(InflateBounded(Deflate(big), 99999).has_value());
    EXPECT_FALSE(InflateBounded("not a stream", 1000).has_value());
}

TEST(VersionsFile, OnlyPlainNamesNameFilesAndFolders)
{
    // A dot inside a name is fine; an empty name, a parent folder or either kind of slash is not.
    for (const char* name : {"setup-wnova", "exes", "a.b"})
        EXPECT_TRUE(IsPlainName(QLatin1String(name))) << name;
    for (const char* name : {"", "../setup", "..", "a/b", "a\\b", "/etc"})
        EXPECT_FALSE(IsPlainName(QLatin1String(name))) << name;
}

TEST(ProgressPacer, UpdatesAtTheStartEveryFiftiethAndAtTheEnd)
{
    tProgressPacer pacer(5000);
    EXPECT_EQ(pacer.Step(), 100);
    QList<qint64> due;
    // An update is due 100 bytes or more after the last one. In steps of 30 that is every 120
    // bytes, from 0 to 4920, which makes 42 updates.
    for (qint64 done = 0; done <= 5000; done += 30)
        if (pacer.Due(done))
            due.append(done);
    // Only 80 bytes after the last update at 4920, yet due, because the end is always shown.
    EXPECT_TRUE(pacer.Due(5000));
    EXPECT_EQ(due.first(), 0);
    EXPECT_EQ(due.at(1), 120);
    EXPECT_EQ(due.size(), 42);
    EXPECT_EQ(ProgressDoneText(0), QStringLiteral("0"));
}

} // namespace
