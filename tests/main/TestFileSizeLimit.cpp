// The programs under a file-size limit: a write beyond it fails and is handled
// (the old file stays) instead of the signal ending the program.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace {

// Small enough that rewriting the settings, the saved wheels or the history runs into it. The
// tests for settings and history check that their file is larger.
constexpr rlim_t kLimitBytes = 16;

struct tRun
{
    // Until it is filled in, a result reads as a crash with exit code -1, so it cannot pass for a
    // normal end.
    QProcess::ExitStatus status = QProcess::CrashExit;
    int exitCode = -1;
    QString err;
};

// Runs the program in folder; limited: no file may grow beyond kLimitBytes,
// with the signal's default action as a shell would leave it.
tRun run(const QString& program, const QStringList& args, const QString& folder, bool limited)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    // The modifier runs in the child process just before the program is loaded, so the test
    // process itself stays unlimited. It has to be set before start().
    if (limited)
        process.setChildProcessModifier([] {
            // An ignored signal stays ignored in a newly loaded program. Resetting it here means
            // the program has to deal with the signal itself, or the first write beyond the limit
            // ends it.
            std::signal(SIGXFSZ, SIG_DFL);
            // Soft and hard limit are equal, so an ordinary process cannot raise its limit again.
            const rlimit limit{kLimitBytes, kLimitBytes};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        });
    process.start(program, args);
    // This function returns a value, which rules out the fatal ASSERT macros, so a timeout is
    // recorded and the caller carries on.
    EXPECT_TRUE(process.waitForFinished(30000)) << program.toStdString();
    return {process.exitStatus(), process.exitCode(), QString::fromUtf8(process.readAllStandardError())};
}

// A missing or unreadable file reads the same as an empty one, so comparisons need content known
// to be non-empty.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class FileSizeLimit : public ::testing::Test
{
protected:
    // Programs started by run() inherit these variables, which keeps their settings and logs
    // inside the temporary home.
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        qputenv("HOME", QFile::encodeName(home.path()));
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(QStringLiteral("share"))));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
    }
    QString at(const QString& name) const { return home.filePath(name); }

    QTemporaryDir home;
};

TEST_F(FileSizeLimit, TheWorkbenchKeepsItsSettingsAndLogsNothing)
{
    const QStringList start = {QStringLiteral("start"), QStringLiteral("--program"),
                               at(QStringLiteral("mirelwn"))};
    ASSERT_EQ(run(QStringLiteral(WNOVA_PROGRAM), start, home.path(), false).exitCode, 0);
    const QByteArray settings = contents(at(QStringLiteral("mirelwn.ini")));
    // With 16 bytes or fewer the limited run could rewrite the settings in full, and the test
    // would prove nothing.
    ASSERT_GT(settings.size(), qsizetype(kLimitBytes));

    // The changed pick size gives this run something different to store, so identical bytes
    // afterwards show that the old file survived.
    const tRun limited =
        run(QStringLiteral(WNOVA_PROGRAM), start + QStringList{"--pick", "5"}, home.path(), true);
    EXPECT_EQ(limited.status, QProcess::NormalExit) << limited.err.toStdString();
    EXPECT_EQ(contents(at(QStringLiteral("mirelwn.ini"))), settings);
}

TEST_F(FileSizeLimit, SavingAWheelReportsTheFailedWriteAndKeepsTheOldFile)
{
    const QString file = at(QStringLiteral("mirelwn.swn"));
    const QStringList add = {"saved", "add", file, "--full", "6", "8", "--numbers", "1,2,3,4,5,6,7,8"};
    ASSERT_EQ(run(QStringLiteral(WNOVA_PROGRAM), add, home.path(), false).exitCode, 0);
    const QByteArray saved = contents(file);

    // The same add is repeated under the limit. Had it succeeded, the file would hold a second
    // wheel, so the byte comparison below would notice.
    const tRun limited = run(QStringLiteral(WNOVA_PROGRAM), add, home.path(), true);
    EXPECT_EQ(limited.status, QProcess::NormalExit);
    EXPECT_EQ(limited.exitCode, 1);
    EXPECT_TRUE(limited.err.contains(QStringLiteral("Unable to write the saved wheels file")))
        << limited.err.toStdString();
    EXPECT_EQ(contents(file), saved);
}

#ifdef ZVHHTTP_PROGRAM
// Built only when the build names the import program.
TEST_F(FileSizeLimit, AnImportReportsTheFailedWriteAndKeepsTheOldHistory)
{
    const QString history = at(QStringLiteral("tl6.zvh"));
    const QString csv = at(QStringLiteral("draws.csv"));
    QFile source(csv);
    ASSERT_TRUE(source.open(QIODevice::WriteOnly));
    source.write("date,main,bonus\n2020-01-01,1 2 3 4 5 6,7\n2020-01-04,8 9 10 11 12 13,14\n");
    source.close();
    const QStringList import = {"import", "--out",  history, "--name",  "L", "--pick",
                                "6",      "--main", "6",     "--bonus", "1", csv};
    ASSERT_EQ(run(QStringLiteral(ZVHHTTP_PROGRAM), import, home.path(), false).exitCode, 0);
    const QByteArray written = contents(history);
    // The unlimited import shows that the result outgrows the limit, so the limited one cannot
    // succeed by being small.
    ASSERT_GT(written.size(), qsizetype(kLimitBytes));
    QFile::remove(history);
    QFile old(history);
    // The real history is replaced by 3 bytes, which fit under the limit and differ from anything
    // the import writes.
    ASSERT_TRUE(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
    old.close();

    const tRun limited = run(QStringLiteral(ZVHHTTP_PROGRAM), import, home.path(), true);
    EXPECT_EQ(limited.status, QProcess::NormalExit);
    EXPECT_NE(limited.exitCode, 0);
    EXPECT_FALSE(limited.err.isEmpty());
    EXPECT_EQ(contents(history), "old");
}
#endif

TEST_F(FileSizeLimit, TheLauncherLosesItsLogLinesAndEndsNormally)
{
    const tRun limited = run(QStringLiteral(MIRELW_PROGRAM), {QStringLiteral("5")}, home.path(), true);
    EXPECT_EQ(limited.status, QProcess::NormalExit);
    EXPECT_EQ(limited.exitCode, 0);
    // Failing to log does not count as an error for the launcher. The log may stop at 16 bytes or
    // be absent, since a missing file has size 0.
    EXPECT_LE(QFile(at(QStringLiteral("wnova.log"))).size(), qint64(kLimitBytes));
}

} // namespace
