#include "uImportCommand.h"

#include "history/uPackedDate.h"
#include "uCsvImport.h"

#include <QDate>

#include <algorithm>

namespace {

const QString kHistoryDirOption = QStringLiteral("--history-dir");

constexpr int kHighestCount = 99;
constexpr int kHighestStart = 999999;

int import(const tCliArgs& args, QTextStream& out, QTextStream& err)
{
    tImportOptions options;
    const QString outPath = args.Required(QStringLiteral("out"));
    options.lotteryName = args.Required(QStringLiteral("name"));
    options.pickSize = args.Int(QStringLiteral("pick"), 3, 12);
    options.mainCount = args.Int(QStringLiteral("main"), 1, kHighestCount);
    options.bonusCount = args.Int(QStringLiteral("bonus"), 0, kHighestCount, 0);
    options.separatePool = args.IsSet(QStringLiteral("separate-pool"));
    options.fromZero = args.IsSet(QStringLiteral("from-zero"));
    options.digits = args.IsSet(QStringLiteral("digits"));
    if (args.IsSet(QStringLiteral("start")))
        options.defaultStart = args.Int(QStringLiteral("start"), 1, kHighestStart);
    if (args.IsSet(QStringLiteral("range"))) {
        try {
            options.ranges = ParseRangeTable(args.Value(QStringLiteral("range")));
        } catch (const EImport& error) {
            args.RefuseValue(QStringLiteral("range"),
                             QStringLiteral("DATE:HIGH[:BONUSHIGH],... such as 1990-01-01:49:10 (%1)")
                                 .arg(QString::fromUtf8(error.what())));
        }
    }
    const QString csv = args.Positional(0);
    try {
        const tZvhDescription d = ImportCsvToHistory(csv, outPath, options);
        out << "wrote " << outPath << ": " << d.drawings.size() << " drawings from "
            << UnpackDate(d.drawings.front().date).toString(Qt::ISODate) << " to "
            << UnpackDate(d.drawings.back().date).toString(Qt::ISODate) << "; ranges "
            << RangeTableText(d.ranges) << Qt::endl;
        return kExitSuccess;
    } catch (const EImport& error) {
        err << "zvhhttp: " << csv << ": " << error.what() << "; nothing was written" << Qt::endl;
        return kExitFailed;
    }
}

tCliCommand importCommand()
{
    return {
        QStringLiteral("import"),
        QStringLiteral(
            "imports a CSV of draw results into a history file (.zvh or .aqd, after the name of --out)"),
        {{QStringLiteral("CSV"),
          QStringLiteral("the drawings: a header line, then YYYY-MM-DD,main numbers,bonus "
                         "numbers per row, numbers separated by blanks")}},
        {{QStringLiteral("out"), QStringLiteral("FILE"), QStringLiteral("the history file written"), true},
         {QStringLiteral("name"), QStringLiteral("NAME"), QStringLiteral("the lottery's name"), true},
         {QStringLiteral("pick"), QStringLiteral("K"),
          QStringLiteral("the pick size the player plays, 3 to 12"), true},
         {QStringLiteral("main"), QStringLiteral("M"), QStringLiteral("main numbers per drawing"), true},
         {QStringLiteral("bonus"), QStringLiteral("B"),
          QStringLiteral("bonus numbers per drawing (default: 0)")},
         {QStringLiteral("separate-pool"),
          {},
          QStringLiteral("the bonus numbers come from a pool of their own")},
         {QStringLiteral("from-zero"), {}, QStringLiteral("the numbers start at 0")},
         {QStringLiteral("digits"), {}, QStringLiteral("digits 0 to 9 that may repeat within a drawing")},
         {QStringLiteral("range"), QStringLiteral("DATE:HIGH[:BONUSHIGH],..."),
          QStringLiteral("the highest numbers from each date on (default: found from the numbers)")},
         {QStringLiteral("start"), QStringLiteral("V"),
          QStringLiteral("the first drawing of the default range (default: the first of the latest range)")}},
        QStringLiteral("zvhhttp import --out tl6.zvh --name \"Test Lotto\" --pick 6 --main 6 --bonus 1 "
                       "--range 2020-01-01:49 lotto.csv"),
        import};
}

tCliProgram makeProgram()
{
    return {QStringLiteral("zvhhttp"),
            QStringLiteral("The history updater: imports draw results (CSV) into history files."),
            QStringLiteral(WNOVA_VERSION),
            {importCommand()},
            QStringLiteral("Without a command it opens its window:\n"
                           "  zvhhttp [FOLDER] [--history-dir DIR]\n"
                           "FOLDER is the updater's folder, as the workbench starts it; --history-dir DIR\n"
                           "chooses the history folder the window imports into.")};
}

} // namespace

const tCliProgram& ZvhhttpProgram()
{
    static const tCliProgram program = makeProgram();
    return program;
}

bool OpensUpdaterWindow(const QStringList& args)
{
    for (const char* asked : {"--help", "-h", "--version"})
        if (args.contains(QLatin1String(asked)))
            return false;
    if (args.isEmpty() || args.first() == kHistoryDirOption)
        return true;
    const QString& first = args.first();
    const bool command = first == QLatin1String("help") ||
                         std::any_of(ZvhhttpProgram().commands.begin(), ZvhhttpProgram().commands.end(),
                                     [&](const tCliCommand& c) { return c.name == first; });
    return !command && !first.startsWith(QLatin1String("--")) && first != QLatin1String("-h");
}

int RunImportCommand(const QStringList& args, QTextStream& out, QTextStream& err)
{
    return RunCliProgram(ZvhhttpProgram(), QStringList{QStringLiteral("import")} + args, out, err);
}
