// Reads arbitrary bytes as an export rules text: the record read must write
// a text that reads back as the same record and writes the same text again.
#include "output/uExport.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const tExportRules rules = ExportRulesFromText(text);
    const QString written = ExportRulesToText(rules);
    const tExportRules again = ExportRulesFromText(written);
    if (!(again == rules) || ExportRulesToText(again) != written || rules.maxLineLength == 0)
        std::abort();
    return 0;
}
