#include "main/uCli.h"

#include <set>

#include "main/uCliCatalogue.h"
#include "main/uCliHistory.h"
#include "main/uCliLib.h"
#include "main/uCliSaved.h"
#include "main/uCliSettings.h"
#include "main/uCliStart.h"
#include "main/uCliWinInfo.h"

namespace {

constexpr int kHighestNumber = 99;

void writeGeneralUsage(QTextStream& err)
{
    err << "usage: wnova COMMAND ARGUMENTS, one of:" << Qt::endl;
    for (const tCliCommand& command : CliCommands())
        err << "  wnova " << command.usage << Qt::endl;
}

} // namespace

const std::vector<tCliCommand>& CliCommands()
{
    static const std::vector<tCliCommand> commands = {
        {"start", kCliStartUsage, CliStart},       {"lib", kCliLibUsage, CliLib},
        {"full", kCliFullUsage, CliFull},          {"history", kCliHistoryUsage, CliHistory},
        {"saved", kCliSavedUsage, CliSaved},       {"catalogue", kCliCatalogueUsage, CliCatalogue},
        {"best", kCliBestUsage, CliBest},          {"settings", kCliSettingsUsage, CliSettings},
        {"wininfo", kCliWinInfoUsage, CliWinInfo},
    };
    return commands;
}

int RunCli(const QStringList& args, QTextStream& out, QTextStream& err)
{
    if (!args.isEmpty()) {
        for (const tCliCommand& command : CliCommands())
            if (args.first() == QLatin1String(command.name))
                return command.run(args.mid(1), out, err);
    }
    writeGeneralUsage(err);
    return kCliExitBadArguments;
}

int UsageError(QTextStream& err, const char* usage)
{
    err << "usage: wnova " << usage << Qt::endl;
    return kCliExitBadArguments;
}

std::optional<int> CliInt(const QString& text, int low, int high)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < low || value > high)
        return std::nullopt;
    return value;
}

std::optional<std::vector<uint8_t>> CliNumberList(const QString& text)
{
    std::vector<uint8_t> numbers;
    std::set<int> seen;
    for (const QString& field : text.split(QLatin1Char(','))) {
        const std::optional<int> number = CliInt(field.trimmed(), 1, kHighestNumber);
        if (!number || !seen.insert(*number).second)
            return std::nullopt;
        numbers.push_back(static_cast<uint8_t>(*number));
    }
    return numbers;
}
