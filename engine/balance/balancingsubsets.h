#pragma once

#include <functional>
#include <vector>

#include "solve/exactbalance.h"

// The largest subsets of a few extra conditions (rows added to an element
// matrix) under which a positive balance remains, found with few exact
// solves. The subsets that balance are closed under taking subsets (fewer
// rows, fewer conditions), so the largest size can be found from above (the
// first size at which some subset balances) or from below (growing only the
// subsets whose every subset one row smaller balances). Each way is short
// where the other can be long, so the two take turns, one solve each, and
// share what every solve tells: a subset that holds one known not to balance
// does not balance. So the solves stay within about twice the fewer of the
// two ways, and no subset is solved twice.
class CBalancingSubsets {
public:
    // What one solve of a subset gave.
    struct Solved {
        bool balanced = false;
        int freedom = 0;
        std::vector<CExactBalance::Integer> coefficients;
    };
    // Solves the subset whose bit r is set for each row r it holds.
    using Solver = std::function<Solved(unsigned subset)>;

    // `rows`: at most 16.
    CBalancingSubsets(int rows, Solver solve);

    // The most rows any balancing subset holds; 0 when no subset of at
    // least `least` rows balances.
    int LargestSize(int least = 1);
    // What the solve of this subset gave, solving it where needed; null when
    // it does not balance.
    const Solved* Balancing(unsigned subset);
    // The same whether it balances or not.
    const Solved& Outcome(unsigned subset);

    // The solves so far: for tests.
    int Solves() const { return m_solves; }

private:
    bool HoldsUnbalanced(unsigned subset) const;
    bool StepFromAbove();
    bool StepFromBelow();
    void NextCandidates();

    int m_rows;
    Solver m_solve;
    std::vector<Solved> m_solved;
    std::vector<bool> m_isSolved;
    std::vector<unsigned> m_unbalanced;   // the subsets solved that do not balance
    int m_solves = 0;
    // From above: the size being tried, and the next subset of it; no size
    // below m_least is tried.
    int m_least = 1;
    int m_topSize;
    unsigned m_topNext = 0;
    // From below: the size being tried, its candidates and the next one, and
    // the balancing subsets found of it and of the size before.
    int m_bottomSize = 0;
    std::vector<unsigned> m_candidates;
    std::size_t m_candidate = 0;
    std::vector<unsigned> m_balancedHere;
    std::vector<unsigned> m_balancedBelow{0};
};
