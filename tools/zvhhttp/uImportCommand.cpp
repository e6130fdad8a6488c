/*
 * Defines the import command and the program around it, and decides whether the arguments ask for
 * the command line or for the updater window. A run of the command turns its arguments into import
 * options, has the CSV imported and written, and reports the outcome as text and an exit code. The
 * choice of the window takes its command names from the same program description that runs the
 * command, so a command added there is recognised here too.
 */
#include "uImportCommand.h"

#include "history/uPackedDate.h"
#include "uCsvImport.h"

#include <QDate>

#include <algorithm>

namespace {

const QString kHistoryDirOption = QStringLiteral("--history-dir");

QString isoDate(quint16 packed)
{
    return UnpackDate(packed).toString(Qt::ISODate);
}

// Reads the arguments into import options before any import starts. runImport calls this outside
// its try block, so a bad argument does not come out as a failed import.
tImportOptions importOptions(const tCliArgs& args)
{
    tImportOptions options;
    options.lotteryName = args.Required(QStringLiteral("name"));
    options.pickSize = args.Int(QStringLiteral("pick"), 3, 12);
    options.mainCount = args.Int(QStringLiteral("main"), 1, 99);
    options.bonusCount = args.Int(QStringLiteral("bonus"), 0, 99, 0);
    options.separatePool = args.IsSet(QStringLiteral("separate-pool"));
    options.fromZero = args.IsSet(QStringLiteral("from-zero"));
    options.digits = args.IsSet(QStringLiteral("digits"));
    options.noBonus = args.IsSet(QStringLiteral("no-bonus"));
    // The dereference relies on ParseDateOrder knowing both words offered here; a word added to
    // the list has to be known there as well.
    if (args.IsSet(QStringLiteral("dates")))
        options.dateOrder = *ParseDateOrder(
            args.Choice(QStringLiteral("dates"), {QStringLiteral("mdy"), QStringLiteral("dmy")}));
    // Without --start the value stays unset, which differs from 0. The bounds are those of a
    // signed 16-bit number.
    if (args.IsSet(QStringLiteral("start")))
        options.defaultStart = args.Int(QStringLiteral("start"), -32768, 32767);
    // The column and range parsers throw EImport, as the import itself does; caught here, their
    // message is refused as a bad argument instead.
    try {
        if (args.IsSet(QStringLiteral("columns")))
            options.columns = ParseColumnMap(args.Value(QStringLiteral("columns")));
    } catch (const EImport& error) {
        tCliArgs::Refuse(QString::fromUtf8(error.what()));
    }
    try {
        if (args.IsSet(QStringLiteral("range")))
            options.ranges = ParseRangeTable(args.Value(QStringLiteral("range")));
    } catch (const EImport& error) {
        // The prefix names the option, since the parser's message only knows the text it was
        // given.
        tCliArgs::Refuse(QStringLiteral("--range: ") + QString::fromUtf8(error.what()));
    }
    return options;
}

int runImport(const tCliArgs& args, QTextStream& out, QTextStream& err)
{
    const tImportOptions options = importOptions(args);
    const QString csv = args.Positional(0);
    const QString outPath = args.Required(QStringLiteral("out"));
    try {
        tImportNotes notes;
        const tZvhDescription d = ImportCsvToHistory(csv, outPath, options, {}, &notes);
        // Reads the first and last drawing, so it relies on a description with at least one.
        // Drawings are kept oldest first, which makes front the earliest date whatever the order
        // of the rows.
        out << "wrote " << outPath << ": " << d.drawings.size() << " drawings from "
            << isoDate(d.drawings.front().date) << " to " << isoDate(d.drawings.back().date) << "; ranges "
            << RangeTableText(d.ranges) << Qt::endl;
        for (const QString& note : notes)
            out << "note: " << note << Qt::endl;
        return kExitSuccess;
    } catch (const EImport& error) {
        // The closing words hold because ImportCsvToHistory replaces the file only after
        // everything went well; a change there has to keep that.
        err << "zvhhttp: " << csv << ": " << error.what() << "; nothing was written" << Qt::endl;
        return kExitFailed;
    }
}

tCliCommand importCommand()
{
    // The option names have to match the ones importOptions and runImport ask for. An empty value
    // name goes with a switch, read through IsSet; the closing true stands on the four options
    // that are fetched without a fallback.
    return {
        QStringLiteral("import"),
        QStringLiteral("import a CSV of draw results into a history file"),
        {{QStringLiteral("CSV"), QStringLiteral("the draw results, one drawing per row")}},
        {
            {QStringLiteral("out"), QStringLiteral("FILE"),
             QStringLiteral("the history file to write: .zvh, or .aqd in the name"), true},
            {QStringLiteral("name"), QStringLiteral("NAME"),
             QStringLiteral("the lottery's name, up to 29 characters"), true},
            {QStringLiteral("pick"), QStringLiteral("K"), QStringLiteral("numbers a player picks, 3 to 12"),
             true},
            {QStringLiteral("main"), QStringLiteral("M"), QStringLiteral("main numbers per drawing"), true},
            {QStringLiteral("bonus"), QStringLiteral("B"), QStringLiteral("bonus numbers per drawing (0)")},
            {QStringLiteral("separate-pool"), {}, QStringLiteral("the bonus comes from a pool of its own")},
            {QStringLiteral("from-zero"), {}, QStringLiteral("the numbers start at 0")},
            {QStringLiteral("digits"), {}, QStringLiteral("digits 0-9 that may repeat within a drawing")},
            {QStringLiteral("no-bonus"), {}, QStringLiteral("leave the bonus numbers out")},
            {QStringLiteral("dates"), QStringLiteral("mdy|dmy"),
             QStringLiteral("month or day first in dates such as 04/05/2020")},
            {QStringLiteral("columns"), QStringLiteral("LIST"),
             QStringLiteral("what each column holds, such as date,main*5,bonus,skip")},
            {QStringLiteral("range"), QStringLiteral("DATE:HIGH[:BONUSHIGH],..."),
             QStringLiteral("the range table, instead of finding it from the numbers")},
            {QStringLiteral("start"), QStringLiteral("V"),
             QStringLiteral("first drawing of the default range; negative: the last -V drawings")},
        },
        QStringLiteral(
            "zvhhttp import --out uk.zvh --name \"UK Lotto\" --pick 6 --main 6 --bonus 1 uk-lotto.csv"),
        runImport,
    };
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
    // Built at the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const tCliProgram program = makeProgram();
    return program;
}

// True for no arguments, for --history-dir in front and for a leading folder: "D:/updater" opens
// the window, while "import", "help" and "--out" in front do not. A folder named like a command is
// taken as the command.
bool OpensUpdaterWindow(const QStringList& args)
{
    // Checked first and at any position, so a folder followed by --help still leads to the help
    // text.
    for (const char* asked : {"--help", "-h", "--version"})
        if (args.contains(QLatin1String(asked)))
            return false;
    // The test for an empty list has to come first, as first() needs an element.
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
    // Puts the command word back in front, so these arguments take the same way through
    // RunCliProgram as a full command line.
    return RunCliProgram(ZvhhttpProgram(), QStringList{QStringLiteral("import")} + args, out, err);
}
