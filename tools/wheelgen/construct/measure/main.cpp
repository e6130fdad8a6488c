// wheelgen_construct_measure: the smallest constructed wheel of every cell
// with a published size, against that size and against the current wheels.
//
// `wheelgen_construct_measure --help` lists its options.
//
// Cells are taken by numbers ascending; the lookup gives for each cell the
// smaller of the current wheel and the constructed one, so constructions
// build on each other. Constructed wheels of cells with at most D draws are
// checked exhaustively.

#include "platform/uThisProcess.h"
#include "uCells.h"
#include "uDesignConstructions.h"
#include "uLibraries.h"
#include "uRecords.h"
#include "uSearch.h"
#include "uStore.h"

#include "cmdline/uCommandLine.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

namespace {

using tKey = std::tuple<int, int, int, int>;

// The order is pick, numbers, m, n, with m before n; the maps of this program share it.
tKey KeyOf(const tCell& cell)
{
    return {cell.pick, cell.numbers, cell.m, cell.n};
}

// Exactly one of store and libraries is filled; measureOptions refuses the other combinations.
struct tOptions
{
    std::string store;
    std::string libraries;
    std::string records = kDefaultRecordsDir;
    std::string cells;
    std::string out;
    int threads = 4;
    uint64_t checkDraws = 5'000'000;
};

// A size of 0 means no wheel, for constructed as for current. sound stays true for a wheel that
// was not checked, so it has to be read together with checked.
struct tResult
{
    tCell cell;
    std::size_t current = 0; // 0: none
    std::size_t constructed = 0;
    std::string origin;
    bool checked = false;
    bool sound = true;
    double seconds = 0; // constructing
};

// Reads from the store when one is given, else from the library files. Both give their wheels as
// cell and wheel pairs, and only the tickets are kept, not the tables.
std::map<tKey, tTicketList> CurrentWheels(const tOptions& options)
{
    std::map<tKey, tTicketList> wheels;
    const auto pairs = options.store.empty() ? ReadLibraries(options.libraries) : tStore(options.store).All();
    for (const auto& [cell, wheel] : pairs)
        wheels[KeyOf(cell)] = wheel.tickets;
    return wheels;
}

// Works in rounds, one for each value of numbers. Within a round the workers read best_ without a
// lock and put their wheels in built_; between rounds Run alone moves the winners to best_. A
// construction can therefore use the wheels of smaller numbers, but not those of its own round.
class tMeasure
{
public:
    tMeasure(const tOptions& options, std::map<tKey, tTicketList> current)
        : options_(options), current_(std::move(current)), records_(tRecords::Load(options.records))
    {
        const tCellFilter filter(options.cells);
        // Grouping in a map by numbers gives the ascending rounds. Full cells are left out here,
        // so the lookup has no entry for them.
        for (const tCell& cell : CellList(records_))
            if (!IsFullCell(cell) && filter.Matches(cell))
                byNumbers_[cell.numbers].push_back(cell);
    }

    std::vector<tResult> Run()
    {
        std::vector<tResult> results;
        for (const auto& [numbers, numbersCells] : byNumbers_) {
            const std::vector<tCell>& cells = numbersCells;
            std::vector<tResult> round(cells.size());
            // The workers draw their indexes from this counter, so each cell is measured once and
            // each slot of round has a single writer. That is why round needs no lock.
            std::atomic<std::size_t> next = 0;
            auto work = [&] {
                for (std::size_t i = next++; i < cells.size(); i = next++)
                    round[i] = Measure(cells[i]);
            };
            std::vector<std::jthread> pool;
            for (int t = 0; t < options_.threads; ++t)
                pool.emplace_back(work);
            // Destroying the jthreads joins them. This must happen before round and built_ are
            // read and best_ is written, since the workers use all three.
            pool.clear();
            for (tResult& result : round) {
                // The constructed wheel is taken only when strictly smaller or when there is no
                // current one: 28 against 30 wins, 30 against 30 keeps the current wheel. One that
                // failed its check is passed over, and the current wheel, if there is one, serves
                // the later rounds.
                if (result.constructed > 0 && result.sound &&
                    (result.current == 0 || result.constructed < result.current))
                    best_[KeyOf(result.cell)] = built_[KeyOf(result.cell)];
                else if (result.current > 0)
                    best_[KeyOf(result.cell)] = current_[KeyOf(result.cell)];
                // Drops the round's copy of the tickets, so built_ is empty again before the next
                // round; a cell without a constructed wheel has nothing to erase.
                built_.erase(KeyOf(result.cell));
                results.push_back(result);
            }
            std::cerr << "numbers " << numbers << " done\n";
        }
        return results;
    }

    const tRecords& Records() const { return records_; }

private:
    // Runs on several workers at once. It may read current_ and best_ freely because neither
    // changes during a round, but built_ only under the mutex.
    tResult Measure(const tCell& cell)
    {
        tResult result;
        result.cell = cell;
        if (auto found = current_.find(KeyOf(cell)); found != current_.end())
            result.current = found->second.size();
        // Hands out a pointer into best_, which stays valid for the whole round because the map is
        // written only after the workers have ended. A cell not yet measured, or without a wheel,
        // gives nullptr.
        const tWheelLookup lookup = [&](const tCell& asked) -> const tTicketList* {
            auto found = best_.find(KeyOf(asked));
            return found == best_.end() ? nullptr : &found->second;
        };
        const auto start = std::chrono::steady_clock::now();
        std::vector<tConstructedWheel> wheels = ConstructedWheels(cell, lookup);
        // Taken before the check, so the time of an exhaustive check does not count as
        // construction time.
        result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (wheels.empty())
            return result;
        // The first wheel is taken as the smallest, so ConstructedWheels has to return them with
        // the smallest in front.
        tConstructedWheel& smallest = wheels.front();
        result.constructed = smallest.tickets.size();
        result.origin = smallest.origin;
        // The number of draws decides whether a check is affordable. With the default limit of
        // 5,000,000, 30 numbers and n = 6 give 593,775 draws and are checked; 49 numbers give
        // 13,983,816 and are not.
        if (Choose(cell.numbers, cell.n) <= options_.checkDraws) {
            result.checked = true;
            result.sound = MeetsGuarantee(cell, smallest.tickets);
            if (!result.sound)
                std::cerr << "FAILS " << CellName(cell) << ": " << smallest.origin << "\n";
        }
        std::lock_guard lock(mutex_);
        // Moving the tickets out comes last, after their count was taken and the check has read
        // them. A wheel that failed is stored too, but Run does not pick it up.
        built_[KeyOf(cell)] = std::move(smallest.tickets);
        return result;
    }

    // Held by reference, so the options must outlive this object; measure keeps them in a local
    // declared before it.
    const tOptions& options_;
    std::map<tKey, tTicketList> current_;
    tRecords records_;
    std::map<int, std::vector<tCell>> byNumbers_;
    std::map<tKey, tTicketList> best_; // read by the workers, written between rounds
    // Wheels of the round in progress, filled under mutex_ and emptied by Run.
    std::map<tKey, tTicketList> built_;
    std::mutex mutex_;
};

// Sums over the cells with a published size: those with a current wheel,
// and apart the cells only the constructions give a wheel for.
struct tSums
{
    int cells = 0;
    int beaten = 0; // constructed < current
    uint64_t published = 0;
    uint64_t constructed = 0;
    uint64_t current = 0;
    uint64_t best = 0;
    int newCells = 0;
    uint64_t newPublished = 0;
    uint64_t newConstructed = 0;
};

// A zero denominator prints as 0.000, which is what a family without cells on that side of the
// table shows.
std::string Ratio(uint64_t a, uint64_t b)
{
    std::ostringstream text;
    text << std::fixed << std::setprecision(3) << (b == 0 ? 0.0 : static_cast<double>(a) / b);
    return text.str();
}

// A cell goes to one side of the table only. Without a current wheel it counts as new if something
// was constructed, and otherwise not at all.
void Add(tSums& sums, const tResult& result, uint64_t published)
{
    if (result.current == 0) {
        if (result.constructed > 0) {
            ++sums.newCells;
            sums.newPublished += published;
            sums.newConstructed += result.constructed;
        }
        return;
    }
    // A cell without a constructed wheel is charged one ticket more than the limit, so gaps in the
    // constructions raise their ratio instead of dropping out of the sum.
    const uint64_t constructed = result.constructed > 0 ? result.constructed : kMaxTickets + 1;
    ++sums.cells;
    sums.beaten += constructed < result.current;
    sums.published += published;
    sums.constructed += constructed;
    sums.current += result.current;
    // The smaller size is chosen cell by cell: 110 constructed and 105 current add 105. The best
    // sum can thus lie below both other sums when each side wins some cells.
    sums.best += std::min<uint64_t>(constructed, result.current);
}

// Writes two views of the same results: the optional file gets a line for each result, the console
// only sums by pick, m and n and over all.
void Report(const std::vector<tResult>& results, const tRecords& records, const std::string& out)
{
    std::map<std::tuple<int, int, int>, tSums> families;
    tSums total;
    std::ofstream lines;
    if (!out.empty()) {
        lines.open(out);
        lines << "pick,numbers,m,n,published,current,constructed,seconds,origin\n";
    }
    for (const tResult& result : results) {
        const std::optional<tRecord> record = records.Find(result.cell);
        const tCell& c = result.cell;
        // A cell without a record shows 0 as its published size. The origin is quoted so that a
        // comma in it does not split the column.
        if (lines.is_open())
            lines << c.pick << ',' << c.numbers << ',' << c.m << ',' << c.n << ','
                  << (record ? record->upper : 0) << ',' << result.current << ',' << result.constructed << ','
                  << result.seconds << ",\"" << result.origin << "\"\n";
        // Comes after the line for the file, so cells dropped from the sums still appear there.
        // Left out are cells without a published size, those whose size is above kMaxTickets, and
        // those with m below 2.
        if (!record || record->upper > kMaxTickets || c.m < 2)
            continue;
        Add(families[{c.pick, c.m, c.n}], result, record->upper);
        Add(total, result, record->upper);
    }
    std::cout << "Over the cells with a current wheel, sizes against the published ones; then the\n"
                 "cells only constructed.\n"
                 "family  cells  constructed  current  best   beaten  | new  constructed\n";
    // The widths match the heading printed above, so both have to change together. setw holds for
    // one output only and is repeated for each column.
    auto line = [](const std::string& name, const tSums& sums) {
        std::cout << std::left << std::setw(8) << name << std::setw(7) << sums.cells << std::setw(13)
                  << Ratio(sums.constructed, sums.published) << std::setw(9)
                  << Ratio(sums.current, sums.published) << std::setw(7) << Ratio(sums.best, sums.published)
                  << std::setw(8) << sums.beaten << "| " << std::setw(5) << sums.newCells
                  << Ratio(sums.newConstructed, sums.newPublished) << "\n";
    };
    for (const auto& [family, sums] : families) {
        const auto& [pick, m, n] = family;
        line(std::to_string(pick) + " " + std::to_string(m) + "/" + std::to_string(n), sums);
    }
    line("all", total);
}

tOptions measureOptions(const tCliArgs& args)
{
    tOptions options;
    options.store = args.Value(QStringLiteral("store")).toStdString();
    options.libraries = args.Value(QStringLiteral("libraries")).toStdString();
    // The two tests are equal when both options are missing or both are given, and either case is
    // refused.
    if (options.store.empty() == options.libraries.empty())
        tCliArgs::Refuse(QStringLiteral("give one of --store and --libraries"));
    options.records =
        args.Value(QStringLiteral("records"), QString::fromLatin1(kDefaultRecordsDir)).toStdString();
    options.cells = args.Value(QStringLiteral("cells")).toStdString();
    options.out = args.Value(QStringLiteral("out")).toStdString();
    // At least one thread is required, since the cells are measured only by the pool.
    options.threads = args.Int(QStringLiteral("threads"), 1, 256, options.threads);
    // The option is read as a signed 64-bit value, hence the upper limit and the casts to and from
    // the unsigned field. With 0 no cell that has a draw is checked.
    options.checkDraws =
        static_cast<uint64_t>(args.Long(QStringLiteral("check-draws"), 0, std::numeric_limits<qint64>::max(),
                                        static_cast<qint64>(options.checkDraws)));
    return options;
}

// Loading, measuring and reporting share one try block, so an unreadable store or record table
// ends in a message and kExitFailed. The time printed covers all three steps.
int measure(const tCliArgs& args, QTextStream&, QTextStream&)
{
    const tOptions options = measureOptions(args);
    try {
        const auto start = std::chrono::steady_clock::now();
        tMeasure measure(options, CurrentWheels(options));
        const std::vector<tResult> results = measure.Run();
        Report(results, measure.Records(), options.out);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::cout << "time " << std::fixed << std::setprecision(1) << seconds << " s\n";
    } catch (const std::exception& error) {
        std::cerr << "wheelgen_construct_measure: " << error.what() << "\n";
        return kExitFailed;
    }
    return kExitSuccess;
}

tCliOption folder(const char* name, const char* meaning)
{
    return {QString::fromLatin1(name), QStringLiteral("DIR"), QString::fromLatin1(meaning)};
}

} // namespace

int main(int argc, char** argv)
{
    IgnoreFileSizeSignal();
    // The option names listed here must match those measureOptions asks for, and the defaults
    // named in the help texts repeat those of tOptions.
    const tCliProgram program{
        QStringLiteral("wheelgen_construct_measure"),
        QStringLiteral(
            "The smallest constructed wheel of every cell with a published size, against that size and "
            "the current wheels."),
        QStringLiteral(WNOVA_VERSION),
        {{{},
          QStringLiteral("measures the constructions of the cells taken, by numbers ascending"),
          {},
          {folder("store", "the working store of a build (or --libraries)"),
           folder("libraries", "the folder of the library files (or --store)"),
           folder("records", "the tables of the best published wheels"),
           {QStringLiteral("cells"), QStringLiteral("FILTER"),
            QStringLiteral("only these cells, such as 3:7-10")},
           {QStringLiteral("threads"), QStringLiteral("T"), QStringLiteral("threads to use (default: 4)")},
           {QStringLiteral("check-draws"), QStringLiteral("D"),
            QStringLiteral(
                "check constructed wheels of cells with at most D draws exhaustively (default: 5000000)")},
           {QStringLiteral("out"), QStringLiteral("FILE"),
            QStringLiteral("also write the table of results here")}},
          QStringLiteral("wheelgen_construct_measure --libraries resources/libraries --cells 3:7-10"),
          measure}}};
    return CliMain(program, argc, argv);
}
