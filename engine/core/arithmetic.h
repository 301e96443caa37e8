#pragma once

#include <cstdint>

// Integer helpers of the balancing code. They work on 64-bit values with
// 128-bit intermediates, and report what does not fit instead of wrapping.
namespace korvel {

// Twice the width of the coefficients: a product of two 64-bit values, or a
// sum of twenty products of a count and a coefficient, never wraps in it.
__extension__ using Wide = __int128;

// Greatest common divisor of two positive values; -1 when the smaller is below 1.
std::int64_t GcdOfPositives(std::int64_t a, std::int64_t b);

// Greatest common divisor of |a| and |b|, with gcd(0, b) = |b|; 0 only for
// two zeros. Inline: the bounds of the search call it in their inner loops.
inline Wide GcdOfMagnitudes(Wide a, Wide b)
{
    a = a < 0 ? -a : a;
    b = b < 0 ? -b : b;
    while (b != 0) {
        // Once both fit 64 bits, 64-bit remainders: several times quicker.
        if (a == static_cast<std::uint64_t>(a) && b == static_cast<std::uint64_t>(b)) {
            auto x = static_cast<std::uint64_t>(a);
            auto y = static_cast<std::uint64_t>(b);
            while (y != 0) {
                const std::uint64_t rest = x % y;
                x = y;
                y = rest;
            }
            return x;
        }
        const Wide rest = a % b;
        a = b;
        b = rest;
    }
    return a;
}

// Least common multiple of two positive values; -1 when an argument is below
// 1 or the result does not fit.
std::int64_t Lcm(std::int64_t a, std::int64_t b);

// Divides a and b by their greatest common divisor into the outputs; returns 0,
// or -1 with the outputs untouched when the smaller value is below 1.
int ReduceRatio(std::int64_t a, std::int64_t b, std::int64_t& reducedA, std::int64_t& reducedB);

// x with (a * x) % m == 1, for coprime a and m >= 1.
std::int64_t ModularInverse(std::int64_t a, std::int64_t m);

// a / b and a % b, through 64 bits where both fit: a 128-bit division costs
// several times as much.
inline Wide Quotient(Wide a, Wide b)
{
    if (a == static_cast<std::int64_t>(a) && b == static_cast<std::int64_t>(b) && !(b == -1 && a < 0))
        return static_cast<std::int64_t>(a) / static_cast<std::int64_t>(b);
    return a / b;
}

inline Wide Remainder(Wide a, Wide b)
{
    if (a == static_cast<std::int64_t>(a) && b == static_cast<std::int64_t>(b) && b != -1)
        return static_cast<std::int64_t>(a) % static_cast<std::int64_t>(b);
    return a % b;
}

inline std::int64_t Quotient(std::int64_t a, std::int64_t b) { return a / b; }
inline std::int64_t Remainder(std::int64_t a, std::int64_t b) { return a % b; }

// a / b rounded down and up, for b != 0.
template <typename T>
T FloorDiv(T a, T b)
{
    const T q = Quotient(a, b);
    return (Remainder(a, b) != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

template <typename T>
T CeilDiv(T a, T b)
{
    const T q = Quotient(a, b);
    return (Remainder(a, b) != 0 && ((a < 0) == (b < 0))) ? q + 1 : q;
}

// Narrows [from, to] to the x with lowest <= a * x <= highest, for a != 0.
template <typename T>
void NarrowToMultiples(T a, T lowest, T highest, T& from, T& to)
{
    const T first = a > 0 ? CeilDiv(lowest, a) : CeilDiv(highest, a);
    const T last = a > 0 ? FloorDiv(highest, a) : FloorDiv(lowest, a);
    from = first > from ? first : from;
    to = last < to ? last : to;
}

}   // namespace korvel
