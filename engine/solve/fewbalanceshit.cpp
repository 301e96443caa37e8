#include "solve/fewbalanceshit.h"

#include <algorithm>
#include <utility>

#include "core/checkedarithmetic.h"

using namespace korvel;

namespace {

// More free parameters than this, or more work, and the counters search:
// past it the listing would cost more than they do. Where the balances are
// the unique one's multiples the listing always costs less.
constexpr int kMaxParameters = 3;
constexpr std::int64_t kMaxWork = 1024;

// Entries of the reduced rows stay below this, so that a row times values
// below kMaxValue, summed over twenty terms, stays far inside 128 bits.
constexpr Wide kLargestEntry = Wide{1} << 40;

Wide FloorDivide(Wide a, Wide b)
{
    const Wide q = Quotient(a, b);
    return (Remainder(a, b) != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

Wide CeilDivide(Wide a, Wide b) { return -FloorDivide(-a, b); }

}   // namespace

CFewBalancesHit::CFewBalancesHit(SearchState& search) : m_search(search) {}

std::optional<SearchOutcome> CFewBalancesHit::Count(std::int64_t budget)
{
    if (m_search.elements < 1 || budget < 1)
        return std::nullopt;
    for (int t = 0; t < m_search.terms; ++t)
        m_source[t] = m_search.linked[t] ? m_search.LastSource(t) : -1;
    const bool listable = Eliminate();
    m_cap = Wide{budget} + 1;
    Wide through = 0;   // the candidates of the sweeps before this one
    for (int sweep = 0; sweep < kSweeps; ++sweep) {
        const int subSearches = sweep == 0 ? 1 : m_search.terms;
        m_layouts.resize(static_cast<std::size_t>(subSearches));
        m_before.resize(static_cast<std::size_t>(subSearches));
        int firstOpen = -1;
        for (int sub = 0; sub < subSearches; ++sub) {
            Layout& layout = m_layouts[static_cast<std::size_t>(sub)];
            Lay(sweep, sub, layout);
            // After the first open sub-search the rest are weighed whole.
            int tested = 0;
            layout.open = firstOpen >= 0 || MayBalance(layout, tested);
            if (!m_multiples && !Spend(m_search.terms * (1 + tested)))
                return std::nullopt;
            if (firstOpen < 0 && layout.open)
                firstOpen = sub;
            m_before[static_cast<std::size_t>(sub)] = through;
            through = std::min(m_cap, through + layout.fresh[0]);
        }
        // A hit lies in an open sub-search, after those before it.
        if (firstOpen >= 0 && m_before[static_cast<std::size_t>(firstOpen)] >= budget) {
            m_search.candidates = budget;
            return SearchOutcome::BudgetSpent;
        }
        if (firstOpen >= 0) {
            if (!listable || !Enumerate(sweep))
                return std::nullopt;
            if (m_found) {
                if (m_place > budget) {
                    m_search.candidates = budget;
                    return SearchOutcome::BudgetSpent;
                }
                m_search.candidates = static_cast<std::int64_t>(m_place);
                m_search.sweep = sweep;
                m_search.subSearch = m_sub;
                std::copy(m_hit, m_hit + m_search.terms, m_search.value);
                return SearchOutcome::Found;
            }
        }
        if (through > budget) {
            m_search.candidates = budget;
            return SearchOutcome::BudgetSpent;
        }
    }
    m_search.candidates = static_cast<std::int64_t>(through);
    return SearchOutcome::Exhausted;
}

// Work in steps of about one product each; false once past what the
// listing may cost before the counters search instead.
bool CFewBalancesHit::Spend(std::int64_t steps)
{
    m_work += steps;
    return m_work <= kMaxWork;
}

// A fraction-free Gauss-Jordan elimination of the element rows, the linked
// products taken as pivots first, so that the parameters left are free
// terms, whose values the sweeps bound.
bool CFewBalancesHit::Eliminate()
{
    using Known = SearchState::Known;
    m_multiples = m_search.known != Known::Nothing;
    m_rows = 0;
    if (m_multiples)
        return true;
    const int terms = m_search.terms;
    m_tests = m_search.elements;
    for (int e = 0; e < m_search.elements; ++e)
        for (int t = 0; t < terms; ++t)
            m_test[e][t] = t < m_search.reactants ? m_search.matrix[t][e] : -std::int64_t{m_search.matrix[t][e]};
    const int elements = m_search.elements;
    Wide rows[kMaxElements][kMaxTerms];
    for (int e = 0; e < elements; ++e)
        for (int t = 0; t < terms; ++t)
            rows[e][t] = t < m_search.reactants ? m_search.matrix[t][e] : -Wide{m_search.matrix[t][e]};
    int order[kMaxTerms];
    int ordered = 0;
    for (int pass = 0; pass < 2; ++pass)
        for (int t = 0; t < terms; ++t)
            if (m_search.linked[t] == (pass == 0))
                order[ordered++] = t;
    bool pivotal[kMaxTerms] = {};
    int rank = 0;
    for (int k = 0; k < terms && rank < elements; ++k) {
        const int column = order[k];
        int best = -1;
        for (int r = rank; r < elements; ++r)
            if (rows[r][column] != 0 && (best < 0 || Abs(rows[r][column]) < Abs(rows[best][column])))
                best = r;
        if (best < 0)
            continue;
        std::swap_ranges(rows[rank], rows[rank] + terms, rows[best]);
        if (rows[rank][column] < 0)
            for (int t = 0; t < terms; ++t)
                rows[rank][t] = -rows[rank][t];
        const Wide gain = rows[rank][column];
        for (int r = 0; r < elements; ++r) {
            const Wide factor = rows[r][column];
            if (r == rank || factor == 0)
                continue;
            Wide common = 0;
            for (int t = 0; t < terms; ++t) {
                rows[r][t] = rows[r][t] * gain - rows[rank][t] * factor;
                common = GcdOfMagnitudes(common, rows[r][t]);
            }
            for (int t = 0; t < terms && common > 1; ++t)
                rows[r][t] /= common;
            for (int t = 0; t < terms; ++t)
                if (Abs(rows[r][t]) >= kLargestEntry) {
                    m_rows = 0;
                    return false;
                }
        }
        m_pivot[rank] = column;
        pivotal[column] = true;
        ++rank;
    }
    m_rows = rank;
    for (int r = 0; r < rank; ++r) {
        m_gain[r] = rows[r][m_pivot[r]];
        std::copy(rows[r], rows[r] + terms, m_row[r]);
        // Entries below 2^40 fit 64 bits.
        for (int t = 0; t < terms; ++t)
            m_test[m_tests][t] = static_cast<std::int64_t>(rows[r][t]);
        ++m_tests;
    }
    m_parameters = 0;
    for (int t = 0; t < terms; ++t)
        if (!pivotal[t])
            m_parameter[m_parameters++] = t;
    return m_parameters >= 1 && m_parameters <= kMaxParameters;
}

// The passes of one sub-search, as the counters lay them out.
void CFewBalancesHit::Lay(int sweep, int sub, Layout& layout) const
{
    const int terms = m_search.terms;
    m_search.StartSubSearch(sweep, sub);
    // Running values, not read back from the tables: a 16-byte load of what
    // was just stored in two halves stalls.
    Wide fresh = 1;
    Wide restart = 1;
    for (int t = terms; t >= 0; --t) {
        if (t < terms && !m_search.linked[t]) {
            layout.reset[t] = m_search.ResetValue(t);
            layout.firstLength[t] = m_search.PassLength(t, m_search.step[t]);
            layout.resetLength[t] = m_search.PassLength(t, layout.reset[t]);
            fresh = std::min(m_cap, fresh + Wide{layout.firstLength[t] - 1} * restart);
            restart = std::min(m_cap, Wide{layout.resetLength[t]} * restart);
        }
        layout.fresh[t] = fresh;
        layout.restart[t] = restart;
    }
}

// Whether some balance may lie among the values the sub-search gives: no
// element row, nor reduced row, keeps away from 0 over them. The first free
// term runs its first pass only; every other runs its first pass and its
// restart passes. `tested` counts the rows asked.
bool CFewBalancesHit::MayBalance(const Layout& layout, int& tested) const
{
    if (m_multiples)
        return true;
    const int terms = m_search.terms;
    std::int64_t low[kMaxTerms];
    std::int64_t high[kMaxTerms];
    bool first = true;
    for (int t = 0; t < terms; ++t) {
        if (m_search.linked[t])
            continue;
        const std::int64_t step = m_search.step[t];
        low[t] = step;
        high[t] = m_search.LastFrom(t, step);
        if (!first)
            high[t] = std::max(high[t], m_search.LastFrom(t, layout.reset[t]));
        first = false;
    }
    for (int j = m_search.reactants; j < terms; ++j)
        if (m_search.linked[j]) {
            const Ratio& ratio = m_search.rebuild[m_source[j]][j];
            low[j] = std::min(m_search.step[j], ratio.Derived(low[m_source[j]]));
            high[j] = std::max(m_search.step[j], ratio.Derived(high[m_source[j]]));
        }
    // A sum that would leave 64 bits proves nothing: the sub-search stays open.
    for (int r = 0; r < m_tests; ++r) {
        ++tested;
        const std::int64_t* row = m_test[r];
        std::int64_t least = 0;
        std::int64_t most = 0;
        bool fits = true;
        for (int t = 0; t < terms && fits; ++t) {
            const std::int64_t a = row[t];
            std::int64_t down = 0;
            std::int64_t up = 0;
            fits = !__builtin_mul_overflow(a, a > 0 ? low[t] : high[t], &down)
                   && !__builtin_mul_overflow(a, a > 0 ? high[t] : low[t], &up)
                   && !__builtin_add_overflow(least, down, &least) && !__builtin_add_overflow(most, up, &most);
        }
        if (fits && (least > 0 || most < 0))
            return false;
    }
    return true;
}

// Lists the balances within the values this sweep reaches, and keeps the
// lowest place among them in this sweep; false past the work allowed.
bool CFewBalancesHit::Enumerate(int sweep)
{
    m_sweep = sweep;
    const std::int64_t top = std::int64_t{kSweepWidth} * (sweep + 1);
    for (int t = 0; t < m_search.terms; ++t) {
        const std::int64_t step = m_search.step[t];
        m_least[t] = step;
        m_most[t] = step >= top ? step : (top + step - 1) / step * step;
    }
    // A linked product starts at its step, and then takes what its last
    // reactant derives, which rounds down (to 0 below the ratio).
    for (int j = m_search.reactants; j < m_search.terms; ++j)
        if (m_search.linked[j]) {
            m_least[j] = 0;
            m_most[j] = std::max(m_search.step[j], m_search.rebuild[m_source[j]][j].Derived(m_most[m_source[j]]));
        }
    m_found = false;
    std::int64_t x[kMaxTerms] = {};
    if (!m_multiples)
        return EnumerateFrom(0, x);
    // Every balance is a multiple of the unique one; none fits 64 bits
    // where the exact balance said so.
    for (std::int64_t factor = 1; m_search.known == SearchState::Known::UniqueBalance; ++factor) {
        for (int t = 0; t < m_search.terms; ++t) {
            x[t] = factor * m_search.unique[t];
            if (x[t] > m_most[t])
                return true;
        }
        Weigh(x);
    }
    return true;
}

bool CFewBalancesHit::EnumerateFrom(int level, std::int64_t* x)
{
    const int q = m_parameter[level];
    const std::int64_t step = m_search.linked[q] ? 1 : m_search.step[q];
    if (level + 1 < m_parameters) {
        for (x[q] = m_least[q]; x[q] <= m_most[q]; x[q] += step) {
            if (!EnumerateFrom(level + 1, x))
                return false;
        }
        return true;
    }
    // The last parameter: each row bounds it to an interval, within which
    // the pivots take their values where the division is exact.
    if (!Spend(m_rows))
        return false;
    Wide low = m_least[q];
    Wide high = m_most[q];
    Wide rest[kMaxElements];
    for (int r = 0; r < m_rows && low <= high; ++r) {
        Wide c = 0;
        for (int p = 0; p + 1 < m_parameters; ++p)
            c += m_row[r][m_parameter[p]] * x[m_parameter[p]];
        rest[r] = c;
        // gain * least <= -(c + a x) <= gain * most
        const int pivot = m_pivot[r];
        const Wide a = m_row[r][q];
        const Wide from = -m_gain[r] * m_most[pivot] - c;
        const Wide to = -m_gain[r] * m_least[pivot] - c;
        if (a == 0) {
            if (from > 0 || to < 0)
                return true;
        } else if (a > 0) {
            low = std::max(low, CeilDivide(from, a));
            high = std::min(high, FloorDivide(to, a));
        } else {
            low = std::max(low, CeilDivide(to, a));
            high = std::min(high, FloorDivide(from, a));
        }
    }
    if (low > high)
        return true;
    if (step > 1)
        low = CeilDivide(low, step) * step;
    for (Wide value = low; value <= high; value += step) {
        if (!Spend(m_rows))
            return false;
        x[q] = static_cast<std::int64_t>(value);
        bool whole = true;
        for (int r = 0; r < m_rows && whole; ++r) {
            const Wide numerator = -(rest[r] + m_row[r][q] * value);
            whole = Remainder(numerator, m_gain[r]) == 0;
            x[m_pivot[r]] = static_cast<std::int64_t>(Quotient(numerator, m_gain[r]));
        }
        if (whole)
            Weigh(x);
    }
    return true;
}

// The balance's place in this sweep: in the first of its sub-searches that
// holds it, those before it hold none.
void CFewBalancesHit::Weigh(const std::int64_t* x)
{
    for (std::size_t sub = 0; sub < m_layouts.size(); ++sub) {
        if (!m_layouts[sub].open)
            continue;
        m_work += m_search.terms;
        const std::optional<Wide> rank = Rank(m_layouts[sub], x);
        if (!rank)
            continue;
        const Wide place = std::min(m_cap, m_before[sub] + *rank + 1);
        if (!m_found || place < m_place) {
            m_found = true;
            m_place = place;
            m_sub = static_cast<int>(sub);
            std::copy(x, x + m_search.terms, m_hit);
        }
        return;
    }
}

// The candidates before x in the sub-search, or nothing where x is not one
// of its candidates. A free term runs its first pass while every free term
// before it still holds its start value, and its restart pass after. A
// linked product holds its step until a reactant up to its last one has
// advanced, and what that reactant derives from then on.
std::optional<CFewBalancesHit::Wide> CFewBalancesHit::Rank(const Layout& layout, const std::int64_t* x) const
{
    Wide rank = 0;
    bool atStart = true;
    bool startThrough[kMaxTerms];   // whether every term up to t holds its start value
    for (int t = 0; t < m_search.terms; ++t) {
        if (m_search.linked[t]) {
            const int source = m_source[t];
            const std::int64_t value = startThrough[source] ? m_search.step[t]
                                                            : m_search.rebuild[source][t].Derived(x[source]);
            if (x[t] != value)
                return std::nullopt;
            continue;
        }
        const std::int64_t step = m_search.step[t];
        const std::int64_t from = atStart ? step : layout.reset[t];
        const std::int64_t length = atStart ? layout.firstLength[t] : layout.resetLength[t];
        if (x[t] < from || (x[t] - from) % step != 0)
            return std::nullopt;
        const std::int64_t index = (x[t] - from) / step;
        if (index >= length)
            return std::nullopt;
        if (atStart) {
            if (index > 0) {
                rank += layout.fresh[t + 1] + Wide{index - 1} * layout.restart[t + 1];
                atStart = false;
            }
        } else {
            rank += Wide{index} * layout.restart[t + 1];
        }
        rank = std::min(rank, m_cap);
        startThrough[t] = atStart;
    }
    return rank;
}
