#pragma once

#include <cstdint>
#include <vector>

#include "core/bigarithmetic.h"
#include "core/equationlimits.h"

// The exact balance in big rationals: Gauss-Jordan elimination, then the one
// balance or the simplex's positive vertex. Slow, and plain on purpose: the
// reference that the integer paths of the exact balance must agree with
// step for step, tie for tie.
class CRationalBalance {
public:
    CRationalBalance(const std::int32_t (&counts)[korvel::kMaxTerms][korvel::kMaxElements], int reactants, int terms,
                     int elements);

    // True when a positive balance exists; its coefficients (positive,
    // without a common factor) then replace those in `coefficients`.
    // `freedom`: the dimension of the balances.
    bool Solve(int& freedom, std::vector<korvel::BigInteger>& coefficients);

private:
    using Rational = korvel::BigRational;
    using Row = std::vector<Rational>;

    void Reduce();
    bool UniqueBalance(std::vector<korvel::BigInteger>& coefficients);
    bool PositiveVertex(std::vector<korvel::BigInteger>& coefficients);
    static void SetCoefficients(const Row& positive, std::vector<korvel::BigInteger>& coefficients);

    int m_terms;
    std::vector<Row> m_rows;     // elements by terms; products counted negative
    std::vector<int> m_pivots;   // the pivot column of each row after Reduce
};
