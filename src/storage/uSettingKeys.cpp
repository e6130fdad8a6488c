/*
 * Reads and writes settings through their table rows. The row alone decides the default and
 * whether a write stores the key or deletes it. Reads turn the row's default text into the wanted
 * type, while the integer and Boolean writes turn their value into text and go through
 * WriteSetting.
 */
#include "storage/uSettingKeys.h"

namespace {

QString defaultOf(const tSetting& row, const QString& fallback)
{
    return row.fallback ? QString::fromLatin1(row.fallback) : fallback;
}

QString boolText(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

QString ReadSetting(const tConfig& config, const QString& section, const tSetting& row,
                    const QString& fallback)
{
    return config.ReadString(section, QLatin1String(row.key), defaultOf(row, fallback));
}

qint64 ReadIntSetting(const tConfig& config, const QString& section, const tSetting& row)
{
    // An empty default converts to 0, and so does a row without one, since no caller's fallback is
    // taken here.
    return config.ReadInt64(section, QLatin1String(row.key), defaultOf(row, {}).toLongLong());
}

bool ReadBoolSetting(const tConfig& config, const QString& section, const tSetting& row)
{
    return config.ReadBool(section, QLatin1String(row.key), defaultOf(row, {}) == QLatin1String("1"));
}

void WriteSetting(tConfig& config, const QString& section, const tSetting& row, const QString& value,
                  const QString& fallback)
{
    const QLatin1String key(row.key);
    switch (row.write) {
    case tSettingWrite::Always:
        config.WriteString(section, key, value);
        return;
    case tSettingWrite::DeletedAtDefault:
        config.WriteStrDef(section, key, defaultOf(row, fallback), value);
        return;
    // LastPickSize has deletedAt 0 and default 6: writing 0 removes the key, and the next read
    // gives 6.
    case tSettingWrite::DeletedAtValue:
        config.WriteStrDef(section, key, QString::fromLatin1(row.deletedAt), value);
        return;
    }
}

void WriteIntSetting(tConfig& config, const QString& section, const tSetting& row, qint64 value)
{
    WriteSetting(config, section, row, QString::number(value));
}

void WriteBoolSetting(tConfig& config, const QString& section, const tSetting& row, bool value)
{
    WriteSetting(config, section, row, boolText(value));
}
