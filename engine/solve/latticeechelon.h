#pragma once

#include "solve/lattice.h"

namespace korvel {

// Brings the basis to echelon form in the order of the unknowns: vector k
// is 0 at every unknown before pivot[k] and the only one of vectors 0..k
// not 0 at pivot[k], where it is positive; pivot[k] falls as k rises.
// False when a value would leave the working range, or the basis is not
// independent.
bool EchelonBasis(Lattice& lattice, int n, int* pivot);

}   // namespace korvel
