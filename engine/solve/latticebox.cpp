#include "solve/latticebox.h"

#include <algorithm>
#include <cmath>

using korvel::CeilDiv;
using korvel::FloorDiv;
using korvel::Wide;
using Answer = CLatticeBox::Answer;
using Lattice = CLatticeBox::Lattice;

namespace {

constexpr int N = CLatticeBox::kMaxUnknowns;

// Working values stay below this, so that a sum of two never wraps; past it
// the answer is Undecided.
constexpr Wide kLimit = Wide{1} << 120;
// Where the meeting in the middle is possible, the lattice search goes
// first, for at most a quarter as many nodes as the meeting would take
// steps: it often proves a box empty in a handful of nodes, and where it
// does not, the meeting costs little more than it would have alone.
constexpr std::int64_t kMeetingShare = 4;
// The largest weight of one unknown in the metric of the reduction.
constexpr Wide kMaxWeight = Wide{1} << 10;
// The meeting in the middle runs where neither half of the box holds more
// value combinations than this: about as many steps as a lattice search of
// a box that small visits, and never more.
constexpr std::int64_t kMaxHalf = std::int64_t{1} << 15;
// Eliminations kept per box, one for each set of unknowns held at one value.
constexpr std::size_t kMaxSolved = 8;
// A basis whose entries grow past this is reduced before the next step.
constexpr Wide kLarge = Wide{1} << 24;

bool Fits(Wide v) { return v > -kLimit && v < kLimit; }

Wide Abs(Wide v) { return v < 0 ? -v : v; }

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

// Copies the used part of a lattice: the whole struct is mostly unused room.
void Copy(const Lattice& from, int n, Lattice& to)
{
    to.dimension = from.dimension;
    std::copy(from.point, from.point + n, to.point);
    for (int i = 0; i < from.dimension; ++i)
        std::copy(from.basis[i], from.basis[i] + n, to.basis[i]);
}

Wide Largest(const Lattice& lattice, int n)
{
    Wide largest = 0;
    for (int i = 0; i < lattice.dimension; ++i)
        for (int q = 0; q < n; ++q)
            largest = std::max(largest, Abs(lattice.basis[i][q]));
    return largest;
}

// Gram-Schmidt of basis vector i against those before it, in the metric
// sum weight[q] x[q]^2, in floating point.
void Orthogonalise(const Lattice& lattice, int n, const double* weight, int i, double (*star)[N], double (*mu)[N],
                   double* norm)
{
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
}

// LLL reduction in the metric sum weight[q] x[q]^2: floating point only picks
// the operations, which are exact and unimodular, so any basis it leaves is
// a basis of the same lattice.
void ReduceBasis(Lattice& lattice, int n, const double* weight)
{
    const int d = lattice.dimension;
    double star[N][N];
    double mu[N][N];
    double norm[N];
    if (d > 0)
        Orthogonalise(lattice, n, weight, 0, star, mu, norm);
    int k = 1;
    for (int rounds = 0; k < d && rounds < 64 * N * N; ++rounds) {
        Orthogonalise(lattice, n, weight, k, star, mu, norm);
        for (int j = k - 1; j >= 0; --j) {
            const double r = std::nearbyint(mu[k][j]);
            if (r == 0)
                continue;
            if (std::fabs(r) > 1e30 || !Subtract(lattice.basis[k], lattice.basis[j], static_cast<Wide>(r), n))
                return;
            Orthogonalise(lattice, n, weight, k, star, mu, norm);
        }
        if (norm[k] >= (0.99 - mu[k][k - 1] * mu[k][k - 1]) * norm[k - 1]) {
            ++k;
        } else {
            std::swap(lattice.basis[k], lattice.basis[k - 1]);
            k = std::max(k - 1, 1);
            Orthogonalise(lattice, n, weight, k - 1, star, mu, norm);
        }
    }
}

// Moves `point` by lattice vectors to near `centre` (nearest plane), given
// the basis's Gram-Schmidt vectors in unit weights; false when a value would
// leave the working range.
bool NearestPlane(const Lattice& lattice, int n, const double (*star)[N], const double* norm, const double* centre,
                  Wide* point)
{
    for (int j = lattice.dimension - 1; j >= 0; --j) {
        double dot = 0;
        for (int q = 0; q < n; ++q)
            dot += (static_cast<double>(point[q]) - centre[q]) * star[j][q];
        const double r = norm[j] > 0 ? std::nearbyint(dot / norm[j]) : 0;
        if (r != 0 && (std::fabs(r) > 1e30 || !Subtract(point, lattice.basis[j], static_cast<Wide>(r), n)))
            return false;
    }
    return true;
}

class Enumerator {
public:
    // Forms from the exact Gram-Schmidt directions in the metric `weight`;
    // false when they do not fit.
    bool Build(const Lattice& lattice, int n, const Wide* weight);
    // Forms that are unit vectors: basis vector j is 0 at unknown pivot[k] for every j < k.
    bool BuildUnit(const Lattice& lattice, int n, const int* pivot);

    // Undecided once `nodes` passes `limit`.
    Answer Find(const Wide* point, const Wide* low, const Wide* high, Wide* solution, std::int64_t& nodes,
                std::int64_t limit);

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
    std::int64_t m_limit = 0;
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
                v[i][q] = korvel::Quotient(sum, delta);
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
            m_form[k][q] = korvel::Quotient(m_form[k][q], common);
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

Answer Enumerator::Find(const Wide* point, const Wide* low, const Wide* high, Wide* solution, std::int64_t& nodes,
                        std::int64_t limit)
{
    m_limit = limit;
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
        if (++m_nodes > m_limit)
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
// The weights of the reduction's metric: each unknown scaled by the width of
// its bounds, so that the box is nearly a cube.
void Weights(const Wide* low, const Wide* high, int n, Wide* weight, double* real)
{
    Wide widest = 1;
    for (int q = 0; q < n; ++q)
        widest = std::max(widest, high[q] - low[q] + 1);
    for (int q = 0; q < n; ++q) {
        const Wide ratio = widest / (high[q] - low[q] + 1);
        weight[q] = ratio >= 32 ? kMaxWeight : ratio * ratio;
        real[q] = static_cast<double>(weight[q]);
    }
}

// Brings the basis to echelon form in the order of the unknowns: vector k
// is 0 at every unknown before pivot[k] and the only one of vectors 0..k
// not 0 at pivot[k], where it is positive; pivot[k] falls as k rises.
// Euclid's steps across the vectors not yet placed clear each unknown;
// reducing those vectors whenever they grow keeps the values small.
bool Echelon(Lattice& lattice, int n, int* pivot)
{
    double unit[N];
    std::fill(unit, unit + N, 1.0);
    int top = lattice.dimension - 1;   // vectors 0..top are not placed yet
    for (int q = 0; q < n && top >= 0; ++q) {
        int keep = -1;
        for (;;) {
            keep = -1;
            for (int i = 0; i <= top; ++i)
                if (lattice.basis[i][q] != 0 && (keep < 0 || Abs(lattice.basis[i][q]) < Abs(lattice.basis[keep][q])))
                    keep = i;
            if (keep < 0)
                break;
            bool others = false;
            for (int i = 0; i <= top; ++i) {
                if (i == keep || lattice.basis[i][q] == 0)
                    continue;
                if (!Subtract(lattice.basis[i], lattice.basis[keep], FloorDiv(lattice.basis[i][q], lattice.basis[keep][q]), n))
                    return false;
                others = others || lattice.basis[i][q] != 0;
            }
            if (!others)
                break;
        }
        if (keep < 0)
            continue;
        if (lattice.basis[keep][q] < 0)
            for (int t = 0; t < n; ++t)
                lattice.basis[keep][t] = -lattice.basis[keep][t];
        std::swap(lattice.basis[keep], lattice.basis[top]);
        pivot[top--] = q;
        // The vectors left span the same lattice once reduced.
        const int all = lattice.dimension;
        lattice.dimension = top + 1;
        if (Largest(lattice, n) > kLarge)
            ReduceBasis(lattice, n, unit);
        lattice.dimension = all;
    }
    return top < 0;
}

// A lattice made ready for searches in boxes of one metric: a reduced copy
// of its basis and its forms, or, when those do not fit, an echelon basis
// with unit forms.
class ReducedSearch {
public:
    bool Build(const Lattice& given, int n, const Wide* weight, const double* real)
    {
        Copy(given, n, m_lattice);
        ReduceBasis(m_lattice, n, real);
        if (m_enumerator.Build(m_lattice, n, weight))
            return true;
        int pivot[N];
        Copy(given, n, m_lattice);
        return Echelon(m_lattice, n, pivot) && m_enumerator.BuildUnit(m_lattice, n, pivot);
    }

    // `point`: any point of the lattice.
    Answer Find(const Wide* point, const Wide* low, const Wide* high, Wide* solution, std::int64_t& nodes,
                std::int64_t limit)
    {
        return m_enumerator.Find(point, low, high, solution, nodes, limit);
    }

private:
    Lattice m_lattice;
    Enumerator m_enumerator;
};

std::uint64_t Hash(const std::int64_t* sum, int rows)
{
    std::uint64_t h = 0x9e3779b97f4a7c15u;
    for (int i = 0; i < rows; ++i) {
        h = (h ^ static_cast<std::uint64_t>(sum[i])) * 0xff51afd7ed558ccdu;
        h ^= h >> 32;
    }
    return h;
}

// Counts through the values of unknowns [from, to) in counting order, the
// last fastest, keeping sum[i] = the sum of column[q][i] * value[q] over them.
class Odometer {
public:
    Odometer(const std::int64_t* low, const std::int64_t* high, const std::int64_t* grain,
             const std::int64_t (*column)[4], int rows, int from, int to)
        : m_low(low), m_high(high), m_grain(grain), m_column(column), m_rows(rows), m_from(from), m_to(to)
    {
        for (int i = 0; i < rows; ++i) {
            sum[i] = 0;
            for (int q = from; q < to; ++q)
                sum[i] += column[q][i] * low[q];
        }
        for (int q = from; q < to; ++q)
            value[q] = low[q];
    }

    // False after the last combination.
    bool Next()
    {
        for (int q = m_to - 1; q >= m_from; --q) {
            if (value[q] < m_high[q]) {
                value[q] += m_grain[q];
                for (int i = 0; i < m_rows; ++i)
                    sum[i] += m_column[q][i] * m_grain[q];
                return true;
            }
            for (int i = 0; i < m_rows; ++i)
                sum[i] -= m_column[q][i] * (value[q] - m_low[q]);
            value[q] = m_low[q];
        }
        return false;
    }

    std::int64_t value[N];
    std::int64_t sum[4];

private:
    const std::int64_t* m_low;
    const std::int64_t* m_high;
    const std::int64_t* m_grain;
    const std::int64_t (*m_column)[4];
    int m_rows;
    int m_from;
    int m_to;
};



}  // namespace

// The homogeneous elimination for one set of unknowns held at one value:
// everything but the point, which each question's targets give. Replaying
// it for targets t: along the live equations, rest = t minus what the held
// unknowns and the steps so far give; a dependent equation needs rest 0, an
// independent one moves the point by rest / gain times its dropped vector.
struct CLatticeBox::Solved {
    Solved() {}   // the tables are filled as far as the system uses them

    std::uint32_t fixed = 0;
    std::int64_t used = 0;       // when last asked for; 0 for an entry free for reuse
    bool usable = false;         // false when the elimination left the working range
    int drops = 0;
    int dropOf[kMaxEquations];   // per live equation: its dropped vector, -1 when it depends on earlier ones
    int before[kMaxEquations];   // per live equation: the vectors dropped before it
    Wide dropped[N][N];
    Wide gain[N];
    std::vector<Wide> cross;     // [live equation][dropped vector]: the equation's value at the vector
    Lattice kernel;              // its point unused
    Wide grain[N];               // per unknown: the gcd of the kernel's entries
    double star[N][N];           // the kernel's Gram-Schmidt vectors in unit weights
    double norm[N];
    // The reduced search last built, and the weights it was built for.
    ReducedSearch search;
    Wide weight[N];
    bool built = false;
    bool buildable = false;
};


// Tables are filled as far as the system uses them, never cleared whole.
CLatticeBox::CLatticeBox() {}
CLatticeBox::~CLatticeBox() = default;

void CLatticeBox::Reset(int equations, int unknowns)
{
    m_equations = equations;
    m_unknowns = unknowns;
    m_nodes = 0;
    m_sealed = false;
    // The entries stay allocated for the next system.
    for (const auto& solved : m_solved)
        solved->used = 0;
    for (int e = 0; e < equations; ++e)
        for (int k = 0; k < unknowns; ++k)
            m_coefficient[e][k] = 0;
}

// What the system alone gives: its live equations; independent ones that
// span them (a consistent system holds where they hold); and the normals
// of the facets of the set of their sums over a box: in two equations one
// across each unknown's column, in three one across each pair of columns.
// With more equations the rows alone serve, a necessary condition only.
void CLatticeBox::Seal()
{
    m_sealed = true;
    m_lives = 0;
    for (int e = 0; e < m_equations; ++e)
        if (std::any_of(m_coefficient[e], m_coefficient[e] + m_unknowns, [](Wide v) { return v != 0; }))
            m_live[m_lives++] = e;
    m_rows = 0;
    m_normals = 0;
    m_normal.clear();
    Wide reduced[kMaxRows][N];
    int lead[kMaxRows];
    for (int i = 0; i < m_lives; ++i) {
        const int e = m_live[i];
        Wide row[N];
        std::copy(m_coefficient[e], m_coefficient[e] + m_unknowns, row);
        for (int r = 0; r < m_rows; ++r) {
            const Wide factor = row[lead[r]];
            if (factor == 0)
                continue;
            Wide common = 0;
            for (int q = 0; q < m_unknowns; ++q) {
                Wide value = 0;
                if (!MulAdd(value, row[q], reduced[r][lead[r]]) || !MulAdd(value, -factor, reduced[r][q])) {
                    m_rows = -1;
                    return;
                }
                row[q] = value;
                common = korvel::GcdOfMagnitudes(common, value);
            }
            for (int q = 0; q < m_unknowns && common > 1; ++q)
                row[q] = korvel::Quotient(row[q], common);
        }
        const int first = static_cast<int>(std::find_if(row, row + m_unknowns, [](Wide v) { return v != 0; }) - row);
        if (first == m_unknowns)
            continue;
        if (m_rows == kMaxRows) {
            m_rows = -1;
            return;
        }
        std::copy(row, row + m_unknowns, reduced[m_rows]);
        lead[m_rows] = first;
        m_row[m_rows++] = e;
    }
    const auto add = [&](const Wide* multiplier) {
        const std::size_t at = m_normal.size();
        m_normal.resize(at + static_cast<std::size_t>(m_unknowns));
        bool fits = true;
        bool any = false;
        for (int q = 0; q < m_unknowns && fits; ++q) {
            Wide& value = m_normal[at + static_cast<std::size_t>(q)];
            value = 0;
            for (int i = 0; i < m_rows && fits; ++i)
                fits = MulAdd(value, multiplier[i], m_coefficient[m_row[i]][q]);
            any = any || value != 0;
        }
        if (!fits || !any || m_normals == kMaxNormals) {
            m_normal.resize(at);
            return;
        }
        std::copy(multiplier, multiplier + kMaxRows, m_multiplier[m_normals++]);
    };
    const auto column = [&](int q, int i) { return m_coefficient[m_row[i]][q]; };
    for (int i = 0; i < m_rows; ++i) {
        Wide unit[kMaxRows] = {};
        unit[i] = 1;
        add(unit);
    }
    if (m_rows == 2)
        for (int q = 0; q < m_unknowns; ++q) {
            const Wide across[kMaxRows] = {column(q, 1), -column(q, 0)};
            add(across);
        }
    if (m_rows == 3)
        for (int q = 0; q < m_unknowns; ++q)
            for (int p = q + 1; p < m_unknowns; ++p) {
                Wide across[kMaxRows] = {};
                bool fits = true;
                for (int i = 0; i < 3 && fits; ++i) {
                    const int j = (i + 1) % 3;
                    const int k = (i + 2) % 3;
                    fits = MulAdd(across[i], column(q, j), column(p, k)) && MulAdd(across[i], -column(q, k), column(p, j));
                }
                if (fits)
                    add(across);
            }
    // Normals this large leave the bounds too little room in 64 bits.
    constexpr Wide kSmall = Wide{1} << 52;
    m_normal64.clear();
    m_normalReach = 0;
    m_multiplierReach = 0;
    for (int k = 0; k < m_normals; ++k) {
        Wide reach = 0;
        for (int q = 0; q < m_unknowns; ++q)
            reach += Abs(m_normal[static_cast<std::size_t>(k * m_unknowns + q)]);
        Wide multipliers = 0;
        for (int i = 0; i < kMaxRows; ++i) {
            multipliers += Abs(m_multiplier[k][i]);
            m_multiplier64[k][i] = static_cast<std::int64_t>(m_multiplier[k][i]);
        }
        m_normalReach = std::max(m_normalReach, reach);
        m_multiplierReach = std::max(m_multiplierReach, multipliers);
    }
    if (m_normalReach < kSmall && m_multiplierReach < kSmall)
        m_normal64.assign(m_normal.begin(), m_normal.end());
}

// The elimination for the unknowns in `fixed`, kept for later questions
// (the least recently used one makes room). The live equations are taken one
// at a time: Euclid's steps across the basis vectors' values in the next
// equation leave their greatest common divisor in one vector, which is
// dropped, and 0 in the others, the new basis; reducing the basis whenever
// its entries grow keeps every value small.
CLatticeBox::Solved& CLatticeBox::SolvedFor(std::uint32_t fixed)
{
    ++m_uses;
    for (const auto& solved : m_solved)
        if (solved->used > 0 && solved->fixed == fixed) {
            solved->used = m_uses;
            return *solved;
        }
    if (m_solved.size() < kMaxSolved)
        m_solved.push_back(std::make_unique<Solved>());
    // A free entry, or the least recently used one.
    Solved& s = **std::min_element(m_solved.begin(), m_solved.end(),
                                   [](const auto& a, const auto& b) { return a->used < b->used; });
    s.built = false;
    s.usable = false;
    s.drops = 0;
    s.fixed = fixed;
    s.used = m_uses;
    const int n = m_unknowns;
    double unit[N];
    std::fill(unit, unit + N, 1.0);
    Lattice& lattice = s.kernel;
    int& d = lattice.dimension;
    d = 0;
    for (int q = 0; q < n; ++q) {
        lattice.point[q] = 0;
        if ((fixed >> q & 1) == 0) {
            for (int t = 0; t < n; ++t)
                lattice.basis[d][t] = t == q ? 1 : 0;
            ++d;
        }
    }
    for (int i = 0; i < m_lives; ++i) {
        const Wide* row = m_coefficient[m_live[i]];
        s.before[i] = s.drops;
        s.dropOf[i] = -1;
        Wide value[N];
        bool fits = true;
        for (int k = 0; k < d && fits; ++k) {
            value[k] = 0;
            for (int q = 0; q < n && fits; ++q)
                fits = MulAdd(value[k], row[q], lattice.basis[k][q]);
        }
        if (!fits)
            return s;
        int keep = -1;
        for (;;) {
            keep = -1;
            for (int k = 0; k < d; ++k)
                if (value[k] != 0 && (keep < 0 || Abs(value[k]) < Abs(value[keep])))
                    keep = k;
            if (keep < 0)
                break;
            bool others = false;
            for (int k = 0; k < d; ++k) {
                if (k == keep || value[k] == 0)
                    continue;
                const Wide q = FloorDiv(value[k], value[keep]);
                if (!Subtract(lattice.basis[k], lattice.basis[keep], q, n))
                    return s;
                value[k] -= q * value[keep];
                others = others || value[k] != 0;
            }
            if (!others)
                break;
        }
        if (keep < 0)
            continue;
        std::copy(lattice.basis[keep], lattice.basis[keep] + n, s.dropped[s.drops]);
        s.gain[s.drops] = value[keep];
        s.dropOf[i] = s.drops++;
        std::swap(lattice.basis[keep], lattice.basis[d - 1]);
        --d;
        if (Largest(lattice, n) > kLarge)
            ReduceBasis(lattice, n, unit);
    }
    ReduceBasis(lattice, n, unit);
    s.cross.assign(static_cast<std::size_t>(m_lives) * static_cast<std::size_t>(s.drops), 0);
    for (int i = 0; i < m_lives; ++i)
        for (int j = 0; j < s.before[i]; ++j)
            for (int q = 0; q < n; ++q)
                if (!MulAdd(s.cross[static_cast<std::size_t>(i * s.drops + j)], m_coefficient[m_live[i]][q], s.dropped[j][q]))
                    return s;
    double mu[N][N];
    for (int k = 0; k < d; ++k)
        Orthogonalise(lattice, n, unit, k, s.star, mu, s.norm);
    for (int q = 0; q < n; ++q) {
        s.grain[q] = 0;
        for (int k = 0; k < d; ++k)
            s.grain[q] = korvel::GcdOfMagnitudes(s.grain[q], lattice.basis[k][q]);
    }
    s.usable = true;
    return s;
}

// The lattice of solutions of this question, each unknown's bounds tightened
// to the residue class every solution puts it in; an unknown left with one
// value joins the held ones. None as soon as some equation cannot hold, or
// no real numbers in the box solve the system.
CLatticeBox::Answer CLatticeBox::Prepare(Prepared& prepared)
{
    if (!m_sealed)
        Seal();
    const int n = m_unknowns;
    Wide* low = prepared.low;
    Wide* high = prepared.high;
    for (int e = 0, i = 0; e < m_equations; ++e) {
        if (i < m_lives && m_live[i] == e)
            ++i;
        else if (m_target[e] != 0)
            return Answer::None;
    }
    std::uint32_t fixed = 0;
    double centre[N];
    for (int q = 0; q < n; ++q) {
        low[q] = m_low[q];
        high[q] = m_high[q];
        if (low[q] > high[q])
            return Answer::None;
        if (low[q] == high[q])
            fixed |= std::uint32_t{1} << q;
        centre[q] = (static_cast<double>(low[q]) + static_cast<double>(high[q])) / 2;
    }
    if (!RealSolution(low, high))
        return Answer::None;
    for (;;) {
        Solved& s = SolvedFor(fixed);
        if (!s.usable)
            return Answer::Undecided;
        Wide* point = prepared.lattice.point;
        Wide step[N];
        for (int q = 0; q < n; ++q)
            point[q] = (fixed >> q & 1) != 0 ? low[q] : 0;
        for (int i = 0; i < m_lives; ++i) {
            const int e = m_live[i];
            Wide rest = m_target[e];
            bool fits = true;
            for (int q = 0; q < n && fits; ++q)
                if ((fixed >> q & 1) != 0)
                    fits = MulAdd(rest, -m_coefficient[e][q], low[q]);
            for (int j = 0; j < s.before[i] && fits; ++j)
                fits = MulAdd(rest, -step[j], s.cross[static_cast<std::size_t>(i * s.drops + j)]);
            if (!fits)
                return Answer::Undecided;
            const int j = s.dropOf[i];
            if (j < 0) {
                if (rest != 0)
                    return Answer::None;
                continue;
            }
            if (korvel::Remainder(rest, s.gain[j]) != 0)
                return Answer::None;
            step[j] = korvel::Quotient(rest, s.gain[j]);
        }
        for (int j = 0; j < s.drops; ++j)
            if (!Subtract(point, s.dropped[j], -step[j], n))
                return Answer::Undecided;
        if (!NearestPlane(s.kernel, n, s.star, s.norm, centre, point))
            return Answer::Undecided;
        std::uint32_t more = 0;
        for (int q = 0; q < n; ++q) {
            prepared.grain[q] = s.grain[q];
            if ((fixed >> q & 1) != 0)
                continue;
            const Wide p = point[q];
            const Wide grain = s.grain[q];
            if (grain == 0) {
                if (p < low[q] || p > high[q])
                    return Answer::None;
                low[q] = high[q] = p;
                continue;
            }
            low[q] = p + CeilDiv(low[q] - p, grain) * grain;
            high[q] = p + FloorDiv(high[q] - p, grain) * grain;
            if (low[q] > high[q])
                return Answer::None;
            if (low[q] == high[q])
                more |= std::uint32_t{1} << q;
        }
        if (more == 0) {
            prepared.lattice.dimension = s.kernel.dimension;
            for (int k = 0; k < s.kernel.dimension; ++k)
                std::copy(s.kernel.basis[k], s.kernel.basis[k] + n, prepared.lattice.basis[k]);
            prepared.solved = &s;
            return RealSolution(low, high) ? Answer::Found : Answer::None;
        }
        fixed |= more;
    }
}

// Whether real numbers within the bounds solve the system: on each normal
// the targets lie between the least and the most the box reaches.
bool CLatticeBox::RealSolution(const Wide* low, const Wide* high) const
{
    if (!m_normal64.empty()) {
        // Where every sum below stays within 2^62, 64 bits decide alone.
        constexpr Wide kRoom = Wide{1} << 62;
        Wide reach = 0;
        for (int q = 0; q < m_unknowns; ++q)
            reach = std::max({reach, Abs(low[q]), Abs(high[q])});
        Wide aim = 0;
        for (int i = 0; i < m_rows; ++i)
            aim = std::max(aim, Abs(m_target[m_row[i]]));
        Wide most = 0;
        if (Mul(m_normalReach, reach, most) && most < kRoom && Mul(m_multiplierReach, aim, most) && most < kRoom)
            return RealSolutionIn64Bits(low, high);
    }
    for (int k = 0; k < m_normals; ++k) {
        const Wide* normal = &m_normal[static_cast<std::size_t>(k) * static_cast<std::size_t>(m_unknowns)];
        Wide target = 0;
        Wide least = 0;
        Wide most = 0;
        bool fits = true;
        for (int i = 0; i < m_rows && fits; ++i)
            fits = MulAdd(target, m_multiplier[k][i], m_target[m_row[i]]);
        for (int q = 0; q < m_unknowns && fits; ++q) {
            const Wide a = normal[q];
            if (a != 0)
                fits = MulAdd(least, a, a > 0 ? low[q] : high[q]) && MulAdd(most, a, a > 0 ? high[q] : low[q]);
        }
        // A normal whose sums do not fit decides nothing.
        if (fits && (target < least || target > most))
            return false;
    }
    return true;
}

// RealSolution where no sum leaves 64 bits.
bool CLatticeBox::RealSolutionIn64Bits(const Wide* low, const Wide* high) const
{
    const int n = m_unknowns;
    std::int64_t from[N];
    std::int64_t to[N];
    for (int q = 0; q < n; ++q) {
        from[q] = static_cast<std::int64_t>(low[q]);
        to[q] = static_cast<std::int64_t>(high[q]);
    }
    std::int64_t target[kMaxRows] = {};
    for (int i = 0; i < m_rows; ++i)
        target[i] = static_cast<std::int64_t>(m_target[m_row[i]]);
    for (int k = 0; k < m_normals; ++k) {
        const std::int64_t* normal = &m_normal64[static_cast<std::size_t>(k) * static_cast<std::size_t>(n)];
        std::int64_t aim = 0;
        for (int i = 0; i < m_rows; ++i)
            aim += m_multiplier64[k][i] * target[i];
        std::int64_t least = 0;
        std::int64_t most = 0;
        for (int q = 0; q < n; ++q) {
            const std::int64_t a = normal[q] * from[q];
            const std::int64_t b = normal[q] * to[q];
            least += std::min(a, b);
            most += std::max(a, b);
        }
        if (aim < least || aim > most)
            return false;
    }
    return true;
}

int CLatticeBox::MeetingSplit(const Prepared& prepared, std::int64_t& cost) const
{
    if (m_rows < 0)
        return -1;
    const auto width = [&](int q) {
        return prepared.grain[q] == 0 ? Wide{1} : (prepared.high[q] - prepared.low[q]) / prepared.grain[q] + 1;
    };
    // The table holds exact 64-bit sums.
    constexpr Wide kCap = Wide{1} << 62;
    for (int i = 0; i < m_rows; ++i) {
        Wide most = Abs(m_target[m_row[i]]);
        for (int q = 0; q < m_unknowns && most < kCap; ++q) {
            const Wide largest = std::max(Abs(prepared.low[q]), Abs(prepared.high[q]));
            Wide product = 0;
            if (!Mul(Abs(m_coefficient[m_row[i]][q]), largest, product))
                return -1;
            most += product;
        }
        if (most >= kCap)
            return -1;
    }
    Wide suffix[N + 1];
    suffix[m_unknowns] = 1;
    for (int q = m_unknowns - 1; q >= 0; --q)
        suffix[q] = std::min(kCap, suffix[q + 1] * std::min(kCap, width(q)));
    Wide prefix = 1;
    int best = -1;
    Wide bestSize = kMaxHalf + 1;
    for (int split = 0; split <= m_unknowns; ++split) {
        const Wide size = std::max(prefix, suffix[split]);
        if (size < bestSize) {
            bestSize = size;
            best = split;
            cost = static_cast<std::int64_t>(prefix + suffix[split]);
        }
        if (split < m_unknowns)
            prefix = std::min(kCap, prefix * std::min(kCap, width(split)));
    }
    return best;
}

// Meets in the middle: a table of the sums that the unknowns from `split` on
// reach, each with the first of their combinations in counting order; then
// the combinations of the unknowns before `split`, in counting order, until
// one meets the table. That one, with its partner, is the least solution.
// MeetingSplit has checked that every sum fits 64 bits.
CLatticeBox::Answer CLatticeBox::Meet(const Prepared& prepared, int split, std::int64_t* solution)
{
    static_assert(kMaxRows == 4);
    const int rows = m_rows;
    std::int64_t column[N][kMaxRows];
    std::int64_t low[N];
    std::int64_t high[N];
    std::int64_t grain[N];
    std::int64_t width[N];
    std::int64_t later = 1;
    for (int q = 0; q < m_unknowns; ++q) {
        for (int i = 0; i < rows; ++i)
            column[q][i] = static_cast<std::int64_t>(m_coefficient[m_row[i]][q]);
        low[q] = static_cast<std::int64_t>(prepared.low[q]);
        high[q] = static_cast<std::int64_t>(prepared.high[q]);
        grain[q] = static_cast<std::int64_t>(prepared.grain[q]);
        width[q] = grain[q] == 0 ? 1 : (high[q] - low[q]) / grain[q] + 1;
        if (q >= split)
            later *= width[q];
    }
    std::size_t capacity = 16;
    while (capacity < 2 * static_cast<std::size_t>(later))
        capacity *= 2;
    const std::size_t mask = capacity - 1;
    // The table, open addressing: the sums of the later unknowns, `rows` to a
    // slot, each with the first combination of their values (in counting
    // order) that reaches it, -1 in a free slot. Scratch space, kept for the
    // thread's next meeting: a fresh table of this size costs more in page
    // faults than the meeting in steps.
    thread_local std::unique_ptr<std::int64_t[]> sums;
    thread_local std::unique_ptr<std::int32_t[]> first;
    thread_local std::size_t room = 0;
    if (room < capacity) {
        room = capacity;
        sums.reset(new std::int64_t[room * kMaxRows]);
        first.reset(new std::int32_t[room]);
    }
    std::fill(first.get(), first.get() + capacity, -1);
    std::int64_t* const table = sums.get();
    std::int32_t* const firstOf = first.get();
    // The slot of `sum`: where it stands, or the free slot where it would go.
    const auto slotOf = [&](const std::int64_t* sum) {
        std::size_t slot = Hash(sum, rows) & mask;
        for (; firstOf[slot] >= 0; slot = (slot + 1) & mask) {
            const std::int64_t* held = &table[slot * static_cast<std::size_t>(rows)];
            int i = 0;
            while (i < rows && held[i] == sum[i])
                ++i;
            if (i == rows)
                break;
        }
        return slot;
    };

    Odometer back(low, high, grain, column, rows, split, m_unknowns);
    std::int32_t index = 0;
    do {
        const std::size_t slot = slotOf(back.sum);
        if (firstOf[slot] < 0) {
            std::copy(back.sum, back.sum + rows, &table[slot * static_cast<std::size_t>(rows)]);
            firstOf[slot] = index;
        }
        ++index;
    } while (back.Next());
    m_nodes += index;

    Odometer front(low, high, grain, column, rows, 0, split);
    do {
        ++m_nodes;
        std::int64_t need[kMaxRows];
        for (int i = 0; i < rows; ++i)
            need[i] = static_cast<std::int64_t>(m_target[m_row[i]]) - front.sum[i];
        const std::size_t slot = slotOf(need);
        if (firstOf[slot] < 0)
            continue;
        std::copy(front.value, front.value + split, solution);
        std::int64_t rest = firstOf[slot];
        for (int q = m_unknowns - 1; q >= split; --q) {
            solution[q] = low[q] + grain[q] * (rest % width[q]);
            rest /= width[q];
        }
        return Answer::Found;
    } while (front.Next());
    return Answer::None;
}

// Where to split for the meeting in the middle (-1 where it cannot run,
// or must not), and how many nodes the lattice search may visit first.
int CLatticeBox::LatticeLimit(const Prepared& prepared, std::int64_t& limit) const
{
    std::int64_t cost = 0;
    const int split = m_searches == Searches::LatticeOnly ? -1 : MeetingSplit(prepared, cost);
    limit = m_nodes + std::min(m_maxNodes, split >= 0 ? cost / kMeetingShare : kMaxNodes);
    return split;
}

// Some solution, over the reduced basis kept for the question's metric.
CLatticeBox::Answer CLatticeBox::SearchAny(Prepared& prepared, std::int64_t limit, Wide* solution)
{
    Solved& s = *prepared.solved;
    const int n = m_unknowns;
    Wide weight[N];
    double real[N];
    Weights(prepared.low, prepared.high, n, weight, real);
    if (!s.built || !std::equal(weight, weight + n, s.weight)) {
        s.built = true;
        std::copy(weight, weight + n, s.weight);
        s.buildable = s.search.Build(s.kernel, n, weight, real);
    }
    if (!s.buildable)
        return Answer::Undecided;
    return s.search.Find(prepared.lattice.point, prepared.low, prepared.high, solution, m_nodes, limit);
}

CLatticeBox::Answer CLatticeBox::FindAny(std::int64_t* solution)
{
    Prepared prepared;
    const Answer ready = Prepare(prepared);
    if (ready != Answer::Found)
        return ready;
    std::int64_t cost = 0;
    const int split = LatticeLimit(prepared, cost);
    if (m_searches == Searches::MeetingOnly)
        return split >= 0 ? Meet(prepared, split, solution) : Answer::Undecided;
    Wide found[N];
    const Answer answer = SearchAny(prepared, cost, found);
    if (answer == Answer::Undecided && split >= 0)
        return Meet(prepared, split, solution);
    for (int q = 0; q < m_unknowns && answer == Answer::Found; ++q)
        solution[q] = static_cast<std::int64_t>(found[q]);
    return answer;
}

CLatticeBox::Answer CLatticeBox::FindFirst(std::int64_t* solution)
{
    Prepared prepared;
    const Answer ready = Prepare(prepared);
    if (ready != Answer::Found)
        return ready;
    std::int64_t limit = 0;
    const int split = LatticeLimit(prepared, limit);
    if (m_searches == Searches::MeetingOnly)
        return split >= 0 ? Meet(prepared, split, solution) : Answer::Undecided;
    // Most questions have no solution: the kept search says so cheaply.
    Wide found[N];
    Answer answer = SearchAny(prepared, limit, found);
    if (answer == Answer::Found)
        answer = LatticeFirst(prepared, limit, solution);
    if (answer == Answer::Undecided && split >= 0)
        return Meet(prepared, split, solution);
    return answer;
}

// Over an echelon basis the least solution fixes the coefficients from the
// top: the top vector alone moves the first unknown it reaches, so its
// least coefficient from which the vectors below can still reach the box is
// the one to take, found by bisection over searches of that lower lattice.
CLatticeBox::Answer CLatticeBox::LatticeFirst(Prepared& prepared, std::int64_t limit, std::int64_t* solution)
{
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
        for (int i = 0; i <= k; ++i)
            std::copy(lattice.basis[i], lattice.basis[i] + n, lower.basis[i]);
        Wide weight[N];
        double real[N];
        Weights(low, high, n, weight, real);
        if (!search.Build(lower, n, weight, real))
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
            if (!RealSolution(bottom, bounded))
                return Answer::None;
            const Answer answer = search.Find(u, bottom, bounded, found, m_nodes, limit);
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
