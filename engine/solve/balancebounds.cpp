#include "solve/balancebounds.h"

#include <algorithm>

#include "core/arithmetic.h"
#include "solve/searchstate.h"

using namespace korvel;

namespace {

// Combinations kept, and sets of terms tried for them. The bounds are a
// quick first test, and the exact block search decides what they leave
// open: past a few hundred sets, building more costs more than it saves.
constexpr std::size_t kMaxRows = 256;
constexpr int kMaxTermSets = 256;
// Entries during elimination stay within this, so that products fit 128 bits.
constexpr Wide kMaxWorking = Wide{1} << 62;

Wide Abs(Wide v) { return v < 0 ? -v : v; }

// Divides a row by the common factor of its entries; false when an entry is
// out of working range.
bool Reduce(Wide* row, int terms)
{
    Wide common = 0;
    for (int t = 0; t < terms && common != 1; ++t)
        common = GcdOfMagnitudes(common, row[t]);
    for (int t = 0; t < terms && common > 1; ++t)
        row[t] = Quotient(row[t], common);
    return std::all_of(row, row + terms, [](Wide v) { return Abs(v) <= kMaxWorking; });
}

// Whether `sum` is a multiple of `grain` (0 only of 0).
bool Divides(std::int64_t grain, std::int64_t sum) { return grain == 0 ? sum == 0 : sum % grain == 0; }

}   // namespace

CBalanceBounds::CBalanceBounds(const std::int64_t (&weight)[kMaxTerms][kMaxElements], int terms, int elements,
                               std::int64_t largest)
    : m_terms(terms), m_maxEntry((std::int64_t{1} << 62) / (std::max<std::int64_t>(largest, 1) * (terms + 1)))
{
    // A basis of the element rows, by fraction-free elimination.
    std::vector<std::vector<Wide>> basis;
    for (int e = 0; e < elements; ++e) {
        std::vector<Wide> row(static_cast<std::size_t>(terms));
        for (int t = 0; t < terms; ++t)
            row[static_cast<std::size_t>(t)] = weight[t][e];
        Add(row.data());
        basis.push_back(row);
    }
    int rank = 0;
    for (int col = 0; col < terms && rank < static_cast<int>(basis.size()); ++col) {
        std::size_t pivot = static_cast<std::size_t>(rank);
        while (pivot < basis.size() && basis[pivot][static_cast<std::size_t>(col)] == 0)
            ++pivot;
        if (pivot == basis.size())
            continue;
        std::swap(basis[pivot], basis[static_cast<std::size_t>(rank)]);
        const std::vector<Wide>& p = basis[static_cast<std::size_t>(rank)];
        bool fits = true;
        for (std::size_t k = static_cast<std::size_t>(rank) + 1; k < basis.size() && fits; ++k) {
            const Wide factor = basis[k][static_cast<std::size_t>(col)];
            if (factor == 0)
                continue;
            for (int t = 0; t < terms; ++t)
                basis[k][static_cast<std::size_t>(t)] = basis[k][static_cast<std::size_t>(t)]
                                                            * p[static_cast<std::size_t>(col)]
                                                        - p[static_cast<std::size_t>(t)] * factor;
            fits = Reduce(basis[k].data(), terms);
        }
        if (!fits)
            return;   // the element rows alone still bound
        ++rank;
    }
    basis.resize(static_cast<std::size_t>(rank));
    if (rank < 2)
        return;   // the rows themselves are all the combinations there are

    // For each set of rank-1 terms (in order, up to the cap), the combination
    // of the basis that vanishes on them: the row left after eliminating the
    // set's terms one by one. Consecutive sets share all but their last
    // terms, so the rows after each prefix of the set are kept and only the
    // eliminations after the first changed term are done again.
    const int size = rank - 1;
    std::vector<int> set(static_cast<std::size_t>(size));
    for (int k = 0; k < size; ++k)
        set[static_cast<std::size_t>(k)] = k;
    std::vector<std::vector<std::vector<Wide>>> rows(static_cast<std::size_t>(rank), basis);   // [prefix][row][term]
    std::vector<std::vector<bool>> used(static_cast<std::size_t>(rank), std::vector<bool>(basis.size(), false));
    int done = 0;   // rows[0 .. done] hold the eliminations of the current set's prefixes
    for (int tried = 0; tried < kMaxTermSets && m_rows.size() / static_cast<std::size_t>(terms) < kMaxRows; ++tried) {
        while (done < size) {
            const std::size_t j = static_cast<std::size_t>(done);
            const std::size_t s = static_cast<std::size_t>(set[j]);
            std::vector<std::vector<Wide>>& next = rows[j + 1];
            next = rows[j];
            used[j + 1] = used[j];
            std::size_t pivot = 0;
            while (pivot < next.size() && (used[j + 1][pivot] || next[pivot][s] == 0))
                ++pivot;
            if (pivot == next.size())
                break;
            used[j + 1][pivot] = true;
            bool fits = true;
            for (std::size_t k = 0; k < next.size() && fits; ++k) {
                const Wide factor = next[k][s];
                if (used[j + 1][k] || factor == 0)
                    continue;
                const Wide p = next[pivot][s];
                for (std::size_t t = 0; t < static_cast<std::size_t>(terms); ++t)
                    next[k][t] = next[k][t] * p - next[pivot][t] * factor;
                fits = Reduce(next[k].data(), terms);
            }
            if (!fits)
                break;
            ++done;
        }
        if (done == size)
            for (std::size_t k = 0; k < basis.size(); ++k)
                if (!used[static_cast<std::size_t>(size)][k])
                    Add(rows[static_cast<std::size_t>(size)][k].data());
        // The next set of rank-1 terms in lexicographic order.
        int k = rank - 2;
        while (k >= 0 && set[static_cast<std::size_t>(k)] == terms - (rank - 1) + k)
            --k;
        if (k < 0)
            break;
        ++set[static_cast<std::size_t>(k)];
        for (int j = k + 1; j < rank - 1; ++j)
            set[static_cast<std::size_t>(j)] = set[static_cast<std::size_t>(j - 1)] + 1;
        done = std::min(done, k);
    }
}

// Keeps a combination that is not 0, fits, and is new; sign and common
// factor do not matter to a bound.
void CBalanceBounds::Add(const Wide* row)
{
    const std::size_t terms = static_cast<std::size_t>(m_terms);
    if (m_rows.size() / terms >= kMaxRows)
        return;
    Wide common = 0;
    int first = -1;
    for (int t = 0; t < m_terms; ++t) {
        common = GcdOfMagnitudes(common, row[t]);
        if (first < 0 && row[t] != 0)
            first = t;
    }
    if (first < 0)
        return;
    if (row[first] < 0)
        common = -common;
    std::vector<std::int64_t> scaled(terms);
    for (int t = 0; t < m_terms; ++t) {
        const Wide v = Quotient(row[t], common);
        if (Abs(v) > m_maxEntry)
            return;
        scaled[static_cast<std::size_t>(t)] = static_cast<std::int64_t>(v);
    }
    std::uint64_t hash = 0;
    for (const std::int64_t v : scaled)
        hash = (hash ^ static_cast<std::uint64_t>(v)) * 0x100000001b3u;
    for (std::size_t k = 0; k < m_hashes.size(); ++k)
        if (m_hashes[k] == hash
            && std::equal(scaled.begin(), scaled.end(), m_rows.begin() + static_cast<std::ptrdiff_t>(k * terms)))
            return;
    m_hashes.push_back(hash);
    m_rows.insert(m_rows.end(), scaled.begin(), scaled.end());
    const std::size_t count = m_rows.size() / terms;
    m_fixed.resize(count);
    m_low.resize(count);
    m_high.resize(count);
}

// The fixed sums follow the values: only the terms that changed since the
// last question are added in again.
void CBalanceBounds::Fix(const std::int64_t* values)
{
    const std::size_t count = m_fixed.size();
    if (m_columns.empty()) {
        m_columns.resize(count * static_cast<std::size_t>(m_terms));
        for (std::size_t k = 0; k < count; ++k)
            for (int t = 0; t < m_terms; ++t)
                m_columns[static_cast<std::size_t>(t) * count + k] =
                    m_rows[k * static_cast<std::size_t>(m_terms) + static_cast<std::size_t>(t)];
        m_base.assign(count, 0);
        m_values.assign(static_cast<std::size_t>(m_terms), 0);
    }
    for (int t = 0; t < m_terms; ++t) {
        const std::int64_t change = values[t] - m_values[static_cast<std::size_t>(t)];
        if (change == 0)
            continue;
        m_values[static_cast<std::size_t>(t)] = values[t];
        const std::int64_t* column = &m_columns[static_cast<std::size_t>(t) * count];
        for (std::size_t k = 0; k < count; ++k)
            m_base[k] += column[k] * change;
    }
    std::copy(m_base.begin(), m_base.end(), m_fixed.begin());
    std::fill(m_low.begin(), m_low.end(), 0);
    std::fill(m_high.begin(), m_high.end(), 0);
    m_varied = 0;
}

void CBalanceBounds::Vary(int t, std::int64_t low, std::int64_t high, std::int64_t step)
{
    const std::int64_t value = m_values[static_cast<std::size_t>(t)];
    m_varied |= std::uint32_t{1} << t;
    m_steps[t] = step;
    const std::int64_t* column = &m_columns[static_cast<std::size_t>(t) * m_fixed.size()];
    for (std::size_t k = 0; k < m_fixed.size(); ++k) {
        const std::int64_t entry = column[k];
        if (entry == 0)
            continue;
        m_fixed[k] -= entry * value;
        const std::int64_t a = entry * low;
        const std::int64_t b = entry * high;
        m_low[k] += std::min(a, b);
        m_high[k] += std::max(a, b);
    }
}

const std::int64_t* CBalanceBounds::Grains() const
{
    for (const GrainSet& set : m_grains)
        if (set.varied == m_varied)
            return set.grain.data();
    const std::size_t terms = static_cast<std::size_t>(m_terms);
    GrainSet set{m_varied, std::vector<std::int64_t>(m_fixed.size())};
    for (std::size_t k = 0; k < m_fixed.size(); ++k)
        for (int t = 0; t < m_terms; ++t)
            if ((m_varied >> t & 1) != 0)
                set.grain[k] = static_cast<std::int64_t>(
                    GcdOfMagnitudes(Wide{set.grain[k]}, Wide{m_rows[k * terms + static_cast<std::size_t>(t)]} * m_steps[t]));
    m_grains.push_back(std::move(set));
    return m_grains.back().grain.data();
}


bool CBalanceBounds::MayBalance() const
{
    for (std::size_t k = 0; k < m_fixed.size(); ++k) {
        const std::int64_t fixed = m_fixed[k];
        if (fixed + m_low[k] > 0 || fixed + m_high[k] < 0)
            return false;
    }
    const std::int64_t* grain = Grains();
    for (std::size_t k = 0; k < m_fixed.size(); ++k)
        if (!Divides(grain[k], m_fixed[k]))
            return false;
    return true;
}

bool CBalanceBounds::LeadRange(int lead, std::int64_t& from, std::int64_t& to) const
{
    const std::size_t terms = static_cast<std::size_t>(m_terms);
    const std::int64_t value = m_values[static_cast<std::size_t>(lead)];
    from = 0;
    to = kMaxValue;
    const std::int64_t* grain = Grains();
    for (std::size_t k = 0; k < m_fixed.size(); ++k) {
        const std::int64_t a = m_rows[k * terms + static_cast<std::size_t>(lead)];
        const std::int64_t rest = m_fixed[k] - a * value;
        if (a == 0) {
            if (rest + m_low[k] > 0 || rest + m_high[k] < 0)
                return false;
            if (!Divides(grain[k], rest))
                return false;
            continue;
        }
        // a * x lies in [-rest - high, -rest - low].
        NarrowToMultiples(a, -rest - m_high[k], -rest - m_low[k], from, to);
        if (from > to)
            return false;
    }
    return true;
}

std::int64_t CBalanceBounds::NextLeadValue(int lead, std::int64_t from, std::int64_t to, std::int64_t step) const
{
    // Each combination alone allows the lead only the values of one residue
    // class; moving to the next value of each class in turn until all agree
    // skips only values that some combination rules out. A few rounds settle
    // nearly every case; after them the value reached is returned as it is.
    constexpr int kRounds = 16;
    const std::size_t count = m_fixed.size();
    const std::int64_t* column = &m_columns[static_cast<std::size_t>(lead) * count];
    const std::int64_t value = m_values[static_cast<std::size_t>(lead)];
    const std::int64_t* grain = Grains();
    std::int64_t x = from;
    for (int round = 0; round < kRounds; ++round) {
        bool moved = false;
        for (std::size_t k = 0; k < count; ++k) {
            const std::int64_t a = column[k];
            const std::int64_t g = grain[k];
            if (a == 0 || g == 0)
                continue;   // the range has decided these
            // a * (x + step * j) + rest = 0 (mod g), for the least j >= 0.
            // The sums stay within 64 bits as the entries were chosen to.
            const std::int64_t rest = m_fixed[k] - a * value;
            const std::int64_t b = ((-(rest + a * x)) % g + g) % g;
            if (b == 0)
                continue;
            const std::int64_t slope = (a * step % g + g) % g;
            const std::int64_t d = static_cast<std::int64_t>(GcdOfMagnitudes(Wide{slope}, Wide{g}));
            if (b % d != 0)
                return -1;
            const std::int64_t modulus = g / d;
            const Wide j = Wide{b / d % modulus} * ModularInverse(slope / d % modulus, modulus) % modulus;
            // Past `to` no value balances; below it every product above fits.
            const Wide next = Wide{x} + j * step;
            if (next > to)
                return -1;
            x = static_cast<std::int64_t>(next);
            moved = true;
        }
        if (!moved)
            break;
    }
    return x;
}
