#include "uQuadrupleCoverings.h"

#include <algorithm>
#include <array>
#include <map>
#include <random>
#include <set>

namespace {

using tQuad = std::array<int, 4>;

// Ordinary numbers 0..m-1: 0 and 1 fixed, then orbits {b, b+1, b+2} of
// the rotation from 2 on; 2..7 make the three other blocks of x and y.
class tInvariantCover
{
public:
    explicit tInvariantCover(int v) : v_(v), m_(v - 2), orbits_((v - 10) / 3)
    {
        sigma_.resize(static_cast<std::size_t>(m_));
        sigma_[0] = 0;
        sigma_[1] = 1;
        for (int b = 2; b + 2 < m_; b += 3) {
            sigma_[static_cast<std::size_t>(b)] = b + 1;
            sigma_[static_cast<std::size_t>(b + 1)] = b + 2;
            sigma_[static_cast<std::size_t>(b + 2)] = b;
        }
    }

    std::optional<tTicketList> Try(int xFixed, int yFixed, uint64_t seed, uint64_t nodeLimit)
    {
        random_.seed(seed);
        used_.assign(static_cast<std::size_t>(m_ * m_), false);
        for (const auto& [a, b] : {std::pair{0, 1}, std::pair{2, 5}, std::pair{3, 6}, std::pair{4, 7}})
            Use(a, b);
        std::vector<std::array<int, 3>> xTriples;
        std::vector<std::array<int, 3>> yTriples;
        if (!Partition(xFixed, xTriples) || !Partition(yFixed, yTriples))
            return std::nullopt;
        ListOrbits();
        nodes_ = 0;
        nodeLimit_ = nodeLimit;
        chosen_.clear();
        if (!Search())
            return std::nullopt;
        return Tickets(xTriples, yTriples);
    }

private:
    std::size_t PairIndex(int a, int b) const
    {
        return static_cast<std::size_t>(std::min(a, b) * m_ + std::max(a, b));
    }
    void Use(int a, int b) { used_[PairIndex(a, b)] = true; }
    int Rotated(int x) const { return sigma_[static_cast<std::size_t>(x)]; }
    uint64_t Below(uint64_t n) { return random_() % n; }

    template <std::size_t N>
    std::vector<std::array<int, N>> OrbitOf(std::array<int, N> set) const
    {
        std::vector<std::array<int, N>> orbit;
        for (int s = 0; s < 3; ++s) {
            std::array<int, N> sorted = set;
            std::sort(sorted.begin(), sorted.end());
            if (std::find(orbit.begin(), orbit.end(), sorted) == orbit.end())
                orbit.push_back(sorted);
            for (int& x : set)
                x = Rotated(x);
        }
        return orbit;
    }

    // Adds the orbit of a triple when its pairs are free.
    bool AddTriples(const std::array<int, 3>& triple, std::vector<std::array<int, 3>>& triples)
    {
        const std::vector<std::array<int, 3>> orbit = OrbitOf(triple);
        std::set<std::size_t> pairs;
        for (const std::array<int, 3>& t : orbit)
            for (const auto& [i, j] : {std::pair{0, 1}, std::pair{0, 2}, std::pair{1, 2}})
                pairs.insert(PairIndex(t[i], t[j]));
        if (std::any_of(pairs.begin(), pairs.end(), [&](std::size_t p) { return used_[p]; }))
            return false;
        for (std::size_t p : pairs)
            used_[p] = true;
        triples.insert(triples.end(), orbit.begin(), orbit.end());
        return true;
    }

    // An invariant partition of the numbers from 8 on into triples: `fixed`
    // orbits as they are, the others three at a time, one number from each.
    bool Partition(int fixed, std::vector<std::array<int, 3>>& triples)
    {
        if (fixed > orbits_ || (orbits_ - fixed) % 3 != 0)
            return false;
        for (int attempt = 0; attempt < 200; ++attempt) {
            const std::vector<bool> saved = used_;
            triples.clear();
            std::vector<int> order(static_cast<std::size_t>(orbits_));
            for (int j = 0; j < orbits_; ++j)
                order[static_cast<std::size_t>(j)] = 8 + 3 * j;
            for (std::size_t i = order.size(); i > 1; --i)
                std::swap(order[i - 1], order[Below(i)]);
            bool good = true;
            for (int j = 0; j < fixed && good; ++j) {
                const int b = order[static_cast<std::size_t>(j)];
                good = AddTriples({b, b + 1, b + 2}, triples);
            }
            for (int j = fixed; j + 2 < orbits_ && good; j += 3) {
                std::array<int, 3> triple;
                for (int i = 0; i < 3; ++i)
                    triple[static_cast<std::size_t>(i)] =
                        order[static_cast<std::size_t>(j + i)] + static_cast<int>(Below(3));
                good = AddTriples(triple, triples);
            }
            if (good)
                return true;
            used_ = saved;
        }
        return false;
    }

    // Rows: orbits of blocks of four with free pairs, each pair of an orbit
    // met once; columns: orbits of free pairs.
    void ListOrbits()
    {
        std::map<std::size_t, int> pairOrbit;
        std::vector<int> orbitSize;
        for (int a = 0; a < m_; ++a)
            for (int b = a + 1; b < m_; ++b) {
                if (used_[PairIndex(a, b)] || pairOrbit.count(PairIndex(a, b)))
                    continue;
                const int id = static_cast<int>(orbitSize.size());
                orbitSize.push_back(0);
                for (const std::array<int, 2>& pair : OrbitOf(std::array<int, 2>{a, b})) {
                    pairOrbit[PairIndex(pair[0], pair[1])] = id;
                    ++orbitSize.back();
                }
            }
        rows_.clear();
        rowBlocks_.clear();
        std::set<tQuad> seen;
        for (int a = 0; a < m_; ++a)
            for (int b = a + 1; b < m_; ++b)
                for (int c = b + 1; c < m_; ++c)
                    for (int d = c + 1; d < m_; ++d)
                        AddRow({a, b, c, d}, pairOrbit, orbitSize, seen);
        columnRows_.assign(orbitSize.size(), {});
        for (std::size_t r = 0; r < rows_.size(); ++r)
            for (int c : rows_[r])
                columnRows_[static_cast<std::size_t>(c)].push_back(static_cast<int>(r));
        covered_.assign(orbitSize.size(), false);
        blocked_.assign(rows_.size(), 0);
        freeRows_.assign(orbitSize.size(), 0);
        for (std::size_t col = 0; col < columnRows_.size(); ++col)
            freeRows_[col] = static_cast<int>(columnRows_[col].size());
    }

    void AddRow(const tQuad& quad, const std::map<std::size_t, int>& pairOrbit,
                const std::vector<int>& orbitSize, std::set<tQuad>& seen)
    {
        if (seen.count(quad))
            return;
        const std::vector<tQuad> orbit = OrbitOf(quad);
        seen.insert(orbit.begin(), orbit.end());
        std::map<int, int> hits;
        for (const tQuad& block : orbit)
            for (int i = 0; i < 4; ++i)
                for (int j = i + 1; j < 4; ++j) {
                    const auto found = pairOrbit.find(PairIndex(block[i], block[j]));
                    if (found == pairOrbit.end())
                        return;
                    ++hits[found->second];
                }
        std::vector<int> columns;
        for (const auto& [column, count] : hits) {
            if (count != orbitSize[static_cast<std::size_t>(column)])
                return;
            columns.push_back(column);
        }
        rows_.push_back(std::move(columns));
        rowBlocks_.push_back(orbit);
    }

    // Covering a column blocks its rows; a row's first block takes it from
    // the free counts of its columns.
    void SetRow(int row, bool on)
    {
        for (int c : rows_[static_cast<std::size_t>(row)]) {
            covered_[static_cast<std::size_t>(c)] = on;
            for (int other : columnRows_[static_cast<std::size_t>(c)]) {
                int& blocked = blocked_[static_cast<std::size_t>(other)];
                if ((on && blocked++ == 0) || (!on && --blocked == 0))
                    for (int c2 : rows_[static_cast<std::size_t>(other)])
                        freeRows_[static_cast<std::size_t>(c2)] += on ? -1 : 1;
            }
        }
    }

    // Algorithm X: the open column with the fewest free rows first.
    bool Search()
    {
        if (++nodes_ > nodeLimit_)
            return false;
        int column = -1;
        for (std::size_t c = 0; c < covered_.size(); ++c)
            if (!covered_[c] && (column < 0 || freeRows_[c] < freeRows_[static_cast<std::size_t>(column)]))
                column = static_cast<int>(c);
        if (column < 0)
            return true;
        std::vector<int> candidates;
        for (int r : columnRows_[static_cast<std::size_t>(column)])
            if (blocked_[static_cast<std::size_t>(r)] == 0)
                candidates.push_back(r);
        for (std::size_t i = candidates.size(); i > 1; --i)
            std::swap(candidates[i - 1], candidates[Below(i)]);
        for (int r : candidates) {
            SetRow(r, true);
            chosen_.push_back(r);
            if (Search())
                return true;
            chosen_.pop_back();
            SetRow(r, false);
            if (nodes_ > nodeLimit_)
                return false;
        }
        return false;
    }

    tTicketList Tickets(const std::vector<std::array<int, 3>>& xTriples,
                        const std::vector<std::array<int, 3>>& yTriples) const
    {
        const uint8_t x = static_cast<uint8_t>(v_ - 1);
        const uint8_t y = static_cast<uint8_t>(v_);
        auto number = [](int p) { return static_cast<uint8_t>(p + 1); };
        tTicketList tickets;
        for (const auto& [a, b] : {std::pair{0, 1}, std::pair{2, 5}, std::pair{3, 6}, std::pair{4, 7}})
            tickets.push_back({number(a), number(b), x, y});
        for (const auto& [triples, extra] : {std::pair{&xTriples, x}, std::pair{&yTriples, y}})
            for (const std::array<int, 3>& t : *triples)
                tickets.push_back({number(t[0]), number(t[1]), number(t[2]), extra});
        for (int r : chosen_)
            for (const tQuad& block : rowBlocks_[static_cast<std::size_t>(r)])
                tickets.push_back({number(block[0]), number(block[1]), number(block[2]), number(block[3])});
        for (tTicket& ticket : tickets)
            std::sort(ticket.begin(), ticket.end());
        std::sort(tickets.begin(), tickets.end());
        return tickets;
    }

    const int v_;
    const int m_;
    const int orbits_;
    std::vector<int> sigma_;
    std::mt19937_64 random_;
    std::vector<bool> used_;
    std::vector<std::vector<int>> rows_;
    std::vector<std::vector<tQuad>> rowBlocks_;
    std::vector<std::vector<int>> columnRows_;
    std::vector<bool> covered_;
    std::vector<int> blocked_;  // covered columns of each row
    std::vector<int> freeRows_; // unblocked rows of each column
    std::vector<int> chosen_;
    uint64_t nodes_ = 0;
    uint64_t nodeLimit_ = 0;
};

} // namespace

std::optional<tTicketList> TightQuadrupleCovering(int v, int xFixed, int yFixed, uint64_t seed, int tries,
                                                  uint64_t nodeLimit)
{
    if (v < 22 || v > 99 || (v % 12 != 7 && v % 12 != 10))
        return std::nullopt;
    tInvariantCover cover(v);
    for (int i = 0; i < tries; ++i)
        if (std::optional<tTicketList> tickets =
                cover.Try(xFixed, yFixed, seed + static_cast<uint64_t>(i), nodeLimit))
            return tickets;
    return std::nullopt;
}
