#pragma once

#include <cstdint>

#include "solve/lattice.h"

// The search over a basis for a lattice point in a box, one basis
// coefficient a level from the top, each bounded through a linear form that
// the lower levels do not change, the innermost solved exactly. Every bound
// is exact: the forms are whole numbers, and a value beyond the working
// range gives Undecided.
class CLatticeEnumerator {
public:
    using Wide = korvel::Wide;
    using Lattice = korvel::Lattice;
    using Answer = korvel::LatticeAnswer;

    // Forms from the exact Gram-Schmidt directions in the metric `weight`;
    // false when they do not fit.
    bool Build(const Lattice& lattice, int n, const Wide* weight);
    // Forms that are unit vectors: basis vector j is 0 at unknown pivot[k] for every j < k.
    bool BuildUnit(const Lattice& lattice, int n, const int* pivot);

    // A point of the lattice through `point` within [low, high]; Undecided
    // once `nodes` passes `limit`.
    Answer Find(const Wide* point, const Wide* low, const Wide* high, Wide* solution, std::int64_t& nodes,
                std::int64_t limit);

private:
    static constexpr int N = korvel::kLatticeUnknowns;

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
