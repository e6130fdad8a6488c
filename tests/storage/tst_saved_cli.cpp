/*
 * Runs the "saved" commands in-process through RunCli and checks exit codes, output lines and the
 * files left behind. Each test builds its argument list, passes it to run(), which collects both
 * output streams into a tRun, and compares the result. Files live in a temporary folder per test,
 * and the add and list commands share state only through the saved wheels file there.
 */
#include "engine/uCombi.h"
#include "main/uCli.h"
#include "storage/uSavedWheel.h"
#include "uLibWriter.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// GoogleTest finds PrintTo by the namespace of the argument's type, so this must stay outside the
// anonymous namespace to be used for QString in failure messages.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

struct tRun
{
    // The start value differs from the codes 0, 1 and 2 that the tests expect.
    int exitCode = -1;
    QStringList out;
    QString err;
};

tRun run(const QStringList& args)
{
    QString out;
    tRun result;
    {
        // The inner scope destroys both streams before the strings are read, so nothing can still
        // sit in a stream buffer.
        QTextStream outStream(&out);
        QTextStream errStream(&result.err);
        result.exitCode = RunCli(args, outStream, errStream);
    }
    result.out = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return result;
}

class SavedCli : public ::testing::Test
{
protected:
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    QTemporaryDir dir;
};

TEST_F(SavedCli, AddedWheelsAreListedOneLinePerEntry)
{
    const QString file = path("mirelwn.swn");
    const QString library = path("small.wln");
    // pick 3, win 2 if 3 right, over 6 positions: (1,2,3), (1,4,5), (2,4,6)
    WriteLibrary(library, {tLibWheel{PackKey(3, 0, 3, 6, 3, 2), {}, {1, 2, 3, 1, 4, 5, 2, 4, 6}}}, 1 << 3);

    const tRun full = run({"saved", "add", file, "--full", "6", "8", "--numbers", "3,9,12,20,31,40,41,44",
                           "--ref", "Office pool", "--lotto", "fl6;FL"});
    ASSERT_EQ(full.exitCode, 0) << full.err.toStdString();
    EXPECT_EQ(full.out, QStringList{"0\t66008.028"});
    // The library wheel has six positions and --power 1 adds one number, so seven are needed; 33
    // stands first as the power number. The key's ending 003 matches the three combinations
    // written above, as 028 matches the 28 ways to take 6 of 8.
    const tRun fromLibrary = run({"saved", "add", file, library, "1", "--power", "1", "--numbers",
                                  "33,5,10,15,20,25,30", "--ref", "(Not Saved)"});
    ASSERT_EQ(fromLibrary.exitCode, 0) << fromLibrary.err.toStdString();
    EXPECT_EQ(fromLibrary.out, QStringList{"1\t43107-1.003"});

    const tRun listed = run({"saved", "list", file});
    ASSERT_EQ(listed.exitCode, 0) << listed.err.toStdString();
    ASSERT_EQ(listed.out.size(), 2);
    const QRegularExpression line(QStringLiteral("^(\\d+)\t(\\S+)\t(.*)$"));
    // Columns after the index and time: total pick (3 + 1 power = 4 in the second row), key, top
    // number, lottery, numbers, reference. The second row ends in a tab because "(Not Saved)" is
    // stored as an empty reference.
    const QStringList expectedRest = {
        "6\t66008.028\t44\tfl6;FL\t3,9,12,20,31,40,41,44\tOffice pool",
        "4\t43107-1.003\t33\t\t33,5,10,15,20,25,30\t",
    };
    for (int n = 0; n < 2; ++n) {
        const QRegularExpressionMatch match = line.match(listed.out[n]);
        ASSERT_TRUE(match.hasMatch()) << listed.out[n].toStdString();
        EXPECT_EQ(match.captured(1).toInt(), n);
        const QDateTime saved = QDateTime::fromString(match.captured(2), Qt::ISODate);
        EXPECT_TRUE(saved.isValid());
        EXPECT_LE(qAbs(saved.secsTo(QDateTime::currentDateTime())), 60);
        EXPECT_EQ(match.captured(3), expectedRest[n]);
    }
}

TEST_F(SavedCli, RefusesBadArgumentsAndWrongNumberCounts)
{
    const QString file = path("mirelwn.swn");
    // Code 2 stands for arguments that are refused, such as the doubled 7 or seven numbers for
    // eight positions; code 1 for a library file that cannot be read.
    const std::vector<std::pair<QStringList, int>> cases = {
        {{"saved"}, 2},
        {{"saved", "list"}, 2},
        {{"saved", "add", file, "--full", "6"}, 2},
        {{"saved", "add", file, "--full", "6", "8"}, 2},
        {{"saved", "add", file, "--full", "6", "8", "--numbers", "1,2,3,4,5,6,7,7"}, 2},
        {{"saved", "add", file, "--full", "6", "8", "--numbers", "1,2,3,4,5,6,7,8", "--power", "5"}, 2},
        {{"saved", "add", file, "--full", "6", "8", "--numbers", "1,2,3,4,5,6,7"}, 2},
        {{"saved", "add", file, path("missing.wln"), "1", "--numbers", "1,2,3"}, 1},
    };
    for (const auto& [args, code] : cases) {
        const tRun result = run(args);
        EXPECT_EQ(result.exitCode, code) << args.join(' ').toStdString();
        EXPECT_FALSE(result.err.isEmpty());
    }
    EXPECT_FALSE(QFile::exists(file));
}

TEST_F(SavedCli, ListingABadFileReportsItAndLeavesItAlone)
{
    const QString file = path("newer.swn");
    QByteArray bytes(kSavedWheelsHeaderBytes, '\0');
    bytes.replace(0, 6, QByteArray("\x1Answ\x01\x01", 6));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    out.close();

    const tRun result = run({"saved", "list", file});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.contains(kSavedWrongVersion)) << result.err.toStdString();
    // The sole file left is the original under its own name: listing neither renames a bad file
    // aside nor creates an empty one.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"newer.swn"});
}

} // namespace
