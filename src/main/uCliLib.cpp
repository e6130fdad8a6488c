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

struct tShowOptions
{
    QString file;
    int number = 0;
    int power = 0;
    std::optional<std::vector<uint8_t>> numbers;
};

std::optional<tShowOptions> parseShow(const QStringList& args)
{
    if (args.size() < 2)
        return std::nullopt;
    tShowOptions options;
    options.file = args[0];
    const std::optional<int> number = CliInt(args[1], 1, 0xFFFF);
    if (!number)
        return std::nullopt;
    options.number = *number;
    for (qsizetype i = 2; i < args.size(); i += 2) {
        if (i + 1 >= args.size())
            return std::nullopt;
        if (args[i] == QLatin1String("--numbers") && !options.numbers) {
            options.numbers = CliNumberList(args[i + 1]);
            if (!options.numbers)
                return std::nullopt;
        } else if (args[i] == QLatin1String("--power")) {
            const std::optional<int> power = CliInt(args[i + 1], 0, kMaxPowerCount);
            if (!power)
                return std::nullopt;
            options.power = *power;
        } else {
            return std::nullopt;
        }
    }
    return options;
}

QString twoDigitLine(const uint8_t* numbers, int count)
{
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
    uint8_t combination[kCombinationBytes];
    for (int j = 1; j <= wheel.Combinations(); ++j) {
        wheel.Combination(j, combination);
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

int listLibrary(const QStringList& args, QTextStream& out, QTextStream& err)
{
    if (args.size() != 1)
        return UsageError(err, kCliLibUsage);
    const std::unique_ptr<twlib> lib = openLibrary(args[0], err);
    if (!lib)
        return kCliExitFailed;
    for (int number = 1; number <= lib->IndexLength(); ++number) {
        const uint32_t key = lib->GetIndexEntry(number).key;
        out << number << ' ' << FullCodeOfKey(key, 0) << ' ' << QString::asprintf("%08X", key) << '\n';
    }
    return 0;
}

int showWheel(const QStringList& args, QTextStream& out, QTextStream& err)
{
    const std::optional<tShowOptions> options = parseShow(args);
    if (!options)
        return UsageError(err, kCliLibUsage);
    const std::unique_ptr<twlib> lib = openLibrary(options->file, err);
    if (!lib)
        return kCliExitFailed;
    const std::unique_ptr<tWheel> wheel = lib->OpenWheel(options->number);
    if (!wheel) {
        err << lib->ErrorText() << Qt::endl;
        return kCliExitFailed;
    }
    wheel->SetPowerCount(options->power);
    if (options->numbers && static_cast<int>(options->numbers->size()) != wheel->NumbersAll()) {
        err << "wnova: wheel " << wheel->Name() << " takes " << wheel->NumbersAll() << " numbers, "
            << options->numbers->size() << " given" << Qt::endl;
        return kCliExitBadArguments;
    }
    out << wheel->WheelName() << '\n';
    if (!options->numbers) {
        writeCombinations(*wheel, out);
        return 0;
    }
    tNumbersList list{};
    list[0] = static_cast<uint8_t>(options->numbers->size());
    std::copy(options->numbers->begin(), options->numbers->end(), list.begin() + 1);
    wheel->SetNumbers(list);
    for (int j = 1; j <= wheel->Combinations(); ++j)
        out << wheel->TicketText(j) << '\n';
    return 0;
}

} // namespace

int CliLib(const QStringList& args, QTextStream& out, QTextStream& err)
{
    if (args.value(0) == QLatin1String("list"))
        return listLibrary(args.mid(1), out, err);
    if (args.value(0) == QLatin1String("show"))
        return showWheel(args.mid(1), out, err);
    return UsageError(err, kCliLibUsage);
}

int CliFull(const QStringList& args, QTextStream& out, QTextStream& err)
{
    if (args.size() != 2)
        return UsageError(err, kCliFullUsage);
    const std::optional<int> pick = CliInt(args[0], 1, 10);
    const std::optional<int> numbers = CliInt(args[1], 1, kHighestNumber);
    tWheel wheel;
    if (!pick || !numbers || !wheel.MakeFull(*pick, *numbers))
        return UsageError(err, kCliFullUsage);
    out << wheel.WheelName() << '\n';
    writeCombinations(wheel, out);
    return 0;
}
