#include "uCsvImport.h"

#include "history/uPackedDate.h"
#include "qelutils/uCodePage.h"
#include "uRangeInference.h"

#include <QFile>

#include <algorithm>
#include <set>

namespace {

constexpr int kHighestStored = 99;
constexpr int kFirstYear = 1950;
constexpr int kLastYear = 2077;
constexpr int kHighestDigit = 9;
constexpr int kMaxRanges = 10;
constexpr int kMaxNameLength = 29;
constexpr int kProgressLines = 2000;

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

QDate parseDate(const QString& text)
{
    const QDate date = QDate::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid() || date.year() < kFirstYear || date.year() > kLastYear)
        return {};
    return date;
}

std::vector<int> parseNumbers(const QString& field, int line)
{
    std::vector<int> numbers;
    for (const QString& word : field.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int value = word.toInt(&ok, 10);
        if (!ok)
            throw EImport(line, QStringLiteral("\"%1\" is not a number").arg(word));
        numbers.push_back(value);
    }
    return numbers;
}

int lowest(const tImportOptions& options)
{
    return options.fromZero ? 0 : 1;
}

int highestAllowed(const tImportOptions& options)
{
    return options.digits ? kHighestDigit : kHighestStored - (options.fromZero ? 1 : 0);
}

void checkOptions(const tImportOptions& options)
{
    if (options.lotteryName.trimmed().isEmpty())
        throw EImport(0, QStringLiteral("the lottery needs a name"));
    if (StringToCp1252(options.lotteryName).size() > kMaxNameLength)
        throw EImport(0, QStringLiteral("the lottery name is longer than %1 characters").arg(kMaxNameLength));
    if (options.pickSize < 3 || options.pickSize > 12)
        throw EImport(0, QStringLiteral("the pick size must be 3 to 12"));
    if (options.mainCount < 1 || options.mainCount > kHighestStored)
        throw EImport(0, QStringLiteral("the count of main numbers must be 1 to %1").arg(kHighestStored));
    if (options.bonusCount < 0 || options.bonusCount > kHighestStored)
        throw EImport(0, QStringLiteral("the count of bonus numbers must be 0 to %1").arg(kHighestStored));
}

void checkCount(const std::vector<int>& numbers, int expected, int line, const char* what)
{
    if (int(numbers.size()) != expected)
        throw EImport(line, QStringLiteral("expected %1 %2 numbers, found %3")
                                .arg(expected)
                                .arg(QLatin1String(what))
                                .arg(numbers.size()));
}

void checkRepeats(const std::vector<int>& numbers, int line)
{
    std::set<int> seen;
    for (int number : numbers)
        if (!seen.insert(number).second)
            throw EImport(line, QStringLiteral("the number %1 is drawn twice").arg(number));
}

void checkNumbers(const tRow& row, const tImportOptions& options)
{
    const int top = highestAllowed(options);
    for (const std::vector<int>* numbers : {&row.main, &row.bonus})
        for (int number : *numbers)
            if (number < lowest(options) || number > top)
                throw EImport(row.line, QStringLiteral("the number %1 is out of range %2..%3")
                                            .arg(number)
                                            .arg(lowest(options))
                                            .arg(top));
    if (options.digits)
        return;
    if (options.separatePool) {
        checkRepeats(row.main, row.line);
        checkRepeats(row.bonus, row.line);
    } else {
        std::vector<int> all = row.main;
        all.insert(all.end(), row.bonus.begin(), row.bonus.end());
        checkRepeats(all, row.line);
    }
}

tRow parseRow(const QString& text, int line, const tImportOptions& options)
{
    const QStringList fields = text.split(QLatin1Char(','));
    if (fields.size() < 2 || fields.size() > 3)
        throw EImport(line, QStringLiteral("expected a date, the main numbers and the bonus numbers"));
    tRow row{line, parseDate(fields[0]), parseNumbers(fields[1], line),
             fields.size() > 2 ? parseNumbers(fields[2], line) : std::vector<int>{}};
    if (!row.date.isValid())
        throw EImport(line, QStringLiteral("\"%1\" is not a date YYYY-MM-DD from %2 to %3")
                                .arg(fields[0].trimmed())
                                .arg(kFirstYear)
                                .arg(kLastYear));
    checkCount(row.main, options.mainCount, line, "main");
    checkCount(row.bonus, options.bonusCount, line, "bonus");
    checkNumbers(row, options);
    return row;
}

std::vector<tRow> parseRows(const QByteArray& csv, const tImportOptions& options,
                            const tImportProgress& progress)
{
    const QStringList lines = QString::fromUtf8(csv).split(QLatin1Char('\n'));
    std::vector<tRow> rows;
    for (int i = 0; i < lines.size(); ++i) {
        const QString text = lines[i].trimmed();
        const bool header = i == 0 && !parseDate(text.section(QLatin1Char(','), 0, 0)).isValid();
        if (!text.isEmpty() && !header) {
            rows.push_back(parseRow(text, i + 1, options));
            if (rows.size() > 1 && rows.back().date < rows[rows.size() - 2].date)
                throw EImport(i + 1,
                              QStringLiteral("the date %1 is before the date %2 of the row above")
                                  .arg(isoDate(rows.back().date), isoDate(rows[rows.size() - 2].date)));
        }
        if (progress && (i + 1) % kProgressLines == 0)
            progress(i + 1, int(lines.size()));
    }
    if (progress)
        progress(int(lines.size()), int(lines.size()));
    if (rows.empty())
        throw EImport(0, QStringLiteral("the CSV holds no drawings"));
    return rows;
}

const tZvhRange& rangeFor(const std::vector<tZvhRange>& ranges, quint16 date)
{
    std::size_t entry = 0;
    for (std::size_t j = 1; j < ranges.size(); ++j)
        if (ranges[j].from <= date)
            entry = j;
    return ranges[entry];
}

void checkAgainstRanges(const std::vector<tRow>& rows, const std::vector<tZvhRange>& ranges)
{
    for (const tRow& row : rows) {
        const tZvhRange& range = rangeFor(ranges, PackDate(row.date));
        for (const auto& [numbers, highest] :
             {std::pair{&row.main, range.highestMain}, {&row.bonus, range.highestBonus}})
            for (int number : *numbers)
                if (number > highest)
                    throw EImport(row.line,
                                  QStringLiteral("the number %1 is above the highest number %2 in use on %3")
                                      .arg(number)
                                      .arg(highest)
                                      .arg(isoDate(row.date)));
    }
}

int largest(const std::vector<int>& numbers)
{
    return numbers.empty() ? 0 : *std::max_element(numbers.begin(), numbers.end());
}

// The highest number of each drawing, once for every pool.
std::vector<std::vector<int>> poolSignals(const std::vector<tRow>& rows, const tImportOptions& options)
{
    std::vector<int> main;
    std::vector<int> bonus;
    for (const tRow& row : rows) {
        main.push_back(options.separatePool ? largest(row.main)
                                            : std::max(largest(row.main), largest(row.bonus)));
        bonus.push_back(largest(row.bonus));
    }
    if (options.bonusCount > 0 && options.separatePool)
        return {main, bonus};
    return {main};
}

std::vector<tZvhRange> inferRanges(const std::vector<tRow>& rows, const tImportOptions& options)
{
    const std::vector<int> starts =
        options.digits ? std::vector<int>{0} : EraStarts(poolSignals(rows, options));
    if (int(starts.size()) > kMaxRanges)
        throw EImport(0, QStringLiteral("found %1 eras of the number pool, more than the %2 a history holds; "
                                        "give the range table with --range")
                             .arg(starts.size())
                             .arg(kMaxRanges));
    std::vector<tZvhRange> ranges;
    for (std::size_t e = 0; e < starts.size(); ++e) {
        const int end = e + 1 < starts.size() ? starts[e + 1] : int(rows.size());
        tZvhRange range{PackDate(rows[std::size_t(starts[e])].date), 0, 0};
        for (int i = starts[e]; i < end; ++i) {
            const tRow& row = rows[std::size_t(i)];
            range.highestMain = std::max(range.highestMain, largest(row.main));
            range.highestBonus = std::max(range.highestBonus, largest(row.bonus));
        }
        if (options.digits)
            range.highestMain = kHighestDigit;
        if (options.bonusCount == 0)
            range.highestBonus = 0;
        else if (!options.separatePool)
            range.highestMain = range.highestBonus = std::max(range.highestMain, range.highestBonus);
        ranges.push_back(range);
    }
    return ranges;
}

// The first drawing of the latest era, 0 when that is the first drawing.
int latestEraStart(const std::vector<tRow>& rows, const std::vector<tZvhRange>& ranges)
{
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (PackDate(rows[i].date) >= ranges.back().from)
            return i == 0 ? 0 : int(i) + 1;
    return 0;
}

} // namespace

EImport::EImport(int line, const QString& reason)
    : std::runtime_error(
          (line > 0 ? QStringLiteral("line %1: %2").arg(line).arg(reason) : reason).toStdString()),
      line_(line)
{}

std::vector<tZvhRange> ParseRangeTable(const QString& text)
{
    std::vector<tZvhRange> ranges;
    for (const QString& entry : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList parts = entry.trimmed().split(QLatin1Char(':'));
        bool highOk = false;
        bool bonusOk = true;
        const QDate date = parts.isEmpty() ? QDate() : parseDate(parts[0]);
        const int high = parts.size() > 1 ? parts[1].toInt(&highOk) : 0;
        const int bonus = parts.size() > 2 ? parts[2].toInt(&bonusOk) : high;
        if (parts.size() < 2 || parts.size() > 3 || !date.isValid() || !highOk || !bonusOk || high < 1 ||
            high > kHighestStored || bonus < 0 || bonus > kHighestStored)
            throw EImport(
                0, QStringLiteral("the range \"%1\" is not DATE:HIGH[:BONUSHIGH]").arg(entry.trimmed()));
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

QString RangeTableText(const std::vector<tZvhRange>& ranges)
{
    QStringList entries;
    for (const tZvhRange& range : ranges)
        entries << QStringLiteral("%1:%2:%3")
                       .arg(isoDate(UnpackDate(range.from)))
                       .arg(range.highestMain)
                       .arg(range.highestBonus);
    return entries.join(QLatin1Char(','));
}

tZvhDescription ImportCsv(const QByteArray& csv, const tImportOptions& options,
                          const tImportProgress& progress)
{
    checkOptions(options);
    const std::vector<tRow> rows = parseRows(csv, options, progress);
    std::vector<tZvhRange> ranges = options.ranges;
    if (ranges.empty())
        ranges = inferRanges(rows, options);
    else
        checkAgainstRanges(rows, ranges);

    tZvhDescription d;
    d.lotteryName = options.lotteryName.trimmed();
    d.pickSize = options.pickSize;
    d.mainCount = options.mainCount;
    d.bonusCount = options.bonusCount;
    d.separatePool = options.bonusCount > 0 && options.separatePool;
    d.fromZero = options.fromZero;
    d.ranges = ranges;
    d.defaultStart = options.defaultStart.value_or(latestEraStart(rows, ranges));
    for (const tRow& row : rows)
        d.drawings.push_back({PackDate(row.date), row.main, row.bonus, 0});
    return d;
}

tImportOptions GuessImportOptions(const QByteArray& csv, const QString& lotteryName)
{
    constexpr int kRowsLooked = 500;
    tImportOptions options;
    options.lotteryName = lotteryName.left(kMaxNameLength);
    bool repeats = false;
    int highest = 0;
    int rows = 0;
    for (const QString& raw : QString::fromUtf8(csv).split(QLatin1Char('\n'))) {
        const QStringList fields = raw.trimmed().split(QLatin1Char(','));
        if (fields.size() < 2 || !parseDate(fields[0]).isValid())
            continue;
        std::vector<int> main, bonus;
        try {
            main = parseNumbers(fields[1], 0);
            bonus = fields.size() > 2 ? parseNumbers(fields[2], 0) : std::vector<int>{};
        } catch (const EImport&) {
            continue;
        }
        options.mainCount = std::max(options.mainCount, int(main.size()));
        options.bonusCount = std::max(options.bonusCount, int(bonus.size()));
        options.fromZero = options.fromZero || std::find(main.begin(), main.end(), 0) != main.end();
        repeats = repeats || std::set<int>(main.begin(), main.end()).size() < main.size();
        highest = std::max(highest, largest(main));
        for (int b : bonus)
            options.separatePool =
                options.separatePool || std::find(main.begin(), main.end(), b) != main.end();
        if (++rows == kRowsLooked)
            break;
    }
    options.digits = repeats && highest <= kHighestDigit;
    options.pickSize = std::clamp(options.mainCount, 3, 10);
    return options;
}

tZvhDescription ImportCsvFile(const QString& path, const tImportOptions& options,
                              const tImportProgress& progress)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EImport(0, QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
    return ImportCsv(file.readAll(), options, progress);
}

tZvhDescription ImportCsvToHistory(const QString& csvPath, const QString& historyPath,
                                   const tImportOptions& options, const tImportProgress& progress)
{
    const tZvhDescription description = ImportCsvFile(csvPath, options, progress);
    try {
        WriteZvh(description, historyPath);
    } catch (const EZvhWriter& error) {
        throw EImport(0, QString::fromStdString(error.what()));
    }
    return description;
}
