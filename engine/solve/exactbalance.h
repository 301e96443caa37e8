#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/bigarithmetic.h"
#include "core/countmatrix.h"
#include "core/equationlimits.h"

// Decides exactly whether positive whole numbers balance an element matrix,
// and finds such a vector with no common factor: the only one when the
// balance is unique up to a factor, otherwise a positive vertex of the
// balances found by an exact simplex.
//
// Solve works in 64-bit integers (fraction-free elimination and integer
// pivoting, no allocation), starts again in 128-bit integers when a value
// would not fit, then in 512-bit and in big integers; all take the same steps
// and give the same answer.
class CExactBalance {
public:
    using Integer = korvel::BigInteger;
    using Rational = korvel::BigRational;

    CExactBalance(const korvel::CountMatrix& matrix, int reactants, int termCount, int elementCount);

    // The arithmetic a Solve works in, narrowest first: 64-bit, 128-bit and
    // 512-bit integers, then big ones.
    enum class Width { Words, Wide, Fixed, Big };

    // True when a positive balance exists; the coefficients then hold it.
    // `from` skips narrower arithmetic that a caller knows will overflow
    // (the answer is the same, only sooner).
    bool Solve(Width from = Width::Words);
    // The same in big rationals only (solve/rationalbalance.h): the reference
    // for the integer paths.
    bool SolveRational();
    // Whether the last Solve finished in 64-bit integers, or in 128-bit ones.
    bool InMachineWords() const { return m_inWords; }
    bool InWideWords() const { return m_width == Width::Wide; }
    // The arithmetic the last Solve finished in (Big after SolveRational).
    Width FinishedIn() const { return m_width; }

    // After a Solve that found a balance: all coefficients as big integers
    // (built on first use after a 64-bit Solve), one of them in out when it
    // fits 64 bits, or as text.
    const std::vector<Integer>& Coefficients() const;
    bool Coefficient(int t, std::int64_t& out) const;
    std::string CoefficientText(int t) const;
    // The dimension of the balances (0 when only the zero vector balances).
    int Freedom() const { return m_freedom; }

    // Stores value in out and returns true when it fits in 64 bits.
    static bool Fits(const Integer& value, std::int64_t& out);
    // The decimal digits of value.
    static std::string Text(const Integer& value);

private:
    // The 128-bit, 512-bit and big-integer tiers, apart from the 64-bit one:
    // rarely reached, they stay out of the code every balance runs (and that
    // the web page compiles before its first answer).
    [[gnu::noinline]] bool SolveWider(Width from);

    std::int32_t m_counts[korvel::kMaxTerms][korvel::kMaxElements];   // the used part of the matrix
    int m_reactants;
    int m_terms;
    int m_elements;
    int m_freedom = 0;
    bool m_inWords = false;
    bool m_found = false;
    Width m_width = Width::Words;
    std::int64_t m_words[korvel::kMaxTerms] = {};   // the answer of a 64-bit Solve
    mutable std::vector<Integer> m_coefficients;
};
