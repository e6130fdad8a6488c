// Reads arbitrary text as the prize settings of a lottery: the record read
// writes a text that reads back as the same record, and never counts more
// than it can hold.
#include "tools/uPrizeSettings.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

// The record as its text keeps it: the groups up to bonusToUse.
bool sameAsWritten(const tPrizeSettings& read, const tPrizeSettings& again)
{
    if (again.bonusToUse != read.bonusToUse)
        return false;
    for (int b = 0; b <= read.bonusToUse; ++b)
        for (int m = 0; m <= tPrizeSettings::kHighestValueMatch; ++m)
            if (again.Counts(m, b) != read.Counts(m, b) ||
                (read.Counts(m, b) && again.values[b][m] != read.values[b][m]))
                return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const tPrizeSettings read = PrizeSettingsFromText(text);
    check(read.bonusToUse >= 0 && read.bonusToUse < tPrizeSettings::kBonusLevels);
    check(read.second >= 0 && read.second <= 255);
    for (int b = 0; b < tPrizeSettings::kBonusLevels; ++b)
        check(read.sets[b] >> (tPrizeSettings::kHighestValueMatch + 1) == 0);
    const QString written = PrizeSettingsToText(read);
    const tPrizeSettings again = PrizeSettingsFromText(written);
    check(sameAsWritten(read, again));
    check(PrizeSettingsToText(again) == written);
    return 0;
}
