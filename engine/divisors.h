#pragma once

#include <cstdint>

// Divisor helpers of the coefficient search. They work on 64-bit values and
// report what does not fit instead of wrapping.
namespace korvel {

// Greatest common divisor of two positive values; -1 when the smaller is below 1.
std::int64_t Gcd(std::int64_t a, std::int64_t b);

// Least common multiple; -1 when an argument is below 1 or the result does not fit.
std::int64_t Lcm(std::int64_t a, std::int64_t b);

// Divides a and b by their greatest common divisor into the outputs; returns 0,
// or -1 with the outputs untouched when the smaller value is below 1.
int ReduceRatio(std::int64_t a, std::int64_t b, std::int64_t& reducedA, std::int64_t& reducedB);

// x with (a * x) % m == 1, for coprime a and m >= 1.
std::int64_t ModularInverse(std::int64_t a, std::int64_t m);

}  // namespace korvel
