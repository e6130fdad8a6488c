/*
 * Looks for the history updater's program file in a fixed order of places and returns the first
 * hit. The small helpers chain: each looks up an entry without regard to case and gives an empty
 * text when there is none, which the next helper takes as no folder. The searches accept files,
 * not folders. FindHistoryUpdater sets their order, and the desktop's shortcuts come last because
 * they are the fallback for all the folders.
 */
#include "storage/uUpdaterSearch.h"

#include "platform/uFileLookup.h"
#include "qelutils/qelsystem.h"
#include "qelutils/qelutils.h"
#include "storage/uLog.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString kUpdater = QStringLiteral("zvhhttp");

// The entry of folder named name without regard to case; empty for no folder.
QString EntryIn(const QString& folder, const QString& name)
{
    return folder.isEmpty() ? QString() : FindFileNoCase(folder, name);
}

// A missing entry gives an empty path, for which isFile is false, so an empty or wrong folder
// needs no check of its own. A folder that bears the updater's name is refused too.
QString UpdaterIn(const QString& folder)
{
    const QString found = EntryIn(folder, kUpdater);
    return QFileInfo(found).isFile() ? found : QString();
}

QString UpdaterUnder(const QString& folder, const QString& subfolder)
{
    return UpdaterIn(EntryIn(folder, subfolder));
}

// folder + "hupdater/zvhhttp", else folder + "zvhhttp".
QString InUpdaterFolders(const QString& folder)
{
    const QString found = UpdaterUnder(folder, QStringLiteral("hupdater"));
    return found.isEmpty() ? UpdaterIn(folder) : found;
}

// The maker's folder under the install prefix, else the prefix's folder for programs.
QString UnderProgramFiles(const QString& programFiles)
{
    const QString found =
        UpdaterUnder(EntryIn(programFiles, QStringLiteral("zentavo")), QStringLiteral("hupdater"));
    return found.isEmpty() ? UpdaterUnder(programFiles, QStringLiteral("bin")) : found;
}

QString FromDesktop(const QString& desktop)
{
    if (desktop.isEmpty())
        return {};
    const QStringList entries =
        QDir(desktop).entryList({QStringLiteral("*.desktop")}, QDir::Files, QDir::Name);
    for (const QString& entry : entries) {
        const QString target = ShortcutTarget(IncludeBackslash(desktop) + entry);
        // The target is lower-cased because kUpdater is lower case; the name may stand anywhere in
        // the path. Shortcuts are tried in name order, and one whose file is gone is passed over.
        if (target.toLower().contains(kUpdater) && QFileInfo(target).isFile())
            return target;
    }
    return {};
}

} // namespace

QString FindHistoryUpdater(const tConfigPlaces& places, const QString& historyFolder)
{
    Log("BaseData.GetZvhUpdater");
    if (places.IsHistoryUpdater())
        return places.programFile;
    // A failed search here does not end the function; the places below are still tried.
    if (places.IsPortable()) {
        const QString found = InUpdaterFolders(places.QdFolder());
        if (!found.isEmpty()) {
            Log("Updater found on FD in %s.", qUtf8Printable(ShortenPath(found)));
            return found;
        }
        Log("Updater not found on fd in qd or qd\\hupdater folders");
    }
    if (const QString found = UnderProgramFiles(places.programFiles); !found.isEmpty()) {
        Log("..found in Program files dir");
        return found;
    }
    if (const QString found = UpdaterUnder(historyFolder, QStringLiteral("hupdater")); !found.isEmpty()) {
        Log(".. found under history folder %s", qUtf8Printable(ShortenPath(found)));
        return found;
    }
    if (const QString found = UpdaterIn(historyFolder); !found.isEmpty()) {
        Log(".. found in history folder - %s", qUtf8Printable(ShortenPath(found)));
        return found;
    }
    // Lower-cased first, so that /QD/ in the program's path matches too.
    if (places.programFile.toLower().contains(QLatin1String("/qd/"))) {
        if (const QString found = InUpdaterFolders(places.QdFolder()); !found.isEmpty()) {
            Log("..found in QD at %s.", qUtf8Printable(ShortenPath(found)));
            return found;
        }
    }
    Log(" .. still not found");
    const QString found = FromDesktop(places.desktop);
    if (!found.isEmpty())
        Log(".. Found from Desktop icon - %s", qUtf8Printable(ShortenPath(found)));
    return found;
}
