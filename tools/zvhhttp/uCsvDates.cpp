/*
 * Reads the dates of drawings from text and settles whether numeric dates put the day or the month
 * first. The text is first stripped of weekday and time, then matched against four anchored
 * patterns. Only the all-numeric form with the year last depends on the order, so a caller has to
 * run ProvenDateOrder over the dates, or be given the order, before it parses such a date. Failure
 * to parse shows as an invalid QDate, whereas contradicting dates throw EImport.
 */
#include "uCsvDates.h"

#include "uImportError.h"

#include <QRegularExpression>

#include <vector>

namespace {

const QRegularExpression& isoForm()
{
    static const QRegularExpression form(QStringLiteral("^(\\d{4})[-/.](\\d{1,2})[-/.](\\d{1,2})$"));
    return form;
}

const QRegularExpression& dayMonthForm()
{
    static const QRegularExpression form(QStringLiteral("^(\\d{1,2})[-/.](\\d{1,2})[-/.](\\d{4})$"));
    return form;
}

const QRegularExpression& monthNameForm()
{
    static const QRegularExpression form(QStringLiteral("^(\\d{1,2})[- ]([A-Za-z]{3,9})\\.?[- ,]+(\\d{4})$"));
    return form;
}

const QRegularExpression& monthFirstNameForm()
{
    static const QRegularExpression form(QStringLiteral("^([A-Za-z]{3,9})\\.? (\\d{1,2}),? (\\d{4})$"));
    return form;
}

// The date alone, without a weekday before it or a time of day after it.
QString datePart(const QString& text)
{
    // "Sat, 19-Nov-1994 20:30" loses " 20:30" and then "Sat, ", leaving "19-Nov-1994" for the
    // anchored patterns.
    QString date = text.trimmed();
    static const QRegularExpression time(QStringLiteral("[T ]\\d{1,2}:\\d{2}.*$"));
    static const QRegularExpression weekday(QStringLiteral("^(mon|tue|wed|thu|fri|sat|sun)[a-z]*\\.?,?\\s+"),
                                            QRegularExpression::CaseInsensitiveOption);
    date.remove(time);
    date.remove(weekday);
    return date.trimmed();
}

int monthOfName(const QString& name)
{
    static const char* const names[] = {"january",   "february", "march",    "april",
                                        "may",       "june",     "july",     "august",
                                        "september", "october",  "november", "december"};
    const QString lower = name.toLower();
    for (int m = 0; m < 12; ++m) {
        const QString full = QLatin1String(names[m]);
        // Besides the full name, a beginning of three or four letters counts: "sep" and "sept"
        // give 9, "octob" gives 0. Three letters are enough to tell the months apart.
        if (full == lower || (lower.size() >= 3 && full.startsWith(lower) && lower.size() <= 4))
            return m + 1;
    }
    return 0;
}

QDate checkedDate(int year, int month, int day)
{
    const QDate date(year, month, day);
    // QDate refuses days such as 31 February; the year limits come on top.
    if (!date.isValid() || year < kFirstHistoryYear || year > kLastHistoryYear)
        return {};
    return date;
}

} // namespace

std::optional<tDateOrder> ParseDateOrder(const QString& text)
{
    if (text == QLatin1String("mdy"))
        return tDateOrder::MonthFirst;
    if (text == QLatin1String("dmy"))
        return tDateOrder::DayFirst;
    return std::nullopt;
}

bool IsNumericDayMonth(const QString& text)
{
    // Only the shape counts, so 25/12/2020 is true as well.
    return dayMonthForm().match(datePart(text)).hasMatch();
}

tDateOrder ProvenDateOrder(const QStringList& dates, const std::vector<int>& lines)
{
    int dayFirstLine = 0;
    int monthFirstLine = 0;
    for (qsizetype i = 0; i < dates.size(); ++i) {
        const QRegularExpressionMatch m = dayMonthForm().match(datePart(dates[i]));
        if (!m.hasMatch())
            continue;
        const int first = m.captured(1).toInt();
        const int second = m.captured(2).toInt();
        if (first > 12 && second <= 12 && dayFirstLine == 0)
            dayFirstLine = lines[std::size_t(i)];
        if (second > 12 && first <= 12 && monthFirstLine == 0)
            monthFirstLine = lines[std::size_t(i)];
    }
    // The later of the two lines is reported, as the contradiction first shows there.
    if (dayFirstLine && monthFirstLine)
        throw EImport(std::max(dayFirstLine, monthFirstLine),
                      QStringLiteral("the dates are day first on line %1 and month first on line %2")
                          .arg(dayFirstLine)
                          .arg(monthFirstLine));
    if (dayFirstLine)
        return tDateOrder::DayFirst;
    if (monthFirstLine)
        return tDateOrder::MonthFirst;
    return tDateOrder::Unknown;
}

QDate ParseDrawDate(const QString& text, tDateOrder order)
{
    const QString date = datePart(text);
    QRegularExpressionMatch m = isoForm().match(date);
    if (m.hasMatch())
        return checkedDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    m = monthNameForm().match(date);
    if (m.hasMatch()) {
        const int month = monthOfName(m.captured(2));
        return month == 0 ? QDate() : checkedDate(m.captured(3).toInt(), month, m.captured(1).toInt());
    }
    m = monthFirstNameForm().match(date);
    if (m.hasMatch()) {
        const int month = monthOfName(m.captured(1));
        return month == 0 ? QDate() : checkedDate(m.captured(3).toInt(), month, m.captured(2).toInt());
    }
    m = dayMonthForm().match(date);
    // Without an order 4/5/2020 stays unread rather than guessed; DayFirst makes it 4 May,
    // MonthFirst 5 April.
    if (!m.hasMatch() || order == tDateOrder::Unknown)
        return {};
    const int first = m.captured(1).toInt();
    const int second = m.captured(2).toInt();
    const int year = m.captured(3).toInt();
    return order == tDateOrder::DayFirst ? checkedDate(year, second, first)
                                         : checkedDate(year, first, second);
}
