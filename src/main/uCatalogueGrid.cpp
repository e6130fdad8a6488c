/*
 * Turns the wheel catalogue and the saved wheels into the rows, texts, hints and colours of a grid
 * with four tabs. Build stores a view and collects what its tab needs: guarantee columns, a list
 * of wheel keys or a filter on the saved store. The other methods answer from that stored view, so
 * a new pick, power or tab takes effect with the next Build. Row 0 is the header; Key and
 * SavedEntry map later rows to wheels, which the text and hint methods unpack.
 */
#include "main/uCatalogueGrid.h"

#include "engine/BaseWheel.h"
#include "engine/uCIndex.h"
#include "engine/uCombi.h"
#include "main/uMainState.h"
#include "storage/uSavedWheel.h"

#include <QDate>
#include <QLocale>

#include <algorithm>

namespace {

// The order matches kListHeaders and kListHeaderHints, which are indexed by these values, and is
// also the column order of tab 1. kListFields is the count and must stay last.
enum tListField
{
    lfNumbers,
    lfCombinations,
    lfPower,
    lfWin,
    lfGuarantee,
    lfCode,
    kListFields
};

const char* const kListHeaders[kListFields] = {"##", "Comb", "Power", "Win", "Guarantee", "System#"};
const char* const kListHeaderHints[kListFields] = {"how many numbers are used by each wheel.",
                                                   "how many combinations are required.",
                                                   "how many power numbers are included.",
                                                   "the Minimum/Maximum prizes guaranteed.",
                                                   "the win guarantee.",
                                                   "the system number."};

// The position in these arrays is the column number that savedText, savedHint, Alignment and
// WidthSample switch on, so a moved column has to move in all of them.
constexpr int kSavedColumns = 8;
const char* const kSavedHeaders[kSavedColumns] = {"Pick", "Saved", "Win",     "##",
                                                  "Comb", "Pwr",   "History", "Description"};
const char* const kSavedHeaderHints[kSavedColumns] = {"the Pick size each saved wheel.",
                                                      "the Date and Time each wheel was saved.",
                                                      "the win guarantee of each saved wheel.",
                                                      "how many numbers each saved wheel used.",
                                                      "the number of combinatations in each saved wheel.",
                                                      "the number of power numbers used in each saved wheel.",
                                                      "the Zentavo History that was used with each wheel.",
                                                      "your comments or description about each saved wheel."};

const QString kColumnShows = QStringLiteral("This column shows ");

// Pads with a leading zero, so 7 becomes "07"; a number of three digits is left whole.
QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// Zero takes the plural too, as in "NO Power Numbers".
QString plural(int count)
{
    return count == 1 ? QString() : QStringLiteral("s");
}

} // namespace

QString SavedDescription(const QString& reference)
{
    // The description is what follows the first closing brace: "{x} my notes" gives "my notes".
    // Without a brace indexOf returns -1, so mid starts at 0 and the whole text is kept.
    const qsizetype brace = reference.indexOf(u'}');
    return reference.mid(brace + 1).trimmed();
}

QString SavedHistoryName(const QString& lottoText)
{
    // The name is the part before the first semicolon. Any name containing "No Lotto", in upper or
    // lower case, is shown as "None".
    const QString name = lottoText.section(u';', 0, 0);
    return name.contains(QStringLiteral("No Lotto"), Qt::CaseInsensitive) ? QStringLiteral("None") : name;
}

tCatalogueGrid::tCatalogueGrid(const tCdxFile& catalogue, tSavedWheels& saved)
    : catalogue_(catalogue), saved_(saved)
{}

// Both lists are emptied first, since each tab fills at most one of them and results of the
// previous tab must not remain. Other methods index these lists by row or column, so they rely on
// Build having run for the current view.
void tCatalogueGrid::Build(const tGridView& view)
{
    view_ = view;
    keys_.clear();
    guarantees_.clear();
    const int pick = view.pick;
    const int power = view.power;
    if (view.tab == 0) {
        guarantees_ = catalogue_.GuaranteeColumns(pick, power);
    } else if (view.tab == 1) {
        const int count = catalogue_.CountByNumbers(pick, power);
        for (int row = 1; row <= count; ++row) {
            const uint32_t key = catalogue_.WheelByNumbers(pick, power, row);
            // Power numbers count towards the limit: with a highest number of 49 and one power
            // number, a wheel of 49 numbers makes 50 and is left out. Stopping here relies on the
            // catalogue returning wheels by rising numbers.
            if (KeyNumbers(key) + power > view.highestNumber)
                break;
            keys_.push_back(key);
        }
    } else if (view.tab == 2) {
        const int count = catalogue_.CountByCost(pick, power);
        for (int place = 0; place < count; ++place) {
            const uint32_t key = catalogue_.WheelByCost(pick, power, place);
            // Sorted by cost, a wheel that uses too many numbers may be followed by one that fits,
            // so such wheels are skipped one by one instead of ending the loop.
            if (KeyNumbers(key) + power <= view.highestNumber)
                keys_.push_back(key);
        }
    } else if (view.tab == kSavedTab) {
        // A filter of 0 stands for all picks. The filter is set on the store itself, so its count
        // and entry numbers follow the filtered list from here on.
        saved_.SetFilter(view.allPicks ? 0 : pick);
    }
}

int tCatalogueGrid::savedCount() const
{
    return saved_.Count();
}

// Every tab counts its header row. On tab 0 the rows below it stand for pick + 1 numbers up to the
// catalogue's maximum: pick 5 with a maximum of 20 gives 16 rows, the header and 6 to 20. The
// saved tab keeps one row below the header even with nothing saved, which carries the hint saying
// so.
int tCatalogueGrid::RowCount() const
{
    switch (view_.tab) {
    case 0:
        return std::max(1, 1 + catalogue_.MaxNumbers(view_.pick, view_.power) - view_.pick);
    case 1:
    case 2:
        return 1 + int(keys_.size());
    default:
        return 1 + std::max(1, savedCount());
    }
}

int tCatalogueGrid::ColumnCount() const
{
    if (view_.tab == 0)
        return 1 + int(guarantees_.size());
    return view_.tab == kSavedTab ? kSavedColumns : kListFields;
}

// Tab 2 swaps its first two columns, so combinations come before numbers; the remaining columns
// are the same on both list tabs. Code that depends on a field must go through this mapping and
// not use the column directly.
int tCatalogueGrid::listField(int column) const
{
    if (view_.tab == 2 && column <= lfCombinations)
        return column == 0 ? lfCombinations : lfNumbers;
    return column;
}

// Returns 0 for the header, for rows outside the grid and where there is no wheel. On tab 0 the
// cell decides: row 3 at pick 5 asks for the best wheel of 8 numbers with that column's guarantee.
// On the other tabs the whole row is one wheel and the column has no influence.
uint32_t tCatalogueGrid::Key(int row, int column) const
{
    if (row < 1 || row >= RowCount())
        return 0;
    switch (view_.tab) {
    case 0:
        return column < 1
                   ? 0
                   : catalogue_.BestWheel(view_.pick, view_.power, guaranteeOf(column), view_.pick + row);
    case 1:
    case 2:
        return keys_[row - 1];
    default:
        return SavedEntry(row) < 0 ? 0 : saved_.Key(SavedEntry(row));
    }
}

// Column 0 holds the row labels, so guarantee columns start at 1 and are shifted by one into the
// list. A column outside it gives -1.
int tCatalogueGrid::guaranteeOf(int column) const
{
    return column >= 1 && column <= int(guarantees_.size()) ? guarantees_[column - 1] : -1;
}

int tCatalogueGrid::PowerOf(int row) const
{
    // Catalogue tabs share the power count of the view, while each saved wheel carries its own.
    if (view_.tab != kSavedTab)
        return view_.power;
    const int entry = SavedEntry(row);
    return entry < 0 ? 0 : saved_.PowerCount(entry);
}

int tCatalogueGrid::SavedEntry(int row) const
{
    const int count = savedCount();
    if (view_.tab != kSavedTab || row < 1 || row > count)
        return -1;
    // Reverses the store's order, so its last entry comes first: with four entries, row 1 is entry
    // 3 and row 4 is entry 0. An empty store gives -1 for its single placeholder row.
    return count - row;
}

QString tCatalogueGrid::Text(int row, int column) const
{
    // The check covers the helpers below, which index the header arrays and the key list without
    // testing again.
    if (column < 0 || column >= ColumnCount() || row < 0 || row >= RowCount())
        return {};
    switch (view_.tab) {
    case 0:
        return guaranteeText(row, column);
    case 1:
    case 2:
        return listText(row, column);
    default:
        return savedText(row, column);
    }
}

QString tCatalogueGrid::guaranteeText(int row, int column) const
{
    if (row == 0)
        return column == 0 ? QStringLiteral("##")
                           : catalogue_.GuaranteeLabel(view_.pick, guaranteeOf(column));
    if (column == 0)
        return twoDigits(view_.pick + row);
    const uint32_t key = Key(row, column);
    // Dashes mark a combination of numbers and guarantee for which the catalogue has no wheel.
    return key == 0 ? QStringLiteral("---") : QString::number(KeyCombinations(key));
}

QString tCatalogueGrid::listText(int row, int column) const
{
    const int field = listField(column);
    // The header is answered before the key is read, because row 0 has none.
    if (row == 0)
        return QLatin1String(kListHeaders[field]);
    const uint32_t key = Key(row, column);
    const tKeyParts parts = UnpackKey(key, view_.power);
    switch (field) {
    case lfNumbers:
        return twoDigits(parts.numbers);
    case lfCombinations:
        // On tab 2 the count is padded with spaces to four characters, so 56 becomes two spaces
        // and "56".
        return view_.tab == 2 ? QStringLiteral("%1").arg(parts.combinations, 4)
                              : QString::number(parts.combinations);
    case lfPower:
        return QString::number(view_.power);
    case lfWin:
        return QStringLiteral("%1/%2").arg(parts.m).arg(parts.n);
    case lfGuarantee:
        return QStringLiteral("Win %1 with %2 Right").arg(parts.m).arg(parts.n);
    default:
        return FullCodeOfKey(key, view_.power);
    }
}

QString tCatalogueGrid::savedText(int row, int column) const
{
    if (row == 0)
        return QLatin1String(kSavedHeaders[column]);
    const int entry = SavedEntry(row);
    // This is the placeholder row of an empty store; its cells stay blank.
    if (entry < 0)
        return {};
    // The key is unpacked with the power count saved with the wheel, which may differ from the one
    // in the view.
    const int power = saved_.PowerCount(entry);
    const tKeyParts parts = UnpackKey(saved_.Key(entry), power);
    switch (column) {
    case 0:
        return QString::number(parts.pick);
    case 1: {
        // The date follows the format in the view, with English names from the C locale, while the
        // time is fixed to hours and minutes.
        const QDateTime at = DateTimeOfDays(saved_.SavedAt(entry));
        return QLocale::c().toString(at.date(), view_.shortDate) + u' ' +
               at.toString(QStringLiteral("hh:mm"));
    }
    case 2:
        return QStringLiteral("%1/%2").arg(parts.m).arg(parts.n);
    case 3:
        return QString::number(parts.numbers);
    case 4:
        return QString::number(parts.combinations);
    case 5:
        return QString::number(power);
    case 6:
        return SavedHistoryName(saved_.LottoText(entry));
    default:
        return SavedDescription(saved_.Reference(entry));
    }
}

QString tCatalogueGrid::Hint(int row, int column) const
{
    if (column < 0 || column >= ColumnCount() || row < 0 || row >= RowCount())
        return {};
    // Header hints are handled first, so the row hints below can count on a row of at least 1.
    if (row == 0)
        return headerHint(column);
    switch (view_.tab) {
    case 0:
        return guaranteeHint(row, column);
    case 1:
    case 2:
        return listHint(row, column);
    default:
        return savedHint(row, column);
    }
}

QString tCatalogueGrid::headerHint(int column) const
{
    switch (view_.tab) {
    case 0: {
        if (column == 0)
            return kColumnShows +
                   QStringLiteral(
                       "how many numbers are wheeled. All wheels in any row use the same number of numbers.");
        // The label is split at its slash to fill the sentence: "4/5" reads as a 4-number match
        // when 5 of the wheeled numbers match.
        const QString label = catalogue_.GuaranteeLabel(view_.pick, guaranteeOf(column));
        return kColumnShows +
               QStringLiteral(
                   "wheels that guarantee %1-number match when %2 of your wheeled numbers match the "
                   "winning numbers%3.")
                   .arg(label.section(u'/', 0, 0), label.section(u'/', 1, 1), PowerText(view_.power));
    }
    case 1:
    case 2:
        return kColumnShows + QLatin1String(kListHeaderHints[listField(column)]);
    default:
        return kColumnShows + QLatin1String(kSavedHeaderHints[column]);
    }
}

QString tCatalogueGrid::guaranteeHint(int row, int column) const
{
    // Worked out from the row and not from a key, because the number is also needed where no wheel
    // exists.
    const int numbers = view_.pick + row;
    if (column == 0)
        return QStringLiteral("All wheels in this row use %1 numbers").arg(numbers);
    const uint32_t key = Key(row, column);
    if (key == 0)
        return QStringLiteral("There is no available wheel that uses %1 numbers with a %2 win guarantee.")
            .arg(numbers)
            .arg(catalogue_.GuaranteeLabel(view_.pick, guaranteeOf(column)));
    const tKeyParts parts = UnpackKey(key, view_.power);
    return QStringLiteral(
               "Wheel %1 uses %2 numbers in %3 combinations to guarantee a %4-number match if you get "
               "%5 of your %6 wheeled numbers correct%7.")
        .arg(FullCodeOfKey(key, view_.power))
        .arg(parts.numbers)
        .arg(parts.combinations)
        .arg(parts.m)
        .arg(parts.n)
        .arg(parts.numbers)
        .arg(PowerText(view_.power));
}

QString tCatalogueGrid::listHint(int row, int column) const
{
    const uint32_t key = Key(row, column);
    const QString code = FullCodeOfKey(key, view_.power);
    const tKeyParts parts = UnpackKey(key, view_.power);
    // Choosing by field and not by column keeps the hints right on tab 2, where the first two
    // columns are swapped.
    switch (listField(column)) {
    case lfNumbers:
        return QStringLiteral("Wheel %1 uses %2 numbers.").arg(code).arg(parts.numbers);
    case lfCombinations:
        return QStringLiteral("Wheel %1 makes %2 combinations").arg(code).arg(parts.combinations);
    case lfPower:
        return QStringLiteral("Wheel %1 uses %2 Power Number%3.")
            .arg(code, view_.power == 0 ? QStringLiteral("NO") : QString::number(view_.power),
                 plural(view_.power));
    case lfWin:
    case lfGuarantee:
        return QStringLiteral(
                   "Wheel %1 guarantees a %2-number match if you get %3 of the winning numbers in your "
                   "%4 Wheeled Numbers%5.")
            .arg(code)
            .arg(parts.m)
            .arg(parts.n)
            .arg(parts.numbers)
            .arg(PowerText(view_.power));
    default:
        return QStringLiteral(
                   "%1 is the system number of this wheel which completely identifies it. See help for "
                   "details about system numbers.")
            .arg(code);
    }
}

QString tCatalogueGrid::savedHint(int row, int column) const
{
    const int entry = SavedEntry(row);
    // Reached on the placeholder row, where there is no entry to ask the store about.
    if (entry < 0)
        return QStringLiteral("No wheels have been saved.");
    const int power = saved_.PowerCount(entry);
    const uint32_t key = saved_.Key(entry);
    const QString code = FullCodeOfKey(key, power);
    const tKeyParts parts = UnpackKey(key, power);
    switch (column) {
    case 0:
        return QStringLiteral("Saved Wheel %1 is a pick-%2 Wheel.").arg(code).arg(parts.pick);
    case 1:
        return QStringLiteral("Wheel %1 was saved %2.")
            .arg(code, QLocale::c().toString(DateTimeOfDays(saved_.SavedAt(entry)),
                                             QStringLiteral("dddd, MMM d, yyyy hh:mm AP")));
    case 2:
        return QStringLiteral(
                   "Saved Wheel %1 guarantees a %2-number match if you get %3 of the winning numbers in "
                   "your %4 wheeled numbers%5.")
            .arg(code)
            .arg(parts.m)
            .arg(parts.n)
            .arg(parts.numbers)
            .arg(PowerText(power));
    case 3:
        return QStringLiteral("Saved Wheel %1 uses %2 numbers.").arg(code).arg(parts.numbers);
    case 4:
        return QStringLiteral("Saved wheel %1 requires %2 combinations.").arg(code).arg(parts.combinations);
    case 5:
        return QStringLiteral("Saved Wheel %1 had %2 power number%3.")
            .arg(code, power == 0 ? QStringLiteral("no") : QString::number(power), plural(power));
    case 6:
        // Shows the stored name as it is, so a "No Lotto" entry is not turned into "None" as it is
        // in the cell.
        return QStringLiteral("Saved Wheel %1 was used with %2.")
            .arg(code, saved_.LottoText(entry).section(u';', 0, 0));
    default:
        return QStringLiteral(
                   "This is your comment/description for saved wheel %1. Right click and choose EDIT to "
                   "change this information.")
            .arg(code);
    }
}

// Expects a row from 1 to the number of keys on the list tabs, as Background ensures. A limit of 0
// is open: with low 10 and high 0, a wheel of 8 numbers and one power number counts as 9 and is
// out of range, while no wheel is too large.
bool tCatalogueGrid::outOfRange(int row) const
{
    if (view_.tab != 1 && view_.tab != 2)
        return false;
    const uint32_t key = keys_[row - 1];
    const int value = view_.tab == 1 ? KeyNumbers(key) + view_.power : KeyCombinations(key);
    const auto [low, high] = view_.tab == 1 ? view_.numbersRange : view_.costRange;
    return (low > 0 && value < low) || (high > 0 && value > high);
}

quint32 tCatalogueGrid::Background(int row, int column) const
{
    // The header, the fixed columns and cells outside the grid get no colour of their own.
    if (row < 1 || row >= RowCount() || column < FixedColumns() || column >= ColumnCount())
        return kNoColour;
    if (outOfRange(row))
        return kOutOfRange;
    // The out-of-range colour has already taken precedence. Otherwise catalogue rows alternate,
    // odd ones light yellow and even ones cream, and the saved tab is cream throughout.
    return view_.tab == kSavedTab || row % 2 == 0 ? kCream : kLightYellow;
}

Qt::Alignment tCatalogueGrid::Alignment(int column) const
{
    switch (view_.tab) {
    case 0:
        return column == 0 ? Qt::AlignCenter : Qt::AlignRight | Qt::AlignVCenter;
    case 1:
    case 2:
        // The cost column is right-aligned so that the digits of its counts line up; it is the one
        // column where the two list tabs differ.
        if (view_.tab == 2 && column == 0)
            return Qt::AlignRight | Qt::AlignVCenter;
        return column <= 3 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter;
    default:
        return column == 4   ? Qt::AlignRight | Qt::AlignVCenter
               : column == 7 ? Qt::AlignLeft | Qt::AlignVCenter
                             : Qt::AlignCenter;
    }
}

// Separates groups of wheels with the same numbers on tab 1 or the same combinations on tab 2. For
// wheels of 9, 9 and 10 numbers the lines fall below rows 2 and 3.
bool tCatalogueGrid::LineBelow(int row) const
{
    if ((view_.tab != 1 && view_.tab != 2) || row < 1 || row > int(keys_.size()))
        return false;
    // The last row closes its group in any case, and returning here keeps the comparison below
    // from reading past the end of the keys.
    if (row == int(keys_.size()))
        return true;
    // Power numbers are left out, as they add the same amount to both rows and can't change the
    // comparison.
    const auto value = [this](int r) {
        return view_.tab == 1 ? KeyNumbers(keys_[r - 1]) : KeyCombinations(keys_[r - 1]);
    };
    return value(row) != value(row + 1);
}

// Gives a text about as wide as the column's widest usual content, for measuring. The saved tab's
// description column and columns outside that tab have no sample and give an empty string.
QString tCatalogueGrid::WidthSample(int column) const
{
    switch (view_.tab) {
    case 0:
        return column == 0 ? QStringLiteral("###") : QStringLiteral("##/##");
    case 1:
    case 2: {
        const int field = listField(column);
        if (field == lfGuarantee)
            return QStringLiteral("WIN 10 WITH 10 RIGHT");
        if (field == lfCode)
            return QStringLiteral("109A99-4.9999###");
        return QLatin1String(kListHeaders[field]) +
               (field == lfWin ? QStringLiteral("##") : QStringLiteral("#"));
    }
    default: {
        static const QString samples[kSavedColumns] = {QStringLiteral("PICK"),     QString(),
                                                       QStringLiteral("10/10"),    QStringLiteral("###"),
                                                       QStringLiteral("99999"),    QStringLiteral("PWR"),
                                                       QStringLiteral("FL123456"), QString()};
        // Built on each call from today's date, so the sample follows the date format of the
        // current view; the static samples couldn't do that.
        if (column == 1)
            return u'#' + QLocale::c().toString(QDate::currentDate(), view_.shortDate) +
                   QStringLiteral(" hhmm");
        return column >= 0 && column < kSavedColumns ? samples[column] : QString();
    }
    }
}

// Finds the first row that reaches the lower limit, and 0 where there is no limit or no list.
// Wheels of 8, 9 and 12 numbers with one power number count as 9, 10 and 13, so a low of 10 gives
// row 2. The search relies on the keys being in rising order.
int tCatalogueGrid::RangeRow() const
{
    if (view_.tab != 1 && view_.tab != 2)
        return 0;
    const int low = view_.tab == 1 ? view_.numbersRange.first : view_.costRange.first;
    if (low <= 0 || keys_.empty())
        return 0;
    for (int row = 1; row <= int(keys_.size()); ++row) {
        const uint32_t key = keys_[row - 1];
        const int value = view_.tab == 1 ? KeyNumbers(key) + view_.power : KeyCombinations(key);
        if (value >= low)
            return row;
    }
    // Every wheel lies below the limit, so the last row is the nearest one.
    return int(keys_.size());
}
