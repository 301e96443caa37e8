/*
 * Computes with fractions exactly in 64 bits and turns overflow into the invalid value instead of
 * wrapping. The two-argument constructor, sums and products finish in Reduced, which gives equal
 * values equal fields, so the memberwise == works. Division goes through multiplication, and
 * subtraction through negation and addition.
 */
#include "core/fraction.h"

#include <limits>
#include <numeric>

namespace korvel {

// n/d in lowest terms, or the invalid fraction when d is 0 or either is the
// one value whose sign cannot change.
Fraction Fraction::Reduced(std::int64_t n, std::int64_t d)
{
    constexpr std::int64_t kLeast = std::numeric_limits<std::int64_t>::min();
    if (d == 0 || n == kLeast || d == kLeast)
        return Invalid();
    if (d == 1)
        return Fraction(n, 1, Raw{});
    if (d < 0) {
        n = -n;
        d = -d;
    }
    // For n = 0 the divisor is d itself, so 0/5 becomes 0/1, the form IsZero expects.
    const std::int64_t divisor = std::gcd(n, d);
    return Fraction(n / divisor, d / divisor, Raw{});
}

Fraction::Fraction(std::int64_t numerator, std::int64_t denominator) : Fraction(Reduced(numerator, denominator)) {}

Fraction Fraction::operator-() const
{
    // The whole-number constructor bypasses Reduced, so the least value can arrive here, and
    // negating it would overflow.
    if (m_den == 0 || m_num == std::numeric_limits<std::int64_t>::min())
        return Invalid();
    return Fraction(-m_num, m_den, Raw{});
}

Fraction operator+(const Fraction& a, const Fraction& b)
{
    if (!a.IsValid() || !b.IsValid())
        return Fraction::Invalid();
    // Whole numbers, the common case, without a divisor.
    if (a.m_den == 1 && b.m_den == 1) {
        std::int64_t sum = 0;
        // Reduced also turns a sum equal to the least 64-bit value into the invalid fraction.
        return __builtin_add_overflow(a.m_num, b.m_num, &sum) ? Fraction::Invalid() : Fraction::Reduced(sum, 1);
    }
    // a/b + c/d over the least common denominator.
    const std::int64_t divisor = std::gcd(a.m_den, b.m_den);
    // 1/6 + 1/4 has divisor 2: left 1*2, right 1*3, denominator 3*4, giving 5/12.
    std::int64_t left = 0, right = 0, sum = 0, den = 0;
    if (__builtin_mul_overflow(a.m_num, b.m_den / divisor, &left)
        || __builtin_mul_overflow(b.m_num, a.m_den / divisor, &right) || __builtin_add_overflow(left, right, &sum)
        || __builtin_mul_overflow(a.m_den / divisor, b.m_den, &den))
        return Fraction::Invalid();
    return Fraction::Reduced(sum, den);
}

Fraction operator*(const Fraction& a, const Fraction& b)
{
    if (!a.IsValid() || !b.IsValid())
        return Fraction::Invalid();
    if (a.m_den == 1 && b.m_den == 1) {
        std::int64_t product = 0;
        return __builtin_mul_overflow(a.m_num, b.m_num, &product) ? Fraction::Invalid() : Fraction::Reduced(product, 1);
    }
    // Cross-cancel first, so that products of reduced fractions stay small.
    const std::int64_t g1 = std::gcd(a.m_num, b.m_den);
    const std::int64_t g2 = std::gcd(b.m_num, a.m_den);
    const std::int64_t d1 = g1 == 0 ? 1 : g1;
    const std::int64_t d2 = g2 == 0 ? 1 : g2;
    std::int64_t num = 0, den = 0;
    // 4/9 * 3/8 cancels 4 and 3 first, leaving 1*1 over 3*2, or 1/6.
    if (__builtin_mul_overflow(a.m_num / d1, b.m_num / d2, &num) || __builtin_mul_overflow(a.m_den / d2, b.m_den / d1, &den))
        return Fraction::Invalid();
    return Fraction::Reduced(num, den);
}

Fraction operator/(const Fraction& a, const Fraction& b)
{
    if (!b.IsValid() || b.m_num == 0)
        return Fraction::Invalid();
    // Reduced moves a negative divisor's sign back to the numerator: the reciprocal of -2/3 is
    // -3/2. The product checks a.
    return a * Fraction::Reduced(b.m_den, b.m_num);
}

std::partial_ordering operator<=>(const Fraction& a, const Fraction& b)
{
    if (!a.IsValid() || !b.IsValid())
        return std::partial_ordering::unordered;
    __extension__ using Wide = __int128;
    // Cross-multiplying keeps the order because valid denominators are positive, and 128 bits hold
    // any product of two 64-bit values.
    return static_cast<Wide>(a.m_num) * b.m_den <=> static_cast<Wide>(b.m_num) * a.m_den;
}

std::string Fraction::Text() const
{
    if (m_den == 0)
        return {};
    std::string text = std::to_string(m_num);
    if (m_den != 1)
        text += '/' + std::to_string(m_den);
    return text;
}

std::string Fraction::SignedText() const { return m_den != 0 && m_num > 0 ? '+' + Text() : Text(); }

}   // namespace korvel
