#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// The field with q = p^e elements (q <= 256). Elements are 0..q-1, read as
// polynomials over GF(p) in base p modulo a fixed irreducible polynomial;
// 0 and 1 are the field's zero and one.
class tGaloisField
{
public:
    // Nothing when q is not a prime power or larger than 256.
    static std::optional<tGaloisField> Make(int q);

    int Order() const { return q_; }
    int Characteristic() const { return p_; }
    int Add(int a, int b) const { return add_[Index(a, b)]; }
    int Subtract(int a, int b) const { return add_[Index(a, negative_[b])]; }
    int Negative(int a) const { return negative_[a]; }
    int Multiply(int a, int b) const { return multiply_[Index(a, b)]; }
    int Inverse(int a) const { return inverse_[a]; } // a != 0
    int Divide(int a, int b) const { return Multiply(a, inverse_[b]); }
    int Power(int a, int exponent) const;
    // A generator of the multiplicative group.
    int Primitive() const { return primitive_; }
    // The elements x with x^r = x: the subfield of order r (r^j = q).
    std::vector<int> Subfield(int r) const;

private:
    tGaloisField() = default;
    std::size_t Index(int a, int b) const { return static_cast<std::size_t>(a) * q_ + b; }

    int q_ = 0;
    int p_ = 0;
    int primitive_ = 0;
    std::vector<int> add_;
    std::vector<int> multiply_;
    std::vector<int> negative_;
    std::vector<int> inverse_;
};

// Whether q is a prime power (q >= 2).
bool IsPrimePower(int q);
