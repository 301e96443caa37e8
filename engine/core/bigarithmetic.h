#pragma once

#include <boost/multiprecision/cpp_int.hpp>

#include "core/checkedarithmetic.h"

// The exact balance's overload set of core/checkedarithmetic.h in the two
// widths past 128 bits: 512-bit integers and big ones. Apart from the machine
// widths because only the exact balance needs them, and Boost.Multiprecision
// costs every file that parses it.
namespace korvel {

using BigInteger = boost::multiprecision::cpp_int;
using BigRational = boost::multiprecision::cpp_rational;

// 512-bit integers: no allocation, unlike the big integers, and false where
// a product could leave the 512 bits. A value's size is counted in 64-bit
// limbs; products of at most seven limbs and their difference fit the eight.
using Fixed =
    boost::multiprecision::number<boost::multiprecision::cpp_int_backend<512, 512, boost::multiprecision::signed_magnitude,
                                                                         boost::multiprecision::unchecked, void>,
                                  boost::multiprecision::et_off>;
inline constexpr unsigned kFixedProductLimbs = 7;

inline unsigned Limbs(const Fixed& value) { return value.backend().size(); }

inline bool Cross(const Fixed& p, const Fixed& x, const Fixed& f, const Fixed& y, const Fixed& d, Fixed& out)
{
    if (Limbs(p) + Limbs(x) > kFixedProductLimbs || Limbs(f) + Limbs(y) > kFixedProductLimbs)
        return false;
    Fixed n = p * x;
    n -= f * y;
    if (d == 1 || n.is_zero()) {
        out = n;
        return true;
    }
    Fixed quotient;
    Fixed remainder;
    divide_qr(n, d, quotient, remainder);
    out = quotient;
    return remainder.is_zero();
}

inline bool Negate(Fixed& value)
{
    value = -value;
    return true;
}

inline bool Product(const Fixed& a, const Fixed& b, Fixed& out)
{
    if (Limbs(a) + Limbs(b) > kFixedProductLimbs)
        return false;
    out = a * b;
    return true;
}

inline bool Subtract(Fixed& sum, const Fixed& value)
{
    if (Limbs(sum) > kFixedProductLimbs || Limbs(value) > kFixedProductLimbs)
        return false;
    sum -= value;
    return true;
}

inline bool Add(const Fixed& a, const Fixed& b, Fixed& out)
{
    if (Limbs(a) > kFixedProductLimbs || Limbs(b) > kFixedProductLimbs)
        return false;
    out = a + b;
    return true;
}

inline bool Narrow(const Fixed& value, Fixed& out)
{
    out = value;
    return true;
}

inline Fixed Gcd(const Fixed& a, const Fixed& b) { return gcd(a, b); }

// Big integers: nothing overflows, and the scratch values of Cross keep
// their storage from one call to the next. out may be x or y.
inline bool Cross(const BigInteger& p, const BigInteger& x, const BigInteger& f, const BigInteger& y, const BigInteger& d,
                  BigInteger& out)
{
    thread_local BigInteger n;
    thread_local BigInteger product;
    thread_local BigInteger remainder;
    multiply(n, p, x);
    multiply(product, f, y);
    n -= product;
    if (d == 1 || n.is_zero()) {
        out.swap(n);
        return true;
    }
    divide_qr(n, d, product, remainder);
    out.swap(product);
    return remainder.is_zero();
}

inline bool Negate(BigInteger& value)
{
    value = -value;
    return true;
}

inline bool Product(const BigInteger& a, const BigInteger& b, BigInteger& out)
{
    multiply(out, a, b);
    return true;
}

inline bool Subtract(BigInteger& sum, const BigInteger& value)
{
    sum -= value;
    return true;
}

inline bool Add(const BigInteger& a, const BigInteger& b, BigInteger& out)
{
    add(out, a, b);
    return true;
}

inline bool Narrow(const BigInteger& value, BigInteger& out)
{
    out = value;
    return true;
}

inline BigInteger Gcd(const BigInteger& a, const BigInteger& b) { return gcd(a, b); }

}   // namespace korvel
