#pragma once

#include <algorithm>
#include <cstdint>

#include "core/checkedarithmetic.h"
#include "core/equationlimits.h"

// What the lattice box's parts share: the lattice of solutions of a system,
// the answer to a question about it, and exact steps on its vectors, each
// false where a value would leave the 128-bit working range.
namespace korvel {

// As many unknowns as an equation has terms.
inline constexpr int kLatticeUnknowns = kMaxTerms;
// Up to this many independent equations the facet normals decide exactly,
// and the meeting in the middle hashes their sums.
inline constexpr int kMaxLatticeRows = 4;
// A basis whose entries grow past this is reduced before the next step.
inline constexpr Wide kLargeBasisEntry = Wide{1} << 24;

enum class LatticeAnswer { None, Found, Undecided };

// The solutions: point + the integer combinations of basis[0 .. dimension).
struct Lattice {
    int dimension = 0;
    Wide point[kLatticeUnknowns];
    Wide basis[kLatticeUnknowns][kLatticeUnknowns];
};

// a -= r * b
inline bool SubtractMultiple(Wide* a, const Wide* b, Wide r, int length)
{
    for (int i = 0; i < length; ++i)
        if (!MultiplyAddInRange(a[i], -r, b[i]))
            return false;
    return true;
}

// The sum of a[i] * weight[i] * b[i]; `fits` turns false, and stays so, when
// a value leaves the working range.
inline Wide WeightedDot(const Wide* a, const Wide* b, const Wide* weight, int length, bool& fits)
{
    Wide sum = 0;
    for (int i = 0; i < length && fits; ++i) {
        Wide product = 0;
        fits = MultiplyInRange(a[i], weight[i], product) && MultiplyAddInRange(sum, product, b[i]);
    }
    return sum;
}

// Copies the used part of a lattice: the whole struct is mostly unused room.
inline void CopyLattice(const Lattice& from, int n, Lattice& to)
{
    to.dimension = from.dimension;
    std::copy(from.point, from.point + n, to.point);
    for (int i = 0; i < from.dimension; ++i)
        std::copy(from.basis[i], from.basis[i] + n, to.basis[i]);
}

inline Wide LargestEntry(const Lattice& lattice, int n)
{
    Wide largest = 0;
    for (int i = 0; i < lattice.dimension; ++i)
        for (int q = 0; q < n; ++q)
            largest = std::max(largest, Abs(lattice.basis[i][q]));
    return largest;
}

}   // namespace korvel
