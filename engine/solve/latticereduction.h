#pragma once

#include "solve/lattice.h"

// Choosing a good basis, in floating point: Gram-Schmidt, LLL reduction and
// nearest plane. Floating point only picks the steps, which are exact and
// unimodular, so whatever basis they leave spans the same lattice.
namespace korvel {

// Gram-Schmidt of basis vector i against those before it, in the metric
// sum weight[q] x[q]^2, in floating point.
void Orthogonalise(const Lattice& lattice, int n, const double* weight, int i, double (*star)[kLatticeUnknowns],
                   double (*mu)[kLatticeUnknowns], double* norm);

// LLL reduction in the metric sum weight[q] x[q]^2.
void ReduceBasis(Lattice& lattice, int n, const double* weight);

// Moves `point` by lattice vectors to near `centre` (nearest plane), given
// the basis's Gram-Schmidt vectors in unit weights; false when a value would
// leave the working range.
bool NearestPlane(const Lattice& lattice, int n, const double (*star)[kLatticeUnknowns], const double* norm,
                  const double* centre, Wide* point);

// The weights of the reduction's metric: each unknown scaled by the width of
// its bounds, so that the box is nearly a cube; exact, and as doubles.
void ReductionWeights(const Wide* low, const Wide* high, int n, Wide* weight, double* real);

}   // namespace korvel
