/*
 * Picks one abbreviation file, reads it once at construction and answers lookups from a sorted
 * list in memory. Picking the file has side effects: it prepares the shared folder and may copy a
 * larger file over the one there. Lookups trim and upper-case the code just as loading does, then
 * search by halves, so the list must stay sorted. If the file cannot be opened the list stays
 * empty and names fall back to a "No state" or "No country" text.
 */
#include "history/uStateAbbrev.h"

#include "history/uIniText.h"
#include "qelutils/qelsystem.h"
#include "qelutils/qelutils.h"
#include "storage/uLog.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

const QString kFileName = QStringLiteral("abbrev.dat");

bool isLarger(const QString& path, const QString& than)
{
    // Size alone decides, not the date. A missing target counts as smaller, and equal sizes leave
    // it as it is.
    return QFileInfo(path).isFile() && (!QFileInfo(than).isFile() || FileSizeOf(path) > FileSizeOf(than));
}

QStringList linesOf(const QByteArray& bytes)
{
    QStringList lines = DecodeSharedText(bytes).split(u'\n');
    for (QString& line : lines)
        line = line.trimmed();
    return lines;
}

} // namespace

tStateAbbrev::tStateAbbrev(const tSharedPlaces& places)
{
    load(locate(places));
}

QString tStateAbbrev::locate(const tSharedPlaces& places) const
{
    const QString common = places.ZentavoFolder() + kFileName;
    const QString installed = places.ProgramFolder() + kFileName;
    QString folder = places.SharedFolder();
    // Comes before the copying, because the target of either copy below lies in this folder.
    ForceFolder(folder);
    if (!places.IsPortable()) {
        if (isLarger(installed, common) && CopyFileTo(installed, common, false))
            Log("Abbrev copied from installed folder to %s.", qUtf8Printable(common));
        // Returned even when no file is there; load then logs that and leaves the list empty.
        return common;
    }
    const QString local = places.QdFolder() + kFileName;
    if (isLarger(common, local) && CopyFileTo(common, local, false))
        Log("Abbrev copied from %s to %s", qUtf8Printable(common), qUtf8Printable(local));
    // A local copy of 100 bytes or less, or none, is passed over for the installed file.
    if (FileSizeOf(local) > kMinPortableSize)
        return local;
    return installed;
}

void tStateAbbrev::load(const QString& path)
{
    Log("Abbrev filename: %s", qUtf8Printable(path));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Log("Abbrev file not found: %s.", qUtf8Printable(path));
        return;
    }
    for (const QString& line : linesOf(file.readAll())) {
        const qsizetype equals = line.indexOf(u'=');
        if (equals <= 0)
            continue;
        // "ny = New York;NJ" is stored as "NY" with "New York;NJ"; the partner part is split off
        // at lookup.
        entries_.emplace_back(line.left(equals).trimmed().toUpper(), line.mid(equals + 1).trimmed());
    }
    // Equal codes keep their file order and the search lands on the first of them, so the earliest
    // line for a code wins.
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Set only after a successful open, which keeps FileName empty on failure.
    fileName_ = path;
    Log("Abbrev file successfully loaded from %s", qUtf8Printable(path));
}

const QString* tStateAbbrev::find(const QString& code) const
{
    const QString key = code.trimmed().toUpper();
    const auto at = std::lower_bound(entries_.begin(), entries_.end(), key,
                                     [](const auto& entry, const QString& k) { return entry.first < k; });
    // The search gives the first entry not below the key, which may be another code, hence the
    // comparison. The pointer is into entries_ and holds only while that list is unchanged.
    return at != entries_.end() && at->first == key ? &at->second : nullptr;
}

QString tStateAbbrev::StateName(const QString& code) const
{
    if (const QString* text = find(code))
        return BeforeFirst(*text, u';').trimmed();
    const QString kind = code.trimmed().size() == 3 ? QStringLiteral("country") : QStringLiteral("state");
    return QStringLiteral(".No %1 for %2").arg(kind, code.trimmed().toUpper());
}

QString tStateAbbrev::PartnerStates(const QString& code) const
{
    const QString* text = find(code);
    if (!text)
        return {};
    const qsizetype semicolon = text->indexOf(u';');
    return semicolon < 0 ? QString() : text->mid(semicolon + 1).trimmed();
}

QStringList tStateAbbrev::PartnerCodes(const QString& code) const
{
    QStringList codes;
    // "New York;nj, ,ct" gives "NJ" and "CT": blank parts are dropped after trimming.
    for (const QString& partner : PartnerStates(code).split(u',', Qt::SkipEmptyParts))
        if (!partner.trimmed().isEmpty())
            codes << partner.trimmed().toUpper();
    return codes;
}
