#pragma once

#include "engine/BaseWheel.h"
#include "uDesign.h"
#include "uSearch.h"

#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

class tRecords;

// Making a wheel for a cell the libraries lack (or beating the one they
// have): a start from the libraries or a construction, a search on worker
// threads, a check of the guarantee and the exact prize table.

struct tMakeRequest
{
    tCell cell;          // pick, numbers, m, n (no power numbers)
    double seconds = 10; // search budget, in the search's work units and on the clock
    int threads = 1;
    uint64_t seed = 1;
    double tableSeconds = 20; // budget of the exact prize table
};

// The wheels the libraries hold.
class tKnownWheels
{
public:
    virtual ~tKnownWheels() = default;
    // The smallest wheel held for the cell, or nullptr. The list stays valid
    // as long as this object.
    virtual const tTicketList* Find(const tCell& cell) = 0;
};

// A made wheel's guarantee verdict.
struct tMakeCheck
{
    bool meets = false;
    bool exhaustive = false; // every draw was tried (else sampled draws only)
};

// Every draw where that takes at most a few hundred million steps, else
// sampled draws pushed toward a miss, as the library builder checks.
tMakeCheck CheckMadeWheel(const tCell& cell, const tTicketList& tickets);

// Where a wheel came from.
enum class tMakeOrigin
{
    None,
    Library,     // the libraries' wheel of the cell
    LargerWheel, // the libraries' wheel for one number more, less its top number
    Construction,
    Search,
};
QString OriginText(tMakeOrigin origin);

struct tMakeStart
{
    tTicketList tickets;
    tMakeOrigin origin = tMakeOrigin::None;
};

// The smallest of the library wheel, the wheel for one number more less its
// top number and the quick constructions, else of the builder's general
// constructions; empty tickets when none fits. A set stop ends the looking
// early with what was found.
tMakeStart BestStart(const tCell& cell, tKnownWheels* known, const std::atomic<bool>* stop = nullptr);

enum class tMakePhase
{
    Starting,
    Searching,
    Checking,
    Table,
    Done,
};

// What a running job shows.
struct tMakeProgress
{
    tMakePhase phase = tMakePhase::Starting;
    int tickets = 0;    // size of the smallest complete wheel so far; 0: none yet
    int lowerBound = 0; // no wheel of the cell is smaller
    int published = 0;  // best published size; 0: not known
    int known = 0;      // size of the libraries' wheel of the cell; 0: none
    double elapsed = 0; // seconds
    bool stopped = false;
    bool cancelled = false;
};

// The texts a window shows for the progress.
QString TicketCountText(const tMakeProgress& progress);
QString LowerBoundText(const tMakeProgress& progress);
QString PublishedText(const tMakeProgress& progress);
QString ElapsedText(const tMakeProgress& progress);
QString PhaseText(const tMakeProgress& progress);

struct tMakeResult
{
    tCell cell;
    tTicketList tickets;         // empty: no wheel is offered
    std::vector<uint16_t> table; // exact guarantee table; empty when not exact
    tMakeOrigin origin = tMakeOrigin::None;
    bool exhaustiveCheck = false;
    int known = 0; // size of the libraries' wheel of the cell; 0: none
    QString failure;

    bool Offered() const { return !tickets.empty(); }
    bool ExactTable() const { return !table.empty(); }
    // Smaller than what the libraries hold for the cell.
    bool Improves() const { return Offered() && (known == 0 || static_cast<int>(tickets.size()) < known); }
    uint32_t Key() const;
    // The wheel over positions 1..numbers with its table, or none when not offered.
    std::unique_ptr<tWheel> Wheel() const;
    // The table in record form (16-bit entries) as Win Info takes it; empty when not exact.
    std::vector<uint8_t> TableRecord() const;
};

// The texts of a finished job.
QString ResultText(const tMakeResult& result);
QString CheckText(const tMakeResult& result);
// "" when the table is exact.
QString NotExactText(const tMakeResult& result);

// Why no wheel can be made for the cell here, or "".
QString MakeCellProblem(const tCell& cell);
// The cell of a catalogue grid cell: pick, guarantee index (as the catalogue
// counts it) and numbers used, power numbers not counted; none for an index
// outside the pick's guarantees.
std::optional<tCell> CellOfGuarantee(int pick, int guarantee, int numbers);
// "Pick 6: 49 numbers, win 3 with 6 right".
QString CellText(const tCell& cell);

// One making run: Start() works on a thread of its own, Run() on the
// caller's. The known wheels are used by that thread until the job ends.
class tMakeJob
{
public:
    using tSearch = std::function<tSearchResult(const tSearchOptions&)>;
    using tChecker = std::function<tMakeCheck(const tCell&, const tTicketList&)>;

    tMakeJob(const tMakeRequest& request, tKnownWheels* known, const tRecords* records);
    ~tMakeJob(); // cancels a running job and waits for it
    tMakeJob(const tMakeJob&) = delete;
    tMakeJob& operator=(const tMakeJob&) = delete;

    void SetSearch(tSearch search) { search_ = std::move(search); }
    void SetChecker(tChecker checker) { checker_ = std::move(checker); }

    void Start();
    void Run();
    // Ends the search and keeps the best wheel so far (checked as always).
    void Stop();
    // Ends the job; it offers nothing.
    void Cancel();

    bool Finished() const { return finished_.load(); }
    // Waits for a started job.
    void Wait();
    tMakeProgress Progress() const;
    // Valid once Finished().
    const tMakeResult& Result() const { return result_; }

private:
    void work();
    // The search with the clock as a second budget: work units run slower
    // than planned on large cells.
    tSearchResult searchUntilDeadline(const tSearchOptions& options);
    void setPhase(tMakePhase phase);
    void offerBest(const std::vector<tMakeStart>& candidates);
    double elapsed() const;

    tMakeRequest request_;
    tKnownWheels* known_;
    tSearch search_;
    tChecker checker_;
    std::thread thread_;
    std::atomic<bool> stop_ = false;
    std::atomic<bool> cancel_ = false;
    std::atomic<bool> finished_ = false;
    std::chrono::steady_clock::time_point begun_;
    std::mutex deadlineMutex_;
    std::condition_variable deadlineWake_;
    bool searched_ = false;
    mutable std::mutex mutex_;
    tMakeProgress progress_;
    tMakeResult result_;
};
