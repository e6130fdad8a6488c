#include "uUpdaterSettings.h"

#include "platform/uAtomicFile.h"
#include "qelutils/qelsystem.h"
#include "qelutils/qelutils.h"

#include <QFile>

#include <algorithm>

namespace {

const QString kSharedSection = QStringLiteral("zvcommon");
const QString kUpdaterSection = QStringLiteral("[zvhhttp]");
const QString kFavoritesKey = QStringLiteral("favorites");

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

// The value of key in section of an ini file; keys and sections without regard to case.
QString iniValue(const QString& path, const QString& section, const QString& key)
{
    bool inSection = false;
    for (const QString& raw : readLines(path)) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            inSection = line.mid(1, line.size() - 2).compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        const int equals = line.indexOf(QLatin1Char('='));
        if (inSection && equals > 0 && line.left(equals).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return line.mid(equals + 1).trimmed();
    }
    return {};
}

QString withSlash(const QString& folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// The folder that ends at "/qd/" in the program's path.
QString portableQdFolder(const QString& programPath)
{
    const int at = programPath.toLower().indexOf(QLatin1String("/qd/"));
    return programPath.left(at + 4);
}

bool isFavoritesLine(const QString& line)
{
    const QString trimmed = line.trimmed();
    return trimmed.startsWith(kFavoritesKey, Qt::CaseInsensitive) &&
           trimmed.mid(kFavoritesKey.size()).trimmed().startsWith(QLatin1Char('='));
}

} // namespace

tHistoryPlace SharedHistoryPlace(const QString& programPath)
{
    const bool portable = IsPortableLayout(programPath);
    const QString qdFolder =
        portable ? portableQdFolder(programPath) : CommonDocumentsFolder() + "zentavo/qd/";
    const QString aqdFolder = portable ? qdFolder + "aqd/" : CommonDocumentsFolder() + "zentavo/aqd/";
    const QString shared = (portable ? qdFolder : CommonDocumentsFolder() + "zentavo/") + "zvcommon.ini";
    const bool aqd = iniValue(shared, kSharedSection, QStringLiteral("use_Aqdfiles")) == QLatin1String("1");
    const QString folder =
        iniValue(shared, kSharedSection, aqd ? QStringLiteral("aqddir") : QStringLiteral("zvhdir"));
    const bool usable = !folder.isEmpty() && (!aqd || withSlash(folder).contains(QLatin1String("/aqd/")));
    const QString fallback = aqd ? aqdFolder : qdFolder;
    return {usable ? withSlash(folder) : fallback, aqd ? QStringLiteral(".aqd") : QStringLiteral(".zvh")};
}

QString UpdaterIniPath(const QString& historyFolder)
{
    return withSlash(historyFolder) + QStringLiteral("zvhhttp.ini");
}

QStringList ReadUpdaterFavorites(const QString& historyFolder)
{
    QStringList names;
    for (const QString& line : readLines(UpdaterIniPath(historyFolder))) {
        if (!isFavoritesLine(line))
            continue;
        for (const QString& name :
             line.section(QLatin1Char('='), 1).split(QLatin1Char(','), Qt::SkipEmptyParts))
            if (!name.trimmed().isEmpty())
                names << name.trimmed().toLower();
        break;
    }
    return names;
}

bool WriteUpdaterFavorites(const QString& historyFolder, const QStringList& names)
{
    QStringList lines = readLines(UpdaterIniPath(historyFolder));
    const QString favorites = kFavoritesKey + QLatin1Char('=') + names.join(QLatin1Char(','));
    const auto found = std::find_if(lines.begin(), lines.end(), isFavoritesLine);
    const auto section = std::find_if(lines.begin(), lines.end(), [](const QString& line) {
        return line.trimmed().compare(kUpdaterSection, Qt::CaseInsensitive) == 0;
    });
    if (found != lines.end())
        *found = favorites;
    else if (section != lines.end())
        lines.insert(section + 1, favorites);
    else
        lines << kUpdaterSection << favorites;
    const QByteArray bytes = (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
    return WriteFileAtomically(UpdaterIniPath(historyFolder), bytes).ok();
}
