/*
 * Arithmetic in a small finite field is reduced to table lookups that Make fills once. An element
 * is an int whose base-p digits, lowest first, are polynomial coefficients; Digits and Value
 * convert between the two forms. Make adds digit by digit, finds a modulus by trial, then reads
 * negatives, inverses and a generator off the finished tables, so these steps must keep their
 * order.
 */
#include "uGaloisField.h"

namespace {

// q = p^e with p prime, or nothing.
std::optional<std::pair<int, int>> PrimePowerOf(int q)
{
    if (q < 2)
        return std::nullopt;
    int p = 2;
    // The smallest divisor above 1 is prime. For q = 12 it is 2, and dividing gives 6, then 3,
    // which 2 does not divide, so there is no result; 243 gives (3, 5).
    while (q % p != 0)
        ++p;
    int e = 0;
    for (int rest = q; rest > 1; rest /= p) {
        if (rest % p != 0)
            return std::nullopt;
        ++e;
    }
    return std::make_pair(p, e);
}

// Polynomials over GF(p) of degree < e as base-p digit vectors.
std::vector<int> Digits(int value, int p, int e)
{
    std::vector<int> digits(static_cast<std::size_t>(e));
    for (int i = 0; i < e; ++i, value /= p)
        digits[i] = value % p;
    return digits;
}

int Value(const std::vector<int>& digits, int p)
{
    int value = 0;
    for (std::size_t i = digits.size(); i-- > 0;)
        value = value * p + digits[i];
    return value;
}

// a * b modulo the monic polynomial x^e + Σ low[i] x^i.
int MultiplyModulo(int a, int b, int p, int e, const std::vector<int>& low)
{
    const std::vector<int> x = Digits(a, p, e);
    const std::vector<int> y = Digits(b, p, e);
    std::vector<int> product(static_cast<std::size_t>(2 * e), 0);
    for (int i = 0; i < e; ++i)
        for (int j = 0; j < e; ++j)
            product[i + j] = (product[i + j] + x[i] * y[j]) % p;
    // Working down from the top matters, because replacing x^degree by lower terms can fill only
    // places still to be visited or kept. With p = 2, e = 2 and low = {1, 1}, x * x becomes x + 1,
    // so 2 * 2 = 3.
    for (int degree = 2 * e - 1; degree >= e; --degree) {
        const int top = product[degree];
        if (top == 0)
            continue;
        product[degree] = 0;
        for (int i = 0; i < e; ++i)
            product[degree - e + i] = ((product[degree - e + i] - top * low[i]) % p + p) % p;
    }
    product.resize(static_cast<std::size_t>(e));
    return Value(product, p);
}

} // namespace

// Unlike Make, this has no upper limit: 257 passes here but has no tables.
bool IsPrimePower(int q)
{
    return PrimePowerOf(q).has_value();
}

std::optional<tGaloisField> tGaloisField::Make(int q)
{
    const auto primePower = PrimePowerOf(q);
    if (!primePower || q > 256)
        return std::nullopt;
    const auto [p, e] = *primePower;
    tGaloisField field;
    field.q_ = q;
    field.p_ = p;
    field.add_.resize(static_cast<std::size_t>(q) * q);
    for (int a = 0; a < q; ++a)
        for (int b = 0; b < q; ++b) {
            std::vector<int> x = Digits(a, p, e);
            const std::vector<int> y = Digits(b, p, e);
            for (int i = 0; i < e; ++i)
                x[i] = (x[i] + y[i]) % p;
            field.add_[field.Index(a, b)] = Value(x, p);
        }
    // The first monic polynomial of degree e whose products have no zero divisors is irreducible.
    for (int low = 0; low < q; ++low) {
        // For q = 4, low = 0, 1 and 2 fail on 2 * 2, 3 * 3 and 2 * 3, and low = 3 is kept.
        const std::vector<int> lowDigits = Digits(low, p, e);
        field.multiply_.assign(static_cast<std::size_t>(q) * q, 0);
        bool isField = true;
        for (int a = 1; a < q && isField; ++a)
            for (int b = 1; b < q && isField; ++b) {
                const int product = MultiplyModulo(a, b, p, e, lowDigits);
                field.multiply_[field.Index(a, b)] = product;
                isField = product != 0;
            }
        if (isField)
            break;
    }
    field.negative_.resize(static_cast<std::size_t>(q));
    field.inverse_.assign(static_cast<std::size_t>(q), 0);
    for (int a = 0; a < q; ++a)
        for (int b = 0; b < q; ++b) {
            if (field.Add(a, b) == 0)
                field.negative_[a] = b;
            if (field.Multiply(a, b) == 1)
                field.inverse_[a] = b;
        }
    for (int g = 1; g < q && field.primitive_ == 0; ++g) {
        int order = 1;
        // Powers of a nonzero element come back to 1, so the loop ends, but only once the
        // multiplication table is complete.
        for (int x = g; x != 1; x = field.Multiply(x, g))
            ++order;
        if (order == q - 1)
            field.primitive_ = g;
    }
    return field;
}

int tGaloisField::Power(int a, int exponent) const
{
    int result = 1;
    for (int i = 0; i < exponent; ++i)
        result = Multiply(result, a);
    return result;
}

std::vector<int> tGaloisField::Subfield(int r) const
{
    std::vector<int> elements;
    for (int x = 0; x < q_; ++x)
        if (Power(x, r) == x)
            elements.push_back(x);
    return elements;
}
