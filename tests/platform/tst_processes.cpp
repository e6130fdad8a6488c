/*
 * Runs the process helpers against real children: shell scripts written into temporary folders, a
 * copied sleep binary and a directly spawned child. Results come back through exit codes, files
 * the scripts write and the process table. Scripts learn their output path from an argument or an
 * environment variable, and a variable must be set before the child that inherits it starts. The
 * opener test changes PATH for the whole process and puts it back at its end.
 */
#include "platform/uOpenUrl.h"
#include "platform/uProcesses.h"
#include "platform/uRun.h"
#include "platform/uThisProcess.h"
#include "uTestFiles.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <QDeadlineTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

namespace {

TEST(Processes, AnEndedProcessNotYetReapedIsNotRunning)
{
    // Linux keeps 15 characters of a process name in the stat file; the prefix and a process id of
    // up to seven digits fit in that.
    const QString name = QStringLiteral("zmb") + QString::number(QCoreApplication::applicationPid());
    QTemporaryDir dir;
    const QByteArray script = WriteTestScript(dir.path(), name, "exit 0").toLocal8Bit();
    char* const arguments[] = {const_cast<char*>(script.constData()), nullptr};
    pid_t child = 0;
    // posix_spawn leaves collecting the child to waitpid below. QProcess would reap it by itself,
    // and the zombie could be gone before the check.
    ASSERT_EQ(posix_spawn(&child, script.constData(), nullptr, nullptr, arguments, environ), 0);
    // Not waited for yet: the ended child stays in the process table as a zombie.
    const QString stat = QStringLiteral("/proc/%1/stat").arg(child);
    QDeadlineTimer deadline(5000);
    // The stat line reads "pid (name) state", so ") Z" matches the state letter right after the
    // name.
    while (!ReadTestFile(stat).contains(") Z") && !deadline.hasExpired())
        QThread::msleep(10);
    // Read again because the loop also ends when the deadline expires.
    ASSERT_TRUE(ReadTestFile(stat).contains(") Z"));
    EXPECT_FALSE(IsProcessRunning(name));
    waitpid(child, nullptr, 0);
}

TEST(Processes, FindsRunningProgramsAndScriptsWithoutRegardToCase)
{
    // Names unique to this run: other tests start stand-ins such as dostrelx at the same time.
    const QString unique = QString::number(QCoreApplication::applicationPid());
    const QString scriptName = QStringLiteral("dsx") + unique;
    const QString absentName = QStringLiteral("dqv") + unique;
    QTemporaryDir dir;
    // At 17 characters this is longer than the 15 the kernel keeps, so comparing with that short
    // name alone would not find it.
    const QString longName = dir.filePath(QStringLiteral("TeamViewer11Stand"));
    QFile::copy(QStringLiteral("/bin/sleep"), longName);
    // The binary behind a running script is its interpreter, so this one must be found by the
    // script's name.
    const QString shortScript = WriteTestScript(dir.path(), scriptName, "sleep 30");

    EXPECT_FALSE(IsProcessRunning(scriptName));
    QProcess byExe, byScript;
    byExe.start(longName, {QStringLiteral("30")});
    byScript.start(shortScript, {});
    ASSERT_TRUE(byExe.waitForStarted() && byScript.waitForStarted());

    EXPECT_TRUE(IsProcessRunning(QStringLiteral("teamviewer11stand")));
    EXPECT_TRUE(IsProcessRunning(scriptName.toUpper()));
    EXPECT_TRUE(IsProcessRunning(QStringLiteral("TEST_PLATFORM")));
    EXPECT_FALSE(IsProcessRunning(QString()));
    // One hit is enough: the first name is absent and the second matches in another case.
    EXPECT_TRUE(AnyProcessRunning({absentName, QStringLiteral("DsX") + unique}));
    EXPECT_FALSE(AnyProcessRunning({absentName, QStringLiteral("qdmenu") + unique}));

    byExe.kill();
    byScript.kill();
    // Waiting reaps the child, so the last check sees neither a running nor a dying process.
    byExe.waitForFinished();
    byScript.waitForFinished();
    EXPECT_FALSE(IsProcessRunning(QStringLiteral("teamviewer11stand")));
}

TEST(ThisProcess, MemoryInUseGrowsWithTheMemoryItTouches)
{
    constexpr qint64 kHeld = 64 << 20;
    const qint64 before = MemoryInUse();
    EXPECT_GT(before, 0);
    std::vector<char> held(kHeld);
    // One write per 4096 bytes touches each page of that size, so the memory is really in use and
    // not just reserved.
    for (qint64 at = 0; at < kHeld; at += 4096)
        held[at] = char(at);
    EXPECT_GT(MemoryInUse() - before, kHeld / 2);
}

TEST(Run, WaitsForTheExitCodeAndPassesArgumentsUntouched)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("args"));
    // A bar after each argument shows where one ends, so splitting or shell expansion on the way
    // would change the output.
    const QString printer =
        WriteTestScript(dir.path(), QStringLiteral("printer"), "printf '%s|' \"$@\" > \"$OUT\"; exit 7");
    qputenv("OUT", QFile::encodeName(out));

    EXPECT_EQ(
        RunAndWait(printer, {QStringLiteral("a b"), QStringLiteral("c;d"), QStringLiteral("$(x) \"e\"")}), 7);
    EXPECT_EQ(ReadTestFile(out), "a b|c;d|$(x) \"e\"|");
    EXPECT_EQ(RunAndWait(dir.filePath(QStringLiteral("missing")), {}), -1);
    // Death by a signal is reported as shells do it, 128 plus the signal number, here 137.
    EXPECT_EQ(RunAndWait(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("kill -9 $$")}),
              128 + 9);
    EXPECT_EQ(RunAndWait(QStringLiteral("pwd"), {}, dir.path()), 0);

    int idleCalls = 0;
    EXPECT_EQ(RunAndWait(
                  QStringLiteral("sleep"), {QStringLiteral("0.3")}, {}, [&] { ++idleCalls; }, 50),
              0);
    EXPECT_GE(idleCalls, 2);
}

TEST(Run, StartDetachedDoesNotWait)
{
    QTemporaryDir dir;
    const QString done = dir.filePath(QStringLiteral("done"));
    // The 0.2 second sleep leaves time to see that the file does not exist yet.
    const QString script = WriteTestScript(dir.path(), QStringLiteral("later"), "sleep 0.2; touch \"$1\"");
    EXPECT_TRUE(StartDetached(script, {done}));
    EXPECT_FALSE(QFile::exists(done));
    EXPECT_TRUE(WaitForTestFile(done));
    EXPECT_FALSE(StartDetached(dir.filePath(QStringLiteral("missing")), {}));
}

bool recordingOpener(const QUrl& url)
{
    QFile file(QString::fromLocal8Bit(qgetenv("OPENED")));
    return file.open(QIODevice::WriteOnly) && file.write(url.toString().toUtf8()) > 0;
}

TEST(OpenUrl, FallsBackToXdgOpenWithOneArgumentAndUsesAnInstalledOpener)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("opened"));
    // The text goes to a second file that is then renamed, so the waiting test cannot read a
    // half-written one.
    WriteTestScript(dir.path(), QStringLiteral("xdg-open"),
                    "printf '%s|' \"$@\" > \"$OPENED.tmp\"; mv \"$OPENED.tmp\" \"$OPENED\"");
    const QByteArray path = qgetenv("PATH");
    // The folder comes first in PATH, so this script is found before an installed xdg-open.
    qputenv("PATH", QFile::encodeName(dir.path()) + ":" + path);
    qputenv("OPENED", QFile::encodeName(out));

    EXPECT_TRUE(OpenUrl(QUrl(QStringLiteral("https://example.com/a b?x=1;rm -rf ~"))));
    ASSERT_TRUE(WaitForTestFile(out));
    EXPECT_EQ(ReadTestFile(out), "https://example.com/a%20b?x=1;rm%20-rf%20~|");
    EXPECT_FALSE(OpenUrl(QUrl()));

    // Without this the next read could pick up what the script wrote instead of the opener's
    // output.
    QFile::remove(out);
    SetUrlOpener(recordingOpener);
    EXPECT_TRUE(OpenFile(QStringLiteral("/tmp/Pick-6.txt")));
    EXPECT_EQ(ReadTestFile(out), "file:///tmp/Pick-6.txt");
    SetUrlOpener(nullptr);
    qputenv("PATH", path);
}

} // namespace
