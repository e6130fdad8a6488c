/*
 * Starts a program through QProcess, either letting go of it at once or staying until it ends.
 * Both ways report a tRunResult, with exit code -1 and QProcess's message, less its trailing
 * blanks and full stops, when the start fails. The waits have no time limit.
 */
#include "uLaunchRun.h"

#include <QProcess>

namespace {

QString ErrorText(const QProcess& process)
{
    QString text = process.errorString();
    while (!text.isEmpty() && (text.back() <= u' ' || text.back() == u'.'))
        text.chop(1);
    return text;
}

} // namespace

tRunResult LaunchDetached(const QString& program, const QStringList& args)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(args);
    if (process.startDetached())
        return {true, 0, QString()};
    return {false, -1, ErrorText(process)};
}

tRunResult LaunchAndWait(const QString& program, const QStringList& args)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.setInputChannelMode(QProcess::ForwardedInputChannel);
    process.start(program, args, QIODevice::NotOpen);
    if (!process.waitForStarted(-1))
        return {false, -1, ErrorText(process)};
    process.waitForFinished(-1);
    return {true, process.exitCode(), QString()};
}
