#include "solve/latticebox.h"

#include <algorithm>

#include "solve/latticeechelon.h"
#include "solve/latticereduction.h"

using namespace korvel;
using Answer = CLatticeBox::Answer;

namespace {

constexpr int N = CLatticeBox::kMaxUnknowns;

// Where the meeting in the middle is possible, the lattice search goes
// first, for at most a quarter as many nodes as the meeting would take
// steps: it often proves a box empty in a handful of nodes, and where it
// does not, the meeting costs little more than it would have alone.
constexpr std::int64_t kMeetingShare = 4;

}   // namespace

// Tables are filled as far as the system uses them, never cleared whole.
CLatticeBox::CLatticeBox() {}
CLatticeBox::~CLatticeBox() = default;

void CLatticeBox::Reset(int equations, int unknowns)
{
    m_equations = equations;
    m_unknowns = unknowns;
    m_nodes = 0;
    m_sealed = false;
    m_cache.Forget();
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
                if (!MultiplyAddInRange(value, row[q], reduced[r][lead[r]])
                    || !MultiplyAddInRange(value, -factor, reduced[r][q])) {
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
                fits = MultiplyAddInRange(value, multiplier[i], m_coefficient[m_row[i]][q]);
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
                    fits = MultiplyAddInRange(across[i], column(q, j), column(p, k))
                           && MultiplyAddInRange(across[i], -column(q, k), column(p, j));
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
        LatticeElimination& s = m_cache.For(fixed, m_coefficient, m_live, m_lives, m_unknowns);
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
                    fits = MultiplyAddInRange(rest, -m_coefficient[e][q], low[q]);
            for (int j = 0; j < s.before[i] && fits; ++j)
                fits = MultiplyAddInRange(rest, -step[j], s.cross[static_cast<std::size_t>(i * s.drops + j)]);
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
            if (!SubtractMultiple(point, s.dropped[j], -step[j], n))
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
        if (MultiplyInRange(m_normalReach, reach, most) && most < kRoom && MultiplyInRange(m_multiplierReach, aim, most)
            && most < kRoom)
            return RealSolutionIn64Bits(low, high);
    }
    for (int k = 0; k < m_normals; ++k) {
        const Wide* normal = &m_normal[static_cast<std::size_t>(k) * static_cast<std::size_t>(m_unknowns)];
        Wide target = 0;
        Wide least = 0;
        Wide most = 0;
        bool fits = true;
        for (int i = 0; i < m_rows && fits; ++i)
            fits = MultiplyAddInRange(target, m_multiplier[k][i], m_target[m_row[i]]);
        for (int q = 0; q < m_unknowns && fits; ++q) {
            const Wide a = normal[q];
            if (a != 0)
                fits = MultiplyAddInRange(least, a, a > 0 ? low[q] : high[q])
                       && MultiplyAddInRange(most, a, a > 0 ? high[q] : low[q]);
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

MeetingRows CLatticeBox::Rows() const { return {m_rows, m_unknowns, m_row, m_coefficient, m_target}; }

MeetingBox CLatticeBox::BoxOf(const Prepared& prepared) { return {prepared.low, prepared.high, prepared.grain}; }

// Where to split for the meeting in the middle (-1 where it cannot run,
// or must not), and how many nodes the lattice search may visit first.
int CLatticeBox::LatticeLimit(const Prepared& prepared, std::int64_t& limit) const
{
    std::int64_t cost = 0;
    const int split = m_searches == Searches::LatticeOnly ? -1 : MeetingSplit(Rows(), BoxOf(prepared), cost);
    limit = m_nodes + std::min(m_maxNodes, split >= 0 ? cost / kMeetingShare : kMaxNodes);
    return split;
}

// Some solution, over the reduced basis kept for the question's metric.
CLatticeBox::Answer CLatticeBox::SearchAny(Prepared& prepared, std::int64_t limit, Wide* solution)
{
    LatticeElimination& s = *prepared.solved;
    const int n = m_unknowns;
    Wide weight[N];
    double real[N];
    ReductionWeights(prepared.low, prepared.high, n, weight, real);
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
        return split >= 0 ? MeetInTheMiddle(Rows(), BoxOf(prepared), split, solution, m_nodes) : Answer::Undecided;
    Wide found[N];
    const Answer answer = SearchAny(prepared, cost, found);
    if (answer == Answer::Undecided && split >= 0)
        return MeetInTheMiddle(Rows(), BoxOf(prepared), split, solution, m_nodes);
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
        return split >= 0 ? MeetInTheMiddle(Rows(), BoxOf(prepared), split, solution, m_nodes) : Answer::Undecided;
    // Most questions have no solution: the kept search says so cheaply.
    Wide found[N];
    Answer answer = SearchAny(prepared, limit, found);
    if (answer == Answer::Found)
        answer = LatticeFirst(prepared, limit, solution);
    if (answer == Answer::Undecided && split >= 0)
        return MeetInTheMiddle(Rows(), BoxOf(prepared), split, solution, m_nodes);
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
    if (!EchelonBasis(lattice, n, pivot))
        return Answer::Undecided;
    Wide u[N];
    std::copy(lattice.point, lattice.point + n, u);
    Lattice lower;
    CReducedSearch search;
    for (int k = lattice.dimension - 1; k >= 0; --k) {
        lower.dimension = k + 1;
        for (int i = 0; i <= k; ++i)
            std::copy(lattice.basis[i], lattice.basis[i] + n, lower.basis[i]);
        Wide weight[N];
        double real[N];
        ReductionWeights(low, high, n, weight, real);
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
            if (!MultiplyAddInRange(u[q], best, lattice.basis[k][q]))
                return Answer::Undecided;
    }
    for (int q = 0; q < n; ++q) {
        if (u[q] < low[q] || u[q] > high[q])
            return Answer::Undecided;   // a guard: the steps above keep every unknown in its bounds
        solution[q] = static_cast<std::int64_t>(u[q]);
    }
    return Answer::Found;
}
