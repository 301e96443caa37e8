/*
 * Searches for a lattice point in a box, depth first over the basis coefficients, from the last
 * vector down to vector 0. Build or BuildUnit must come first: either sets the basis and one
 * linear form a level, then Finish derives the scales and cross products from them. Find ranges
 * the forms over the box and starts Descend, which hands the current point and its form values
 * down the levels.
 */
#include "solve/latticeenumerator.h"

using korvel::CeilDiv;
using korvel::FloorDiv;
using korvel::MultiplyAddInRange;
using korvel::MultiplyInRange;
using korvel::WeightedDot;
using Answer = korvel::LatticeAnswer;

// Form k is orthogonal in the metric to vectors 0..k-1, so the coefficients chosen after level k
// leave its value alone.
bool CLatticeEnumerator::Build(const Lattice& lattice, int n, const Wide* weight)
{
    m_n = n;
    m_d = lattice.dimension;
    Wide v[N][N];
    for (int i = 0; i < m_d; ++i)
        for (int q = 0; q < n; ++q)
            m_basis[i][q] = v[i][q] = lattice.basis[i][q];
    // Fraction-free Gram-Schmidt: v[k] becomes delta_k times the k-th
    // orthogonal vector, delta_k the Gram determinant of the first k vectors,
    // and every division is exact.
    Wide delta = 1;
    bool fits = true;
    for (int k = 0; k < m_d; ++k) {
        const Wide next = WeightedDot(m_basis[k], v[k], weight, n, fits);
        for (int i = k + 1; i < m_d && fits; ++i) {
            const Wide lambda = WeightedDot(m_basis[i], v[k], weight, n, fits);
            for (int q = 0; q < n && fits; ++q) {
                Wide sum = 0;
                fits = MultiplyAddInRange(sum, next, v[i][q]) && MultiplyAddInRange(sum, -lambda, v[k][q]);
                v[i][q] = korvel::Quotient(sum, delta);
            }
        }
        // next is the Gram determinant of the first k + 1 vectors; zero means vector k depends on
        // those before it.
        if (!fits || next <= 0)
            return false;
        Wide common = 0;
        for (int q = 0; q < n && fits; ++q) {
            fits = MultiplyInRange(v[k][q], weight[q], m_form[k][q]);
            common = korvel::GcdOfMagnitudes(common, m_form[k][q]);
        }
        if (!fits || common == 0)
            return false;
        // A smaller multiple of the form gives the same bounds and keeps later sums in range.
        for (int q = 0; q < n; ++q)
            m_form[k][q] = korvel::Quotient(m_form[k][q], common);
        delta = next;
    }
    return Finish();
}

// Level k bounds unknown pivot[k] itself. With the basis EchelonBasis leaves, higher levels settle
// earlier unknowns and coefficients rise from their least, so the first point found is the
// lexicographically least.
bool CLatticeEnumerator::BuildUnit(const Lattice& lattice, int n, const int* pivot)
{
    m_n = n;
    m_d = lattice.dimension;
    for (int i = 0; i < m_d; ++i)
        for (int q = 0; q < n; ++q) {
            m_basis[i][q] = lattice.basis[i][q];
            m_form[i][q] = q == pivot[i] ? 1 : 0;
        }
    return Finish();
}

bool CLatticeEnumerator::Finish()
{
    bool fits = true;
    Wide one[N];
    std::fill(one, one + N, Wide{1});
    for (int k = 0; k < m_d && fits; ++k) {
        m_scale[k] = WeightedDot(m_form[k], m_basis[k], one, m_n, fits);
        if (m_scale[k] == 0)
            return false;
        // Descend divides by the scale to bound the coefficient, and a negative divisor would swap
        // the two ends.
        if (m_scale[k] < 0) {
            m_scale[k] = -m_scale[k];
            for (int q = 0; q < m_n; ++q)
                m_form[k][q] = -m_form[k][q];
        }
        for (int j = k + 1; j < m_d && fits; ++j)
            m_cross[k][j] = WeightedDot(m_form[k], m_basis[j], one, m_n, fits);
    }
    // Once level m_lowest[q] has its coefficient, unknown q is final and can be tested against its
    // bounds.
    for (int q = 0; q < m_n; ++q) {
        m_lowest[q] = -1;
        for (int i = m_d - 1; i >= 0; --i)
            if (m_basis[i][q] != 0)
                m_lowest[q] = i;
    }
    return fits;
}

Answer CLatticeEnumerator::Find(const Wide* point, const Wide* low, const Wide* high, Wide* solution, std::int64_t& nodes,
                                std::int64_t limit)
{
    m_limit = limit;
    m_low = low;
    m_high = high;
    // No basis vector moves these unknowns, so the given point alone settles them.
    for (int q = 0; q < m_n; ++q)
        if (m_lowest[q] < 0 && (point[q] < low[q] || point[q] > high[q]))
            return Answer::None;
    if (m_d == 0) {
        std::copy(point, point + m_n, solution);
        return Answer::Found;
    }
    Wide value[N];
    // Level 0 is solved directly and needs no form. A negative factor reaches its least sum at the
    // high bound, hence the swapped ends.
    for (int k = 1; k < m_d; ++k) {
        Wide lowest = 0;
        Wide highest = 0;
        value[k] = 0;
        for (int q = 0; q < m_n; ++q) {
            const Wide f = m_form[k][q];
            if (f == 0)
                continue;
            if (!MultiplyAddInRange(lowest, f, f > 0 ? low[q] : high[q])
                || !MultiplyAddInRange(highest, f, f > 0 ? high[q] : low[q]) || !MultiplyAddInRange(value[k], f, point[q]))
                return Answer::Undecided;
        }
        m_formLow[k] = lowest;
        m_formHigh[k] = highest;
    }
    m_nodes = nodes;
    const Answer answer = Descend(m_d - 1, point, value, solution);
    nodes = m_nodes;
    return answer;
}

Answer CLatticeEnumerator::Descend(int k, const Wide* u, const Wide* value, Wide* solution)
{
    if (k == 0) {
        // Exactly: the coefficients that keep each unknown in its bounds.
        Wide from = -korvel::kWorkingLimit;
        Wide to = korvel::kWorkingLimit;
        for (int q = 0; q < m_n && from <= to; ++q) {
            if (m_lowest[q] != 0)
                continue;
            korvel::NarrowToMultiples(m_basis[0][q], m_low[q] - u[q], m_high[q] - u[q], from, to);
        }
        if (from > to)
            return Answer::None;
        for (int q = 0; q < m_n; ++q) {
            solution[q] = u[q];
            if (!MultiplyAddInRange(solution[q], from, m_basis[0][q]))
                return Answer::Undecided;
        }
        return Answer::Found;
    }
    // Each unit of c moves the form by m_scale[k]. With a form range of -3..10, value 1 and scale
    // 4, c runs from -1 to 2, giving -3, 1, 5 and 9.
    const Wide from = CeilDiv(m_formLow[k] - value[k], m_scale[k]);
    const Wide to = FloorDiv(m_formHigh[k] - value[k], m_scale[k]);
    Wide next[N];
    Wide nextValue[N];
    for (Wide c = from; c <= to; ++c) {
        // The count continues from the caller's nodes, so the limit covers the running total;
        // level 0 adds nothing.
        if (++m_nodes > m_limit)
            return Answer::Undecided;
        bool inside = true;
        for (int q = 0; q < m_n; ++q) {
            next[q] = u[q];
            if (!MultiplyAddInRange(next[q], c, m_basis[k][q]))
                return Answer::Undecided;
            if (m_lowest[q] == k && (next[q] < m_low[q] || next[q] > m_high[q]))
                inside = false;
        }
        if (!inside)
            continue;
        // Only the forms of levels still to come are updated, each by its product with vector k.
        for (int i = 1; i < k; ++i) {
            nextValue[i] = value[i];
            if (!MultiplyAddInRange(nextValue[i], c, m_cross[i][k]))
                return Answer::Undecided;
        }
        const Answer answer = Descend(k - 1, next, nextValue, solution);
        // Undecided ends the search as well: None is an answer only when no branch was cut short.
        if (answer != Answer::None)
            return answer;
    }
    return Answer::None;
}
