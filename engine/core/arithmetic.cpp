/*
 * Provides the 64-bit divisor, multiple and inverse helpers; Lcm and ReduceRatio both rest on
 * GcdOfPositives and pass on its -1 for values below 1.
 */
#include "core/arithmetic.h"

#include <algorithm>

namespace korvel {

std::int64_t GcdOfPositives(std::int64_t a, std::int64_t b)
{
    if (std::min(a, b) < 1)
        return -1;
    while (b != 0) {
        const std::int64_t rest = a % b;
        a = b;
        b = rest;
    }
    return a;
}

std::int64_t Lcm(std::int64_t a, std::int64_t b)
{
    const std::int64_t divisor = GcdOfPositives(a, b);
    if (divisor < 1)
        return -1;
    std::int64_t product = 0;
    // Dividing first keeps the intermediate small, so only a result that truly does not fit
    // overflows.
    if (__builtin_mul_overflow(a / divisor, b, &product))
        return -1;
    return product;
}

int ReduceRatio(std::int64_t a, std::int64_t b, std::int64_t& reducedA, std::int64_t& reducedB)
{
    const std::int64_t divisor = GcdOfPositives(a, b);
    if (divisor < 1)
        return -1;
    reducedA = a / divisor;
    reducedB = b / divisor;
    return 0;
}

std::int64_t ModularInverse(std::int64_t a, std::int64_t m)
{
    // Each r equals its t times a, modulo m. For a = 3 and m = 7, t0 ends at -2, which the last
    // line lifts to 5.
    Wide r0 = m, r1 = a % m, t0 = 0, t1 = 1;
    while (r1 != 0) {
        const Wide q = r0 / r1;
        const Wide r2 = r0 - q * r1;
        const Wide t2 = t0 - q * t1;
        r0 = r1;
        r1 = r2;
        t0 = t1;
        t1 = t2;
    }
    return static_cast<std::int64_t>(((t0 % m) + m) % m);
}

}   // namespace korvel
