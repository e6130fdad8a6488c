// Reads arbitrary bytes as a settings file: what it writes back must read
// back the same, values with line breaks must not add lines, and every value
// taken as a window placement must land on the work area.
#include "storage/uConfig.h"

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

void checkPlacement(const QString& text)
{
    tFormPlacement form;
    form.minimum = QSize(300, 400);
    form.workArea = QRect(-100, 20, 1280, 1000);
    ApplyPlacementText(text, form);
    check(form.workArea.contains(form.geometry));
    check(form.geometry.width() >= 300 && form.geometry.height() >= 400);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::unique_ptr<tConfig> config = tConfig::FromText(input);
    const QByteArray text = config->Text();
    const std::unique_ptr<tConfig> again = tConfig::FromText(text);
    check(again->Text() == text);
    check(again->Sections() == config->Sections());

    for (const QString& section : config->Sections())
        for (const QString& key : config->Keys(section)) {
            const QString value = config->ReadString(section, key, QStringLiteral("\x01"));
            check(again->ReadString(section, key, {}) == value);
            checkPlacement(value);
        }

    // A value holding the input's own line breaks stays one value.
    const QString value = QString::fromLatin1(input.left(200));
    again->WriteString(QStringLiteral("fuzz"), QStringLiteral("value"), value);
    const QStringList sections = again->Sections();
    const std::unique_ptr<tConfig> third = tConfig::FromText(again->Text());
    check(third->Sections() == sections);
    check(third->ReadString(QStringLiteral("fuzz"), QStringLiteral("value"), {}).size() == value.size());

    third->SweepEmpty();
    for (const QString& section : third->Sections())
        for (const QString& key : third->Keys(section))
            check(!third->ReadString(section, key, {}).trimmed().isEmpty());
    return 0;
}
