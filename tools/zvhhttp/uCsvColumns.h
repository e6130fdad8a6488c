#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// Which column of a draw-result CSV holds what. A numbers column may hold
// one number or several separated by blanks or dashes.

enum class tColumnRole
{
    Skip,
    Date,
    Main,
    Bonus,
};

struct tColumnMap
{
    std::vector<tColumnRole> roles;
    tColumnRole rest = tColumnRole::Skip; // of the columns beyond the list
    bool HasBonusColumn() const;
    tColumnRole RoleOf(qsizetype column) const;
};

// "date,main*5,bonus,skip": roles in column order, "*N" repeats one N times.
// Throws EImport naming the bad entry.
tColumnMap ParseColumnMap(const QString& text);

// The map a header line names ("Draw Date,Winning Numbers,Mega Ball",
// "DrawDate,Ball 1,...,Bonus Ball", "date,main,bonus"); nullopt when the
// names do not show a date and at least one numbers column.
std::optional<tColumnMap> ColumnMapFromHeader(const QStringList& names);

// Without a header: the date first, numbers in every other column.
tColumnMap DefaultColumnMap();
