/*
 * Makes a wheel for one cell and describes its progress and outcome in words. A tMakeJob works in
 * stages: BestStart picks the smallest wheel at hand from libraries and constructions, the search
 * tries to beat it before the deadline, and offerBest checks the candidates from the smallest up
 * and computes the prize table of the one that passes. Progress is shared under a mutex and can be
 * read at any time, while the result belongs to the worker until the job has finished. Stopping
 * keeps the best wheel so far; cancelling discards it.
 */
#include "make/uMakeWheel.h"

#include "engine/uCIndex.h"
#include "engine/uCombi.h"
#include "uCells.h"
#include "uConstruct.h"
#include "uDesignConstructions.h"
#include "uExactTable.h"
#include "uGuarantee.h"
#include "uRecords.h"
#include "uSearchRun.h"

#include <algorithm>

namespace {

// Ticket updates an exhaustive check may take before sampled draws decide.
constexpr uint64_t kCheckBudget = 300'000'000;
// Passing this many sampled draws does not prove the guarantee, so such a check is reported as not
// exhaustive.
constexpr int kCheckSamples = 2000;

using tClock = std::chrono::steady_clock;

void sortTickets(tTicketList& tickets)
{
    std::sort(tickets.begin(), tickets.end());
}

} // namespace

// A malformed cell or ticket list gets the default result without any check. Otherwise the
// exhaustive check decides, and only when it ends as Unknown does a search for a counterexample
// among sampled draws take its place. The second value of the result says which of the two
// decided.
tMakeCheck CheckMadeWheel(const tCell& cell, const tTicketList& tickets)
{
    if (CellProblem(cell) || TicketsProblem(cell, tickets))
        return {};
    const tCheck check = CheckExhaustive(cell, tickets, kCheckBudget);
    if (check.verdict != tVerdict::Unknown)
        return {check.verdict == tVerdict::Meets, true};
    return {!FindCounterexample(cell, tickets, kCheckSamples, tickets.size()), false};
}

// The words complete sentences such as "The wheel from %1 failed its guarantee check."
QString OriginText(tMakeOrigin origin)
{
    switch (origin) {
    case tMakeOrigin::Library:
        return QStringLiteral("the library wheel");
    case tMakeOrigin::LargerWheel:
        return QStringLiteral("the library wheel for one number more");
    case tMakeOrigin::Construction:
        return QStringLiteral("a construction");
    case tMakeOrigin::Search:
        return QStringLiteral("the search");
    case tMakeOrigin::None:
        break;
    }
    return QStringLiteral("nothing");
}

// Gathers every start that is cheap to get and returns the smallest, or one without tickets when
// there is none. The starts are only checked for their form here; whether they meet the guarantee
// is tested later, in offerBest.
tMakeStart BestStart(const tCell& cell, tKnownWheels* known, const std::atomic<bool>* stop)
{
    std::vector<tMakeStart> starts;
    // The library wheels bound the result, so they are looked at even when
    // stopped; the constructions then see no more of them and end soon.
    const tWheelLookup library = [known](const tCell& asked) { return known ? known->Find(asked) : nullptr; };
    const tWheelLookup lookup = [&library, stop](const tCell& asked) {
        return stop && *stop ? nullptr : library(asked);
    };
    if (const tTicketList* own = library(cell))
        starts.push_back({*own, tMakeOrigin::Library});
    // A wheel for one number more still serves this cell once the extra number is taken out.
    if (const tTicketList* larger = library({cell.pick, cell.numbers + 1, cell.m, cell.n}))
        starts.push_back({RemovePointWheel(cell, *larger), tMakeOrigin::LargerWheel});
    if (cell.m == 1)
        starts.push_back({TrivialWheel(cell), tMakeOrigin::Construction});
    if (std::optional<tTicketList> wheel = PartitionWheel(cell, lookup))
        starts.push_back({std::move(*wheel), tMakeOrigin::Construction});
    if (const tTicketList* smaller = lookup({cell.pick, cell.numbers - 1, cell.m, cell.n}))
        if (std::optional<tTicketList> wheel = AddPointWheel(cell, *smaller, lookup))
            starts.push_back({std::move(*wheel), tMakeOrigin::Construction});
    // Goes before the test for an empty list below, so that unusable starts do not keep the
    // general constructions from running.
    std::erase_if(starts, [&](const tMakeStart& start) {
        return start.tickets.empty() || TicketsProblem(cell, start.tickets).has_value();
    });
    // The general constructions take seconds to a minute; the search starts
    // from scratch far worse on large cells, so they run when nothing else fits.
    if (starts.empty() && !(stop && *stop))
        for (tConstructedWheel& wheel : ConstructedWheels(cell, lookup))
            if (!wheel.tickets.empty() && !TicketsProblem(cell, wheel.tickets))
                starts.push_back({std::move(wheel.tickets), tMakeOrigin::Construction});
    if (starts.empty())
        return {};
    // The first of equal sizes wins: library wheels come first.
    const auto best = std::min_element(starts.begin(), starts.end(), [](const auto& a, const auto& b) {
        return a.tickets.size() < b.tickets.size();
    });
    tMakeStart start = std::move(*best);
    start.tickets = Normalized(std::move(start.tickets));
    return start;
}

QString TicketCountText(const tMakeProgress& progress)
{
    return progress.tickets > 0 ? QStringLiteral("Tickets: %1").arg(progress.tickets)
                                : QStringLiteral("Tickets: none yet");
}

QString LowerBoundText(const tMakeProgress& progress)
{
    return QStringLiteral("Lower bound: %1").arg(progress.lowerBound);
}

QString PublishedText(const tMakeProgress& progress)
{
    return progress.published > 0 ? QStringLiteral("Best published: %1").arg(progress.published)
                                  : QStringLiteral("Best published: not known");
}

// Drops fractions and shows no hours: 65.9 seconds give 1:05 and 3600 give 60:00.
QString ElapsedText(const tMakeProgress& progress)
{
    const int seconds = static_cast<int>(progress.elapsed);
    return QStringLiteral("Elapsed: %1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString PhaseText(const tMakeProgress& progress)
{
    // Comes before the phase, so a cancelled job reads "Cancelled." even when it is done.
    if (progress.cancelled)
        return QStringLiteral("Cancelled.");
    switch (progress.phase) {
    case tMakePhase::Starting:
        return QStringLiteral("Looking for a start...");
    case tMakePhase::Searching:
        return progress.stopped ? QStringLiteral("Stopping the search...") : QStringLiteral("Searching...");
    case tMakePhase::Checking:
        return QStringLiteral("Checking the guarantee...");
    case tMakePhase::Table:
        return QStringLiteral("Computing the prize table...");
    case tMakePhase::Done:
        break;
    }
    return QStringLiteral("Done.");
}

// The key is 0 when no wheel is offered. A made wheel has no power numbers, hence the 0 after the
// pick size, and n goes before m here.
uint32_t tMakeResult::Key() const
{
    if (!Offered())
        return 0;
    return PackKey(cell.pick, 0, static_cast<int>(tickets.size()), cell.numbers, cell.n, cell.m);
}

// Writes each value with its low byte first, whatever the machine's own order: 300 becomes 44, 1.
std::vector<uint8_t> tMakeResult::TableRecord() const
{
    std::vector<uint8_t> bytes;
    for (uint16_t value : table) {
        bytes.push_back(static_cast<uint8_t>(value));
        bytes.push_back(static_cast<uint8_t>(value >> 8));
    }
    return bytes;
}

// Joins the tickets into one run of bytes, pick values per ticket, which is the layout
// TicketsOfWheel cuts up again. Returns null when nothing is offered or the wheel refuses to load.
std::unique_ptr<tWheel> tMakeResult::Wheel() const
{
    if (!Offered())
        return nullptr;
    std::vector<uint8_t> data;
    data.reserve(tickets.size() * cell.pick);
    for (const tTicket& ticket : tickets)
        data.insert(data.end(), ticket.begin(), ticket.end());
    auto wheel = std::make_unique<tWheel>();
    if (!wheel->Load(Key(), 0, TableRecord(), data))
        return nullptr;
    return wheel;
}

QString ResultText(const tMakeResult& result)
{
    if (!result.Offered())
        return result.failure;
    const auto size = static_cast<int>(result.tickets.size());
    QString text = QStringLiteral("A wheel of %1 tickets, from %2.").arg(size).arg(OriginText(result.origin));
    // Added when the new wheel is no smaller than the known one: with 20 known, a size of 20 gets
    // the sentence and 19 does not.
    if (result.known > 0 && size >= result.known)
        text += QStringLiteral(" The libraries already hold a wheel of %1 tickets for it.").arg(result.known);
    return text;
}

QString CheckText(const tMakeResult& result)
{
    if (!result.Offered())
        return {};
    return result.exhaustiveCheck ? QStringLiteral("Its guarantee was checked against every draw.")
                                  : QStringLiteral("Its guarantee was checked against sampled draws.");
}

// Empty text makes the window hide its label.
QString NotExactText(const tMakeResult& result)
{
    if (!result.Offered() || result.ExactTable())
        return {};
    return QStringLiteral("Its prize table is not exact: the minimum and maximum wins could not be "
                          "computed in time.");
}

// Returns empty text for a cell that can be made. The order matters for the messages, as the later
// ones build on a valid pick size: pick 6 with 6 numbers is told to use 7 to 99.
QString MakeCellProblem(const tCell& cell)
{
    if (cell.pick < 2 || cell.pick > 10)
        return QStringLiteral("The pick size must be 2 to 10.");
    if (cell.numbers <= cell.pick || cell.numbers > 99)
        return QStringLiteral("The numbers used must be %1 to 99.").arg(cell.pick + 1);
    if (cell.m < 1 || cell.m > cell.n || cell.n > cell.pick)
        return QStringLiteral("The guarantee must be m/n with 1 <= m <= n <= %1.").arg(cell.pick);
    if (cell.m == cell.pick)
        return QStringLiteral("Win %1 with %1 right is the full wheel: every combination of the numbers.")
            .arg(cell.pick);
    return {};
}

// Reverses GuaranteeIndex by trying each pair with 1 <= m <= n <= pick, at most 55 for pick 10.
// The numbers are passed through unchecked, and an index that no pair has gives nothing.
std::optional<tCell> CellOfGuarantee(int pick, int guarantee, int numbers)
{
    for (int m = pick; m >= 1; --m)
        for (int n = m; n <= pick; ++n)
            if (GuaranteeIndex(pick, m, n) == guarantee)
                return tCell{pick, numbers, m, n};
    return std::nullopt;
}

QString CellText(const tCell& cell)
{
    return QStringLiteral("Pick %1: %2 numbers, win %3 with %4 right")
        .arg(cell.pick)
        .arg(cell.numbers)
        .arg(cell.m)
        .arg(cell.n);
}

// Finds the bounds at once, so the window can show them before the job starts. An invalid cell
// gets none, and work later reports its problem.
tMakeJob::tMakeJob(const tMakeRequest& request, tKnownWheels* known, const tRecords* records)
    : request_(request), known_(known), search_(SearchWheel), checker_(CheckMadeWheel)
{
    const tCell& cell = request.cell;
    if (MakeCellProblem(cell).isEmpty()) {
        // Limited before the cast, since a bound above INT32_MAX would not fit the int.
        progress_.lowerBound = static_cast<int>(std::min<uint64_t>(
            records ? records->LowerBound(cell) : static_cast<uint64_t>(wheelsearch::LowerBound(cell)),
            INT32_MAX));
        if (records)
            if (const std::optional<tRecord> record = records->Find(cell))
                progress_.published = record->upper;
    }
    result_.cell = cell;
}

tMakeJob::~tMakeJob()
{
    // The worker uses this object, so it must have ended before the members go; destroying a
    // thread that is still joinable would also terminate the program.
    Cancel();
    Wait();
}

void tMakeJob::Start()
{
    // Set before the thread exists, so that the worker and Progress both find the start time in
    // place.
    begun_ = tClock::now();
    thread_ = std::thread([this] { work(); });
}

// Does the same work on the caller's thread and returns when it is finished.
void tMakeJob::Run()
{
    begun_ = tClock::now();
    work();
}

// Only a call to Stop marks the progress as stopped. The deadline raises stop_ alone, so running
// out of time is not shown as a stop by the user.
void tMakeJob::Stop()
{
    stop_ = true;
    const std::lock_guard lock(mutex_);
    progress_.stopped = true;
}

void tMakeJob::Cancel()
{
    // Both flags are needed: the search and the start finder watch stop_, while cancel_ makes the
    // later stages give up and drop the result.
    cancel_ = true;
    stop_ = true;
    const std::lock_guard lock(mutex_);
    // A finished job keeps its outcome; a late cancel no longer changes what is shown.
    if (!finished_)
        progress_.cancelled = true;
}

void tMakeJob::Wait()
{
    // Does nothing after Run or a second Wait, when there is no thread to join.
    if (thread_.joinable())
        thread_.join();
}

double tMakeJob::elapsed() const
{
    // A start time still at its default means the job has not begun.
    if (begun_ == tClock::time_point())
        return 0;
    return std::chrono::duration<double>(tClock::now() - begun_).count();
}

tMakeProgress tMakeJob::Progress() const
{
    const std::lock_guard lock(mutex_);
    tMakeProgress progress = progress_;
    // The time runs on while the job works and then stays at the value work stored at the end.
    if (!finished_)
        progress.elapsed = elapsed();
    return progress;
}

void tMakeJob::setPhase(tMakePhase phase)
{
    const std::lock_guard lock(mutex_);
    progress_.phase = phase;
}

void tMakeJob::work()
{
    // The lower bound can be read without the lock, as it is not written after the constructor.
    const tCell& cell = request_.cell;
    std::vector<tMakeStart> candidates;
    if (const QString problem = MakeCellProblem(cell); !problem.isEmpty()) {
        result_.failure = problem;
    } else if (progress_.lowerBound > kMaxTickets) {
        result_.failure =
            QStringLiteral("A wheel of this cell needs at least %1 tickets, more than a wheel can "
                           "hold (%2).")
                .arg(progress_.lowerBound)
                .arg(kMaxTickets);
    } else {
        // Done outside the lock, because finding a start can take long and Progress must not wait
        // for it.
        const tMakeStart start = BestStart(cell, known_, &stop_);
        if (const tTicketList* own = known_ ? known_->Find(cell) : nullptr)
            result_.known = static_cast<int>(own->size());
        {
            const std::lock_guard lock(mutex_);
            progress_.known = result_.known;
            progress_.tickets = static_cast<int>(start.tickets.size());
            progress_.phase = tMakePhase::Searching;
        }
        tSearchOptions options;
        options.cell = cell;
        options.seconds = request_.seconds;
        options.threads = request_.threads;
        options.seed = request_.seed;
        options.start = start.tickets;
        options.target = progress_.lowerBound;
        options.stop = &stop_;
        // The lock is needed because the window reads the count from its own thread. The count
        // only goes down, and 0 stands for no wheel yet, so a report larger than the start is
        // ignored.
        options.progress = [this](int size) {
            const std::lock_guard lock(mutex_);
            if (size > 0 && (progress_.tickets == 0 || size < progress_.tickets))
                progress_.tickets = size;
        };
        // The start goes first: of equal sizes it is the one offered.
        if (!start.tickets.empty())
            candidates.push_back(start);
        // A start that already has the lower bound's size cannot be beaten: with a bound of 12, a
        // start of 12 skips the search and one of 13 does not.
        if (!stop_ &&
            (start.tickets.empty() || static_cast<int>(start.tickets.size()) > progress_.lowerBound)) {
            tSearchResult found = searchUntilDeadline(options);
            // A search that finds nothing leaves its reason in the result; offerBest clears it
            // again if the start passes the check.
            if (!found.tickets.empty())
                candidates.push_back({std::move(found.tickets), tMakeOrigin::Search});
            else
                result_.failure = QString::fromStdString(found.failure);
        }
        if (candidates.empty() && result_.failure.isEmpty())
            result_.failure = QStringLiteral("No wheel was found in the time given.");
    }
    // Only a cancel skips this. After a stop or the deadline the candidates are still checked and
    // offered.
    if (!cancel_)
        offerBest(candidates);
    {
        const std::lock_guard lock(mutex_);
        // Decided under the same lock that sets finished_, so Cancel either comes in time to be
        // noted or finds the job finished and leaves the progress alone.
        if (cancel_) {
            result_.tickets.clear();
            result_.table.clear();
            result_.failure = QStringLiteral("Cancelled.");
            progress_.cancelled = true;
        }
        progress_.phase = tMakePhase::Done;
        progress_.elapsed = elapsed();
        // The offered wheel may be larger than the last count reported, when a smaller one failed
        // its check.
        if (result_.Offered())
            progress_.tickets = static_cast<int>(result_.tickets.size());
        finished_ = true;
    }
}

// Runs the search beside a thread that raises stop_ when the time is up. A negative time counts as
// 0, and the helper is joined before returning, so it cannot raise the flag later.
tSearchResult tMakeJob::searchUntilDeadline(const tSearchOptions& options)
{
    searched_ = false;
    std::thread deadline([this] {
        std::unique_lock lock(deadlineMutex_);
        const auto budget = std::chrono::duration<double>(std::max(request_.seconds, 0.0));
        // Waiting on the condition covers false wake-ups and a search that ends before the wait
        // begins.
        if (!deadlineWake_.wait_for(lock, budget, [this] { return searched_; }))
            stop_ = true;
    });
    tSearchResult found = search_(options);
    {
        // Changed under the mutex, otherwise the wake-up could fall between the helper's test and
        // its wait, and the join would last until the deadline.
        const std::lock_guard lock(deadlineMutex_);
        searched_ = true;
    }
    deadlineWake_.notify_one();
    deadline.join();
    return found;
}

// The smallest candidate that passes the check, with its table.
void tMakeJob::offerBest(const std::vector<tMakeStart>& candidates)
{
    std::vector<const tMakeStart*> order;
    for (const tMakeStart& candidate : candidates)
        order.push_back(&candidate);
    // Must be stable: at equal sizes the start, which was added first, stays ahead of the search's
    // wheel.
    std::stable_sort(order.begin(), order.end(),
                     [](const auto* a, const auto* b) { return a->tickets.size() < b->tickets.size(); });
    setPhase(tMakePhase::Checking);
    // A rejected candidate leaves its reason and the next larger one gets its turn. If the
    // search's 18 tickets fail and the start's 20 pass, the 20 are offered and the reason is
    // cleared.
    for (const tMakeStart* candidate : order) {
        if (cancel_)
            return;
        // Sorted as a copy, since the candidates are read only; the order of the tickets does not
        // affect the guarantee.
        tTicketList tickets = candidate->tickets;
        sortTickets(tickets);
        if (static_cast<int>(tickets.size()) > kMaxTickets) {
            result_.failure =
                QStringLiteral("The wheel found has %1 tickets, more than a wheel can hold (%2).")
                    .arg(tickets.size())
                    .arg(kMaxTickets);
            continue;
        }
        const tMakeCheck check = checker_(request_.cell, tickets);
        if (!check.meets) {
            result_.failure = QStringLiteral("The wheel from %1 failed its guarantee check.")
                                  .arg(OriginText(candidate->origin));
            continue;
        }
        result_.tickets = std::move(tickets);
        result_.origin = candidate->origin;
        result_.exhaustiveCheck = check.exhaustive;
        result_.failure.clear();
        break;
    }
    if (!result_.Offered() || cancel_)
        return;
    setPhase(tMakePhase::Table);
    // The table is an extra: if it fails or is not ready within its limits, the wheel is still
    // offered, with an empty table.
    try {
        const tTableLimits limits{request_.tableSeconds, std::max(request_.threads, 1)};
        if (std::optional<std::vector<uint16_t>> table =
                ExactTable(request_.cell.pick, request_.cell.numbers, result_.tickets, limits))
            result_.table = std::move(*table);
    } catch (const std::exception&) {
        result_.table.clear();
    }
}
