#pragma once

#include <cstdint>
#include <memory>

#include "core/arithmetic.h"
#include "solve/balancebounds.h"
#include "solve/blockhit.h"
#include "solve/searchstate.h"

// Walks the counting order of a prepared search without trying every
// candidate, and stops at the same hit with the same count, sweep and
// sub-search as the plain counter. It keeps each element's left-minus-right
// difference up to date as coefficients change, and counts in closed form:
//  - a run of the innermost wheel, solving which of its values balances;
//  - a pass of a wheel with a few short wheels inside it, one closed form
//    per combination of the short wheels;
//  - a block of inner terms that cannot fix an element they do not hold;
//  - a sub-search that holds no multiple of the unique balance;
//  - a block of inner terms, or the rest of a term's pass, whose ranges
//    CBalanceBounds proves to hold no balance;
//  - in a long search, every group of the rest of a sub-search that the
//    bounds leave open: CBlockHit finds its first hit exactly, or proves it
//    has none, so one such step settles the rest of the sub-search;
//  - in a long search, whole sweeps whose values hold no balance at all.
class CFastCounter {
public:
    explicit CFastCounter(korvel::SearchState& search);

    korvel::SearchOutcome Count(std::int64_t budget);

private:
    using Outcome = korvel::SearchOutcome;
    using Wide = korvel::Wide;
    enum class End { Hit, Passed, BudgetSpent };
    enum class Jump { Inside, PassEmpty, BudgetSpent };

    // What solving the passes of one wheel needs; fixed for the whole search,
    // and filled only for the wheels that need it (Plan).
    struct WheelPlan {
        int source[korvel::kMaxTerms];   // the reactant from the wheel on whose ratio
                                         // gives a product its value; -1 for none
        bool derives;                    // the wheel's advances re-derive some product
        std::int64_t common;             // X: hits lie on its multiples; 0 for none
        int pivot;                       // an element whose slope is not 0
        Wide slope[korvel::kMaxElements];
        int touched[korvel::kMaxElements];
        int touchedCount;
        std::uint64_t touchedMask;
    };

    const WheelPlan& Plan(int wheel);
    std::int64_t Remaining(std::int64_t budget) const;
    bool Spend(std::int64_t count, std::int64_t budget);
    std::int64_t PassLength(int t, std::int64_t from) const;
    std::int64_t LastOfPass(int t) const;
    std::int64_t LastFrom(int t, std::int64_t from) const;

    bool MayHoldHit() const;
    int EmptySweepsFrom(int sweep);
    // BlockCandidates summed up one free term at a time, from the last.
    struct BlockTally {
        Wide cap;
        Wide current = 1;   // the candidates until the terms so far pass their bounds
        Wide later = 1;     // the candidates of one pass of theirs from the restart values
    };
    void Tally(int t, BlockTally& tally) const;
    std::int64_t BlockCandidates(int first, std::int64_t limit) const;
    int UnbalanceableBlock(int wheel, std::int64_t budget);
    [[gnu::noinline]] int BoundedBlock(int wheel, std::int64_t budget, CBalanceBounds& bounds);
    CBalanceBounds* Bounds();
    [[gnu::noinline]] void BuildBounds();
    void VaryTerm(int t);
    Jump JumpLead(int lead, std::int64_t budget);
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
    bool AllBalanced() const { return m_search.elements > 0 && m_unbalanced == 0; }

    End RunWheel(int wheel, std::int64_t budget);
    End SolvePass(int wheel, std::int64_t budget);
    bool FindHit(int wheel, bool includeStart, std::int64_t& hit);

    korvel::SearchState& m_search;
    std::int64_t (&m_value)[korvel::kMaxTerms];
    const std::int64_t (&m_step)[korvel::kMaxTerms];
    const std::int64_t (&m_upper)[korvel::kMaxTerms];
    const bool (&m_linked)[korvel::kMaxTerms];

    // Filled for the equation's terms and elements only (and the entry after
    // the last term): clearing the whole tables would cost more than a search
    // that hits at once.
    std::int64_t m_weight[korvel::kMaxTerms][korvel::kMaxElements];   // counts, products negative
    int m_holds[korvel::kMaxTerms][korvel::kMaxElements];             // each term's elements
    int m_holdsCount[korvel::kMaxTerms];
    std::uint64_t m_touchedFrom[korvel::kMaxTerms];   // what the terms from t on can change
    int m_lastSource[korvel::kMaxTerms];              // the highest reactant a linked product derives from
    std::int64_t m_difference[korvel::kMaxElements];
    std::uint64_t m_unbalanced = 0;                // elements whose difference is not 0
    bool m_frozen[korvel::kMaxTerms] = {};         // restarts at or above its upper bound
    std::int64_t m_reset[korvel::kMaxTerms];       // each free term's restart value in this sub-search
    std::int64_t m_resetLast[korvel::kMaxTerms];   // and the last value of a pass from it
    // Left uninitialised: a search that hits at once never reads them.
    WheelPlan m_plans[korvel::kMaxTerms];
    bool m_planned[korvel::kMaxTerms];
    std::unique_ptr<CBalanceBounds> m_bounds;   // built when a search first misses
    std::unique_ptr<CBlockHit> m_exact;         // built with the bounds
    bool m_sweepsHoldBalance = false;           // some balance lies within the sweeps' values
    int m_coverSuccesses = 0;                   // CBlockHit::NoneFrom's answers so far
    int m_coverFailures = 0;
    // A hit UnbalanceableBlock found (kHit): the vector, and the candidates
    // up to it and including it.
    std::int64_t m_hit[korvel::kMaxTerms];
    std::int64_t m_hitCandidates = 0;
};
