/*
 * Finds the folder the updater works in and keeps its list of favorites in an ini file there.
 * Reading hands the whole text to UpdaterRun, while writing edits the file line by line, so that
 * other settings and their order survive.
 */
#include "uUpdaterSettings.h"

#include "history/uUpdaterRun.h"
#include "history/uZvcommon.h"
#include "platform/uAtomicFile.h"

#include <QFile>

#include <algorithm>

namespace {

const QString kUpdaterSection = QStringLiteral("[zvhhttp]");
const QString kFavoritesKey = QStringLiteral("favorites");

// Gives no lines for a file that cannot be opened. The empty piece after the final line break is
// dropped, or each save would add a blank line at the end.
QStringList readLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString withSlash(const QString& folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// Accepts any case and blanks around the key, as in "Favorites = a,b". The equals sign has to
// follow the key, so "favorites2=a" does not match.
bool isFavoritesLine(const QString& line)
{
    const QString trimmed = line.trimmed();
    return trimmed.startsWith(kFavoritesKey, Qt::CaseInsensitive) &&
           trimmed.mid(kFavoritesKey.size()).trimmed().startsWith(QLatin1Char('='));
}

} // namespace

tHistoryPlace SharedHistoryPlace(const QString& programPath)
{
    tZvcommon shared(false, {programPath, tSharedPlaces::FromPlatform().commonDocuments});
    // Asked once for both values, so that the folder and the file extension belong to the same
    // format.
    const bool aqd = shared.UseAqdFiles();
    return {aqd ? shared.AqdDir() : shared.ZvhDir(), aqd ? QStringLiteral(".aqd") : QStringLiteral(".zvh")};
}

// A --history-dir with a value wins over a leading folder, so "D:/a --history-dir D:/b" gives
// "D:/b/". Without a value after it the option is passed over. The shared folder comes back as it
// was given, with no slash added.
QString UpdaterWindowFolder(const QStringList& arguments, const QString& sharedFolder)
{
    const int at = arguments.indexOf(QStringLiteral("--history-dir"));
    if (at >= 0 && at + 1 < arguments.size())
        return withSlash(arguments[at + 1]);
    if (!arguments.isEmpty() && !arguments.first().startsWith(u'-'))
        return withSlash(arguments.first());
    return sharedFolder;
}

QString UpdaterIniPath(const QString& historyFolder)
{
    return withSlash(historyFolder) + QStringLiteral("zvhhttp.ini");
}

QStringList ReadUpdaterFavorites(const QString& historyFolder)
{
    QFile file(UpdaterIniPath(historyFolder));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return UpdaterRun::FavoriteNames(QString::fromUtf8(file.readAll()));
}

bool WriteUpdaterFavorites(const QString& historyFolder, const QStringList& names)
{
    QStringList lines = readLines(UpdaterIniPath(historyFolder));
    const QString favorites = kFavoritesKey + QLatin1Char('=') + names.join(QLatin1Char(','));
    const auto found = std::find_if(lines.begin(), lines.end(), isFavoritesLine);
    const auto section = std::find_if(lines.begin(), lines.end(), [](const QString& line) {
        return line.trimmed().compare(kUpdaterSection, Qt::CaseInsensitive) == 0;
    });
    // An existing line is replaced in place; otherwise the key goes right under its section
    // header, and a file without that section gets both at its end. A new file takes the last way.
    if (found != lines.end())
        *found = favorites;
    else if (section != lines.end())
        lines.insert(section + 1, favorites);
    else
        lines << kUpdaterSection << favorites;
    // Every line is written with CR LF, whichever ending it was read with.
    const QByteArray bytes = (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
    return WriteFileAtomically(UpdaterIniPath(historyFolder), bytes).ok();
}
