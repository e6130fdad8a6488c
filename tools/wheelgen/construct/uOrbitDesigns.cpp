/*
 * Builds coverings, wheels and Steiner systems as unions of orbits of a permutation group, which
 * shrinks the search from single blocks to whole orbits. The public functions check the shape,
 * make the generators and pass them to one of three drivers. A driver lists the orbits of the
 * small sets (rows) and of the k-sets (columns), finds which rows each column meets, and gives
 * this table to a solver: branch and bound, local search or exact cover. The chosen columns are
 * expanded back into tickets. Points are 0-based inside and become numbers 1..v in the tickets.
 */
#include "uOrbitDesigns.h"

#include "uCoverLocalSearch.h"
#include "uGaloisField.h"
#include "uSubsetRanks.h"

#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <random>

namespace {

using tPermutation = std::vector<uint8_t>;
using tSet = std::array<uint8_t, kMaxRankedSubset>;

// Bounds the table of one int32_t per set, about 280 MB at the limit, and keeps orbit ids well
// inside int32_t.
constexpr uint64_t kMaxListedSets = 70'000'000;

// x -> x + 1, x -> s x (s generating the squares) and x -> -1 / x on GF(q)
// and infinity (point q): they generate PSL(2, q). Points q + 1 .. q + fixed stay.
std::vector<tPermutation> LinearGroupGenerators(const tGaloisField& field, int fixed)
{
    const int q = field.Order();
    const uint8_t infinity = static_cast<uint8_t>(q);
    const int primitive = field.Primitive();
    // In characteristic 2 every element is a square, so the primitive element itself generates
    // them; otherwise its square does.
    const int square = field.Characteristic() == 2 ? primitive : field.Multiply(primitive, primitive);
    tPermutation translate(q + 1 + fixed), scale(q + 1 + fixed), invert(q + 1 + fixed);
    for (int x = 0; x < q; ++x) {
        translate[x] = static_cast<uint8_t>(field.Add(x, 1));
        scale[x] = static_cast<uint8_t>(field.Multiply(square, x));
        invert[x] = x == 0 ? infinity : static_cast<uint8_t>(field.Negative(field.Inverse(x)));
    }
    translate[q] = scale[q] = infinity;
    invert[q] = 0;
    for (int x = q + 1; x <= q + fixed; ++x)
        translate[x] = scale[x] = invert[x] = static_cast<uint8_t>(x);
    return {translate, scale, invert};
}

// Colex ranks of the r-subsets of 0..v-1.
struct tSubsetCode
{
    int v = 0;
    int r = 0;

    const decltype(tBinomials::value)& c = Binomials().value;

    uint64_t Count() const { return c[v][r]; }
    // Needs the set in ascending order. For example {1, 3, 4} has rank C(1,1) + C(3,2) + C(4,3) =
    // 1 + 3 + 4 = 8.
    uint64_t Rank(const tSet& set) const
    {
        uint64_t rank = 0;
        for (int i = 0; i < r; ++i)
            rank += c[set[i]][i + 1];
        return rank;
    }
    // Inverts Rank greedily from the largest element down. With v = 5, r = 3 and rank 8: 4 is
    // taken (8 - 4 leaves 4), then 3 (4 - 3 leaves 1), then 1, which gives {1, 3, 4}.
    void Unrank(uint64_t rank, tSet& set) const
    {
        int a = v - 1;
        for (int i = r - 1; i >= 0; --i, --a) {
            while (c[a][i + 1] > rank)
                --a;
            set[i] = static_cast<uint8_t>(a);
            rank -= c[a][i + 1];
        }
    }
};

struct tOrbits
{
    std::vector<int32_t> of; // the orbit of each rank
    std::vector<uint64_t> representative;
    std::vector<uint64_t> size;
};

// Sorts the first `count` entries (few, and mostly in order already).
void SortSmall(tSet& set, int count)
{
    for (int i = 1; i < count; ++i)
        for (int j = i; j > 0 && set[j - 1] > set[j]; --j)
            std::swap(set[j - 1], set[j]);
}

// Flood fill over ranks. Following only forward images is enough, because in a finite group the
// inverse of a generator is one of its powers. Starts go up in rank, so each representative is the
// lowest rank of its orbit. Without generators every set is an orbit of its own.
std::optional<tOrbits> ListOrbits(const tSubsetCode& code, const std::vector<tPermutation>& generators)
{
    if (code.Count() > kMaxListedSets)
        return std::nullopt;
    tOrbits orbits;
    orbits.of.assign(code.Count(), -1);
    std::vector<tSet> queue;
    tSet image{};
    for (uint64_t start = 0; start < code.Count(); ++start) {
        if (orbits.of[start] >= 0)
            continue;
        const auto id = static_cast<int32_t>(orbits.size.size());
        orbits.of[start] = id;
        queue.resize(1);
        code.Unrank(start, queue[0]);
        for (std::size_t head = 0; head < queue.size(); ++head) {
            for (const tPermutation& generator : generators) {
                // Fetched again for each generator, because the push_back below can reallocate the
                // queue and leave an older reference dangling.
                const tSet& set = queue[head];
                for (int i = 0; i < code.r; ++i)
                    image[i] = generator[set[i]];
                SortSmall(image, code.r);
                const uint64_t rank = code.Rank(image);
                if (orbits.of[rank] < 0) {
                    orbits.of[rank] = id;
                    queue.push_back(image);
                }
            }
        }
        orbits.representative.push_back(start);
        orbits.size.push_back(queue.size());
    }
    return orbits;
}

// The orbits of the t-subsets of a k-set.
std::vector<int> RowsOf(const tSet& block, int k, int t, const tOrbits& rows)
{
    tTicket ticket(block.begin(), block.begin() + k);
    // The subset ranks are taken from tickets with numbers from 1, while orbits use points from 0.
    for (uint8_t& number : ticket)
        ++number;
    std::vector<int> found;
    ForEachSubsetRank(ticket, t, [&](uint64_t rank) { found.push_back(rows.of[rank]); });
    std::sort(found.begin(), found.end());
    // A block may hold several t-sets of one orbit. Each row must be listed once, or Take and Gain
    // would count its weight more than once.
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

// Weighted set cover by branch and bound: rows (orbits of t-sets, weight
// their size), columns (orbits of k-sets, cost their size).
class tOrbitCover
{
public:
    // A column covers a row as a whole: if one block of an orbit contains a t-set, the images of
    // that block contain all images of the t-set. perBlock is the number of t-sets in one block
    // and feeds the volume bound.
    tOrbitCover(std::vector<uint64_t> rowWeights, std::vector<uint64_t> costs,
                std::vector<std::vector<int>> columnRows, uint64_t perBlock)
        : weights_(std::move(rowWeights)), costs_(std::move(costs)), columnRows_(std::move(columnRows)),
          perBlock_(perBlock), rowColumns_(weights_.size()), covered_(weights_.size(), 0),
          excluded_(costs_.size(), false)
    {
        for (std::size_t c = 0; c < columnRows_.size(); ++c)
            for (int row : columnRows_[c])
                rowColumns_[row].push_back(static_cast<int>(c));
        for (uint64_t weight : weights_)
            uncovered_ += weight;
    }

    // The columns of the cheapest cover found within the nodes.
    std::vector<int> Solve(uint64_t nodeLimit)
    {
        // Blocks needed if no t-set were covered twice, rounded up: 28 pairs with 3 per block give
        // (28 + 2) / 3 = 10.
        const uint64_t volume = (uncovered_ + perBlock_ - 1) / perBlock_;
        // A cover at the volume bound first: every overlap is pruned at once.
        ceiling_ = volume;
        nodesLeft_ = nodeLimit / 2;
        Search(0);
        // A cover from the first pass costs exactly the volume bound and can't be beaten.
        // Otherwise the second pass runs with the remaining nodes and no ceiling; Search has
        // undone all its moves by then, so it starts from a clean state. An empty result means no
        // cover was found within the nodes.
        if (best_.empty() || bestCost_ > volume) {
            ceiling_ = bestCost_ == kNone ? kNone : bestCost_ - 1;
            nodesLeft_ += nodeLimit - nodeLimit / 2;
            Search(0);
        }
        return best_;
    }

private:
    static constexpr uint64_t kNone = std::numeric_limits<uint64_t>::max();

    // Rows may be covered by several chosen columns, hence a count; only the change between 0 and
    // 1 moves the uncovered weight. Takes and undos must come in pairs.
    void Take(int column, int step)
    {
        for (int row : columnRows_[column]) {
            if (step > 0 && covered_[row]++ == 0)
                uncovered_ -= weights_[row];
            else if (step < 0 && --covered_[row] == 0)
                uncovered_ += weights_[row];
        }
    }

    uint64_t Gain(int column) const
    {
        uint64_t gain = 0;
        for (int row : columnRows_[column])
            if (covered_[row] == 0)
                gain += weights_[row];
        return gain;
    }

    // The uncovered row with the fewest open columns; -1 when one has none.
    int BranchRow(uint64_t& cheapestNeeded) const
    {
        int bestRow = -1;
        std::size_t fewest = SIZE_MAX;
        cheapestNeeded = 0;
        for (std::size_t row = 0; row < weights_.size(); ++row) {
            if (covered_[row] > 0)
                continue;
            std::size_t open = 0;
            uint64_t cheapest = kNone;
            for (int column : rowColumns_[row])
                if (!excluded_[column]) {
                    ++open;
                    cheapest = std::min(cheapest, costs_[column]);
                }
            if (open == 0)
                return -1;
            cheapestNeeded = std::max(cheapestNeeded, cheapest);
            if (open < fewest) {
                fewest = open;
                bestRow = static_cast<int>(row);
            }
        }
        return bestRow;
    }

    void Search(uint64_t cost)
    {
        if (nodesLeft_ == 0)
            return;
        --nodesLeft_;
        if (uncovered_ == 0) {
            if (cost < bestCost_) {
                bestCost_ = cost;
                best_ = chosen_;
                // From here on only strictly cheaper covers are of interest.
                ceiling_ = std::min(ceiling_, cost - 1);
            }
            return;
        }
        // Each further block covers at most perBlock_ new t-sets, so the uncovered weight divided
        // by it, rounded up, is the least that must still be paid.
        if (cost + (uncovered_ + perBlock_ - 1) / perBlock_ > ceiling_)
            return;
        uint64_t cheapestNeeded = 0;
        const int row = BranchRow(cheapestNeeded);
        if (row < 0 || cost + cheapestNeeded > ceiling_)
            return;
        std::vector<int> options;
        for (int column : rowColumns_[row])
            if (!excluded_[column] && cost + costs_[column] <= ceiling_)
                options.push_back(column);
        // Most new t-sets per block first.
        std::vector<uint64_t> gain(costs_.size());
        for (int column : options)
            gain[column] = Gain(column);
        // Compares gain per cost by cross-multiplying, which avoids rounding: gain 21 at cost 7
        // goes before gain 10 at cost 5, since 21 * 5 = 105 > 10 * 7 = 70.
        std::sort(options.begin(), options.end(),
                  [&](int a, int b) { return gain[a] * costs_[b] > gain[b] * costs_[a]; });
        for (int column : options) {
            Take(column, 1);
            chosen_.push_back(column);
            Search(cost + costs_[column]);
            chosen_.pop_back();
            Take(column, -1);
            // Covers with this column have had their turn, so the later siblings search only
            // covers without it, and no set of columns is visited twice.
            excluded_[column] = true;
        }
        // Only columns that were open on entry are in options, so exclusions set by outer levels
        // survive.
        for (int column : options)
            excluded_[column] = false;
    }

    // The constructor sizes later members from earlier ones after the arguments were moved from,
    // so weights_, costs_ and columnRows_ must stay declared ahead of the members that use their
    // sizes.
    std::vector<uint64_t> weights_;
    std::vector<uint64_t> costs_;
    std::vector<std::vector<int>> columnRows_;
    uint64_t perBlock_;
    std::vector<std::vector<int>> rowColumns_;
    std::vector<int> covered_;
    std::vector<bool> excluded_;
    uint64_t uncovered_ = 0;
    uint64_t ceiling_ = kNone;
    uint64_t nodesLeft_ = 0;
    std::vector<int> chosen_;
    std::vector<int> best_;
    uint64_t bestCost_ = kNone;
};

// The group's orbits of t-sets (rows) and of k-sets (blocks) of 0..v-1.
struct tGroupOrbits
{
    tOrbits rows;
    tOrbits blocks;
};

std::optional<tGroupOrbits> ListGroupOrbits(const std::vector<tPermutation>& generators, int v, int k, int t)
{
    std::optional<tOrbits> rows = ListOrbits({v, t}, generators);
    std::optional<tOrbits> blocks = rows ? ListOrbits({v, k}, generators) : std::nullopt;
    if (!blocks)
        return std::nullopt;
    return tGroupOrbits{std::move(*rows), std::move(*blocks)};
}

// Walks all ranks, so the tickets come out in colex order, each ascending and without repeats,
// whatever the order of the chosen orbits.
tTicketList TicketsOfOrbits(const tSubsetCode& blockCode, const tOrbits& blocks,
                            const std::vector<bool>& taken)
{
    tTicketList tickets;
    tSet block{};
    for (uint64_t rank = 0; rank < blockCode.Count(); ++rank) {
        if (!taken[static_cast<std::size_t>(blocks.of[rank])])
            continue;
        blockCode.Unrank(rank, block);
        tTicket ticket(block.begin(), block.begin() + blockCode.r);
        for (uint8_t& number : ticket)
            ++number;
        tickets.push_back(std::move(ticket));
    }
    return tickets;
}

// Whether the orbit of a block (of `orbitSize` blocks) meets each t-set of
// the rows it touches once.
bool MeetsEachTSetOnce(const tSet& block, int k, int t, uint64_t orbitSize, const tOrbits& rows)
{
    tTicket ticket(block.begin(), block.begin() + k);
    for (uint8_t& number : ticket)
        ++number;
    // Counts block and t-set incidences in two ways: hits per block times blocks must equal the
    // t-sets of the row if each is met once. On 7 points under rotation {0, 1, 3} has each
    // difference once, 1 * 7 = 7, and passes; {0, 1, 2} has difference 1 twice, 2 * 7 = 14, and
    // fails.
    std::map<int, uint64_t> hits;
    ForEachSubsetRank(ticket, t, [&](uint64_t rank) { ++hits[rows.of[rank]]; });
    return std::all_of(hits.begin(), hits.end(), [&](const auto& hit) {
        return hit.second * orbitSize == rows.size[static_cast<std::size_t>(hit.first)];
    });
}

// The rows (orbits of t-sets) each block orbit meets, and the block orbit
// of each column; with `eachTSetOnce` only the orbits meeting each of
// their t-sets once.
struct tColumns
{
    std::vector<std::vector<int>> rows;
    std::vector<int> orbit;
};

tColumns BlockColumns(const tGroupOrbits& orbits, int v, int k, int t, bool eachTSetOnce)
{
    const tSubsetCode blockCode{v, k};
    tColumns columns;
    tSet block{};
    for (std::size_t b = 0; b < orbits.blocks.representative.size(); ++b) {
        // One representative is enough, since the group only moves t-sets within their orbits and
        // so all blocks of an orbit meet the same rows.
        blockCode.Unrank(orbits.blocks.representative[b], block);
        if (eachTSetOnce && !MeetsEachTSetOnce(block, k, t, orbits.blocks.size[b], orbits.rows))
            continue;
        columns.rows.push_back(RowsOf(block, k, t, orbits.rows));
        columns.orbit.push_back(static_cast<int>(b));
    }
    return columns;
}

// The tickets of the block orbits of the chosen columns, numbers 1..v.
tTicketList TicketsOfColumns(const tGroupOrbits& orbits, const tColumns& columns,
                             const std::vector<int>& chosen, int v, int k)
{
    std::vector<bool> taken(orbits.blocks.size.size(), false);
    for (int column : chosen)
        taken[static_cast<std::size_t>(columns.orbit[static_cast<std::size_t>(column)])] = true;
    return TicketsOfOrbits({v, k}, orbits.blocks, taken);
}

// The cheapest union of orbits of the group the generators make on 0..v-1
// that covers every t-set, numbers 1..v.
std::optional<tTicketList> GroupCovering(const std::vector<tPermutation>& generators, int v, int k, int t,
                                         uint64_t nodeLimit)
{
    const std::optional<tGroupOrbits> orbits = ListGroupOrbits(generators, v, k, t);
    if (!orbits)
        return std::nullopt;
    tColumns columns = BlockColumns(*orbits, v, k, t, false);
    // Only columns.rows is moved away; columns.orbit is still needed to turn the chosen columns
    // into tickets.
    tOrbitCover cover(orbits->rows.size, orbits->blocks.size, std::move(columns.rows),
                      Binomials().value[k][t]);
    const std::vector<int> chosen = cover.Solve(nodeLimit);
    if (chosen.empty())
        return std::nullopt;
    return TicketsOfColumns(*orbits, columns, chosen, v, k);
}

// The block orbits (the columns of the search) of tickets of k numbers 1..v.
std::vector<int> ColumnsOf(const tTicketList& tickets, const tGroupOrbits& orbits, int k)
{
    std::vector<int> columns;
    for (const tTicket& ticket : tickets) {
        if (static_cast<int>(ticket.size()) != k)
            continue;
        ForEachSubsetRank(ticket, k, [&](uint64_t rank) { columns.push_back(orbits.blocks.of[rank]); });
    }
    return columns;
}

// The orbits of the draws (n-sets) that meet the block in m or more points.
std::vector<int> MeetingRows(const tSet& block, const tCell& cell, const tOrbits& rows)
{
    const int v = cell.numbers;
    const int k = cell.pick;
    std::vector<uint8_t> outside;
    // Collects the complement in one pass, which relies on the block being ascending.
    for (int x = 0, i = 0; x < v; ++x) {
        if (i < k && block[i] == x)
            ++i;
        else
            outside.push_back(static_cast<uint8_t>(x));
    }
    const tSubsetCode code{v, cell.n};
    std::vector<int> found;
    tSet draw{};
    for (int inside = cell.m; inside <= std::min(k, cell.n); ++inside)
        ForEachCombination(k, inside, [&](const int* in) {
            ForEachCombination(v - k, cell.n - inside, [&](const int* out) {
                for (int i = 0; i < inside; ++i)
                    draw[i] = block[in[i]];
                for (int i = 0; i < cell.n - inside; ++i)
                    draw[inside + i] = outside[out[i]];
                // The two parts are interleaved in value, and Rank needs ascending points.
                SortSmall(draw, cell.n);
                found.push_back(rows.of[code.Rank(draw)]);
            });
        });
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

// A wheel for the cell made of orbits of the group, found by local search:
// the rows are the orbits of draws, the columns the orbits of tickets.
std::optional<tTicketList> GroupWheelSearch(const std::vector<tPermutation>& generators, const tCell& cell,
                                            const tCoveringSearchLimits& limits)
{
    const int v = cell.numbers;
    const int k = cell.pick;
    const std::optional<tGroupOrbits> orbits = ListGroupOrbits(generators, v, k, cell.n);
    if (!orbits)
        return std::nullopt;
    const tSubsetCode blockCode{v, k};
    tColumns columns;
    tSet block{};
    for (std::size_t b = 0; b < orbits->blocks.representative.size(); ++b) {
        blockCode.Unrank(orbits->blocks.representative[b], block);
        // The rows here are orbits of draws, not of subsets of the ticket: a column covers a draw
        // once it shares at least m numbers with one of its tickets.
        columns.rows.push_back(MeetingRows(block, cell, orbits->rows));
        columns.orbit.push_back(static_cast<int>(b));
    }
    tCoverLocalSearch search(std::move(columns.rows), orbits->blocks.size, orbits->rows.size.size(),
                             limits.seed);
    search.Start(ColumnsOf(limits.start, *orbits, k));
    const std::vector<int> chosen = search.Solve(limits.target, limits.steps, limits.stop);
    if (chosen.empty())
        return std::nullopt;
    return TicketsOfColumns(*orbits, columns, chosen, v, k);
}

// Exact cover of rows (orbits of t-sets) by columns (orbits of k-sets
// meeting each of their t-sets once): Algorithm X, the open row with the
// fewest free columns first, columns tried in random order.
class tOrbitExactCover
{
public:
    tOrbitExactCover(std::vector<std::vector<int>> columnRows, std::size_t rowCount)
        : columnRows_(std::move(columnRows)), rowColumns_(rowCount), covered_(rowCount, false),
          blocked_(columnRows_.size(), 0), free_(rowCount, 0)
    {
        for (std::size_t c = 0; c < columnRows_.size(); ++c)
            for (int row : columnRows_[c]) {
                rowColumns_[static_cast<std::size_t>(row)].push_back(static_cast<int>(c));
                ++free_[static_cast<std::size_t>(row)];
            }
    }

    // Can be called again after a failure, which undoes every Take. After a success the chosen
    // columns stay taken, so the object is then used up.
    std::optional<std::vector<int>> Solve(uint64_t seed, uint64_t nodeLimit)
    {
        random_.seed(seed);
        nodesLeft_ = nodeLimit;
        chosen_.clear();
        if (Search())
            return chosen_;
        return std::nullopt;
    }

private:
    // A column is blocked while any of its rows is covered, because taking it would cover that row
    // twice. When its count leaves or returns to 0, the free count of each of its rows follows.
    // The taken column blocks itself as well, through its own rows.
    void Take(int column, bool on)
    {
        for (int row : columnRows_[static_cast<std::size_t>(column)]) {
            covered_[static_cast<std::size_t>(row)] = on;
            for (int other : rowColumns_[static_cast<std::size_t>(row)]) {
                int& blocked = blocked_[static_cast<std::size_t>(other)];
                const bool wasFree = blocked == 0;
                blocked += on ? 1 : -1;
                if (wasFree != (blocked == 0))
                    for (int r : columnRows_[static_cast<std::size_t>(other)])
                        free_[static_cast<std::size_t>(r)] += blocked == 0 ? 1 : -1;
            }
        }
    }

    bool Search()
    {
        if (nodesLeft_ == 0)
            return false;
        --nodesLeft_;
        int row = -1;
        // A row without free columns has the lowest count, so it is picked first, gives no options
        // and ends the branch at once.
        for (std::size_t r = 0; r < covered_.size(); ++r)
            if (!covered_[r] && (row < 0 || free_[r] < free_[static_cast<std::size_t>(row)]))
                row = static_cast<int>(r);
        if (row < 0)
            return true;
        std::vector<int> options;
        for (int column : rowColumns_[static_cast<std::size_t>(row)])
            if (blocked_[static_cast<std::size_t>(column)] == 0)
                options.push_back(column);
        // Shuffled by hand with the raw generator output, so a seed gives the same order with any
        // standard library.
        for (std::size_t i = options.size(); i > 1; --i)
            std::swap(options[i - 1], options[random_() % i]);
        for (int column : options) {
            Take(column, true);
            chosen_.push_back(column);
            if (Search())
                return true;
            chosen_.pop_back();
            Take(column, false);
            // The move is already undone here, so running out of nodes also leaves the state ready
            // for the next Solve.
            if (nodesLeft_ == 0)
                return false;
        }
        return false;
    }

    std::vector<std::vector<int>> columnRows_;
    std::vector<std::vector<int>> rowColumns_;
    std::vector<bool> covered_;
    std::vector<int> blocked_; // covered rows of each column
    std::vector<int> free_;    // unblocked columns of each row
    std::mt19937_64 random_;
    uint64_t nodesLeft_ = 0;
    std::vector<int> chosen_;
};

// A Steiner system S(t, k, v) that is a union of orbits of the group.
std::optional<tTicketList> GroupSteinerSystem(const std::vector<tPermutation>& generators, int v, int k,
                                              int t, uint64_t seed, int tries, uint64_t nodeLimit)
{
    const std::optional<tGroupOrbits> orbits = ListGroupOrbits(generators, v, k, t);
    if (!orbits)
        return std::nullopt;
    tColumns columns = BlockColumns(*orbits, v, k, t, true);
    tOrbitExactCover cover(std::move(columns.rows), orbits->rows.size.size());
    for (int i = 0; i < tries; ++i)
        if (const std::optional<std::vector<int>> chosen =
                cover.Solve(seed + static_cast<uint64_t>(i), nodeLimit))
            return TicketsOfColumns(*orbits, columns, *chosen, v, k);
    return std::nullopt;
}

// Turns each of the `copies` cycles of length n by one step. With n = 5, copies = 2 and fixed = 1,
// point 4 goes to 0, 9 goes to 5 and 10 stays.
tPermutation CyclicShift(int n, int copies, int fixed)
{
    const int v = n * copies + fixed;
    tPermutation shift(v);
    for (int x = 0; x < v; ++x)
        shift[x] = static_cast<uint8_t>(x < n * copies ? x / n * n + (x % n + 1) % n : x);
    return shift;
}

// Keeps points and set sizes within the binomial table and the fixed length of tSet. The public
// functions must test it before listing orbits.
bool ValidShape(int v, int k, int t)
{
    return v <= kMaxRankedPoints && k <= kMaxRankedSubset && t >= 1 && t <= k && k <= v;
}

// x -> x + 1 and x -> s x on GF(q), s generating the subgroup of index
// `index` of the multiplicative group; points q .. q + fixed - 1 stay.
std::optional<std::vector<tPermutation>> AffineGenerators(int q, int index, int fixed)
{
    const std::optional<tGaloisField> field = tGaloisField::Make(q);
    if (!field || index < 1 || (q - 1) % index != 0 || fixed < 0 || q + fixed > kMaxRankedPoints)
        return std::nullopt;
    // Raises the primitive element to the power `index`, which has order (q - 1) / index: for q =
    // 13 and index = 3 a subgroup of 4 multipliers. This is why index has to divide q - 1.
    int multiplier = 1;
    for (int i = 0; i < index; ++i)
        multiplier = field->Multiply(multiplier, field->Primitive());
    const int v = q + fixed;
    tPermutation translate(v), scale(v);
    for (int x = 0; x < v; ++x) {
        translate[x] = static_cast<uint8_t>(x < q ? field->Add(x, 1) : x);
        scale[x] = static_cast<uint8_t>(x < q ? field->Multiply(multiplier, x) : x);
    }
    return std::vector<tPermutation>{translate, scale};
}

// A sound cell within the ranked sizes.
bool ValidCell(const tCell& cell)
{
    // The draw size takes the place of t, so a cell with more numbers drawn than picked is turned
    // away too.
    return !CellProblem(cell) && ValidShape(cell.numbers, cell.pick, cell.n);
}

} // namespace

std::optional<tTicketList> LinearGroupCovering(int q, int fixed, int k, int t, uint64_t nodeLimit)
{
    const std::optional<tGaloisField> field = tGaloisField::Make(q);
    const int v = q + 1 + fixed;
    if (!field || fixed < 0 || !ValidShape(v, k, t))
        return std::nullopt;
    // Reached only after the shape check, so the generators can store points as uint8_t.
    return GroupCovering(LinearGroupGenerators(*field, fixed), v, k, t, nodeLimit);
}

std::optional<tTicketList> CyclicCovering(int n, int copies, int fixed, int k, int t, uint64_t nodeLimit)
{
    const int v = n * copies + fixed;
    if (n < 1 || copies < 1 || fixed < 0 || !ValidShape(v, k, t))
        return std::nullopt;
    return GroupCovering({CyclicShift(n, copies, fixed)}, v, k, t, nodeLimit);
}

std::optional<tTicketList> CyclicWheelSearch(int order, int copies, const tCell& cell,
                                             const tCoveringSearchLimits& limits)
{
    // Numbers left over by the cycles become fixed points; a negative count means the cycles don't
    // fit.
    const int fixed = cell.numbers - order * copies;
    if (order < 1 || copies < 1 || fixed < 0 || !ValidCell(cell))
        return std::nullopt;
    return GroupWheelSearch({CyclicShift(order, copies, fixed)}, cell, limits);
}

std::optional<tTicketList> WheelSearch(const tCell& cell, const tCoveringSearchLimits& limits)
{
    if (!ValidCell(cell))
        return std::nullopt;
    // With no generators each ticket is its own orbit of cost 1, so the search works on single
    // tickets and the tables have their full size.
    return GroupWheelSearch({}, cell, limits);
}

std::optional<tTicketList> CyclicSteinerSystem(int n, int copies, int fixed, int k, int t, uint64_t seed,
                                               int tries, uint64_t nodeLimit)
{
    const int v = n * copies + fixed;
    if (n < 1 || copies < 1 || fixed < 0 || !ValidShape(v, k, t))
        return std::nullopt;
    return GroupSteinerSystem({CyclicShift(n, copies, fixed)}, v, k, t, seed, tries, nodeLimit);
}

std::optional<tTicketList> AffineGroupCovering(int q, int index, int fixed, int k, int t, uint64_t nodeLimit)
{
    const std::optional<std::vector<tPermutation>> generators = AffineGenerators(q, index, fixed);
    if (!generators || !ValidShape(q + fixed, k, t))
        return std::nullopt;
    return GroupCovering(*generators, q + fixed, k, t, nodeLimit);
}

std::optional<tTicketList> AffineSteinerSystem(int q, int index, int fixed, int k, int t, uint64_t seed,
                                               int tries, uint64_t nodeLimit)
{
    const std::optional<std::vector<tPermutation>> generators = AffineGenerators(q, index, fixed);
    if (!generators || !ValidShape(q + fixed, k, t))
        return std::nullopt;
    return GroupSteinerSystem(*generators, q + fixed, k, t, seed, tries, nodeLimit);
}

std::optional<tTicketList> AffineWheelSearch(int q, int index, const tCell& cell,
                                             const tCoveringSearchLimits& limits)
{
    // A q larger than the number count gives a negative number of fixed points, which
    // AffineGenerators refuses.
    const std::optional<std::vector<tPermutation>> generators = AffineGenerators(q, index, cell.numbers - q);
    if (!generators || !ValidCell(cell))
        return std::nullopt;
    return GroupWheelSearch(*generators, cell, limits);
}
