#include "solve/coefficientsearch.h"

#include <algorithm>

#include "core/arithmetic.h"
#include "solve/fastcounter.h"
#include "solve/fewbalanceshit.h"

using namespace korvel;

CCoefficientSearch::CCoefficientSearch(const Matrix& matrix, int reactants, int termCount, int elementCount)
    : m_state(matrix, reactants, termCount, elementCount)
{
}

void CCoefficientSearch::SetUniqueBalance(const std::int64_t* balance)
{
    m_state.known = balance ? SearchState::Known::UniqueBalance : SearchState::Known::NoHitFits;
    for (int t = 0; balance && t < m_state.terms; ++t)
        m_state.unique[t] = balance[t];
}

CCoefficientSearch::Outcome CCoefficientSearch::Run(std::int64_t budget)
{
    if (!Prepare())
        return Outcome::Overflow;
    // Where the balances are not unique, or the unique one lies beyond the
    // first sweep, the hit is found quicker from the few balances the
    // sweeps' values allow than by counting. A unique balance within the
    // first sweep the fast counter finds at once.
    if (m_state.known == SearchState::Known::Nothing || !UniqueInFirstSweep()) {
        CFewBalancesHit few(m_state);
        if (const std::optional<Outcome> outcome = few.Count(budget)) {
            m_state.listed = true;
            return *outcome;
        }
    }
    CFastCounter counter(m_state);
    return counter.Count(budget);
}

CCoefficientSearch::Outcome CCoefficientSearch::RunCounting(std::int64_t budget)
{
    if (!Prepare())
        return Outcome::Overflow;
    CFastCounter counter(m_state);
    return counter.Count(budget);
}

CCoefficientSearch::Outcome CCoefficientSearch::RunPlain(std::int64_t budget)
{
    return Prepare() ? CountPlain(budget) : Outcome::Overflow;
}

bool CCoefficientSearch::Prepare()
{
    FindLinks();
    if (!NormaliseRatios())
        return false;
    SetSteps();
    return ValuesFit();
}

// An element in exactly one reactant and exactly one product links the two;
// when several elements link the same pair, the last one's ratio stands.
void CCoefficientSearch::FindLinks()
{
    for (int t = 0; t < m_state.terms; ++t) {
        m_state.step[t] = 1;
        m_state.linked[t] = false;
    }
    for (int i = 0; i < m_state.reactants; ++i)
        for (int j = m_state.reactants; j < m_state.terms; ++j)
            m_state.rebuild[i][j] = {0, 0};
    for (int e = 0; e < m_state.elements; ++e) {
        int inReactants = 0;
        int inProducts = 0;
        int pre = -1;
        int after = -1;
        for (int t = 0; t < m_state.reactants; ++t)
            if (m_state.matrix[t][e] > 0) {
                ++inReactants;
                pre = t;
            }
        for (int t = m_state.reactants; t < m_state.terms; ++t)
            if (m_state.matrix[t][e] > 0) {
                ++inProducts;
                after = t;
            }
        if (inReactants == 1 && inProducts == 1) {
            m_state.linked[after] = true;
            m_state.rebuild[pre][after] = {m_state.matrix[after][e], m_state.matrix[pre][e]};
        }
    }
}

// One row pass (each reactant's entries share their reactant factor), then one
// column pass (each product's entries share their product factor).
bool CCoefficientSearch::NormaliseRatios()
{
    for (int i = 0; i < m_state.reactants; ++i) {
        std::int64_t common = 1;
        for (int j = m_state.reactants; j < m_state.terms; ++j) {
            Ratio& entry = m_state.rebuild[i][j];
            if (entry.reactantFactor == 0)
                continue;
            ReduceRatio(entry.reactantFactor, entry.productFactor, entry.reactantFactor, entry.productFactor);
            common = Lcm(common, entry.reactantFactor);
            if (common < 1)
                return false;
        }
        for (int j = m_state.reactants; j < m_state.terms; ++j) {
            Ratio& entry = m_state.rebuild[i][j];
            if (entry.reactantFactor == 0)
                continue;
            if (__builtin_mul_overflow(entry.productFactor, common / entry.reactantFactor, &entry.productFactor))
                return false;
            entry.reactantFactor = common;
        }
    }
    for (int j = m_state.reactants; j < m_state.terms; ++j) {
        std::int64_t common = 1;
        for (int i = 0; i < m_state.reactants; ++i) {
            if (m_state.rebuild[i][j].reactantFactor == 0)
                continue;
            common = Lcm(common, m_state.rebuild[i][j].productFactor);
            if (common < 1)
                return false;
        }
        for (int i = 0; i < m_state.reactants; ++i) {
            Ratio& entry = m_state.rebuild[i][j];
            if (entry.reactantFactor == 0)
                continue;
            if (__builtin_mul_overflow(entry.reactantFactor, common / entry.productFactor, &entry.reactantFactor))
                return false;
            entry.productFactor = common;
        }
    }
    return true;
}

// A reactant's step is the reactant factor of its last entry, a linked
// product's step its column's product factor; the steps are the start vector.
void CCoefficientSearch::SetSteps()
{
    for (int t = 0; t < m_state.terms; ++t)
        m_state.value[t] = 1;
    for (int i = 0; i < m_state.reactants; ++i)
        for (int j = m_state.reactants; j < m_state.terms; ++j) {
            const Ratio& entry = m_state.rebuild[i][j];
            if (entry.reactantFactor == 0)
                continue;
            m_state.step[i] = m_state.value[i] = entry.reactantFactor;
            m_state.step[j] = m_state.value[j] = entry.productFactor;
        }
}

// The largest value each term can take: a free reactant stops at the first
// multiple of its step not below 600, a free product at 600, and a linked
// product is derived from those.
bool CCoefficientSearch::ValuesFit() const
{
    const std::int64_t top = std::int64_t{kSweeps} * kSweepWidth;
    std::int64_t largest[kMaxTerms] = {};
    for (int t = 0; t < m_state.terms; ++t) {
        if (m_state.step[t] >= kMaxValue)
            return false;
        largest[t] = m_state.linked[t] ? m_state.step[t] : t < m_state.reactants ? m_state.step[t] + top - 1 : top;
    }
    for (int i = 0; i < m_state.reactants; ++i)
        for (int j = m_state.reactants; j < m_state.terms; ++j) {
            const Ratio& entry = m_state.rebuild[i][j];
            if (entry.reactantFactor == 0)
                continue;
            std::int64_t derived = 0;
            if (__builtin_mul_overflow(largest[i] / entry.reactantFactor, entry.productFactor, &derived))
                return false;
            largest[j] = std::max(largest[j], derived);
        }
    return std::all_of(largest, largest + m_state.terms, [](std::int64_t v) { return v < kMaxValue; });
}

// Whether every free term of the unique balance lies within the values
// the first sweep gives it.
bool CCoefficientSearch::UniqueInFirstSweep() const
{
    if (m_state.known != SearchState::Known::UniqueBalance)
        return false;
    for (int t = 0; t < m_state.terms; ++t) {
        const std::int64_t step = m_state.step[t];
        if (!m_state.linked[t] && m_state.unique[t] > std::max(step, (kSweepWidth + step - 1) / step * step))
            return false;
    }
    return true;
}

// The plain counter: every candidate tried one by one.
void CCoefficientSearch::DerivePlain(int fromReactant)
{
    for (int i = fromReactant; i < m_state.reactants; ++i)
        for (int j = m_state.reactants; j < m_state.terms; ++j) {
            const Ratio& entry = m_state.rebuild[i][j];
            if (entry.reactantFactor != 0)
                m_state.value[j] = entry.Derived(m_state.value[i]);
        }
}

CCoefficientSearch::Outcome CCoefficientSearch::CountPlain(std::int64_t budget)
{
    const int last = m_state.terms - 1;
    for (int sweep = 0; sweep < kSweeps; ++sweep) {
        const int subSearches = sweep == 0 ? 1 : m_state.terms;
        for (int sub = 0; sub < subSearches; ++sub) {
            m_state.StartSubSearch(sweep, sub);
            int c = last;
            for (;;) {
                if (m_state.candidates == budget)
                    return Outcome::BudgetSpent;
                ++m_state.candidates;
                if (m_state.Found(sweep, sub))
                    return Outcome::Found;
                if (!m_state.linked[c] && m_state.value[c] < m_state.upper[c]) {
                    m_state.value[c] += m_state.step[c];
                    continue;
                }
                while (c >= 0 && (m_state.linked[c] || m_state.value[c] >= m_state.upper[c])) {
                    if (!m_state.linked[c])
                        m_state.value[c] = m_state.ResetValue(c);
                    --c;
                }
                if (c < 0)
                    break;
                m_state.value[c] += m_state.step[c];
                if (c < m_state.reactants)
                    DerivePlain(c);
                c = last;
            }
        }
    }
    return Outcome::Exhausted;
}
