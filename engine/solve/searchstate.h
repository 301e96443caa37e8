#pragma once

#include <cstdint>

#include "core/countmatrix.h"
#include "core/equationlimits.h"

// What the two counters of the coefficient search share: the element matrix,
// the ratios that links fix, the outcomes, and the prepared search itself
// (steps, links, the current sub-search's ranges and the counting position).
// The plain counter (CCoefficientSearch) prepares it and runs the fast one
// (CFastCounter) over it; neither counter knows the other's internals.
namespace korvel {

using SearchMatrix = CountMatrix;

// Overflow: some coefficient the search could reach would exceed
// kMaxValue, so it gives up before the first candidate.
enum class SearchOutcome { Found, Exhausted, BudgetSpent, Overflow };

// Every coefficient the search may reach stays below this, so that the
// element differences (at most 20 terms of 17-bit counts) fit 64 bits.
inline constexpr std::int64_t kMaxValue = std::int64_t{1} << 40;

// A linked reactant and product: coefficient(reactant) : coefficient(product)
// = reactantFactor : productFactor; {0, 0} where the pair has no link.
struct Ratio {
    std::int64_t reactantFactor;
    std::int64_t productFactor;
    // The linked product's coefficient for this reactant coefficient.
    std::int64_t Derived(std::int64_t reactantValue) const { return reactantValue / reactantFactor * productFactor; }
};

struct SearchState {
    SearchState(const SearchMatrix& m, int r, int t, int e) : matrix(m), reactants(r), terms(t), elements(e) {}

    // Sets the ranges of sub-search `sub` of `sweep` and the step vector.
    void StartSubSearch(int sweep, int sub);
    // Where a free term restarts after its pass.
    std::int64_t ResetValue(int t) const;
    // The values free term t tries from `from` on: until the first at or
    // above its upper bound, that one included.
    std::int64_t PassLength(int t, std::int64_t from) const
    {
        const std::int64_t distance = upper[t] - from;
        return distance <= 0 ? 1 : (distance + step[t] - 1) / step[t] + 1;
    }
    // The last value of that pass.
    std::int64_t LastFrom(int t, std::int64_t from) const { return from + (PassLength(t, from) - 1) * step[t]; }
    // The highest reactant that linked product j is derived from, -1 for none:
    // every re-derivation that reaches j ends with that reactant's ratio.
    int LastSource(int j) const
    {
        int source = -1;
        for (int i = 0; i < reactants && j >= reactants; ++i)
            if (rebuild[i][j].reactantFactor != 0)
                source = i;
        return source;
    }
    // Records the sweep and sub-search when the current vector balances.
    bool Found(int sweepNumber, int sub)
    {
        if (IsBalanced(matrix, reactants, terms, elements, value) != 0)
            return false;
        sweep = sweepNumber;
        subSearch = sub;
        return true;
    }

    const SearchMatrix& matrix;
    int reactants;
    int terms;
    int elements;

    std::int64_t value[kMaxTerms] = {};   // the current candidate
    std::int64_t step[kMaxTerms] = {};
    bool linked[kMaxTerms] = {};           // a linked product: derived, never counted
    Ratio rebuild[kMaxTerms][kMaxTerms];   // [reactant][product]; set for the equation's pairs only
    std::int64_t upper[kMaxTerms] = {};
    std::int64_t lower[kMaxTerms] = {};

    // What the exact balance told the search before it started.
    enum class Known { Nothing, UniqueBalance, NoHitFits };
    Known known = Known::Nothing;
    std::int64_t unique[kMaxTerms] = {};

    std::int64_t candidates = 0;
    int sweep = -1;
    int subSearch = -1;
    // What the exact block search settled: groups, and whether the hit.
    std::int64_t exactGroups = 0;
    bool exactHit = false;
    // And the sweeps it passed over whole.
    int exactSweeps = 0;
    // Whether the listing of the balances decided the search (CFewBalancesHit).
    bool listed = false;
};

}   // namespace korvel
