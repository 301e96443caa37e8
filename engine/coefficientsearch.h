#pragma once

#include <cstdint>

#include "chemequation.h"

// The counting search over whole-number coefficients. Elements found in
// exactly one reactant and one product (links) fix the ratio of those terms;
// the other terms are counted like the wheels of a counter through ranges
// that widen by 6 in each of at most 100 sweeps. The first candidate that
// balances every element is the hit.
class CCoefficientSearch {
public:
    using Matrix = std::int32_t[korvel::kMaxTerms][korvel::kMaxElements];

    enum class Outcome { Found, Exhausted, BudgetSpent, Overflow };

    CCoefficientSearch(const Matrix& matrix, int reactants, int termCount, int elementCount);

    // Tries candidates in counting order, at most `budget` of them. On Found,
    // Coefficients() holds the hit as found, common factor included.
    Outcome Run(std::int64_t budget);

    // 0 when the coefficients balance every element, else -1 (also for no elements).
    static int IsBalanced(const Matrix& matrix, int reactants, int termCount, int elementCount,
                          const std::int64_t* coefficients);

    const std::int64_t* Coefficients() const { return m_curvalue; }
    std::int64_t Candidates() const { return m_candidates; }
    int Sweep() const { return m_sweep; }
    int SubSearch() const { return m_subSearch; }

private:
    struct Ratio {
        std::int64_t reactantFactor;
        std::int64_t productFactor;
    };

    void FindLinks();
    bool NormaliseRatios();
    void SetSteps();
    Outcome Count(std::int64_t budget);
    bool DeriveLinkedProducts(int fromReactant);

    const Matrix& m_matrix;
    int m_reactants;
    int m_terms;
    int m_elements;

    std::int64_t m_curvalue[korvel::kMaxTerms] = {};
    std::int64_t m_addvalue[korvel::kMaxTerms] = {};
    bool m_linked[korvel::kMaxTerms] = {};
    Ratio m_rebuild[korvel::kMaxTerms][korvel::kMaxTerms] = {};
    std::int64_t m_upper[korvel::kMaxTerms] = {};
    std::int64_t m_lower[korvel::kMaxTerms] = {};

    std::int64_t m_candidates = 0;
    int m_sweep = -1;
    int m_subSearch = -1;
};
