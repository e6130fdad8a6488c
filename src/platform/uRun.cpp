/*
 * Runs child programs through QProcess: one call blocks until the child ends and shares this
 * program's standard streams with it, the other leaves the child on its own.
 */
#include "platform/uRun.h"

#include <QProcess>

namespace {

constexpr int kSignalExitBase = 128;

} // namespace

int RunAndWait(const QString& program, const QStringList& arguments, const QString& workingFolder,
               const std::function<void()>& idle, int idleIntervalMs)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.setInputChannelMode(QProcess::ForwardedInputChannel);
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    process.start(program, arguments);
    if (!process.waitForStarted(-1))
        return -1;
    // With no idle the wait is unlimited (-1); otherwise at least 1 ms.
    const int interval = idle ? qMax(idleIntervalMs, 1) : -1;
    while (!process.waitForFinished(interval)) {
        // waitForFinished() also returns false when nothing runs any more; without this check the
        // loop would not end.
        if (process.state() == QProcess::NotRunning)
            break;
        idle();
    }
    // exitCode() now holds the signal number: SIGKILL (9) gives 137.
    if (process.exitStatus() == QProcess::CrashExit)
        return kSignalExitBase + process.exitCode();
    return process.exitCode();
}

bool StartDetached(const QString& program, const QStringList& arguments, const QString& workingFolder)
{
    return QProcess::startDetached(program, arguments, workingFolder);
}
