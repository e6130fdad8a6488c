/*
 * Turns the options of one command line into a search for a wheel and prints what the search
 * found. The request is checked first, then a folder of libraries is opened as a catalogue, and
 * the job runs with that catalogue's wheels and the published records to compare against. The
 * wheel goes to out while notes and messages go to err, so the output can be piped on its own.
 * Saving comes last and depends on the result improving on what the libraries hold.
 */
#include "main/uCliMake.h"

#include "engine/uCIndex.h"
#include "make/uKnownWheels.h"
#include "make/uMakeWheel.h"
#include "make/uUserLibrary.h"
#include "storage/uLibraryUnpack.h"
#include "uWheelResources.h"

#include <QTemporaryDir>

#include <thread>

namespace {

constexpr int kHighestThreads = 64;
constexpr double kLongestSeconds = 86400;

// The folder whose libraries the wheel starts from: the one saved into, the
// one named, or the shipped libraries in a folder of their own.
QString librariesFolder(const tCliArgs& args, QTemporaryDir& shipped)
{
    // --save wins when both folders are named, so the result is compared with the same libraries
    // it may be added to.
    if (args.IsSet(QStringLiteral("save")))
        return args.Value(QStringLiteral("save"));
    if (args.IsSet(QStringLiteral("libraries")))
        return args.Value(QStringLiteral("libraries"));
    RegisterWheelLibraries();
    UnpackLibraries(shipped.path());
    // The path is valid only while the caller's QTemporaryDir lives, since its destructor removes
    // the folder.
    return shipped.path();
}

int make(const tCliArgs& args, QTextStream& out, QTextStream& err)
{
    tMakeRequest request;
    request.cell.pick = args.Int(QStringLiteral("pick"), 2, kCdxHighestPick);
    // The lower bound follows from the pick, which must therefore be read first: --pick 3 needs at
    // least 4 numbers.
    request.cell.numbers = args.Int(QStringLiteral("numbers"), request.cell.pick + 1, kCdxHighestNumbers);
    const tCliRange win = args.Range(QStringLiteral("win"), 1, request.cell.pick);
    request.cell.m = win.m;
    request.cell.n = win.n;
    // With --pick 3, 2/2 and 2/3 go on, while 3/3 is refused here.
    if (win.m == request.cell.pick)
        args.RefuseValue(QStringLiteral("win"), QStringLiteral("a guarantee below the full wheel"));
    request.seconds = args.Real(QStringLiteral("seconds"), 0, kLongestSeconds, request.seconds);
    // hardware_concurrency may return 0 when the count is unknown, and max turns that into 1. The
    // default is then 1 for 0, 2 for 2 and 4 for 16; an explicit --threads may go up to 64.
    const int machine = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    request.threads = args.Int(QStringLiteral("threads"), 1, kHighestThreads, std::min(machine, 4));
    const bool save = args.IsSet(QStringLiteral("save"));

    QTemporaryDir shipped;
    const QString folder = librariesFolder(args, shipped);
    std::unique_ptr<tCdxFile> catalogue;
    try {
        // Held by pointer so that it can be created inside the try and closed before saving.
        catalogue = std::make_unique<tCdxFile>(folder);
    } catch (const ECdxFile& error) {
        err << "wnova: " << error.what() << Qt::endl;
        return kExitFailed;
    }
    tCatalogueWheels known(*catalogue);
    tMakeJob job(request, &known, &PublishedRecords());
    job.Run();
    const tMakeResult& result = job.Result();
    if (!result.Offered()) {
        err << "wnova make: no wheel: " << result.failure << Qt::endl;
        return kExitFailed;
    }
    out << result.tickets.size() << '\n' << QString::fromStdString(TicketsText(result.tickets));
    if (const QString note = NotExactText(result); !note.isEmpty())
        err << "wnova make: " << note << Qt::endl;
    if (!save)
        return kExitSuccess;
    // Finding nothing better is a normal outcome and exits with success; the wheel has already
    // been printed.
    if (!result.Improves()) {
        err << "wnova make: the libraries hold a wheel of " << result.known
            << " tickets already; nothing saved" << Qt::endl;
        return kExitSuccess;
    }
    // Closes the catalogue before its folder is written to. known was built on it, so nothing
    // below may look up wheels through known or run the job again.
    catalogue.reset();
    const tUserSaveResult saved = SaveToUserLibrary(folder, result);
    err << "wnova make: " << saved.text << Qt::endl;
    return saved.outcome == tUserSave::Failed ? kExitFailed : kExitSuccess;
}

} // namespace

std::vector<tCliCommand> CliMakeCommands()
{
    // The limits and defaults in these texts are written by hand, so a bound changed in make has
    // to be changed here too.
    return {
        {QStringLiteral("make"),
         QStringLiteral("makes a wheel for a pick size, numbers used and guarantee, and prints its size and "
                        "tickets"),
         {},
         {{QStringLiteral("pick"), QStringLiteral("K"), QStringLiteral("numbers per ticket, 2 to 10"), true},
          {QStringLiteral("numbers"), QStringLiteral("N"), QStringLiteral("numbers used, K + 1 to 99"), true},
          {QStringLiteral("win"), QStringLiteral("M/N"),
           QStringLiteral("the guarantee: win M if N right, M below K"), true},
          {QStringLiteral("seconds"), QStringLiteral("S"), QStringLiteral("the search budget (default: 10)")},
          {QStringLiteral("threads"), QStringLiteral("T"),
           QStringLiteral("search threads (default: the machine's, at most 4)")},
          {QStringLiteral("save"), QStringLiteral("FOLDER"),
           QStringLiteral("a data folder: start from its libraries and add the wheel to its user.wln "
                          "when it beats them")},
          {QStringLiteral("libraries"), QStringLiteral("FOLDER"),
           QStringLiteral("start from the libraries of this folder (default: the shipped ones)")}},
         QStringLiteral("wnova make --pick 3 --numbers 9 --win 2/2 --seconds 1"),
         make}};
}
