// Reads arbitrary bytes as a versions file and as its body: whatever
// unpacks must split into four sections, packing a body must read back the
// same, and every entry found must yield its values without running past
// its own text.
#include "online/uAlerts.h"
#include "online/uVersionsFile.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void checkSections(const QByteArray& body)
{
    const tVersionsSections sections = tVersionsSections::Parse(body);
    check(sections.sections.size() == 4);
    for (int n = 1; n <= 4; ++n)
        check(sections.Section(n).isEmpty() || sections.Section(n).startsWith(u'['));
    for (const auto& [name, values] : SectionEntries(sections.Section(1))) {
        const int at = EntryPosition(sections.Section(1), name);
        if (at >= 0)
            check(!EntryValue(sections.Section(1), at, 1).contains(u';'));
    }
    for (const tAlertEntry& entry : AlertEntries(sections.Section(3))) {
        check(!entry.ShownTitle().isEmpty());
        AlertEligible(entry, 0x5);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const tVersionsBody unpacked = UnpackVersions(input, QStringLiteral("fuzz"));
    check(unpacked.error.isEmpty() || unpacked.body.isEmpty());
    if (unpacked.error.isEmpty())
        checkSections(unpacked.body);
    checkSections(input);

    for (const bool compress : {false, true}) {
        const tVersionsBody again = UnpackVersions(PackVersions(input, compress), QStringLiteral("fuzz"));
        check(again.error.isEmpty() && again.body == input);
    }
    check(DescrambleLocalCopy(ScrambleLocalCopy(input)) == input);
    const QByteArray message = UnpackMessageFile(input);
    check(UnpackMessageFile(PackMessageFile(input)) == input);
    Q_UNUSED(message);
    return 0;
}
