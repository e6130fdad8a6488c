/*
 * Works out what the columns of a CSV hold, so that a reader can sort the fields of a row by
 * column index. The map comes from text such as "date,main*5", from the names in a header row, or
 * from a fixed fallback. The text form throws EImport on a bad entry, while the header form
 * answers nullopt and leaves the choice to its caller. Both accept a map only with exactly one
 * date column and at least one main column.
 */
#include "uCsvColumns.h"

#include "uImportError.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

constexpr int kMostColumns = 200;

// Digits and blanks go too: "Ball 1" becomes "ball" and "N1" becomes just "n".
QString plainName(const QString& name)
{
    QString plain = name.toLower();
    static const QRegularExpression notLetters(QStringLiteral("[^a-z]"));
    plain.remove(notLetters);
    return plain;
}

bool containsAny(const QString& text, std::initializer_list<const char*> words)
{
    return std::any_of(words.begin(), words.end(),
                       [&](const char* word) { return text.contains(QLatin1String(word)); });
}

// Names that look like numbers or bonus columns but hold something else.
bool otherColumn(const QString& plain)
{
    return containsAny(plain, {"play", "multiplier", "jackpot", "prize", "winners", "machine", "set", "id",
                               "estimated", "rollover", "sales", "day", "week"}) ||
           (plain.startsWith(QLatin1String("draw")) &&
            containsAny(plain, {"number", "no", "num", "nr", "id"}) &&
            !plain.contains(QLatin1String("ball")));
}

// The order of the tests decides names that fit several lists. "Power Play" must meet otherColumn
// before the word "power" makes it a bonus, and "Bonus Ball" must be tested for bonus before
// "ball" makes it main.
tColumnRole roleOfName(const QString& name)
{
    const QString plain = plainName(name);
    if (plain.contains(QLatin1String("date")))
        return tColumnRole::Date;
    if (plain.isEmpty() || otherColumn(plain))
        return tColumnRole::Skip;
    if (containsAny(plain, {"bonus", "mega", "power", "star", "lucky", "extra", "supp", "special"}))
        return tColumnRole::Bonus;
    // The "n1" form is matched on the trimmed name, because plainName has already dropped the
    // digit.
    if (containsAny(plain, {"main", "ball", "number", "num", "winning", "result"}) ||
        QRegularExpression(QStringLiteral("^n\\d+$")).match(name.trimmed().toLower()).hasMatch())
        return tColumnRole::Main;
    return tColumnRole::Skip;
}

std::optional<tColumnRole> roleOfWord(const QString& word)
{
    if (word == QLatin1String("date"))
        return tColumnRole::Date;
    if (word == QLatin1String("main"))
        return tColumnRole::Main;
    if (word == QLatin1String("bonus"))
        return tColumnRole::Bonus;
    if (word == QLatin1String("skip"))
        return tColumnRole::Skip;
    return std::nullopt;
}

bool namesDateAndNumbers(const std::vector<tColumnRole>& roles)
{
    return std::count(roles.begin(), roles.end(), tColumnRole::Date) == 1 &&
           std::count(roles.begin(), roles.end(), tColumnRole::Main) > 0;
}

} // namespace

bool tColumnMap::HasBonusColumn() const
{
    return std::find(roles.begin(), roles.end(), tColumnRole::Bonus) != roles.end();
}

// Columns past the end of the list take rest, so a short list can describe rows of any width.
tColumnRole tColumnMap::RoleOf(qsizetype column) const
{
    return column < qsizetype(roles.size()) ? roles[std::size_t(column)] : rest;
}

tColumnMap ParseColumnMap(const QString& text)
{
    tColumnMap map;
    for (const QString& raw : text.split(QLatin1Char(','))) {
        const QString entry = raw.trimmed().toLower();
        const QStringList parts = entry.split(QLatin1Char('*'));
        bool ok = parts.size() <= 2;
        const int times = parts.size() == 2 ? parts[1].toInt(&ok) : 1;
        const std::optional<tColumnRole> role = roleOfWord(parts[0]);
        // A count that is no number clears ok through toInt, and "main*2*3" fails on its three
        // parts.
        if (!ok || !role || times < 1 || int(map.roles.size()) + times > kMostColumns)
            throw EImport(0, QStringLiteral("--columns: \"%1\" is not date, main, bonus or skip, "
                                            "optionally followed by *COUNT")
                                 .arg(raw.trimmed()));
        map.roles.insert(map.roles.end(), std::size_t(times), *role);
    }
    if (!namesDateAndNumbers(map.roles))
        throw EImport(0, QStringLiteral("--columns needs one date column and at least one main column"));
    return map;
}

std::optional<tColumnMap> ColumnMapFromHeader(const QStringList& names)
{
    tColumnMap map;
    for (const QString& name : names)
        map.roles.push_back(roleOfName(name));
    if (!namesDateAndNumbers(map.roles))
        return std::nullopt;
    return map;
}

tColumnMap DefaultColumnMap()
{
    // One listed role is enough: column 0 is the date, and column 1 or column 7 falls through to
    // rest, which is Main here.
    return {{tColumnRole::Date}, tColumnRole::Main};
}
