/*
 * Lets a helper program crash on purpose, because the handler has to run in a process that dies of
 * it, and then examines the log left behind.
 */
#include "uTestFiles.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(CrashHandler, AFatalSignalAppendsACrashLineAndABacktraceAndStillEndsTheProgram)
{
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("mirelwn.log"));
    ASSERT_TRUE(WriteTestFile(log, "earlier line\r\n"));

    QProcess crashing;
    crashing.start(QStringLiteral(CRASH_PEER), {log});
    ASSERT_TRUE(crashing.waitForFinished(10000));
    // The signal must still kill the process after logging; a normal exit would mean the handler
    // swallowed it.
    EXPECT_EQ(crashing.exitStatus(), QProcess::CrashExit);

    const QByteArray written = ReadTestFile(log);
    EXPECT_TRUE(written.startsWith("earlier line\r\n"));
    EXPECT_TRUE(written.contains("== Crash: fatal signal SIGSEGV (segmentation fault)\r\n"));
    EXPECT_TRUE(written.contains("crash_peer")) << written.constData(); // a frame of the program
}

} // namespace
