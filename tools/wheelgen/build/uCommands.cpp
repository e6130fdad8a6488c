/*
 * Turns wheelgen command lines into calls of the search, exact-table, build and report code. The
 * program description pairs each command with its options and a handler; a handler checks its
 * options against ranges, fills an options struct, calls the worker and returns an exit code.
 * Results go to out and failures to err. Build and report fall back on the same store and library
 * folders, so a plain report looks where a plain build works. The one piece of shared mutable
 * state is the interrupt flag, which the signal handler sets and the build is given.
 */
#include "uCommands.h"

#include "uBuild.h"
#include "uCyclicSearch.h"
#include "uExactTable.h"
#include "uLibraries.h"
#include "uReport.h"
#include "uSearch.h"

#include <QDir>

#include <csignal>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#ifndef WHEELGEN_SOURCE_DIR
// Without the definition from the build system the default folders are relative to the working
// directory, so wheelgen must then be started from the source root.
#define WHEELGEN_SOURCE_DIR "."
#endif

std::string DefaultLibrariesDir()
{
    return std::string(WHEELGEN_SOURCE_DIR) + "/resources/libraries";
}
std::string DefaultStoreDir()
{
    return std::string(WHEELGEN_SOURCE_DIR) + "/build/wheelgen-store";
}

namespace {

// Atomic because the signal handler sets it while the build is running. Nothing here resets it, so
// a second build in the same process would start out interrupted.
std::atomic<bool> gInterrupted = false;

void OnSignal(int)
{
    // Storing the flag is all the handler does: allocating, printing or locking is not allowed
    // inside a signal handler.
    gInterrupted = true;
}

// Bounds for the command line alone. 99 is also the highest number a tMask is meant for and the
// end of the series in CellList, so raising it here is not enough to get larger wheels.
constexpr int kHighestPick = 20;
constexpr int kHighestNumbers = 99;
constexpr int kMostThreads = 256;
constexpr double kLongestSeconds = 1e7;

int threadsOfMachine()
{
    // hardware_concurrency may give 0 when the count is unknown; the result is then 1, which keeps
    // the default inside the 1..kMostThreads range of --threads.
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

std::string text(const QString& value)
{
    return value.toStdString();
}

// The whole file, or nothing when it cannot be read.
std::optional<std::string> readFile(const QString& path)
{
    std::ifstream file(path.toStdString(), std::ios::binary);
    std::stringstream contents;
    contents << file.rdbuf();
    // Tests the file and not contents: inserting an empty file sets the fail bit of contents, yet
    // the file itself is still good. An empty file therefore gives an empty text, and a file that
    // did not open gives nothing.
    if (!file)
        return std::nullopt;
    return contents.str();
}

// Fills tSearchOptions from the command line, runs SearchWheel and prints the ticket count on the
// first line with the tickets below it. Options not given keep the defaults of the struct, because
// each is passed as its own fallback.
int search(const tCliArgs& args, QTextStream& out, QTextStream& err)
{
    tSearchOptions options;
    // Pick and numbers come first since later checks lean on them: --win may not exceed the pick,
    // --affine may not exceed the numbers, and the start tickets are parsed for both.
    options.cell.pick = args.Int(QStringLiteral("pick"), 1, kHighestPick);
    options.cell.numbers = args.Int(QStringLiteral("numbers"), 1, kHighestNumbers);
    const tCliRange win = args.Range(QStringLiteral("win"), 1, options.cell.pick);
    options.cell.m = win.m;
    options.cell.n = win.n;
    options.seconds = args.Real(QStringLiteral("seconds"), 0, kLongestSeconds, options.seconds);
    options.threads = args.Int(QStringLiteral("threads"), 1, kMostThreads, options.threads);
    // Long reads a signed 64-bit value, so seeds run from 0 to 2^63 - 1 and the cast to unsigned
    // cannot change one.
    options.seed = static_cast<uint64_t>(args.Long(
        QStringLiteral("seed"), 0, std::numeric_limits<qint64>::max(), static_cast<qint64>(options.seed)));
    if (args.IsSet(QStringLiteral("anneal")))
        options.method = tSearchMethod::Anneal;
    // --index is read only inside this branch and has no effect without --affine. With Q = 7 an
    // index of 3 is accepted because 3 divides 6, while 4 is refused.
    if (args.IsSet(QStringLiteral("affine"))) {
        const tAffineMaps maps{args.Int(QStringLiteral("affine"), 2, options.cell.numbers),
                               args.Int(QStringLiteral("index"), 1, options.cell.numbers, 1)};
        if (!wheelsearch::AffineGroup(options.cell.numbers, maps.q, maps.index))
            args.RefuseValue(QStringLiteral("affine"),
                             QStringLiteral("a prime of which --index divides one less"));
        options.affineGroups.push_back(maps);
    }
    if (args.IsSet(QStringLiteral("start"))) {
        const QString path = args.Value(QStringLiteral("start"));
        const std::optional<std::string> contents = readFile(path);
        // The dereference further down relies on RefuseValue not returning; the same holds for the
        // ticket list after ParseTickets.
        if (!contents)
            args.RefuseValue(QStringLiteral("start"), QStringLiteral("a file that can be read"));
        auto tickets = ParseTickets(*contents, options.cell.pick, options.cell.numbers);
        if (!tickets)
            args.RefuseValue(QStringLiteral("start"),
                             QStringLiteral("a list of tickets of pick %1 over %2 numbers")
                                 .arg(options.cell.pick)
                                 .arg(options.cell.numbers));
        options.start = std::move(*tickets);
    }
    const tSearchResult result = SearchWheel(options);
    // An empty ticket list is the sign of failure, with the reason in result.failure; a wheel that
    // was found has at least one ticket.
    if (result.tickets.empty()) {
        err << "wheelgen search: no wheel: " << QString::fromStdString(result.failure) << Qt::endl;
        return kExitFailed;
    }
    out << result.tickets.size() << '\n' << QString::fromStdString(TicketsText(result.tickets));
    return kExitSuccess;
}

// Parses the ticket file for the given pick and numbers, then lets ExactTable work under the time
// and thread limits. The file is a positional argument and not an option value, so problems with
// it are reported on err here instead of through RefuseValue.
int table(const tCliArgs& args, QTextStream& out, QTextStream& err)
{
    const int pick = args.Int(QStringLiteral("pick"), 1, kHighestPick);
    const int numbers = args.Int(QStringLiteral("numbers"), 1, kHighestNumbers);
    tTableLimits limits;
    limits.seconds = args.Real(QStringLiteral("seconds"), 0.001, kLongestSeconds, limits.seconds);
    limits.threads = args.Int(QStringLiteral("threads"), 1, kMostThreads, limits.threads);
    const QString file = args.Positional(0);
    const std::optional<std::string> contents = readFile(file);
    if (!contents) {
        err << "cannot read " << file << Qt::endl;
        return kExitFailed;
    }
    const std::optional<tTicketList> tickets = ParseTickets(*contents, pick, numbers);
    if (!tickets) {
        err << file << ": not a list of " << pick << "-number tickets over 1.." << numbers << Qt::endl;
        return kExitFailed;
    }
    try {
        const auto exact = ExactTable(pick, numbers, *tickets, limits);
        // No table and no exception means the time limit was reached. That gets exit code 3 in
        // place of kExitFailed, so a caller can tell it from a bad file and retry with more
        // seconds.
        if (!exact) {
            err << "the table was not found within " << limits.seconds << " seconds" << Qt::endl;
            return 3;
        }
        out << QString::fromStdString(TableText(pick, *exact));
    } catch (const ETableError& error) {
        err << file << ": " << error.what() << Qt::endl;
        return kExitFailed;
    }
    return kExitSuccess;
}

// Collects the options of a build. Most fall back on the defaults in tBuildOptions; threads, store
// and libraries take theirs from this file instead, so changing those three in the struct does not
// change the command.
tBuildOptions buildOptions(const tCliArgs& args)
{
    tBuildOptions options;
    options.hours = args.Real(QStringLiteral("hours"), 0.001, 1e5, options.hours);
    options.threads = args.Int(QStringLiteral("threads"), 1, kMostThreads, threadsOfMachine());
    options.cells = text(args.Value(QStringLiteral("cells")));
    try {
        // Built only to have the filter parsed: a malformed one throws and is refused here, before
        // the run starts. The text itself is what the options carry on.
        tCellFilter{options.cells};
    } catch (const std::exception& error) {
        args.RefuseValue(
            QStringLiteral("cells"),
            QStringLiteral("a cell filter such as 3:7-10,4:9:2/3 (%1)").arg(QString::fromUtf8(error.what())));
    }
    options.store = text(args.Value(QStringLiteral("store"), QString::fromStdString(DefaultStoreDir())));
    options.libraries =
        text(args.Value(QStringLiteral("libraries"), QString::fromStdString(DefaultLibrariesDir())));
    options.records = text(args.Value(QStringLiteral("records"), QString::fromStdString(options.records)));
    options.starts = text(args.Value(QStringLiteral("starts")));
    options.firstSeconds =
        args.Real(QStringLiteral("first-seconds"), 0.001, kLongestSeconds, options.firstSeconds);
    options.tableSeconds =
        args.Real(QStringLiteral("table-seconds"), 0.001, kLongestSeconds, options.tableSeconds);
    options.tableThreads = args.Int(QStringLiteral("table-threads"), 1, kMostThreads, options.tableThreads);
    options.seriesOnly = args.IsSet(QStringLiteral("series-only"));
    options.maxDraws =
        static_cast<uint64_t>(args.Long(QStringLiteral("max-draws"), 1, std::numeric_limits<qint64>::max(),
                                        static_cast<qint64>(options.maxDraws)));
    options.firstRound = args.Int(QStringLiteral("first-round"), 0, 1000, options.firstRound);
    options.rounds = args.Int(QStringLiteral("rounds"), 0, 1000, options.rounds);
    return options;
}

int build(const tCliArgs& args, QTextStream&, QTextStream& err)
{
    // Read before the signal handlers are installed and outside the try block, so a refused option
    // goes up to the caller and is not reported as a failed build.
    const tBuildOptions options = buildOptions(args);
    // From here on Ctrl+C and a termination request no longer end the process; they set the flag,
    // and the build stops when it looks at it. A run that returns normally after that still exits
    // with kExitSuccess.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    try {
        RunBuild(options, gInterrupted);
    } catch (const std::exception& error) {
        err << "wheelgen build: " << error.what() << Qt::endl;
        return kExitFailed;
    }
    return kExitSuccess;
}

// Sets the shipped wheel sizes and, where there is one, the working store against the published
// records over the whole cell list. Loading sits inside the try block, so an unreadable table or
// library ends in one message and kExitFailed.
int report(const tCliArgs& args, QTextStream& out, QTextStream& err)
{
    const std::string recordsDir =
        text(args.Value(QStringLiteral("records"), QString::fromLatin1(kDefaultRecordsDir)));
    const std::string librariesDir =
        text(args.Value(QStringLiteral("libraries"), QString::fromStdString(DefaultLibrariesDir())));
    const std::string storeDir =
        text(args.Value(QStringLiteral("store"), QString::fromStdString(DefaultStoreDir())));
    try {
        const tRecords records = tRecords::Load(recordsDir);
        tShipped shipped;
        // Only the ticket count of each library wheel is kept. The key order is pick, numbers, m,
        // n, and it has to stay that way for the report to find the sizes.
        for (const auto& [cell, wheel] : ReadLibraries(librariesDir))
            shipped[{cell.pick, cell.numbers, cell.m, cell.n}] = static_cast<int>(wheel.tickets.size());
        // The store is optional: without its folder MakeReport gets a null pointer. The optional
        // lives in this scope so that the pointer stays valid until the text is made.
        std::optional<tStore> store;
        if (QDir(QString::fromStdString(storeDir)).exists())
            store.emplace(storeDir);
        out << QString::fromStdString(
            ReportText(MakeReport(CellList(records), records, shipped, store ? &*store : nullptr)));
    } catch (const std::exception& error) {
        err << "wheelgen report: " << error.what() << Qt::endl;
        return kExitFailed;
    }
    return kExitSuccess;
}

tCliOption folderOption(const char* name, const char* meaning)
{
    return {QString::fromLatin1(name), QStringLiteral("DIR"), QString::fromLatin1(meaning)};
}

// Describes the commands for parsing and help. An option name must match the string its handler
// reads, and the defaults named in the help are plain text, to be changed along with the option
// structs. Options with a final true are the ones read without a fallback; those with an empty
// value name are switches tested with IsSet.
tCliProgram makeProgram()
{
    // Options shared by several commands are defined once, so their names and help cannot drift
    // apart.
    const tCliOption pick{QStringLiteral("pick"), QStringLiteral("K"),
                          QStringLiteral("the pick size of the wheel"), true};
    const tCliOption numbers{QStringLiteral("numbers"), QStringLiteral("N"),
                             QStringLiteral("how many numbers the wheel covers"), true};
    const tCliOption threads{QStringLiteral("threads"), QStringLiteral("T"),
                             QStringLiteral("threads to use")};
    const tCliOption records = folderOption("records", "the tables of the best published wheels");
    const tCliOption libraries = folderOption("libraries", "the folder of the four library files (default: "
                                                           "resources/libraries of the source tree)");
    const tCliOption store =
        folderOption("store", "the working store of the build (default: build/wheelgen-store)");
    tCliCommand searchCommand{
        QStringLiteral("search"),
        QStringLiteral("searches a small wheel of a guarantee and prints its size and tickets"),
        {},
        {pick,
         numbers,
         {QStringLiteral("win"), QStringLiteral("M/N"), QStringLiteral("the guarantee: win M if N are right"),
          true},
         {QStringLiteral("seconds"), QStringLiteral("S"), QStringLiteral("the search budget (default: 10)")},
         threads,
         {QStringLiteral("seed"), QStringLiteral("X"), QStringLiteral("the seed of the search (default: 1)")},
         {QStringLiteral("start"), QStringLiteral("FILE"),
          QStringLiteral("tickets to start from, one per line")},
         {QStringLiteral("anneal"),
          {},
          QStringLiteral("plain simulated annealing instead of the tabu search")},
         {QStringLiteral("affine"), QStringLiteral("Q"),
          QStringLiteral("search over orbits of the maps x -> a x + b mod the prime Q, the numbers after Q "
                         "fixed")},
         {QStringLiteral("index"), QStringLiteral("D"),
          QStringLiteral(
              "with --affine: a in the subgroup of index D of the nonzero residues (default: 1)")}},
        QStringLiteral("wheelgen search --pick 3 --numbers 9 --win 2/2 --seconds 1"),
        search};
    tCliCommand tableCommand{
        QStringLiteral("table"),
        QStringLiteral("the exact guarantee table of a wheel"),
        {{QStringLiteral("FILE"), QStringLiteral("the wheel's tickets, one per line (1-2-3)")}},
        {pick,
         numbers,
         {QStringLiteral("seconds"), QStringLiteral("S"), QStringLiteral("the time limit (default: 60)")},
         threads},
        QStringLiteral("wheelgen table --pick 3 --numbers 7 fano.txt"),
        table};
    // Reuses the name of the shared threads option but gives it its own help, because build
    // defaults to every core while search and table take the default of their structs.
    tCliCommand buildCommand{
        QStringLiteral("build"),
        QStringLiteral("improves the shipped libraries in place; resumable"),
        {},
        {{QStringLiteral("hours"), QStringLiteral("H"), QStringLiteral("the time of the run (default: 1)")},
         {threads.name, threads.valueName, QStringLiteral("threads to use (default: every core)")},
         {QStringLiteral("cells"), QStringLiteral("FILTER"),
          QStringLiteral("only these cells, such as 3:7-10,4:9:2/3")},
         store,
         libraries,
         records,
         folderOption("starts",
                      "wheels found elsewhere, in the store's layout, checked first and then offered"),
         {QStringLiteral("first-seconds"), QStringLiteral("S"),
          QStringLiteral("the search budget per cell in the first round (default: 2)")},
         {QStringLiteral("table-seconds"), QStringLiteral("S"),
          QStringLiteral("the exact-table budget per wheel in the first round (default: 60)")},
         {QStringLiteral("table-threads"), QStringLiteral("T"),
          QStringLiteral("threads of one exact table (default: 1)")},
         {QStringLiteral("series-only"),
          {},
          QStringLiteral(
              "only grow every series from its N - 1 wheels and make it monotone (no wheel larger than the "
              "next one's), no search round")},
         {QStringLiteral("max-draws"), QStringLiteral("D"),
          QStringLiteral("cells with more draws get constructions only (default: 30000000)")},
         {QStringLiteral("first-round"), QStringLiteral("R"),
          QStringLiteral("the round to begin with (default: 0)")},
         {QStringLiteral("rounds"), QStringLiteral("R"),
          QStringLiteral("rounds to run; 0: until the hours are used")}},
        QStringLiteral("wheelgen build --hours 2 --cells 6:12-20"),
        build};
    tCliCommand reportCommand{QStringLiteral("report"),
                              QStringLiteral("our wheel sizes against the best published"),
                              {},
                              {records, libraries, store},
                              QStringLiteral("wheelgen report"),
                              report};
    return {QStringLiteral("wheelgen"),
            QStringLiteral("The library builder that makes the shipped wheel libraries."),
            QStringLiteral(WNOVA_VERSION),
            {searchCommand, tableCommand, buildCommand, reportCommand}};
}

} // namespace

const tCliProgram& WheelgenProgram()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and later calls cost nothing.
    static const tCliProgram program = makeProgram();
    return program;
}

int RunWheelgen(const QStringList& args, QTextStream& out, QTextStream& err)
{
    return RunCliProgram(WheelgenProgram(), args, out, err);
}
