#include "uCli.h"

#include "uCliCatalogue.h"
#include "uCliHistory.h"
#include "uCliLib.h"
#include "uCliSaved.h"

namespace {

constexpr int kExitBadArguments = 2;

void writeGeneralUsage(QTextStream& err)
{
    err << "usage: wnova COMMAND ARGUMENTS; commands:";
    for (const tCliCommand& command : CliCommands())
        err << " [" << command.usage << "]";
    err << Qt::endl;
}

} // namespace

const std::vector<tCliCommand>& CliCommands()
{
    static const std::vector<tCliCommand> commands = {
        {"lib", kCliLibUsage, CliLib},
        {"full", kCliFullUsage, CliFull},
        {"history", kCliHistoryUsage, CliHistory},
        {"saved", kCliSavedUsage, CliSaved},
        {"catalogue", kCliCatalogueUsage, CliCatalogue},
        {"best", kCliBestUsage, CliBest},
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
    return kExitBadArguments;
}

int UsageError(QTextStream& err, const char* usage)
{
    err << "usage: wnova " << usage << Qt::endl;
    return kExitBadArguments;
}
