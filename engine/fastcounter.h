#pragma once

#include <cstdint>

#include "coefficientsearch.h"

// Walks the counting order of a CCoefficientSearch without trying every
// candidate, and stops at the same hit with the same count, sweep and
// sub-search as the plain counter. It keeps each element's left-minus-right
// difference up to date as coefficients change, and counts in closed form:
//  - a run of the innermost wheel, solving which of its values balances;
//  - a pass of a wheel with a few short wheels inside it, one closed form
//    per combination of the short wheels;
//  - a block of inner terms that cannot fix an element they do not hold;
//  - a sub-search that holds no multiple of the unique balance.
class CFastCounter {
public:
    explicit CFastCounter(CCoefficientSearch& search);

    CCoefficientSearch::Outcome Count(std::int64_t budget);

private:
    using Outcome = CCoefficientSearch::Outcome;
    __extension__ using Wide = __int128;
    enum class End { Hit, Passed, BudgetSpent };

    // What solving the passes of one wheel needs; fixed for the whole search.
    struct WheelPlan {
        bool ready = false;
        int source[korvel::kMaxTerms] = {};   // the reactant from the wheel on whose ratio
                                              // gives a product its value; -1 for none
        bool derives = false;                 // the wheel's advances re-derive some product
        std::int64_t common = 0;              // X: hits lie on its multiples; 0 for none
        int pivot = -1;                       // an element whose slope is not 0
        Wide slope[korvel::kMaxElements] = {};
        int touched[korvel::kMaxElements] = {};
        int touchedCount = 0;
        std::uint64_t touchedMask = 0;
    };

    const WheelPlan& Plan(int wheel);
    std::int64_t Remaining(std::int64_t budget) const;
    bool Spend(std::int64_t count, std::int64_t budget);
    std::int64_t PassLength(int t, std::int64_t from) const;
    std::int64_t LastOfPass(int t) const;

    bool MayHoldHit() const;
    std::int64_t BlockCandidates(int first, std::int64_t limit) const;
    int UnbalanceableBlock(int wheel) const;
    std::int64_t ShortCombinations(int wheel) const;
    int InnermostWheel() const;

    void ComputeDifferences();
    void SetValue(int t, std::int64_t value);
    void Restart(int t);
    void RestartFrom(int first);
    int Carry(int from, int stop);
    void Advance(int t);
    void Derive(int fromReactant);
    void SetPassState(int wheel, std::int64_t value);
    bool AllBalanced() const { return m_search.m_elements > 0 && m_unbalanced == 0; }

    End RunWheel(int wheel, std::int64_t budget);
    End SolvePass(int wheel, std::int64_t budget);
    bool FindHit(int wheel, bool includeStart, std::int64_t& hit);

    CCoefficientSearch& m_search;
    std::int64_t (&m_value)[korvel::kMaxTerms];
    const std::int64_t (&m_step)[korvel::kMaxTerms];
    const std::int64_t (&m_upper)[korvel::kMaxTerms];
    const bool (&m_linked)[korvel::kMaxTerms];

    std::int64_t m_weight[korvel::kMaxTerms][korvel::kMaxElements] = {};   // counts, products negative
    int m_holds[korvel::kMaxTerms][korvel::kMaxElements] = {};             // each term's elements
    int m_holdsCount[korvel::kMaxTerms] = {};
    std::uint64_t m_touchedFrom[korvel::kMaxTerms] = {};   // what the terms from t on can change
    std::int64_t m_difference[korvel::kMaxElements] = {};
    std::uint64_t m_unbalanced = 0;                        // elements whose difference is not 0
    bool m_frozen[korvel::kMaxTerms] = {};                 // restarts at or above its upper bound
    WheelPlan m_plans[korvel::kMaxTerms];
};
