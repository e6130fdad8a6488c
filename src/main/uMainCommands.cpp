/*
 * Builds the texts and does the checks and arithmetic for the main window's commands on saved
 * wheels, index printing and the count of available wheels. The functions keep no state: they work
 * from their arguments and return a string, a yes or no, a layout or counts, without showing,
 * painting or writing anything themselves. SavedLottoFile also looks at the disk, to see whether a
 * file exists. The wheel report takes two steps, CountAvailableWheels filling the table that
 * AvailableWheelsReport formats.
 */
#include "main/uMainCommands.h"

#include "engine/BaseWheel.h"
#include "engine/uCIndex.h"
#include "engine/uCombi.h"
#include "main/uCatalogueGrid.h"
#include "main/uMainState.h"
#include "storage/uSavedWheel.h"

#include <QFileInfo>
#include <QLocale>

#include <algorithm>

namespace {

// Upper bounds of the first three rows of tAvailableCounts; the fourth row has none. The line
// labels in AvailableWheelsReport repeat these numbers and must change with them.
const int kCombinationLimits[3] = {5, 10, 20};

} // namespace

// *** Saved wheels

tSavedLotto SplitSavedLotto(const QString& lottoText)
{
    // Only the first semicolon splits, so "A;B;C" gives the name "A" and the state "B;C"; without
    // one the whole text is the name.
    const qsizetype semicolon = lottoText.indexOf(u';');
    if (semicolon < 0)
        return {lottoText, QString()};
    return {lottoText.left(semicolon), lottoText.mid(semicolon + 1)};
}

bool IsNoLotto(const QString& name)
{
    return name.toLower().contains(QStringLiteral("no lotto"));
}

QString SavedLottoFile(const QString& name, const std::function<QString(const QString&)>& pathOf)
{
    const QString path = pathOf(name);
    if (!path.isEmpty() && QFileInfo::exists(path))
        return path;
    if (!name.contains(u'$'))
        return {};
    const QString shorter = pathOf(name.chopped(1));
    return !shorter.isEmpty() && QFileInfo::exists(shorter) ? shorter : QString();
}

QString LottoFileMissingText(const QString& file, const QString& currentHistory)
{
    return QStringLiteral("The file for this lottery, %1 was not found. Please use Drawsync to get it. Wheel "
                          "Nova will continue to use the %2 lotto file.")
        .arg(file, currentHistory);
}

QString DeleteWarningText(const tSavedWheels& saved, int n, const QString& shortDate, const QString& longTime)
{
    // The key holds the sizes without the power numbers, so power is added back to each: a key of
    // pick 4 with 2 power numbers reads as Pick-6, 2-Power.
    const uint32_t key = saved.Key(n);
    const int power = saved.PowerCount(n);
    const QDateTime at = DateTimeOfDays(saved.SavedAt(n));
    // The description goes in with the last arg call, so a %1 inside it is not taken for a place
    // to fill.
    const QString description = SavedDescription(saved.Reference(n));
    const QLocale c = QLocale::c();
    return QStringLiteral(
               "Verify that you want to delete wheel %1, Pick-%2, %3-Power, %4 Number, %5 out of %6 "
               "wheel in %7 combiations, saved %8 %9 with %10.")
        .arg(FullCodeOfKey(key, power))
        .arg(KeyPick(key) + power)
        .arg(power == 0 ? QStringLiteral("no") : QString::number(power))
        .arg(KeyNumbers(key) + power)
        .arg(KeyM(key) + power)
        .arg(KeyN(key) + power)
        .arg(KeyCombinations(key))
        .arg(c.toString(at.date(), shortDate), c.toString(at.time(), longTime),
             description.isEmpty() ? QStringLiteral("no description specified")
                                   : QStringLiteral("description - ") + description);
}

QString EditedReference(const QString& reference, const QString& description)
{
    const qsizetype brace = reference.indexOf(u'}');
    if (brace < 0)
        return description.trimmed();
    // "{A} old" with the description "new" becomes "{A} new". An empty description leaves the
    // closed part and one space.
    return reference.left(brace + 1) + u' ' + description.trimmed();
}

QString AssignLottoRefusal(const tSavedWheels& saved, int n, const tAssignTarget& history)
{
    // The first check that fails gives the message, so the later ones can count on an open
    // history, and the last two on a matching pick size.
    if (!history.open)
        return kNoHistorySelected;
    const int pick = saved.TotalPick(n);
    if (pick != history.pick)
        return QStringLiteral(
                   "This wheel has a pick size of %1. The history selected, %2, has a pick size of %3.")
            .arg(pick)
            .arg(history.name)
            .arg(history.pick);
    const int highest = saved.HighestNumber(n);
    if (highest > history.highest)
        return QStringLiteral("This wheel uses numbers up to %1. The history selected, %2, only goes to %3.")
            .arg(highest)
            .arg(history.name)
            .arg(history.highest);
    if (SplitSavedLotto(saved.LottoText(n)).name.compare(history.name, Qt::CaseInsensitive) == 0)
        return QStringLiteral("The history for this wheel is the same as the current selected history, %1.")
            .arg(history.name);
    return {};
}

QString BackupDoneText(const QString& file)
{
    return QStringLiteral("Saved Wheels Library has been backed up to ") + file + u'.';
}

QString RestoreDoneText(const QString& file)
{
    return QStringLiteral("Saved Wheels library has been restored from backup: ") + file + u'.';
}

// *** Index print

QString IndexTitle(int tab)
{
    // TabCaption pads its texts with spaces, which would show up doubled in the title.
    return tab == kSavedTab ? kSavedIndexTitle : QStringLiteral("Wheel Index ") + TabCaption(tab).trimmed();
}

QString IndexHeading(int tab, int pick, int powerCount)
{
    if (tab == kSavedTab)
        return QStringLiteral("%1 Saved Wheels").arg(QStringLiteral("Wheel Nova"));
    static const QString orders[3] = {QStringLiteral("by Win Guarantee"), QStringLiteral("By Numbers Used"),
                                      QStringLiteral("By Cost to Play")};
    return QStringLiteral("Index of Pick-%1 %2-Power Wheels %3")
        .arg(pick)
        .arg(powerCount == 0 ? QStringLiteral("No") : QString::number(powerCount))
        .arg(orders[std::clamp(tab, 0, 2)]);
}

// An example with 200 rows, line height 20, height 1000, blocks 300 wide and width 1000: 985 is
// left below the heading, too little for 201 lines. Three blocks fit side by side, each of 985 /
// 20 - 1 = 48 rows since every block has its own header line. That makes 144 rows to a page and,
// rounded up, 2 pages.
tIndexLayout IndexPageLayout(int bodyRows, int lineHeight, int printableHeight, int blockWidth,
                             int printableWidth)
{
    tIndexLayout layout;
    // The lower bounds of 1 here and below keep zero out of the divisors and give a page room for
    // at least one row, without which the page loop of the printout would not get ahead.
    const int line = std::max(1, lineHeight);
    const int below = printableHeight - line * 3 / 4;
    if ((bodyRows + 1) * line <= below) {
        layout.rowsPerBlock = bodyRows;
        return layout;
    }
    layout.blocks = std::max(1, printableWidth / std::max(1, blockWidth));
    layout.rowsPerBlock = std::max(1, below / line - 1);
    const int perPage = layout.rowsPerBlock * layout.blocks;
    layout.pages = (bodyRows + perPage - 1) / perPage;
    return layout;
}

// *** Available-wheels report

tAvailableCounts CountAvailableWheels(const tCdxFile& catalogue, int pick)
{
    tAvailableCounts result;
    for (const tCdx& entry : catalogue.Entries()) {
        // The key's pick and the power numbers add up to the full pick: for pick 6, a key of pick
        // 4 counts under 2 power numbers.
        const int power = pick - KeyPick(entry.key);
        if (power < 0 || power > kMostPowerNumbers)
            continue;
        const int combinations = KeyCombinations(entry.key);
        // The rows are cumulative: a wheel of 8 combinations counts under 10, under 20 and in the
        // row of all sizes, but not under 5.
        for (int limit = 0; limit < 3; ++limit)
            if (combinations <= kCombinationLimits[limit])
                ++result.counts[limit][power];
        ++result.counts[3][power];
    }
    return result;
}

QString AvailableWheelsFileName(int pick)
{
    return QStringLiteral("Pick-%1.txt").arg(pick);
}

QString AvailableWheelsReport(int pick, const tAvailableCounts& counts)
{
    const auto line = [&counts](int row, int width, const char* tail) {
        QString text;
        int total = 0;
        for (int power = 0; power <= kMostPowerNumbers; ++power) {
            text += QString::number(counts.counts[row][power]).rightJustified(width) + u' ';
            total += counts.counts[row][power];
        }
        return text + QString::number(total).rightJustified(6) + u' ' + QLatin1String(tail) + u'\r';
    };
    QString text = QStringLiteral("Pick-%1 Wheels\r\n\r\n").arg(pick);
    text += QStringLiteral("NO-P    1-P     2-P      3-P    4-P    Total\r");
    text += line(0, 7, "<=  5 comb");
    text += line(1, 7, "<= 10 comb");
    text += line(2, 7, "<= 20 comb");
    text += line(3, 6, "== All Sizes");
    // This function only names the file; the caller has to save the text under
    // AvailableWheelsFileName for the sentence to hold.
    text += QStringLiteral("\r\rText was saved as file: ") + AvailableWheelsFileName(pick) +
            QStringLiteral(" in program's data folder");
    return text;
}

// *** The maker's site

QString WebSiteAddress(const QString& site)
{
    return site + QStringLiteral("/?WheelNova");
}

QString UpdaterPageAddress(const QString& site)
{
    return site + QStringLiteral("/freeupdater.htm");
}
