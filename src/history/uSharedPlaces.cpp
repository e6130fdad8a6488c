/*
 * Works out each folder from the two stored paths on every call, so changing a field takes effect
 * at once. The portable test decides which folder is the shared one.
 */
#include "history/uSharedPlaces.h"

#include "platform/uThisProcess.h"
#include "qelutils/qelsystem.h"
#include "qelutils/qelutils.h"

#include <QFileInfo>

tSharedPlaces tSharedPlaces::FromPlatform()
{
    return {ProgramFile(), CommonDocumentsFolder()};
}

QString tSharedPlaces::ProgramFolder() const
{
    return FolderOf(programFile);
}

QString tSharedPlaces::ProgramName() const
{
    return QFileInfo(programFile).completeBaseName().toLower();
}

bool tSharedPlaces::IsPortable() const
{
    return IsPortableLayout(programFile);
}

QString tSharedPlaces::QdFolder() const
{
    // The search ignores case but the cut is made in the original path: "/apps/QD/bin/x" gives
    // "/apps/QD/". The first match wins.
    const qsizetype qd = programFile.toLower().indexOf(QLatin1String("/qd/"));
    return qd < 0 ? ProgramFolder() + QLatin1String("qd/") : programFile.left(qd + 4);
}

QString tSharedPlaces::ZentavoFolder() const
{
    return IncludeBackslash(commonDocuments) + QLatin1String("zentavo/");
}

QString tSharedPlaces::SharedFolder() const
{
    return IsPortable() ? QdFolder() : ZentavoFolder();
}
