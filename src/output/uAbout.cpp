/*
 * Composes the About window's texts and folder hints, the home page address, and the steps of the
 * splash fade. A caller runs Tick() from a timer, then reads the interval and opacity for the next
 * step.
 */
#include "output/uAbout.h"

#include <QLocale>

namespace {

QString withoutTrailingSlash(QString folder)
{
    // Stops at one character, so the root "/" survives.
    while (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    return folder;
}

const QString kClickToCopy =
    QStringLiteral("Click to copy this folder name to the windows clipboard and open the folder.");

} // namespace

QDate ReleaseDate()
{
    return {2024, 3, 26};
}

tAboutTexts AboutTexts(const tAboutFolders& folders, const QString& version, const QString& dateFormat)
{
    tAboutTexts texts;
    texts.version = QStringLiteral("Version: ") + version;
    texts.released = QStringLiteral("Released: ") + QLocale().toString(ReleaseDate(), dateFormat);
    texts.programFolder = withoutTrailingSlash(folders.program);
    texts.dataFolder = withoutTrailingSlash(folders.data);
    texts.historyFolder = withoutTrailingSlash(folders.history);
    // Both texts go in with one arg() call, so a "%2" within a folder name is not replaced.
    texts.programHint = QStringLiteral("Program: %1. %2").arg(texts.programFolder, kClickToCopy);
    texts.dataHint = QStringLiteral("Data: %1. %2").arg(texts.dataFolder, kClickToCopy);
    texts.historyHint = QStringLiteral("Location of Zentavo History Files currently selected: ") +
                        texts.historyFolder + QStringLiteral(". Click to Explore.");
    return texts;
}

QUrl MakerHomePage(const QString& site)
{
    return QUrl(withoutTrailingSlash(site) + QStringLiteral("?WheelNova"));
}

bool tSplashFade::Tick()
{
    // The first tick ends the waiting time and leaves the opacity at 255; dimming starts with the
    // second.
    if (!fading_) {
        fading_ = true;
        interval_ = 85;
        opacity_ = 255;
        return true;
    }
    if (opacity_ < 5)
        return false;
    opacity_ -= 5;
    if (interval_ >= 11)
        interval_ -= 2;
    return true;
}
