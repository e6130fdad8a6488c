/*
 * Builds the launcher's one-line link file and replaces it in one step.
 */
#include "storage/uLauncherLink.h"

#include "platform/uAtomicFile.h"
#include "qelutils/qelutils.h"

#include <QDir>

// A mask of 80 has bits 4 and 6 set and gives "path;46"; other pick sizes are not listed.
QString LauncherLinkLine(const QString& programFile, uint16_t pickMask)
{
    QString digits;
    for (const int pick : {4, 5, 6, 10})
        if (pickMask & (1u << pick))
            digits += QString::number(pick);
    return programFile + u';' + digits;
}

// Does not create the folder, so the caller must do that first.
bool WriteLauncherLink(const QString& folder, const QString& line)
{
    if (folder.isEmpty() || !QDir(folder).exists())
        return false;
    return WriteFileAtomically(IncludeBackslash(folder) + kLauncherLinkName,
                               (line + QLatin1String("\r\n")).toUtf8())
        .ok();
}
