/*
 * Greatest common divisors and what follows from them: GcdOfPositives backs Lcm and ReduceRatio,
 * which hand on its -1 for arguments below 1, while ExtendedGcd also takes negative numbers and
 * gives ModularInverse its factor.
 */
#include "arithmetic.h"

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
    // Dividing before multiplying is exact and overflows only when the multiple itself does not
    // fit.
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
    Wide x = 0;
    Wide y = 0;
    ExtendedGcd(a % m, m, x, y);
    // The factor can be negative: for a = 3, m = 7 it is -2, brought to 5, and 3 * 5 leaves 1.
    return static_cast<std::int64_t>((x % m + m) % m);
}

Wide ExtendedGcd(Wide a, Wide b, Wide& x, Wide& y)
{
    Wide x0 = 1, y0 = 0, x1 = 0, y1 = 1;
    // Before each round a equals x0 times the first argument plus y0 times the second; x1 and y1
    // do the same for b.
    while (b != 0) {
        const Wide q = a / b;
        const Wide rest = a - q * b;
        a = b;
        b = rest;
        const Wide x2 = x0 - q * x1;
        const Wide y2 = y0 - q * y1;
        x0 = x1;
        y0 = y1;
        x1 = x2;
        y1 = y2;
    }
    const Wide sign = a < 0 ? -1 : 1;
    x = sign * x0;
    y = sign * y0;
    return sign * a;
}

}  // namespace korvel
