#include "latticebox.h"

#include <algorithm>
#include <cmath>

using korvel::CeilDiv;
using korvel::ExtendedGcd;
using korvel::FloorDiv;
using korvel::Wide;
using Answer = CLatticeBox::Answer;
using Lattice = CLatticeBox::Lattice;

namespace {

constexpr int N = CLatticeBox::kMaxUnknowns;

// Working values stay below this, so that a sum of two never wraps; past it
// the answer is Undecided.
constexpr Wide kLimit = Wide{1} << 120;
// Nodes one search may visit before it gives up as Undecided.
constexpr std::int64_t kMaxNodes = std::int64_t{1} << 20;
// The largest weight of one unknown in the metric of the reduction.
constexpr Wide kMaxWeight = Wide{1} << 10;

bool Fits(Wide v) { return v > -kLimit && v < kLimit; }

bool Mul(Wide a, Wide b, Wide& out) { return !__builtin_mul_overflow(a, b, &out) && Fits(out); }

// acc += a * b
bool MulAdd(Wide& acc, Wide a, Wide b)
{
    Wide product = 0;
    if (!Mul(a, b, product))
        return false;
    acc += product;
    return Fits(acc);
}

// (a, b) <- (x a + y b, -q a + p b): unimodular when x p + y q = 1.
bool Pair(Wide* a, Wide* b, int length, Wide x, Wide y, Wide p, Wide q)
{
    for (int i = 0; i < length; ++i) {
        Wide first = 0;
        Wide second = 0;
        if (!MulAdd(first, x, a[i]) || !MulAdd(first, y, b[i]) || !MulAdd(second, -q, a[i]) || !MulAdd(second, p, b[i]))
            return false;
        a[i] = first;
        b[i] = second;
    }
    return true;
}

// The pair step that leaves gcd(a[at], b[at]) at `at` in a and 0 in b.
bool Combine(Wide* a, Wide* b, int length, int at)
{
    Wide x = 0;
    Wide y = 0;
    const Wide g = ExtendedGcd(a[at], b[at], x, y);
    return Pair(a, b, length, x, y, a[at] / g, b[at] / g);
}

// a -= r * b
bool Subtract(Wide* a, const Wide* b, Wide r, int length)
{
    for (int i = 0; i < length; ++i)
        if (!MulAdd(a[i], -r, b[i]))
            return false;
    return true;
}

Wide Dot(const Wide* a, const Wide* b, const Wide* weight, int length, bool& fits)
{
    Wide sum = 0;
    for (int i = 0; i < length && fits; ++i) {
        Wide product = 0;
        fits = Mul(a[i], weight[i], product) && MulAdd(sum, product, b[i]);
    }
    return sum;
}

// LLL reduction in the metric sum weight[q] x[q]^2: floating point only picks
// the operations, which are exact and unimodular, so any basis it leaves is
// a basis of the same lattice. Then moves the point near `centre`.
void ReduceBasis(Lattice& lattice, int n, const double* weight, const double* centre)
{
    const int d = lattice.dimension;
    double star[N][N];
    double mu[N][N];
    double norm[N];
    const auto orthogonalise = [&](int i) {
        for (int q = 0; q < n; ++q)
            star[i][q] = static_cast<double>(lattice.basis[i][q]);
        for (int j = 0; j < i; ++j) {
            double dot = 0;
            for (int q = 0; q < n; ++q)
                dot += static_cast<double>(lattice.basis[i][q]) * star[j][q] * weight[q];
            mu[i][j] = norm[j] > 0 ? dot / norm[j] : 0;
            for (int q = 0; q < n; ++q)
                star[i][q] -= mu[i][j] * star[j][q];
        }
        norm[i] = 0;
        for (int q = 0; q < n; ++q)
            norm[i] += star[i][q] * star[i][q] * weight[q];
    };
    if (d > 0)
        orthogonalise(0);
    int k = 1;
    for (int rounds = 0; k < d && rounds < 64 * N * N; ++rounds) {
        orthogonalise(k);
        for (int j = k - 1; j >= 0; --j) {
            const double r = std::nearbyint(mu[k][j]);
            if (r == 0)
                continue;
            if (std::fabs(r) > 1e30 || !Subtract(lattice.basis[k], lattice.basis[j], static_cast<Wide>(r), n))
                return;
            orthogonalise(k);
        }
        if (norm[k] >= (0.99 - mu[k][k - 1] * mu[k][k - 1]) * norm[k - 1]) {
            ++k;
        } else {
            std::swap(lattice.basis[k], lattice.basis[k - 1]);
            k = std::max(k - 1, 1);
            orthogonalise(k - 1);
        }
    }
    for (int i = 0; i < d; ++i)
        orthogonalise(i);
    // Nearest plane: the point moves by lattice vectors only.
    for (int j = d - 1; j >= 0; --j) {
        double dot = 0;
        for (int q = 0; q < n; ++q)
            dot += (static_cast<double>(lattice.point[q]) - centre[q]) * star[j][q] * weight[q];
        const double r = norm[j] > 0 ? std::nearbyint(dot / norm[j]) : 0;
        if (r != 0 && (std::fabs(r) > 1e30 || !Subtract(lattice.point, lattice.basis[j], static_cast<Wide>(r), n)))
            return;
    }
}

// The search over one lattice: level k >= 1 fixes the coefficient of basis
// vector k, bounded by form[k], which every basis vector below k leaves
// unchanged; level 0 is solved exactly, unknown by unknown.
class Enumerator {
public:
    // Forms from the exact Gram-Schmidt directions in the metric `weight`;
    // false when they do not fit.
    bool Build(const Lattice& lattice, int n, const Wide* weight);
    // Forms that are unit vectors: basis vector j is 0 at unknown pivot[k] for every j < k.
    bool BuildUnit(const Lattice& lattice, int n, const int* pivot);

    Answer Find(const Wide* point, const Wide* low, const Wide* high, Wide* solution, std::int64_t& nodes);

private:
    bool Finish();
    Answer Descend(int k, const Wide* u, const Wide* value, Wide* solution);

    int m_n = 0;
    int m_d = 0;
    Wide m_basis[N][N];
    Wide m_form[N][N];
    Wide m_scale[N];      // form[k] . basis[k], above 0
    Wide m_cross[N][N];   // form[k] . basis[j] for j > k
    int m_lowest[N];      // per unknown: the lowest basis vector not 0 there, -1 for none
    const Wide* m_low = nullptr;
    const Wide* m_high = nullptr;
    Wide m_formLow[N];
    Wide m_formHigh[N];
    std::int64_t m_nodes = 0;
};

bool Enumerator::Build(const Lattice& lattice, int n, const Wide* weight)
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
        const Wide next = Dot(m_basis[k], v[k], weight, n, fits);
        for (int i = k + 1; i < m_d && fits; ++i) {
            const Wide lambda = Dot(m_basis[i], v[k], weight, n, fits);
            for (int q = 0; q < n && fits; ++q) {
                Wide sum = 0;
                fits = MulAdd(sum, next, v[i][q]) && MulAdd(sum, -lambda, v[k][q]);
                v[i][q] = sum / delta;
            }
        }
        if (!fits || next <= 0)
            return false;
        Wide common = 0;
        for (int q = 0; q < n && fits; ++q) {
            fits = Mul(v[k][q], weight[q], m_form[k][q]);
            common = korvel::GcdOfMagnitudes(common, m_form[k][q]);
        }
        if (!fits || common == 0)
            return false;
        for (int q = 0; q < n; ++q)
            m_form[k][q] /= common;
        delta = next;
    }
    return Finish();
}

bool Enumerator::BuildUnit(const Lattice& lattice, int n, const int* pivot)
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

bool Enumerator::Finish()
{
    bool fits = true;
    Wide one[N];
    std::fill(one, one + N, Wide{1});
    for (int k = 0; k < m_d && fits; ++k) {
        m_scale[k] = Dot(m_form[k], m_basis[k], one, m_n, fits);
        if (m_scale[k] == 0)
            return false;
        if (m_scale[k] < 0) {
            m_scale[k] = -m_scale[k];
            for (int q = 0; q < m_n; ++q)
                m_form[k][q] = -m_form[k][q];
        }
        for (int j = k + 1; j < m_d && fits; ++j)
            m_cross[k][j] = Dot(m_form[k], m_basis[j], one, m_n, fits);
    }
    for (int q = 0; q < m_n; ++q) {
        m_lowest[q] = -1;
        for (int i = m_d - 1; i >= 0; --i)
            if (m_basis[i][q] != 0)
                m_lowest[q] = i;
    }
    return fits;
}

Answer Enumerator::Find(const Wide* point, const Wide* low, const Wide* high, Wide* solution, std::int64_t& nodes)
{
    m_low = low;
    m_high = high;
    for (int q = 0; q < m_n; ++q)
        if (m_lowest[q] < 0 && (point[q] < low[q] || point[q] > high[q]))
            return Answer::None;
    if (m_d == 0) {
        std::copy(point, point + m_n, solution);
        return Answer::Found;
    }
    Wide value[N];
    for (int k = 1; k < m_d; ++k) {
        Wide lowest = 0;
        Wide highest = 0;
        value[k] = 0;
        for (int q = 0; q < m_n; ++q) {
            const Wide f = m_form[k][q];
            if (f == 0)
                continue;
            if (!MulAdd(lowest, f, f > 0 ? low[q] : high[q]) || !MulAdd(highest, f, f > 0 ? high[q] : low[q])
                || !MulAdd(value[k], f, point[q]))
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

Answer Enumerator::Descend(int k, const Wide* u, const Wide* value, Wide* solution)
{
    if (k == 0) {
        // Exactly: the coefficients that keep each unknown in its bounds.
        Wide from = -kLimit;
        Wide to = kLimit;
        for (int q = 0; q < m_n && from <= to; ++q) {
            if (m_lowest[q] != 0)
                continue;
            korvel::NarrowToMultiples(m_basis[0][q], m_low[q] - u[q], m_high[q] - u[q], from, to);
        }
        if (from > to)
            return Answer::None;
        for (int q = 0; q < m_n; ++q) {
            solution[q] = u[q];
            if (!MulAdd(solution[q], from, m_basis[0][q]))
                return Answer::Undecided;
        }
        return Answer::Found;
    }
    const Wide from = CeilDiv(m_formLow[k] - value[k], m_scale[k]);
    const Wide to = FloorDiv(m_formHigh[k] - value[k], m_scale[k]);
    Wide next[N];
    Wide nextValue[N];
    for (Wide c = from; c <= to; ++c) {
        if (++m_nodes > kMaxNodes)
            return Answer::Undecided;
        bool inside = true;
        for (int q = 0; q < m_n; ++q) {
            next[q] = u[q];
            if (!MulAdd(next[q], c, m_basis[k][q]))
                return Answer::Undecided;
            if (m_lowest[q] == k && (next[q] < m_low[q] || next[q] > m_high[q]))
                inside = false;
        }
        if (!inside)
            continue;
        for (int i = 1; i < k; ++i) {
            nextValue[i] = value[i];
            if (!MulAdd(nextValue[i], c, m_cross[i][k]))
                return Answer::Undecided;
        }
        const Answer answer = Descend(k - 1, next, nextValue, solution);
        if (answer != Answer::None)
            return answer;
    }
    return Answer::None;
}

// The weights of the reduction's metric: each unknown scaled by the width of
// its bounds, so that the box is nearly a cube.
void Weights(const Wide* low, const Wide* high, int n, Wide* weight, double* real, double* centre)
{
    Wide widest = 1;
    for (int q = 0; q < n; ++q)
        widest = std::max(widest, high[q] - low[q] + 1);
    for (int q = 0; q < n; ++q) {
        const Wide ratio = widest / (high[q] - low[q] + 1);
        weight[q] = ratio >= 32 ? kMaxWeight : ratio * ratio;
        real[q] = static_cast<double>(weight[q]);
        centre[q] = (static_cast<double>(low[q]) + static_cast<double>(high[q])) / 2;
    }
}

// Brings the basis to echelon form in the order of the unknowns: vector k
// is 0 at every unknown before pivot[k] and the only one of vectors 0..k
// not 0 at pivot[k], where it is positive; pivot[k] falls as k rises.
bool Echelon(Lattice& lattice, int n, int* pivot)
{
    int top = lattice.dimension - 1;   // vectors 0..top are not placed yet
    for (int q = 0; q < n && top >= 0; ++q) {
        int keep = -1;
        for (int i = 0; i <= top; ++i) {
            if (lattice.basis[i][q] == 0)
                continue;
            if (keep < 0)
                keep = i;
            else if (!Combine(lattice.basis[keep], lattice.basis[i], n, q))
                return false;
        }
        if (keep < 0)
            continue;
        if (lattice.basis[keep][q] < 0)
            for (int t = 0; t < n; ++t)
                lattice.basis[keep][t] = -lattice.basis[keep][t];
        std::swap(lattice.basis[keep], lattice.basis[top]);
        pivot[top--] = q;
    }
    return top < 0;
}

// A lattice made ready for searches in boxes near the one it was built for:
// a reduced copy and its forms, or, when those do not fit, an echelon basis
// with unit forms.
class ReducedSearch {
public:
    bool Build(const Lattice& given, int n, const Wide* low, const Wide* high)
    {
        Wide weight[N];
        double real[N];
        double centre[N];
        Weights(low, high, n, weight, real, centre);
        m_lattice = given;
        ReduceBasis(m_lattice, n, real, centre);
        if (m_enumerator.Build(m_lattice, n, weight))
            return true;
        int pivot[N];
        m_lattice = given;
        return Echelon(m_lattice, n, pivot) && m_enumerator.BuildUnit(m_lattice, n, pivot);
    }

    Answer Find(const Wide* low, const Wide* high, Wide* solution, std::int64_t& nodes)
    {
        return m_enumerator.Find(m_lattice.point, low, high, solution, nodes);
    }

private:
    Lattice m_lattice;
    Enumerator m_enumerator;
};

}  // namespace

void CLatticeBox::Reset(int equations, int unknowns)
{
    m_equations = equations;
    m_unknowns = unknowns;
    m_nodes = 0;
    for (int e = 0; e < equations; ++e) {
        m_target[e] = 0;
        for (int k = 0; k < unknowns; ++k)
            m_coefficient[e][k] = 0;
    }
}


// The integer solutions of the system with the `fixed` unknowns at their low
// bounds, over all unknowns (0 in every basis vector at a fixed one); None
// when it has no whole-number solution at all.
Answer CLatticeBox::SolveSystem(const bool* fixed, const Wide* low, Lattice& lattice) const
{
    int index[N];
    int m = 0;
    for (int q = 0; q < m_unknowns; ++q)
        if (!fixed[q])
            index[m++] = q;
    // Each column holds its entries in the equations that are left, then its
    // column of a unimodular transform; column steps bring the equations to
    // lower echelon form, and the transform records them.
    Wide column[N][kMaxEquations + N];
    Wide target[kMaxEquations];
    int rows = 0;
    for (int e = 0; e < m_equations; ++e) {
        Wide t = m_target[e];
        for (int q = 0; q < m_unknowns; ++q)
            if (fixed[q] && !MulAdd(t, -m_coefficient[e][q], low[q]))
                return Answer::Undecided;
        bool any = false;
        for (int k = 0; k < m; ++k)
            any = any || m_coefficient[e][index[k]] != 0;
        if (!any) {
            if (t != 0)
                return Answer::None;
            continue;
        }
        for (int k = 0; k < m; ++k)
            column[k][rows] = m_coefficient[e][index[k]];
        target[rows++] = t;
    }
    const int length = rows + m;
    for (int k = 0; k < m; ++k)
        for (int j = 0; j < m; ++j)
            column[k][rows + j] = k == j ? 1 : 0;
    int rank = 0;
    int pivotOf[kMaxEquations];
    for (int r = 0; r < rows; ++r) {
        pivotOf[r] = -1;
        for (int k = rank + 1; k < m; ++k)
            if (column[k][r] != 0 && !Combine(column[rank], column[k], length, r))
                return Answer::Undecided;
        if (rank < m && column[rank][r] != 0)
            pivotOf[r] = rank++;
    }
    // One solution: the pivots' coefficients, row by row.
    Wide z[N] = {};
    for (int r = 0; r < rows; ++r) {
        Wide sum = 0;
        for (int k = 0; k < rank; ++k)
            if (!MulAdd(sum, column[k][r], z[k]))
                return Answer::Undecided;
        const Wide rest = target[r] - sum;
        if (pivotOf[r] < 0) {
            if (rest != 0)
                return Answer::None;
            continue;
        }
        const Wide pivot = column[pivotOf[r]][r];
        if (rest % pivot != 0)
            return Answer::None;
        z[pivotOf[r]] = rest / pivot;
    }
    lattice.dimension = m - rank;
    for (int q = 0; q < m_unknowns; ++q) {
        lattice.point[q] = fixed[q] ? low[q] : 0;
        for (int i = 0; i < lattice.dimension; ++i)
            lattice.basis[i][q] = 0;
    }
    for (int k = 0; k < rank; ++k)
        for (int j = 0; j < m; ++j)
            if (!MulAdd(lattice.point[index[j]], z[k], column[k][rows + j]))
                return Answer::Undecided;
    for (int i = 0; i < lattice.dimension; ++i)
        for (int j = 0; j < m; ++j)
            lattice.basis[i][index[j]] = column[rank + i][rows + j];
    return Answer::Found;
}

// The lattice of solutions, with each unknown's bounds tightened to the
// residue class that every solution puts it in. An unknown left with one
// value is fixed, and the system solved again without it.
Answer CLatticeBox::Prepare(Prepared& prepared) const
{
    Lattice& lattice = prepared.lattice;
    Wide* low = prepared.low;
    Wide* high = prepared.high;
    bool fixed[N];
    for (int q = 0; q < m_unknowns; ++q) {
        low[q] = m_low[q];
        high[q] = m_high[q];
        if (low[q] > high[q])
            return Answer::None;
        fixed[q] = low[q] == high[q];
    }
    for (;;) {
        const Answer solved = SolveSystem(fixed, low, lattice);
        if (solved != Answer::Found)
            return solved;
        bool again = false;
        for (int q = 0; q < m_unknowns; ++q) {
            if (fixed[q])
                continue;
            Wide grain = 0;
            for (int i = 0; i < lattice.dimension; ++i)
                grain = korvel::GcdOfMagnitudes(grain, lattice.basis[i][q]);
            const Wide p = lattice.point[q];
            if (grain == 0) {
                if (p < low[q] || p > high[q])
                    return Answer::None;
                low[q] = high[q] = p;
                fixed[q] = true;
                continue;
            }
            low[q] = p + CeilDiv(low[q] - p, grain) * grain;
            high[q] = p + FloorDiv(high[q] - p, grain) * grain;
            if (low[q] > high[q])
                return Answer::None;
            if (low[q] == high[q]) {
                fixed[q] = true;
                again = true;
            }
        }
        if (!again)
            return Answer::Found;
    }
}

CLatticeBox::Answer CLatticeBox::FindAny(std::int64_t* solution)
{
    Prepared prepared;
    const Answer ready = Prepare(prepared);
    if (ready != Answer::Found)
        return ready;
    ReducedSearch search;
    Wide found[N];
    if (!search.Build(prepared.lattice, m_unknowns, prepared.low, prepared.high))
        return Answer::Undecided;
    const Answer answer = search.Find(prepared.low, prepared.high, found, m_nodes);
    for (int q = 0; q < m_unknowns && answer == Answer::Found; ++q)
        solution[q] = static_cast<std::int64_t>(found[q]);
    return answer;
}

// Over an echelon basis the least solution fixes the coefficients from the
// top: the top vector alone moves the first unknown it reaches, so its
// least coefficient from which the vectors below can still reach the box is
// the one to take, found by bisection over searches of that lower lattice.
CLatticeBox::Answer CLatticeBox::FindFirst(std::int64_t* solution)
{
    Prepared prepared;
    const Answer ready = Prepare(prepared);
    if (ready != Answer::Found)
        return ready;
    Lattice& lattice = prepared.lattice;
    const Wide* low = prepared.low;
    const Wide* high = prepared.high;
    const int n = m_unknowns;
    int pivot[N];
    if (!Echelon(lattice, n, pivot))
        return Answer::Undecided;
    Wide u[N];
    std::copy(lattice.point, lattice.point + n, u);
    Lattice lower;
    ReducedSearch search;
    for (int k = lattice.dimension - 1; k >= 0; --k) {
        lower.dimension = k + 1;
        std::copy(u, u + n, lower.point);
        for (int i = 0; i <= k; ++i)
            std::copy(lattice.basis[i], lattice.basis[i] + n, lower.basis[i]);
        if (!search.Build(lower, n, low, high))
            return Answer::Undecided;
        const int r = pivot[k];
        const Wide step = lattice.basis[k][r];
        Wide from = CeilDiv(low[r] - u[r], step);
        Wide bounded[N];
        std::copy(high, high + n, bounded);
        Wide bottom[N];
        std::copy(low, low + n, bottom);
        // Some solution with coefficient k in [from, upto], and that coefficient.
        const auto query = [&](Wide upto, Wide& coefficient) {
            Wide found[N];
            bottom[r] = u[r] + from * step;
            bounded[r] = u[r] + upto * step;
            const Answer answer = search.Find(bottom, bounded, found, m_nodes);
            if (answer == Answer::Found)
                coefficient = (found[r] - u[r]) / step;
            return answer;
        };
        Wide best = 0;
        const Answer any = query(FloorDiv(high[r] - u[r], step), best);
        if (any != Answer::Found)
            return any;
        while (from < best) {
            const Wide middle = from + (best - from - 1) / 2;
            Wide found = 0;
            const Answer answer = query(middle, found);
            if (answer == Answer::Undecided)
                return answer;
            if (answer == Answer::Found)
                best = found;
            else
                from = middle + 1;
        }
        for (int q = 0; q < n; ++q)
            if (!MulAdd(u[q], best, lattice.basis[k][q]))
                return Answer::Undecided;
    }
    for (int q = 0; q < n; ++q) {
        if (u[q] < low[q] || u[q] > high[q])
            return Answer::Undecided;   // a guard: the steps above keep every unknown in its bounds
        solution[q] = static_cast<std::int64_t>(u[q]);
    }
    return Answer::Found;
}
