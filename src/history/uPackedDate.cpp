/*
 * Converts between QDate and the packed 16-bit form and does day arithmetic on the packed form
 * directly, using its own month lengths.
 */
#include "history/uPackedDate.h"

#include <algorithm>

namespace {

constexpr int kFirstYear = 1950;

int packedYear(quint16 packed)
{
    return kFirstYear + (packed >> 9);
}

int packedMonth(quint16 packed)
{
    // Four bits can hold 0 to 15, so 0 reads as January and 13 to 15 as December.
    return std::clamp((packed >> 5) & 15, 1, 12);
}

quint16 packParts(int year, int month, int day)
{
    return quint16(((year - kFirstYear) & 127) << 9 | month << 5 | day);
}

} // namespace

quint16 PackDate(const QDate& date)
{
    // Subtracting 30 equals subtracting 1950 once masked to 7 bits, as 1920 is 15 * 128: 2024
    // gives 74 either way.
    return quint16(((date.year() - 30) & 127) << 9 | date.month() << 5 | date.day());
}

QDate UnpackDate(quint16 packed)
{
    const int year = packedYear(packed);
    const int month = packedMonth(packed);
    const int day = std::clamp(packed & 31, 1, PackedDaysInMonth(month, year));
    return QDate(year, month, day);
}

quint16 AddDaysToPackedDate(quint16 packed, int days)
{
    int year = packedYear(packed);
    int month = packedMonth(packed);
    int day = (packed & 31) + days;
    // 31 January 2023 plus 30 days is day 61, then 30 February, then 2 March.
    while (day > PackedDaysInMonth(month, year)) {
        day -= PackedDaysInMonth(month, year);
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
    while (day < 1) {
        if (--month < 1) {
            month = 12;
            --year;
        }
        day += PackedDaysInMonth(month, year);
    }
    return packParts(year, month, day);
}

int PackedDaysInMonth(int month, int year)
{
    // The sum equals year - 1948, and 1948 is itself divisible by 4.
    if (month == 2)
        return (year - kFirstYear + 2) % 4 == 0 ? 29 : 28;
    const bool odd = month % 2 == 1;
    if (month <= 7)
        return odd ? 31 : 30;
    return odd ? 30 : 31;
}
