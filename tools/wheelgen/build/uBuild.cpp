#include "uBuild.h"

#include "uConstruct.h"
#include "uDesignConstructions.h"
#include "uExactTable.h"
#include "uGaloisField.h"
#include "uGuarantee.h"
#include "uLibraries.h"
#include "uOrbitDesigns.h"
#include "uRedundancy.h"
#include "uSearch.h"
#include "uSearchRun.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <functional>
#include <iostream>
#include <map>
#include <mutex>
#include <thread>

namespace {

using tClock = std::chrono::steady_clock;

double SecondsSince(tClock::time_point start)
{
    return std::chrono::duration<double>(tClock::now() - start).count();
}

// Progress lines on stdout (when asked) and every line in the log file.
class tLog
{
public:
    explicit tLog(const std::string& path) : file_(QString::fromStdString(path))
    {
        if (!file_.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
            throw EStore("cannot open the log " + path);
    }

    void Line(const std::string& text, bool show = false)
    {
        std::lock_guard lock(mutex_);
        const std::string stamped =
            QDateTime::currentDateTime().toString(Qt::ISODate).toStdString() + " " + text + "\n";
        file_.write(stamped.data(), static_cast<qint64>(stamped.size()));
        file_.flush();
        if (show) {
            std::cout << text << std::endl;
        }
    }

private:
    QFile file_;
    std::mutex mutex_;
};

struct tCandidate
{
    tTicketList tickets;
    std::string origin;
    bool trusted = false; // the stored wheel, checked when it was stored
};

std::size_t SmallestSize(const std::vector<tCandidate>& candidates)
{
    std::size_t smallest = SIZE_MAX;
    for (const tCandidate& candidate : candidates)
        smallest = std::min(smallest, candidate.tickets.size());
    return smallest;
}

void SortBySize(std::vector<tCandidate>& candidates)
{
    std::stable_sort(candidates.begin(), candidates.end(), [](const tCandidate& a, const tCandidate& b) {
        return a.tickets.size() < b.tickets.size();
    });
}

// Cells whose tickets, times the draws each ticket wins, stay within this
// many also get the local search over all tickets (about 8 bytes each).
constexpr uint64_t kMaxCoverSearchEntries = 50'000'000;

uint64_t DrawsPerTicket(const tCell& cell)
{
    uint64_t draws = 0;
    for (int inside = cell.m; inside <= std::min(cell.pick, cell.n); ++inside)
        draws += Choose(cell.pick, inside) * Choose(cell.numbers - cell.pick, cell.n - inside);
    return draws;
}

// The search over the orbits of a group of this order stays within the
// entry limit (about 1/order as many orbits of tickets as tickets, each
// winning at most as many orbits of draws as a ticket wins draws).
bool WithinCoverSearchEntries(const tCell& cell, int order)
{
    const uint64_t drawsPerTicket = DrawsPerTicket(cell);
    return drawsPerTicket > 0 && Choose(cell.numbers, cell.pick) <=
                                     kMaxCoverSearchEntries / drawsPerTicket * static_cast<uint64_t>(order);
}

bool UsesCoverSearch(const tCell& cell)
{
    return WithinCoverSearchEntries(cell, 1);
}

// A group whose orbits the build searches: its name and the search.
struct tOrbitGroup
{
    std::string name;
    std::function<std::optional<tTicketList>(const tCell&, const tCoveringSearchLimits&)> search;
};

// Every cell also gets the local search over the orbits of small cyclic
// groups, Z_order turning copies of itself with at most three numbers
// fixed: records are often unions of orbits where a search over all
// tickets does not find them.
void AddSmallCyclicGroups(const tCell& cell, std::vector<tOrbitGroup>& groups)
{
    constexpr int kMaxOrder = 13;
    constexpr int kMaxFixed = 3;
    for (int order = 2; order <= kMaxOrder; ++order)
        for (int fixed = 0; fixed <= kMaxFixed; ++fixed) {
            const int turned = cell.numbers - fixed;
            if (turned < order || turned % order != 0 || !WithinCoverSearchEntries(cell, order))
                continue;
            const int copies = turned / order;
            groups.push_back({"Z" + std::to_string(order) + " on " + std::to_string(copies) + " copies",
                              [order, copies](const tCell& c, const tCoveringSearchLimits& limits) {
                                  return CyclicWheelSearch(order, copies, c, limits);
                              }});
        }
}

// And the affine maps x -> a x + b of GF(q), q a prime power with at most
// three numbers fixed, a in a subgroup of the multiplicative group whose
// index leaves the wheel some 15 to 60 orbits (a guess from the lower bound).
void AddAffineGroups(const tCell& cell, std::vector<tOrbitGroup>& groups)
{
    constexpr int kMaxFixed = 3;
    constexpr uint64_t kFewestOrbits = 15;
    constexpr uint64_t kMostOrbits = 60;
    const auto bound = static_cast<uint64_t>(std::max(wheelsearch::LowerBound(cell), 0));
    for (int q = std::max(cell.numbers - kMaxFixed, 5); q <= cell.numbers; ++q) {
        if (!tGaloisField::Make(q))
            continue;
        for (int index = 1; index < q - 1; ++index) {
            const int order = q * ((q - 1) / index);
            const uint64_t orbits = bound / static_cast<uint64_t>(order);
            if ((q - 1) % index != 0 || orbits < kFewestOrbits || orbits > kMostOrbits ||
                !WithinCoverSearchEntries(cell, order))
                continue;
            groups.push_back({"AGL(1," + std::to_string(q) + ") index " + std::to_string(index),
                              [q, index](const tCell& c, const tCoveringSearchLimits& limits) {
                                  return AffineWheelSearch(q, index, c, limits);
                              }});
        }
    }
}

std::vector<tOrbitGroup> SmallOrbitGroups(const tCell& cell)
{
    std::vector<tOrbitGroup> groups;
    AddSmallCyclicGroups(cell, groups);
    AddAffineGroups(cell, groups);
    return groups;
}

// Exact tables tried per cell and round (one in the first round, which is
// meant to cover every cell fast); each may take the whole table budget.
int TableTries(int round)
{
    return round == 0 ? 1 : 2;
}
// The libraries are rewritten this often during a round (the store has every wheel at once).
constexpr std::chrono::minutes kLibrariesEvery{10};

// The N - 1 wheel plus a point (AddPointWheel). The pick - 1 wheel it
// joins to the new number comes from `lookup` or, when that has none, from
// the constructions; coverings then lose their redundant tickets.
std::optional<tTicketList> PointAdded(const tCell& cell, const tTicketList& smaller,
                                      const tWheelLookup& lookup)
{
    std::optional<tTicketList> made;
    const tWheelLookup knownOrMade = [&](const tCell& rest) -> const tTicketList* {
        if (const tTicketList* known = lookup(rest))
            return known;
        std::vector<tConstructedWheel> wheels = ConstructedWheels(rest, lookup);
        if (wheels.empty())
            return nullptr;
        made = std::move(wheels.front().tickets);
        return &*made;
    };
    std::optional<tTicketList> wheel = AddPointWheel(cell, smaller, knownOrMade);
    if (wheel && cell.m == cell.n)
        wheel = WithoutRedundantTickets(*wheel, cell.numbers, cell.m);
    return wheel;
}

class tBuilder
{
public:
    tBuilder(const tBuildOptions& options, const std::atomic<bool>& stop)
        : options_(options), externalStop_(stop), records_(tRecords::Load(options.records)),
          allCells_(CellList(records_)), store_(options.store), log_(options.store + "/wheelgen-build.log")
    {
        if (!options.starts.empty())
            starts_.emplace(options.starts);
        const tCellFilter filter(options.cells);
        for (const tCell& cell : allCells_)
            if (!IsFullCell(cell) && filter.Matches(cell))
                work_.push_back(cell);
        std::stable_sort(work_.begin(), work_.end(), [](const tCell& a, const tCell& b) {
            return std::make_tuple(a.numbers, a.pick, CellGuaranteeIndex(a.pick, a.m, a.n)) <
                   std::make_tuple(b.numbers, b.pick, CellGuaranteeIndex(b.pick, b.m, b.n));
        });
    }

    tBuildTimes Run()
    {
        const tClock::time_point start = tClock::now();
        deadline_ = start + std::chrono::duration_cast<tClock::duration>(
                                std::chrono::duration<double>(options_.hours * 3600));
        std::jthread watcher([this](std::stop_token token) {
            tClock::time_point written = tClock::now();
            int writtenImprovements = 0;
            while (!token.stop_requested() && !stop_) {
                if (externalStop_ || tClock::now() >= deadline_)
                    stop_ = true;
                if (tClock::now() - written >= kLibrariesEvery &&
                    Times().improvements > writtenImprovements) {
                    writtenImprovements = Times().improvements;
                    WriteLibrariesLogged();
                    written = tClock::now();
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
            }
        });
        log_.Line("build: " + std::to_string(work_.size()) + " cells, " + std::to_string(options_.threads) +
                      " threads, " + std::to_string(options_.hours) + " hours",
                  true);
        SeedFromLibraries();
        WriteLibrariesLogged();
        if (options_.seriesOnly) {
            ImproveSeries(options_.firstRound);
            WriteLibrariesLogged();
        }
        const int lastRound = options_.seriesOnly    ? options_.firstRound - 1
                              : options_.rounds == 0 ? INT_MAX
                                                     : options_.firstRound + options_.rounds - 1;
        for (int round = options_.firstRound; !stop_ && round <= lastRound; ++round) {
            ImproveSeries(round);
            const std::vector<tCell> open = OpenCells();
            if (open.empty())
                break;
            const int before = Times().improvements;
            RunRound(open, round);
            const int improved = Times().improvements - before;
            log_.Line("round " + std::to_string(round) + " done: " + std::to_string(open.size()) +
                          " cells, " + std::to_string(improved) + " improvements, " +
                          std::to_string(static_cast<int>(SecondsSince(start))) + " s",
                      true);
            if (improved > 0)
                WriteLibrariesLogged();
        }
        // What the last round found passes along its series too.
        if (!stop_ && !options_.seriesOnly && lastRound >= options_.firstRound)
            ImproveSeries(lastRound);
        watcher.request_stop();
        ReportLeftOut();
        const tBuildTimes times = Times();
        log_.Line("build done in " + std::to_string(static_cast<int>(SecondsSince(start))) + " s: search " +
                      std::to_string(static_cast<int>(times.search)) + " s, tables " +
                      std::to_string(static_cast<int>(times.table)) + " s, checks " +
                      std::to_string(static_cast<int>(times.verify)) + " s (thread-seconds), " +
                      std::to_string(times.improvements) + " improvements",
                  true);
        return times;
    }

private:
    void SeedFromLibraries()
    {
        if (!QDir(QString::fromStdString(options_.libraries)).exists())
            return;
        int seeded = 0;
        for (const auto& [cell, wheel] : ReadLibraries(options_.libraries))
            seeded += store_.Offer(cell, wheel);
        if (seeded > 0)
            log_.Line("seeded " + std::to_string(seeded) + " cells from " + options_.libraries, true);
    }

    // Cells not yet known to be optimal with an exact table.
    std::vector<tCell> OpenCells() const
    {
        std::vector<tCell> open;
        for (const tCell& cell : work_) {
            const std::shared_ptr<const tStoredWheel> stored = store_.Find(cell);
            if (!stored || !stored->table || stored->tickets.size() > records_.LowerBound(cell))
                open.push_back(cell);
        }
        return open;
    }

    // Runs `work(i)` for i below `count` on the build's threads.
    template <typename tWork>
    void OnThreads(std::size_t count, const tWork& work)
    {
        std::atomic<std::size_t> next = 0;
        auto worker = [&] {
            for (std::size_t i = next++; i < count && !stop_; i = next++)
                work(i);
        };
        // Few items: their searches share the threads.
        const int workerCount = static_cast<int>(std::min<std::size_t>(options_.threads, count));
        searchThreads_ = std::max(1, options_.threads / std::max(1, workerCount));
        std::vector<std::jthread> workers;
        for (int t = 0; t < workerCount; ++t)
            workers.emplace_back(worker);
    }

    void RunRound(const std::vector<tCell>& cells, int round)
    {
        OnThreads(cells.size(), [&](std::size_t i) { ProcessCell(cells[i], round); });
    }

    // The work cells by series (pick and guarantee), each by numbers descending.
    std::vector<std::vector<tCell>> SeriesDescending() const
    {
        std::map<std::tuple<int, int, int>, std::vector<tCell>> series;
        for (const tCell& cell : work_)
            series[{cell.pick, cell.m, cell.n}].push_back(cell);
        std::vector<std::vector<tCell>> list;
        for (auto& [key, cells] : series) {
            std::sort(cells.begin(), cells.end(),
                      [](const tCell& a, const tCell& b) { return a.numbers > b.numbers; });
            list.push_back(std::move(cells));
        }
        return list;
    }

    // A wheel for N + 1 numbers keeps its guarantee over N numbers once the
    // top number is replaced in each ticket by one the ticket lacks, so no
    // cell needs more tickets than the next one of its series. From the top
    // of each series down, so a wheel taken from above passes further down.
    void KeepSeriesMonotone(int round)
    {
        const std::vector<std::vector<tCell>> series = SeriesDescending();
        OnThreads(series.size(), [&](std::size_t i) {
            for (const tCell& cell : series[i]) {
                if (stop_)
                    return;
                const std::shared_ptr<const tStoredWheel> larger =
                    store_.Find({cell.pick, cell.numbers + 1, cell.m, cell.n});
                const std::shared_ptr<const tStoredWheel> stored = store_.Find(cell);
                if (!larger || (stored && stored->table && stored->tickets.size() <= larger->tickets.size()))
                    continue;
                std::vector<tCandidate> candidates{
                    {RemovePointWheel(cell, larger->tickets), "N+1 minus a point"}};
                if (stored)
                    candidates.push_back({stored->tickets, "stored", true});
                Keep(cell, stored.get(), candidates, round);
            }
        });
    }

    // The N - 1 wheel of a series grows by one number, from the bottom of
    // each series up, so a wheel taken from below passes further up.
    void ExtendSeriesUpwards(int round)
    {
        const std::vector<std::vector<tCell>> series = SeriesDescending();
        OnThreads(series.size(), [&](std::size_t i) {
            for (auto cell = series[i].rbegin(); cell != series[i].rend() && !stop_; ++cell) {
                std::map<std::tuple<int, int, int, int>, std::shared_ptr<const tStoredWheel>> held;
                const tWheelLookup lookup = [&](const tCell& asked) { return Lookup(asked, held); };
                const tTicketList* smaller = lookup({cell->pick, cell->numbers - 1, cell->m, cell->n});
                if (!smaller)
                    continue;
                std::optional<tTicketList> wheel = PointAdded(*cell, *smaller, lookup);
                const std::shared_ptr<const tStoredWheel> stored = store_.Find(*cell);
                if (wheel && !stored && wheel->size() > kMaxTickets)
                    log_.Line(CellName(*cell) + ": N-1 plus a point gives " + std::to_string(wheel->size()) +
                              " tickets, too many");
                if (!wheel || wheel->size() > kMaxTickets ||
                    (stored && wheel->size() >= stored->tickets.size()))
                    continue;
                std::vector<tCandidate> candidates{{std::move(*wheel), "N-1 plus a point"}};
                if (stored)
                    candidates.push_back({stored->tickets, "stored", true});
                Keep(*cell, stored.get(), candidates, round);
            }
        });
    }

    // Both passes over the series: up from every N - 1 wheel, then down from every N + 1 wheel.
    void ImproveSeries(int round)
    {
        ExtendSeriesUpwards(round);
        KeepSeriesMonotone(round);
    }

    // The first wheel looked up for a cell stays held, so the tickets handed
    // out earlier stay valid while other threads store better wheels.
    const tTicketList*
    Lookup(const tCell& cell,
           std::map<std::tuple<int, int, int, int>, std::shared_ptr<const tStoredWheel>>& held) const
    {
        auto& slot = held[{cell.pick, cell.numbers, cell.m, cell.n}];
        if (!slot)
            slot = store_.Find(cell);
        return slot ? &slot->tickets : nullptr;
    }

    // Exhaustive where the budget allows, else the construction's proof plus a sample.
    bool Verified(const tCell& cell, const tTicketList& tickets, const std::string& origin)
    {
        const tClock::time_point start = tClock::now();
        const tCheck check = CheckExhaustive(cell, tickets, options_.checkBudget);
        bool sound = check.verdict == tVerdict::Meets;
        if (check.verdict == tVerdict::Unknown)
            sound = !FindCounterexample(cell, tickets, 2000, tickets.size());
        AddTime(&tBuildTimes::verify, SecondsSince(start));
        if (!sound)
            log_.Line("REJECTED " + CellName(cell) + ": " + origin + " wheel of " +
                          std::to_string(tickets.size()) + " tickets misses a draw",
                      true);
        return sound;
    }

    std::vector<tCandidate> Constructions(const tCell& cell)
    {
        std::map<std::tuple<int, int, int, int>, std::shared_ptr<const tStoredWheel>> held;
        const tWheelLookup lookup = [&](const tCell& asked) { return Lookup(asked, held); };
        std::vector<tCandidate> built;
        if (cell.m == 1)
            built.push_back({TrivialWheel(cell), "trivial"});
        if (std::optional<tTicketList> wheel = PartitionWheel(cell, lookup))
            built.push_back({std::move(*wheel), "partition"});
        if (const tTicketList* smaller = lookup({cell.pick, cell.numbers - 1, cell.m, cell.n}))
            if (std::optional<tTicketList> wheel = PointAdded(cell, *smaller, lookup))
                built.push_back({std::move(*wheel), "N-1 plus a point"});
        if (const tTicketList* larger = lookup({cell.pick, cell.numbers + 1, cell.m, cell.n}))
            built.push_back({RemovePointWheel(cell, *larger), "N+1 minus a point"});
        for (tConstructedWheel& wheel : ConstructedWheels(cell, lookup))
            built.push_back({std::move(wheel.tickets), wheel.origin});
        return built;
    }

    std::vector<tCandidate> Searched(const tCell& cell, std::vector<tCandidate> starts, int round,
                                     uint64_t bound)
    {
        SortBySize(starts);
        if (starts.size() > 3)
            starts.resize(3);
        const double remaining = std::chrono::duration<double>(deadline_ - tClock::now()).count();
        double seconds = std::min(options_.firstSeconds * std::pow(4.0, round) * Weight(cell, starts),
                                  std::max(remaining, 0.0));
        std::vector<tCandidate> found;
        if (const std::vector<tOrbitGroup> groups = SmallOrbitGroups(cell); !groups.empty()) {
            const double share = seconds / 4;
            seconds -= share;
            std::vector<tCandidate> grouped = GroupSearched(cell, groups, share, round, bound);
            std::move(grouped.begin(), grouped.end(), std::back_inserter(found));
            if (SmallestSize(found) <= bound)
                return found;
        }
        if (UsesCoverSearch(cell)) {
            seconds /= 2;
            if (std::optional<tCandidate> covered = CoverSearched(
                    cell, starts.empty() ? tTicketList{} : starts[0].tickets, seconds, round, bound))
                found.push_back(std::move(*covered));
        }
        // Neighbour and construction starts can be far from good designs on
        // lotto cells: after the first round a plain start always gets a share.
        if (starts.empty() || (round >= 1 && cell.m < cell.n))
            starts.push_back({{}, "plain start"});
        for (std::size_t i = 0; i < starts.size() && !stop_; ++i) {
            tSearchOptions search;
            search.cell = cell;
            search.seconds = i == 0 ? seconds / 2 : seconds / 2 / static_cast<double>(starts.size() - 1);
            if (starts.size() == 1)
                search.seconds = seconds;
            search.seed = static_cast<uint64_t>(round) * 1009 + i + 1;
            search.threads = searchThreads_;
            search.start = starts[i].tickets;
            search.target = static_cast<int>(std::min<uint64_t>(bound, kMaxTickets));
            search.stop = &stop_;
            search.memoryBudget = uint64_t{1} << 30;
            const tClock::time_point start = tClock::now();
            tSearchResult result = SearchWheel(search);
            AddTime(&tBuildTimes::search, SecondsSince(start));
            if (!result.tickets.empty())
                found.push_back({std::move(result.tickets), "search from " + starts[i].origin});
        }
        return found;
    }

    // Limits of a local search aiming at the bound for the given time.
    tCoveringSearchLimits LocalSearchLimits(double seconds, int round, uint64_t bound)
    {
        const tClock::time_point end = tClock::now() + std::chrono::duration_cast<tClock::duration>(
                                                           std::chrono::duration<double>(seconds));
        tCoveringSearchLimits limits;
        limits.target = bound;
        limits.seed = static_cast<uint64_t>(round) * 1009 + 1;
        limits.steps = UINT64_MAX;
        limits.stop = [this, end] { return stop_ || tClock::now() >= end; };
        return limits;
    }

    // The local search over all tickets, from the smallest start.
    std::optional<tCandidate> CoverSearched(const tCell& cell, const tTicketList& start, double seconds,
                                            int round, uint64_t bound)
    {
        const tClock::time_point begin = tClock::now();
        tCoveringSearchLimits limits = LocalSearchLimits(seconds, round, bound);
        limits.start = start;
        std::optional<tTicketList> found = WheelSearch(cell, limits);
        AddTime(&tBuildTimes::search, SecondsSince(begin));
        if (!found)
            return std::nullopt;
        return tCandidate{std::move(*found), "cover search"};
    }

    // The local search over the orbits of each small cyclic group in turn,
    // an equal share of the time each, until one reaches the bound; the
    // wheels smaller than any before.
    std::vector<tCandidate> GroupSearched(const tCell& cell, const std::vector<tOrbitGroup>& groups,
                                          double seconds, int round, uint64_t bound)
    {
        std::vector<tCandidate> found;
        std::size_t smallest = SIZE_MAX;
        for (const tOrbitGroup& group : groups) {
            if (stop_ || smallest <= bound)
                break;
            const tClock::time_point begin = tClock::now();
            const tCoveringSearchLimits limits =
                LocalSearchLimits(seconds / static_cast<double>(groups.size()), round, bound);
            std::optional<tTicketList> wheel = group.search(cell, limits);
            AddTime(&tBuildTimes::search, SecondsSince(begin));
            if (!wheel || wheel->size() >= smallest)
                continue;
            smallest = wheel->size();
            found.push_back({std::move(*wheel), "search over orbits of " + group.name});
        }
        return found;
    }

    // Cells far above the best published size (or the lower bound) get up to
    // four times the round's search budget.
    double Weight(const tCell& cell, const std::vector<tCandidate>& starts) const
    {
        const std::size_t ours = SmallestSize(starts);
        if (ours == SIZE_MAX)
            return 1;
        const std::optional<tRecord> record = records_.Find(cell);
        const double goal = record ? record->upper : static_cast<double>(records_.LowerBound(cell));
        return std::clamp(static_cast<double>(ours) / std::max(goal, 1.0), 1.0, 4.0);
    }

    std::optional<tTable> Table(const tCell& cell, const tTicketList& tickets, int round)
    {
        const tClock::time_point start = tClock::now();
        std::optional<tTable> table;
        try {
            table = ExactTable(cell.pick, cell.numbers, tickets,
                               {options_.tableSeconds * std::pow(2.0, round), options_.tableThreads});
        } catch (const std::exception& error) {
            log_.Line("table of " + CellName(cell) + " failed: " + error.what(), true);
        }
        AddTime(&tBuildTimes::table, SecondsSince(start));
        return table;
    }

    void ProcessCell(const tCell& cell, int round)
    {
        const tClock::time_point start = tClock::now();
        const std::shared_ptr<const tStoredWheel> stored = store_.Find(cell);
        const uint64_t bound = records_.LowerBound(cell);
        std::vector<tCandidate> candidates = Constructions(cell);
        if (stored)
            candidates.push_back({stored->tickets, "stored", true});
        if (const std::shared_ptr<const tStoredWheel> given = starts_ ? starts_->Find(cell) : nullptr)
            candidates.push_back({given->tickets, "given wheel"});
        if (SmallestSize(candidates) > bound && Choose(cell.numbers, cell.n) <= options_.maxDraws) {
            std::vector<tCandidate> found = Searched(cell, candidates, round, bound);
            std::move(found.begin(), found.end(), std::back_inserter(candidates));
        }
        Keep(cell, stored.get(), candidates, round);
        log_.Line("cell " + CellName(cell) + " done in " + std::to_string(SecondsSince(start)) + " s");
    }

    // Stores the smallest sound candidate that beats the stored wheel; a
    // stored wheel without a table gets another try at one.
    void Keep(const tCell& cell, const tStoredWheel* stored, std::vector<tCandidate>& candidates, int round)
    {
        SortBySize(candidates);
        int tableTries = 0;
        for (const tCandidate& candidate : candidates) {
            if (candidate.tickets.size() > kMaxTickets || tableTries == TableTries(round))
                break;
            const bool smaller = !stored || candidate.tickets.size() < stored->tickets.size();
            if (!smaller && (stored->table || !candidate.trusted))
                continue;
            if (!candidate.trusted && !Verified(cell, candidate.tickets, candidate.origin))
                continue;
            ++tableTries;
            tStoredWheel wheel{candidate.tickets, Table(cell, candidate.tickets, round)};
            if (!store_.Offer(cell, wheel))
                continue;
            AddImprovement();
            const std::string before = stored ? std::to_string(stored->tickets.size()) : std::string("none");
            log_.Line(CellName(cell) + ": " + before + " -> " + std::to_string(wheel.tickets.size()) +
                          " tickets (" + candidate.origin + ")" + (wheel.table ? "" : ", no exact table"),
                      true);
            if (wheel.table)
                return;
        }
    }

    void WriteLibrariesLogged()
    {
        std::lock_guard lock(librariesMutex_);
        try {
            WriteLibraries(store_, allCells_, options_.libraries);
            log_.Line("libraries written to " + options_.libraries, true);
        } catch (const std::exception& error) {
            log_.Line(std::string("libraries not written: ") + error.what(), true);
        }
    }

    void ReportLeftOut()
    {
        for (const tCell& cell : work_) {
            const std::shared_ptr<const tStoredWheel> stored = store_.Find(cell);
            if (!stored)
                log_.Line("left out " + CellName(cell) + ": no wheel found", true);
            else if (!stored->table)
                log_.Line("left out " + CellName(cell) + ": exact table not computed (" +
                              std::to_string(stored->tickets.size()) + " tickets)",
                          true);
        }
    }

    void AddTime(double tBuildTimes::*field, double seconds)
    {
        std::lock_guard lock(timesMutex_);
        times_.*field += seconds;
    }

    tBuildTimes Times()
    {
        std::lock_guard lock(timesMutex_);
        return times_;
    }

    void AddImprovement()
    {
        std::lock_guard lock(timesMutex_);
        ++times_.improvements;
    }

    tBuildOptions options_;
    const std::atomic<bool>& externalStop_;
    std::atomic<bool> stop_ = false;
    int searchThreads_ = 1;
    tClock::time_point deadline_;
    tRecords records_;
    std::vector<tCell> allCells_;
    std::vector<tCell> work_;
    tStore store_;
    std::optional<tStore> starts_;
    tLog log_;
    std::mutex timesMutex_;
    std::mutex librariesMutex_;
    tBuildTimes times_;
};

} // namespace

tBuildTimes RunBuild(const tBuildOptions& options, const std::atomic<bool>& stop)
{
    return tBuilder(options, stop).Run();
}
