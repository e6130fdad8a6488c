/*
 * Prints the winning-ticket table of one library wheel. The catalogue is searched for the entry
 * whose key, formatted with the power count of the code asked for, gives that same code. The table
 * is then built from the entry's key and guarantees, without fetching the wheel.
 */
#include "main/uCliWinInfo.h"

#include "main/uCliWheel.h"

#include "engine/BaseWheel.h"
#include "engine/uCIndex.h"
#include "engine/uWinInfo.h"

namespace {

int winInfo(const tCliArgs& args, QTextStream& out, QTextStream& err)
{
    const QString code = args.Required(QStringLiteral("wheel"));
    const int power = PowerOfWheelCode(code);
    // The code sets the limit: 75113-1.014 allows 0 or 1 and defaults to 1, while 64112.014 allows
    // only 0.
    const int correct = args.Int(QStringLiteral("correct-power"), 0, power, power);
    const QString folder = args.Positional(0);
    try {
        tCdxFile cdx(folder);
        for (const tCdx& entry : cdx.Entries()) {
            if (FullCodeOfKey(entry.key, power) != code)
                continue;
            out << WinInfoText(BuildWinInfo(entry.key, power, correct, cdx.GuaranteeTable(entry.key)));
            return kExitSuccess;
        }
    } catch (const ECdxFile& error) {
        err << "wnova: " << error.what() << Qt::endl;
        return kExitFailed;
    }
    // Reached when the catalogue was read but no entry matched.
    err << "wnova: no wheel " << code << " in the libraries of " << folder << Qt::endl;
    return kExitFailed;
}

} // namespace

std::vector<tCliCommand> CliWinInfoCommands()
{
    return {
        {QStringLiteral("wininfo"),
         QStringLiteral("the most and the least winning tickets of a library wheel at every prize level"),
         {{QStringLiteral("FOLDER"), QStringLiteral("the folder of the wheel libraries")}},
         {{QStringLiteral("wheel"), QStringLiteral("CODE"),
           QStringLiteral("the full wheel code as the catalogue shows it (64112.014, 75113-1.014)"), true},
          {QStringLiteral("correct-power"), QStringLiteral("PR"),
           QStringLiteral("how many of the power numbers are right, 0 to the wheel's count (default: all)")}},
         QStringLiteral("wnova wininfo /usr/share/wnova --wheel 64112.014"),
         winInfo}};
}
