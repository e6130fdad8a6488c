/*
 * Keeps a set of chosen columns and the rows they leave uncovered, and trades columns in and out
 * until a cheaper full cover turns up. Add and Remove are the two moves; between them they keep
 * scores, cover counts, the uncovered list and the running cost in step, so judging a column needs
 * no walk over its rows. Solve drives them: a full cover is recorded and then thinned until it
 * costs less than the best, while an incomplete one gets a swap, followed by more weight on the
 * rows still open.
 */
#include "uCoverLocalSearch.h"

#include <algorithm>

// The arrays are sized from the member columnRows_, which is declared before them; the parameter
// has already been moved from.
tCoverLocalSearch::tCoverLocalSearch(std::vector<std::vector<int>> columnRows, std::vector<uint64_t> costs,
                                     std::size_t rowCount, uint64_t seed)
    : columnRows_(std::move(columnRows)), costs_(std::move(costs)), rowColumns_(rowCount),
      covered_(rowCount, 0), coverSum_(rowCount, 0), weight_(rowCount, 1), score_(columnRows_.size(), 0),
      inCover_(columnRows_.size(), false), mayEnter_(columnRows_.size(), 1), changed_(columnRows_.size(), 0),
      uncoveredAt_(rowCount, -1), random_(seed)
{
    for (std::size_t c = 0; c < columnRows_.size(); ++c) {
        score_[c] = static_cast<int64_t>(columnRows_[c].size());
        for (int row : columnRows_[c])
            rowColumns_[static_cast<std::size_t>(row)].push_back(static_cast<int>(c));
    }
    // uncoveredAt_ holds a row's position in uncovered_, or -1 once it is covered, so Add can drop
    // a row without searching.
    for (std::size_t row = 0; row < rowCount; ++row) {
        uncoveredAt_[row] = static_cast<int>(uncovered_.size());
        uncovered_.push_back(static_cast<int>(row));
    }
}

// The column must not be in the cover yet, or its cost and rows would be counted twice.
void tCoverLocalSearch::Add(int column)
{
    const auto c = static_cast<std::size_t>(column);
    inCover_[c] = true;
    chosen_.push_back(column);
    cost_ += costs_[c];
    // The weight it would add is exactly the weight it now covers alone, so only the sign changes.
    score_[c] = -score_[c];
    changed_[c] = step_;
    for (int row : columnRows_[c]) {
        const auto r = static_cast<std::size_t>(row);
        if (++covered_[r] == 1) {
            for (int other : rowColumns_[r])
                if (other != column) {
                    // The row was uncovered, so the other columns through it are all outside the
                    // cover and can no longer gain its weight.
                    score_[static_cast<std::size_t>(other)] -= weight_[r];
                    mayEnter_[static_cast<std::size_t>(other)] = 1;
                }
            // The last row moves into the gap. The -1 is written last because r may itself be that
            // last row.
            const int at = uncoveredAt_[r];
            uncovered_[static_cast<std::size_t>(at)] = uncovered_.back();
            uncoveredAt_[static_cast<std::size_t>(uncovered_.back())] = at;
            uncovered_.pop_back();
            uncoveredAt_[r] = -1;
        } else if (covered_[r] == 2) {
            // coverSum_ does not include the new column yet, so it still names the one column that
            // covered the row alone and now loses nothing there.
            score_[static_cast<std::size_t>(coverSum_[r])] += weight_[r];
        }
        coverSum_[r] += column;
    }
}

// The column must be in the cover, since the result of the find is written through unchecked. The
// order of chosen_ is not kept.
void tCoverLocalSearch::Remove(int column)
{
    const auto c = static_cast<std::size_t>(column);
    inCover_[c] = false;
    mayEnter_[c] = 0;
    *std::find(chosen_.begin(), chosen_.end(), column) = chosen_.back();
    chosen_.pop_back();
    cost_ -= costs_[c];
    score_[c] = -score_[c];
    changed_[c] = step_;
    for (int row : columnRows_[c]) {
        const auto r = static_cast<std::size_t>(row);
        // Subtracted before the count is tested, so that at a count of one the sum is the
        // remaining column.
        coverSum_[r] -= column;
        if (--covered_[r] == 0) {
            for (int other : rowColumns_[r])
                if (other != column) {
                    score_[static_cast<std::size_t>(other)] += weight_[r];
                    mayEnter_[static_cast<std::size_t>(other)] = 1;
                }
            uncoveredAt_[r] = static_cast<int>(uncovered_.size());
            uncovered_.push_back(row);
        } else if (covered_[r] == 1) {
            score_[static_cast<std::size_t>(coverSum_[r])] -= weight_[r];
        }
    }
}

// No column through an uncovered row is in the cover, so each such score is a gain and grows with
// the weight.
void tCoverLocalSearch::RaiseUncoveredWeights()
{
    for (int row : uncovered_) {
        const auto r = static_cast<std::size_t>(row);
        ++weight_[r];
        for (int column : rowColumns_[r])
            ++score_[static_cast<std::size_t>(column)];
    }
}

// Whether `column` has the better score per cost than `best` (none: -1),
// the one changed longest ago on a tie.
bool tCoverLocalSearch::Prefers(int column, int best) const
{
    if (best < 0)
        return true;
    const auto c = static_cast<std::size_t>(column);
    const auto b = static_cast<std::size_t>(best);
    // Cross-multiplying compares score / cost without division: 6 at cost 4 against 4 at cost 3
    // gives 18 > 16. Costs are positive, so the order also holds for the negative scores inside
    // the cover. The products must fit in 64 bits.
    const int64_t lhs = score_[c] * static_cast<int64_t>(costs_[b]);
    const int64_t rhs = score_[b] * static_cast<int64_t>(costs_[c]);
    return lhs > rhs || (lhs == rhs && changed_[c] < changed_[b]);
}

// The column of the cover whose leaving loses the least weight per cost;
// never `keep`.
int tCoverLocalSearch::CheapestToRemove(int keep) const
{
    // Stays -1 when the cover is empty or holds only `keep`.
    int best = -1;
    for (int column : chosen_)
        if (column != keep && Prefers(column, best))
            best = column;
    return best;
}

// Of the columns through a random uncovered row that may enter (any, when
// none may), the one adding the most weight per cost.
int tCoverLocalSearch::BestToAdd()
{
    // Needs at least one uncovered row, and each row needs a column through it, as the callers
    // pass the result straight to Add.
    const int row = uncovered_[random_() % uncovered_.size()];
    int best = -1;
    for (int pass = 0; pass < 2 && best < 0; ++pass)
        for (int column : rowColumns_[static_cast<std::size_t>(row)])
            if ((pass == 1 || mayEnter_[static_cast<std::size_t>(column)]) && Prefers(column, best))
                best = column;
    return best;
}

void tCoverLocalSearch::Record()
{
    if (cost_ < bestCost_) {
        bestCost_ = cost_;
        best_ = chosen_;
    }
}

void tCoverLocalSearch::CoverGreedily()
{
    while (!uncovered_.empty())
        Add(BestToAdd());
    // Scores in the cover are at most 0, so a column with score 0 is redundant and comes first;
    // the loop ends once each column left covers some row alone.
    for (int column = CheapestToRemove(-1); column >= 0 && score_[static_cast<std::size_t>(column)] == 0;
         column = CheapestToRemove(-1))
        Remove(column);
}

void tCoverLocalSearch::Start(const std::vector<int>& columns)
{
    for (int column : columns)
        if (!inCover_[static_cast<std::size_t>(column)])
            Add(column);
}

std::vector<int> tCoverLocalSearch::Solve(uint64_t target, uint64_t steps, const std::function<bool()>& stop)
{
    constexpr uint64_t kStopAskedEvery = 1024;
    if (step_ == 0)
        CoverGreedily();
    // Saturates, so a huge `steps` means no limit instead of wrapping round.
    const uint64_t end = steps > UINT64_MAX - step_ ? UINT64_MAX : step_ + steps;
    for (; step_ < end; ++step_) {
        if (stop && step_ % kStopAskedEvery == 0 && stop())
            break;
        if (uncovered_.empty()) {
            Record();
            if (bestCost_ <= target)
                break;
            // The next cover has to be cheaper, so columns leave until there is room for it. If
            // only redundant ones left, the next step records the result at once.
            while (cost_ >= bestCost_ && !chosen_.empty())
                Remove(CheapestToRemove(-1));
            continue;
        }
        // The column added in the step before is spared, otherwise the search could undo its own
        // last move.
        if (const int leaving = CheapestToRemove(lastAdded_); leaving >= 0)
            Remove(leaving);
        const int added = BestToAdd();
        lastAdded_ = added;
        Add(added);
        // Going on at or above the best cost could not lead to an improvement, so further columns
        // leave, but not the one just added.
        for (int leaving = CheapestToRemove(added); cost_ >= bestCost_ && leaving >= 0;
             leaving = CheapestToRemove(added))
            Remove(leaving);
        RaiseUncoveredWeights();
    }
    return best_;
}
