/*
 * Prepares a lattice for box searches, trying a reduced basis first and an echelon basis second.
 */
#include "solve/reducedsearch.h"

#include "solve/latticeechelon.h"
#include "solve/latticereduction.h"

bool CReducedSearch::Build(const Lattice& given, int n, const Wide* weight, const double* real)
{
    korvel::CopyLattice(given, n, m_lattice);
    korvel::ReduceBasis(m_lattice, n, real);
    if (m_enumerator.Build(m_lattice, n, weight))
        return true;
    int pivot[korvel::kLatticeUnknowns];
    // ReduceBasis worked in place, so the echelon attempt starts again from the given basis.
    korvel::CopyLattice(given, n, m_lattice);
    return korvel::EchelonBasis(m_lattice, n, pivot) && m_enumerator.BuildUnit(m_lattice, n, pivot);
}
