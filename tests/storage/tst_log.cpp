/*
 * Drives the global logging functions against a file in a temporary folder and a clock that the
 * test moves by hand, then compares the text that reached the disk or the prompt boxes. The
 * logging state outlives a single test, so the fixture resets it before and after each one and
 * hands in its own clock. A test sets its options, calls StartLogging, logs lines and reads them
 * back through lines(). The last test runs a separate program, because it checks a command line
 * switch.
 */
#include "platform/uPrompts.h"
#include "storage/uLog.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class LogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetLogging();
        clock = QDateTime::currentDateTime();
        // The lambda reads the fixture's clock at each call, so moving the member moves the log's
        // time. It captures this and must not be called once the fixture is gone, hence the reset
        // in TearDown.
        SetLogClock([this] { return clock; });
    }
    void TearDown() override { ResetLogging(); }

    QString settingsPath() const { return dir.filePath(QStringLiteral("data/mirelwn.ini")); }
    QString logPath() const { return dir.filePath(QStringLiteral("data/mirelwn.log")); }
    QStringList lines() const
    {
        QFile file(logPath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        // Each log line ends in CRLF, so the split yields one more item than there are lines, the
        // last one empty. A file that cannot be opened gives a list of size 0 instead.
        return QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
    }

    QTemporaryDir dir;
    QDateTime clock;
};

TEST_F(LogTest, StartsBesideTheGivenFileWithFullStampThenElapsedStamps)
{
    SetLogShowMemory(false);
    StartLogging(settingsPath(), true);
    EXPECT_EQ(LogPath(), logPath());

    // 65,250 ms is 1 min 5.250 s, hence the stamp 00:01:05.250. The two hours added below carry it
    // to 02:01:05.250, since stamps count from the start and not from the previous line.
    clock = clock.addMSecs(65'250);
    Log("Opened %s with %d wheels", "mirelw6.wln", 42);
    clock = clock.addSecs(2 * 3600);
    LogText(QStringLiteral("100%s kept as it is"));
    Log("%s", "");

    const QStringList written = lines();
    ASSERT_EQ(written.size(), 5) << written.join('|').toStdString();
    const QString fullStamp = LogStartTime().toString(QStringLiteral("yyMMdd hh:mm:ss.zzz "));
    EXPECT_EQ(written[0], fullStamp + QStringLiteral("== Logging Initialized. Build ") + LogBuild());
    EXPECT_FALSE(LogBuild().isEmpty());
    EXPECT_EQ(written[1], QStringLiteral("00:01:05.250 Opened mirelw6.wln with 42 wheels"));
    EXPECT_EQ(written[2], QStringLiteral("02:01:05.250 100%s kept as it is"));
    EXPECT_EQ(written[3], QString()); // an empty message is an empty line
    EXPECT_EQ(written[4], QString());
}

TEST_F(LogTest, MemorySuffixEndsEveryLineAndShowTimeOffDropsTheStamp)
{
    SetLogShowTime(false);
    StartLogging(settingsPath(), true);
    Log("step");
    const QStringList written = lines();
    ASSERT_GE(written.size(), 2);
    // The pattern demands at least one comma group, so a figure below 1,000 would not match. The ^
    // before "step" also proves that no time stamp is left.
    const QRegularExpression suffix(QStringLiteral("^step\\[Mem: \\d{1,3}(,\\d{3})+\\]$"));
    EXPECT_TRUE(suffix.match(written[1]).hasMatch()) << written[1].toStdString();
}

TEST_F(LogTest, SecondStartOnTheSameDayKeepsTheOldLines)
{
    SetLogShowMemory(false);
    StartLogging(settingsPath(), true);
    Log("first run");
    clock = clock.addSecs(1);
    StartLogging(settingsPath(), true);

    const QStringList written = lines();
    // Five items: the first header, "first run", an empty separator, the second header and the
    // empty tail after the last CRLF.
    ASSERT_EQ(written.size(), 5);
    EXPECT_TRUE(written[1].endsWith(QStringLiteral("first run")));
    EXPECT_EQ(written[2], QString());
    EXPECT_TRUE(written[3].endsWith(QStringLiteral("== Logging Initialized. Build ") + LogBuild()));
    EXPECT_TRUE(written[3].startsWith(clock.toString(QStringLiteral("yyMMdd hh:mm:ss.zzz "))));
}

TEST_F(LogTest, StartOnALaterDayBeginsANewFileUnlessRestartDailyIsOff)
{
    SetLogShowMemory(false);
    StartLogging(settingsPath(), true);
    Log("yesterday");
    clock = clock.addDays(1);
    StartLogging(settingsPath(), true);
    // Two items are the new header and the empty tail, so yesterday's lines are gone.
    EXPECT_EQ(lines().size(), 2);
    EXPECT_FALSE(lines().join(' ').contains(QStringLiteral("yesterday")));

    Log("today");
    clock = clock.addDays(1);
    SetLogRestartDaily(false);
    StartLogging(settingsPath(), true);
    EXPECT_EQ(lines().size(), 4); // kept, and no empty separator line
}

TEST_F(LogTest, UnopenableFileLosesLinesSilently)
{
    QDir().mkpath(logPath()); // a folder where the file should be
    StartLogging(settingsPath(), true);
    Log("lost %d", 1);

    QDir().rmdir(logPath());
    Log("kept");
    // One line and the empty tail: the path is tried again for a later line, but the header and
    // "lost 1" are not written afterwards.
    ASSERT_EQ(lines().size(), 2);
    EXPECT_TRUE(lines()[0].contains(QStringLiteral("kept")));
}

TEST_F(LogTest, DisabledWritesNothingAndEchoAloneStillShowsTheLine)
{
    tRecordingPrompts prompts;
    tPromptsGuard guard(prompts);
    SetLogShowMemory(false);
    SetLogShowTime(false);
    StartLogging(settingsPath(), false);
    EXPECT_FALSE(LogEnabled());
    Log("%05.1f", 2.5);
    EXPECT_FALSE(QFile::exists(logPath()));
    EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("data"))).exists());
    EXPECT_TRUE(prompts.Shown().empty());

    SetLogEcho(true);
    Log("%05.1f", 2.5);
    ASSERT_EQ(prompts.Shown().size(), 1);
    // %05.1f pads with zeros to five characters, so 2.5 becomes 002.5. The echoed text keeps its
    // CRLF.
    EXPECT_EQ(prompts.Shown()[0].text, QStringLiteral("002.5\r\n"));
}

TEST_F(LogTest, EchoShowsEachLineInAWarningBox)
{
    tRecordingPrompts prompts;
    tPromptsGuard guard(prompts);
    SetLogShowMemory(false);
    StartLogging(settingsPath(), true);
    // Echo goes on after StartLogging, so the header raises no box and exactly one is expected
    // below.
    SetLogEcho(true);
    clock = clock.addMSecs(1500);
    Log("Checking %s", "versions");

    ASSERT_EQ(prompts.Shown().size(), 1);
    EXPECT_EQ(prompts.Shown()[0].kind, tPromptKind::Warning);
    EXPECT_EQ(prompts.Shown()[0].text, QStringLiteral("00:00:01.500 Checking versions\r\n"));
}

TEST(LogCommandLine, SlashLogSwitchesLoggingOnInAnyCase)
{
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("probe.ini"));
    const QString log = dir.filePath(QStringLiteral("probe.log"));

    // Without the switch the probe must end normally and leave no log. This run comes first,
    // because a log left by the other run would hide a failure.
    EXPECT_EQ(QProcess::execute(QStringLiteral(LOG_PROBE), {base}), 0);
    EXPECT_FALSE(QFile::exists(log));

    EXPECT_EQ(QProcess::execute(QStringLiteral(LOG_PROBE), {base, QStringLiteral("/LOG")}), 0);
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("probe line"));
}

} // namespace
