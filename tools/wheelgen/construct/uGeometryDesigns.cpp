/*
 * Blocks are built from vector spaces, from an orbit of maps and from line equations over finite
 * fields. tVectors packs a vector into one int, LinearSubspaces lists spans of such vectors, and
 * the projective and affine builders turn these into numbered points. CircleGeometry instead grows
 * its blocks from a single one, and the transversal designs share TransversalBlock. Points are
 * stored as uint8_t, which bounds the sizes that can be asked for.
 */
#include "uGeometryDesigns.h"

#include "uGaloisField.h"

#include <algorithm>
#include <functional>
#include <set>
#include <stdexcept>

namespace {

// The first call builds the table for all orders up to 256, indexed by order, and later calls only
// look up. The static table keeps returned references valid, which tVectors relies on as it stores
// one. An order without a field throws.
const tGaloisField& Field(int q)
{
    static const std::vector<std::optional<tGaloisField>> fields = [] {
        std::vector<std::optional<tGaloisField>> all(257);
        for (int order = 2; order <= 256; ++order)
            all[order] = tGaloisField::Make(order);
        return all;
    }();
    if (q < 2 || q > 256 || !fields[q])
        throw std::invalid_argument("no field of order " + std::to_string(q));
    return *fields[q];
}

// Vectors of GF(q)^n as base-q numbers.
class tVectors
{
public:
    tVectors(const tGaloisField& field, int n) : field_(field), n_(n)
    {
        size_ = 1;
        for (int i = 0; i < n; ++i)
            size_ *= field.Order();
    }

    int Size() const { return size_; }
    int Add(int u, int w) const { return Combine(u, w, 1); }
    // u + c * w
    int Combine(int u, int w, int c) const
    {
        const int q = field_.Order();
        int result = 0;
        // One digit of u and w is taken per round, and place is its weight. For q = 3, u = 5, w =
        // 4, c = 2 the digits are 2 + 2 * 1 = 1 and 1 + 2 * 1 = 0, giving 1.
        for (int i = 0, place = 1; i < n_; ++i, place *= q, u /= q, w /= q)
            result += field_.Add(u % q, field_.Multiply(c, w % q)) * place;
        return result;
    }
    int Scale(int c, int u) const { return Combine(0, u, c); }
    // The multiple of u whose last nonzero coordinate is 1.
    int Normalized(int u) const
    {
        const int q = field_.Order();
        int top = 0;
        // Later digits overwrite earlier ones, so top ends as the highest nonzero digit. For q =
        // 3, u = 7 has digits 1, 2; scaling by the inverse of 2 gives digits 2, 1, which is 5.
        for (int rest = u; rest > 0; rest /= q)
            if (rest % q != 0)
                top = rest % q;
        return top == 0 ? 0 : Scale(field_.Inverse(top), u);
    }
    // Every combination of the basis vectors.
    std::vector<int> Span(const std::vector<int>& basis) const
    {
        std::vector<int> span = {0};
        for (int b : basis) {
            std::vector<int> grown;
            for (int u : span)
                for (int c = 0; c < field_.Order(); ++c)
                    grown.push_back(Combine(u, b, c));
            span = std::move(grown);
        }
        // LinearSubspaces needs the order for its binary search and for equal subspaces to compare
        // equal.
        std::sort(span.begin(), span.end());
        span.erase(std::unique(span.begin(), span.end()), span.end());
        return span;
    }

private:
    const tGaloisField& field_;
    int n_;
    int size_ = 1;
};

// All linear subspaces of dimension dim, each as its sorted vectors.
std::set<std::vector<int>> LinearSubspaces(const tVectors& vectors, int dim)
{
    std::set<std::vector<int>> subspaces;
    std::vector<int> basis;
    std::function<void(int)> grow = [&](int from) {
        if (static_cast<int>(basis.size()) == dim) {
            subspaces.insert(vectors.Span(basis));
            return;
        }
        const std::vector<int> span = vectors.Span(basis);
        // Taking vectors in rising order still reaches each subspace, since any basis can be
        // sorted, and skipping the current span keeps the basis independent. Several bases may
        // give one subspace: over GF(2), {1, 2}, {1, 3} and {2, 3} all span {0, 1, 2, 3}, and the
        // set keeps one copy.
        for (int u = from; u < vectors.Size(); ++u) {
            if (std::binary_search(span.begin(), span.end(), u))
                continue;
            basis.push_back(u);
            grow(u + 1);
            basis.pop_back();
        }
    };
    grow(1);
    return subspaces;
}

tTicketList SortedBlocks(std::set<tTicket> blocks)
{
    return tTicketList(blocks.begin(), blocks.end());
}

} // namespace

tTicketList ProjectiveSubspaces(int n, int q, int dim)
{
    const tVectors vectors(Field(q), n + 1);
    std::vector<int> number(static_cast<std::size_t>(vectors.Size()), 0);
    int points = 0;
    // A projective point is a vector up to scaling, so just its normalized multiple gets a number.
    // For n = 1, q = 3 the vectors 1, 3, 4, 5 become points 1 to 4.
    for (int u = 1; u < vectors.Size(); ++u)
        if (vectors.Normalized(u) == u)
            number[u] = ++points;
    std::set<tTicket> blocks;
    for (const std::vector<int>& subspace : LinearSubspaces(vectors, dim + 1)) {
        tTicket block;
        for (int u : subspace)
            if (u != 0 && vectors.Normalized(u) == u)
                block.push_back(static_cast<uint8_t>(number[u]));
        std::sort(block.begin(), block.end());
        blocks.insert(block);
    }
    return SortedBlocks(std::move(blocks));
}

tTicketList AffineFlats(int n, int q, int dim)
{
    const tVectors vectors(Field(q), n);
    std::set<tTicket> blocks;
    for (const std::vector<int>& subspace : LinearSubspaces(vectors, dim))
        for (int x = 0; x < vectors.Size(); ++x) {
            tTicket block;
            for (int u : subspace)
                block.push_back(static_cast<uint8_t>(vectors.Add(x, u) + 1));
            std::sort(block.begin(), block.end());
            blocks.insert(block);
        }
    return SortedBlocks(std::move(blocks));
}

tTicketList CircleGeometry(int q, int n)
{
    int order = 1;
    for (int i = 0; i < n; ++i)
        order *= q;
    const tGaloisField& field = Field(order);
    const int infinity = order;
    // Generators of the Möbius group: z + 1, ωz and 1/z.
    auto apply = [&](int generator, int z) {
        if (generator == 0)
            return z == infinity ? infinity : field.Add(z, 1);
        if (generator == 1)
            return z == infinity ? infinity : field.Multiply(field.Primitive(), z);
        // Zero and infinity swap, and zero is tested first because it has no inverse in the field.
        return z == infinity ? 0 : z == 0 ? infinity : field.Inverse(z);
    };
    tTicket subline;
    for (int x : field.Subfield(q))
        subline.push_back(static_cast<uint8_t>(x + 1));
    subline.push_back(static_cast<uint8_t>(infinity + 1));
    std::sort(subline.begin(), subline.end());
    std::set<tTicket> blocks = {subline};
    std::vector<tTicket> open = {subline};
    // Blocks not seen before are queued until the three maps yield nothing new. Inverse maps are
    // not needed, as each generator permutes a finite set and its powers include its inverse.
    // Images are sorted before the insert, or the same circle could be stored in several orders.
    while (!open.empty()) {
        const tTicket block = open.back();
        open.pop_back();
        for (int generator = 0; generator < 3; ++generator) {
            tTicket image;
            for (uint8_t point : block)
                image.push_back(static_cast<uint8_t>(apply(generator, point - 1) + 1));
            std::sort(image.begin(), image.end());
            if (blocks.insert(image).second)
                open.push_back(std::move(image));
        }
    }
    return SortedBlocks(std::move(blocks));
}

namespace {

// Block (m, b) of TD(k, q): point m*x_i + b of group i, point m of group q.
tTicket TransversalBlock(const tGaloisField& field, int k, int m, int b)
{
    const int q = field.Order();
    tTicket block;
    for (int i = 0; i < k; ++i) {
        // Two groups below q fix m and b, since the difference of the two values gives m. For q =
        // 3, k = 4, m = 1, b = 2 the values are 2, 0, 1 and then m = 1, so the block is 3, 4, 8,
        // 11.
        const int y = i < q ? field.Add(field.Multiply(m, i), b) : m;
        block.push_back(static_cast<uint8_t>(i * q + y + 1));
    }
    return block;
}

} // namespace

tTicketList TransversalDesign(int k, int q)
{
    const tGaloisField& field = Field(q);
    if (k > q + 1)
        throw std::invalid_argument("TD(k, q) needs k <= q + 1");
    tTicketList blocks;
    for (int m = 0; m < q; ++m)
        for (int b = 0; b < q; ++b)
            blocks.push_back(TransversalBlock(field, k, m, b));
    std::sort(blocks.begin(), blocks.end());
    return blocks;
}

namespace {

// With m fixed, m * x_i + b runs through a whole group as b does, so a class covers each point
// once. This needs k <= q: in group q all blocks of a class would share point m.
std::vector<tTicketList> ResolvedFieldDesign(int k, int q)
{
    const tGaloisField& field = Field(q);
    std::vector<tTicketList> classes;
    for (int m = 0; m < q; ++m) {
        tTicketList blocks;
        for (int b = 0; b < q; ++b)
            blocks.push_back(TransversalBlock(field, k, m, b));
        classes.push_back(std::move(blocks));
    }
    return classes;
}

// The prime power factors of n.
std::vector<int> PrimePowerFactors(int n)
{
    std::vector<int> factors;
    for (int p = 2; n > 1; ++p) {
        int power = 1;
        // Dividing p out completely means a composite p never divides what is left: 12 gives 4 and
        // 3. An n of 1 gives an empty list.
        while (n % p == 0) {
            n /= p;
            power *= p;
        }
        if (power > 1)
            factors.push_back(power);
    }
    return factors;
}

} // namespace

bool HasResolvedTransversalDesign(int k, int n)
{
    // This must stay the same condition as in ResolvedTransversalDesign, including the refusal of
    // n = 1, so that callers can ask without building anything.
    const std::vector<int> factors = PrimePowerFactors(n);
    return !factors.empty() && std::all_of(factors.begin(), factors.end(), [&](int q) { return q >= k; });
}

std::optional<std::vector<tTicketList>> ResolvedTransversalDesign(int k, int n)
{
    std::vector<tTicketList> classes;
    int size = 1;
    for (int q : PrimePowerFactors(n)) {
        if (k > q)
            return std::nullopt;
        const std::vector<tTicketList> factor = ResolvedFieldDesign(k, q);
        if (classes.empty()) {
            classes = factor;
            size = q;
            continue;
        }
        // Point y of group i in the product: y1 * q + y2.
        std::vector<tTicketList> product;
        for (const tTicketList& one : classes)
            for (const tTicketList& two : factor) {
                tTicketList blocks;
                for (const tTicket& a : one)
                    for (const tTicket& b : two) {
                        tTicket block;
                        for (int i = 0; i < k; ++i) {
                            // Entry i of a block must be its point in group i, so blocks keep
                            // group order. With size = 4, q = 3, i = 1, a[1] = 7 and b[1] = 5, the
                            // offsets are 2 and 1, y is 7 and the new point is 12 + 7 + 1 = 20.
                            const int y = (a[i] - 1 - i * size) * q + (b[i] - 1 - i * q);
                            block.push_back(static_cast<uint8_t>(i * size * q + y + 1));
                        }
                        blocks.push_back(std::move(block));
                    }
                product.push_back(std::move(blocks));
            }
        classes = std::move(product);
        size *= q;
    }
    if (classes.empty())
        return std::nullopt;
    return classes;
}
