/*
 * Adds a made wheel to the user's library by loading every entry into memory, appending the new
 * one and writing the whole list back. The save passes through four gates in order: the result
 * must offer tickets, an existing library must read completely, its keys must not include the new
 * key, and the write must succeed. Exceptions from the library reader and writer are caught here
 * and turned into text for the user.
 */
#include "make/uUserLibrary.h"

#include "engine/uCIndex.h"
#include "engine/uCombi.h"
#include "qelutils/qelutils.h"
#include "uLibWriter.h"
#include "uWl6/uWl6.h"

#include <QFileInfo>

#include <algorithm>

namespace {

// Every wheel of the library, or none when one of them cannot be read.
std::optional<std::vector<tLibWheel>> readWheels(const QString& path, QString& why)
{
    std::vector<tLibWheel> wheels;
    try {
        // An EWlib thrown anywhere in this block discards the wheels gathered so far. A partial
        // list must not get out, because the caller writes its list back as the entire library.
        twlib library(path);
        if (library.Kind() != lkWln || library.WheelCount() == 0) {
            why = QStringLiteral("not a wheel library");
            return std::nullopt;
        }
        for (int number = 1; number <= library.IndexLength(); ++number) {
            const uint32_t key = library.GetIndexEntry(number).key;
            // An entry with a full key is carried over by its key alone, with empty table and
            // combinations, and no wheel is opened for it.
            if (IsFullKey(key)) {
                wheels.push_back({key, {}, {}});
                continue;
            }
            const std::unique_ptr<tWheel> wheel = library.OpenWheel(number);
            if (!wheel) {
                why = library.ErrorText();
                return std::nullopt;
            }
            const auto data = wheel->Data();
            wheels.push_back({key, wheel->Table(), {data.begin(), data.end()}});
        }
    } catch (const EWlib& error) {
        why = QString::fromUtf8(error.what());
        return std::nullopt;
    }
    return wheels;
}

uint16_t pickMaskOf(const std::vector<tLibWheel>& wheels)
{
    // One bit per pick, at the position of the pick number: wheels of picks 5 and 6 give 0x20 |
    // 0x40 = 0x60.
    uint16_t mask = 0;
    for (const tLibWheel& wheel : wheels)
        mask |= static_cast<uint16_t>(1u << KeyPick(wheel.key));
    return mask;
}

} // namespace

QString UserLibraryPath(const QString& dataFolder)
{
    return IncludeBackslash(dataFolder) + QLatin1String(kUserLibraryName);
}

tUserSaveResult SaveToUserLibrary(const QString& dataFolder, const tMakeResult& result)
{
    if (!result.Offered())
        return {tUserSave::Failed, QStringLiteral("There is no wheel to save.")};
    const QString path = UserLibraryPath(dataFolder);
    std::vector<tLibWheel> wheels;
    if (QFileInfo::exists(path)) {
        QString why;
        std::optional<std::vector<tLibWheel>> held = readWheels(path, why);
        if (!held)
            return {tUserSave::Failed,
                    QStringLiteral("%1 cannot be read (%2); the wheel was not saved.").arg(path, why)};
        wheels = std::move(*held);
    }
    const uint32_t key = result.Key();
    // Only keys are compared, so a wheel with other tickets under a held key does not replace the
    // held one.
    if (std::any_of(wheels.begin(), wheels.end(), [key](const tLibWheel& wheel) { return wheel.key == key; }))
        return {tUserSave::AlreadyHeld, QStringLiteral("%1 holds this wheel already.").arg(path)};
    tLibWheel made{key, result.table, {}};
    // Tickets are laid end to end without separators: 10 tickets of 6 entries become 60 entries.
    for (const tTicket& ticket : result.tickets)
        made.combinations.insert(made.combinations.end(), ticket.begin(), ticket.end());
    wheels.push_back(std::move(made));
    try {
        // The mask is taken after the append, so it covers the new wheel's pick too.
        WriteLibrary(path, wheels, pickMaskOf(wheels), kCdxSmallestLibrary);
    } catch (const ELibWriter& error) {
        return {tUserSave::Failed, QString::fromUtf8(error.what())};
    }
    return {tUserSave::Saved, QStringLiteral("Saved to %1.").arg(path)};
}
