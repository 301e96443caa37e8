/*
 * Searches for balancing coefficients by counting candidate vectors like an odometer whose last
 * term turns fastest. Preparation turns the count matrix into reactant-to-product ratios, scales
 * them to common factors, takes each term's step from them and refuses values that could grow too
 * large. The plain counter then walks the sweeps and their sub-searches, derives linked products
 * from the reactants instead of counting them, and tests each vector with IsBalanced. Steps,
 * bounds and current values are shared members, so preparation has to succeed before counting
 * starts.
 */
#include "coefficientsearch.h"

#include <algorithm>

#include "divisors.h"
#include "fastcounter.h"

using namespace korvel;

// Only a reference to the matrix is kept, so the matrix has to outlive this object.
CCoefficientSearch::CCoefficientSearch(const Matrix& matrix, int reactants, int termCount, int elementCount)
    : m_matrix(matrix), m_reactants(reactants), m_terms(termCount), m_elements(elementCount)
{
}

int CCoefficientSearch::IsBalanced(const Matrix& matrix, int reactants, int termCount, int elementCount,
                                   const std::int64_t* coefficients)
{
    if (elementCount <= 0)
        return -1;
    // 128-bit sums: a count times a 64-bit coefficient, summed over 20 terms, cannot wrap.
    __extension__ using Wide = __int128;
    for (int e = 0; e < elementCount; ++e) {
        Wide difference = 0;
        for (int t = 0; t < termCount; ++t) {
            const Wide atoms = static_cast<Wide>(matrix[t][e]) * coefficients[t];
            difference += t < reactants ? atoms : -atoms;
        }
        if (difference != 0)
            return -1;
    }
    return 0;
}

void CCoefficientSearch::SetUniqueBalance(const std::int64_t* balance)
{
    // A null balance still records something: it differs from never calling this, which leaves
    // Known::Nothing.
    m_known = balance ? Known::UniqueBalance : Known::NoHitFits;
    for (int t = 0; balance && t < m_terms; ++t)
        m_unique[t] = balance[t];
}

CCoefficientSearch::Outcome CCoefficientSearch::Run(std::int64_t budget)
{
    if (!Prepare())
        return Outcome::Overflow;
    CFastCounter counter(*this);
    return counter.Count(budget);
}

CCoefficientSearch::Outcome CCoefficientSearch::RunPlain(std::int64_t budget)
{
    return Prepare() ? CountPlain(budget) : Outcome::Overflow;
}

bool CCoefficientSearch::Prepare()
{
    // Each step reads what the one before it wrote. Neither m_rebuild nor m_candidates is cleared
    // here, so an object serves one run.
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
    for (int t = 0; t < m_terms; ++t) {
        m_addvalue[t] = 1;
        m_linked[t] = false;
    }
    for (int e = 0; e < m_elements; ++e) {
        int inReactants = 0;
        int inProducts = 0;
        int pre = -1;
        int after = -1;
        for (int t = 0; t < m_reactants; ++t)
            if (m_matrix[t][e] > 0) {
                ++inReactants;
                pre = t;
            }
        for (int t = m_reactants; t < m_terms; ++t)
            if (m_matrix[t][e] > 0) {
                ++inProducts;
                after = t;
            }
        if (inReactants == 1 && inProducts == 1) {
            m_linked[after] = true;
            // The factors are crossed: oxygen, 2 atoms in O2 and 1 in H2O, gives {1, 2}, so each
            // O2 calls for two H2O. Only counts above zero reach this point, so both factors are
            // positive.
            m_rebuild[pre][after] = {m_matrix[after][e], m_matrix[pre][e]};
        }
    }
}

// One row pass (each reactant's entries share their reactant factor), then one
// column pass (each product's entries share their product factor).
bool CCoefficientSearch::NormaliseRatios()
{
    for (int i = 0; i < m_reactants; ++i) {
        std::int64_t common = 1;
        for (int j = m_reactants; j < m_terms; ++j) {
            Ratio& entry = m_rebuild[i][j];
            if (entry.reactantFactor == 0)
                continue;
            ReduceRatio(entry.reactantFactor, entry.productFactor, entry.reactantFactor, entry.productFactor);
            common = Lcm(common, entry.reactantFactor);
            if (common < 1)
                return false;
        }
        for (int j = m_reactants; j < m_terms; ++j) {
            Ratio& entry = m_rebuild[i][j];
            if (entry.reactantFactor == 0)
                continue;
            // Scaling both factors alike keeps the ratio: {2, 1} and {3, 1} in one row become {6,
            // 3} and {6, 2}.
            if (__builtin_mul_overflow(entry.productFactor, common / entry.reactantFactor, &entry.productFactor))
                return false;
            entry.reactantFactor = common;
        }
    }
    for (int j = m_reactants; j < m_terms; ++j) {
        std::int64_t common = 1;
        for (int i = 0; i < m_reactants; ++i) {
            if (m_rebuild[i][j].reactantFactor == 0)
                continue;
            common = Lcm(common, m_rebuild[i][j].productFactor);
            if (common < 1)
                return false;
        }
        for (int i = 0; i < m_reactants; ++i) {
            Ratio& entry = m_rebuild[i][j];
            if (entry.reactantFactor == 0)
                continue;
            // In H2 + O2 = H2O the column holds {1, 1} and {1, 2}, which become {2, 2} and {1, 2}.
            // This can make the reactant factors within a row differ again.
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
    for (int t = 0; t < m_terms; ++t)
        m_curvalue[t] = 1;
    for (int i = 0; i < m_reactants; ++i)
        for (int j = m_reactants; j < m_terms; ++j) {
            const Ratio& entry = m_rebuild[i][j];
            if (entry.reactantFactor == 0)
                continue;
            m_addvalue[i] = m_curvalue[i] = entry.reactantFactor;
            m_addvalue[j] = m_curvalue[j] = entry.productFactor;
        }
}

// The largest value each term can take: a free reactant stops at the first
// multiple of its step not below 600, a free product at 600, and a linked
// product is derived from those.
bool CCoefficientSearch::ValuesFit() const
{
    const std::int64_t top = std::int64_t{kSweeps} * kSweepWidth;
    std::int64_t largest[kMaxTerms] = {};
    for (int t = 0; t < m_terms; ++t) {
        // Checked before top is added below, so that the sum cannot overflow.
        if (m_addvalue[t] >= kMaxValue)
            return false;
        largest[t] = m_linked[t] ? m_addvalue[t] : t < m_reactants ? m_addvalue[t] + top - 1 : top;
    }
    for (int i = 0; i < m_reactants; ++i)
        for (int j = m_reactants; j < m_terms; ++j) {
            const Ratio& entry = m_rebuild[i][j];
            if (entry.reactantFactor == 0)
                continue;
            std::int64_t derived = 0;
            // For a reactant with step and factor 7 the bound is 7 + 599 = 606, and the division
            // rounds it down to 86 whole steps, the 602 where counting stops.
            if (__builtin_mul_overflow(largest[i] / entry.reactantFactor, entry.productFactor, &derived))
                return false;
            largest[j] = std::max(largest[j], derived);
        }
    return std::all_of(largest, largest + m_terms, [](std::int64_t v) { return v < kMaxValue; });
}

// Sweep 0 lets every term range from 1 to 6. In later sweeps one window term, further left with
// each sub-search, is held to the new values: in sweep 2 it gets 13 to 18, the terms before it end
// at 12 and those after it run from 1 to 18. Counting still begins at the steps; a lower bound
// takes effect when ResetValue restarts the term.
void CCoefficientSearch::StartSubSearch(int sweep, int sub)
{
    const int last = m_terms - 1;
    const std::int64_t lo = sweep == 0 ? 1 : kSweepWidth * sweep + 1;
    const std::int64_t hi = kSweepWidth * sweep + kSweepWidth;
    const int window = sweep == 0 ? -1 : last - sub;
    for (int t = 0; t < m_terms; ++t) {
        m_lower[t] = t == window ? lo : 1;
        m_upper[t] = t < window ? lo - 1 : hi;
        m_curvalue[t] = m_addvalue[t];
    }
}

// A free reactant restarts at the smallest multiple of its step not below its
// lower bound, a free product at its lower bound.
std::int64_t CCoefficientSearch::ResetValue(int t) const
{
    if (t >= m_reactants)
        return m_lower[t];
    const std::int64_t step = m_addvalue[t];
    // Step 4 and lower bound 7 give 10 / 4 * 4 = 8.
    return m_lower[t] <= step ? step : (m_lower[t] + step - 1) / step * step;
}

bool CCoefficientSearch::Found(int sweep, int sub)
{
    if (IsBalanced(m_matrix, m_reactants, m_terms, m_elements, m_curvalue) != 0)
        return false;
    m_sweep = sweep;
    m_subSearch = sub;
    return true;
}

// ---- The plain counter ----------------------------------------------------

void CCoefficientSearch::DerivePlain(int fromReactant)
{
    // Reactants before this one are unchanged, and those after it were just reset. A product
    // linked to several takes the last one's value, and IsBalanced rejects the vector if another
    // link disagrees.
    for (int i = fromReactant; i < m_reactants; ++i)
        for (int j = m_reactants; j < m_terms; ++j) {
            const Ratio& entry = m_rebuild[i][j];
            if (entry.reactantFactor != 0)
                m_curvalue[j] = entry.Derived(m_curvalue[i]);
        }
}

CCoefficientSearch::Outcome CCoefficientSearch::CountPlain(std::int64_t budget)
{
    const int last = m_terms - 1;
    for (int sweep = 0; sweep < kSweeps; ++sweep) {
        const int subSearches = sweep == 0 ? 1 : m_terms;
        for (int sub = 0; sub < subSearches; ++sub) {
            StartSubSearch(sweep, sub);
            int c = last;
            for (;;) {
                // Tested before counting, so a budget of 0 tries nothing.
                if (m_candidates == budget)
                    return Outcome::BudgetSpent;
                ++m_candidates;
                if (Found(sweep, sub))
                    return Outcome::Found;
                if (!m_linked[c] && m_curvalue[c] < m_upper[c]) {
                    m_curvalue[c] += m_addvalue[c];
                    continue;
                }
                // Carry to the left: exhausted terms restart and linked ones are skipped, since
                // DerivePlain sets them. A step can overshoot the upper bound: step 4 with bound 6
                // takes 4, then 8.
                while (c >= 0 && (m_linked[c] || m_curvalue[c] >= m_upper[c])) {
                    if (!m_linked[c])
                        m_curvalue[c] = ResetValue(c);
                    --c;
                }
                if (c < 0)
                    break;
                m_curvalue[c] += m_addvalue[c];
                if (c < m_reactants)
                    DerivePlain(c);
                c = last;
            }
        }
    }
    return Outcome::Exhausted;
}
