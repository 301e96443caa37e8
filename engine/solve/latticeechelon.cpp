#include "solve/latticeechelon.h"

#include "solve/latticereduction.h"

namespace korvel {

// Euclid's steps across the vectors not yet placed clear each unknown;
// reducing those vectors whenever they grow keeps the values small.
bool EchelonBasis(Lattice& lattice, int n, int* pivot)
{
    double unit[kLatticeUnknowns];
    std::fill(unit, unit + kLatticeUnknowns, 1.0);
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
                if (!SubtractMultiple(lattice.basis[i], lattice.basis[keep],
                                      FloorDiv(lattice.basis[i][q], lattice.basis[keep][q]), n))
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
        if (LargestEntry(lattice, n) > kLargeBasisEntry)
            ReduceBasis(lattice, n, unit);
        lattice.dimension = all;
    }
    return top < 0;
}

}   // namespace korvel
