/*
 * Finds, for one set of held unknowns, a reduced basis of the integer vectors on which the live
 * equations are all 0, and keeps it for reuse. A lookup returns the matching entry or rebuilds one
 * in place: equations are eliminated in order, the basis left over is reduced, and the tables are
 * derived from it. A value out of range ends the build with `usable` still false, so callers must
 * test that flag. A returned entry keeps its contents only until a later lookup reuses it.
 */
#include "solve/eliminationcache.h"

#include <algorithm>

#include "solve/latticereduction.h"

using namespace korvel;

namespace {

constexpr int N = kLatticeUnknowns;
// Eliminations kept per box, one for each set of unknowns held at one value.
constexpr std::size_t kMaxEntries = 8;

}   // namespace

// Entries are matched by `fixed` alone, so without this call a changed system would get the old
// system's eliminations.
void CEliminationCache::Forget()
{
    for (const auto& entry : m_entries)
        entry->used = 0;
}

// The live equations are taken one at a time: Euclid's steps across the
// basis vectors' values in the next equation leave their greatest common
// divisor in one vector, which is dropped, and 0 in the others, the new
// basis; reducing the basis whenever its entries grow keeps every value small.
LatticeElimination& CEliminationCache::For(std::uint32_t fixed, const Wide (*coefficient)[kLatticeUnknowns], const int* live,
                                           int lives, int unknowns)
{
    ++m_uses;
    // A failed elimination matches too, so it is not tried again while its entry lasts.
    for (const auto& entry : m_entries)
        if (entry->used > 0 && entry->fixed == fixed) {
            entry->used = m_uses;
            return *entry;
        }
    if (m_entries.size() < kMaxEntries)
        m_entries.push_back(std::make_unique<LatticeElimination>());
    // A free entry, or the least recently used one.
    LatticeElimination& s = **std::min_element(m_entries.begin(), m_entries.end(),
                                               [](const auto& a, const auto& b) { return a->used < b->used; });
    s.built = false;
    s.usable = false;
    s.drops = 0;
    s.fixed = fixed;
    s.used = m_uses;
    const int n = unknowns;
    double unit[N];
    std::fill(unit, unit + N, 1.0);
    Lattice& lattice = s.kernel;
    int& d = lattice.dimension;
    d = 0;
    for (int q = 0; q < n; ++q) {
        lattice.point[q] = 0;
        // Held unknowns get no vector: with 3 unknowns and `fixed` = 5, only unknown 1 does.
        if ((fixed >> q & 1) == 0) {
            for (int t = 0; t < n; ++t)
                lattice.basis[d][t] = t == q ? 1 : 0;
            ++d;
        }
    }
    for (int i = 0; i < lives; ++i) {
        const Wide* row = coefficient[live[i]];
        s.before[i] = s.drops;
        s.dropOf[i] = -1;
        Wide value[N];
        bool fits = true;
        for (int k = 0; k < d && fits; ++k) {
            value[k] = 0;
            for (int q = 0; q < n && fits; ++q)
                fits = MultiplyAddInRange(value[k], row[q], lattice.basis[k][q]);
        }
        if (!fits)
            return s;
        int keep = -1;
        // Values 6 and 4: 4 is kept and 6 becomes 2; then 2 is kept and 4 becomes 0, leaving the
        // divisor 2. Vectors and values change together, so each value stays the equation's value
        // at its vector.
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
                if (!SubtractMultiple(lattice.basis[k], lattice.basis[keep], q, n))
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
        if (LargestEntry(lattice, n) > kLargeBasisEntry)
            ReduceBasis(lattice, n, unit);
    }
    ReduceBasis(lattice, n, unit);
    // Only vectors dropped before equation i are filled in; those dropped after it already give 0
    // there.
    s.cross.assign(static_cast<std::size_t>(lives) * static_cast<std::size_t>(s.drops), 0);
    for (int i = 0; i < lives; ++i)
        for (int j = 0; j < s.before[i]; ++j)
            for (int q = 0; q < n; ++q)
                if (!MultiplyAddInRange(s.cross[static_cast<std::size_t>(i * s.drops + j)], coefficient[live[i]][q],
                                        s.dropped[j][q]))
                    return s;
    double mu[N][N];
    for (int k = 0; k < d; ++k)
        Orthogonalise(lattice, n, unit, k, s.star, mu, s.norm);
    // Moving along the kernel changes unknown q only by multiples of `grain[q]`; 0 means the
    // kernel cannot move it.
    for (int q = 0; q < n; ++q) {
        s.grain[q] = 0;
        for (int k = 0; k < d; ++k)
            s.grain[q] = GcdOfMagnitudes(s.grain[q], lattice.basis[k][q]);
    }
    s.usable = true;
    return s;
}
