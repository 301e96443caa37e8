/*
 * Euclid's algorithm carries the other two helpers, which pass on its refusal of values below 1.
 */
#include "divisors.h"

#include <algorithm>

namespace korvel {

std::int64_t Gcd(std::int64_t a, std::int64_t b)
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
    const std::int64_t divisor = Gcd(a, b);
    if (divisor < 1)
        return -1;
    std::int64_t product = 0;
    // Dividing first keeps the intermediate small: 4 and 6 give 4 / 2 * 6 = 12.
    if (__builtin_mul_overflow(a / divisor, b, &product))
        return -1;
    return product;
}

int ReduceRatio(std::int64_t a, std::int64_t b, std::int64_t& reducedA, std::int64_t& reducedB)
{
    const std::int64_t divisor = Gcd(a, b);
    if (divisor < 1)
        return -1;
    // The inputs are copies, so outputs may name the same variables.
    reducedA = a / divisor;
    reducedB = b / divisor;
    return 0;
}

}  // namespace korvel
