// Imports arbitrary bytes as a draw-result CSV, with options taken from the
// first two bytes; whatever imports must write and read back unchanged.
#include "history/uZvh.h"
#include "uCsvImport.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

tImportOptions optionsFrom(uint8_t a, uint8_t b)
{
    tImportOptions options;
    options.lotteryName = QStringLiteral("Fuzz");
    options.mainCount = 1 + a % 8;
    options.pickSize = std::max(3, options.mainCount);
    options.bonusCount = (a >> 3) % 3;
    options.separatePool = a & 0x20;
    options.fromZero = a & 0x40;
    options.digits = a & 0x80;
    options.noBonus = b & 0x01;
    options.dateOrder = b & 0x02   ? tDateOrder::DayFirst
                        : b & 0x04 ? tDateOrder::MonthFirst
                                   : tDateOrder::Unknown;
    if (b & 0x08)
        options.columns = ParseColumnMap(QStringLiteral("date,main*%1,bonus").arg(options.mainCount));
    return options;
}

void readBack(const tZvhDescription& d)
{
    tZvh zvh;
    if (!zvh.OpenData(EncodeZvh(d, true), QStringLiteral("fuzz.aqd")) ||
        zvh.DrawingCount() != int(d.drawings.size()))
        std::abort();
    for (int i = 1; i <= zvh.DrawingCount(); ++i) {
        const tZvhDrawing& w = d.drawings[std::size_t(i - 1)];
        const quint8* record = zvh.Drawing(i);
        if (zvh.PackedDate(i) != w.date)
            std::abort();
        for (std::size_t p = 0; p < w.main.size(); ++p)
            if (zvh.NumberOf(record[3 + p]) != w.main[p])
                std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const QByteArray csv(reinterpret_cast<const char*>(data) + 2, qsizetype(size - 2));
    try {
        readBack(ImportCsv(csv, optionsFrom(data[0], data[1])));
    } catch (const EImport&) {
        // Refused with a reason: what the importer is for.
    } catch (const EZvhWriter&) {
        // Drawings the file layout cannot hold, such as more than a history keeps.
    }
    return 0;
}
