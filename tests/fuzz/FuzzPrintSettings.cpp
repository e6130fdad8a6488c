// Reads arbitrary bytes as a settings file and takes its page settings: they
// stay within their bounds, and written and read again they come back the
// same (margins to the three decimals they are written with).
#include "output/uPrintSettings.h"
#include "storage/uConfig.h"

#include <QByteArray>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void checkBounds(const tPrintSettings& s)
{
    for (const double margin : s.margins)
        check(std::isfinite(margin) && margin >= 0);
    for (const tFontRec* font : {&s.mainFont, &s.headingFont})
        check(font->size >= 1 && font->size <= 500 && font->colour <= 0xFFFFFF && !font->name.isEmpty());
    check(s.headingBackground <= 0xFFFFFF);
}

bool sameAfterWriting(tPrintSettings read, const tPrintSettings& again)
{
    for (int side = 0; side < 4; ++side) {
        const double margin = read.margins[std::size_t(side)];
        const double back = again.margins[std::size_t(side)];
        if (std::fabs(margin - back) > 0.0005 + std::fabs(margin) * 1e-12)
            return false;
        read.margins[std::size_t(side)] = back;
    }
    return read == again;
}

QByteArray writtenText(const tPrintSettings& settings)
{
    const std::unique_ptr<tConfig> config = tConfig::FromText({});
    WritePrintSettings(*config, settings);
    return config->Text();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const tPrintSettings read = ReadPrintSettings(*tConfig::FromText(input), QString());
    checkBounds(read);
    const QByteArray written = writtenText(read);
    const tPrintSettings again = ReadPrintSettings(*tConfig::FromText(written), QString());
    check(sameAfterWriting(read, again));
    check(writtenText(again) == written);
    (void)FontCaption(read.mainFont);
    return 0;
}
