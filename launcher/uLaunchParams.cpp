/*
 * Turns command-line words into a lower-case request, kept in step as text for the log and as a
 * list for the process. BuildParams goes through the arguments in order and copies a picks file on
 * the way, while KenoParams uses a fixed request. Both end in EnsureNoSplash.
 */
#include "uLaunchParams.h"

#include "platform/uAtomicFile.h"
#include "platform/uFileLookup.h"
#include "uLaunchLog.h"

#include <QFile>

#include <cstring>

namespace {

const QString NoSplash = QStringLiteral("/ns");

void Append(tLaunchParams& params, const QString& arg)
{
    params.Text += u' ' + arg;
    params.Args << arg;
}

// An empty result means success; otherwise it is the error's text, which CopyPicks logs without
// stopping the launch.
QString CopyFile(const QString& source, const QString& target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return in.errorString();
    const QByteArray bytes = in.readAll();
    const tAtomicWriteResult result = WriteFileAtomically(target, bytes);
    return result.ok() ? QString() : QString::fromLocal8Bit(std::strerror(result.error));
}

void CopyPicks(const QString& picksFile, const QString& picksCopy, const tLaunchLog& log)
{
    const QString source = ExistingFileNoCase(picksFile);
    if (source.isEmpty())
        return;
    log.Add(QStringLiteral("Copying temp.whl => ovplus.whl"));
    RemoveStaleTemporaries(picksCopy);
    const QString error = CopyFile(source, picksCopy);
    if (!error.isEmpty())
        log.Add(QStringLiteral("Copying temp.whl => ovplus.whl failed: ") + error);
}

bool IsPickSize(const QString& arg)
{
    return !arg.isEmpty() && arg[0] >= u'4' && arg[0] <= u'6';
}

void EnsureNoSplash(tLaunchParams& params)
{
    if (params.Text.contains(NoSplash))
        return;
    params.Text.prepend(u' ' + NoSplash + u' ');
    params.Args.prepend(NoSplash);
}

} // namespace

tLaunchParams KenoParams()
{
    tLaunchParams params;
    params.Mode = 10;
    Append(params, QStringLiteral("10"));
    EnsureNoSplash(params);
    return params;
}

tLaunchParams BuildParams(const QStringList& arguments, const QString& picksCopy, const tLaunchLog& log)
{
    tLaunchParams params;
    // A later pick size replaces an earlier one in Mode, but both stay in the request: "4 5" gives
    // mode 5.
    for (const QString& original : arguments) {
        const QString arg = original.toLower();
        // Left out here because EnsureNoSplash puts it in front: "5 /ns" becomes " /ns  5".
        if (arg == NoSplash)
            continue;
        if (arg.startsWith(QStringLiteral("/f")))
            CopyPicks(arg.mid(2), picksCopy, log);
        else if (IsPickSize(arg))
            params.Mode = arg[0].digitValue();
        Append(params, arg);
    }
    if (params.Mode == 0) {
        params.Mode = 6;
        Append(params, QStringLiteral("6"));
    }
    EnsureNoSplash(params);
    return params;
}
