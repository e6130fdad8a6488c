/*
 * Holds the decisions and texts around running the separate update program, without starting it or
 * showing a dialog. It tells whether the program's file exists, takes favorites over from a
 * settings text, and counts checks to decide when to ask the user about a long run. Taking over
 * has two steps: names are first read from the text, then matched against the catalogue.
 */
#include "history/uUpdaterRun.h"

#include "history/uFavorites.h"
#include "history/uZvhList2.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace UpdaterRun {
QString MissingText(const QString& updaterPath)
{
    // An empty path has no file name to show, so a fixed one is put into the text.
    const QString program =
        updaterPath.isEmpty() ? QStringLiteral("zvhhttp") : QFileInfo(updaterPath).fileName();
    return QStringLiteral("Drawsync is apparently not installed or is being blocked by your anti-virus or "
                          "other protection "
                          "software. This program is needed to update Zentavo History files from our web "
                          "site.\n\nYou can, "
                          "of course, update the files manually but if you want to use this program please "
                          "unblock %1 in "
                          "your protection software or re-install the program from our web site. The link to "
                          "it is:\n\n  ")
               .arg(program) +
           QStringLiteral("https://www.zentavo.com/drawsync") +
           QStringLiteral("\n\nClick OK to go to the Zentavo web site to install this free program.\n\n"
                          "zvhhttp comes with Wheel Nova: it is built and installed beside wnova.");
}

// The 15 minutes are plain text: they hold only while kChecksPerQuestion times the caller's
// checking interval comes to that.
QString HungText()
{
    return QStringLiteral(
        "It has been 15 minutes since drawsync was started and it\nor DSsetup appears to still "
        "be running.\n\nClick retry to wait up to another 15 minuts or cancel to stop\nthis "
        "program. If Drawsync or DSsetup has crashed, you may\nneed to use windows task manager "
        "to \"end task\".");
}

bool IsInstalled(const QString& updaterPath)
{
    return !updaterPath.isEmpty() && QFileInfo(updaterPath).isFile();
}

QStringList FavoriteNames(const QString& settingsText)
{
    // Matches at the start of any line, whatever section it is in, and only the first such line is
    // used. "Favorites= A, ,B" gives "a" and "b".
    static const QRegularExpression line(QStringLiteral("^\\s*favorites\\s*=([^\\r\\n]*)"),
                                         QRegularExpression::CaseInsensitiveOption |
                                             QRegularExpression::MultilineOption);
    const auto found = line.match(settingsText);
    QStringList names;
    if (!found.hasMatch())
        return names;
    for (const QString& part : found.captured(1).split(u','))
        if (const QString name = part.trimmed().toLower(); !name.isEmpty())
            names << name;
    return names;
}

int TakeOverFavorites(const QStringList& names, const TZvhList2& list, tFavorites& favorites)
{
    int added = 0;
    for (const QString& name : names) {
        const int i = list.Find(name);
        // Names missing from the catalogue and names already among the favorites are skipped and
        // not counted.
        if (i < 0 || favorites.Find(name) >= 0)
            continue;
        const tZvhListEntry& entry = list.Entry(i);
        // Stores the catalogue entry's own spelling, not the lower-case name from the settings.
        favorites.Add(entry.name, entry.name.toUpper(), entry.title, entry.state);
        ++added;
    }
    return added;
}
} // namespace UpdaterRun

// Call this once per interval, since each call with the program still running adds to the count.
tUpdaterWait::tStep tUpdaterWait::Check(bool running)
{
    if (!running)
        return esDone;
    // With a limit of 3 the answers are wait, wait, ask. The count is not reset here, so esAsk
    // repeats until checks_ is set back.
    return ++checks_ >= UpdaterRun::kChecksPerQuestion ? esAsk : esWait;
}
