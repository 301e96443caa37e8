#include "coefficientsearch.h"

#include <algorithm>

#include "divisors.h"

using namespace korvel;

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
    m_known = balance ? Known::UniqueBalance : Known::NoHitFits;
    for (int t = 0; balance && t < m_terms; ++t)
        m_unique[t] = balance[t];
}

CCoefficientSearch::Outcome CCoefficientSearch::Run(std::int64_t budget)
{
    return Prepare() ? CountFast(budget) : Outcome::Overflow;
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
            if (__builtin_mul_overflow(largest[i] / entry.reactantFactor, entry.productFactor, &derived))
                return false;
            largest[j] = std::max(largest[j], derived);
        }
    return std::all_of(largest, largest + m_terms, [](std::int64_t v) { return v < kMaxValue; });
}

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
    for (int i = fromReactant; i < m_reactants; ++i)
        for (int j = m_reactants; j < m_terms; ++j) {
            const Ratio& entry = m_rebuild[i][j];
            if (entry.reactantFactor != 0)
                m_curvalue[j] = m_curvalue[i] / entry.reactantFactor * entry.productFactor;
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
                if (m_candidates == budget)
                    return Outcome::BudgetSpent;
                ++m_candidates;
                if (Found(sweep, sub))
                    return Outcome::Found;
                if (!m_linked[c] && m_curvalue[c] < m_upper[c]) {
                    m_curvalue[c] += m_addvalue[c];
                    continue;
                }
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

// ---- The fast counter -----------------------------------------------------

namespace {

__extension__ using Wide = __int128;

// x with (a * x) % m == 1, for coprime a and m >= 1.
std::int64_t Inverse(std::int64_t a, std::int64_t m)
{
    Wide r0 = m, r1 = a % m, t0 = 0, t1 = 1;
    while (r1 != 0) {
        const Wide q = r0 / r1;
        const Wide r2 = r0 - q * r1;
        const Wide t2 = t0 - q * t1;
        r0 = r1;
        r1 = r2;
        t0 = t1;
        t1 = t2;
    }
    return static_cast<std::int64_t>(((t0 % m) + m) % m);
}

}  // namespace

// The counting order seen as runs of the innermost wheel: each run starts at
// the current vector and advances one term until it reaches its upper bound;
// between runs the outer terms carry as in the plain counter.
CCoefficientSearch::Outcome CCoefficientSearch::CountFast(std::int64_t budget)
{
    for (int t = 0; t < m_terms; ++t)
        for (int e = 0; e < m_elements; ++e)
            m_weight[t][e] = Weight(t, e);
    for (int sweep = 0; sweep < kSweeps; ++sweep) {
        const int subSearches = sweep == 0 ? 1 : m_terms;
        for (int sub = 0; sub < subSearches; ++sub) {
            StartSubSearch(sweep, sub);
            if (!MayHoldHit()) {
                const std::int64_t count = SubSearchCandidates(budget - m_candidates);
                if (count > budget - m_candidates) {
                    m_candidates = budget;
                    return Outcome::BudgetSpent;
                }
                m_candidates += count;
                continue;
            }
            for (int e = 0; e < m_elements; ++e) {
                m_difference[e] = 0;
                for (int t = 0; t < m_terms; ++t)
                    m_difference[e] += m_weight[t][e] * m_curvalue[t];
            }
            const int wheel = InnermostWheel();
            PrepareRuns(wheel);
            for (;;) {
                switch (RunWheel(wheel, budget)) {
                case RunEnd::Hit:
                    // A closed form that does not verify would be a fault of
                    // this counter: give up rather than answer wrongly.
                    return Found(sweep, sub) ? Outcome::Found : Outcome::Overflow;
                case RunEnd::BudgetSpent:
                    return Outcome::BudgetSpent;
                case RunEnd::Passed:
                    break;
                }
                int c = wheel;
                while (c >= 0 && (m_linked[c] || m_curvalue[c] >= m_upper[c])) {
                    if (!m_linked[c])
                        SetValue(c, ResetValue(c));
                    --c;
                }
                if (c < 0)
                    break;
                SetValue(c, m_curvalue[c] + m_addvalue[c]);
                if (c < m_reactants)
                    DeriveFast(c);
            }
        }
    }
    return Outcome::Exhausted;
}

// The largest value a free term takes in this sub-search: a reactant the first
// multiple of its step not below its upper bound (or its step, if larger), a
// product its upper bound. Every value below it that its step divides is
// taken too.
std::int64_t CCoefficientSearch::LargestValue(int t) const
{
    const std::int64_t step = m_addvalue[t];
    if (t >= m_reactants)
        return m_upper[t];
    return step >= m_upper[t] ? step : (m_upper[t] + step - 1) / step * step;
}

// Whether some multiple of the unique balance lies in this sub-search's
// ranges; a hit can only be such a multiple.
bool CCoefficientSearch::MayHoldHit() const
{
    if (m_known == Known::Nothing)
        return true;
    if (m_known == Known::NoHitFits)
        return false;
    std::int64_t most = kMaxValue;
    for (int t = 0; t < m_terms; ++t)
        if (!m_linked[t])
            most = std::min(most, LargestValue(t) / m_unique[t]);
    for (std::int64_t factor = 1; factor <= most; ++factor) {
        bool fits = true;
        for (int t = 0; t < m_terms && fits; ++t)
            fits = m_linked[t] || factor * m_unique[t] % m_addvalue[t] == 0;
        if (fits)
            return true;
    }
    return false;
}

// The candidates a whole sub-search tries, from the lengths of each free
// term's first pass (from its step) and later passes (from its restart
// value), innermost term first; saturates just above `limit`.
std::int64_t CCoefficientSearch::SubSearchCandidates(std::int64_t limit) const
{
    const Wide cap = Wide{limit} + 1;
    Wide first = 1;
    Wide later = 1;
    for (int t = m_terms - 1; t >= 0; --t) {
        if (m_linked[t])
            continue;
        const std::int64_t step = m_addvalue[t];
        auto passLength = [&](std::int64_t from) -> Wide {
            const std::int64_t distance = m_upper[t] - from;
            return distance <= 0 ? 1 : (distance + step - 1) / step + 1;
        };
        const Wide firstPass = passLength(step);
        const Wide laterPass = passLength(ResetValue(t));
        first = std::min(cap, first + (firstPass - 1) * later);
        later = std::min(cap, laterPass * later);
    }
    return static_cast<std::int64_t>(first);
}

std::int64_t CCoefficientSearch::Weight(int t, int e) const
{
    return t < m_reactants ? m_matrix[t][e] : -std::int64_t{m_matrix[t][e]};
}

// The highest free term that can move in this sub-search. A reactant whose
// step reaches its upper bound never moves: it starts and restarts at its step.
int CCoefficientSearch::InnermostWheel() const
{
    for (int t = m_terms - 1; t >= 0; --t)
        if (!m_linked[t] && !(t < m_reactants && m_addvalue[t] >= m_upper[t]))
            return t;
    return -1;
}

// Which reactant's ratio gives each product its value when the wheel
// advances, and what a run's closed form needs that stays fixed for the
// sub-search: the common multiple X and the slopes of the differences in u.
void CCoefficientSearch::PrepareRuns(int wheel)
{
    for (int j = 0; j < m_terms; ++j)
        m_source[j] = -1;
    m_common = 0;
    m_moved = false;
    if (wheel < 0)
        return;
    for (int i = wheel; i < m_reactants; ++i)
        for (int j = m_reactants; j < m_terms; ++j)
            if (m_rebuild[i][j].reactantFactor != 0) {
                m_source[j] = i;
                m_moved = true;
            }
    std::int64_t common = 1;
    for (int j = m_reactants; j < m_terms && common > 0; ++j)
        if (m_source[j] == wheel)
            common = Lcm(common, m_rebuild[wheel][j].reactantFactor);
    // Beyond kMaxValue no value the wheel reaches is a multiple of X.
    if (common < 1 || common >= kMaxValue)
        return;
    m_common = common;
    m_pivot = -1;
    for (int e = 0; e < m_elements; ++e) {
        Wide slope = Wide{m_weight[wheel][e]} * common;
        for (int j = m_reactants; j < m_terms; ++j)
            if (m_source[j] == wheel) {
                const Ratio& entry = m_rebuild[wheel][j];
                slope += Wide{m_weight[j][e]} * entry.productFactor * (common / entry.reactantFactor);
            }
        m_slope[e] = slope;
        if (m_pivot < 0 && slope != 0)
            m_pivot = e;
    }
}

void CCoefficientSearch::SetValue(int t, std::int64_t value)
{
    const std::int64_t change = value - m_curvalue[t];
    if (change == 0)
        return;
    for (int e = 0; e < m_elements; ++e)
        m_difference[e] += m_weight[t][e] * change;
    m_curvalue[t] = value;
}

void CCoefficientSearch::DeriveFast(int fromReactant)
{
    for (int i = fromReactant; i < m_reactants; ++i)
        for (int j = m_reactants; j < m_terms; ++j) {
            const Ratio& entry = m_rebuild[i][j];
            if (entry.reactantFactor != 0)
                SetValue(j, m_curvalue[i] / entry.reactantFactor * entry.productFactor);
        }
}

// The vector after the wheel has advanced to `value`: the products it
// re-derives follow it.
void CCoefficientSearch::SetRunState(int wheel, std::int64_t value)
{
    SetValue(wheel, value);
    for (int j = m_reactants; j < m_terms; ++j) {
        const int i = m_source[j];
        if (i >= 0)
            SetValue(j, m_curvalue[i] / m_rebuild[i][j].reactantFactor * m_rebuild[i][j].productFactor);
    }
}

bool CCoefficientSearch::AllBalanced() const
{
    if (m_elements <= 0)
        return false;
    for (int e = 0; e < m_elements; ++e)
        if (m_difference[e] != 0)
            return false;
    return true;
}

CCoefficientSearch::RunEnd CCoefficientSearch::RunWheel(int wheel, std::int64_t budget)
{
    if (m_candidates == budget)
        return RunEnd::BudgetSpent;
    ++m_candidates;
    if (AllBalanced())
        return RunEnd::Hit;
    if (wheel < 0)
        return RunEnd::Passed;
    const std::int64_t start = m_curvalue[wheel];
    const std::int64_t step = m_addvalue[wheel];
    const std::int64_t distance = m_upper[wheel] - start;
    const std::int64_t advances = distance <= 0 ? 0 : step == 1 ? distance : (distance + step - 1) / step;
    if (advances == 0)
        return RunEnd::Passed;
    const std::int64_t lastValue = start + advances * step;
    std::int64_t hit = 0;
    const bool found = FindHitInRun(wheel, lastValue, hit);
    const std::int64_t needed = found ? (hit - start) / step : advances;
    if (needed > budget - m_candidates) {
        m_candidates = budget;
        return RunEnd::BudgetSpent;
    }
    m_candidates += needed;
    SetRunState(wheel, found ? hit : lastValue);
    return found ? RunEnd::Hit : RunEnd::Passed;
}

// After its first candidate, a run tries the wheel at start + k * step for
// k = 1 .. up to lastValue, each linked product it feeds re-derived as
// floor(value / x) * y. A product's linking element balances only where x
// divides the value, so a hit lies on multiples of X, the common multiple of
// those x; there every difference is linear in u = value / X.
bool CCoefficientSearch::FindHitInRun(int wheel, std::int64_t lastValue, std::int64_t& hit) const
{
    const std::int64_t common = m_common;
    if (m_elements <= 0 || common == 0 || common > lastValue)
        return false;
    const std::int64_t start = m_curvalue[wheel];
    const std::int64_t step = m_addvalue[wheel];

    // Each difference without the wheel and the products it moves; values
    // stay below kMaxValue, so these fit 64 bits.
    std::int64_t base[kMaxElements];
    for (int e = 0; e < m_elements; ++e)
        base[e] = m_difference[e] - m_weight[wheel][e] * start;
    if (m_moved) {
        for (int j = m_reactants; j < m_terms; ++j) {
            const int i = m_source[j];
            if (i < 0)
                continue;
            const Ratio& entry = m_rebuild[i][j];
            const std::int64_t fixedValue = i == wheel ? 0 : m_curvalue[i] / entry.reactantFactor * entry.productFactor;
            for (int e = 0; e < m_elements; ++e)
                base[e] += m_weight[j][e] * (fixedValue - m_curvalue[j]);
        }
    }

    std::int64_t u = 0;
    const bool fixed = m_pivot >= 0;
    if (fixed) {
        // One element fixes u; the others must agree.
        const Wide slope = m_slope[m_pivot];
        const std::int64_t b = base[m_pivot];
        if ((slope > 0 ? slope : -slope) > (b > 0 ? Wide{b} : -Wide{b}))
            return false;
        const std::int64_t divisor = static_cast<std::int64_t>(slope);
        u = -b / divisor;
        if (u < 1 || u * divisor != -b || u > lastValue / common)
            return false;
    }
    for (int e = 0; e < m_elements; ++e)
        if (Wide{base[e]} + Wide{u} * m_slope[e] != 0)
            return false;

    if (!fixed) {
        // Every multiple of X balances: take the first one the run reaches,
        // solving u * X = start (mod step).
        const std::int64_t divisor = Gcd(common, step);
        if (start % divisor != 0)
            return false;
        const std::int64_t modulus = step / divisor;
        const Wide residue = Wide{start / divisor % modulus} * Inverse(common / divisor % modulus, modulus) % modulus;
        const Wide first = start / common + 1;
        u = static_cast<std::int64_t>(first + ((residue - first) % modulus + modulus) % modulus);
        if (u > lastValue / common)
            return false;
    }
    const std::int64_t value = u * common;
    if (value <= start || value > lastValue || (step != 1 && (value - start) % step != 0))
        return false;
    hit = value;
    return true;
}
