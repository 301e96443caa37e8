#pragma once

#include <boost/multiprecision/cpp_int.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "coefficientsearch.h"

// Decides exactly, in rational arithmetic, whether positive whole numbers
// balance an element matrix, and finds such a vector with no common factor:
// the only one when the balance is unique up to a factor, otherwise a
// positive vertex of the balances found by an exact simplex.
class CExactBalance {
public:
    using Integer = boost::multiprecision::cpp_int;
    using Rational = boost::multiprecision::cpp_rational;

    CExactBalance(const CCoefficientSearch::Matrix& matrix, int reactants, int termCount, int elementCount);

    // True when a positive balance exists; Coefficients() then holds it.
    bool Solve();

    const std::vector<Integer>& Coefficients() const { return m_coefficients; }
    // The dimension of the balances (0 when only the zero vector balances).
    int Freedom() const { return m_freedom; }

    // Stores value in out and returns true when it fits in 64 bits.
    static bool Fits(const Integer& value, std::int64_t& out);
    // The decimal digits of value.
    static std::string Text(const Integer& value);

private:
    using Row = std::vector<Rational>;

    void Reduce();
    bool UniqueBalance();
    bool PositiveVertex();
    void SetCoefficients(const Row& positive);

    int m_terms;
    int m_freedom = 0;
    std::vector<Row> m_rows;      // elements by terms; products counted negative
    std::vector<int> m_pivots;    // the pivot column of each row after Reduce
    std::vector<Integer> m_coefficients;
};
