#include "uTripleSystems.h"

#include <algorithm>
#include <tuple>
#include <vector>

namespace {

// Point (x, i) of Q x Z_3 with |Q| = order, numbered from 1.
uint8_t Point(int x, int i, int order)
{
    return static_cast<uint8_t>((i % 3) * order + x + 1);
}

void AddBlock(tTicketList& blocks, std::initializer_list<int> points)
{
    tTicket block;
    for (int x : points)
        block.push_back(static_cast<uint8_t>(x));
    std::sort(block.begin(), block.end());
    blocks.push_back(std::move(block));
}

// Blocks {(x, i), (y, i), (x∘y, i + 1)} for x < y and i in Z_3.
template <class F>
void AddQuasigroupBlocks(tTicketList& blocks, int order, F&& product)
{
    for (int i = 0; i < 3; ++i)
        for (int x = 0; x < order; ++x)
            for (int y = x + 1; y < order; ++y)
                AddBlock(blocks,
                         {Point(x, i, order), Point(y, i, order), Point(product(x, y), i + 1, order)});
}

// Bose: x∘y = (x + y)/2 in Z_(2n+1) is idempotent and commutative.
tTicketList Bose(int n)
{
    const int order = 2 * n + 1;
    tTicketList blocks;
    for (int x = 0; x < order; ++x)
        AddBlock(blocks, {Point(x, 0, order), Point(x, 1, order), Point(x, 2, order)});
    AddQuasigroupBlocks(blocks, order, [&](int x, int y) { return (x + y) * (n + 1) % order; });
    return blocks;
}

// Skolem: x∘y = σ(x + y) in Z_(2n) with σ(2j) = j, σ(2j + 1) = n + j is
// commutative and half idempotent (x∘x = (x + n)∘(x + n) = x mod n).
tTicketList Skolem(int n)
{
    const int order = 2 * n;
    const int infinity = 3 * order + 1;
    tTicketList blocks;
    for (int x = 0; x < n; ++x) {
        AddBlock(blocks, {Point(x, 0, order), Point(x, 1, order), Point(x, 2, order)});
        for (int i = 0; i < 3; ++i)
            AddBlock(blocks, {infinity, Point(n + x, i, order), Point(x, i + 1, order)});
    }
    AddQuasigroupBlocks(blocks, order, [&](int x, int y) {
        const int sum = (x + y) % order;
        return sum % 2 == 0 ? sum / 2 : n + sum / 2;
    });
    return blocks;
}

// A 3-GDD of type 6^n: a design whose blocks meet every pair of points of
// different groups {6g .. 6g + 5} once, or nothing. From STS(2n + 1) less a
// point (a 3-GDD of type 2^n) inflated by TD(3, 3), or from Bose's STS(3n)
// less its blocks {(x,0),(x,1),(x,2)} (type 3^n) inflated by TD(3, 2):
// point x becomes x*m .. x*m + m - 1, a block {x, y, z} the m^2 blocks
// {(x, a), (y, b), (z, a + b mod m)}.
std::optional<tTicketList> GroupDivisibleSixes(int n)
{
    tTicketList master;
    int m = 0;
    std::vector<int> group; // master point (from 1) -> group index
    if (auto sts = SteinerTripleSystem(2 * n + 1)) {
        const int dropped = 2 * n + 1;
        int next = 0;
        std::vector<int> partnerGroup(static_cast<std::size_t>(dropped + 1), -1);
        for (const tTicket& block : *sts) {
            if (std::find(block.begin(), block.end(), dropped) == block.end()) {
                master.push_back(block);
                continue;
            }
            for (uint8_t x : block)
                if (x != dropped)
                    partnerGroup[x] = next;
            ++next;
        }
        group = partnerGroup;
        m = 3;
    } else if (n % 2 == 1) {
        const int order = n;
        for (const tTicket& block : Bose((n - 1) / 2)) {
            const int x = (block[0] - 1) % order;
            const bool vertical = (block[1] - 1) % order == x && (block[2] - 1) % order == x;
            if (!vertical)
                master.push_back(block);
        }
        group.assign(static_cast<std::size_t>(3 * order + 1), -1);
        for (int p = 1; p <= 3 * order; ++p)
            group[p] = (p - 1) % order;
        m = 2;
    } else {
        return std::nullopt;
    }
    // Number the inflated points group by group: group g holds 6g + 1 .. 6g + 6.
    const int masterPoints = static_cast<int>(group.size()) - 1;
    std::vector<int> slot(static_cast<std::size_t>(masterPoints + 1), 0);
    std::vector<int> filled(static_cast<std::size_t>(n), 0);
    for (int p = 1; p <= masterPoints; ++p)
        if (group[p] >= 0) {
            slot[p] = 6 * group[p] + filled[group[p]];
            filled[group[p]] += m;
        }
    tTicketList blocks;
    for (const tTicket& block : master)
        for (int a = 0; a < m; ++a)
            for (int b = 0; b < m; ++b)
                AddBlock(blocks,
                         {slot[block[0]] + a + 1, slot[block[1]] + b + 1, slot[block[2]] + (a + b) % m + 1});
    return blocks;
}

} // namespace

std::optional<tTicketList> SteinerTripleSystem(int v)
{
    tTicketList blocks;
    if (v % 6 == 3)
        blocks = Bose((v - 3) / 6);
    else if (v % 6 == 1 && v > 1)
        blocks = Skolem((v - 1) / 6);
    else
        return std::nullopt;
    std::sort(blocks.begin(), blocks.end());
    return blocks;
}

std::optional<tTicketList> MinimumTripleCovering(int v)
{
    if (auto sts = SteinerTripleSystem(v))
        return sts;
    tTicketList blocks;
    if (v % 6 == 2 || v % 6 == 4) {
        // STS(v - 1) and the new point v with a near 1-factor of the others.
        auto sts = SteinerTripleSystem(v - 1);
        if (!sts)
            return std::nullopt;
        blocks = *sts;
        for (int x = 1; x + 1 <= v - 1; x += 2)
            AddBlock(blocks, {x, x + 1, v});
        if ((v - 1) % 2 == 1)
            AddBlock(blocks, {1, v - 1, v});
    } else if (v % 6 == 0 && v >= 18) {
        // A 3-GDD of type 6^(v/6) and in each group six triples holding its
        // pairs, C(6, 3, 2) = 6.
        auto gdd = GroupDivisibleSixes(v / 6);
        if (!gdd)
            return std::nullopt;
        blocks = *gdd;
        for (int g = 0; g < v / 6; ++g) {
            const int b = 6 * g;
            for (const auto& [x, y, z] : std::vector<std::tuple<int, int, int>>{
                     {1, 2, 3}, {1, 4, 5}, {1, 2, 6}, {2, 4, 5}, {3, 4, 6}, {3, 5, 6}})
                AddBlock(blocks, {b + x, b + y, b + z});
        }
    } else {
        return std::nullopt;
    }
    std::sort(blocks.begin(), blocks.end());
    return blocks;
}
