/*
 * Lists the wheels of a library file, shows one of them, or builds a full wheel in memory without
 * any library. A wheel is printed as its name followed by one line per combination, or, when the
 * player's numbers are given, one line per ticket. Library entries, combinations and tickets all
 * count from 1. Opening errors become a message and a null pointer, which the commands turn into
 * kExitFailed.
 */
#include "main/uCliLib.h"

#include "main/uCli.h"

#include "engine/BaseWheel.h"
#include "engine/uCombi.h"
#include "uWl6/uWl6.h"

#include <memory>
#include <optional>

namespace {

constexpr int kMaxPowerCount = 4;
constexpr int kHighestNumber = 99;
constexpr int kMaxFullPick = 10;

QString twoDigitLine(const uint8_t* numbers, int count)
{
    // Two digits each with dashes between: 3, 9, 12 gives 03-09-12.
    QString line;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            line += QLatin1Char('-');
        line += QString::asprintf("%.2d", numbers[i]);
    }
    return line;
}

void writeCombinations(const tBaseWheel& wheel, QTextStream& out)
{
    // One buffer serves all the combinations; each call fills it anew before the line is written.
    uint8_t combination[kCombinationBytes];
    for (int j = 1; j <= wheel.Combinations(); ++j) {
        wheel.Combination(j, combination);
        // The smaller of pick size and buffer size, so the line never reads past the buffer.
        out << twoDigitLine(combination, std::min(wheel.PickAll(), kCombinationBytes)) << '\n';
    }
}

std::unique_ptr<twlib> openLibrary(const QString& file, QTextStream& err)
{
    try {
        return std::make_unique<twlib>(file);
    } catch (const EWlib& error) {
        err << error.what() << Qt::endl;
        return nullptr;
    }
}

int listLibrary(const tCliArgs& args, QTextStream& out, QTextStream& err)
{
    const std::unique_ptr<twlib> lib = openLibrary(args.Positional(0), err);
    if (!lib)
        return kExitFailed;
    // The number printed first is the one "lib show" takes.
    for (int number = 1; number <= lib->IndexLength(); ++number) {
        // The codes are written for a power count of 0. The key follows as eight hexadecimal
        // digits, so 0x2A would show as 0000002A.
        const uint32_t key = lib->GetIndexEntry(number).key;
        out << number << ' ' << FullCodeOfKey(key, 0) << ' ' << QString::asprintf("%08X", key) << '\n';
    }
    return kExitSuccess;
}

int showWheel(const tCliArgs& args, QTextStream& out, QTextStream& err)
{
    // Only a rough limit, as the library is not open yet; a number it cannot serve shows up below
    // as a null wheel with the library's own error text.
    const int number = args.PositionalInt(1, 1, 0xFFFF);
    const int power = args.Int(QStringLiteral("power"), 0, kMaxPowerCount, 0);
    // Empty: the combinations, without the player's numbers.
    const std::vector<uint8_t> numbers = args.IsSet(QStringLiteral("numbers"))
                                             ? args.NumberList(QStringLiteral("numbers"), 1, kHighestNumber)
                                             : std::vector<uint8_t>();
    const std::unique_ptr<twlib> lib = openLibrary(args.Positional(0), err);
    if (!lib)
        return kExitFailed;
    const std::unique_ptr<tWheel> wheel = lib->OpenWheel(number);
    if (!wheel) {
        err << lib->ErrorText() << Qt::endl;
        return kExitFailed;
    }
    // Set before the check, the name and the tickets, so that they all see the wheel with its
    // power numbers.
    wheel->SetPowerCount(power);
    // Comes before the first output and before the numbers are copied into the fixed list, so a
    // wrong count leaves no half-written result.
    if (!numbers.empty())
        RefuseNumbersThatDoNotFit(args, *wheel, numbers.size());
    out << wheel->WheelName() << '\n';
    if (numbers.empty()) {
        writeCombinations(*wheel, out);
        return kExitSuccess;
    }
    tNumbersList list{};
    // Element 0 holds the count and the numbers follow from element 1: 3,9,12 is stored as 3, 3,
    // 9, 12.
    list[0] = static_cast<uint8_t>(numbers.size());
    std::copy(numbers.begin(), numbers.end(), list.begin() + 1);
    wheel->SetNumbers(list);
    for (int j = 1; j <= wheel->Combinations(); ++j)
        out << wheel->TicketText(j) << '\n';
    return kExitSuccess;
}

int fullWheel(const tCliArgs& args, QTextStream& out, QTextStream& err)
{
    const int pick = args.PositionalInt(0, 1, kMaxFullPick);
    const int numbers = args.PositionalInt(1, 1, kHighestNumber);
    tWheel wheel;
    // The two ranges above are tested apart from each other, so whether pick and numbers go
    // together is left to MakeFull. Its refusal counts as bad arguments, not as a failed run.
    if (!wheel.MakeFull(pick, numbers)) {
        err << "wnova full: no full wheel of pick " << pick << " over " << numbers << " numbers" << Qt::endl;
        return kExitBadArguments;
    }
    out << wheel.WheelName() << '\n';
    writeCombinations(wheel, out);
    return kExitSuccess;
}

} // namespace

void RefuseNumbersThatDoNotFit(const tCliArgs& args, const tWheel& wheel, std::size_t count)
{
    // The count must match exactly; too many numbers are refused just like too few. The message
    // names the count the wheel needs.
    if (static_cast<int>(count) != wheel.NumbersAll())
        args.RefuseValue(
            QStringLiteral("numbers"),
            QStringLiteral("the %1 numbers wheel %2 covers").arg(wheel.NumbersAll()).arg(wheel.Name()));
}

std::vector<tCliCommand> CliLibCommands()
{
    const tCliArgument file{QStringLiteral("FILE"), QStringLiteral("a wheel library (.wln, .wl6, ...)")};
    return {
        {QStringLiteral("lib list"),
         QStringLiteral("the index of a wheel library: number, wheel code and key of every wheel"),
         {file},
         {},
         QStringLiteral("wnova lib list mirelw6.wln"),
         listLibrary},
        {QStringLiteral("lib show"),
         QStringLiteral("a wheel of a library: its combinations, or its tickets over the player's numbers"),
         {file,
          {QStringLiteral("NUMBER"), QStringLiteral("the wheel's number in the library's index, from 1")}},
         {{QStringLiteral("numbers"), QStringLiteral("LIST"),
           QStringLiteral("the player's numbers, power numbers first, such as 3,9,12,20,31,40")},
          {QStringLiteral("power"), QStringLiteral("P"),
           QStringLiteral("how many power numbers, 0 to 4 (default: 0)")}},
         QStringLiteral("wnova lib show mirelw6.wln 12 --numbers 3,9,12,20,31,40,41"),
         showWheel},
        {QStringLiteral("full"),
         QStringLiteral("a full wheel: every combination of PICK of NUMBERS numbers"),
         {{QStringLiteral("PICK"), QStringLiteral("the pick size, 1 to 10")},
          {QStringLiteral("NUMBERS"), QStringLiteral("how many numbers the wheel covers, up to 99")}},
         {},
         QStringLiteral("wnova full 6 13"),
         fullWheel}};
}
