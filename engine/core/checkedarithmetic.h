#pragma once

#include <cstdint>
#include <limits>
#include <numeric>

#include "core/arithmetic.h"

// Arithmetic that says when a result does not fit instead of wrapping, in
// three kinds: the exact balance's overload set (64-bit and 128-bit here,
// 512-bit and big integers in core/bigarithmetic.h, the same names in each
// so that one template runs in all four), the lattice box's 128-bit working
// range, and counts that saturate.
namespace korvel {

using Word = std::int64_t;
__extension__ using WideBits = unsigned __int128;

inline constexpr Wide kWordMin = std::numeric_limits<Word>::min();
inline constexpr Wide kWordMax = std::numeric_limits<Word>::max();
inline constexpr Wide kWideMax = static_cast<Wide>(~static_cast<WideBits>(0) >> 1);
inline constexpr Wide kWideMin = -kWideMax - 1;

inline Wide Abs(Wide v) { return v < 0 ? -v : v; }

inline bool FitsWord(Wide value) { return value >= kWordMin && value <= kWordMax; }

inline bool ToWord(Wide value, Word& out)
{
    if (!FitsWord(value))
        return false;
    out = static_cast<Word>(value);
    return true;
}

// ---- the exact balance's overload set, 64 and 128 bits ---------------------

// out = (p * x - f * y) / d for d > 0, a division that is exact in the
// eliminations of the exact balance; false when the quotient does not fit 64
// bits (or, as a guard, when the division leaves a remainder).
inline bool Cross(Word p, Word x, Word f, Word y, Word d, Word& out)
{
    const Wide n = static_cast<Wide>(p) * x - static_cast<Wide>(f) * y;
    if (n == 0) {
        out = 0;
        return true;
    }
    if (d == 1)
        return ToWord(n, out);
    if (n >= std::numeric_limits<std::int32_t>::min() && n <= std::numeric_limits<std::int32_t>::max()
        && d <= std::numeric_limits<std::int32_t>::max()) {
        // 32-bit division is several times quicker than 64-bit on many processors.
        const std::int32_t q = static_cast<std::int32_t>(n) / static_cast<std::int32_t>(d);
        out = q;
        return static_cast<Wide>(q) * d == n;
    }
    if (n >= kWordMin && n <= kWordMax) {
        const Word q = static_cast<Word>(n) / d;
        out = q;
        return static_cast<Wide>(q) * d == n;
    }
    const Wide q = n / d;
    return q * d == n && ToWord(q, out);
}

// The same in 128 bits: false when a product or the difference would not
// fit. Values that fit 64 bits take the unchecked products.
inline bool Cross(Wide p, Wide x, Wide f, Wide y, Wide d, Wide& out)
{
    Wide n = 0;
    if (FitsWord(p) && FitsWord(x) && FitsWord(f) && FitsWord(y)) {
        if (__builtin_sub_overflow(p * x, f * y, &n))
            return false;
    } else {
        Wide px = 0;
        Wide fy = 0;
        if (__builtin_mul_overflow(p, x, &px) || __builtin_mul_overflow(f, y, &fy) || __builtin_sub_overflow(px, fy, &n))
            return false;
    }
    if (d == 1 || n == 0) {
        out = n;
        return true;
    }
    const Wide q = Quotient(n, d);
    out = q;
    return q * d == n;
}

inline bool Negate(Word& value)
{
    if (value == std::numeric_limits<Word>::min())
        return false;
    value = -value;
    return true;
}

inline bool Negate(Wide& value)
{
    if (value == kWideMin)
        return false;
    value = -value;
    return true;
}

// a * b, false when it leaves 128 bits (never for two 64-bit values).
inline bool Product(Word a, Word b, Wide& out)
{
    out = static_cast<Wide>(a) * b;
    return true;
}

inline bool Product(Wide a, Wide b, Wide& out) { return !__builtin_mul_overflow(a, b, &out); }

// sum -= value and out = a + b, false when the result leaves 128 bits.
inline bool Subtract(Wide& sum, Wide value) { return !__builtin_sub_overflow(sum, value, &sum); }

inline bool Add(Wide a, Wide b, Wide& out) { return !__builtin_add_overflow(a, b, &out); }

// A sum or product of the width above back in the width of the values.
inline bool Narrow(Wide value, Word& out) { return ToWord(value, out); }

inline bool Narrow(Wide value, Wide& out)
{
    out = value;
    return true;
}

inline Word Gcd(Word a, Word b) { return std::gcd(a, b); }

inline Wide Gcd(Wide a, Wide b) { return GcdOfMagnitudes(a, b); }

// ---- the lattice box's working range ----------------------------------------

// Working values of the lattice box stay below this, so that a sum of two
// never wraps; past it the answer is Undecided.
inline constexpr Wide kWorkingLimit = Wide{1} << 120;

inline bool InWorkingRange(Wide v) { return v > -kWorkingLimit && v < kWorkingLimit; }

// out = a * b, false when it leaves the working range.
inline bool MultiplyInRange(Wide a, Wide b, Wide& out) { return !__builtin_mul_overflow(a, b, &out) && InWorkingRange(out); }

// acc += a * b, false when it leaves the working range.
inline bool MultiplyAddInRange(Wide& acc, Wide a, Wide b)
{
    Wide product = 0;
    if (!MultiplyInRange(a, b, product))
        return false;
    acc += product;
    return InWorkingRange(acc);
}

// ---- counts that saturate -----------------------------------------------------

// a * b, or the largest 64-bit value where it would not fit: atom counts
// saturate rather than wrap, and the pipeline keeps them far below.
inline std::int64_t SaturatingMultiply(std::int64_t a, std::int64_t b)
{
    std::int64_t product = 0;
    return __builtin_mul_overflow(a, b, &product) ? std::numeric_limits<std::int64_t>::max() : product;
}

}   // namespace korvel
