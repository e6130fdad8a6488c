/*
 * Fills the open positions of a wheel with random numbers or with numbers chosen by a history's
 * statistics. PickStatsOf reads the history and converts stored values to numbers; the history
 * fills then work from that tPickStats. The fills rely on tPickNumbers::Add to refuse duplicates,
 * numbers outside the range and anything beyond the last position. MatchHistoryRange belongs
 * before a history fill, because changing the range empties the picks.
 */
#include "picks/uPickFills.h"

#include "history/uZvh.h"

#include <algorithm>
#include <numeric>

namespace {

// Guards the random fills against a generator that never reaches the last free number.
constexpr int kMaxDraws = 100000;

int numberOf(const tZvh& zvh, int stored)
{
    return zvh.NumberOf(stored);
}

tNumberSet numbersOf(const tZvh& zvh, const tNumberSet& stored)
{
    tNumberSet numbers;
    for (int k = 0; k < tNumberSet::kNumbers; ++k)
        if (stored.Has(k) && numberOf(zvh, k) >= 0)
            numbers.Add(numberOf(zvh, k));
    return numbers;
}

// Moves counts from stored-value order to number order. Numbers that no stored value maps to keep
// 0, and a value mapping outside the target is dropped.
template <typename tCounts>
void byNumber(const tZvh& zvh, const tCounts& stored, std::array<int, 100>& target)
{
    target.fill(0);
    for (int k = 0; k < int(stored.size()); ++k) {
        const int v = numberOf(zvh, k);
        if (v >= 0 && v < int(target.size()))
            target[v] = stored[k];
    }
}

// Empties a full model; true when the fill is done because the wheel takes the whole range.
bool startFill(tPickNumbers& picks)
{
    if (picks.IsFull())
        picks.Clear();
    if (picks.Numbers() != picks.RangeSize())
        return false;
    for (int v = picks.Low(); v <= picks.High(); ++v)
        picks.Add(v);
    return true;
}

// With range 1..49 the start lies in 1..49. With range 0..48 it lies in 0..47, and 48 is reached
// only through stepFrom.
int drawStart(const tPickNumbers& picks, const tRandom& random)
{
    const int j = random(picks.High()) + picks.Low();
    return j > 98 ? 99 : j;
}

int stepFrom(const tPickNumbers& picks, int j)
{
    return j + 1 > picks.Low() + picks.High() ? 1 : j + 1;
}

// The probe limit ends the walk when it meets only chosen numbers. The result can be 50 for range
// 1..49; Add refuses that and the caller draws again.
int nextFree(const tPickNumbers& picks, int j)
{
    for (int probes = 0; picks.IsChosen(j) && probes <= tNumberSet::kNumbers; ++probes)
        j = stepFrom(picks, j);
    return j;
}

// Empty positions hold 127, which would otherwise count as an odd, high number.
int countOf(const tPickNumbers& picks, const std::function<bool(int)>& test)
{
    int n = 0;
    for (int pos = 1; pos <= picks.Numbers(); ++pos)
        if (picks.At(pos) != tPickNumbers::kEmpty && test(picks.At(pos)))
            ++n;
    return n;
}

int sameParity(const tPickNumbers& picks, int v)
{
    return countOf(picks, [v](int w) { return w % 2 == v % 2; });
}

int sameHalf(const tPickNumbers& picks, int v)
{
    return countOf(picks, [&picks, v](int w) { return picks.IsLow(w) == picks.IsLow(v); });
}

// Adding v must leave its parity and its half within tolerance of half the current count; the +1
// stands for v itself. With N 10, six chosen and tolerance 1 the limits are 2..4, so an odd v is
// refused once four odd numbers are in.
bool randomBalanceOk(const tPickNumbers& picks, int v, int tolerance)
{
    const int c = picks.Count();
    if (c < picks.Numbers() / 2)
        return true;
    const int h = c / 2;
    const auto within = [h, tolerance](int n) { return n >= h - tolerance && n <= h + tolerance; };
    return within(sameParity(picks, v) + 1) && within(sameHalf(picks, v) + 1);
}

// Measures against N, not the current count: for N 10 a number passes while at most six of its
// parity and six of its half are chosen.
bool picksBalanceOk(const tPickNumbers& picks, int v)
{
    const int h = picks.Numbers() / 2;
    return sameParity(picks, v) < h + 2 && sameHalf(picks, v) < h + 2;
}

void addSet(tPickNumbers& picks, const tNumberSet& set)
{
    for (int v = 0; v < tNumberSet::kNumbers; ++v)
        if (set.Has(v))
            picks.Add(v);
}

std::vector<int> rankedUpToHigh(const tPickStats& stats)
{
    const auto end = stats.ranked.begin() + std::min<qsizetype>(stats.high, qsizetype(stats.ranked.size()));
    return {stats.ranked.begin(), end};
}

} // namespace

std::optional<tPickStats> PickStatsOf(tZvh& zvh)
{
    if (!zvh.IsOpen() || zvh.DrawingCount() < 1)
        return std::nullopt;
    // Has to precede the counting below. It changes the caller's history object, which keeps the
    // setting afterwards.
    if (zvh.BonusPerDrawing() > 0 && zvh.SeparatePool())
        zvh.SetBonusInUse(0);
    tPickStats stats;
    stats.low = zvh.LowestNumber();
    stats.high = zvh.CurrentHighest();
    tZvh::tFrequencies hits;
    zvh.Frequencies(hits, zvh.RangeStart(), zvh.RangeEnd());
    hits[0] = 0; // the total, not a number
    byNumber(zvh, hits, stats.hits);
    tZvh::tSinceSeen ages;
    zvh.DrawingsSinceLastSeen(zvh.RangeEnd(), ages);
    byNumber(zvh, ages, stats.ages);
    stats.hasPicks = zvh.HasPicksBlock();
    for (const int stored : zvh.RankedNumbers())
        stats.ranked.push_back(stored == 0 ? 0 : numberOf(zvh, stored));
    stats.include = numbersOf(zvh, zvh.Always());
    stats.exclude = numbersOf(zvh, zvh.Never());
    return stats;
}

std::vector<int> RankNumbers(const tPickStats& stats, tRanking ranking)
{
    std::vector<int> numbers(std::max(0, std::min(stats.high, 99)));
    std::iota(numbers.begin(), numbers.end(), 1);
    // Negated keys let one ascending sort serve all four rankings. The list starts ascending and
    // the sort is stable, so hits of 4, 7, 7 for 1, 2, 3 give 2, 3, 1 under MostHits.
    const auto key = [&stats, ranking](int v) {
        switch (ranking) {
        case tRanking::MostHits:
            return -stats.hits[v];
        case tRanking::LeastHits:
            return stats.hits[v];
        case tRanking::MostRecent:
            return stats.ages[v];
        case tRanking::Oldest:
            break;
        }
        return -stats.ages[v];
    };
    std::stable_sort(numbers.begin(), numbers.end(), [&key](int a, int b) { return key(a) < key(b); });
    return numbers;
}

std::optional<QString> MatchHistoryRange(tPickNumbers& picks, const tPickStats& stats)
{
    if (picks.Low() == stats.low && picks.High() == stats.high)
        return std::nullopt;
    const QString old = QString::asprintf("(%d - %d)", picks.Low(), picks.High());
    picks.SetRange(stats.low, stats.high);
    return QString::asprintf("History fill options require the number RANGE to match the history "
                             "file.\r\rRANGE has been adjusted from:\r  %s  to  (%d - %d).",
                             qPrintable(old), stats.low, stats.high);
}

std::optional<QString> Shuffle(tPickNumbers& picks, const tRandom& random)
{
    const int first = picks.Power() + 1;
    const int count = picks.Count();
    if (count < first + 1)
        return QStringLiteral("You haven't selected enough Numbers.");
    if (picks.IsFullWheel())
        return QStringLiteral("Shuffling Full Wheels has no effect on the resulting combinations.");
    for (int swaps = 0; swaps < count; ++swaps) {
        const int a = first + random(count - first + 1);
        // b is drawn from one value fewer and moved past a, so the two differ without a redraw.
        // With P 1 and six numbers, a = 4 and b = 4 become positions 4 and 5.
        int b = first + random(count - first);
        if (b >= a)
            ++b;
        picks.Swap(a, b);
    }
    return std::nullopt;
}

void FillRandom(tPickNumbers& picks, const tRandom& random)
{
    if (startFill(picks))
        return;
    // With more positions than numbers in the range the model cannot become full, and the draw
    // limit ends the loop.
    for (int draws = 0; !picks.IsFull() && draws < kMaxDraws; ++draws)
        picks.Add(nextFree(picks, drawStart(picks, random)));
}

void FillBalancedRandom(tPickNumbers& picks, const tRandom& random, int randomBalance)
{
    if (startFill(picks))
        return;
    const int tolerance = randomBalance + 1;
    for (int draws = 0; !picks.IsFull() && draws < kMaxDraws; ++draws) {
        int v = drawStart(picks, random);
        // Balance is a preference: when no probe passes, the number the walk ends on is offered
        // anyway, and Add may still refuse it.
        for (int probe = 0; probe < picks.RangeSize(); ++probe) {
            if (!picks.IsChosen(v) && randomBalanceOk(picks, v, tolerance))
                break;
            v = stepFrom(picks, v);
        }
        picks.Add(v);
    }
}

void FillRanked(tPickNumbers& picks, const tPickStats& stats, tRanking ranking)
{
    if (startFill(picks))
        return;
    for (const int v : RankNumbers(stats, ranking))
        picks.Add(v);
}

void FillSpecialMix(tPickNumbers& picks, const tPickStats& stats, const tRandom& random)
{
    if (startFill(picks))
        return;
    const std::vector<int> ranking = RankNumbers(stats, tRanking::MostHits);
    const int high = int(ranking.size());
    // Three bands of ranks, rounded up: high 49 gives s = 17 and ranks 1..17, 18..34 and 35..49.
    // Numbers already chosen count toward their band.
    const int s = (high + 2) / 3;
    const int quota = picks.Numbers() / 3;
    std::array<int, 103> byRank{};
    std::array<int, 3> bandCount{};
    for (int r = 1; r <= high; ++r) {
        byRank[r] = ranking[r - 1];
        if (picks.IsChosen(byRank[r]))
            ++bandCount[(r - 1) / s];
    }
    int draws = 0;
    while (!picks.IsFull() && draws < kMaxDraws) {
        for (int band = 0; band < 3; ++band) {
            // A band is left once its count exceeds the quota, at five for N 12. The body still
            // runs once per band and round, so filling can go on after that.
            do {
                const int r = random(s) + band * s + picks.Low();
                const int v = byRank[std::clamp(r, 0, int(byRank.size()) - 1)];
                ++draws;
                if (!picks.IsChosen(v) && v <= high) {
                    picks.Add(v);
                    ++bandCount[band];
                }
            } while (!picks.IsFull() && bandCount[band] <= quota && draws < kMaxDraws);
        }
    }
}

void FillPicksBalanced(tPickNumbers& picks, const tPickStats& stats)
{
    if (picks.IsFull())
        picks.Clear();
    // All numbers left after the exclusions are needed, so ranking is skipped: range 1..39 with
    // four excluded and N 35 takes all 35.
    if (picks.Numbers() >= picks.RangeSize() - stats.exclude.Count()) {
        for (int v = 1; v <= stats.high; ++v)
            if (!stats.exclude.Has(v))
                picks.Add(v);
        return;
    }
    // Included numbers go in first and skip both the exclusion and the balance test.
    addSet(picks, stats.include);
    const std::vector<int> ranking = rankedUpToHigh(stats);
    const auto usable = [&](int v) { return v != 0 && !picks.IsChosen(v) && !stats.exclude.Has(v); };
    for (int pass = 0; pass < 10 && !picks.IsFull(); ++pass)
        for (const int v : ranking)
            if (usable(v) && picksBalanceOk(picks, v))
                picks.Add(v);
    // Positions the balance test left open are filled here by rank alone.
    for (const int v : ranking)
        if (usable(v))
            picks.Add(v);
}

void FillPicksNotBalanced(tPickNumbers& picks, const tPickStats& stats)
{
    if (startFill(picks))
        return;
    addSet(picks, stats.include);
    for (const int v : rankedUpToHigh(stats))
        if (picks.InRange(v) && !stats.exclude.Has(v))
            picks.Add(v);
}
