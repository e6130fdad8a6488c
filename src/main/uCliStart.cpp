/*
 * Brings up the workbench's configuration on the console and reports what it holds. Logging is
 * started before the configuration is built, and a pick size given on the command line is applied
 * before the report, so both the summary and the guarantee matrix show the new size. An exception
 * during any of these steps after logging has started ends the command with a message and a
 * failing exit code.
 */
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

namespace {

QString pickSizes(const tConfigdata& config)
{
    QStringList sizes;
    // Runs over the same range that --pick accepts; if 5 and 6 are available the text is "5 6".
    for (int pick = kCdxLowestPick + 1; pick <= kCdxHighestPick; ++pick)
        if (config.PickAvailable(pick))
            sizes << QString::number(pick);
    return sizes.isEmpty() ? QStringLiteral("none") : sizes.join(QLatin1Char(' '));
}

QString historyText(const tConfigdata& config)
{
    const tZvh* history = config.CurrentHistory();
    // No history at all and one that is not open are reported alike.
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

int start(const tCliArgs& args, QTextStream& out, QTextStream& err)
{
    // The default 0 lies outside the accepted range, so it can stand for an option that was not
    // given and leave the stored pick size alone.
    const int pick = args.Int(QStringLiteral("pick"), kCdxLowestPick + 1, kCdxHighestPick, 0);
    const tConfigPlaces places = WorkbenchPlaces(args.Value(QStringLiteral("program")));
    StartLogging(SettingsPathFor(places, kWorkbenchProduct), true);
    try {
        tConfigdata config(places);
        if (pick != 0)
            config.SetCurrentPick(pick);
        writeState(config, out);
        // The current pick size may have no wheels, in which case the summary stands without a
        // matrix.
        if (config.PickAvailable(config.CurrentPick())) {
            out << Qt::endl << "Wheels by guarantee, combinations per numbers used:" << Qt::endl;
            WriteGuaranteeMatrix(config.Catalogue(), config.CurrentPick(), 0, out);
        }
        // Flushed while config still lives, so the report is written before the destructor of
        // config runs at the end of the block.
        out.flush();
    } catch (const std::exception& error) {
        err << "wnova: " << error.what() << Qt::endl;
        return kExitFailed;
    }
    return kExitSuccess;
}

} // namespace

std::vector<tCliCommand> CliStartCommands()
{
    return {{QStringLiteral("start"),
             QStringLiteral("the workbench's start-up and exit without its window"),
             {},
             {{QStringLiteral("pick"), QStringLiteral("P"),
               QStringLiteral("the pick size to show, 3 to 10 (default: the one of the last run)")},
              ProgramOption()},
             QStringLiteral("wnova start --pick 6"),
             start}};
}
