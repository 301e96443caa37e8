#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace korvel {

// An exact fraction in lowest terms with a positive denominator. Arithmetic
// that would leave 64 bits gives the invalid fraction (denominator 0), and
// everything computed from an invalid fraction stays invalid.
class Fraction {
public:
    constexpr Fraction() = default;
    constexpr Fraction(std::int64_t whole) : m_num(whole) {}   // NOLINT: a whole number is a fraction
    Fraction(std::int64_t numerator, std::int64_t denominator);

    static constexpr Fraction Invalid() { return Fraction(0, 0, Raw{}); }

    std::int64_t Numerator() const { return m_num; }
    std::int64_t Denominator() const { return m_den; }
    bool IsValid() const { return m_den != 0; }
    bool IsInteger() const { return m_den == 1; }
    bool IsZero() const { return m_den == 1 && m_num == 0; }
    int Sign() const { return m_num > 0 ? 1 : m_num < 0 ? -1 : 0; }
    Fraction Abs() const { return m_num < 0 ? -*this : *this; }

    Fraction operator-() const;
    friend Fraction operator+(const Fraction& a, const Fraction& b);
    friend Fraction operator-(const Fraction& a, const Fraction& b) { return a + -b; }
    friend Fraction operator*(const Fraction& a, const Fraction& b);
    friend Fraction operator/(const Fraction& a, const Fraction& b);
    Fraction& operator+=(const Fraction& b) { return *this = *this + b; }
    Fraction& operator-=(const Fraction& b) { return *this = *this - b; }

    friend bool operator==(const Fraction& a, const Fraction& b) = default;
    // Invalid fractions are unordered.
    friend std::partial_ordering operator<=>(const Fraction& a, const Fraction& b);

    // "7", "-1", "0", "8/3", "-1/2"; empty when invalid.
    std::string Text() const;
    // The same with a "+" before a positive value: "+7", "+8/3"; an oxidation state.
    std::string SignedText() const;

private:
    struct Raw {};
    constexpr Fraction(std::int64_t n, std::int64_t d, Raw) : m_num(n), m_den(d) {}
    static Fraction Reduced(std::int64_t n, std::int64_t d);

    std::int64_t m_num = 0;
    std::int64_t m_den = 1;
};

}   // namespace korvel
