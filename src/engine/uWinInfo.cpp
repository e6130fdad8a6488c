/*
 * Reads the minimum and maximum ticket counts of a wheel from its byte table and lays them out as
 * the Win Info grid, its hints and a tab-separated text. MinWins and MaxWins turn a case of pr, j
 * and b into a table index; a level at or below pr has no entry of its own and is worked out from
 * C and the entries above it. BuildWinInfo fills the plain fields of tWinInfo first, because the
 * row builders read them, then adds the rows from the highest b down.
 */
#include "engine/uWinInfo.h"

#include "engine/BaseWheel.h"
#include "engine/uCombi.h"
#include "qelutils/qelutils.h"

#include <QStringList>

namespace {

const QString kDash = QStringLiteral("---");

// Entry i of the table in record form; 0 beyond its end.
int tableEntry(uint32_t key, std::span<const uint8_t> table, int index)
{
    // Tested before the cast, which would turn a negative index into a huge one.
    if (index < 0)
        return 0;
    const auto i = static_cast<std::size_t>(index);
    // The size alone tells the two forms apart, so a 16-bit table must never be exactly
    // TableEntries bytes long.
    if (static_cast<int>(table.size()) == TableEntries(key))
        return i < table.size() ? table[i] : 0;
    // Both bytes must be present; an odd byte at the end is ignored.
    if (2 * i + 1 >= table.size())
        return 0;
    // Low byte first: the bytes 44 and 1 give 44 + 256 = 300.
    return table[2 * i] | (table[2 * i + 1] << 8);
}

// Tells a missing entry from one that holds 0, which tableEntry returns alike. In the 16-bit form
// 11 bytes make 5 whole entries.
bool beyondTable(uint32_t key, std::span<const uint8_t> table, int index)
{
    const int entries = static_cast<int>(table.size()) == TableEntries(key)
                            ? static_cast<int>(table.size())
                            : static_cast<int>(table.size() / 2);
    return index >= entries;
}

// C minus the count entries from first on: the tickets that match only the
// correct power numbers. Stops when the rest drops below 0 or the table ends.
int onlyPowerMatches(uint32_t key, std::span<const uint8_t> table, int first, int count)
{
    // With C 20, pr 1 and b 3 the entries for j 2 and 3 are taken off: 12 and 5 leave 3 tickets.
    // With an empty table the loop ends at once and C comes back whole.
    int rest = KeyCombinations(key);
    for (int i = 0; i < count && rest >= 0; ++i) {
        if (beyondTable(key, table, first + i))
            break;
        rest -= tableEntry(key, table, first + i);
    }
    return rest;
}

// j at or below pr: every ticket matches the correct power numbers.
int powerOnlyCell(uint32_t key, std::span<const uint8_t> table, int pr, int j, int b, int first, int highestB)
{
    // Every ticket already has the pr power matches, so a smaller j is possible only when b itself
    // is that small, and then for all C tickets.
    if (j < pr)
        return j == b ? KeyCombinations(key) : 0;
    // The b - pr entries are the levels pr + 1 up to b. Entries that add up to more than C leave a
    // negative rest, which becomes 0.
    const int rest = onlyPowerMatches(key, table, first, b - pr);
    return rest > 0 && b <= highestB ? rest : 0;
}

// Puts the counts above zero into words, such as "1 match-4, 2 match-3's and 5 match-2's". The
// level comes from a cell's position, so the cells must start at level P and leave no gap.
QString matchItems(const std::vector<tWinInfoCell>& cells, int pickShown)
{
    QStringList items;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const tWinInfoCell& cell = cells[i];
        if (cell.kind == tWinCellKind::Dash || cell.kind == tWinCellKind::Empty)
            continue;
        const int count = cell.text.toInt();
        if (count == 0)
            continue;
        const int level = pickShown - static_cast<int>(i);
        items << QString::asprintf("%d match-%d%s", count, level, count == 1 ? "" : "'s");
    }
    if (items.isEmpty())
        return QStringLiteral("no matches");
    QString text = items.first();
    for (qsizetype i = 1; i < items.size(); ++i)
        text += (i + 1 == items.size() ? QStringLiteral(" and ") : QStringLiteral(", ")) + items[i];
    return text;
}

QString cellHint(const tWinInfo& info, int correct, int numbersAll, const QString& middle,
                 const std::vector<tWinInfoCell>& cells)
{
    // This part brings its own commas, so the sentence also reads well when the wheel has no power
    // numbers and it is empty.
    const QString powerPart = info.power > 0 ? QString::asprintf(", including %d of the %d power numbers, ",
                                                                 info.correctPower, info.power)
                                             : QString();
    return QString::asprintf("If %d of the winnning numbers%s are in your group of %d numbers, ", correct,
                             qUtf8Printable(powerPart), numbersAll) +
           middle + matchItems(cells, info.pickShown) + QLatin1Char('.');
}

tWinInfoCell countCell(int count)
{
    return {QString::number(count), tWinCellKind::Value};
}

// Asks MaxWins for b = p + 1, the extra row of the maximum entries. That equals kk + 1 only when
// no power number is wrong; otherwise the cells are dashes.
tWinInfoRow missedTopRow(uint32_t key, std::span<const uint8_t> table, const tWinInfo& info, int numbersAll)
{
    const int p = info.pickShown;
    tWinInfoRow row;
    row.missedTop = true;
    row.label = QStringLiteral("n/j");
    row.labelHint = QString::asprintf(
        "This row shows the maximum prizes you could win if you get %d numbers right but miss the top prize.",
        p);
    // Holds the place of level P, so that matchItems still finds each level by its index.
    row.maxCells.push_back({QString(), tWinCellKind::Empty});
    for (int level = p - 1; level >= 1; --level)
        row.maxCells.push_back(info.correctPower == info.power
                                   ? countCell(MaxWins(key, table, info.correctPower, level, p + 1))
                                   : tWinInfoCell{kDash, tWinCellKind::Dash});
    row.maxHint =
        cellHint(info, p, numbersAll,
                 QStringLiteral("and you miss the jackpot, you could still win as much as: "), row.maxCells);
    return row;
}

tWinInfoRow correctRow(uint32_t key, std::span<const uint8_t> table, const tWinInfo& info, int b,
                       int numbersAll)
{
    const int p = info.pickShown;
    const int pr = info.correctPower;
    const int guaranteeRow = KeyN(key) + pr;
    const int guaranteeLevel = KeyM(key) + pr;
    tWinInfoRow row;
    row.label = QString::number(b);
    row.labelHint =
        QString::asprintf("This row shows the most you could win and the guaranteed least you would win "
                          "when %d of the winning numbers match the %d numbers used in this wheel",
                          b, numbersAll);
    for (int j = p; j >= 1; --j) {
        // Each wrong power number lowers the highest possible b by one: with P 7 and one of 2
        // power numbers wrong, b reaches 6 at most.
        if (b >= j && b <= p - (info.power - pr)) {
            row.maxCells.push_back(countCell(MaxWins(key, table, pr, j, b)));
            row.minCells.push_back(countCell(MinWins(key, table, pr, j, b)));
            // With KeyN 4, KeyM 3 and pr 1 the cell at b 5, j 4 is marked. Only its kind changes;
            // the count stays.
            if (b == guaranteeRow && j == guaranteeLevel)
                row.minCells.back().kind = tWinCellKind::Guarantee;
        } else {
            row.maxCells.push_back({kDash, tWinCellKind::Dash});
            row.minCells.push_back({kDash, tWinCellKind::Dash});
        }
    }
    row.maxHint = cellHint(info, b, numbersAll, QStringLiteral("you could win as much as: "), row.maxCells);
    row.minHint =
        cellHint(info, b, numbersAll, QStringLiteral("you are guaranteed to win at least: "), row.minCells);
    return row;
}

void appendCells(QStringList& fields, const std::vector<tWinInfoCell>& cells)
{
    for (const tWinInfoCell& cell : cells)
        fields << cell.text;
}

} // namespace

int MinWins(uint32_t key, std::span<const uint8_t> table, int pr, int j, int b)
{
    const int kk = KeyPick(key) + pr;
    // The entries of one b start at Triangle(b - pr) and run from level pr + 1 up: pr 1, b 4 and j
    // 3 read entry Triangle(3) + 1.
    if (j > pr)
        return pr < j && j <= b && b <= kk ? tableEntry(key, table, Triangle(b - pr) + (j - pr) - 1) : 0;
    return powerOnlyCell(key, table, pr, j, b, Triangle(b - pr), kk);
}

int MaxWins(uint32_t key, std::span<const uint8_t> table, int pr, int j, int b)
{
    const int kk = KeyPick(key) + pr;
    // The maximum entries follow the minimum ones, which take the first Triangle(k + 1) places.
    const int maxPart = Triangle(KeyPick(key) + 1);
    // Accepts one b more than MinWins, the kk + 1 that missedTopRow asks for. Levels at or below
    // pr give 0 for that b.
    if (j > pr)
        return j <= b && b <= kk + 1 ? tableEntry(key, table, maxPart + Triangle(b - pr) + (j - pr) - 1) : 0;
    return powerOnlyCell(key, table, pr, j, b, maxPart + Triangle(b - pr), kk);
}

tWinInfo BuildWinInfo(uint32_t key, int pw, int pr, std::span<const uint8_t> table)
{
    tWinInfo info;
    info.pickShown = KeyPick(key) + pw;
    info.power = pw;
    info.correctPower = pr;
    info.caption = PickName(key, pr) + QLatin1Char(' ') + FullCodeOfKey(key, pw);
    info.guarantee = GuaranteeText(key, pw);
    // Made wheels whose table could not be computed in time are stored without one.
    if (!IsFullKey(key) && table.empty())
        info.notExact = QStringLiteral("The prize table of this wheel is not exact: its minimum and maximum "
                                       "counts were not computed.");
    const int numbersAll = KeyNumbers(key) + pw;
    if (!IsFullKey(key))
        info.rows.push_back(missedTopRow(key, table, info, numbersAll));
    for (int b = info.pickShown; b >= 1; --b)
        info.rows.push_back(correctRow(key, table, info, b, numbersAll));
    return info;
}

QString PowerWrongLine(const tWinInfo& info)
{
    // Any count but 1, zero included, takes the plural.
    const int wrong = info.power - info.correctPower;
    return QString::asprintf("(with %s power number%s wrong)", qUtf8Printable(NumberWord(wrong).toUpper()),
                             wrong == 1 ? "" : "s");
}

QString WinInfoText(const tWinInfo& info)
{
    QStringList lines{info.caption, info.guarantee};
    QStringList levels;
    for (int level = info.pickShown; level >= 1; --level)
        levels << QString::number(level);
    // The levels appear twice, once per block: P 3 gives ##, 3, 2, 1, |, 3, 2, 1.
    lines << (QStringList{QStringLiteral("##")} + levels + QStringList{QStringLiteral("|")} + levels)
                 .join('\t');
    for (const tWinInfoRow& row : info.rows) {
        QStringList fields{row.label};
        if (row.missedTop) {
            // Skips the Empty cell and writes no second block, so the count for level P - 1
            // directly follows the label.
            for (std::size_t i = 1; i < row.maxCells.size(); ++i)
                fields << row.maxCells[i].text;
        } else {
            appendCells(fields, row.maxCells);
            fields << QStringLiteral("|");
            appendCells(fields, row.minCells);
        }
        lines << fields.join('\t');
    }
    return lines.join('\n') + QLatin1Char('\n');
}
