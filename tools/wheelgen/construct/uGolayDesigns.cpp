/*
 * The blocks are the supports of light codewords: weight 8 in the extended binary Golay code and
 * weight 6 in the extended ternary one. The binary code is found by testing candidate generators
 * as bit masks, passing through BinaryBasis, CodeWords and Support. The ternary one comes from a
 * generator polynomial multiplied out in GF(243). DerivedDesign then makes a smaller design from
 * the blocks through one point.
 */
#include "uGolayDesigns.h"

#include "uGaloisField.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

namespace {

// The rows reduced to a basis over GF(2) (bit i = coordinate i).
std::vector<uint32_t> BinaryBasis(std::vector<uint32_t> rows)
{
    std::vector<uint32_t> basis;
    for (uint32_t row : rows) {
        // The minimum clears b's top bit from row when it is set. This relies on the basis being
        // in descending order with distinct top bits, so a cleared bit cannot return. With basis
        // {6, 3}, row 5 becomes 3 and then 0, so it is dependent and dropped.
        for (uint32_t b : basis)
            row = std::min(row, row ^ b);
        if (row != 0) {
            basis.push_back(row);
            std::sort(basis.rbegin(), basis.rend());
        }
    }
    return basis;
}

std::vector<uint32_t> CodeWords(const std::vector<uint32_t>& basis)
{
    std::vector<uint32_t> words(std::size_t{1} << basis.size(), 0);
    for (std::size_t mask = 1; mask < words.size(); ++mask) {
        const int low = std::countr_zero(mask);
        // Each word adds one basis row to a word already made: mask 6 uses words[4] and basis[1].
        words[mask] = words[mask & (mask - 1)] ^ basis[static_cast<std::size_t>(low)];
    }
    return words;
}

bool IsQuadraticResidue(int x, int p)
{
    for (int y = 1; y < p; ++y)
        if (y * y % p == x % p)
            return true;
    return false;
}

tTicket Support(uint32_t word)
{
    tTicket ticket;
    for (int i = 0; i < 32; ++i)
        if ((word >> i) & 1)
            ticket.push_back(static_cast<uint8_t>(i + 1));
    return ticket;
}

} // namespace

tTicketList GolayOctads()
{
    // The binary quadratic residue code of length 23 is spanned by the
    // shifts of the indicator of the residues or of the non-residues
    // (with or without point 0); it is the one of dimension 12 and
    // minimum weight 7.
    for (int withZero = 0; withZero < 2; ++withZero)
        for (int residues = 0; residues < 2; ++residues) {
            uint32_t generator = withZero ? 1u : 0u;
            for (int i = 1; i < 23; ++i)
                if (IsQuadraticResidue(i, 23) == (residues == 1))
                    generator |= 1u << i;
            std::vector<uint32_t> shifts;
            // This rotates within 23 bits; the mask drops what the left shift pushes past bit 22.
            for (int s = 0; s < 23; ++s)
                shifts.push_back(((generator << s) | (generator >> (23 - s))) & ((1u << 23) - 1));
            const std::vector<uint32_t> basis = BinaryBasis(shifts);
            if (basis.size() != 12)
                continue;
            const std::vector<uint32_t> words = CodeWords(basis);
            const bool distance7 = std::all_of(words.begin() + 1, words.end(),
                                               [](uint32_t word) { return std::popcount(word) >= 7; });
            if (!distance7)
                continue;
            tTicketList octads;
            for (uint32_t word : words) {
                // Bit 23 makes the weight even, so words of weight 7 gain point 24 and words of
                // weight 8 stay as they are; both become octads.
                const uint32_t extended = word | (std::popcount(word) % 2 == 1 ? 1u << 23 : 0u);
                if (std::popcount(extended) == 8)
                    octads.push_back(Support(extended));
            }
            std::sort(octads.begin(), octads.end());
            return octads;
        }
    throw std::logic_error("no binary Golay code");
}

tTicketList GolayHexads()
{
    // g(x) = Π (x - α^r) over the residues r mod 11, α a root of unity of
    // order 11 in GF(3^5); its coefficients lie in GF(3).
    const tGaloisField field = *tGaloisField::Make(243);
    // The generator has order 242, so its 22nd power has order 11.
    const int alpha = field.Power(field.Primitive(), 242 / 11);
    std::vector<int> g = {1};
    for (int r = 1; r < 11; ++r) {
        if (!IsQuadraticResidue(r, 11))
            continue;
        const int root = field.Power(alpha, r);
        std::vector<int> next(g.size() + 1, 0);
        for (std::size_t i = 0; i < g.size(); ++i) {
            next[i + 1] = field.Add(next[i + 1], g[i]);
            next[i] = field.Subtract(next[i], field.Multiply(root, g[i]));
        }
        g = std::move(next);
    }
    // Cubing permutes the roots, with exponents going 1, 3, 9, 5, 4 and back to 1 mod 11, so it
    // fixes the coefficients, which are thus 0, 1 or 2. The plain arithmetic mod 3 below depends
    // on that.
    for (int c : g)
        if (c > 2)
            throw std::logic_error("ternary Golay generator outside GF(3)");
    // The words m(x) g(x) mod x^11 - 1 for every m of degree < 6, with a
    // twelfth digit bringing the sum to 0.
    tTicketList hexads;
    for (int m = 0; m < 729; ++m) {
        std::vector<int> word(11, 0);
        for (int i = 0, rest = m; i < 6; ++i, rest /= 3)
            for (std::size_t j = 0; j < g.size(); ++j)
                word[(i + j) % 11] = (word[(i + j) % 11] + (rest % 3) * g[j]) % 3;
        int sum = 0;
        tTicket support;
        for (int i = 0; i < 11; ++i) {
            sum += word[i];
            if (word[i] != 0)
                support.push_back(static_cast<uint8_t>(i + 1));
        }
        // Only whether the twelfth digit is nonzero matters for the support, so its value is not
        // worked out.
        if (sum % 3 != 0)
            support.push_back(12);
        if (support.size() == 6)
            hexads.push_back(support);
    }
    // A word and its double have the same support, so each hexad arrives more than once; sorting
    // brings the copies together for unique.
    std::sort(hexads.begin(), hexads.end());
    hexads.erase(std::unique(hexads.begin(), hexads.end()), hexads.end());
    return hexads;
}

// Blocks without the point are dropped, and higher numbers move down by one to close the gap: for
// point 3, {1, 3, 5} becomes {1, 4}.
tTicketList DerivedDesign(const tTicketList& blocks, int point)
{
    tTicketList derived;
    for (const tTicket& block : blocks) {
        if (std::find(block.begin(), block.end(), point) == block.end())
            continue;
        tTicket rest;
        for (uint8_t x : block)
            if (x != point)
                rest.push_back(static_cast<uint8_t>(x > point ? x - 1 : x));
        derived.push_back(std::move(rest));
    }
    std::sort(derived.begin(), derived.end());
    return derived;
}
