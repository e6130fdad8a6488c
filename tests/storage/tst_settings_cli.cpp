/*
 * Runs the "settings" command in-process and checks its exit codes, its printed text and that it
 * leaves the disk alone. RunSettings puts the command name before the arguments and captures both
 * output streams as strings. The fixture gives each test a temporary folder, and most calls pass a
 * program path inside it, so that the ini file is looked up there.
 */
#include "main/uCli.h"
#include "uTestFiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct tRun
{
    int code;
    QString out;
    QString err;
};

tRun RunSettings(const QStringList& args)
{
    QString out, err;
    QTextStream outStream(&out), errStream(&err);
    const int code = RunCli(QStringList{"settings"} + args, outStream, errStream);
    return {code, out, err};
}

class SettingsCli : public ::testing::Test
{
protected:
    // A program in a plain folder keeps its settings beside it.
    QString program() const { return dir.filePath(QStringLiteral("apps/mirelwn")); }
    QString ini() const { return dir.filePath(QStringLiteral("apps/mirelwn.ini")); }

    QTemporaryDir dir;
};

TEST_F(SettingsCli, PrintsWhereTheWorkbenchKeepsItsSettings)
{
    const tRun run = RunSettings({QStringLiteral("path"), QStringLiteral("--program"), program()});
    EXPECT_EQ(run.code, 0);
    EXPECT_TRUE(run.out.contains(QStringLiteral("settings: ") + ini() + QStringLiteral(" (missing)\n")))
        << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("log: ") + dir.filePath(QStringLiteral("apps/mirelwn.log"))));
}

TEST_F(SettingsCli, GetsAndListsStoredValues)
{
    ASSERT_TRUE(
        WriteTestFile(ini(), "[mirelwn]\r\nlastpicksize=5\r\nShowSplash=1\r\n[fl6]\r\nzvhrange=1,2,0\r\n"));
    // Lookup ignores letter case, so LastPickSize finds lastpicksize and FL6 finds [fl6]. Without
    // --section the [mirelwn] section is read, and list stays within it.
    const QStringList where{QStringLiteral("--program"), program()};
    EXPECT_EQ(RunSettings(QStringList{"get", "LastPickSize"} + where).out, QStringLiteral("5\n"));
    EXPECT_EQ(RunSettings(QStringList{"get", "zvhrange", "--section", "FL6"} + where).out,
              QStringLiteral("1,2,0\n"));
    EXPECT_EQ(RunSettings(QStringList{"list"} + where).out, QStringLiteral("lastpicksize=5\nShowSplash=1\n"));
    const tRun missing = RunSettings(QStringList{"get", "nothing"} + where);
    EXPECT_EQ(missing.code, 1);
    EXPECT_TRUE(missing.out.isEmpty());
    // Reading must not rewrite the file: even the CRLF line ends have to survive.
    EXPECT_EQ(ReadTestFile(ini()),
              QByteArray("[mirelwn]\r\nlastpicksize=5\r\nShowSplash=1\r\n[fl6]\r\nzvhrange=1,2,0\r\n"));
}

TEST_F(SettingsCli, RefusesBadArgumentsAndMissingFiles)
{
    // Code 2 stands for wrong usage, code 1 for a proper command that finds nothing.
    EXPECT_EQ(RunSettings({}).code, 2);
    EXPECT_EQ(RunSettings({QStringLiteral("get")}).code, 2);
    EXPECT_EQ(RunSettings({QStringLiteral("list"), QStringLiteral("--bogus")}).code, 2);
    const tRun none = RunSettings({QStringLiteral("list"), QStringLiteral("--program"), program()});
    EXPECT_EQ(none.code, 1);
    // Listing absent settings must not create their folder either.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("apps"))));
}

} // namespace
