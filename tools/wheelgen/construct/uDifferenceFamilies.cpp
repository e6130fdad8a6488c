/*
 * Finds relative difference families in small abelian groups and develops them into group
 * divisible designs. A family is a set of base blocks whose differences hit each group element
 * outside a given subgroup exactly once; shifting the blocks by all elements gives the tickets,
 * and the cosets of the subgroup give the groups. KnownDivisibleDesigns only lists sizes from a
 * table of parameters with working seeds. Asking for blocks or groups runs the search for that
 * entry once and keeps the result.
 */
#include "uDifferenceFamilies.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <mutex>
#include <random>

namespace {

// Element arithmetic by index, and the classes {d, -d} of differences.
class tGroupTables
{
public:
    // Elements are numbered in mixed radix with the last modulus as the lowest digit, and 0 is the
    // neutral element. n_ has to be complete before the n * n table of a - b is sized.
    explicit tGroupTables(const std::vector<int>& moduli) : moduli_(moduli)
    {
        for (int m : moduli_)
            n_ *= m;
        difference_.resize(static_cast<std::size_t>(n_) * n_);
        for (int a = 0; a < n_; ++a)
            for (int b = 0; b < n_; ++b)
                difference_[static_cast<std::size_t>(a) * n_ + b] = Combine(a, b, -1);
    }

    int Order() const { return n_; }
    int Sum(int a, int b) const { return Combine(a, b, 1); }
    int Difference(int a, int b) const { return difference_[static_cast<std::size_t>(a) * n_ + b]; }
    // The smaller index of d and -d.
    int ClassOf(int d) const { return std::min(d, Difference(0, d)); }
    // Missing coordinates count as 0 and negative ones wrap round. With moduli {3, 15}, {1, 2}
    // becomes 1 * 15 + 2 = 17.
    int Index(const std::vector<int>& element) const
    {
        int index = 0;
        for (std::size_t i = 0; i < moduli_.size(); ++i) {
            const int x = i < element.size() ? element[i] : 0;
            index = index * moduli_[i] + (x % moduli_[i] + moduli_[i]) % moduli_[i];
        }
        return index;
    }

private:
    // Works digit by digit without carry. With moduli {3, 15}, 17 + 14 is (1, 2) + (0, 14) = (1,
    // 1), which is index 16.
    int Combine(int a, int b, int sign) const
    {
        int index = 0;
        for (int i = static_cast<int>(moduli_.size()) - 1, place = 1; i >= 0; place *= moduli_[i], --i) {
            const int m = moduli_[static_cast<std::size_t>(i)];
            const int x = a / place % m;
            const int y = b / place % m;
            index += ((x + sign * y) % m + m) % m * place;
        }
        return index;
    }

    std::vector<int> moduli_;
    int n_ = 1;
    std::vector<int> difference_;
};

// Depth-first search for the base blocks. covered_ marks the difference classes that are used up;
// a class may be used once, as it stands for both d and -d. In Z_13 with k = 4, the single block
// {0, 1, 3, 9} uses the classes 1, 3, 4, 2, 5 and 6, which is all of them.
class tDifferenceSearch
{
public:
    tDifferenceSearch(const tGroupTables& group, int k, int baseBlocks, std::vector<bool> covered)
        : group_(group), k_(k), baseBlocks_(baseBlocks), covered_(std::move(covered))
    {}

    // A failed run undoes each of its marks in covered_, so another seed can follow on the same
    // object. After a success the marks stay, so the object is then used up.
    std::optional<std::vector<std::vector<int>>> Run(uint64_t maxNodes, uint64_t seed)
    {
        std::mt19937_64 random(seed);
        order_.clear();
        for (int x = 1; x < group_.Order(); ++x)
            order_.push_back(x);
        // The shuffle is written out because the standard fixes the output of mt19937_64 but not
        // how std::shuffle uses it; a stored seed thus gives the same order with any library.
        for (std::size_t i = order_.size(); i > 1; --i)
            std::swap(order_[i - 1], order_[random() % i]);
        nodes_ = 0;
        maxNodes_ = maxNodes;
        blocks_.clear();
        if (Extend())
            return blocks_;
        return std::nullopt;
    }

private:
    int ClassOf(int a, int b) const { return group_.ClassOf(group_.Difference(a, b)); }

    // Adds x to the block if its differences to the block are free and distinct.
    bool Add(std::vector<int>& block, int x)
    {
        // Collected first and marked only when all are free, so a refused x leaves no trace. An x
        // already in the block is refused too, since its difference 0 is covered from the start.
        taken_.clear();
        for (int y : block) {
            const int d = ClassOf(x, y);
            if (covered_[d] || std::find(taken_.begin(), taken_.end(), d) != taken_.end())
                return false;
            taken_.push_back(d);
        }
        for (int d : taken_)
            covered_[d] = true;
        block.push_back(x);
        return true;
    }

    // Undoes the latest Add, so calls must come in reverse order. Add took only free classes,
    // which is why clearing them restores the earlier state exactly.
    void Remove(std::vector<int>& block)
    {
        const int x = block.back();
        block.pop_back();
        for (int y : block)
            covered_[ClassOf(x, y)] = false;
    }

    bool Extend()
    {
        if (static_cast<int>(blocks_.size()) == baseBlocks_)
            return true;
        // Some block has to supply the smallest free class d, and shifting that block lets it
        // contain 0 and d. Starting there loses no solution and avoids trying the same blocks in
        // another order.
        const auto free = std::find(covered_.begin(), covered_.end(), false);
        std::vector<int> block{0};
        if (free == covered_.end() || !Add(block, static_cast<int>(free - covered_.begin())))
            return false;
        const bool done = Complete(block, 0);
        if (!done)
            Remove(block);
        return done;
    }

    bool Complete(std::vector<int>& block, std::size_t from)
    {
        // Past the limit all levels return false and unwind with their marks undone, so false can
        // also mean that the search gave up.
        if (++nodes_ > maxNodes_)
            return false;
        if (static_cast<int>(block.size()) == k_) {
            blocks_.push_back(block);
            if (Extend())
                return true;
            blocks_.pop_back();
            return false;
        }
        for (std::size_t i = from; i < order_.size() && nodes_ <= maxNodes_; ++i) {
            if (!Add(block, order_[i]))
                continue;
            // Going on from i + 1 adds elements in one order only, so the same set is not tried in
            // several orders.
            if (Complete(block, i + 1))
                return true;
            Remove(block);
        }
        return false;
    }

    const tGroupTables& group_;
    const int k_;
    const int baseBlocks_;
    std::vector<bool> covered_; // by the class's smaller index; the rest stay set
    std::vector<int> order_;
    std::vector<int> taken_;
    std::vector<std::vector<int>> blocks_;
    uint64_t nodes_ = 0;
    uint64_t maxNodes_ = 0;
};

// The elements of the subgroup the generators span, ascending.
std::vector<int> Subgroup(const tGroupTables& group, const tAbelianGroup& abelian)
{
    std::vector<bool> in(static_cast<std::size_t>(group.Order()), false);
    std::vector<int> elements{0};
    in[0] = true;
    // The list grows while it is walked, hence the index instead of an iterator. Adding generators
    // is enough, because in a finite group the inverses are sums of them as well.
    for (std::size_t i = 0; i < elements.size(); ++i)
        for (const std::vector<int>& generator : abelian.generators) {
            const int next = group.Sum(elements[i], group.Index(generator));
            if (!in[static_cast<std::size_t>(next)]) {
                in[static_cast<std::size_t>(next)] = true;
                elements.push_back(next);
            }
        }
    std::sort(elements.begin(), elements.end());
    return elements;
}

// The first seed whose search succeeds within its nodes, found by trying 1, 2, ...
struct tKnownFamily
{
    tAbelianGroup group;
    int k;
    // Seed and node limit belong together: the search succeeds with this pair and may not with a
    // smaller limit.
    uint64_t seed;
    uint64_t nodes;
};

constexpr uint64_t kFamilyNodes = 300'000;

tKnownFamily Cyclic(int n, int g, int k, uint64_t seed, uint64_t nodes = kFamilyNodes)
{
    return {CyclicGroup(n, g), k, seed, nodes};
}

// An entry's position serves as `known` in tDivisibleDesign and as the key of the made designs.
const std::vector<tKnownFamily>& KnownFamilies()
{
    static const std::vector<tKnownFamily> families = {
        Cyclic(13, 1, 4, 1),
        Cyclic(14, 2, 4, 1),
        Cyclic(15, 3, 4, 1),
        Cyclic(26, 2, 4, 1),
        Cyclic(37, 1, 4, 1),
        Cyclic(38, 2, 4, 1),
        Cyclic(39, 3, 4, 1),
        Cyclic(40, 4, 4, 1),
        Cyclic(42, 6, 4, 1),
        Cyclic(49, 1, 4, 1),
        Cyclic(50, 2, 4, 1),
        Cyclic(51, 3, 4, 1),
        Cyclic(52, 4, 4, 1),
        Cyclic(54, 6, 4, 1),
        Cyclic(56, 8, 4, 1),
        Cyclic(61, 1, 4, 1),
        Cyclic(62, 2, 4, 1),
        Cyclic(63, 3, 4, 1),
        Cyclic(64, 4, 4, 1),
        Cyclic(65, 5, 4, 1),
        Cyclic(66, 6, 4, 1),
        Cyclic(70, 10, 4, 1),
        Cyclic(72, 12, 4, 1),
        Cyclic(73, 1, 4, 1),
        Cyclic(74, 2, 4, 1),
        Cyclic(75, 3, 4, 1),
        Cyclic(75, 15, 4, 1),
        Cyclic(76, 4, 4, 1),
        Cyclic(78, 6, 4, 1),
        Cyclic(80, 8, 4, 1),
        Cyclic(81, 9, 4, 1),
        Cyclic(84, 12, 4, 1),
        Cyclic(85, 1, 4, 1),
        Cyclic(86, 2, 4, 1),
        Cyclic(87, 3, 4, 1),
        Cyclic(88, 4, 4, 1),
        Cyclic(90, 6, 4, 1),
        Cyclic(90, 18, 4, 1),
        Cyclic(91, 7, 4, 1),
        Cyclic(96, 12, 4, 2),
        Cyclic(97, 1, 4, 1),
        Cyclic(98, 2, 4, 1),
        Cyclic(98, 14, 4, 2),
        Cyclic(99, 3, 4, 2),
        Cyclic(21, 1, 5, 1),
        Cyclic(24, 4, 5, 1),
        Cyclic(41, 1, 5, 1),
        Cyclic(61, 1, 5, 1),
        Cyclic(63, 3, 5, 1),
        Cyclic(64, 4, 5, 1),
        Cyclic(65, 5, 5, 3),
        Cyclic(81, 1, 5, 2),
        Cyclic(82, 2, 5, 8),
        Cyclic(84, 4, 5, 3),
        Cyclic(85, 5, 5, 5),
        Cyclic(88, 8, 5, 1),
        Cyclic(90, 10, 5, 8),
        Cyclic(31, 1, 6, 1),
        Cyclic(91, 1, 6, 1, 2'000'000),
        // Z_45 has no 2-(45, 5, 1) family with the short orbit; Z_3 x Z_15 has one.
        {{{3, 15}, {{0, 3}}}, 5, 1, kFamilyNodes},
    };
    return families;
}

struct tMadeDesign
{
    tTicketList blocks;
    tTicketList groups;
};

// Repeats the search with the one stored seed; if that fails, blocks and groups both stay empty.
tMadeDesign Made(const tKnownFamily& family)
{
    const tGroupTables group(family.group.moduli);
    tMadeDesign made;
    const auto base = RelativeDifferenceFamily(family.group, family.k, family.nodes, family.seed, 1);
    if (!base)
        return made;
    // A base block gives one ticket per shift, and tickets count from 1. Cyclic(14, 2, 4) has one
    // base block and so 14 tickets. Numbers are stored in a byte, which the orders in the table,
    // at most 99, fit into.
    for (const std::vector<int>& block : *base)
        for (int shift = 0; shift < group.Order(); ++shift) {
            tTicket ticket;
            for (int x : block)
                ticket.push_back(static_cast<uint8_t>(group.Sum(x, shift) + 1));
            std::sort(ticket.begin(), ticket.end());
            made.blocks.push_back(std::move(ticket));
        }
    std::sort(made.blocks.begin(), made.blocks.end());
    const std::vector<int> subgroup = Subgroup(group, family.group);
    std::vector<bool> placed(static_cast<std::size_t>(group.Order()), false);
    // An element not placed yet is the smallest of a new coset, so the groups come out by their
    // smallest number. For Cyclic(14, 2, 4) the subgroup {0, 7} gives {1, 8}, {2, 9} and so on up
    // to {7, 14}.
    for (int first = 0; first < group.Order(); ++first) {
        if (placed[static_cast<std::size_t>(first)])
            continue;
        tTicket coset;
        for (int h : subgroup) {
            const int x = group.Sum(first, h);
            placed[static_cast<std::size_t>(x)] = true;
            coset.push_back(static_cast<uint8_t>(x + 1));
        }
        std::sort(coset.begin(), coset.end());
        made.groups.push_back(std::move(coset));
    }
    return made;
}

const tMadeDesign& MadeDesign(const tDivisibleDesign& design)
{
    static std::mutex mutex;
    static std::map<int, tMadeDesign> made;
    static const tMadeDesign kNone;
    const std::vector<tKnownFamily>& families = KnownFamilies();
    if (design.known < 0 || design.known >= static_cast<int>(families.size()))
        return kNone;
    // The lock is held during the search, so a design is made once and other callers wait. The
    // reference stays valid after the lock is released, because map entries do not move and none
    // is erased or changed.
    std::lock_guard lock(mutex);
    auto found = made.find(design.known);
    if (found == made.end())
        found = made.emplace(design.known, Made(families[static_cast<std::size_t>(design.known)])).first;
    return found->second;
}

} // namespace

std::optional<std::vector<std::vector<int>>> RelativeDifferenceFamily(const tAbelianGroup& abelian, int k,
                                                                      uint64_t nodesPerTry,
                                                                      uint64_t firstSeed, int tries)
{
    // A modulus below 1 has to be refused before the tables are built, as they divide by it.
    if (k < 3 || abelian.moduli.empty() ||
        std::any_of(abelian.moduli.begin(), abelian.moduli.end(), [](int m) { return m < 1; }))
        return std::nullopt;
    const tGroupTables group(abelian.moduli);
    const int n = group.Order();
    const std::vector<int> subgroup = Subgroup(group, abelian);
    const int g = static_cast<int>(subgroup.size());
    // A block has at most one element in each coset, so there must be at least k cosets. It also
    // yields k * (k - 1) differences, which must divide the n - g to be covered: 26 and 2 with k =
    // 4 give 24 / 12 = 2 blocks.
    if (n / g < k || (n - g) % (k * (k - 1)) != 0)
        return std::nullopt;
    std::vector<bool> covered(static_cast<std::size_t>(n), false);
    for (int h : subgroup)
        covered[static_cast<std::size_t>(group.ClassOf(h))] = true;
    // When d = -d, a pair with this difference yields it in both directions, so it can never occur
    // just once. Such elements have to lie in the subgroup, as 7 does in Z_14 with g = 2.
    for (int d = 1; d < n; ++d)
        if (group.Difference(0, d) == d && !covered[static_cast<std::size_t>(d)])
            return std::nullopt;
    // Only a class's smaller index counts; the larger ones stay set.
    for (int d = 1; d < n; ++d)
        if (group.ClassOf(d) != d)
            covered[static_cast<std::size_t>(d)] = true;
    tDifferenceSearch search(group, k, (n - g) / (k * (k - 1)), covered);
    // Each try has its own seed and a full allowance of nodes. An empty result does not prove that
    // there is no family.
    for (int i = 0; i < tries; ++i)
        if (std::optional<std::vector<std::vector<int>>> base = search.Run(nodesPerTry, firstSeed + i))
            return base;
    return std::nullopt;
}

// n / g generates the subgroup of order g: for 14 and 2 it is 7, giving {0, 7}. If g does not
// divide n, the generator is 0 and the subgroup is just {0}.
tAbelianGroup CyclicGroup(int n, int g)
{
    return {{n}, {{g > 0 && n % g == 0 ? n / g : 0}}};
}

std::vector<tDivisibleDesign> KnownDivisibleDesigns(int k)
{
    // Computed once from the table alone, with no search run, so listing the designs is cheap.
    static const std::vector<tDivisibleDesign> all = [] {
        std::vector<tDivisibleDesign> designs;
        const std::vector<tKnownFamily>& families = KnownFamilies();
        for (std::size_t i = 0; i < families.size(); ++i) {
            const tGroupTables group(families[i].group.moduli);
            const int g = static_cast<int>(Subgroup(group, families[i].group).size());
            designs.push_back({group.Order(), g, families[i].k, static_cast<int>(i)});
        }
        return designs;
    }();
    std::vector<tDivisibleDesign> designs;
    std::copy_if(all.begin(), all.end(), std::back_inserter(designs),
                 [k](const tDivisibleDesign& design) { return design.k == k; });
    return designs;
}

// The first request for a design runs its search, and the groups then come from the same stored
// result. An unknown design gives an empty list.
const tTicketList& DivisibleDesignBlocks(const tDivisibleDesign& design)
{
    return MadeDesign(design).blocks;
}

const tTicketList& DivisibleDesignGroups(const tDivisibleDesign& design)
{
    return MadeDesign(design).groups;
}
