#include "main/uCliStart.h"

#include "main/uCli.h"
#include "main/uCliCatalogue.h"
#include "main/uCliSettings.h"

#include "engine/uCIndex.h"
#include "history/uZvh.h"
#include "storage/uConfigData.h"
#include "storage/uLog.h"
#include "storage/uSavedWheel.h"

#include <exception>
#include <optional>

namespace {

struct tStartArgs
{
    int pick = 0; // 0: the pick size of the last run
    QString program;
};

std::optional<tStartArgs> parseArgs(const QStringList& args)
{
    tStartArgs parsed;
    for (qsizetype i = 0; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--pick")) {
            const std::optional<int> pick = CliInt(args[i + 1], kCdxLowestPick + 1, kCdxHighestPick);
            if (!pick)
                return std::nullopt;
            parsed.pick = *pick;
        } else if (args[i] == QLatin1String("--program")) {
            parsed.program = args[i + 1];
        } else {
            return std::nullopt;
        }
    }
    if (args.size() % 2 != 0)
        return std::nullopt;
    return parsed;
}

QString pickSizes(const tConfigdata& config)
{
    QStringList sizes;
    for (int pick = kCdxLowestPick + 1; pick <= kCdxHighestPick; ++pick)
        if (config.PickAvailable(pick))
            sizes << QString::number(pick);
    return sizes.isEmpty() ? QStringLiteral("none") : sizes.join(QLatin1Char(' '));
}

QString historyText(const tConfigdata& config)
{
    const tZvh* history = config.CurrentHistory();
    if (history == nullptr || !history->IsOpen())
        return QStringLiteral("none");
    return QStringLiteral("%1 (%2, %3 drawings)")
        .arg(history->LotteryName(), history->FileName())
        .arg(history->DrawingCount());
}

void writeState(tConfigdata& config, QTextStream& out)
{
    const tCdxFile& catalogue = config.Catalogue();
    out << config.ProductTitle() << " " << WNOVA_VERSION << Qt::endl;
    out << "data folder: " << config.DataDir() << Qt::endl;
    out << "wheels: " << catalogue.EntryCount() << " in " << catalogue.LibraryCount() << " libraries"
        << Qt::endl;
    out << "pick sizes: " << pickSizes(config) << Qt::endl;
    out << "saved wheels: " << config.SavedWheels().Count() << Qt::endl;
    out << "history: " << historyText(config) << Qt::endl;
    out << "pick size: " << config.CurrentPick() << Qt::endl;
}

} // namespace

int CliStart(const QStringList& args, QTextStream& out, QTextStream& err)
{
    const std::optional<tStartArgs> parsed = parseArgs(args);
    if (!parsed)
        return UsageError(err, kCliStartUsage);
    const tConfigPlaces places = WorkbenchPlaces(parsed->program);
    StartLogging(SettingsPathFor(places, kWorkbenchProduct), true);
    try {
        tConfigdata config(places);
        if (parsed->pick != 0)
            config.SetCurrentPick(parsed->pick);
        writeState(config, out);
        if (config.PickAvailable(config.CurrentPick())) {
            out << Qt::endl << "Wheels by guarantee, combinations per numbers used:" << Qt::endl;
            WriteGuaranteeMatrix(config.Catalogue(), config.CurrentPick(), 0, out);
        }
        out.flush();
    } catch (const std::exception& error) {
        err << "wnova: " << error.what() << Qt::endl;
        return kCliExitFailed;
    }
    return 0;
}
