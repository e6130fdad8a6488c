#pragma once

#include <QDate>
#include <QtGlobal>

// A packed date: day in bits 0-4, month in bits 5-8, year - 1950 in bits 9-15
// (years 1950 to 2077).

quint16 PackDate(const QDate& date);

// The calendar date; a month outside 1..12 and a day outside the month are
// clamped into range.
QDate UnpackDate(quint16 packed);

// Adds days (negative ones too), carrying whole months and years.
quint16 AddDaysToPackedDate(quint16 packed, int days);

// Days of a month by the packed-date calendar (February has 29 days in years divisible by 4).
int PackedDaysInMonth(int month, int year);
