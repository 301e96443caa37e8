#include "balance/balancingsubsets.h"

#include <algorithm>
#include <bit>

CBalancingSubsets::CBalancingSubsets(int rows, Solver solve)
    : m_rows(rows), m_solve(std::move(solve)), m_solved(std::size_t{1} << rows), m_isSolved(std::size_t{1} << rows),
      m_topSize(rows)
{
    NextCandidates();
}

int CBalancingSubsets::LargestSize(int least)
{
    m_least = std::max(least, 1);
    for (;;) {
        if (StepFromAbove())
            return m_topSize >= m_least ? m_topSize : 0;
        if (StepFromBelow())
            return m_bottomSize - 1 >= m_least ? m_bottomSize - 1 : 0;
    }
}

const CBalancingSubsets::Solved* CBalancingSubsets::Balancing(unsigned subset)
{
    if (HoldsUnbalanced(subset))
        return nullptr;
    const Solved& solved = Outcome(subset);
    return solved.balanced ? &solved : nullptr;
}

const CBalancingSubsets::Solved& CBalancingSubsets::Outcome(unsigned subset)
{
    if (!m_isSolved[subset]) {
        m_solved[subset] = m_solve(subset);
        m_isSolved[subset] = true;
        ++m_solves;
        if (!m_solved[subset].balanced)
            m_unbalanced.push_back(subset);
    }
    return m_solved[subset];
}

bool CBalancingSubsets::HoldsUnbalanced(unsigned subset) const
{
    return std::any_of(m_unbalanced.begin(), m_unbalanced.end(), [&](unsigned u) { return (u & subset) == u; });
}

// Up to one solve from above, in counting order within each size: true once
// the size is found (a balancing subset of m_topSize), or none of m_least
// rows or more balances.
bool CBalancingSubsets::StepFromAbove()
{
    for (; m_topSize >= m_least; --m_topSize, m_topNext = 0) {
        for (; m_topNext < (1U << m_rows); ++m_topNext) {
            const unsigned subset = m_topNext;
            if (std::popcount(subset) != m_topSize || HoldsUnbalanced(subset))
                continue;
            const bool known = m_isSolved[subset];
            if (Outcome(subset).balanced)
                return true;
            if (!known) {
                ++m_topNext;
                return false;
            }
        }
    }
    return true;
}

// Up to one solve from below: true once no subset of m_bottomSize balances,
// so that the size below it is the largest.
bool CBalancingSubsets::StepFromBelow()
{
    for (;;) {
        while (m_candidate < m_candidates.size()) {
            const unsigned subset = m_candidates[m_candidate++];
            if (HoldsUnbalanced(subset))
                continue;
            const bool known = m_isSolved[subset];
            if (Outcome(subset).balanced)
                m_balancedHere.push_back(subset);
            if (!known)
                return false;
        }
        if (m_balancedHere.empty())
            return true;
        m_balancedBelow = std::move(m_balancedHere);
        m_balancedHere.clear();
        NextCandidates();
    }
}

// The next size's candidates: the subsets one row larger than a balancing
// one whose every subset one row smaller balances.
void CBalancingSubsets::NextCandidates()
{
    ++m_bottomSize;
    m_candidates.clear();
    m_candidate = 0;
    std::sort(m_balancedBelow.begin(), m_balancedBelow.end());
    const auto balances = [&](unsigned subset) {
        return std::binary_search(m_balancedBelow.begin(), m_balancedBelow.end(), subset);
    };
    for (unsigned below : m_balancedBelow)
        for (int r = 0; r < m_rows; ++r) {
            const unsigned subset = below | 1U << r;
            bool every = subset != below;
            for (int q = 0; q < m_rows && every; ++q)
                every = (subset >> q & 1U) == 0 || balances(subset & ~(1U << q));
            if (every)
                m_candidates.push_back(subset);
        }
    std::sort(m_candidates.begin(), m_candidates.end());
    m_candidates.erase(std::unique(m_candidates.begin(), m_candidates.end()), m_candidates.end());
}
