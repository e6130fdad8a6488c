/*
 * Writes a library wheel over the player's numbers to a file, as laid-out text or as CSV. The
 * command settles the layout and the options, lets CommandWheel load the wheel and leaves the
 * writing to ExportWheelFile. The tickets go to the file alone, so the output stream is left
 * unnamed and unused.
 */
#include "main/uCliExport.h"

#include "main/uCliWheel.h"

#include "engine/BaseWheel.h"
#include "engine/uCIndex.h"
#include "output/uExport.h"

namespace {

constexpr int kHighestNumber = 99;

int exportWheel(const tCliArgs& args, QTextStream&, QTextStream& err)
{
    tExportRules rules = ExportRulesFromText(args.Value(QStringLiteral("rules")));
    // Here out is the name of the target file, not the text stream that other commands call out.
    const QString out = args.Required(QStringLiteral("out"));
    // Refused before the libraries are read.
    args.NumberList(QStringLiteral("numbers"), 1, kHighestNumber);
    // Adds the CSV bit to whatever options the rules text set. Without --csv the options stay as
    // the text gave them.
    if (args.IsSet(QStringLiteral("csv")))
        rules.options |= kExportCsv;
    const std::unique_ptr<tWheel> wheel = CommandWheel(args, err);
    if (!wheel)
        return kExitFailed;
    // A failed write comes back in the result, not as an exception caught here, so ok has to be
    // tested; error holds the reason shown to the user.
    const tExportResult result = ExportWheelFile(*wheel, rules, out);
    if (!result.ok) {
        err << "wnova: cannot write " << out << ": " << result.error << Qt::endl;
        return kExitFailed;
    }
    return kExitSuccess;
}

} // namespace

std::vector<tCliCommand> CliExportCommands()
{
    return {
        {QStringLiteral("export"),
         QStringLiteral("export: a wheel over your numbers written as a text file to print or paste"),
         {{QStringLiteral("FOLDER"), QStringLiteral("the folder of the wheel libraries")}},
         {WheelCodeOption(),
          WheelNumbersOption(),
          {QStringLiteral("rules"), QStringLiteral("TEXT"),
           QStringLiteral("the layout as the setting ExportRules holds it, such as "
                          "\"[PageHeadings,LineNumbers,Sums],Dash,80,0,60\"; the defaults when absent")},
          {QStringLiteral("csv"), {}, QStringLiteral("write CSV instead: a header row, one ticket per row")},
          {QStringLiteral("out"), QStringLiteral("FILE"), QStringLiteral("the file to write (replaced)"),
           true}},
         QStringLiteral("wnova export ~/.local/share/zentavo/wnova --wheel 64112.014 --numbers "
                        "3,9,12,20,31,40,41 --out tickets.txt"),
         exportWheel}};
}
