/*
 * Builds coverings of number pairs by blocks of four that are invariant under a rotation of order
 * three. Each try sets up the rotation and a demand for every pair, clears or doubles some
 * demands, partly at random, and hands the rest to an exact cover search that picks whole block
 * orbits until each demand is met. The two public functions check v and run such tries with
 * successive seeds until one succeeds. Inside, numbers count from 0; Ticket shifts them to 1..v.
 * One generator serves a whole try, so the order of the draws decides what a seed yields.
 */
#include "uQuadrupleCoverings.h"

#include <algorithm>
#include <array>
#include <map>
#include <random>
#include <set>

namespace {

using tQuad = std::array<int, 4>;
using tTriple = std::array<int, 3>;

// The rotation fixing numbers 0..fixed-1 and turning {b, b+1, b+2} for
// b = fixed, fixed + 3, ...
std::vector<int> Rotation(int m, int fixed)
{
    std::vector<int> sigma(static_cast<std::size_t>(m));
    // Each x moves within its own triple: with fixed = 2, 2 goes to 3, 3 to 4 and 4 back to 2. m -
    // fixed must be a multiple of 3, or the last number would be sent to m, outside the range.
    for (int x = 0; x < m; ++x)
        sigma[static_cast<std::size_t>(x)] =
            x < fixed ? x : fixed + (x - fixed) / 3 * 3 + (x - fixed + 1) % 3;
    return sigma;
}

// The distinct images of a set under the rotation, each sorted.
template <std::size_t N>
std::vector<std::array<int, N>> OrbitOf(std::array<int, N> set, const std::vector<int>& sigma)
{
    std::vector<std::array<int, N>> orbit;
    for (int s = 0; s < 3; ++s) {
        // The rotation acts on the unsorted set; the sorted copy makes equal images compare equal.
        // A set mapped to itself, such as a whole triple {b, b+1, b+2}, therefore gives one image
        // instead of three.
        std::array<int, N> sorted = set;
        std::sort(sorted.begin(), sorted.end());
        if (std::find(orbit.begin(), orbit.end(), sorted) == orbit.end())
            orbit.push_back(sorted);
        for (int& x : set)
            x = sigma[static_cast<std::size_t>(x)];
    }
    return orbit;
}

// Blocks of four on 0..m-1 holding each pair {a, b} exactly demand(a, b)
// times (0, 1 or 2), invariant under a rotation of order three: an exact
// cover of pair orbits by block orbits with multiplicities, Algorithm X
// with the open column of fewest feasible rows first.
class tOrbitExactCover
{
public:
    // The demand must be the same for all pairs of an orbit, since one column stands for the whole
    // orbit. The generator is held by reference and has to outlive this object.
    tOrbitExactCover(int m, std::vector<int> sigma, std::vector<uint8_t> demand, std::mt19937_64& random)
        : m_(m), sigma_(std::move(sigma)), demand_(std::move(demand)), random_(random)
    {
        ListOrbits();
    }

    // Gives nothing both when the search is exhausted and when it runs out of nodes. After a
    // success the demands stay used up, so one object yields one solution.
    std::optional<std::vector<tQuad>> Solve(uint64_t nodeLimit)
    {
        nodes_ = 0;
        nodeLimit_ = nodeLimit;
        chosen_.clear();
        if (!Search())
            return std::nullopt;
        std::vector<tQuad> blocks;
        for (int r : chosen_)
            blocks.insert(blocks.end(), rowBlocks_[static_cast<std::size_t>(r)].begin(),
                          rowBlocks_[static_cast<std::size_t>(r)].end());
        return blocks;
    }

private:
    struct tHit
    {
        int column;
        // How often each single pair of the orbit is covered, not how many of its pairs are hit.
        int times;
    };

    std::size_t PairIndex(int a, int b) const
    {
        return static_cast<std::size_t>(std::min(a, b) * m_ + std::max(a, b));
    }

    void ListOrbits()
    {
        std::vector<int> pairOrbit(static_cast<std::size_t>(m_ * m_), -1);
        std::vector<int> orbitSize;
        for (int a = 0; a < m_; ++a)
            for (int b = a + 1; b < m_; ++b) {
                // Pairs of demand 0 keep -1 in pairOrbit: they get no column, and AddRow turns
                // away every block that holds one.
                if (demand_[PairIndex(a, b)] == 0 || pairOrbit[PairIndex(a, b)] >= 0)
                    continue;
                remaining_.push_back(demand_[PairIndex(a, b)]);
                orbitSize.push_back(0);
                for (const std::array<int, 2>& pair : OrbitOf(std::array<int, 2>{a, b}, sigma_)) {
                    pairOrbit[PairIndex(pair[0], pair[1])] = static_cast<int>(orbitSize.size()) - 1;
                    ++orbitSize.back();
                }
            }
        std::set<tQuad> seen;
        for (int a = 0; a < m_; ++a)
            for (int b = a + 1; b < m_; ++b)
                for (int c = b + 1; c < m_; ++c)
                    for (int d = c + 1; d < m_; ++d)
                        AddRow({a, b, c, d}, pairOrbit, orbitSize, seen);
        columnRows_.assign(remaining_.size(), {});
        for (std::size_t r = 0; r < rows_.size(); ++r)
            for (const tHit& hit : rows_[r])
                columnRows_[static_cast<std::size_t>(hit.column)].push_back({static_cast<int>(r), hit.times});
        // Both counts are taken in full once here. From then on Apply keeps them in step with
        // remaining_ by differences alone.
        blocked_.assign(rows_.size(), 0);
        feasible_.assign(remaining_.size(), 0);
        for (std::size_t c = 0; c < columnRows_.size(); ++c)
            for (const tHit& entry : columnRows_[c])
                blocked_[static_cast<std::size_t>(entry.column)] += entry.times > remaining_[c] ? 1 : 0;
        for (std::size_t r = 0; r < rows_.size(); ++r)
            if (blocked_[r] == 0)
                for (const tHit& hit : rows_[r])
                    ++feasible_[static_cast<std::size_t>(hit.column)];
    }

    void AddRow(const tQuad& quad, const std::vector<int>& pairOrbit, const std::vector<int>& orbitSize,
                std::set<tQuad>& seen)
    {
        if (seen.count(quad))
            return;
        const std::vector<tQuad> orbit = OrbitOf(quad, sigma_);
        // Marked before the tests below, so the other blocks of a rejected orbit are skipped too.
        seen.insert(orbit.begin(), orbit.end());
        std::map<int, int> hits;
        for (const tQuad& block : orbit)
            for (int i = 0; i < 4; ++i)
                for (int j = i + 1; j < 4; ++j) {
                    const int column = pairOrbit[PairIndex(block[i], block[j])];
                    if (column < 0)
                        return;
                    ++hits[column];
                }
        std::vector<tHit> row;
        for (const auto& [column, count] : hits) {
            // Invariance spreads the hits evenly over a pair orbit, so the division is exact. With
            // 0 and 1 fixed, the orbit of {0, 1, 2, 5} has three blocks that all hold {0, 1}: 3
            // hits on an orbit of size 1 make 3 times, more than a demand of 2 allows.
            const int times = count / orbitSize[static_cast<std::size_t>(column)];
            if (times > remaining_[static_cast<std::size_t>(column)])
                return;
            row.push_back({column, times});
        }
        rows_.push_back(std::move(row));
        rowBlocks_.push_back(orbit);
    }

    // Takes a row's hits from (or gives them back to) the remaining
    // demands; rows asking more than a column has left are blocked.
    void Apply(int row, int sign)
    {
        // The counts depend on the remaining demands alone, so a call with sign -1 restores what
        // the call with sign 1 changed. Search takes unblocked rows only, which keeps remaining_
        // from falling below 0.
        for (const tHit& hit : rows_[static_cast<std::size_t>(row)]) {
            const std::size_t c = static_cast<std::size_t>(hit.column);
            const int before = remaining_[c];
            const int after = before - sign * hit.times;
            remaining_[c] = after;
            // When a column falls from 2 to 1, rows that hit it twice become blocked, while those
            // that hit it once keep their state.
            for (const tHit& entry : columnRows_[c]) {
                const bool was = entry.times > before;
                const bool now = entry.times > after;
                if (was == now)
                    continue;
                int& blocked = blocked_[static_cast<std::size_t>(entry.column)];
                const bool freeBefore = blocked == 0;
                blocked += now ? 1 : -1;
                // A row enters or leaves the feasible counts only when its number of blocking
                // columns moves from or to 0, and then in every column it meets.
                if (freeBefore != (blocked == 0))
                    for (const tHit& other : rows_[static_cast<std::size_t>(entry.column)])
                        feasible_[static_cast<std::size_t>(other.column)] += blocked == 0 ? 1 : -1;
            }
        }
    }

    bool Search()
    {
        // Counts calls over the whole recursion, not the depth.
        if (++nodes_ > nodeLimit_)
            return false;
        // A column without feasible rows wins the choice, and its empty candidate list ends the
        // branch at once. A column of demand 2 is still open after a single hit, so a deeper level
        // may take the same row again while it stays unblocked.
        int column = -1;
        for (std::size_t c = 0; c < remaining_.size(); ++c)
            if (remaining_[c] > 0 &&
                (column < 0 || feasible_[c] < feasible_[static_cast<std::size_t>(column)]))
                column = static_cast<int>(c);
        if (column < 0)
            return true;
        // Collected before the recursion, which changes blocked_. Any solution from here must use
        // one of these rows, so when all of them fail the branch is dead.
        std::vector<int> candidates;
        for (const tHit& entry : columnRows_[static_cast<std::size_t>(column)])
            if (blocked_[static_cast<std::size_t>(entry.column)] == 0)
                candidates.push_back(entry.column);
        // Written out because std::shuffle may draw from the generator differently in each
        // standard library, which would change what a seed yields.
        for (std::size_t i = candidates.size(); i > 1; --i)
            std::swap(candidates[i - 1], candidates[random_() % i]);
        for (int r : candidates) {
            Apply(r, 1);
            chosen_.push_back(r);
            if (Search())
                return true;
            chosen_.pop_back();
            Apply(r, -1);
            // Tested after the undo, so a search that runs out of nodes leaves the demands as it
            // found them.
            if (nodes_ > nodeLimit_)
                return false;
        }
        return false;
    }

    const int m_;
    const std::vector<int> sigma_;
    const std::vector<uint8_t> demand_;
    std::mt19937_64& random_;
    std::vector<int> remaining_;                // demand left per pair orbit
    std::vector<std::vector<tHit>> rows_;       // per block orbit: the pair orbits it meets
    std::vector<std::vector<tQuad>> rowBlocks_; // the blocks of each orbit
    std::vector<std::vector<tHit>> columnRows_; // per pair orbit: rows (as `column`) and times
    std::vector<int> blocked_;                  // columns each row asks too much of
    std::vector<int> feasible_;                 // unblocked rows of each column
    std::vector<int> chosen_;
    uint64_t nodes_ = 0;
    uint64_t nodeLimit_ = 0;
};

// Holds the demand of every pair, 1 at the start, with the rotation it has to respect. SetPair
// writes a single pair, so its caller must treat the whole orbit alike before the cover reads the
// demands.
class tPairDemand
{
public:
    tPairDemand(int m, std::vector<int> sigma) : m_(m), sigma_(std::move(sigma)), demand_(Size(), 1) {}

    std::size_t Size() const { return static_cast<std::size_t>(m_ * m_); }
    std::size_t Index(int a, int b) const
    {
        return static_cast<std::size_t>(std::min(a, b) * m_ + std::max(a, b));
    }
    uint8_t At(int a, int b) const { return demand_[Index(a, b)]; }
    void SetPair(int a, int b, uint8_t value) { demand_[Index(a, b)] = value; }
    // Sets the demand of a pair's orbit.
    void SetOrbit(int a, int b, uint8_t value)
    {
        // Three steps reach the whole orbit; a pair of fixed numbers is just written three times.
        for (int s = 0; s < 3; ++s) {
            demand_[Index(a, b)] = value;
            a = sigma_[static_cast<std::size_t>(a)];
            b = sigma_[static_cast<std::size_t>(b)];
        }
    }
    const std::vector<int>& Sigma() const { return sigma_; }
    const std::vector<uint8_t>& Demands() const { return demand_; }

private:
    // Must stay declared before demand_, whose initialiser calls Size() and so reads m_.
    int m_;
    std::vector<int> sigma_;
    std::vector<uint8_t> demand_;
};

// n must be positive. Each call takes exactly one value from the generator.
int Below(std::mt19937_64& random, int n)
{
    return static_cast<int>(random() % static_cast<uint64_t>(n));
}

// An invariant partition of the orbits from `first` on into triples:
// `fixed` orbits as they are, the others three at a time, one number from
// each; their pairs' demand drops to 0.
std::optional<std::vector<tTriple>> Partition(tPairDemand& demand, int first, int orbits, int fixed,
                                              std::mt19937_64& random)
{
    // The orbits left after the fixed ones are used three at a time: 4 orbits allow fixed = 1 or
    // 4.
    if (fixed > orbits || (orbits - fixed) % 3 != 0)
        return std::nullopt;
    for (int attempt = 0; attempt < 200; ++attempt) {
        // Working on a copy leaves demand untouched when an attempt fails. The generator has moved
        // on by then, so the next attempt draws another arrangement.
        tPairDemand trial = demand;
        std::vector<tTriple> triples;
        std::vector<int> order(static_cast<std::size_t>(orbits));
        for (int j = 0; j < orbits; ++j)
            order[static_cast<std::size_t>(j)] = first + 3 * j;
        for (std::size_t i = order.size(); i > 1; --i)
            std::swap(order[i - 1], order[static_cast<std::size_t>(Below(random, static_cast<int>(i)))]);
        auto add = [&](const tTriple& triple) {
            const std::vector<tTriple> orbit = OrbitOf(triple, trial.Sigma());
            std::set<std::pair<int, int>> pairs;
            for (const tTriple& t : orbit)
                for (const auto& [i, j] : {std::pair{0, 1}, std::pair{0, 2}, std::pair{1, 2}})
                    pairs.insert({t[i], t[j]});
            // All pairs are checked before the first is cleared. A pair at 0 is already covered by
            // a triple or block chosen earlier, and using it again would cover it twice.
            if (std::any_of(pairs.begin(), pairs.end(),
                            [&](const auto& p) { return trial.At(p.first, p.second) != 1; }))
                return false;
            for (const auto& [a, b] : pairs)
                trial.SetPair(a, b, 0);
            triples.insert(triples.end(), orbit.begin(), orbit.end());
            return true;
        };
        bool good = true;
        for (int j = 0; j < fixed && good; ++j) {
            const int b = order[static_cast<std::size_t>(j)];
            // This triple is its own orbit and adds one triple, whereas each mixed one below adds
            // three.
            good = add({b, b + 1, b + 2});
        }
        for (int j = fixed; j + 2 < orbits && good; j += 3) {
            // Offsets drawn last to first, as the seeds were found.
            const int third = Below(random, 3);
            const int second = Below(random, 3);
            const int first = Below(random, 3);
            good = add({order[static_cast<std::size_t>(j)] + first,
                        order[static_cast<std::size_t>(j + 1)] + second,
                        order[static_cast<std::size_t>(j + 2)] + third});
        }
        if (good) {
            demand = trial;
            return triples;
        }
    }
    return std::nullopt;
}

// Pairs the orbits from `first` on two by two, each pair of orbits joined
// by a random invariant matching whose pairs get demand 2.
void DoubleMatching(tPairDemand& demand, int first, int orbits, std::mt19937_64& random)
{
    std::vector<int> order(static_cast<std::size_t>(orbits));
    for (int j = 0; j < orbits; ++j)
        order[static_cast<std::size_t>(j)] = first + 3 * j;
    for (std::size_t i = order.size(); i > 1; --i)
        std::swap(order[i - 1], order[static_cast<std::size_t>(Below(random, static_cast<int>(i)))]);
    // With orbits starting at 4 and 10 and offset 1, the pairs {4, 11}, {5, 12} and {6, 10} get
    // demand 2. An odd orbit would be left unmatched, so the caller makes sure their number is
    // even.
    for (std::size_t j = 0; j + 1 < order.size(); j += 2)
        demand.SetOrbit(order[j], order[j + 1] + Below(random, 3), 2);
}

tTicket Ticket(std::initializer_list<int> numbers)
{
    tTicket ticket;
    for (int x : numbers)
        ticket.push_back(static_cast<uint8_t>(x + 1));
    std::sort(ticket.begin(), ticket.end());
    return ticket;
}

tTicketList Sorted(tTicketList tickets, const std::vector<tQuad>& blocks)
{
    for (const tQuad& b : blocks)
        tickets.push_back(Ticket({b[0], b[1], b[2], b[3]}));
    // Makes the result independent of the order in which the search chose the blocks.
    std::sort(tickets.begin(), tickets.end());
    return tickets;
}

// Ordinary numbers 0..v-3 (0 and 1 fixed, orbits from 2 on; 2..7 make the
// three other blocks of x and y), x = v - 2, y = v - 1.
std::optional<tTicketList> TryTight(int v, int xFixed, int yFixed, uint64_t seed, uint64_t nodeLimit)
{
    std::mt19937_64 random(seed);
    // For v = 22 the rotation acts on 20 numbers, and 8..19 form 4 orbits. Of the 190 pairs, 4 go
    // into the blocks with both x and y and 24 into the triples; the other 162 fill 27 blocks.
    // Together that is 4 + 8 + 27 = 39 = ceil(22/4 * 7).
    const int m = v - 2;
    const int orbits = (v - 10) / 3;
    tPairDemand demand(m, Rotation(m, 2));
    // Clears {0, 1}, {2, 5}, {3, 6} and {4, 7}, the pairs put into blocks with x and y below. The
    // two lists must agree, or a pair would be covered twice or not at all.
    for (const auto& [a, b] : {std::pair{0, 1}, std::pair{2, 5}})
        demand.SetOrbit(a, b, 0);
    // The second partition starts from the demand the first has lowered, so the two share no pair.
    // They cannot fix the same orbit either, hence xFixed + yFixed must not exceed orbits.
    const std::optional<std::vector<tTriple>> xTriples = Partition(demand, 8, orbits, xFixed, random);
    const std::optional<std::vector<tTriple>> yTriples =
        xTriples ? Partition(demand, 8, orbits, yFixed, random) : std::nullopt;
    if (!yTriples)
        return std::nullopt;
    tOrbitExactCover cover(m, demand.Sigma(), demand.Demands(), random);
    const std::optional<std::vector<tQuad>> blocks = cover.Solve(nodeLimit);
    if (!blocks)
        return std::nullopt;
    const int x = v - 2;
    const int y = v - 1;
    tTicketList tickets;
    for (const auto& [a, b] : {std::pair{0, 1}, std::pair{2, 5}, std::pair{3, 6}, std::pair{4, 7}})
        tickets.push_back(Ticket({a, b, x, y}));
    for (const tTriple& t : *xTriples)
        tickets.push_back(Ticket({t[0], t[1], t[2], x}));
    for (const tTriple& t : *yTriples)
        tickets.push_back(Ticket({t[0], t[1], t[2], y}));
    return Sorted(std::move(tickets), *blocks);
}

// Fixes 0, 1 and first..orbitStart-1; turns 2..4 and the orbits from orbitStart on.
std::vector<int> OddRotation(int v, int first, int orbitStart)
{
    std::vector<int> sigma(static_cast<std::size_t>(v));
    // With first = 5 the middle case sends 2, 3, 4 to 3, 4, 2. The last case needs v - orbitStart
    // to be a multiple of 3, which TryMatched checks beforehand.
    for (int x = 0; x < v; ++x)
        sigma[static_cast<std::size_t>(x)] =
            x < 2 || (x >= first && x < orbitStart) ? x
            : x < first                             ? 2 + (x - 1) % 3
                        : orbitStart + (x - orbitStart) / 3 * 3 + (x - orbitStart + 1) % 3;
    return sigma;
}

// v = 0 mod 6: a perfect matching of orbits, pairs in two blocks each.
// v = 3 mod 6: number 0 (z) lies twice with 1 and with the orbit 2..4, and
// the numbers from 5 on, `fixed` of them fixed (matched among themselves)
// and the rest in orbits, are matched as above.
std::optional<tTicketList> TryMatched(int v, int fixed, uint64_t seed, uint64_t nodeLimit)
{
    std::mt19937_64 random(seed);
    const bool odd = v % 2 == 1;
    const int first = odd ? 5 : 0;
    const int orbitStart = first + fixed;
    // Fixed numbers are matched with each other and orbits with orbits, so both counts must be
    // even. For v = 15, ten numbers follow the first five, and fixed = 4 leaves two orbits.
    if (fixed % 2 != 0 || (v - orbitStart) % 3 != 0 || (v - orbitStart) / 3 % 2 != 0)
        return std::nullopt;
    tPairDemand demand(v, odd ? OddRotation(v, first, orbitStart) : Rotation(v, fixed));
    // A block gives each of its numbers three partners, so the demands at a number must add up to
    // a multiple of 3. For v = 15 number 0 has 2 * 4 + 10 = 18, six blocks, and each other number
    // 14 + 1 = 15, five blocks: (6 + 14 * 5) / 4 = 19 blocks in all.
    if (odd) {
        demand.SetOrbit(0, 1, 2);
        demand.SetOrbit(0, 2, 2);
    }
    for (int j = first; j + 1 < orbitStart; j += 2)
        demand.SetOrbit(j, j + 1, 2);
    DoubleMatching(demand, orbitStart, (v - orbitStart) / 3, random);
    tOrbitExactCover cover(v, demand.Sigma(), demand.Demands(), random);
    const std::optional<std::vector<tQuad>> blocks = cover.Solve(nodeLimit);
    if (!blocks)
        return std::nullopt;
    return Sorted({}, *blocks);
}

} // namespace

std::optional<tTicketList> TightQuadrupleCovering(int v, int xFixed, int yFixed, uint64_t seed, int tries,
                                                  uint64_t nodeLimit)
{
    // Both residues leave v - 10 divisible by 3, so the orbit count in TryTight is exact.
    if (v < 22 || v > 99 || (v % 12 != 7 && v % 12 != 10))
        return std::nullopt;
    // The node limit applies to each try separately. Calling again with the successful seed and
    // tries = 1 gives the same covering.
    for (int i = 0; i < tries; ++i)
        if (std::optional<tTicketList> tickets =
                TryTight(v, xFixed, yFixed, seed + static_cast<uint64_t>(i), nodeLimit))
            return tickets;
    return std::nullopt;
}

std::optional<tTicketList> MatchedQuadrupleCovering(int v, int fixed, uint64_t seed, int tries,
                                                    uint64_t nodeLimit)
{
    if (v < 12 || v > 99 || v % 3 != 0)
        return std::nullopt;
    // A value of `fixed` that does not suit v fails before the first draw, whatever the seed, so
    // more tries cannot help.
    for (int i = 0; i < tries; ++i)
        if (std::optional<tTicketList> tickets =
                TryMatched(v, fixed, seed + static_cast<uint64_t>(i), nodeLimit))
            return tickets;
    return std::nullopt;
}
