/*
 * Builds the names offered for saved wheels from a pattern and a running number, and keeps both in
 * the settings. Open comes first: it remembers the pattern for DontSave and works out the expected
 * number that OtherNumber compares against. The stored number is the last one used, so names show
 * that number plus one and Save moves it forward.
 */
#include "tools/uSaveWheel.h"

#include "engine/BaseWheel.h"
#include "storage/uConfig.h"
#include "storage/uSettingKeys.h"
#include "tools/uPrizeSettings.h"

#include <cstdlib>

tSaveWheelNaming::tSaveWheelNaming(tConfig& config, const QString& section, std::function<int()> savedCount)
    : config_(config), section_(section), savedCount_(std::move(savedCount))
{}

bool tSaveWheelNaming::AutoName() const
{
    return ReadBoolSetting(config_, section_, keys::SWAutoName);
}

QString tSaveWheelNaming::Pattern() const
{
    // Text inside the quotes is taken as it stands, so a pattern stored as "Wheel " keeps its
    // trailing space despite the trim. Without a closing quote everything after the first one
    // counts.
    const QString value = ReadSetting(config_, section_, keys::SWPattern).trimmed();
    const qsizetype open = value.indexOf(QLatin1Char('"'));
    if (open < 0)
        return value;
    const qsizetype close = value.indexOf(QLatin1Char('"'), open + 1);
    return value.mid(open + 1, close < 0 ? -1 : close - open - 1);
}

void tSaveWheelNaming::writePattern(const QString& pattern)
{
    const QString stored =
        pattern.contains(QLatin1Char('"')) ? pattern : QLatin1Char('"') + pattern + QLatin1Char('"');
    WriteSetting(config_, section_, keys::SWPattern, stored);
}

int tSaveWheelNaming::number() const
{
    return int(ReadIntSetting(config_, section_, keys::SWNumber));
}

void tSaveWheelNaming::setNumber(int number)
{
    WriteIntSetting(config_, section_, keys::SWNumber, number);
}

QString tSaveWheelNaming::AutomaticName()
{
    if (!AutoName())
        return {};
    const QString pattern = Pattern();
    if (!config_.KeyExists(section_, QLatin1String(keys::SWPattern.key)))
        writePattern(pattern);
    int n = number();
    // Zero means no number was stored yet: with 12 saved wheels, 12 is stored and the name ends in
    // 13.
    if (n == 0) {
        n = savedCount_ ? savedCount_() : 0;
        setNumber(n);
    }
    return pattern + QString::number(n + 1);
}

QString tSaveWheelNaming::Open()
{
    openingPattern_ = Pattern();
    const QString description = AutomaticName();
    // Read after AutomaticName, which may just have set the starting number.
    expected_ = number() + 1;
    return description;
}

QString tSaveWheelNaming::CheckBoxCaption() const
{
    return QStringLiteral("Autoname Saved Wheels \"%1\"").arg(Pattern());
}

QString tSaveWheelNaming::SetAutoName(bool on)
{
    WriteBoolSetting(config_, section_, keys::SWAutoName, on);
    return on ? AutomaticName() : QString();
}

QString tSaveWheelNaming::ChangePattern(const QString& pattern, const QString& description)
{
    const QString old = Pattern();
    writePattern(pattern);
    QString text = description;
    // Replacing an empty string would insert the new pattern around every character.
    if (!old.isEmpty())
        text.replace(old, pattern, Qt::CaseInsensitive);
    return text;
}

std::optional<int> tSaveWheelNaming::OtherNumber(const QString& description) const
{
    const QString pattern = Pattern();
    if (pattern.isEmpty() || !description.contains(pattern))
        return std::nullopt;
    // A dash before the digits reads as a minus sign, so "Wheel-7" must still give 7.
    const int n = std::abs(LenientNumber(description));
    if (n == expected_)
        return std::nullopt;
    return n;
}

QString tSaveWheelNaming::RenumberQuestion(int number) const
{
    return QStringLiteral("Do you want to change the last autonumber from %1 to %2?")
        .arg(expected_)
        .arg(number);
}

void tSaveWheelNaming::Renumber(int number)
{
    // One less, because the Save that follows adds one: typing 20 stores 19, and Save makes it 20.
    setNumber(number - 1);
}

void tSaveWheelNaming::Save(tWheel& wheel, const QString& description)
{
    wheel.SetReference(description);
    setNumber(number() + 1);
}

void tSaveWheelNaming::DontSave()
{
    writePattern(openingPattern_);
}
