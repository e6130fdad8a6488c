/*
 * Checks the handover between two starts of a program, using a separate peer executable whose path
 * comes from the INSTANCE_PEER macro. A primary prints "ready", a second start passes it two
 * numbers, and the primary prints them and ends. The primary must be ready before the second one
 * starts.
 */
#include "platform/uSingleInstance.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

#include <csignal>

#include <gtest/gtest.h>

namespace {

QString uniqueName(const char* test)
{
    // The process id keeps parallel test runs from meeting under one name.
    return QStringLiteral("wnova-test-%1-%2")
        .arg(QLatin1String(test))
        .arg(QCoreApplication::applicationPid());
}

// Returns void because the ASSERT macros need that; waiting for "ready" keeps the caller from
// starting a second instance too early.
void startPrimary(QProcess& primary, const QString& name)
{
    primary.start(QStringLiteral(INSTANCE_PEER), {QStringLiteral("primary"), name});
    ASSERT_TRUE(primary.waitForStarted());
    ASSERT_TRUE(primary.waitForReadyRead(5000));
    ASSERT_EQ(primary.readLine().trimmed(), "ready");
}

int runSecond(const QString& name, const QString& w, const QString& l)
{
    QProcess second;
    second.start(QStringLiteral(INSTANCE_PEER), {QStringLiteral("second"), name, w, l});
    second.waitForFinished(10000);
    // A crash gives -1, which cannot be mistaken for an exit code from 0 to 255.
    return second.exitStatus() == QProcess::NormalExit ? second.exitCode() : -1;
}

TEST(SingleInstance, SecondStartHandsItsRequestToTheFirstAndEnds)
{
    const QString name = uniqueName("handover");
    QProcess primary;
    startPrimary(primary, name);

    EXPECT_EQ(runSecond(name, QStringLiteral("1"), QStringLiteral("0")), 0);
    ASSERT_TRUE(primary.waitForFinished(5000));
    EXPECT_EQ(primary.exitCode(), 0);
    EXPECT_EQ(primary.readAll().trimmed(), "1 0");
}

TEST(SingleInstance, AnInstanceKilledWithoutCleanUpDoesNotBlockTheNextStart)
{
    const QString name = uniqueName("stale");
    QProcess crashed;
    startPrimary(crashed, name);
    // On Unix this sends SIGKILL, so the peer gets no chance to clean up and its lock file stays
    // behind.
    crashed.kill();
    crashed.waitForFinished();
    EXPECT_TRUE(QFile::exists(tSingleInstance::LockPath(name)));

    QProcess next;
    startPrimary(next, name);
    EXPECT_EQ(runSecond(name, QStringLiteral("0"), QStringLiteral("10")), 0);
    ASSERT_TRUE(next.waitForFinished(5000));
    EXPECT_EQ(next.readAll().trimmed(), "0 10");
}

TEST(SingleInstance, HandOverWithoutARunningInstanceFails)
{
    EXPECT_FALSE(tSingleInstance::HandOver(uniqueName("nobody"), 1, 0, 300));
}

} // namespace
