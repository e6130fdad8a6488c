/*
 * Carries out one launch: it prepares the log, builds the request, chooses a program and starts it
 * if there is one. The log comes first because the later steps write to it. The program's own name
 * can decide the request, since a keno name makes RequestOf ignore the arguments. Start then uses
 * the target's Detached flag to choose between leaving the program and waiting for it.
 */
#include "uLauncher.h"

#include "platform/uFileLookup.h"
#include "uLaunchLog.h"
#include "uLaunchParams.h"
#include "uLaunchRun.h"
#include "uLaunchTarget.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString LinkFileName = QStringLiteral("wnova.ini");

QString WithSlash(const QString& folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

// Only the file name is compared, so a folder called "mirelkw" does not turn on keno mode.
bool IsKenoName(const QString& programName)
{
    return QFileInfo(programName).fileName().contains(QStringLiteral("mirelkw"), Qt::CaseInsensitive);
}

// The link file beside the launcher, else the one in the workbench's default history folder.
QString LinkFilePath(const QString& startFolder, const QString& historyFolder)
{
    const QString beside = ExistingFileNoCase(startFolder + LinkFileName);
    // Without a history folder the path beside the launcher is returned even if no file is there;
    // ReadLinkFile then yields empty parts.
    if (!beside.isEmpty() || historyFolder.isEmpty())
        return startFolder + LinkFileName;
    return WithSlash(historyFolder) + LinkFileName;
}

tLaunchParams RequestOf(const tLauncherRun& run, const tLaunchLog& log)
{
    if (IsKenoName(run.Arguments.value(0)))
        return KenoParams();
    return BuildParams(run.Arguments.mid(1), WithSlash(run.CurrentFolder) + QStringLiteral("ovplus.whl"),
                       log);
}

void Start(const tLaunchTarget& target, const tLaunchParams& params, const tLaunchLog& log)
{
    log.Add(QStringLiteral("Running program ") + target.Program + QStringLiteral(" with parms ") +
            params.Text +
            (target.Detached ? QStringLiteral("(ShellExecute)") : QStringLiteral("(WinExecAndWait32)")));
    const tRunResult result = target.Detached ? LaunchDetached(target.Program, params.Args)
                                              : LaunchAndWait(target.Program, params.Args);
    // Giving arg() all three strings at once fills the markers in one pass, so a "%1" inside a
    // path or parameter stays as it is.
    if (result.Started)
        log.Add(QStringLiteral("Success"));
    else
        log.Add(QStringLiteral("Error(%1): Failed to start program: \"%2 %3\".")
                    .arg(result.Error, target.Program, params.Text));
}

} // namespace

int RunLauncher(const tLauncherRun& run)
{
    const tLaunchLog log(WithSlash(run.CurrentFolder) + QStringLiteral("wnova.log"));
    log.StartNew();
    const QString startFolder = WithSlash(run.ProgramFolder);
    log.Add(QStringLiteral("Start in = ") + startFolder + QStringLiteral(", cmdline = ") +
            run.Arguments.join(u' '));

    const tLaunchParams params = RequestOf(run, log);
    const tLaunchTarget target =
        ChooseTarget({startFolder, LinkFilePath(startFolder, run.HistoryFolder)}, params, log);
    if (!target.Program.isEmpty())
        Start(target, params, log);
    return 0;
}
