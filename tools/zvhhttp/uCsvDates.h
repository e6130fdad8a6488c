#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

// Dates of draw-result files: YYYY-MM-DD (or YYYY/MM/DD), MM/DD/YYYY or
// DD/MM/YYYY (also with dots or dashes), DD-Mon-YYYY (English month names,
// also spelt out, blanks or dashes between) or "Nov 19, 1994"; a weekday
// before the date and a time after it are left out. Years 1950 to 2077, the years a history holds.

enum class tDateOrder
{
    Unknown,    // not given: taken from the file when it proves the order
    MonthFirst, // MM/DD/YYYY
    DayFirst,   // DD/MM/YYYY
};

// "mdy" or "dmy"; nullopt for anything else.
std::optional<tDateOrder> ParseDateOrder(const QString& text);

// The order the numeric dates of a file prove: a first part above 12 means
// day first, a second part above 12 month first. Unknown when no date shows
// it; throws EImport when the dates show both (naming the line).
tDateOrder ProvenDateOrder(const QStringList& dates, const std::vector<int>& lines);

// True when the text is a date whose day and month could be either way round.
bool IsNumericDayMonth(const QString& text);

// An invalid date when the text is not one of the forms, is outside the years
// or needs an order that is Unknown.
QDate ParseDrawDate(const QString& text, tDateOrder order);

constexpr int kFirstHistoryYear = 1950;
constexpr int kLastHistoryYear = 2077;
