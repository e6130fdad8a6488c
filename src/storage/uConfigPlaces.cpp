/*
 * Gathers the facts about the running program and its machine and derives from them where the
 * settings file lies. The path functions work only on the filled structure and the folders it
 * names, so a hand-filled one serves as well as FromPlatform().
 */
#include "storage/uConfigPlaces.h"

#include "platform/uThisProcess.h"
#include "qelutils/qelsystem.h"
#include "qelutils/qelutils.h"

namespace {

const QString kUpdaterName = QStringLiteral("zvhhttp");
const QString kMenuName = QStringLiteral("qdmenu");

} // namespace

tConfigPlaces tConfigPlaces::FromPlatform()
{
    tConfigPlaces places;
    static_cast<tSharedPlaces&>(places) = tSharedPlaces::FromPlatform();
    places.programFiles = ProgramFilesFolder();
    places.documents = IncludeBackslash(DocumentsFolder());
    places.desktop = IncludeBackslash(DesktopFolder());
    places.arguments = CommandLineArguments().mid(1);
    places.build = ProgramVersionText();
    return places;
}

bool tConfigPlaces::UnderProgramFiles() const
{
    // The trailing slash keeps "/apps" from matching "/apps2/x", and the empty check keeps an
    // unknown folder from counting as a match.
    return !programFiles.isEmpty() && programFile.startsWith(IncludeBackslash(programFiles));
}

bool tConfigPlaces::IsHistoryUpdater() const
{
    return ProgramName() == kUpdaterName;
}

QString tConfigPlaces::CommandLine() const
{
    return (QStringList{programFile} + arguments).join(u' ');
}

// The first matching rule wins. Installed programs, and those in a folder shorter than 4
// characters such as "/a/", use the Zentavo folder; then come the menu program, a portable copy
// under "/qd/", and a folder already holding histories, which gets a subfolder. Otherwise the
// settings lie beside the program.
QString DataFolderFor(const tConfigPlaces& places, const QString& product)
{
    const bool updater = places.IsHistoryUpdater();
    const QString subfolder = (updater ? QStringLiteral("hupdater") : product) + u'/';
    const QString programFolder = places.ProgramFolder();
    if (places.UnderProgramFiles() || programFolder.size() < 4)
        return places.ZentavoFolder() + subfolder;
    if (places.ProgramName() == kMenuName)
        return programFolder + QLatin1String("qd/qdmenu/");
    if (places.programFile.toLower().contains(QLatin1String("/qd/")) && places.IsPortable())
        return places.QdFolder() + subfolder;
    if (!updater && AnyFileIn(programFolder, QStringLiteral("*.zvh")))
        return programFolder + subfolder;
    return programFolder;
}

QString SettingsPathFor(const tConfigPlaces& places, const QString& product)
{
    return DataFolderFor(places, product) + places.ProgramName() + QLatin1String(".ini");
}
