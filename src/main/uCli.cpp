/*
 * Gathers the commands of twelve command groups into one program table and runs a command line
 * against it. The table is built on the first call of WnovaProgram and shared by later calls, and
 * RunCli hands it with the arguments and both streams to RunCliProgram.
 */
#include "main/uCli.h"

#include "main/uCliCatalogue.h"
#include "main/uCliCheck.h"
#include "main/uCliCoverage.h"
#include "main/uCliExport.h"
#include "main/uCliHistory.h"
#include "main/uCliLib.h"
#include "main/uCliMake.h"
#include "main/uCliSaved.h"
#include "main/uCliSettings.h"
#include "main/uCliStart.h"
#include "main/uCliTestDrive.h"
#include "main/uCliWinInfo.h"

namespace {

tCliProgram makeProgram()
{
    tCliProgram program{
        QStringLiteral("wnova"),
        QStringLiteral("The command-line companion of the Wheel Nova workbench: wheel libraries, "
                       "full wheels, histories, saved wheels, the catalogue and the settings."),
        QStringLiteral(WNOVA_VERSION),
        {}};
    // The order of the groups here is the order of the commands in the table. Each group function
    // returns a fresh vector that lives as long as the inner loop, so its commands can be moved
    // out instead of copied.
    for (auto commands : {CliStartCommands, CliLibCommands, CliHistoryCommands, CliSavedCommands,
                          CliCatalogueCommands, CliSettingsCommands, CliCheckCommands, CliWinInfoCommands,
                          CliCoverageCommands, CliTestDriveCommands, CliExportCommands, CliMakeCommands})
        for (tCliCommand& command : commands())
            program.commands.push_back(std::move(command));
    return program;
}

} // namespace

const tCliProgram& WnovaProgram()
{
    static const tCliProgram program = makeProgram();
    return program;
}

int RunCli(const QStringList& args, QTextStream& out, QTextStream& err)
{
    return RunCliProgram(WnovaProgram(), args, out, err);
}
