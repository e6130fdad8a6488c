/*
 * Finds a library wheel by its printed code and fills it with the player's numbers. The code is
 * not taken apart into a key: each catalogue entry's key is formatted with the power count read
 * from the code, and the texts are compared until one is equal. The power count is set on the
 * wheel before the numbers are checked and assigned.
 */
#include "main/uCliWheel.h"

#include "engine/BaseWheel.h"
#include "engine/uCIndex.h"

#include <QRegularExpression>

namespace {

constexpr int kHighestNumber = 99;

} // namespace

int PowerOfWheelCode(const QString& code)
{
    // "75113-1.014" gives 1 and "64112.014", having no dash, gives 0. Exactly one digit must stand
    // between dash and point, so "-12." also gives 0.
    static const QRegularExpression power(QStringLiteral("-([0-9])\\."));
    const QRegularExpressionMatch match = power.match(code);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

std::unique_ptr<tWheel> WheelOfCode(const QString& folder, const QString& code)
{
    const int power = PowerOfWheelCode(code);
    tCdxFile cdx(folder);
    for (const tCdx& entry : cdx.Entries()) {
        if (FullCodeOfKey(entry.key, power) != code)
            continue;
        std::unique_ptr<tWheel> wheel = cdx.FetchWheel(entry.key);
        // A null wheel becomes the same exception type that callers handle for the catalogue.
        if (!wheel)
            throw ECdxFile(QStringLiteral("the wheel %1 cannot be read from its library: %2")
                               .arg(code, cdx.ErrorText())
                               .toStdString());
        wheel->SetPowerCount(power);
        return wheel;
    }
    // Refuse does not return, so the function ends without a value here.
    tCliArgs::Refuse(QStringLiteral("--wheel: no wheel %1 in the libraries of %2").arg(code, folder));
}

void SetWheelNumbers(tWheel& wheel, const tCliArgs& args, const QString& option)
{
    const std::vector<uint8_t> numbers = args.NumberList(option, 1, kHighestNumber);
    if (int(numbers.size()) != wheel.NumbersAll())
        tCliArgs::Refuse(QStringLiteral("--%1: the wheel %2 takes %3 numbers, not %4")
                             .arg(option, FullCodeOfKey(wheel.Key(), wheel.PowerCount()))
                             .arg(wheel.NumbersAll())
                             .arg(numbers.size()));
    tNumbersList list{};
    // The count goes in front: 3,9,12 is stored as 3,3,9,12.
    list[0] = uint8_t(numbers.size());
    std::copy(numbers.begin(), numbers.end(), list.begin() + 1);
    wheel.SetNumbers(list);
}

std::unique_ptr<tWheel> CommandWheel(const tCliArgs& args, QTextStream& err)
{
    std::unique_ptr<tWheel> wheel;
    try {
        wheel = WheelOfCode(args.Positional(0), args.Required(QStringLiteral("wheel")));
    } catch (const ECdxFile& error) {
        err << "wnova: " << error.what() << Qt::endl;
        return nullptr;
    }
    SetWheelNumbers(*wheel, args);
    return wheel;
}

tCliOption WheelCodeOption()
{
    return {QStringLiteral("wheel"), QStringLiteral("CODE"),
            QStringLiteral("the full wheel code as the catalogue shows it, such as 64112.014 or 75113-1.014"),
            true};
}

tCliOption WheelNumbersOption()
{
    return {
        QStringLiteral("numbers"), QStringLiteral("LIST"),
        QStringLiteral("the player's numbers in wheel order, power numbers first, such as 3,9,12,20,31,40"),
        true};
}
