#pragma once

#include <cstdint>

#include "chemequation.h"

// The counting search over whole-number coefficients. Elements found in
// exactly one reactant and one product (links) fix the ratio of those terms;
// the other terms are counted like the wheels of a counter through ranges
// that widen by 6 in each of at most 100 sweeps. The first candidate that
// balances every element is the hit.
//
// Two counters walk the same order: the plain one here tries every candidate
// with IsBalanced; CFastCounter counts most of them in closed form. Both give
// the same hit, candidate count, sweep and sub-search.
class CCoefficientSearch {
public:
    using Matrix = std::int32_t[korvel::kMaxTerms][korvel::kMaxElements];

    // Overflow: some coefficient the search could reach would exceed
    // kMaxValue, so it gives up before the first candidate.
    enum class Outcome { Found, Exhausted, BudgetSpent, Overflow };

    // Every coefficient the search may reach stays below this, so that the
    // element differences (at most 20 terms of 17-bit counts) fit 64 bits.
    static constexpr std::int64_t kMaxValue = std::int64_t{1} << 40;

    CCoefficientSearch(const Matrix& matrix, int reactants, int termCount, int elementCount);

    // The smallest balance when it is unique up to a factor, or nullptr when
    // its entries do not fit 64 bits. Every hit is a multiple of it, so the
    // fast counter skips, and only counts, sub-searches that cannot hold one.
    void SetUniqueBalance(const std::int64_t* balance);

    // Tries candidates in counting order, at most `budget` of them. On Found,
    // Coefficients() holds the hit as found, common factor included.
    Outcome Run(std::int64_t budget);
    // The same search trying every candidate one by one: the reference.
    Outcome RunPlain(std::int64_t budget);

    // 0 when the coefficients balance every element, else -1 (also for no elements).
    static int IsBalanced(const Matrix& matrix, int reactants, int termCount, int elementCount,
                          const std::int64_t* coefficients);

    const std::int64_t* Coefficients() const { return m_curvalue; }
    std::int64_t Candidates() const { return m_candidates; }
    int Sweep() const { return m_sweep; }
    int SubSearch() const { return m_subSearch; }

private:
    friend class CFastCounter;

    struct Ratio {
        std::int64_t reactantFactor;
        std::int64_t productFactor;
        // The linked product's coefficient for this reactant coefficient.
        std::int64_t Derived(std::int64_t reactantValue) const { return reactantValue / reactantFactor * productFactor; }
    };

    bool Prepare();
    void FindLinks();
    bool NormaliseRatios();
    void SetSteps();
    bool ValuesFit() const;
    void StartSubSearch(int sweep, int sub);
    std::int64_t ResetValue(int t) const;
    bool Found(int sweep, int sub);

    Outcome CountPlain(std::int64_t budget);
    void DerivePlain(int fromReactant);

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

    enum class Known { Nothing, UniqueBalance, NoHitFits };
    Known m_known = Known::Nothing;
    std::int64_t m_unique[korvel::kMaxTerms] = {};

    std::int64_t m_candidates = 0;
    int m_sweep = -1;
    int m_subSearch = -1;
};
