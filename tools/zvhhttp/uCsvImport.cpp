/*
 * Turns a CSV of lottery drawings into the description of a history and can have it written to a
 * file. The records pass through a column map into raw texts, the date order is settled over all
 * of them, and then the rows are parsed, checked and put oldest first. The range table is either
 * given, and the rows are checked against it, or inferred from the highest numbers in the rows.
 * Problems throw EImport with the line at fault, or 0 when it is not tied to one line.
 * GuessImportOptions runs the early steps leniently to suggest options for a file.
 */
#include "uCsvImport.h"

#include "history/uPackedDate.h"
#include "qelutils/uCodePage.h"
#include "uCsvReader.h"
#include "uRangeInference.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <bitset>
#include <set>

namespace {

// Limits the numbers and the counts alike, and sizes the bitset in checkRepeats.
constexpr int kHighestStored = 99;
constexpr int kHighestDigit = 9;
constexpr int kMaxRanges = 10;
constexpr int kMaxNameLength = 29;
constexpr int kProgressRows = 2000;
// An inferred era with fewer drawings than this gets a note asking for confirmation, unless it is
// the last one.
constexpr int kFewDrawings = 30;

// A row as the columns give it, before any checks.
struct tRawRow
{
    int line;
    QString date;
    QStringList main;  // texts of the main numbers columns
    QStringList bonus; // texts of the bonus columns
};

// The line stays with the row because putInDateOrder may turn the rows round, after which an index
// no longer tells the place in the file. An empty bonus list means a drawing without bonus
// numbers.
struct tRow
{
    int line;
    QDate date;
    std::vector<int> main;
    std::vector<int> bonus;
};

QString isoDate(const QDate& date)
{
    return date.toString(Qt::ISODate);
}

QString isoDate(quint16 packed)
{
    return isoDate(UnpackDate(packed));
}

// Numbers stand apart by dashes or ASCII white space (a no-break space does
// not part them).
bool separatesNumbers(QChar c)
{
    // As the dash separates, "-5" reads as 5 and not as a negative number.
    return c == u'-' || c == u' ' || (c >= u'\t' && c <= u'\r');
}

// "05-12 33" gives 5, 12 and 33. An empty or blank field adds nothing, so a missing number shows
// up only later, in checkCounts. A word too large for an int fails like any other word that is no
// number.
std::vector<int> parseNumbers(const QStringList& fields, int line)
{
    std::vector<int> numbers;
    for (const QString& field : fields) {
        const QChar* chars = field.constData();
        for (qsizetype at = 0; at < field.size();) {
            if (separatesNumbers(chars[at])) {
                ++at;
                continue;
            }
            qsizetype end = at;
            while (end < field.size() && !separatesNumbers(chars[end]))
                ++end;
            const QStringView word(chars + at, end - at);
            bool ok = false;
            const int value = word.toInt(&ok, 10);
            if (!ok)
                throw EImport(line, QStringLiteral("\"%1\" is not a number").arg(word));
            numbers.push_back(value);
            at = end;
        }
    }
    return numbers;
}

int lowest(const tImportOptions& options)
{
    return options.fromZero ? 0 : 1;
}

// The span is 1 to 99, or 0 to 98 when the numbers start at 0, so that it has 99 values either
// way. Digit games stop at 9.
int highestAllowed(const tImportOptions& options)
{
    return options.digits ? kHighestDigit : kHighestStored - (options.fromZero ? 1 : 0);
}

// noBonus wins over a count that is also set, so code that needs the effective count should ask
// here instead of reading the option.
int bonusCount(const tImportOptions& options)
{
    return options.noBonus ? 0 : options.bonusCount;
}

void checkOptions(const tImportOptions& options)
{
    if (options.lotteryName.trimmed().isEmpty())
        throw EImport(0, QStringLiteral("the lottery needs a name"));
    // The length is taken after conversion to the code page, not from the QString.
    if (StringToCp1252(options.lotteryName).size() > kMaxNameLength)
        throw EImport(0, QStringLiteral("the lottery name is longer than %1 characters").arg(kMaxNameLength));
    if (options.pickSize < 3 || options.pickSize > 12)
        throw EImport(0, QStringLiteral("the pick size must be 3 to 12"));
    if (options.mainCount < 1 || options.mainCount > kHighestStored)
        throw EImport(0, QStringLiteral("the count of main numbers must be 1 to %1").arg(kHighestStored));
    if (options.bonusCount < 0 || options.bonusCount > kHighestStored)
        throw EImport(0, QStringLiteral("the count of bonus numbers must be 0 to %1").arg(kHighestStored));
}

// A field of digits and date or number separators only.
bool looksLikeData(const QStringList& fields)
{
    // One matching field is enough: "Nov 19 1994" does not match, but the "5-12-33" beside it
    // marks the row as data. An empty field does not match.
    static const QRegularExpression data(QStringLiteral("^[\\d\\s\\-/.:]+$"));
    return std::any_of(fields.begin(), fields.end(),
                       [](const QString& field) { return data.match(field).hasMatch(); });
}

// The column map, and whether the first record is a header to leave out.
std::pair<tColumnMap, bool> columnMap(const std::vector<tCsvRecord>& records, const tImportOptions& options)
{
    const QStringList& first = records.front().fields;
    const std::optional<tColumnMap> named = ColumnMapFromHeader(first);
    // The first record is a header when its names give a usable map or when none of its fields
    // looks like data.
    const bool header = named.has_value() || !looksLikeData(first);
    // Given columns win over the names, but a header row must still be left out, or its words
    // would be parsed as a drawing.
    if (options.columns)
        return {*options.columns, header};
    if (named)
        return {*named, true};
    // An unrecognised header is refused instead of falling back to the default map, which would
    // take all columns after the first as main numbers.
    if (header)
        throw EImport(
            records.front().line,
            QStringLiteral("the header \"%1\" does not say which columns hold the date and the "
                           "numbers; give them with --columns, for example --columns date,main*%2%3")
                .arg(first.join(QLatin1Char(',')))
                .arg(options.mainCount)
                .arg(options.bonusCount > 0 ? QStringLiteral(",bonus") : QString()));
    return {DefaultColumnMap(), false};
}

std::vector<tRawRow> rawRows(const std::vector<tCsvRecord>& records, const tColumnMap& map, bool header)
{
    std::vector<tRawRow> rows;
    for (std::size_t r = header ? 1 : 0; r < records.size(); ++r) {
        // A row with too few fields keeps empty texts here; rowDate and checkCounts then report it
        // with its line.
        tRawRow row{records[r].line, QString(), {}, {}};
        const QStringList& fields = records[r].fields;
        for (qsizetype c = 0; c < fields.size(); ++c) {
            switch (map.RoleOf(c)) {
            case tColumnRole::Date:
                row.date = fields[c];
                break;
            case tColumnRole::Main:
                row.main << fields[c];
                break;
            case tColumnRole::Bonus:
                row.bonus << fields[c];
                break;
            case tColumnRole::Skip:
                break;
            }
        }
        rows.push_back(row);
    }
    return rows;
}

// The order the dates prove; throws EImport when they prove both.
tDateOrder provenOrder(const std::vector<tRawRow>& rows)
{
    // Both lists must stay in step, since ProvenDateOrder looks up the line by the index of the
    // date.
    QStringList dates;
    std::vector<int> lines;
    for (const tRawRow& row : rows) {
        dates << row.date;
        lines.push_back(row.line);
    }
    return ProvenDateOrder(dates, lines);
}

tDateOrder dateOrder(const std::vector<tRawRow>& rows, const tImportOptions& options)
{
    // An order that was given is taken without looking for proof in the file.
    if (options.dateOrder != tDateOrder::Unknown)
        return options.dateOrder;
    const tDateOrder proven = provenOrder(rows);
    const auto ambiguous = std::find_if(rows.begin(), rows.end(),
                                        [](const tRawRow& row) { return IsNumericDayMonth(row.date); });
    // Unknown gets past this point only when no date has the numeric day and month form, so
    // ParseDrawDate does not need the order. Otherwise a file holding nothing but dates like
    // 05/06/2020 would have its months guessed.
    if (proven == tDateOrder::Unknown && ambiguous != rows.end())
        throw EImport(
            0, QStringLiteral("no date shows whether the day or the month comes first (no part "
                              "above 12, as in \"%1\"); give the order with --dates mdy or --dates dmy")
                   .arg(ambiguous->date));
    return proven;
}

QDate rowDate(const tRawRow& raw, tDateOrder order)
{
    const QDate date = ParseDrawDate(raw.date, order);
    if (!date.isValid())
        throw EImport(raw.line, QStringLiteral("\"%1\" is not a date (YYYY-MM-DD, MM/DD/YYYY, DD/MM/YYYY or "
                                               "DD-Mon-YYYY) from %2 to %3")
                                    .arg(raw.date)
                                    .arg(kFirstHistoryYear)
                                    .arg(kLastHistoryYear));
    return date;
}

QString countHint(int found, const tImportOptions& options)
{
    // With 5 main numbers expected and 7 found, the hint suggests --bonus 2. There is no hint when
    // bonus numbers are already expected or when numbers are missing.
    const int extra = found - options.mainCount;
    if (extra <= 0 || bonusCount(options) > 0)
        return {};
    if (extra == 1)
        return QStringLiteral(": is the last number a bonus? try --bonus 1, or --no-bonus to leave it out");
    return QStringLiteral(": are the last %1 numbers bonus numbers? try --bonus %1, or --no-bonus to leave "
                          "them out")
        .arg(extra);
}

// Main and bonus numbers as the columns hold them; without a bonus column the
// numbers after the main ones are the bonus.
void splitNumbers(tRow& row, const tRawRow& raw, const tImportOptions& options, bool bonusColumn)
{
    row.main = parseNumbers(raw.main, raw.line);
    if (bonusColumn) {
        // With noBonus the bonus texts are not even parsed, so words in that column cannot make
        // the import fail.
        if (!options.noBonus)
            row.bonus = parseNumbers(raw.bonus, raw.line);
        return;
    }
    const int extra = int(row.main.size()) - options.mainCount;
    // With no bonus expected and noBonus not set, the surplus stays in main, so that checkCounts
    // rejects the row instead of numbers being dropped silently.
    if (extra <= 0 || (!options.noBonus && options.bonusCount == 0))
        return;
    // The tail must be copied before resize cuts it off: with a main count of 5, "1 2 3 4 5 9"
    // becomes main 1 to 5 and bonus 9. With noBonus the 9 is just dropped.
    if (!options.noBonus)
        row.bonus.assign(row.main.begin() + options.mainCount, row.main.end());
    row.main.resize(std::size_t(options.mainCount));
}

void checkCounts(const tRow& row, const tImportOptions& options)
{
    if (int(row.main.size()) != options.mainCount)
        throw EImport(row.line, QStringLiteral("expected %1 main numbers, found %2%3")
                                    .arg(options.mainCount)
                                    .arg(row.main.size())
                                    .arg(countHint(int(row.main.size()), options)));
    // No bonus at all is an era before the lottery added it; checked with the eras.
    if (!row.bonus.empty() && int(row.bonus.size()) != bonusCount(options))
        throw EImport(row.line, QStringLiteral("expected %1 bonus numbers, found %2%3")
                                    .arg(bonusCount(options))
                                    .arg(row.bonus.size())
                                    .arg(bonusCount(options) == 0
                                             ? QStringLiteral(": try --bonus %1, or --no-bonus to leave the "
                                                              "bonus column out")
                                                   .arg(row.bonus.size())
                                             : QString()));
}

// The numbers are in range here (checkRange comes first).
void checkRepeats(const std::vector<int>& numbers, int line, const QString& hint)
{
    // One bit for each number from 0 to 99. std::bitset::test throws std::out_of_range beyond
    // that, which callers catching EImport would miss.
    std::bitset<kHighestStored + 1> seen;
    for (int number : numbers) {
        if (seen.test(std::size_t(number)))
            throw EImport(line, QStringLiteral("the number %1 is drawn twice%2").arg(number).arg(hint));
        seen.set(std::size_t(number));
    }
}

QString repeatHint(const std::vector<int>& numbers)
{
    // 1 1 4 may be a digit game and gets the hint; 5 5 23 cannot be one and gets none.
    const bool allDigits =
        std::all_of(numbers.begin(), numbers.end(), [](int n) { return n <= kHighestDigit; });
    return allDigits ? QStringLiteral(": do the digits repeat? try --digits") : QString();
}

void checkRange(const tRow& row, const tImportOptions& options)
{
    const int top = highestAllowed(options);
    for (int number : row.main)
        if (number < lowest(options) || number > top)
            throw EImport(row.line, QStringLiteral("the number %1 is out of range %2..%3%4")
                                        .arg(number)
                                        .arg(lowest(options))
                                        .arg(top)
                                        .arg(number == 0 ? QStringLiteral(": do the numbers start at 0? "
                                                                          "try --from-zero")
                                                         : QString()));
    for (int number : row.bonus) {
        // One fromZero flag covers both pools, so this case has no way to be stored. It is tested
        // before the general range check, which would reject the 0 too but without the reason.
        if (number == 0 && !options.fromZero)
            throw EImport(row.line, QStringLiteral("the bonus number 0 cannot be stored: the bonus numbers "
                                                   "start at 0 and the main numbers at 1, which a history "
                                                   "cannot hold; leave the bonus out with --no-bonus"));
        if (number < lowest(options) || number > top)
            throw EImport(row.line, QStringLiteral("the bonus number %1 is out of range %2..%3")
                                        .arg(number)
                                        .arg(lowest(options))
                                        .arg(top));
    }
}

void checkNumbers(const tRow& row, const tImportOptions& options)
{
    checkRange(row, options);
    // Digits may repeat, so only their range is checked.
    if (options.digits)
        return;
    // The main numbers are checked alone first, so that a repeat among them gets the hint about
    // digits. A repeat found later in the joined list must then involve a bonus number.
    checkRepeats(row.main, row.line, repeatHint(row.main));
    // With separate pools main 7 and bonus 7 may stand together; only repeats within one pool are
    // errors.
    if (options.separatePool) {
        checkRepeats(row.bonus, row.line, QString());
        return;
    }
    const QString hint = QStringLiteral(": is the last column a separate-pool bonus? try --separate-pool");
    std::vector<int> all = row.main;
    all.insert(all.end(), row.bonus.begin(), row.bonus.end());
    checkRepeats(all, row.line, row.bonus.empty() ? QString() : hint);
}

// The order of the steps matters: the numbers must be split before they can be counted, and
// checkNumbers tests the range before it looks for repeats.
tRow parseRow(const tRawRow& raw, const tImportOptions& options, tDateOrder order, bool bonusColumn)
{
    tRow row{raw.line, rowDate(raw, order), {}, {}};
    splitNumbers(row, raw, options, bonusColumn);
    checkCounts(row, options);
    checkNumbers(row, options);
    return row;
}

// Oldest first; a file with the newest rows first is turned round.
void putInDateOrder(std::vector<tRow>& rows, tImportNotes& notes)
{
    // The first and last dates alone decide the direction, and the loop then holds all
    // neighbouring rows to it. A single row, or equal first and last dates, counts as oldest
    // first. Equal neighbouring dates are allowed either way, for several drawings on one day.
    const bool newestFirst = rows.size() > 1 && rows.front().date > rows.back().date;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const tRow& above = rows[i - 1];
        const tRow& row = rows[i];
        if (!newestFirst && row.date < above.date)
            throw EImport(row.line, QStringLiteral("the date %1 is before the date %2 of the row above")
                                        .arg(isoDate(row.date), isoDate(above.date)));
        if (newestFirst && row.date > above.date)
            throw EImport(
                row.line,
                QStringLiteral("the date %1 is after the date %2 of the row above, in rows newest first")
                    .arg(isoDate(row.date), isoDate(above.date)));
    }
    if (newestFirst) {
        // Reversing, unlike sorting by date, also turns round drawings of the same day, so they
        // end up oldest first as well. The era code relies on this order: it takes the first row
        // of an era as its start.
        std::reverse(rows.begin(), rows.end());
        notes << QStringLiteral("the rows are newest first; the history keeps them oldest first");
    }
}

std::vector<tRow> parseRows(const QByteArray& csv, const tImportOptions& options,
                            const tImportProgress& progress, tImportNotes& notes)
{
    const std::vector<tCsvRecord> records = ReadCsvRecords(csv);
    // Must come before columnMap, which reads the first record. The second check below catches a
    // file with nothing but a header.
    if (records.empty())
        throw EImport(0, QStringLiteral("the CSV holds no drawings"));
    const auto [map, header] = columnMap(records, options);
    const std::vector<tRawRow> raw = rawRows(records, map, header);
    if (raw.empty())
        throw EImport(0, QStringLiteral("the CSV holds no drawings"));
    // The order is settled over the whole file before a row is parsed: 03/04/2020 at the top may
    // only become readable through 25/04/2020 further down.
    const tDateOrder order = dateOrder(raw, options);
    std::vector<tRow> rows;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        rows.push_back(parseRow(raw[i], options, order, map.HasBonusColumn()));
        // The callback may be empty. For 4500 rows it is called at 2000 and 4000, and the call
        // after the loop reports 4500.
        if (progress && (i + 1) % kProgressRows == 0)
            progress(int(i + 1), int(raw.size()));
    }
    if (progress)
        progress(int(raw.size()), int(raw.size()));
    putInDateOrder(rows, notes);
    return rows;
}

// Finds the last range starting on or before the date, which needs a table that is ascending and
// not empty. With ranges from 2000-01-01 and 2010-01-01, a drawing of 2010-01-01 gets the second.
// One from 1999 gets the first, as entry 0 is the fallback.
const tZvhRange& rangeFor(const std::vector<tZvhRange>& ranges, quint16 date)
{
    std::size_t entry = 0;
    for (std::size_t j = 1; j < ranges.size(); ++j)
        if (ranges[j].from <= date)
            entry = j;
    return ranges[entry];
}

void checkAgainstRanges(const std::vector<tRow>& rows, const std::vector<tZvhRange>& ranges,
                        const tImportOptions& options)
{
    for (const tRow& row : rows) {
        const tZvhRange& range = rangeFor(ranges, PackDate(row.date));
        // Main and bonus numbers are held against their own limits of the same range. The pairs
        // carry pointers so that the lists are not copied.
        for (const auto& [numbers, highest] :
             {std::pair{&row.main, range.highestMain}, {&row.bonus, range.highestBonus}})
            for (int number : *numbers)
                if (number > highest)
                    throw EImport(row.line,
                                  QStringLiteral("the number %1 is above the highest number %2 in use on %3")
                                      .arg(number)
                                      .arg(highest)
                                      .arg(isoDate(row.date)));
        // A row without a bonus passes only where its range has a bonus limit of 0, the mark of an
        // era without one. A bonus of 12 in such an era fails in the loop above.
        if (row.bonus.empty() && bonusCount(options) > 0 && range.highestBonus > 0)
            throw EImport(row.line, QStringLiteral("expected %1 bonus numbers, found 0; the range table "
                                                   "has bonus numbers up to %2 on %3")
                                        .arg(bonusCount(options))
                                        .arg(range.highestBonus)
                                        .arg(isoDate(row.date)));
    }
}

// Rows without a bonus are the era before the lottery added one: none may follow a row with one.
int firstBonusRow(const std::vector<tRow>& rows, const tImportOptions& options)
{
    // The result is the index of the first row with a bonus, for EraStarts: 100 rows without one
    // followed by rows with one give 100. It is 0 when no bonus is expected or the first row
    // already has one. Expecting a bonus that no row holds is an error.
    if (bonusCount(options) == 0)
        return 0;
    const auto first =
        std::find_if(rows.begin(), rows.end(), [](const tRow& row) { return !row.bonus.empty(); });
    if (first == rows.end())
        throw EImport(rows.front().line,
                      QStringLiteral("expected %1 bonus numbers, found 0").arg(bonusCount(options)));
    const auto missing = std::find_if(first, rows.end(), [](const tRow& row) { return row.bonus.empty(); });
    if (missing != rows.end())
        throw EImport(missing->line,
                      QStringLiteral("expected %1 bonus numbers, found 0").arg(bonusCount(options)));
    return int(first - rows.begin());
}

// The 0 for an empty list is what gives an era without bonus numbers a highestBonus of 0.
int largest(const std::vector<int>& numbers)
{
    return numbers.empty() ? 0 : *std::max_element(numbers.begin(), numbers.end());
}

// The highest number of each drawing, once for every pool.
std::vector<std::vector<int>> poolSignals(const std::vector<tRow>& rows, const tImportOptions& options)
{
    // Main 5 12 33 with bonus 41 gives the single signal 41 in a shared pool, but 33 and 41 when
    // the pools are separate. The entries follow the rows, so an index into a signal is also an
    // index into rows.
    std::vector<int> main;
    std::vector<int> bonus;
    for (const tRow& row : rows) {
        main.push_back(options.separatePool ? largest(row.main)
                                            : std::max(largest(row.main), largest(row.bonus)));
        bonus.push_back(largest(row.bonus));
    }
    if (bonusCount(options) > 0 && options.separatePool)
        return {main, bonus};
    return {main};
}

tZvhRange eraRange(const std::vector<tRow>& rows, int from, int to, const tImportOptions& options)
{
    // The era covers the rows from "from" up to but not including "to", and starts on the date of
    // its first drawing.
    tZvhRange range{PackDate(rows[std::size_t(from)].date), 0, 0};
    for (int i = from; i < to; ++i) {
        const tRow& row = rows[std::size_t(i)];
        range.highestMain = std::max(range.highestMain, largest(row.main));
        range.highestBonus = std::max(range.highestBonus, largest(row.bonus));
    }
    // In a digit game 9 belongs to the pool even if it has not been drawn yet.
    if (options.digits)
        range.highestMain = kHighestDigit;
    // A shared pool has one limit: main up to 45 and bonus up to 49 become 49 for both. An era
    // without a bonus keeps its 0.
    if (!options.separatePool && range.highestBonus > 0)
        range.highestMain = range.highestBonus = std::max(range.highestMain, range.highestBonus);
    return range;
}

QString eraText(const tZvhRange& range)
{
    return range.highestBonus > 0 ? QStringLiteral("main numbers up to %1, bonus up to %2")
                                        .arg(range.highestMain)
                                        .arg(range.highestBonus)
                                  : QStringLiteral("main numbers up to %1").arg(range.highestMain);
}

void noteEras(const std::vector<tRow>& rows, const std::vector<tEraStart>& starts,
              const std::vector<tZvhRange>& ranges, tImportNotes& notes)
{
    for (std::size_t e = 0; e < starts.size(); ++e) {
        const int end = e + 1 < starts.size() ? starts[e + 1].index : int(rows.size());
        const QDate first = rows[std::size_t(starts[e].index)].date;
        // The numbers only show that the pool shrank somewhere between the two rows; the era is
        // put at the later one, and the note gives both dates.
        if (starts[e].earliest < starts[e].index)
            notes << QStringLiteral("the pool shrank to %1 somewhere from %2 to %3; put at %3: "
                                    "if you know the date, give it with --range")
                         .arg(eraText(ranges[e]), isoDate(rows[std::size_t(starts[e].earliest)].date),
                              isoDate(first));
        const int drawings = end - starts[e].index;
        // The last era is left out, since it ends only because the file does.
        if (e + 1 < starts.size() && drawings < kFewDrawings)
            notes << QStringLiteral("the pool of %1 lasted only %2 from %3 to %4: confirm it with --range")
                         .arg(eraText(ranges[e]))
                         .arg(drawings == 1 ? QStringLiteral("1 drawing")
                                            : QStringLiteral("%1 drawings").arg(drawings))
                         .arg(isoDate(first), isoDate(rows[std::size_t(end - 1)].date));
    }
}

std::vector<tZvhRange> inferRanges(const std::vector<tRow>& rows, const tImportOptions& options,
                                   tImportNotes& notes)
{
    // A digit game has one pool throughout, so it gets a single era from row 0 and no search for
    // changes.
    const std::vector<tEraStart> starts =
        options.digits ? std::vector<tEraStart>{{0, 0}}
                       : EraStarts(poolSignals(rows, options), {firstBonusRow(rows, options)});
    // The limit is checked before the ranges are built, and the way out is a table given by hand.
    if (int(starts.size()) > kMaxRanges)
        throw EImport(0, QStringLiteral("found %1 eras of the number pool, more than the %2 a history holds; "
                                        "give the range table with --range")
                             .arg(starts.size())
                             .arg(kMaxRanges));
    std::vector<tZvhRange> ranges;
    for (std::size_t e = 0; e < starts.size(); ++e) {
        const int end = e + 1 < starts.size() ? starts[e + 1].index : int(rows.size());
        ranges.push_back(eraRange(rows, starts[e].index, end, options));
    }
    noteEras(rows, starts, ranges, notes);
    return ranges;
}

// The first drawing of the latest era, 0 when that is the first drawing.
int latestEraStart(const std::vector<tRow>& rows, const std::vector<tZvhRange>& ranges)
{
    // The result counts from 1, so an era starting at index 57 gives 58. If a given table starts
    // its last range after the last drawing, no row fits and the result is 0.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (PackDate(rows[i].date) >= ranges.back().from)
            return i == 0 ? 0 : int(i) + 1;
    return 0;
}

int defaultStart(const std::vector<tRow>& rows, const std::vector<tZvhRange>& ranges,
                 const tImportOptions& options)
{
    if (!options.defaultStart)
        return latestEraStart(rows, ranges);
    const int start = *options.defaultStart;
    const int n = int(rows.size());
    // For 200 drawings 1 to 200 and -1 to -200 are accepted, and 201 or -201 is refused. A 0
    // passes unchanged, the same value latestEraStart uses for the first drawing.
    if (start > n || -start > n)
        throw EImport(0, QStringLiteral("--start %1 is outside the %2 drawings: give 1 to %2 for the first "
                                        "drawing of the range, or -1 to -%2 for the last drawings")
                             .arg(start)
                             .arg(n));
    return start;
}

} // namespace

std::vector<tZvhRange> ParseRangeTable(const QString& text)
{
    std::vector<tZvhRange> ranges;
    for (const QString& entry : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList parts = entry.trimmed().split(QLatin1Char(':'));
        // highOk starts false because HIGH is required, bonusOk true because the third part is
        // optional.
        bool highOk = false;
        bool bonusOk = true;
        // With the order Unknown, 01/02/2010 is refused as ambiguous. "Nov 19, 1994" cannot be
        // used here either, as its comma splits the entry.
        const QDate date = parts.isEmpty() ? QDate() : ParseDrawDate(parts[0], tDateOrder::Unknown);
        const int high = parts.size() > 1 ? parts[1].toInt(&highOk) : 0;
        // "2010-01-01:49" gives the bonus the same limit as the main numbers, 49;
        // "2010-01-01:49:0" says that there is no bonus.
        const int bonus = parts.size() > 2 ? parts[2].toInt(&bonusOk) : high;
        if (parts.size() < 2 || parts.size() > 3 || !date.isValid() || !highOk || !bonusOk || high < 1 ||
            high > kHighestStored || bonus < 0 || bonus > kHighestStored)
            throw EImport(
                0, QStringLiteral("the range \"%1\" is not DATE:HIGH[:BONUSHIGH]").arg(entry.trimmed()));
        // The dates must strictly rise, because rangeFor takes the last match and latestEraStart
        // the last entry.
        if (!ranges.empty() && PackDate(date) <= ranges.back().from)
            throw EImport(
                0, QStringLiteral("the range \"%1\" is not after the one before it").arg(entry.trimmed()));
        ranges.push_back({PackDate(date), high, bonus});
    }
    if (ranges.empty())
        throw EImport(0, QStringLiteral("the range table is empty"));
    if (int(ranges.size()) > kMaxRanges)
        throw EImport(0, QStringLiteral("a history holds at most %1 ranges").arg(kMaxRanges));
    return ranges;
}

// The bonus limit is written even when it is 0, since ParseRangeTable would read a missing one as
// equal to the main limit.
QString RangeTableText(const std::vector<tZvhRange>& ranges)
{
    QStringList entries;
    for (const tZvhRange& range : ranges)
        entries << QStringLiteral("%1:%2:%3")
                       .arg(isoDate(range.from))
                       .arg(range.highestMain)
                       .arg(range.highestBonus);
    return entries.join(QLatin1Char(','));
}

tZvhDescription ImportCsv(const QByteArray& csv, const tImportOptions& options,
                          const tImportProgress& progress, tImportNotes* notes)
{
    // The options are checked first, so a bad one is reported before the CSV is parsed.
    checkOptions(options);
    tImportNotes found;
    const std::vector<tRow> rows = parseRows(csv, options, progress, found);
    std::vector<tZvhRange> ranges = options.ranges;
    // Inferred ranges come from the highest numbers of the rows themselves; only a given table can
    // contradict them and has to be checked.
    if (ranges.empty())
        ranges = inferRanges(rows, options, found);
    else
        checkAgainstRanges(rows, ranges, options);

    tZvhDescription d;
    d.lotteryName = options.lotteryName.trimmed();
    d.pickSize = options.pickSize;
    d.mainCount = options.mainCount;
    d.bonusCount = bonusCount(options);
    // Without bonus numbers there is no second pool, whatever the option says.
    d.separatePool = d.bonusCount > 0 && options.separatePool;
    d.fromZero = options.fromZero;
    d.ranges = ranges;
    d.defaultStart = defaultStart(rows, ranges, options);
    for (const tRow& row : rows)
        d.drawings.push_back({PackDate(row.date), row.main, row.bonus, 0});
    // The caller's list is extended only once everything has succeeded, so an import that throws
    // leaves it as it was.
    if (notes)
        *notes << found;
    return d;
}

// Suggests options from the rows without letting an EImport out, so it can also be used on a
// cut-off sample. What cannot be read is passed over, and the real import reports it later.
tImportOptions GuessImportOptions(const QByteArray& csv, const QString& lotteryName)
{
    constexpr int kRowsLooked = 500;
    tImportOptions options;
    options.lotteryName = lotteryName.left(kMaxNameLength);
    std::vector<tCsvRecord> records;
    try {
        records = ReadCsvRecords(csv);
    } catch (const EImport&) {
        // A sample cut inside a quoted field: guess from nothing.
    }
    if (records.empty())
        return options;
    const std::optional<tColumnMap> named = ColumnMapFromHeader(records.front().fields);
    const bool header = named.has_value() || !looksLikeData(records.front().fields);
    // Unlike columnMap, a header with unhelpful names leads to the default map here instead of an
    // error.
    const tColumnMap map = named.value_or(DefaultColumnMap());
    bool repeats = false;
    int highest = 0;
    int rows = 0;
    const std::vector<tRawRow> raw = rawRows(records, map, header);
    for (const tRawRow& row : raw) {
        std::vector<int> main, bonus;
        try {
            main = parseNumbers(row.main, 0);
            bonus = parseNumbers(row.bonus, 0);
        } catch (const EImport&) {
            continue;
        }
        // The counts follow the longest row, so an early era with fewer numbers does not lower
        // them.
        options.mainCount = std::max(options.mainCount, int(main.size()));
        options.bonusCount = std::max(options.bonusCount, int(bonus.size()));
        options.fromZero = options.fromZero || std::find(main.begin(), main.end(), 0) != main.end();
        // A set drops duplicates: 3 3 7 leaves two of three numbers, so a number repeats.
        repeats = repeats || std::set<int>(main.begin(), main.end()).size() < main.size();
        highest = std::max(highest, largest(main));
        // A bonus equal to a main number of its own row can only come from a separate pool.
        for (int b : bonus)
            options.separatePool =
                options.separatePool || std::find(main.begin(), main.end(), b) != main.end();
        if (++rows == kRowsLooked)
            break;
    }
    // Both signs are needed: a repeat beside a number such as 23 is not a digit game, and low
    // numbers alone prove nothing.
    options.digits = repeats && highest <= kHighestDigit;
    // Keeps the guess within what checkOptions accepts: 2 main numbers give a pick size of 3, and
    // 20 give 10.
    options.pickSize = std::clamp(options.mainCount, 3, 10);
    try {
        // Looks at all the rows, also those beyond the ones examined above, since the only proving
        // date may come late.
        options.dateOrder = provenOrder(raw);
    } catch (const EImport&) {
        // Dates both ways round: the import names the lines.
    }
    return options;
}

tZvhDescription ImportCsvFile(const QString& path, const tImportOptions& options,
                              const tImportProgress& progress, tImportNotes* notes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EImport(0, QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
    return ImportCsv(file.readAll(), options, progress, notes);
}

tZvhDescription ImportCsvToHistory(const QString& csvPath, const QString& historyPath,
                                   const tImportOptions& options, const tImportProgress& progress,
                                   tImportNotes* notes)
{
    // The whole import is done before the writer is called, so a CSV that fails does not touch the
    // history file.
    const tZvhDescription description = ImportCsvFile(csvPath, options, progress, notes);
    try {
        WriteZvh(description, historyPath);
    } catch (const EZvhWriter& error) {
        // Writer errors become EImport, so a caller needs to handle one type only; the line is 0
        // because no row is to blame.
        throw EImport(0, QString::fromStdString(error.what()));
    }
    return description;
}
