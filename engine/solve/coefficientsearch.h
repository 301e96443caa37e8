#pragma once

#include <cstdint>

#include "solve/searchstate.h"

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
    using Matrix = korvel::SearchMatrix;
    using Outcome = korvel::SearchOutcome;
    static constexpr std::int64_t kMaxValue = korvel::kMaxValue;

    CCoefficientSearch(const Matrix& matrix, int reactants, int termCount, int elementCount);

    // The smallest balance when it is unique up to a factor, or nullptr when
    // its entries do not fit 64 bits. Every hit is a multiple of it, so the
    // fast counter skips, and only counts, sub-searches that cannot hold one.
    void SetUniqueBalance(const std::int64_t* balance);

    // Tries candidates in counting order, at most `budget` of them. On Found,
    // Coefficients() holds the hit as found, common factor included. Where
    // few balances lie within the first sweeps' values, they are listed
    // instead (CFewBalancesHit), with the same outcome and counts.
    Outcome Run(std::int64_t budget);
    // The same search trying every candidate one by one: the reference.
    Outcome RunPlain(std::int64_t budget);
    // The fast counter alone, without listing the balances first: what the
    // tests hold the counter's own closed forms to.
    Outcome RunCounting(std::int64_t budget);

    // 0 when the coefficients balance every element, else -1 (also for no elements).
    static int IsBalanced(const Matrix& matrix, int reactants, int termCount, int elementCount,
                          const std::int64_t* coefficients)
    {
        return korvel::IsBalanced(matrix, reactants, termCount, elementCount, coefficients);
    }

    const std::int64_t* Coefficients() const { return m_state.value; }
    std::int64_t Candidates() const { return m_state.candidates; }
    int Sweep() const { return m_state.sweep; }
    int SubSearch() const { return m_state.subSearch; }
    // Groups of the counting order the exact block search settled, and
    // whether it found the hit.
    std::int64_t ExactGroups() const { return m_state.exactGroups; }
    bool ExactHit() const { return m_state.exactHit; }
    int ExactSweeps() const { return m_state.exactSweeps; }
    // Whether the listing of the balances decided it, not a counter.
    bool Listed() const { return m_state.listed; }

private:
    bool Prepare();
    void FindLinks();
    bool NormaliseRatios();
    void SetSteps();
    bool ValuesFit() const;
    bool UniqueInFirstSweep() const;

    Outcome CountPlain(std::int64_t budget);
    void DerivePlain(int fromReactant);

    korvel::SearchState m_state;
};
